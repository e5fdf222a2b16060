#include "base/UserDefault.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/linux/FileDoor.h"
#include "platform/linux/SqliteKeyValueStore.h"
#include "platform/linux/UserDirectories.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

namespace e2d {

UserDefault* UserDefault::_userDefault = nullptr;
std::string UserDefault::_filePath;
bool UserDefault::_isFilePathInitialized = false;

const char* const UserDefault::kXMLFileName = "UserDefault.xml";
const char* const UserDefault::kStoreFileName = "UserDefault.sqlite";

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// More than any old file of the game's keys held.
constexpr size_t kMaxXMLFileBytes = 16 * 1024 * 1024;

} // namespace

// The old file as last read, with what tells a change of it: its document is parsed again only
// when the file changed since. Read again at every access, a frame's reads of a few keys each
// read and parsed the whole file.
struct UserDefault::OldFile {
    std::unique_ptr<XMLDocument> doc;
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    // Whether the file at `path` is the one last read (or written); false when it cannot tell.
    bool isUnchanged(const std::string& path) const
    {
        struct stat st;
        return known && stat(path.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode &&
            st.st_size == size && st.st_mtim.tv_sec == modified.tv_sec && st.st_mtim.tv_nsec == modified.tv_nsec;
    }
    void remember(const std::string& path)
    {
        struct stat st;
        known = stat(path.c_str(), &st) == 0;
        if (!known)
            return;
        device = st.st_dev;
        inode = st.st_ino;
        size = st.st_size;
        modified = st.st_mtim;
    }
    void forget()
    {
        doc.reset();
        known = false;
    }
};

// Finds the element of the old file that holds `key`. Once the file is found gone,
// _oldFileGone is set and no later access looks for it: nothing but an older version of the
// game makes it.
tinyxml2::XMLElement* UserDefault::getXMLNodeForKey(const char* key)
{
    if (!key || _oldFileGone)
        return nullptr;
    if (!UserDefault::isXMLFileExist()) {
        _oldFileGone = true;
        _oldFile.reset();
        return nullptr;
    }
    const std::string& path = UserDefault::getXMLFilePath();
    if (!_oldFile)
        _oldFile.reset(new OldFile());
    if (!_oldFile->isUnchanged(path)) {
        // Its state taken before the read: a file changed meanwhile is read again next time.
        _oldFile->forget();
        _oldFile->remember(path);
        std::string text, why;
        bool absent = false;
        if (!linuxplatform::FileDoor::readWhole(path, kMaxXMLFileBytes, &text, &absent, &why) ||
            text.size() > kMaxXMLFileBytes)
            text.clear();
        if (text.empty()) {
            _oldFile->forget();
            log("can not read xml file");
            return nullptr;
        }
        _oldFile->doc.reset(new XMLDocument());
        _oldFile->doc->Parse(text.data(), text.size());
    }
    XMLElement* root = _oldFile->doc->FirstChildElement();
    if (!root) {
        log("read root node error");
        return nullptr;
    }
    XMLElement* node = root->FirstChildElement();
    if (!node) {
        // The file holds no key any more: it has served its purpose.
        if (std::remove(path.c_str()) == 0) {
            _oldFileGone = true;
            _oldFile.reset();
        }
        return nullptr;
    }
    for (; node; node = node->NextSiblingElement()) {
        if (std::strcmp(node->Name(), key) == 0)
            return node;
    }
    return nullptr;
}

void UserDefault::deleteNode(tinyxml2::XMLElement* node)
{
    if (!node || !_oldFile || !_oldFile->doc)
        return;
    node->Parent()->DeleteChild(node);
    const std::string& path = UserDefault::getXMLFilePath();
    tinyxml2::XMLPrinter printer;
    _oldFile->doc->Print(&printer);
    std::string why;
    // The printer's size counts its closing zero.
    const std::string text(printer.CStr(), printer.CStrSize() > 0 ? size_t(printer.CStrSize() - 1) : 0);
    if (!linuxplatform::FileDoor::writeWhole(path, text, 0600, "old key-value file", &why)) {
        log("cannot save %s (%s)", path.c_str(), why.c_str());
        // The file still holds the key: read as it is, as before the document was kept.
        _oldFile->forget();
        return;
    }
    _oldFile->remember(path);
}

namespace {

// The first child node's text of an element, or null when it has no child node.
const char* firstChildText(XMLElement* node) {
    const tinyxml2::XMLNode* child = node->FirstChild();
    return child ? (child->Value() ? child->Value() : "") : nullptr;
}

} // namespace

UserDefault::UserDefault() {
    // Resolved once: a store reached through a link keeps its whole family beside its file.
    std::string path = linuxplatform::sqlitefile::storeFileOf(getStorePath());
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
    // Only a regular file of one name is the old file: a pipe there would hold the game.
    std::string kind;
    return linuxplatform::FileDoor::lookAt(path, &kind) == linuxplatform::FileDoor::Look::File;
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
    if (XMLElement* node = getXMLNodeForKey(key)) {
        if (const char* text = firstChildText(node)) {
            T value;
            fromXMLText(text, &value);
            // In the store for good before the file lets it go.
            _store->set(key, value);
            flush();
            deleteNode(node);
            return value;
        }
        deleteNode(node);
    }
    T value = defaultValue;
    _store->get(key, &value);
    return value;
}

template <typename T> void UserDefault::setValueForKey(const char* key, const T& value)
{
    if (!key) return;
    if (XMLElement* node = getXMLNodeForKey(key))
        deleteNode(node);
    T before{};
    const bool had = _store->get(key, &before);
    _store->set(key, value);
    if (!had || !(before == value))
        ++_changeCount;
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

void UserDefault::keepSafeCopy()
{
    if (_userDefault)
        _userDefault->_store->copyOffFrame();
}

}  // namespace e2d
