// The skeleton as an engine node: ticks, time scale, skins, bones, and drawn pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "SkelFixtures.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "engine/GLFixture.h"
#include "harness/Pixels.h"
#include "harness/ScreenFixture.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "skel/Bone.h"
#include "skel/Skeleton.h"
#include "skel/SkeletonAnimation.h"
#include "skel/Slot.h"

using namespace skel;
using e2dtest::PixelBuffer;
using e2dtest::RGBA;

namespace {

// Clip space is the node's space here (identity projection): two 1x2 halves of the screen,
// left red and right green, from a 2x1 image; animation "hide" empties the left slot.
const char* kHalves = R"({
  "bones": [{"name": "root"}, {"name": "firePosition", "parent": "root", "x": 0.5}],
  "slots": [
    {"name": "left", "bone": "root", "attachment": "left"},
    {"name": "right", "bone": "root", "attachment": "right"}
  ],
  "skins": {"default": {
    "left": {"left": {"region": "red", "x": -0.5, "width": 1, "height": 2}},
    "right": {"right": {"region": "green", "x": 0.5, "width": 1, "height": 2}}
  }},
  "animations": {
    "hide": {"slots": {"left": {"attachment": [{"time": 0, "name": null}]}}},
    "move": {"bones": {"firePosition": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10}]}}}
  }
})";

class SkeletonNodeTest : public e2dtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        const uint8_t pixels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
        texture = new e2d::Texture2D();
        ASSERT_TRUE(texture->initWithData(pixels, 8, e2d::Texture2D::PixelFormat::RGBA8888, 2, 1, e2d::Size(2, 1)));
        texture->setAliasTexParameters();  // nearest texel: each half shows one pure colour
        renderer = new e2d::Renderer();
        renderer->initGLView();
    }
    void TearDown() override {
        delete renderer;
        texture->release();
    }
    SkeletonAnimation* make() {
        std::unique_ptr<Atlas> atlas = Atlas::parse("page halves.png 2 1\nregion red 0 0 1 1\nregion green 1 0 1 1\n", "halves.atlas");
        EXPECT_TRUE(atlas);
        EXPECT_TRUE(atlas->loadTextures([this](const std::string& path) {
            EXPECT_EQ(path, "halves.png");
            return texture;
        }));
        SkeletonJson json(atlas.get());
        std::unique_ptr<SkeletonData> data = json.readSkeletonData(kHalves, "halves.json");
        EXPECT_TRUE(data) << json.getError();
        return SkeletonAnimation::createWithData(std::move(data), std::move(atlas));
    }
    void frame(e2d::Node* node) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        node->visit(renderer, e2d::Mat4::IDENTITY, 0);
        renderer->render();
    }
    RGBA at(int x, int y) { return PixelBuffer::readFramebuffer(0, 0, 64, 64).at(x, y); }

    e2d::Texture2D* texture = nullptr;
    e2d::Renderer* renderer = nullptr;
};

using e2dtest::kBlack;
using e2dtest::kGreen;
using e2dtest::kRed;

}  // namespace

TEST_F(SkeletonNodeTest, DrawsItsSlotsAndFollowsAnimationFlipAndColour) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    frame(node);
    EXPECT_EQ(renderer->getDrawnBatches(), 1);  // one texture: one draw
    EXPECT_TRUE(e2dtest::pixelNear(at(16, 32), kRed));
    EXPECT_TRUE(e2dtest::pixelNear(at(48, 32), kGreen));

    node->getSkeleton()->flipX = true;
    node->update(0);
    frame(node);
    EXPECT_TRUE(e2dtest::pixelNear(at(16, 32), kGreen));
    EXPECT_TRUE(e2dtest::pixelNear(at(48, 32), kRed));

    node->getSkeleton()->flipX = false;
    node->setColor(e2d::Color3B(128, 255, 255));
    node->setAnimation(0, "hide", true);
    node->update(0.1f);
    frame(node);
    EXPECT_TRUE(e2dtest::pixelNear(at(16, 32), kBlack));
    EXPECT_TRUE(e2dtest::pixelNear(at(48, 32), RGBA{0, 255, 0, 255}));
    node->setColor(e2d::Color3B(255, 128, 255));
    frame(node);
    EXPECT_TRUE(e2dtest::pixelNear(at(48, 32), RGBA{0, 128, 0, 255}));
}

TEST_F(SkeletonNodeTest, ANodeDrawnBeforeItsFirstTickShowsItsAnimationsFirstFrame)
{
    // A node added during a frame is drawn before it is ticked: set or queued on an empty
    // track, the animation's first frame shows, not the setup pose.
    for (bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "queued" : "set");
        SkeletonAnimation* node = make();
        ASSERT_TRUE(node);
        if (queued)
            node->addAnimation(0, "hide", false);
        else
            node->setAnimation(0, "hide", false);
        frame(node);
        EXPECT_TRUE(e2dtest::pixelNear(at(16, 32), kBlack)) << "the setup pose's left half shows";
        EXPECT_TRUE(e2dtest::pixelNear(at(48, 32), RGBA{0, 255, 0, 255}));
    }
    // Half-way through one animation another is set: the new one's first frame shows at once.
    SkeletonAnimation* node = make();
    node->setAnimation(0, "move", false);
    node->update(0.5f);
    EXPECT_NEAR(node->findBone("firePosition")->worldX, 5.5f, 1e-4);
    node->setAnimation(0, "move", false);
    EXPECT_NEAR(node->findBone("firePosition")->worldX, 0.5f, 1e-4) << "still where the last one stood";
}

TEST_F(SkeletonNodeTest, TicksScaleTimeAndMoveBones) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    Bone* fire = node->findBone("firePosition");
    ASSERT_TRUE(fire);
    EXPECT_EQ(node->findBone("firePositon"), nullptr);
    EXPECT_NEAR(fire->worldX, 0.5f, 1e-5);  // posed at creation

    int completes = 0;
    node->setCompleteListener([&](int, int loops) { completes = loops; });
    node->setAnimation(0, "move", true);
    node->setTimeScale(0.5f);
    EXPECT_FLOAT_EQ(node->getTimeScale(), 0.5f);
    node->update(1.0f);  // half a second of animation
    EXPECT_NEAR(fire->worldX, 5.5f, 1e-4);
    node->update(1.5f);  // to 1.25 s: one pass completed
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(fire->worldX, 3.0f, 1e-4);
    EXPECT_FALSE(node->setSkin("faxing01"));
    EXPECT_TRUE(node->setSkin(""));
    EXPECT_EQ(node->getCurrent(0)->animation->name, "move");
}

TEST(SkeletonFiles, MissingFilesGiveNoNode) {
    EXPECT_EQ(SkeletonAnimation::createWithFile("no-such-skeleton.json", "no-such.atlas", 1.0f), nullptr);
}

namespace {

// The rig's files in a folder of their own (its atlas, its two page images and its skeleton),
// read through a director with a view.
class SkeletonFilesTest : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(64, 64, false);
        e2dtest::PixelBuffer(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255)).writePng(folder.path() + "/rig.png");
        e2dtest::PixelBuffer(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)).writePng(folder.path() + "/rig2.png");
        atlas = folder.write("rig.atlas", skeltest::kRigAtlas);
        skeleton = folder.write("rig.json", skeltest::kRig);
    }
    // A node of the rig's files, held by the test, posed at creation.
    e2d::RefPtr<SkeletonAnimation> make(float scale)
    {
        SkeletonAnimation* node = SkeletonAnimation::createWithFile(skeleton, atlas, scale);
        EXPECT_TRUE(node);
        return e2d::RefPtr<SkeletonAnimation>(node);
    }
    static float armX(SkeletonAnimation* node) { return node ? node->findBone("arm")->worldX : -1.0f; }
    bool pageLoaded() const { return director->getTextureCache()->getTextureForKey(folder.path() + "/rig.png"); }

    e2dtest::TempFolder folder;
    std::string atlas, skeleton;
};

} // namespace

// Nodes of the same files share what was read, yet each reads what its own scale and the file's
// text at its creation give; the director's cache purge lets go of it and of the pages.
TEST_F(SkeletonFilesTest, NodesOfTheSameFilesReadTheirOwnScaleAndTheFileAsItIsNow)
{
    e2d::RefPtr<SkeletonAnimation> first = make(1.0f);
    e2d::RefPtr<SkeletonAnimation> second = make(1.0f);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
    EXPECT_NE(first->getSkeleton(), second->getSkeleton());
    EXPECT_FLOAT_EQ(armX(second.get()), 10.0f);

    e2d::RefPtr<SkeletonAnimation> doubled = make(2.0f);
    EXPECT_FLOAT_EQ(armX(doubled.get()), 20.0f);

    std::string moved = skeltest::kRig;
    const std::string arm = R"("x": 10,)";
    ASSERT_NE(moved.find(arm), std::string::npos);
    moved.replace(moved.find(arm), arm.size(), R"("x": 30,)");
    folder.write("rig.json", moved);
    e2d::RefPtr<SkeletonAnimation> rewritten = make(1.0f);
    EXPECT_FLOAT_EQ(armX(rewritten.get()), 30.0f);
    EXPECT_FLOAT_EQ(armX(first.get()), 10.0f);

    // Kept after its nodes have gone, until the purge.
    const SkeletonData* read = rewritten->getSkeletonData();
    first = second = doubled = rewritten = nullptr;
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    e2d::RefPtr<SkeletonAnimation> later = make(1.0f);
    EXPECT_EQ(later->getSkeletonData(), read);
    later = nullptr;
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    director->purgeCachedData();
    EXPECT_FALSE(pageLoaded());
    EXPECT_FLOAT_EQ(armX(make(1.0f).get()), 30.0f);
    EXPECT_TRUE(pageLoaded());
}
