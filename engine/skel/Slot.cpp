/*
 * Keeps a slot's tint and attachment; the pointer found for a name is cached, and does not follow
 * a later change of skin by itself.
 */
#include "skel/Slot.h"

#include "skel/Skeleton.h"

namespace skel {

Slot::Slot(const SlotData* slotData, Bone* slotBone) : data(slotData), bone(slotBone), color(slotData->color) {}

void Slot::setAttachmentName(const std::string& name, const Skeleton& skeleton) {
    attachmentName = name;
    attachment = name.empty() ? nullptr : skeleton.findAttachment(this, name);
}

void Slot::setToSetupPose(const Skeleton& skeleton) {
    color = data->color;
    setAttachmentName(data->attachmentName, skeleton);
}

}  // namespace skel
