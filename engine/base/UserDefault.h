#pragma once
// The save store: every saved value is one entry under a text key in the per-user
// persistent key-value store (integer, float or text). Values of the older XML form,
// "UserDefault.xml" in the caches folder, are carried over one key at a time: a key
// read while that file exists is moved into the store, a key written is dropped from
// the file, and the file is deleted once it holds no key.
#include <memory>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace e2d {

namespace linuxplatform {
class SqliteKeyValueStore;
}

class UserDefault {
public:
    static UserDefault* getInstance();
    static void destroyInstance();

    // An absent (or null) key reads the default: 0, 0.0 or the empty text for the
    // one-argument forms.
    int getIntegerForKey(const char* key);
    int getIntegerForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key);
    float getFloatForKey(const char* key, float defaultValue);
    std::string getStringForKey(const char* key);
    std::string getStringForKey(const char* key, const std::string& defaultValue);

    // Setters do not reach the disk by themselves: flush() does. A crash of the process
    // keeps what was written before the end of the last frame (commitFrameWrites).
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);

    // How many writes have changed a saved value since the store was made: a screen that shows
    // saved figures reads them again when this moves, whoever wrote them.
    unsigned long long getChangeCount() const { return _changeCount; }

    // Makes every value written so far durable on disk.
    void flush();
    // Called by the platform's frame source at the end of every frame: the frame's writes
    // are committed, so a crash loses at most the frame it happens in. Does nothing
    // before the store is first used.
    static void commitFrameWrites();
    // Called at a change of scene: once a run, when no copy holds what the store holds, it is
    // copied beside itself and checked on a thread of its own, the copy a damaged store is
    // restored from. Does nothing before the store is first used.
    static void keepSafeCopy();

    // Whether the old XML file can be opened for reading.
    static bool isXMLFileExist();
    // Full path of the old XML file.
    static const std::string& getXMLFilePath();
    // Full path of the store's database.
    static std::string getStorePath();

    // The name of the old file in the caches folder and of the store in the documents folder.
    static const char* const kXMLFileName;
    static const char* const kStoreFileName;

private:
    UserDefault();
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    static void initXMLFilePath();
    // The one getter and setter behind the typed ones: T is int, float or std::string.
    template <typename T> T getValueForKey(const char* key, const T& defaultValue);
    template <typename T> void setValueForKey(const char* key, const T& value);

    // The old file's element that holds the key; null when it holds none (or is gone).
    tinyxml2::XMLElement* getXMLNodeForKey(const char* key);
    // Drops the element from the old file and saves it.
    void deleteNode(tinyxml2::XMLElement* node);

    std::unique_ptr<linuxplatform::SqliteKeyValueStore> _store;
    struct OldFile;
    std::unique_ptr<OldFile> _oldFile;
    // The old file was found gone: the accessors no longer look for it.
    bool _oldFileGone = false;
    unsigned long long _changeCount = 0;

    static UserDefault* _userDefault;
    static std::string _filePath;
    static bool _isFilePathInitialized;
};

}  // namespace e2d
