#pragma once
// An engine node that shows a skeleton: its region attachments drawn as textured quads
// through the renderer, posed once per scheduler tick.
#include <memory>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "renderer/QuadCommand.h"
#include "renderer/RenderTypes.h"
#include "skel/Bone.h"

namespace skel {

class Atlas;
class Skeleton;
class SkeletonData;
class Slot;

class SkeletonRenderer : public e2d::Node {
public:
    // Reads the atlas (and its images) and the skeleton file at that scale; an autoreleased
    // node, or null with a log line when a file is missing or malformed.
    static SkeletonRenderer* createWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1.0f);

    // What a file's nodes read is kept for the next node of the same files and scale.
    bool initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale);
    // Lets go of what the files' nodes read (the nodes keep theirs), and so of the atlases' page
    // textures no node uses; the director's cache purge calls it.
    static void purgeSharedFiles();
    // Takes both; the data's attachments must point into this atlas (or have no region).
    bool initWithData(std::unique_ptr<SkeletonData> data, std::unique_ptr<Atlas> atlas);

    Skeleton* getSkeleton() const { return _skeleton.get(); }
    const SkeletonData* getSkeletonData() const { return _data.get(); }

    // Factor applied to every tick's time for all the node's animations, until set again.
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // False (with a log line) for an unknown skin, which leaves the current one.
    bool setSkin(const std::string& skinName);
    bool setSkin(const char* skinName) { return setSkin(std::string(skinName ? skinName : "")); }

    // The bone's world values are in this node's space and follow the last update.
    Bone* findBone(const std::string& boneName) const;
    Slot* findSlot(const std::string& slotName) const;
    void updateWorldTransform();

    // Advances by delta times the time scale, then recomputes the world transforms.
    void update(float delta) override;
    void draw(e2d::Renderer* renderer, const e2d::Mat4& transform, uint32_t flags) override;

protected:
    SkeletonRenderer();
    ~SkeletonRenderer() override;

    // What a tick does to the pose before the world transforms; nothing here.
    virtual void advancePose(float delta);

    // Read-only once loaded, and shared by the renderers made from the same files (their
    // attachments point into this atlas).
    std::shared_ptr<const Atlas> _atlas;
    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<Skeleton> _skeleton;
    float _timeScale = 1.0f;

private:
    bool initShared(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const Atlas> atlas);

    // A node may be drawn more than once a frame (into a render texture, then on screen), and
    // each drawing's quads must live until the frame is rendered: draws rotate through these.
    struct Batch {
        std::vector<e2d::V3F_C4B_T2F_Quad> quads;
        std::vector<std::unique_ptr<e2d::QuadCommand>> commands;
    };
    static constexpr int kBatchRing = 4;
    Batch _batches[kBatchRing];
    int _nextBatch = 0;
};

}  // namespace skel
