#pragma once
// Reads skeleton files (JSON, described in FORMAT.md in this folder) into SkeletonData.
#include <memory>
#include <string>

namespace skel {

class Atlas;
class SkeletonData;

class SkeletonJson {
public:
    // Attachments take their regions from the atlas; without one they have no region.
    explicit SkeletonJson(const Atlas* atlas) : _atlas(atlas) {}

    // Multiplies lengths, positions and sizes; must be finite and above zero.
    void setScale(float scale) { _scale = scale; }

    // Null on any malformed or out-of-range value, with one log line naming the file and
    // the place ("skeleton FILE: ..."); getError() keeps the text.
    std::unique_ptr<SkeletonData> readSkeletonData(const std::string& json, const std::string& sourceName);
    std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& path);

    const std::string& getError() const { return _error; }

private:
    const Atlas* _atlas;
    float _scale = 1.0f;
    std::string _error;
};

}  // namespace skel
