#pragma once
// Everything a skeleton file declares: bones, slots, skins, events and animations.
// Attachments point into the atlas they were read with, which must outlive this data.
#include <memory>
#include <string>
#include <vector>

#include "skel/Animation.h"
#include "skel/Bone.h"
#include "skel/Event.h"
#include "skel/Skin.h"
#include "skel/Slot.h"

namespace skel {

class SkeletonData {
public:
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // setup draw order, back to front
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr;  // the skin named "default", when the file has one
    std::vector<EventData> events;
    std::vector<std::unique_ptr<Animation>> animations;

    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
};

}  // namespace skel
