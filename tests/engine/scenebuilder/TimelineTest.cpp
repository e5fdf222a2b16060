// Timelines: runs, chains, interruptions, first frames and base values, easing, callback and
// sound keyframes, and nodes that leave the tree.
#include "SceneTestSupport.h"

#include "audio/SKAudioHooks.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBSelectorResolver.h"
#include "scenebuilder/SBTimelineActions.h"

using namespace scenewriter;
using e2dtest::nodeOf;
using e2dtest::TestScreen;

namespace {

// The default easing of 1 moves evenly: a pair from 10 to 110 over one second stands at 60 after
// half a second.
KeyframeRecord key(float time, std::vector<Field> value, int easing = 1, float easingOpt = 0)
{
    KeyframeRecord k;
    k.time = time;
    k.value = std::move(value);
    k.easing = easing;
    k.easingOpt = easingOpt;
    return k;
}

// The type and the fields of the keyframes have to agree, as kPosition goes with two floats and
// kColor3 with three bytes.
TrackRecord track(const std::string& name, int type, std::vector<KeyframeRecord> keys)
{
    TrackRecord t;
    t.name = name;
    t.type = type;
    t.keyframes = std::move(keys);
    return t;
}

// A chained id of -1 means that nothing follows when the timeline ends.
TimelineRecord timeline(const std::string& name, int id, float duration, int chained = -1)
{
    TimelineRecord t;
    t.name = name;
    t.id = id;
    t.duration = duration;
    t.chainedId = chained;
    return t;
}

// Takes the node by value and returns it with one more entry, so the caller's record is left alone
// and calls can be nested to give a node tracks in several timelines.
NodeRecord animated(NodeRecord node, int timelineId, std::vector<TrackRecord> tracks)
{
    TimelineEntry entry;
    entry.timelineId = timelineId;
    entry.tracks = std::move(tracks);
    node.animated.push_back(std::move(entry));
    return node;
}

class TimelineTest : public e2dtest::SceneFixture {
protected:
    // A screen with one animated child (tag 1); timelines A (0), B (1), C (2), A chained to B.
    TestScreen* screenWith(NodeRecord child, int autoPlay = -1, std::vector<TimelineRecord> timelines = {})
    {
        // The tag is how child() finds the node after the read. It goes onto a copy, so a test can
        // pass the same record to two screens.
        child.properties.push_back(prop::integer("tag", 1));
        Document doc = e2dtest::documentOf(nodeOf("TestScreen", {prop::size("contentSize", 1000, 500)}, {child}));
        // An empty list selects the three default timelines, so this helper can't make a document
        // without timelines.
        doc.timelines = timelines.empty() ? std::vector<TimelineRecord>{timeline("A", 0, 1, 1), timeline("B", 1, 1),
                                                                         timeline("C", 2, 2)}
                                          : timelines;
        doc.autoPlayId = autoPlay;
        auto* screen = dynamic_cast<TestScreen*>(read(doc));
        // The delegate is set after the read and before any tick, so a timeline that started by
        // itself can still report its end. A null screen is passed on for the test to check.
        if (screen)
            screen->manager()->setDelegate(screen);
        return screen;
    }

    e2d::Node* child(TestScreen* screen) { return screen->getChildByTag(1); }
};

TEST_F(TimelineTest, AutoPlayStartsWithTheFirstFrameBeforeTheReadReturns)
{
    NodeRecord node = animated(nodeOf("E2DNode", {prop::position("position", 0, 0)}), 0,
                               {track("position", kPosition, {key(0, {Field::f(10), Field::f(10)}),
                                                               key(1, {Field::f(110), Field::f(10)})})});
    TestScreen* screen = screenWith(node, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->manager()->getRunningSequenceName(), "A");
    // No tick has happened yet, so this is the first keyframe, which has already replaced the base
    // position of 0, 0.
    EXPECT_EQ(child(screen)->getPosition(), e2d::Vec2(10, 10));
    tick(0);
    tick(0.5f);
    // Halfway through the pair: 10 + 0.5 * 100 = 60.
    EXPECT_NEAR(child(screen)->getPosition().x, 60, 0.01);

    // The same record without auto-play keeps its base position and has no running timeline.
    TestScreen* idle = screenWith(node, -1);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->manager()->getRunningSequenceName(), nullptr);
    EXPECT_EQ(child(idle)->getPosition(), e2d::Vec2(0, 0));
}

TEST_F(TimelineTest, AChainedTimelineStartsBeforeTheDelegateIsTold)
{
    TestScreen* screen = screenWith(nodeOf("E2DNode"));
    ASSERT_NE(screen, nullptr);
    screen->manager()->runAnimationsForSequenceNamed("A");
    tick(0);
    tick(0.9f);
    EXPECT_TRUE(screen->completed.empty());
    // 0.9 + 0.2 passes A's duration of 1. The end of A starts B first and calls the delegate
    // afterwards, so the name sampled inside the call is B.
    tick(0.2f);
    ASSERT_EQ(screen->completed, std::vector<std::string>{"A"});
    EXPECT_EQ(screen->runningAtCompletion, std::vector<std::string>{"B"});
    EXPECT_STREQ(screen->manager()->getRunningSequenceName(), "B");

    // A delegate that starts C when B ends leaves C running.
    screen->runOnCompletion = "C";
    // B began during the last tick, so its time is counted from here, and 1.1 passes its duration
    // of 1.
    tick(0);
    tick(1.1f);
    EXPECT_EQ(screen->completed, (std::vector<std::string>{"A", "B"}));
    // The delegate started C from inside the call that reported B. The manager must not clear the
    // running timeline after that call returns, or C would be lost.
    EXPECT_STREQ(screen->manager()->getRunningSequenceName(), "C");
    EXPECT_EQ(screen->manager()->getLastCompletedSequenceName(), "B");
}

TEST_F(TimelineTest, AnInterruptedTimelineNeverCompletesOrChains)
{
    TestScreen* screen = screenWith(nodeOf("E2DNode"));
    ASSERT_NE(screen, nullptr);
    screen->manager()->runAnimationsForSequenceNamed("A");
    tick(0);
    tick(0.5f);
    // A is halfway through. Starting C has to remove A's pending end as well as its movement, or A
    // would still complete and start B over C.
    screen->manager()->runAnimationsForSequenceNamed("C");
    tick(0);
    // 1.5 seconds after A started, well past the point where it would have ended, while C still
    // has half of its 2 seconds left.
    tick(1.0f);
    EXPECT_TRUE(screen->completed.empty());
    EXPECT_STREQ(screen->manager()->getRunningSequenceName(), "C");
    tick(1.1f);
    EXPECT_EQ(screen->completed, std::vector<std::string>{"C"});
}

TEST_F(TimelineTest, AnUnknownNameLogsAndChangesNothing)
{
    TestScreen* screen = screenWith(nodeOf("E2DNode"));
    ASSERT_NE(screen, nullptr);
    screen->manager()->runAnimationsForSequenceNamed("A");
    testing::internal::CaptureStdout();
    // Both lookups have to fail before anything is stopped, otherwise a mistyped name would end
    // the run in progress.
    screen->manager()->runAnimationsForSequenceNamed("fadeout");
    screen->manager()->runAnimationsForSequenceIdTweenDuration(42, 0);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("no timeline named fadeout"), std::string::npos);
    EXPECT_NE(log.find("no timeline with id 42"), std::string::npos);
    EXPECT_STREQ(screen->manager()->getRunningSequenceName(), "A");
    tick(0);
    tick(1.1f);
    EXPECT_EQ(screen->completed, std::vector<std::string>{"A"}) << "the run in progress was not disturbed";
}

TEST_F(TimelineTest, UntrackedPropertiesGoBackToTheirBaseValues)
{
    NodeRecord node = nodeOf("E2DNode", {prop::degrees("rotation", 30), prop::check("visible", true),
                                         prop::color3("color", 10, 20, 30), prop::byte("opacity", 200)});
    node = animated(node, 0,
                    {track("rotation", kDegrees, {key(0, {Field::f(0)}), key(1, {Field::f(90)})}),
                     track("visible", kCheck, {key(0, {Field::flag(false)})}),
                     track("color", kColor3, {key(0, {Field::byte(1), Field::byte(2), Field::byte(3)})}),
                     track("opacity", kByte, {key(0, {Field::byte(5)})})});
    TestScreen* screen = screenWith(node);
    ASSERT_NE(screen, nullptr);
    e2d::Node* n = child(screen);
    EXPECT_FLOAT_EQ(n->getRotation(), 30);

    screen->manager()->runAnimationsForSequenceNamed("A");
    // There is no tick between the start and these checks: the first keyframe of each track is
    // applied when the run starts, also for tracks with a single keyframe.
    EXPECT_FLOAT_EQ(n->getRotation(), 0);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getColor(), e2d::Color3B(1, 2, 3));
    EXPECT_EQ(n->getOpacity(), 5);

    // The node has no tracks in B, so starting B puts back the four values that were read as its
    // properties.
    screen->manager()->runAnimationsForSequenceNamed("B");
    EXPECT_FLOAT_EQ(n->getRotation(), 30);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getColor(), e2d::Color3B(10, 20, 30));
    EXPECT_EQ(n->getOpacity(), 200);
}

// What a timeline animates is told by node, timeline and property: a panel asks whether its
// closing fades it whole before it fades a part of it by itself.
TEST_F(TimelineTest, ATimelineTellsWhichPropertiesOfWhichNodeItAnimates)
{
    NodeRecord node = animated(
        nodeOf("E2DNode"), 1, {track("opacity", kByte, {key(0, {Field::byte(255)}), key(1, {Field::byte(0)})})});
    TestScreen* screen = screenWith(node);
    ASSERT_NE(screen, nullptr);
    const scenebuilder::SBAnimationManager* timelines = screen->manager();
    // The first row is the one that holds. The others change one part of it at a time, namely the
    // node, the timeline or the property, and a null timeline name must answer false as well.
    const struct {
        const e2d::Node* node;
        const char* timeline;
        const char* property;
        bool animated;
    } cases[] = {
        {child(screen), "B", "opacity", true},
        {child(screen), "A", "opacity", false},       // another timeline
        {child(screen), "B", "rotation", false},      // another property
        {screen, "B", "opacity", false},              // the root has no tracks
        {child(screen), "fadeout", "opacity", false}, // no such timeline
        {child(screen), nullptr, "opacity", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timelines->animates(c.node, c.timeline, c.property), c.animated)
            << (c.node == screen ? "root " : "child ") << (c.timeline ? c.timeline : "(none)") << " " << c.property;
}

TEST_F(TimelineTest, EasingDelaysAndTwoStepChanges)
{
    // Four tracks, each with its own timing case: instant easing, an eased pair of flags, a first
    // keyframe later than 0, and two keyframes at the same time.
    NodeRecord node = animated(
        nodeOf("E2DNode"), 0,
        {track("rotation", kDegrees, {key(0, {Field::f(0)}, 0), key(1, {Field::f(90)})}),
         track("visible", kCheck, {key(0, {Field::flag(true)}, 2, 2.0f), key(0.5f, {Field::flag(false)})}),
         track("skew", kFloatXY, {key(0.5f, {Field::f(0), Field::f(0)}), key(1, {Field::f(10), Field::f(20)})}),
         track("scale", kScaleLock, {key(0, {Field::f(2), Field::f(2)}), key(0, {Field::f(4), Field::f(5)})})});
    TestScreen* screen = screenWith(node);
    ASSERT_NE(screen, nullptr);
    e2d::Node* n = child(screen);
    screen->manager()->runAnimationsForSequenceNamed("A");
    tick(0);
    EXPECT_FLOAT_EQ(n->getRotation(), 90) << "instant easing shows the later value from the start";
    tick(0.45f);
    // Both scale keyframes lie at 0, so the pair has no length and the later value of 4 and 5 must
    // be reached without dividing by that zero.
    EXPECT_FLOAT_EQ(n->getScaleX(), 4) << "a pair of equal times ends at once";
    EXPECT_FLOAT_EQ(n->getScaleY(), 5);
    EXPECT_TRUE(n->isVisible());
    EXPECT_FLOAT_EQ(n->getSkewX(), 0) << "the skew track waits for its first keyframe";
    // Brings the run to 0.55, past the second visible keyframe at 0.5. A flag has no values in
    // between, so it changes there whatever easing its keyframe names.
    tick(0.1f);
    EXPECT_FALSE(n->isVisible()) << "hidden at the later keyframe, not eased";
    tick(0.25f);
    // The run is at 0.8, so 0.3 of the 0.5 second pair has passed: 10 * 0.6 = 6 and 20 * 0.6 = 12.
    // The pair became due at 0.5, inside a tick that ended at 0.55; counted from there the values
    // would be 5 and 10, which the tolerances also admit.
    EXPECT_NEAR(n->getSkewX(), 6, 1.1) << "0.3 s into the 0.5 s pair from 0 to 10";
    EXPECT_NEAR(n->getSkewY(), 12, 2.2);
}

// A screen that resolves callback names.
class ResolvingScreen : public TestScreen, public scenebuilder::SBSelectorResolver {
public:
    // Hides TestScreen's create, so a loader has to name this class to get a screen that can
    // resolve callbacks.
    static ResolvingScreen* create()
    {
        auto* ret = new ResolvingScreen();
        ret->init();
        ret->autorelease();
        return ret;
    }
    e2d::SEL_MenuHandler onResolveSBMenuItemCallback(e2d::Ref*, const char*) override { return nullptr; }
    // One name is known. Any other gives null, which is how the keyframe named unknown ends up
    // calling nothing.
    e2d::SEL_CallFuncN onResolveSBCallFuncCallback(e2d::Ref*, const char* name) override
    {
        return std::string(name) == "onHit" ? E2D_CALLFUNCN_SELECTOR(ResolvingScreen::onHit) : nullptr;
    }
    scenebuilder::SEL_SBControlHandler onResolveSBControlCallback(e2d::Ref*, const char*) override { return nullptr; }
    void onHit(e2d::Node* sender) { hits.push_back(sender); }
    // Senders in the order of the calls, kept as plain pointers and not retained.
    std::vector<e2d::Node*> hits;
};

class ResolvingScreenLoader : public scenebuilder::NodeLoader {
public:
    e2d::Node* createNode(e2d::Node*, scenebuilder::SBReader*) override { return ResolvingScreen::create(); }
};

TEST_F(TimelineTest, CallbackKeyframesCallOnlyThroughAResolver)
{
    auto* loader = new ResolvingScreenLoader();
    library->registerNodeLoader("ResolvingScreen", loader);
    loader->release();

    TimelineRecord t = timeline("A", 0, 1);
    // The last number chooses the target: 1 is the root and 2 the owner. The read below passes no
    // owner, so of the four keyframes those at 0.25 and 0.75 can call.
    t.callbacks = {{0.25f, "onHit", 1}, {0.5f, "unknown", 1}, {0.6f, "onHit", 2}, {0.75f, "onHit", 1}};
    Document doc = e2dtest::documentOf(nodeOf("ResolvingScreen"));
    doc.timelines = {t};
    doc.autoPlayId = 0;
    auto* screen = dynamic_cast<ResolvingScreen*>(read(doc));
    ASSERT_NE(screen, nullptr);
    tick(0);
    tick(0.2f);
    EXPECT_TRUE(screen->hits.empty());
    tick(0.1f);
    ASSERT_EQ(screen->hits.size(), 1u);
    // The sender handed to the callback is the root itself.
    EXPECT_EQ(screen->hits[0], screen);
    // Brings the run to 0.8, past the remaining three keyframes, and the count rises by one. A
    // keyframe that can't call must not hold up the ones after it.
    tick(0.5f);
    EXPECT_EQ(screen->hits.size(), 2u) << "the owner-targeted keyframe has no owner and only waits";
}

TEST_F(TimelineTest, SoundKeyframesPlayOnceAtTheirTime)
{
    std::vector<std::string> played;
    // The sound engine resolves a name more than once per play: count the first lookups only.
    SKAudioHooks::setPathResolver([&played](const std::string& name) {
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix. A name that comes back with it has been resolved before and isn't counted again.
        if (name.rfind("/resolved/", 0) != 0)
            played.push_back(name);
        return "/resolved/" + name;
    });
    TimelineRecord t = timeline("A", 0, 1);
    t.sounds = {{0.25f, "boom.wav", 1, 0, 1}, {0.5f, "bang.wav", 1.5f, -1, 0.5f}};
    Document doc = e2dtest::documentOf(nodeOf("TestScreen"));
    doc.timelines = {t};
    doc.autoPlayId = 0;
    ASSERT_NE(read(doc), nullptr);
    tick(0);
    // The ticks take the run to 0.2, 0.3 and 0.6 and then past its end, so each sound is checked
    // on both sides of its time and the last tick shows that neither plays twice.
    tick(0.2f);
    EXPECT_TRUE(played.empty());
    tick(0.1f);
    EXPECT_EQ(played, std::vector<std::string>{"boom.wav"});
    tick(0.3f);
    tick(1);
    EXPECT_EQ(played, (std::vector<std::string>{"boom.wav", "bang.wav"}));
    SKAudioHooks::setPathResolver(nullptr);
}

TEST_F(TimelineTest, ANodeTakenOutOfTheTreeIsNeverReachedFreed)
{
    NodeRecord node = animated(nodeOf("E2DNode", {prop::degrees("rotation", 5)}), 0,
                               {track("rotation", kDegrees, {key(0, {Field::f(0)}), key(1, {Field::f(90)})})});
    TestScreen* screen = screenWith(node);
    ASSERT_NE(screen, nullptr);
    e2d::Node* n = child(screen);
    // Removed with clean-up, and the pool is cleared next, so neither the tree nor the pool holds
    // the node any longer. The pointer isn't used again after this.
    screen->removeChild(n, true);
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    // The manager still holds the node; runs reach it safely.
    screen->manager()->runAnimationsForSequenceNamed("A");
    // B doesn't track the rotation, so this start also writes the base value to the node that left
    // the tree.
    screen->manager()->runAnimationsForSequenceNamed("B");
    tick(0);
    tick(1.1f);
    // A was replaced by B before any time passed, so B's end is the one reported.
    EXPECT_EQ(screen->completed, std::vector<std::string>{"B"});
}

// A screen leaves by removeFromParent, which cleans it up: until then the running timeline's
// actions hold its root and animated nodes. Read and left a hundred times, nothing stays held.
TEST_F(TimelineTest, AScreenReadAndLeftAHundredTimesKeepsNothing)
{
    NodeRecord node = animated(nodeOf("E2DNode", {prop::position("position", 0, 0)}), 0,
        {track("position", kPosition, {key(0, {Field::f(10), Field::f(10)}), key(1, {Field::f(110), Field::f(10)})})});
    // screenWith isn't used here because the fixture would hold every root until TearDown, and
    // that reference would spoil the counts below.
    node.properties.push_back(prop::integer("tag", 1));
    Document doc = e2dtest::documentOf(nodeOf("TestScreen", {prop::size("contentSize", 1000, 500)}, {node}));
    doc.timelines = {timeline("A", 0, 1)};
    doc.autoPlayId = 0;
    const std::vector<uint8_t> bytes = writeDocument(doc);
    // Held by a RefPtr, since clearing the pool inside the loop would otherwise free the parent.
    e2d::RefPtr<e2d::Node> parent(e2d::Node::create());
    // With the parent running, each root added to it starts running too.
    parent->onEnter();
    for (int i = 0; i < 100; ++i) {
        auto* reader = new scenebuilder::SBReader(library);
        e2d::RefPtr<e2d::Node> root(
            reader->readNodeGraphFromData(e2dtest::dataOf(bytes), nullptr, e2d::Size(1136, 640)));
        reader->release();
        ASSERT_NE(root.get(), nullptr);
        e2d::RefPtr<e2d::Node> child(root->getChildByTag(1));
        parent->addChild(root.get());
        // One step with the run in progress, so the actions have really started on the node when
        // the screen leaves.
        tick(0.25f);
        root->removeFromParent();
        // The pool's references have to go before counting, or they would look like something
        // still holding the nodes.
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
        // The one reference left is the RefPtr in this loop: the parent, the pool and the
        // timeline's actions have let go.
        ASSERT_EQ(root->getReferenceCount(), 1u) << "read " << i;
        // Frees the screen and with it the animation manager, which also holds the animated node.
        // Only after that can the child's count fall to 1.
        root = nullptr;
        ASSERT_EQ(child->getReferenceCount(), 1u) << "the animated node went with its root, read " << i;
    }
    parent->onExit();

    // A tree read and dropped without a clean-up stays with its actions, as the action
    // manager's ownership says.
    auto* reader = new scenebuilder::SBReader(library);
    e2d::RefPtr<e2d::Node> dropped(
        reader->readNodeGraphFromData(e2dtest::dataOf(bytes), nullptr, e2d::Size(1136, 640)));
    reader->release();
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    // One reference is the RefPtr here, the other comes from the running timeline's action. The
    // auto-played run holds its root although the tree never entered a scene.
    EXPECT_EQ(dropped->getReferenceCount(), 2u);
    // Stops the actions, which gives up their reference and leaves the RefPtr's.
    dropped->cleanup();
    EXPECT_EQ(dropped->getReferenceCount(), 1u);
}

TEST_F(TimelineTest, SequenceLookupTakesTheFirstOfAName)
{
    TestScreen* screen = screenWith(nodeOf("E2DNode"), -1,
                                    {timeline("twice", 4, 1), timeline("twice", 7, 1), timeline("other", 9, 1)});
    ASSERT_NE(screen, nullptr);
    // Two timelines share the name and the first in the document's order wins, here id 4. The
    // second can still be reached by its id, as the lookup of 7 shows.
    EXPECT_EQ(screen->manager()->getSequenceId("twice"), 4);
    EXPECT_EQ(screen->manager()->getSequenceId("other"), 9);
    // An unknown name gives -1, the value that also stands for no timeline in chains and
    // auto-play, while an unknown id gives a null sequence.
    EXPECT_EQ(screen->manager()->getSequenceId("none"), -1);
    EXPECT_EQ(screen->manager()->getSequence(7)->getSequenceId(), 7);
    EXPECT_EQ(screen->manager()->getSequence(5), nullptr);
}

// These tests run single actions on plain nodes and use the fixture for its action manager and its
// clean-up, without reading a document.
class TimelineActionTest : public e2dtest::SceneFixture {};

TEST_F(TimelineActionTest, RotationsTurnTheLongWayFromTheCurrentAngle)
{
    e2d::Node* node = e2d::Node::create();
    node->retain();
    // Retained and listed like a root that was read, so TearDown makes it leave, stops its actions
    // and releases it.
    roots.push_back(node);
    node->onEnter();
    struct Case {
        const char* what;
        e2d::ActionInterval* action;
        // Pointers to the getter and setter let the same steps check all three angles.
        float (e2d::Node::*get)() const;
        void (e2d::Node::*set)(float);
    };
    const Case cases[] = {
        {"rotation", scenebuilder::SBRotateTo::create(1, 10), &e2d::Node::getRotation, &e2d::Node::setRotation},
        {"rotationX", scenebuilder::SBRotateXTo::create(1, 10), &e2d::Node::getRotationSkewX,
         &e2d::Node::setRotationSkewX},
        {"rotationY", scenebuilder::SBRotateYTo::create(1, 10), &e2d::Node::getRotationSkewY,
         &e2d::Node::setRotationSkewY},
    };
    for (const Case& c : cases) {
        (node->*c.set)(350);
        // The reverse of these rotations is null, so they can't be used where an action has to run
        // backwards.
        EXPECT_EQ(c.action->reverse(), nullptr) << c.what;
        node->runAction(c.action);
        tick(0);
        tick(0.5f);
        // From 350 to 10 the short way is 20 degrees up through 360, and the long way is 340 down.
        // Half of the long way gives 350 - 170 = 180, while the short way would stand at 360.
        EXPECT_FLOAT_EQ((node->*c.get)(), 180) << c.what;
        // 1.1 seconds in all, past the duration of 1, so the angle must rest exactly on the
        // target.
        tick(0.6f);
        EXPECT_FLOAT_EQ((node->*c.get)(), 10) << c.what;
    }
}

TEST_F(TimelineActionTest, InstantEaseJumpsAndKeepsItsDuration)
{
    e2d::Node* node = e2d::Node::create();
    node->retain();
    roots.push_back(node);
    node->onEnter();
    // Wraps a move of 2 seconds. The wrapper shows the end value from the first step but reports
    // the inner duration, so whatever follows it in a track still starts on time.
    auto* ease = scenebuilder::SBEaseInstant::create(e2d::MoveTo::create(2, e2d::Vec2(100, 0)));
    ASSERT_NE(ease, nullptr);
    EXPECT_FLOAT_EQ(ease->getDuration(), 2);
    node->runAction(ease);
    tick(0);
    EXPECT_EQ(node->getPosition(), e2d::Vec2(100, 0));
    tick(1.9f);
    // At 1.9 of 2 seconds the action is still running although the node reached its target on the
    // first step.
    EXPECT_FALSE(ease->isDone());
    EXPECT_EQ(node->getPosition(), e2d::Vec2(100, 0));
}

} // namespace
