#pragma once
// Per-user folders of the game on Linux, under the game's own name: documents in
// $XDG_DATA_HOME (default ~/.local/share), caches in $XDG_CACHE_HOME (default ~/.cache).
#include <string>

namespace e2d {
namespace linuxplatform {

// The folder name used under the XDG folders.
extern const char* const kApplicationFolderName;

// Both create the folder when it is missing and return it without a trailing "/";
// empty when no folder can be determined or created (logged).
std::string documentsDirectory();
std::string cachesDirectory();

// Creates a directory and its parents (mode 0700 for new ones); true when it exists after.
bool makeDirectories(const std::string& path);

}  // namespace linuxplatform
}  // namespace e2d
