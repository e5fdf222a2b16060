#include "base/UserDefault.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/linux/SqliteKeyValueStore.h"
#include "platform/linux/UserDirectories.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace e2d {

UserDefault* UserDefault::_userDefault = nullptr;
std::string UserDefault::_filePath;
bool UserDefault::_isFilePathInitialized = false;

const char* const UserDefault::kXMLFileName = "UserDefault.xml";
const char* const UserDefault::kStoreFileName = "UserDefault.sqlite";

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// Finds the element of the old file that holds `key`; the document is handed back so
// that the caller can remove the element and save. Once the file is found gone, *gone is
// set and no later access looks for it: nothing but an older version of the game makes it.
XMLElement* getXMLNodeForKey(const char* key, std::unique_ptr<XMLDocument>* doc, bool* gone)
{
    if (!key || *gone)
        return nullptr;
    if (!UserDefault::isXMLFileExist()) {
        *gone = true;
        return nullptr;
    }
    const std::string& path = UserDefault::getXMLFilePath();
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        log("can not read xml file");
        return nullptr;
    }
    std::unique_ptr<XMLDocument> parsed(new XMLDocument());
    parsed->Parse(text.data(), text.size());
    XMLElement* root = parsed->FirstChildElement();
    if (!root) {
        log("read root node error");
        return nullptr;
    }
    XMLElement* node = root->FirstChildElement();
    if (!node) {
        // The file holds no key any more: it has served its purpose.
        if (std::remove(path.c_str()) == 0)
            *gone = true;
        return nullptr;
    }
    for (; node; node = node->NextSiblingElement()) {
        if (std::strcmp(node->Name(), key) == 0) {
            *doc = std::move(parsed);
            return node;
        }
    }
    return nullptr;
}

void deleteNode(std::unique_ptr<XMLDocument>& doc, XMLElement* node) {
    if (!doc || !node) return;
    node->Parent()->DeleteChild(node);
    if (doc->SaveFile(UserDefault::getXMLFilePath().c_str(), false) != tinyxml2::XML_SUCCESS)
        log("cannot save %s", UserDefault::getXMLFilePath().c_str());
    doc.reset();
}

// The first child node's text of an element, or null when it has no child node.
const char* firstChildText(XMLElement* node) {
    const tinyxml2::XMLNode* child = node->FirstChild();
    return child ? (child->Value() ? child->Value() : "") : nullptr;
}

}  // namespace

UserDefault::UserDefault() {
    std::string path = getStorePath();
    _store.reset(new linuxplatform::SqliteKeyValueStore(path));
}

UserDefault::~UserDefault() = default;

UserDefault* UserDefault::getInstance() {
    initXMLFilePath();
    if (!_userDefault) _userDefault = new UserDefault();
    return _userDefault;
}

void UserDefault::destroyInstance() {
    delete _userDefault;
    _userDefault = nullptr;
    // The folders come from the environment; the next instance looks them up again.
    _isFilePathInitialized = false;
}

void UserDefault::initXMLFilePath() {
    if (_isFilePathInitialized) return;
    std::string caches = linuxplatform::cachesDirectory();
    _filePath = caches.empty() ? std::string() : caches + "/" + kXMLFileName;
    _isFilePathInitialized = true;
}

const std::string& UserDefault::getXMLFilePath() {
    initXMLFilePath();
    return _filePath;
}

std::string UserDefault::getStorePath() {
    std::string documents = linuxplatform::documentsDirectory();
    return documents.empty() ? std::string() : documents + "/" + kStoreFileName;
}

bool UserDefault::isXMLFileExist() {
    const std::string& path = getXMLFilePath();
    if (path.empty()) return false;
    FILE* fp = std::fopen(path.c_str(), "r");
    if (!fp) return false;
    std::fclose(fp);
    return true;
}

namespace {

// An old file's text as each kind: C's atoi and atof, or the text itself.
void fromXMLText(const char* text, int* out) { *out = std::atoi(text); }
void fromXMLText(const char* text, float* out) { *out = static_cast<float>(std::atof(text)); }
void fromXMLText(const char* text, std::string* out) { *out = text; }

} // namespace

template <typename T> T UserDefault::getValueForKey(const char* key, const T& defaultValue)
{
    if (!key) return defaultValue;
    std::unique_ptr<XMLDocument> doc;
    if (XMLElement* node = getXMLNodeForKey(key, &doc, &_oldFileGone)) {
        if (const char* text = firstChildText(node)) {
            T value;
            fromXMLText(text, &value);
            setValueForKey(key, value);
            flush();
            deleteNode(doc, node);
            return value;
        }
        deleteNode(doc, node);
    }
    T value = defaultValue;
    _store->get(key, &value);
    return value;
}

template <typename T> void UserDefault::setValueForKey(const char* key, const T& value)
{
    if (!key) return;
    std::unique_ptr<XMLDocument> doc;
    if (XMLElement* node = getXMLNodeForKey(key, &doc, &_oldFileGone))
        deleteNode(doc, node);
    _store->set(key, value);
}

int UserDefault::getIntegerForKey(const char* key) { return getValueForKey(key, 0); }
int UserDefault::getIntegerForKey(const char* key, int defaultValue) { return getValueForKey(key, defaultValue); }
float UserDefault::getFloatForKey(const char* key) { return getValueForKey(key, 0.0f); }
float UserDefault::getFloatForKey(const char* key, float defaultValue) { return getValueForKey(key, defaultValue); }
std::string UserDefault::getStringForKey(const char* key) { return getValueForKey(key, std::string()); }
std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    return getValueForKey(key, defaultValue);
}

void UserDefault::setIntegerForKey(const char* key, int value) { setValueForKey(key, value); }
void UserDefault::setFloatForKey(const char* key, float value) { setValueForKey(key, value); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { setValueForKey(key, value); }

void UserDefault::flush() { _store->flush(); }

void UserDefault::commitFrameWrites()
{
    if (_userDefault)
        _userDefault->_store->commit();
}

}  // namespace e2d
