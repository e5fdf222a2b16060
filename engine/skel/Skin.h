#pragma once
// A skin: the attachments it gives, by slot and attachment name.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "skel/Attachment.h"

namespace skel {

class Skin {
public:
    explicit Skin(std::string skinName) : name(std::move(skinName)) {}

    // Takes the attachment; a second one under the same slot and name replaces the first.
    void addAttachment(int slotIndex, std::unique_ptr<RegionAttachment> attachment);
    const RegionAttachment* getAttachment(int slotIndex, const std::string& attachmentName) const;

    template <typename F>
    void forEach(F&& f) {
        for (auto& entry : _attachments) f(entry.first.first, *entry.second);
    }

    const std::string name;

private:
    std::map<std::pair<int, std::string>, std::unique_ptr<RegionAttachment>> _attachments;
};

}  // namespace skel
