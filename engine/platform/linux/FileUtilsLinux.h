#pragma once
// The Linux half of the file utility. The application bundle is a list of resource
// folders (the build's generated resources, then the source assets), the writable
// folder is the per-user documents folder, and property lists are read and written by
// the property-list layer.
#include "platform/FileUtils.h"

#include <string>
#include <vector>

namespace e2d {

class FileUtilsLinux : public FileUtils {
public:
    ~FileUtilsLinux() override;

    std::string getWritablePath() const override;
    ValueMap getValueMapFromFile(const std::string& filename) override;
    bool writeToFile(ValueMap& dict, const std::string& fullPath) override;
    ValueVector getValueVectorFromFile(const std::string& filename) override;

    // The bundle's folders in lookup order, each without a trailing "/". By default the
    // resources folder beside the executable's folder (or inside it), the installed
    // share/cannon-defence beside bin/, then, for a program run from the build folder, the
    // build's generated resources and the source assets: those that exist.
    static std::vector<std::string> defaultBundleRoots();
    // Every folder the default lookup tries, whether it exists or not.
    static std::vector<std::string> defaultBundleCandidates();
    static const std::vector<std::string>& getBundleRoots();
    // Tests point the bundle at their own folders.
    static void setBundleRoots(const std::vector<std::string>& roots);

    // The bundle's path for a file in a folder inside it; empty when there is none.
    static std::string bundlePathForResource(const std::string& filename, const std::string& directory);

protected:
    friend class FileUtils;
    FileUtilsLinux();

    bool isFileExistInternal(const std::string& path) const override;
    std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                   const std::string& filename) override;
};

}  // namespace e2d
