/*
 * Owns a skin's attachments in a map keyed by slot index and a copy of the attachment's name, so
 * renaming one later leaves its key unchanged.
 */
#include "skel/Skin.h"

namespace skel {

void Skin::addAttachment(int slotIndex, std::unique_ptr<RegionAttachment> attachment) {
    const std::string key = attachment->name;
    _attachments[std::make_pair(slotIndex, key)] = std::move(attachment);
}

const RegionAttachment* Skin::getAttachment(int slotIndex, const std::string& attachmentName) const {
    auto it = _attachments.find(std::make_pair(slotIndex, attachmentName));
    return it == _attachments.end() ? nullptr : it->second.get();
}

}  // namespace skel
