#pragma once
// Where image bytes come from: the file utility's search paths and reads (which decrypt
// tagged resources), and the gzip/EZC containers around them.
#include <string>
#include <sys/types.h>

#include "base/Data.h"

namespace e2d {
namespace imagesource {

std::string fullPathFor(const std::string& path);
// Empty when the file cannot be read.
Data readFile(const std::string& fullPath);
// True when the bytes are wrapped; *out is then the malloc'ed inflated content (null on
// a broken container).
bool unwrap(const unsigned char* data, ssize_t length, unsigned char** out, ssize_t* outLength);

}  // namespace imagesource
}  // namespace e2d
