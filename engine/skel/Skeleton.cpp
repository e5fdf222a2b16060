#include "skel/Skeleton.h"

#include "base/Log.h"
#include "skel/SkeletonData.h"

namespace skel {

Skeleton::Skeleton(const SkeletonData* skeletonData) : data(skeletonData) {
    bones.reserve(data->bones.size());
    for (const BoneData& boneData : data->bones) {
        Bone* parent = boneData.parent >= 0 ? bones[size_t(boneData.parent)].get() : nullptr;
        bones.push_back(std::make_unique<Bone>(&boneData, parent));
    }
    slots.reserve(data->slots.size());
    for (const SlotData& slotData : data->slots) {
        slots.push_back(std::make_unique<Slot>(&slotData, bones[size_t(slotData.bone)].get()));
        drawOrder.push_back(slots.back().get());
    }
    setSlotsToSetupPose();
    updateWorldTransform();
}

void Skeleton::updateWorldTransform() {
    for (auto& bone : bones) bone->updateWorldTransform(flipX, flipY);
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
        if (bone->data->name == name) return bone.get();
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
