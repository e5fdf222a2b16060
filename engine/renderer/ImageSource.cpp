/*
 * Gets image bytes ready for decoding: resolves a path, reads the file, and strips one EZC or gzip
 * layer per unwrap call.
 */
#include "renderer/ImageSource.h"

#include <cstdlib>
#include <cstring>

#include "base/ZipUtils.h"
#include "platform/FileUtils.h"

namespace e2d {
namespace imagesource {

std::string fullPathFor(const std::string& path) { return FileUtils::getInstance()->fullPathForFilename(path); }

Data readFile(const std::string& fullPath) {
    if (fullPath.empty()) return Data();
    return FileUtils::getInstance()->getDataFromFile(fullPath);
}

// The result tells only whether a wrapper was recognised, so a caller must test *out as well.
// Plain bytes give false with *out null and *outLength 0, and the caller goes on using its own
// buffer.
bool unwrap(const unsigned char* data, ssize_t length, unsigned char** out, ssize_t* outLength) {
    *out = nullptr;
    *outLength = 0;
    if (ZipUtils::isEZCBuffer(data, length)) {
        // The container may be unscrambled in place: work on a copy of the caller's bytes.
        unsigned char* copy = static_cast<unsigned char*>(std::malloc(size_t(length)));
        // Reports wrapped with null output when memory runs out.
        if (!copy) return true;
        std::memcpy(copy, data, size_t(length));
        const int inflated = ZipUtils::inflateEZCBuffer(copy, length, out);
        std::free(copy);
        *outLength = inflated;
        return true;
    }
    if (ZipUtils::isGZipBuffer(data, length)) {
        *outLength = ZipUtils::inflateMemory(const_cast<unsigned char*>(data), length, out);
        return true;
    }
    return false;
}

}  // namespace imagesource
}  // namespace e2d
