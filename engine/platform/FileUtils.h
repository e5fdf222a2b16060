#pragma once
// The process-wide file utility: turns short resource names into full paths through the
// search paths and resolution directories (caching each answer), and reads whole files,
// passing every byte through the resource decoder so encrypted resources arrive plain.
// The platform half (existence, bundle, writable folder, property lists) is a subclass.
#include "base/Data.h"
#include "base/Value.h"

#include <mutex>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace e2d {

class FileUtils {
public:
    // Created on the first call (the platform's subclass), then init().
    static FileUtils* getInstance();
    static void destroyInstance();

    virtual ~FileUtils();

    virtual void purgeCachedEntries();

    // Whole-file reads (decrypted). A string read stops at the first 0 byte.
    virtual std::string getStringFromFile(const std::string& filename);
    virtual Data getDataFromFile(const std::string& filename);
    // A malloc'ed buffer the caller frees; null with *size 0 on failure.
    virtual unsigned char* getFileData(const std::string& filename, const char* mode, ssize_t* size);
    // One member of a ZIP archive (the path is used as given), not decrypted.
    virtual unsigned char* getFileDataFromZip(const std::string& zipFilePath, const std::string& filename,
                                              ssize_t* size);

    virtual std::string fullPathForFilename(const std::string& filename);
    virtual void loadFilenameLookupDictionaryFromFile(const std::string& filename);
    virtual void setFilenameLookupDictionary(const ValueMap& filenameLookupDict);
    virtual std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile);
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const std::string& order, const bool front = false);
    virtual const std::vector<std::string>& getSearchResolutionsOrder() const;
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual const std::vector<std::string>& getSearchPaths() const;
    virtual std::string getWritablePath() const = 0;
    virtual bool isFileExist(const std::string& filename);
    virtual bool isAbsolutePath(const std::string& path) const;
    virtual void setPopupNotify(bool notify);
    virtual bool isPopupNotify();

    // Property lists; the platform subclass supplies the working versions.
    virtual ValueMap getValueMapFromFile(const std::string& filename);
    virtual bool writeToFile(ValueMap& dict, const std::string& fullPath);
    virtual ValueVector getValueVectorFromFile(const std::string& filename);

    // A snapshot of the full-path cache (name as asked for -> full path).
    std::unordered_map<std::string, std::string> getFullPathCache() const;

protected:
    FileUtils();

    virtual bool init();
    virtual std::string getNewFilename(const std::string& filename);
    virtual bool isFileExistInternal(const std::string& path) const = 0;
    virtual std::string getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                           const std::string& searchPath);
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                           const std::string& filename);

    bool lookupCache(const std::string& name, std::string* fullPath) const;
    void storeCache(const std::string& name, const std::string& fullPath);
    void clearCache();
    // Steps 3 and 4 of the resolution: the search, filling the cache on success.
    std::string searchFullPath(const std::string& filename);

    ValueMap _filenameLookupDict;
    std::vector<std::string> _searchResolutionsOrderArray;
    std::vector<std::string> _searchPathArray;
    std::string _defaultResRootPath;
    // The texture loader's thread resolves names too: every access holds the lock.
    std::unordered_map<std::string, std::string> _fullPathCache;
    mutable std::mutex _fullPathCacheMutex;

    static FileUtils* s_sharedFileUtils;
    static bool s_popupNotify;
};

// Standard Base64 into a new malloc'ed buffer the caller frees. Returns the decoded
// length, or 0 with *output null on failure.
int base64Decode(const unsigned char* input, unsigned int inLength, unsigned char** output);
// The decoding loop; returns the number of errors.
int _base64Decode(const unsigned char* input, unsigned int inputLen, unsigned char* output,
                  unsigned int* outputLen);

}  // namespace e2d
