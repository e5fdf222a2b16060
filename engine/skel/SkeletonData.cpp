/*
 * Looks up a skeleton's parts by name with linear scans in which the first match wins. A miss
 * gives -1 from the index searches and null from the others.
 */
#include "skel/SkeletonData.h"

namespace skel {

int SkeletonData::findBoneIndex(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return int(i);
    }
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return int(i);
    }
    return -1;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : skins) {
        if (skin->name == name) return skin.get();
    }
    return nullptr;
}

// The result points into the events vector itself, so adding events later can leave it dangling.
const EventData* SkeletonData::findEvent(const std::string& name) const {
    for (const EventData& e : events) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& animation : animations) {
        if (animation->name == name) return animation.get();
    }
    return nullptr;
}

}  // namespace skel
