/*
 * Loads a skeleton with its atlas, poses it each tick and turns its slots into textured quads for
 * the renderer. Nodes made from files go through one cache keyed by both paths and the scale, so
 * they share a read-only parse while each keeps its own Skeleton. Both ways of initialising end in
 * initShared, which must succeed before update or draw do anything. A tick runs advancePose and
 * then the world transforms, and draw reads the bones as those left them. Each draw fills one
 * batch of a small ring with quads and commands that the renderer uses later.
 */
#include "skel/SkeletonRenderer.h"

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "skel/Atlas.h"
#include "skel/Attachment.h"
#include "skel/Skeleton.h"
#include "skel/SkeletonData.h"
#include "skel/SkeletonJson.h"

namespace skel {

SkeletonRenderer::SkeletonRenderer() = default;

SkeletonRenderer::~SkeletonRenderer() = default;

SkeletonRenderer* SkeletonRenderer::createWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    SkeletonRenderer* node = new SkeletonRenderer();
    if (!node->initWithFile(skeletonFile, atlasFile, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

namespace {

// A skeleton file read with its atlas at one scale. The data's attachments point into the atlas,
// so the data goes first.
struct ParsedFiles {
    // Must stay declared before data: members are destroyed in reverse order, so the attachments
    // go while the atlas still exists.
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<SkeletonData> data;
};

// The skeleton read by `read` against the atlas; null when either fails.
template <class Read>
std::shared_ptr<const ParsedFiles> parseWith(std::unique_ptr<Atlas> atlas, float scale, const Read& read)
{
    if (!atlas)
        return nullptr;
    auto files = std::make_shared<ParsedFiles>();
    // Moving the unique_ptr leaves the Atlas itself where it is, so the address given to the
    // reader, and kept by the attachments, stays good.
    files->atlas = std::move(atlas);
    SkeletonJson json(files->atlas.get());
    json.setScale(scale);
    files->data = read(json);
    if (!files->data)
        return nullptr;
    return files;
}

// The files parsed for a renderer, kept for the next renderer made from the same files at the
// same scale until the director purges its caches: a battle read a monster kind's skeleton anew
// for every monster it sent in. An entry holds the texts' digest, so a file written anew is read
// anew.
struct SharedFiles {
    size_t digest = 0;
    std::shared_ptr<const ParsedFiles> files;
};
using SharedKey = std::tuple<std::string, std::string, float>;

std::map<SharedKey, SharedFiles>& sharedEntries()
{
    static std::map<SharedKey, SharedFiles> entries;
    return entries;
}

std::shared_ptr<const ParsedFiles> sharedFiles(
    const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    e2d::FileUtils* fileUtils = e2d::FileUtils::getInstance();
    const std::string skeletonPath = fileUtils->fullPathForFilename(skeletonFile);
    const std::string atlasPath = fileUtils->fullPathForFilename(atlasFile);
    // A missing file is left to the reading, which names it.
    if (skeletonPath.empty() || atlasPath.empty() || !fileUtils->isFileExist(skeletonPath) ||
        !fileUtils->isFileExist(atlasPath))
        return parseWith(Atlas::createFromFile(atlasFile), scale,
            [&](SkeletonJson& json) { return json.readSkeletonDataFile(skeletonFile); });
    // Each file is read once: for the digest and, on a miss, for the parse.
    const std::string atlasText = fileUtils->getStringFromFile(atlasPath);
    const std::string skeletonText = fileUtils->getStringFromFile(skeletonPath);
    const std::hash<std::string> hash;
    // The factor makes the order count: hashes 2 and 5 give 2 * 31 + 5 = 67, swapped they give
    // 157. Overflow wraps, which does no harm in a test for equality.
    const size_t digest = hash(atlasText) * 31 + hash(skeletonText);

    // A first request adds an empty entry, whose null files force the parse below.
    SharedFiles& entry = sharedEntries()[SharedKey(skeletonPath, atlasPath, scale)];
    if (!entry.files || entry.digest != digest) {
        // A failed parse leaves files null, so the next request tries again even with the same
        // digest. Nodes made from an older text keep their own reference to it.
        entry.files = parseWith(Atlas::createFromText(atlasText, atlasPath), scale,
            [&](SkeletonJson& json) { return json.readSkeletonData(skeletonText, skeletonFile); });
        entry.digest = digest;
    }
    return entry.files;
}

} // namespace

bool SkeletonRenderer::initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    std::shared_ptr<const ParsedFiles> files = sharedFiles(skeletonFile, atlasFile, scale);
    if (!files)
        return false;
    // Aliasing pointers: each points at one part but owns the whole ParsedFiles, so data and atlas
    // both live until the last holder lets go, even after purgeSharedFiles.
    return initShared(std::shared_ptr<const SkeletonData>(files, files->data.get()),
        std::shared_ptr<const Atlas>(files, files->atlas.get()));
}

void SkeletonRenderer::purgeSharedFiles() { sharedEntries().clear(); }

// Nothing enters the cache here. Null data fails in initShared, while a null atlas is accepted and
// makes draw return at once.
bool SkeletonRenderer::initWithData(std::unique_ptr<SkeletonData> data, std::unique_ptr<Atlas> atlas) {
    return initShared(std::move(data), std::move(atlas));
}

bool SkeletonRenderer::initShared(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const Atlas> atlas)
{
    if (!data || !Node::init()) return false;
    _atlas = std::move(atlas);
    _data = std::move(data);
    // The pose is this node's own, but it is built on the shared data through a plain pointer, so
    // _data is set first and has to outlive it.
    _skeleton = std::make_unique<Skeleton>(_data.get());
    setGLProgramState(e2d::GLProgramState::getOrCreateWithGLProgramName(e2d::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    scheduleUpdate();
    return true;
}

bool SkeletonRenderer::setSkin(const std::string& skinName) { return _skeleton && _skeleton->setSkin(skinName); }

Bone* SkeletonRenderer::findBone(const std::string& boneName) const {
    return _skeleton ? _skeleton->findBone(boneName) : nullptr;
}

Slot* SkeletonRenderer::findSlot(const std::string& slotName) const {
    return _skeleton ? _skeleton->findSlot(slotName) : nullptr;
}

void SkeletonRenderer::updateWorldTransform() {
    if (_skeleton) _skeleton->updateWorldTransform();
}

// The base node leaves the pose as its callers set it; a subclass overrides this to animate.
void SkeletonRenderer::advancePose(float) {}

void SkeletonRenderer::update(float delta) {
    if (!_skeleton) return;
    // A listener reached from here may remove this node from its parent.
    retain();
    // A NaN or infinite product counts as no time passed, so the pose is never advanced by one; a
    // negative product passes through.
    const float scaled = std::isfinite(delta * _timeScale) ? delta * _timeScale : 0.0f;
    advancePose(scaled);
    _skeleton->updateWorldTransform();
    // This may free the node, so no member may be touched after it.
    release();
}

void SkeletonRenderer::draw(e2d::Renderer* renderer, const e2d::Mat4& transform, uint32_t) {
    if (!renderer || !_skeleton || !_atlas) return;
    // Draws use batches 0, 1, 2, 3 and then 0 again. A fifth draw reuses the first one's quads, so
    // at most four may be waiting to be rendered.
    Batch& batch = _batches[_nextBatch];
    _nextBatch = (_nextBatch + 1) % kBatchRing;
    batch.quads.clear();

    // Neighbouring quads of one texture, drawn by one command. Draw order is kept, so textures A,
    // A, B, A give runs of 2, 1 and 1. The start is an index because quads may still move as it
    // grows.
    struct Run {
        e2d::Texture2D* texture;
        size_t first;
        size_t count;
    };
    std::vector<Run> runs;
    const float nodeR = _displayedColor.r / 255.0f, nodeG = _displayedColor.g / 255.0f;
    const float nodeB = _displayedColor.b / 255.0f, nodeA = _displayedOpacity / 255.0f;
    const Color& sc = _skeleton->color;
    const auto& pages = _atlas->getPages();

    for (const Slot* slot : _skeleton->drawOrder) {
        const RegionAttachment* a = slot->attachment;
        // A negative page becomes a huge size_t, so the one comparison rejects it too.
        if (!a || !a->region || size_t(a->region->page) >= pages.size()) continue;
        e2d::Texture2D* texture = pages[size_t(a->region->page)].texture;
        if (!texture) continue;

        float v[8];
        a->computeWorldVertices(*slot->bone, v);
        const float alpha = sc.a * slot->color.a * a->color.a * nodeA;
        // Premultiplied textures need the colour scaled by alpha as well: full red at alpha 0.5
        // gives a red byte of 128 there, and 255 otherwise.
        const float mul = texture->hasPremultipliedAlpha() ? alpha : 1.0f;
        // Clamps to 0..1 before scaling, so a tint above 1 cannot wrap the byte; 0.5 gives 127.5,
        // rounded to 128.
        auto channel = [](float f) { return uint8_t(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255.0f)); };
        const e2d::Color4B colour(channel(sc.r * slot->color.r * a->color.r * nodeR * mul),
                                  channel(sc.g * slot->color.g * a->color.g * nodeG * mul),
                                  channel(sc.b * slot->color.b * a->color.b * nodeB * mul), channel(alpha));
        auto corner = [&](int i) {
            e2d::V3F_C4B_T2F vertex;
            vertex.vertices = e2d::Vec3(v[i * 2], v[i * 2 + 1], 0.0f);
            vertex.colors = colour;
            vertex.texCoords = e2d::Tex2F(a->uvs[i * 2], a->uvs[i * 2 + 1]);
            return vertex;
        };
        e2d::V3F_C4B_T2F_Quad quad;
        quad.bl = corner(RegionAttachment::BL);
        quad.tl = corner(RegionAttachment::TL);
        quad.tr = corner(RegionAttachment::TR);
        quad.br = corner(RegionAttachment::BR);
        if (runs.empty() || runs.back().texture != texture) runs.push_back(Run{texture, batch.quads.size(), 0});
        batch.quads.push_back(quad);
        ++runs.back().count;
    }

    // The quads are in place now: the commands may point into them.
    while (batch.commands.size() < runs.size()) batch.commands.push_back(std::make_unique<e2d::QuadCommand>());
    // Commands left over from a longer draw stay in the batch unsubmitted. They are held by
    // pointer, so growing the vector does not move them.
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        // Has to agree with the multiplier applied to the vertex colours above, or alpha would
        // count twice or not at all.
        const e2d::BlendFunc blend =
            run.texture->hasPremultipliedAlpha() ? e2d::BlendFunc::ALPHA_PREMULTIPLIED : e2d::BlendFunc::ALPHA_NON_PREMULTIPLIED;
        batch.commands[i]->init(_globalZOrder, run.texture->getName(), getGLProgramState(), blend, &batch.quads[run.first],
                                ssize_t(run.count), transform);
        renderer->addCommand(batch.commands[i].get());
    }
}

}  // namespace skel
