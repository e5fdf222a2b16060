#pragma once
// Where the game keeps its own files: the platform's writable data folder.
#include <string>

namespace datafolder {

// A file of the data folder: the folder, a closing slash where it has none, and the name.
// Empty when the platform gives no writable folder.
std::string filePath(const std::string& name);

} // namespace datafolder
