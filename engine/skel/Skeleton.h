#pragma once
// One posed instance of skeleton data: bones, slots in draw order, the chosen skin.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skel/Bone.h"
#include "skel/Color.h"
#include "skel/Slot.h"

namespace skel {

class RegionAttachment;
class SkeletonData;
class Skin;

class Skeleton {
public:
    explicit Skeleton(const SkeletonData* data);
    // The bones point at each other and into the skeleton's own store.
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    // Bones in file order, so each parent comes before its children. A bone whose local values,
    // flips and parent are as they were the last time, and whose world values nobody wrote since,
    // keeps them: making them again would give the same bits.
    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;

    // Switches the skin: every slot shows the new skin's attachment of the name it shows (the
    // default skin's when the new one has none; a name the setup pose gives but no skin had
    // appears now). An empty name leaves only the default skin. An unknown name changes
    // nothing and answers false.
    bool setSkin(const std::string& skinName);
    const Skin* getSkin() const { return skin; }
    // The attachment of that name for the slot: the current skin's, else the default skin's.
    const RegionAttachment* findAttachment(const Slot* slot, const std::string& name) const;

    const SkeletonData* const data;
    // Into one store of the skeleton's own, side by side: a frame's pose walks every bone of
    // some hundred skeletons, and bones made one by one lay apart in the heap.
    std::vector<Bone*> bones;
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<Slot*> drawOrder;
    const Skin* skin = nullptr;
    Color color;
    bool flipX = false;
    bool flipY = false;

private:
    // What one bone's world values were last made from and what they were, bit for bit, and
    // how many times they were made (the children compare their parent's count).
    struct Made {
        std::uint32_t bits[14]; // the local values, then the world values
        std::uint32_t parentRevision;
        std::uint32_t revision;
        bool flipX;
        bool flipY;
        bool valid;
    };
    std::vector<Made> _made;
    std::vector<Bone> _boneStore;
};

}  // namespace skel
