#pragma once
// Writes RGBA pixels (top row first) to a PNG file.
#include <string>
#include <vector>

namespace e2d {

// Answers false with a log line when the size does not match the pixels or the file
// cannot be written; *error (when given) then says why, e.g. "No space left on device".
// A regular file left half written is removed.
bool writePngRGBA(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels,
    std::string* error = nullptr);

} // namespace e2d
