/*
 * Places a textured rectangle in its bone's space and carries its corners into the skeleton's
 * space. The offsets are a cache: after a change to placement or size, updateOffsets must run
 * again before computeWorldVertices.
 */
#include "skel/Attachment.h"

#include <cmath>

#include "skel/Atlas.h"
#include "skel/Bone.h"

namespace skel {

void RegionAttachment::updateOffsets() {
    // Corners are measured from the centre: width 10 with scaleX 2 gives a halfW of 10.
    const float halfW = width * scaleX * 0.5f, halfH = height * scaleY * 0.5f;
    const float r = rotation * 3.14159265358979323846f / 180.0f;
    const float cosR = std::cos(r), sinR = std::sin(r);
    const float local[8] = {-halfW, -halfH, -halfW, halfH, halfW, halfH, halfW, -halfH};
    for (int i = 0; i < 8; i += 2) {
        // Rotation comes before the move by x and y, so the rectangle turns about its own centre.
        offsets[i] = local[i] * cosR - local[i + 1] * sinR + x;
        offsets[i + 1] = local[i] * sinR + local[i + 1] * cosR + y;
    }
}

void RegionAttachment::setRegion(const AtlasRegion* atlasRegion) {
    region = atlasRegion;
    if (!region) {
        for (float& uv : uvs) uv = 0.0f;
        return;
    }
    // Texture v grows downwards from the image's top row.
    uvs[BL * 2] = region->u;
    uvs[BL * 2 + 1] = region->v2;
    uvs[TL * 2] = region->u;
    uvs[TL * 2 + 1] = region->v;
    uvs[TR * 2] = region->u2;
    uvs[TR * 2 + 1] = region->v;
    uvs[BR * 2] = region->u2;
    uvs[BR * 2 + 1] = region->v2;
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float out[8]) const {
    for (int i = 0; i < 8; i += 2) {
        out[i] = bone.a * offsets[i] + bone.b * offsets[i + 1] + bone.worldX;
        out[i + 1] = bone.c * offsets[i] + bone.d * offsets[i + 1] + bone.worldY;
    }
}

}  // namespace skel
