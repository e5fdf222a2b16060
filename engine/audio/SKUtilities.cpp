/*
 * Turns a sound file's name into a path to open; only an empty name gives an empty result.
 */
#include "audio/SKUtilities.h"

#include "audio/SKAudioHooks.h"

std::string SKUtilities::fullPathFromRelativePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    if (path.empty()) return path;
    std::string found = SKAudioHooks::fullPathForFilename(path);
    return found.empty() ? path : found;
}
