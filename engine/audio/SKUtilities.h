#pragma once
#include <string>

class SKUtilities {
public:
    // An absolute path is returned unchanged; a relative one is looked up among the
    // application's resources, and returned as given when it is not found there.
    static std::string fullPathFromRelativePath(const std::string& path);
};
