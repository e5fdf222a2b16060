#include "skel/Skeleton.h"

#include <cstddef>
#include <cstring>

#include "base/Log.h"
#include "skel/SkeletonData.h"

namespace skel {

Skeleton::Skeleton(const SkeletonData* skeletonData) : data(skeletonData) {
    // Reserved whole first: the bones' pointers into the store must not move.
    _boneStore.reserve(data->bones.size());
    bones.reserve(data->bones.size());
    for (const BoneData& boneData : data->bones) {
        Bone* parent = boneData.parent >= 0 ? bones[size_t(boneData.parent)] : nullptr;
        _boneStore.emplace_back(&boneData, parent);
        bones.push_back(&_boneStore.back());
    }
    slots.reserve(data->slots.size());
    for (const SlotData& slotData : data->slots) {
        slots.push_back(std::make_unique<Slot>(&slotData, bones[size_t(slotData.bone)]));
        drawOrder.push_back(slots.back().get());
    }
    setSlotsToSetupPose();
    updateWorldTransform();
}

namespace {

// The local values (the first 5) and the world values of a bone lie side by side in it; their
// bits are compared and kept as one run: 0 and -0, or two NaNs, can pose differently.
constexpr size_t kPoseBytes = offsetof(Bone, worldScaleY) + sizeof(float) - offsetof(Bone, x);
static_assert(kPoseBytes == 14 * sizeof(float), "a bone's pose values are one run of floats");
static_assert(offsetof(Bone, a) - offsetof(Bone, x) == 5 * sizeof(float), "the local values come first");

const void* poseOf(const Bone& bone) { return &bone.x; }

} // namespace

void Skeleton::updateWorldTransform() {
    // Most bones of a playing animation hold still (the root, the marker bones, the parts its
    // motion leaves alone), and their trigonometry is most of a pose's cost.
    if (_made.size() != bones.size())
        _made.assign(bones.size(), Made{});
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = *bones[i];
        Made& made = _made[i];
        const int parentIndex = bone.data->parent;
        const std::uint32_t parentRevision = parentIndex >= 0 ? _made[size_t(parentIndex)].revision : 0;
        if (made.valid && made.parentRevision == parentRevision &&
            (parentIndex >= 0 || (made.flipX == flipX && made.flipY == flipY)) &&
            std::memcmp(made.bits, poseOf(bone), kPoseBytes) == 0)
            continue;
        bone.updateWorldTransform(flipX, flipY);
        std::memcpy(made.bits, poseOf(bone), kPoseBytes);
        made.parentRevision = parentRevision;
        ++made.revision;
        made.flipX = flipX;
        made.flipY = flipY;
        made.valid = true;
    }
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& bone : bones) bone->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    drawOrder.clear();
    for (auto& slot : slots) {
        slot->setToSetupPose(*this);
        drawOrder.push_back(slot.get());
    }
}

Bone* Skeleton::findBone(const std::string& name) const {
    for (const auto& bone : bones) {
        if (bone->data->name == name)
            return bone;
    }
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) const {
    for (const auto& slot : slots) {
        if (slot->data->name == name) return slot.get();
    }
    return nullptr;
}

bool Skeleton::setSkin(const std::string& skinName) {
    const Skin* newSkin = nullptr;
    if (!skinName.empty()) {
        newSkin = data->findSkin(skinName);
        if (!newSkin) {
            e2d::log("skeleton: no skin \"%s\"", skinName.c_str());
            return false;
        }
    }
    skin = newSkin;
    for (auto& slot : slots) {
        // Slots keep their attachment names; a name the old skin could not give may resolve now.
        const std::string name = slot->attachmentName;
        slot->setAttachmentName(name, *this);
    }
    return true;
}

const RegionAttachment* Skeleton::findAttachment(const Slot* slot, const std::string& name) const {
    const int slotIndex = int(slot->data - data->slots.data());
    if (skin) {
        if (const RegionAttachment* a = skin->getAttachment(slotIndex, name)) return a;
    }
    return data->defaultSkin ? data->defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

}  // namespace skel
