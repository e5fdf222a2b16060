/*
 * Builds each bone's world matrix from its local values and its parent's matrix. Setup values are
 * copied in at construction, and posing then overwrites them. A parent must be updated before its
 * children, because its matrix is read as it stands.
 */
#include "skel/Bone.h"

#include <cmath>

namespace skel {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

Bone::Bone(const BoneData* boneData, Bone* parentBone) : data(boneData), parent(parentBone) { setToSetupPose(); }

void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

void Bone::updateWorldTransform(bool flipX, bool flipY) {
    const float r = rotation * kDegToRad;
    const float cosR = std::cos(r), sinR = std::sin(r);
    const float la = cosR * scaleX, lb = -sinR * scaleY;
    const float lc = sinR * scaleX, ld = cosR * scaleY;
    if (parent) {
        worldX = parent->a * x + parent->b * y + parent->worldX;
        worldY = parent->c * x + parent->d * y + parent->worldY;
        // This is the parent's matrix times the local one; swapping the factors would apply the
        // parent's scale along the wrong axes.
        a = parent->a * la + parent->b * lc;
        b = parent->a * lb + parent->b * ld;
        c = parent->c * la + parent->d * lc;
        d = parent->c * lb + parent->d * ld;
    } else {
        // The flip mirrors the root's frame; children inherit it through the matrix.
        worldX = flipX ? -x : x;
        worldY = flipY ? -y : y;
        a = flipX ? -la : la;
        b = flipX ? -lb : lb;
        c = flipY ? -lc : lc;
        d = flipY ? -ld : ld;
    }
    // Taken from the x axis alone: an unrotated root with positive scale under flipX has a = -1
    // and c = 0, giving 180 degrees.
    worldRotation = std::atan2(c, a) * kRadToDeg;
    worldScaleX = std::sqrt(a * a + c * c);
    worldScaleY = std::sqrt(b * b + d * d);
}

}  // namespace skel
