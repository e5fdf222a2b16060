/*
 * Resolves resource names to full paths and reads files whole into malloc'ed memory. An absolute
 * name is used as it stands; another is looked up in the cache, then mapped through the lookup
 * dictionary and tried against the search paths and resolution directories. Plain reads share
 * readAndDecode, which applies the resource decoder, while ZIP members go through the unzip
 * library instead. Cached answers depend on the search lists and the dictionary, so the setters
 * that replace these empty the cache. The Base64 decoder at the end stands apart from the file
 * code.
 */
#include "platform/FileUtils.h"

#include "base/Log.h"
#include "base/ResourcesDecode.h"
#include "base/ZipUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace e2d {

FileUtils* FileUtils::s_sharedFileUtils = nullptr;
bool FileUtils::s_popupNotify = true;

namespace {

// Reads a whole regular file into a malloc'ed buffer (with one spare byte when asked,
// for a terminating 0) and passes the bytes read through the resource decoder. Returns
// the decoded buffer and its length, or null.
unsigned char* readAndDecode(const std::string& fullPath, bool spareByte, unsigned long long* length)
{
    *length = 0;
    if (fullPath.empty()) return nullptr;
    // A descriptor, not a stream: a stream's buffer is a block-sized allocation per file, whose
    // size makes the allocator consolidate every small block a screen's tree just freed.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // Only regular files: a folder opens too, but has no size to read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return nullptr;
    }
    const size_t size = size_t(st.st_size);
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(size + (spareByte ? 1 : 0)));
    if (!buffer) {
        log("cannot allocate %zu bytes to read %s", size, fullPath.c_str());
        ::close(fd);
        return nullptr;
    }
    size_t count = 0;
    // One read may return fewer bytes than asked, so the loop goes on from count. An interrupted
    // call is repeated; end of file or another error ends the loop with what has arrived so far.
    while (count < size) {
        const ssize_t got = ::read(fd, buffer + count, size - count);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        count += size_t(got);
    }
    ::close(fd);
    // The spare byte lies beyond size, so this write stays inside the allocation even when the
    // whole file was read. It is not part of count, so the decoder is not told of it.
    if (spareByte) buffer[count] = 0;
    if (count == 0) {
        std::free(buffer);
        return nullptr;
    }
    // Only the bytes actually read are handed on: a file that shrank while it was read
    // must not leave unread bytes inside the result.
    unsigned char* decoded = ResourcesDecode::decodeData(buffer, count, length);
    if (!decoded) log("resource %s is tagged as encrypted but does not decrypt; read as empty", fullPath.c_str());
    // An empty result becomes null, which leaves callers a single failure case to test: a non-null
    // buffer has at least one byte.
    if (decoded && *length == 0) {
        std::free(decoded);
        decoded = nullptr;
    }
    return decoded;
}

Data readWholeFile(const std::string& fullPath, bool forString) {
    Data result;
    unsigned long long length = 0;
    unsigned char* bytes = readAndDecode(fullPath, forString, &length);
    // The buffer is handed to the Data object and not freed here. After a failed read the result
    // stays a default Data.
    if (bytes) result.fastSet(bytes, static_cast<ssize_t>(length));
    return result;
}

}  // namespace

FileUtils::FileUtils() = default;

FileUtils::~FileUtils() = default;

void FileUtils::destroyInstance() {
    // Deleting null does nothing, so a repeated call is harmless. Pointers obtained from the
    // earlier instance dangle after this.
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

bool FileUtils::init() {
    // Both lists start with one entry because searchFullPath loops over their combinations: with
    // either list empty it would try no path at all. The empty resolution stands for the directory
    // itself.
    _searchPathArray.push_back(_defaultResRootPath);
    _searchResolutionsOrderArray.push_back("");
    return true;
}

void FileUtils::purgeCachedEntries() { clearCache(); }

bool FileUtils::lookupCache(const std::string& name, std::string* fullPath) const {
    std::lock_guard<std::mutex> lock(_fullPathCacheMutex);
    auto it = _fullPathCache.find(name);
    if (it == _fullPathCache.end()) return false;
    // The path is copied out while the lock is held, so the caller never keeps a reference into
    // the map. A null fullPath only asks whether the name is cached.
    if (fullPath) *fullPath = it->second;
    return true;
}

void FileUtils::storeCache(const std::string& name, const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(_fullPathCacheMutex);
    _fullPathCache[name] = fullPath;
}

void FileUtils::clearCache() {
    std::lock_guard<std::mutex> lock(_fullPathCacheMutex);
    _fullPathCache.clear();
}

std::unordered_map<std::string, std::string> FileUtils::getFullPathCache() const {
    std::lock_guard<std::mutex> lock(_fullPathCacheMutex);
    // The copy is made before the lock is released, so the caller can walk it while other threads
    // go on resolving names.
    return _fullPathCache;
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
    if (filename.empty()) return {};
    Data data = readWholeFile(fullPathForFilename(filename), true);
    if (data.isNull()) return {};
    const char* bytes = reinterpret_cast<const char*>(data.getBytes());
    // The length is capped at the data's size, so a file without a 0 byte is returned whole, while
    // the five bytes "ab", 0, "cd" give "ab".
    return std::string(bytes, strnlen(bytes, size_t(data.getSize())));
}

Data FileUtils::getDataFromFile(const std::string& filename) {
    if (filename.empty()) return Data();
    return readWholeFile(fullPathForFilename(filename), false);
}

unsigned char* FileUtils::getFileData(const std::string& filename, const char* mode, ssize_t* size) {
    ssize_t dummy = 0;
    // A caller that does not want the size gets a local in its place, so the code below can write
    // *size without testing it again.
    if (!size) size = &dummy;
    *size = 0;
    if (filename.empty()) return nullptr;
    // Read only, whatever the mode: text and binary read alike here.
    (void)mode;
    unsigned long long length = 0;
    unsigned char* bytes = readAndDecode(fullPathForFilename(filename), false, &length);
    if (bytes) *size = static_cast<ssize_t>(length);
    return bytes;
}

unsigned char* FileUtils::getFileDataFromZip(const std::string& zipFilePath, const std::string& filename,
                                             ssize_t* size) {
    ssize_t dummy = 0;
    if (!size) size = &dummy;
    *size = 0;
    if (zipFilePath.empty()) return nullptr;
    unzFile file = unzOpen(zipFilePath.c_str());
    if (!file) return nullptr;
    unsigned char* buffer = nullptr;
    // The loop body runs once; it is there so that each break after a failure still reaches
    // unzClose.
    do {
        // The last argument, 1, makes the member name comparison case-sensitive on every platform.
        if (unzLocateFile(file, filename.c_str(), 1) != UNZ_OK) break;
        char nameBuffer[260];
        unz_file_info info;
        if (unzGetCurrentFileInfo(file, &info, nameBuffer, sizeof(nameBuffer), nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        // The size comes from the archive: bound it before it sizes an allocation.
        if (info.uncompressed_size == 0 || info.uncompressed_size > ZipUtils::maxInflatedSize()) {
            log("zip member %s of %s has an unusable size %lu", filename.c_str(), zipFilePath.c_str(),
                static_cast<unsigned long>(info.uncompressed_size));
            break;
        }
        if (unzOpenCurrentFile(file) != UNZ_OK) break;
        buffer = static_cast<unsigned char*>(std::malloc(info.uncompressed_size));
        // A failed allocation is recorded as -1 bytes read, so the size comparison below rejects
        // it along with short reads. The free there accepts the null buffer.
        int read = buffer ? unzReadCurrentFile(file, buffer, static_cast<unsigned>(info.uncompressed_size)) : -1;
        // unzCloseCurrentFile checks the CRC once the whole member was read.
        int closed = unzCloseCurrentFile(file);
        if (read != int(info.uncompressed_size) || closed != UNZ_OK) {
            log("zip member %s of %s is corrupt", filename.c_str(), zipFilePath.c_str());
            std::free(buffer);
            buffer = nullptr;
            break;
        }
        *size = static_cast<ssize_t>(info.uncompressed_size);
    } while (false);
    unzClose(file);
    return buffer;
}

// A name the dictionary does not list passes through unchanged.
std::string FileUtils::getNewFilename(const std::string& filename) {
    auto it = _filenameLookupDict.find(filename);
    if (it == _filenameLookupDict.end()) return filename;
    return it->second.asString();
}

std::string FileUtils::getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                          const std::string& searchPath) {
    std::string file = filename;
    std::string filePath;
    size_t pos = filename.find_last_of('/');
    if (pos != std::string::npos) {
        filePath = filename.substr(0, pos + 1);
        file = filename.substr(pos + 1);
    }
    // The resolution directory goes between the file's own folder and its name: "ui/button.png"
    // with resolution "hd/" and search path "/res/" gives "/res/ui/hd/button.png".
    std::string path = searchPath + filePath + resolutionDirectory;
    return getFullPathForDirectoryAndFilename(path, file);
}

std::string FileUtils::getFullPathForDirectoryAndFilename(const std::string& directory, const std::string& filename) {
    std::string ret = directory;
    // An empty directory gets no slash, which would turn a relative name into an absolute path.
    if (!directory.empty() && directory.back() != '/') ret += '/';
    ret += filename;
    // An empty result means the file is not there; searchFullPath relies on this to move on to the
    // next candidate.
    if (!isFileExistInternal(ret)) ret.clear();
    return ret;
}

std::string FileUtils::searchFullPath(const std::string& filename) {
    const std::string newFilename = getNewFilename(filename);
    // Search paths are the outer loop, so an earlier path wins over a better resolution in a later
    // one. With paths A/ and B/ and resolutions "hd/" and "", the order is A/hd/, A/, B/hd/, B/.
    for (const auto& searchPath : _searchPathArray) {
        for (const auto& resolution : _searchResolutionsOrderArray) {
            std::string fullPath = getPathForFilename(newFilename, resolution, searchPath);
            if (!fullPath.empty()) {
                // Stored under the name the caller asked for, not the mapped one, because lookups
                // happen before the dictionary is applied. Failures are not stored, so a file that
                // appears later can still be found.
                storeCache(filename, fullPath);
                return fullPath;
            }
        }
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return {};
    // Returned without checking that the file exists, and without using the dictionary or the
    // cache.
    if (isAbsolutePath(filename)) return filename;
    std::string cached;
    if (lookupCache(filename, &cached)) return cached;
    std::string found = searchFullPath(filename);
    // A name that is not found comes back as it was given, so a non-empty result does not prove
    // that the file exists; isFileExist answers that.
    return found.empty() ? filename : found;
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) {
    size_t pos = relativeFile.find_last_of('/');
    std::string dir = pos == std::string::npos ? std::string() : relativeFile.substr(0, pos + 1);
    // Only joins strings: "a.png" relative to "fonts/a.fnt" becomes "fonts/a.png", with no search
    // and no existence check. The dictionary is applied to the name alone, not to the joined path.
    return dir + getNewFilename(filename);
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder) {
    // Paths cached under the old order could hide files that the new order would find first.
    clearCache();
    _searchResolutionsOrderArray.clear();
    bool existDefault = false;
    for (const auto& entry : searchResolutionsOrder) {
        std::string resolution = entry;
        if (resolution.empty()) existDefault = true;
        else if (resolution.back() != '/') resolution += '/';
        _searchResolutionsOrderArray.push_back(resolution);
    }
    // Without an empty entry the plain directories would no longer be searched, so one is added
    // last, as the fallback: {"hd"} becomes {"hd/", ""}.
    if (!existDefault) _searchResolutionsOrderArray.push_back("");
}

void FileUtils::addSearchResolutionsOrder(const std::string& order, const bool front) {
    std::string resolution = order;
    if (!resolution.empty() && resolution.back() != '/') resolution += '/';
    if (front) _searchResolutionsOrderArray.insert(_searchResolutionsOrderArray.begin(), resolution);
    else _searchResolutionsOrderArray.push_back(resolution);
}

const std::vector<std::string>& FileUtils::getSearchResolutionsOrder() const { return _searchResolutionsOrderArray; }

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
    bool existDefaultRootPath = false;
    clearCache();
    _searchPathArray.clear();
    for (const auto& entry : searchPaths) {
        // Relative entries are placed under the default root: with root "/app/", "img" becomes
        // "/app/img/". The trailing slash is needed because getPathForFilename joins the parts
        // without adding one.
        std::string path = isAbsolutePath(entry) ? entry : _defaultResRootPath + entry;
        if (!path.empty() && path.back() != '/') path += '/';
        // Compared after the slash is added, so "/app" is recognised as the root "/app/" and the
        // root is not appended a second time.
        if (path == _defaultResRootPath) existDefaultRootPath = true;
        _searchPathArray.push_back(path);
    }
    if (!existDefaultRootPath) _searchPathArray.push_back(_defaultResRootPath);
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return _searchPathArray; }

void FileUtils::setFilenameLookupDictionary(const ValueMap& filenameLookupDict) {
    // The dictionary decides which file a name leads to, so paths found through the old one no
    // longer hold.
    clearCache();
    _filenameLookupDict = filenameLookupDict;
}

void FileUtils::loadFilenameLookupDictionaryFromFile(const std::string& filename) {
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) return;
    ValueMap dict = getValueMapFromFile(fullPath);
    // Each check returns before anything is changed, so a file that is missing, has another
    // version or lacks either map leaves the current dictionary in force.
    if (dict.empty()) return;
    auto meta = dict.find("metadata");
    if (meta == dict.end() || meta->second.getType() != Value::Type::MAP) return;
    const ValueMap& metadata = meta->second.asValueMap();
    auto version = metadata.find("version");
    if (version == metadata.end() || version->second.asInt() != 1) return;
    auto names = dict.find("filenames");
    if (names == dict.end() || names->second.getType() != Value::Type::MAP) return;
    setFilenameLookupDictionary(names->second.asValueMap());
}

bool FileUtils::isFileExist(const std::string& filename) {
    if (isAbsolutePath(filename)) return isFileExistInternal(filename);
    if (lookupCache(filename, nullptr)) return true;
    // A successful search also fills the cache, so a following fullPathForFilename for the same
    // name is answered without touching the disk.
    return !searchFullPath(filename).empty();
}

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

void FileUtils::setPopupNotify(bool notify) { s_popupNotify = notify; }

bool FileUtils::isPopupNotify() { return s_popupNotify; }

// The base versions of the three property list calls report nothing read or written. With this
// one, loadFilenameLookupDictionaryFromFile sees an empty map and keeps the dictionary it has.
ValueMap FileUtils::getValueMapFromFile(const std::string&) { return ValueMap(); }

bool FileUtils::writeToFile(ValueMap&, const std::string&) { return false; }

ValueVector FileUtils::getValueVectorFromFile(const std::string&) { return ValueVector(); }

// ---- Base64 -----------------------------------------------------------------------

namespace {

// Alphabet position of each byte, or -1 outside the alphabet.
struct Base64Table {
    signed char value[256];
    constexpr Base64Table() : value() {
        // Every entry is set to -1 first, because 0 is a real value, that of 'A'. With 256 entries
        // any byte can be an index without a range check.
        for (int i = 0; i < 256; ++i) value[i] = -1;
        for (int i = 0; i < 26; ++i) {
            value['A' + i] = static_cast<signed char>(i);
            value['a' + i] = static_cast<signed char>(26 + i);
        }
        for (int i = 0; i < 10; ++i) value['0' + i] = static_cast<signed char>(52 + i);
        value[int('+')] = 62;
        value[int('/')] = 63;
    }
};
constexpr Base64Table kBase64;

}  // namespace

int _base64Decode(const unsigned char* input, unsigned int inputLen, unsigned char* output,
                  unsigned int* outputLen) {
    unsigned int bits = 0, pending = 0, out = 0;
    int errors = 0;
    bool sawPad = false;
    for (unsigned int i = 0; i < inputLen; ++i) {
        unsigned char c = input[i];
        // Padding ends the data; whatever follows the first '=' is ignored.
        if (c == '=') {
            sawPad = true;
            break;
        }
        int v = kBase64.value[c];
        // Bytes outside the alphabet, such as line breaks, are skipped without counting as errors.
        if (v < 0) continue;
        bits = (bits << 6) | unsigned(v);
        // Four symbols of 6 bits make 24 bits, or three bytes, written from the highest down.
        // "TWFu" has the values 19, 22, 5 and 46 and gives 0x4D 0x61 0x6E, "Man".
        if (++pending == 4) {
            output[out++] = static_cast<unsigned char>(bits >> 16);
            output[out++] = static_cast<unsigned char>(bits >> 8);
            output[out++] = static_cast<unsigned char>(bits);
            bits = 0;
            pending = 0;
        }
    }
    if (sawPad) {
        switch (pending) {
        // A lone symbol holds 6 bits, too few for a byte, so this is the one case counted as an
        // error.
        case 1: ++errors; break;
        // Two symbols hold 12 bits: one byte and 4 filler bits, which the shift drops. "TQ=="
        // gives 1232, and 1232 >> 4 is 77, 'M'.
        case 2: output[out++] = static_cast<unsigned char>(bits >> 4); break;
        case 3:
            // Three symbols hold 18 bits: two bytes and 2 filler bits. "TWE=" gives "Ma".
            output[out++] = static_cast<unsigned char>(bits >> 10);
            output[out++] = static_cast<unsigned char>(bits >> 2);
            break;
        default: break;
        }
    }
    *outputLen = out;
    return errors;
}

int base64Decode(const unsigned char* input, unsigned int inLength, unsigned char** output) {
    if (!output) return 0;
    *output = nullptr;
    if (!input) return 0;
    // input * 3 / 4 + 1, in integers: a float product loses precision on large input
    // and would undersize the buffer.
    const size_t capacity = size_t(inLength) * 3 / 4 + 1;
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(capacity));
    if (!buffer) return 0;
    unsigned int outLength = 0;
    // An error discards the bytes decoded before it, so the caller never receives a partial
    // result.
    if (_base64Decode(input, inLength, buffer, &outLength) > 0) {
        std::free(buffer);
        return 0;
    }
    // Input that decodes to nothing is treated as a failure, so a non-null *output comes with a
    // length above 0.
    if (outLength == 0) {
        std::free(buffer);
        return 0;
    }
    *output = buffer;
    return static_cast<int>(outLength);
}

}  // namespace e2d
