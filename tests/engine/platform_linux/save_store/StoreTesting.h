#pragma once
// What the save store's tests do to its files, and how they count what its log said.
#include "harness/CapturedOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace e2dtest {

// What the log says while it lives: the capture ends with it, whatever way its scope is left.
using LogCapture = CapturedOutput;

// How often `part` stands in the text (a line of the log said once, twice, never).
inline size_t occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// `length` zero bytes written over the file from `from` (to its end when length is 0).
inline void zeroBytes(const std::string& path, long from, long length = 0)
{
    if (length == 0)
        length = static_cast<long>(std::filesystem::file_size(path)) - from;
    const std::string zeros(static_cast<size_t>(length), '\0');
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(from);
    file.write(zeros.data(), std::streamsize(zeros.size()));
}

} // namespace e2dtest
