#pragma once
// Writes RGBA pixels (top row first) to a PNG file.
#include <string>
#include <vector>

namespace e2d {

// Answers false with a log line when the size does not match the pixels or the file
// cannot be written.
bool writePngRGBA(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels);

} // namespace e2d
