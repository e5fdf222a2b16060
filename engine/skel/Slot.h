#pragma once
// Slots: the draw-order entries that show one attachment of a bone, tinted.
#include <string>

#include "skel/Color.h"

namespace skel {

class Bone;
class RegionAttachment;
class Skeleton;

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachmentName;  // empty: nothing shown in the setup pose
};

class Slot {
public:
    Slot(const SlotData* data, Bone* bone);

    // Looks the name up in the skeleton's skin, then in the default skin; an empty or
    // unknown name shows nothing.
    void setAttachmentName(const std::string& name, const Skeleton& skeleton);
    void setToSetupPose(const Skeleton& skeleton);

    const SlotData* data;
    Bone* bone;
    Color color;
    std::string attachmentName;
    const RegionAttachment* attachment = nullptr;
};

}  // namespace skel
