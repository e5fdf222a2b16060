/*
 * Joins the writable folder and a file name with one slash: "/data" and "a.txt" give
 * "/data/a.txt".
 */
#include "toolkit/DataFolder.h"

#include "platform/FileUtils.h"

namespace datafolder {

std::string filePath(const std::string& name)
{
    std::string folder = e2d::FileUtils::getInstance()->getWritablePath();
    // Must come first, as back() on an empty string is undefined.
    if (folder.empty())
        return std::string();
    if (folder.back() != '/')
        folder += '/';
    return folder + name;
}

} // namespace datafolder
