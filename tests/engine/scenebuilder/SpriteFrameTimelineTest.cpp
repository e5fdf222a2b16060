// Sprite-frame properties and tracks: frames from image files, the frame change at its
// keyframe, and the base frame coming back in a timeline that does not track it.
#include "../sprites/SpriteTestSupport.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBReader.h"
#include "scenebuilder/SBTimelineActions.h"

#include "SceneTestSupport.h"

using namespace scenewriter;

namespace {

class SpriteLoaderForTests : public scenebuilder::NodeLoader {
public:
    e2d::Node* createNode(e2d::Node*, scenebuilder::SBReader*) override { return e2d::Sprite::create(); }
};

// This fixture isn't SceneFixture, so the test below does for itself what that one would do: it
// registers the loaders, holds the root and stops its actions.
class SpriteFrameTimelineTest : public e2dtest::SpriteFixture {};

// The file name is the second of the two fields, in the same order as in the sprite's displayFrame
// property.
KeyframeRecord frameKey(float time, const std::string& file)
{
    KeyframeRecord k;
    k.time = time;
    k.value = {Field::str(""), Field::str(file)};
    return k;
}

TEST_F(SpriteFrameTimelineTest, FramesChangeAtTheirKeyframeAndTheBaseFrameComesBack)
{
    // The three images differ in width, so 2, 4 or 8 tells which frame the sprite shows.
    writeSolidImage("base.png", 2, 2);
    writeSolidImage("a.png", 4, 4);
    writeSolidImage("b.png", 8, 8);

    NodeRecord sprite = e2dtest::nodeOf("E2DSprite", {prop::spriteFrame("displayFrame", "", "base.png"),
                                                      prop::integer("tag", 1)});
    TimelineEntry entry;
    entry.timelineId = 0;
    TrackRecord track;
    track.name = "displayFrame";
    track.type = kSpriteFrame;
    track.keyframes = {frameKey(0, "a.png"), frameKey(0.5f, "b.png")};
    entry.tracks = {track};
    // The sprite has an entry for timeline 0 and none for timeline 1, which is what makes B a
    // timeline that doesn't track the frame.
    sprite.animated = {entry};

    Document doc = e2dtest::documentOf(e2dtest::nodeOf("E2DNode", {}, {sprite}));
    TimelineRecord a;
    a.name = "A";
    a.duration = 1;
    // A copy, so B has the same duration of 1 and differs in name and id.
    TimelineRecord b = a;
    b.name = "B";
    b.id = 1;
    doc.timelines = {a, b};

    auto* library = scenebuilder::NodeLoaderLibrary::library();
    library->registerNodeLoader("E2DNode", scenebuilder::NodeLoader::loader());
    auto* loader = new SpriteLoaderForTests();
    library->registerNodeLoader("E2DSprite", loader);
    // The registry holds its own reference by now, so the one from new is given up.
    loader->release();

    auto* reader = new scenebuilder::SBReader(library);
    testing::internal::CaptureStdout();
    e2d::Node* root = reader->readNodeGraphFromData(e2dtest::dataOf(writeDocument(doc)), nullptr, e2d::Size(64, 64));
    testing::internal::GetCapturedStdout();
    reader->release();
    ASSERT_NE(root, nullptr);
    root->retain();
    root->onEnter();
    auto* node = dynamic_cast<e2d::Sprite*>(root->getChildByTag(1));
    ASSERT_NE(node, nullptr);
    auto* manager = dynamic_cast<scenebuilder::SBAnimationManager*>(root->getUserObject());
    ASSERT_NE(manager, nullptr);

    // A sprite without a frame gives -1, which matches none of the images.
    auto width = [node]() { return node->getSpriteFrame() ? node->getSpriteFrame()->getRect().size.width : -1.0f; };
    e2d::ActionManager* actions = director->getActionManager();
    manager->runAnimationsForSequenceNamed("A");
    // Checked before any update: starting the run sets the first frame at once.
    EXPECT_FLOAT_EQ(width(), 4) << "the first keyframe's frame";
    actions->update(0);
    // The updates stop on either side of the keyframe at 0.5, at 0.45 and then 0.55, so rounding
    // at the boundary can't decide the result.
    actions->update(0.45f);
    EXPECT_FLOAT_EQ(width(), 4);
    actions->update(0.1f);
    EXPECT_FLOAT_EQ(width(), 8) << "changed when the pair's delay ends";

    manager->runAnimationsForSequenceNamed("B");
    EXPECT_FLOAT_EQ(width(), 2) << "the base frame comes back";

    e2d::SpriteFrame* frame = node->getSpriteFrame();
    auto* set = scenebuilder::SBSetSpriteFrame::create(frame);
    // The action holds one frame and doesn't remember an earlier one, so its copy and its reverse
    // both set that same frame.
    EXPECT_EQ(set->clone()->getSpriteFrameObject(), set->getSpriteFrameObject());
    EXPECT_EQ(set->reverse()->getSpriteFrameObject(), set->getSpriteFrameObject());

    // Leave, stop, then release: actions still registered would hold the tree after the last
    // release here.
    root->onExit();
    e2dtest::stopActionsOfTree(root);
    root->release();
}

} // namespace
