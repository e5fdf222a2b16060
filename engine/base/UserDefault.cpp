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
// that the caller can remove the element and save.
XMLElement* getXMLNodeForKey(const char* key, std::unique_ptr<XMLDocument>* doc) {
    if (!key || !UserDefault::isXMLFileExist()) return nullptr;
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
        std::remove(path.c_str());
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

int UserDefault::getIntegerForKey(const char* key) { return getIntegerForKey(key, 0); }

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    if (!key) return defaultValue;
    std::unique_ptr<XMLDocument> doc;
    if (XMLElement* node = getXMLNodeForKey(key, &doc)) {
        if (const char* text = firstChildText(node)) {
            int value = std::atoi(text);
            setIntegerForKey(key, value);
            flush();
            deleteNode(doc, node);
            return value;
        }
        deleteNode(doc, node);
    }
    int value = defaultValue;
    _store->getInteger(key, &value);
    return value;
}

float UserDefault::getFloatForKey(const char* key) { return getFloatForKey(key, 0.0f); }

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    if (!key) return defaultValue;
    std::unique_ptr<XMLDocument> doc;
    if (XMLElement* node = getXMLNodeForKey(key, &doc)) {
        if (const char* text = firstChildText(node)) {
            float value = static_cast<float>(std::atof(text));
            setFloatForKey(key, value);
            flush();
            deleteNode(doc, node);
            return value;
        }
        deleteNode(doc, node);
    }
    float value = defaultValue;
    _store->getFloat(key, &value);
    return value;
}

std::string UserDefault::getStringForKey(const char* key) { return getStringForKey(key, std::string()); }

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    if (!key) return defaultValue;
    std::unique_ptr<XMLDocument> doc;
    if (XMLElement* node = getXMLNodeForKey(key, &doc)) {
        if (const char* text = firstChildText(node)) {
            std::string value = text;
            setStringForKey(key, value);
            flush();
            deleteNode(doc, node);
            return value;
        }
        deleteNode(doc, node);
    }
    std::string value = defaultValue;
    _store->getString(key, &value);
    return value;
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    if (!key) return;
    std::unique_ptr<XMLDocument> doc;
    if (XMLElement* node = getXMLNodeForKey(key, &doc)) deleteNode(doc, node);
    _store->setInteger(key, value);
}

void UserDefault::setFloatForKey(const char* key, float value) {
    if (!key) return;
    std::unique_ptr<XMLDocument> doc;
    if (XMLElement* node = getXMLNodeForKey(key, &doc)) deleteNode(doc, node);
    _store->setFloat(key, value);
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    if (!key) return;
    std::unique_ptr<XMLDocument> doc;
    if (XMLElement* node = getXMLNodeForKey(key, &doc)) deleteNode(doc, node);
    _store->setString(key, value);
}

void UserDefault::flush() { _store->flush(); }

}  // namespace e2d
