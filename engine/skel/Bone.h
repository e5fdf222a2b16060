#pragma once
// Bones: the setup pose from the skeleton file and the posed instance with its world transform.
#include <string>

namespace skel {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for a root
    float length = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// The local values may be written by the caller at any time; the world values are the
// result of the last Skeleton::updateWorldTransform, in the skeleton node's space.
class Bone {
public:
    explicit Bone(const BoneData* data, Bone* parent);

    void setToSetupPose();
    // Needs the parent's world transform to be current (bones update in file order).
    void updateWorldTransform(bool flipX, bool flipY);

    const BoneData* data;
    Bone* parent;

    // The skeleton compares and keeps x through worldScaleY as one run of floats: they stay
    // together, in this order.

    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    // World matrix [a b; c d] and origin: a point (px, py) of the bone's space is at
    // (a px + b py + worldX, c px + d py + worldY).
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;
    float worldRotation = 0.0f;  // degrees, direction of the bone's x axis
    float worldScaleX = 1.0f;
    float worldScaleY = 1.0f;
};

}  // namespace skel
