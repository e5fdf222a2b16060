#pragma once
// Region attachments: a textured rectangle placed in its bone's space.
#include <string>

#include "skel/Color.h"

namespace skel {

struct AtlasRegion;

class RegionAttachment {
public:
    // Corner order of the vertex arrays: bottom-left, top-left, top-right, bottom-right.
    enum { BL = 0, TL = 1, TR = 2, BR = 3 };

    std::string name;
    std::string path;  // the atlas region drawn; the attachment's name when the file gives none
    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float width = 0.0f, height = 0.0f;
    Color color;

    const AtlasRegion* region = nullptr;
    float offsets[8] = {};  // corners in the bone's space
    float uvs[8] = {};

    // Fills offsets from placement and size; uvs from the region (zero without one).
    void updateOffsets();
    void setRegion(const AtlasRegion* atlasRegion);
    // The corners in the skeleton's space, for a bone whose world transform is current.
    void computeWorldVertices(const class Bone& bone, float out[8]) const;
};

}  // namespace skel
