#include "renderer/ImageSource.h"

#include <cstdio>
#include <cstdlib>

#if __has_include("platform/FileUtils.h")
#include "platform/FileUtils.h"
#define E2D_HAVE_FILEUTILS 1
#endif
#if __has_include("base/ZipUtils.h")
#include "base/ZipUtils.h"
#define E2D_HAVE_ZIPUTILS 1
#endif

namespace e2d {
namespace imagesource {

std::string fullPathFor(const std::string& path) {
#ifdef E2D_HAVE_FILEUTILS
    return FileUtils::getInstance()->fullPathForFilename(path);
#else
    return path;
#endif
}

Data readFile(const std::string& fullPath) {
    Data data;
    if (fullPath.empty()) return data;
#ifdef E2D_HAVE_FILEUTILS
    data = FileUtils::getInstance()->getDataFromFile(fullPath);
#else
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return data;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    if (size > 0) {
        unsigned char* bytes = static_cast<unsigned char*>(std::malloc(size_t(size)));
        if (bytes && std::fread(bytes, 1, size_t(size), f) == size_t(size))
            data.fastSet(bytes, size);
        else
            std::free(bytes);
    }
    std::fclose(f);
#endif
    return data;
}

bool unwrap(const unsigned char* data, ssize_t length, unsigned char** out, ssize_t* outLength) {
    *out = nullptr;
    *outLength = 0;
#ifdef E2D_HAVE_ZIPUTILS
    unsigned char* bytes = const_cast<unsigned char*>(data);
    if (ZipUtils::isEZCBuffer(bytes, length)) {
        *outLength = ZipUtils::inflateEZCBuffer(bytes, length, out);
        return true;
    }
    if (ZipUtils::isGZipBuffer(bytes, length)) {
        *outLength = ZipUtils::inflateMemory(bytes, length, out);
        return true;
    }
#else
    (void)data;
    (void)length;
#endif
    return false;
}

}  // namespace imagesource
}  // namespace e2d
