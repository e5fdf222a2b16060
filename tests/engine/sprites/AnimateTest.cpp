/*
 * Plays sprite frame animations by hand and loads animation lists from property lists, checking
 * which frame shows, how loops are counted and what bad input leaves behind. The first tests start
 * an action on a sprite and then pass update a share of the whole run, from 0 to 1, not seconds;
 * tests that go through step or an action manager use seconds. The later ones write lists to files
 * and read them through the animation cache, which finds frames by name in the shared sprite frame
 * cache. A sheet must therefore be loaded before its names can be resolved.
 */
#include "SpriteTestSupport.h"

#include "2d/ActionEase.h"
#include "2d/ActionManager.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/AnimationCache.h"
#include "2d/EventDispatcher.h"
#include "2d/ProgressActions.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/EventCustom.h"
#include "base/EventListenerCustom.h"
#include "renderer/TextureCache.h"

#include <cfloat>
#include <climits>

using namespace e2d;
using e2dtest::list;
using e2dtest::map;

namespace {

// Cuts a 40x10 strip into four 10x10 frames. The sprite starts on a 5x5 rectangle that is none of
// them, so a match from shown() means that an action has set the frame.
class AnimateTest : public e2dtest::SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        writeSolidImage("strip.png", 40, 10);
        texture = Director::getInstance()->getTextureCache()->addImage("strip.png");
        ASSERT_NE(texture, nullptr);
        for (int i = 0; i < 4; ++i) frames.pushBack(SpriteFrame::createWithTexture(texture, Rect(10.f * i, 0, 10, 10)));
        sprite = Sprite::createWithTexture(texture, Rect(0, 0, 5, 5));
        sprite->retain();  // outlives the frames a test may run
    }
    void TearDown() override
    {
        sprite->release();
        SpriteFixture::TearDown();
    }
    // The index of the strip frame the sprite shows, -1 for none of them.
    int shown() const
    {
        for (int i = 0; i < frames.size(); ++i)
            if (sprite->isFrameDisplayed(frames.at(i))) return i;
        // Keeps "no strip frame" apart from frame 0, so a sprite that was left untouched can't
        // pass for one on the first frame.
        return -1;
    }
    Texture2D* texture = nullptr;
    Vector<SpriteFrame*> frames;
    Sprite* sprite = nullptr;
};

}  // namespace

TEST_F(AnimateTest, FramesFollowTheSplitTimesOverTheLoops)
{
    Animate* once = Animate::create(Animation::createWithSpriteFrames(frames, 0.1f, 1));
    EXPECT_FLOAT_EQ(once->getDuration(), 0.4f);
    // Split times are the frames' starts as shares of one loop: four equal frames give 0/4, 1/4,
    // 2/4 and 3/4.
    EXPECT_EQ(once->getSplitTimes(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    once->startWithTarget(sprite);
    once->update(0);
    EXPECT_EQ(shown(), 0);
    // 0.5 is exactly where frame 2 starts, and a start belongs to its own frame. The next frame is
    // then 3, where a later update goes on from.
    once->update(0.5f);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(once->getNextFrame(), 3);
    // The end of the run must stay on the last frame; wrapping round to the start of a loop would
    // show frame 0.
    once->update(1);
    EXPECT_EQ(shown(), 3);

    Animate* twice = Animate::create(Animation::createWithSpriteFrames(frames, 0.1f, 2));
    EXPECT_FLOAT_EQ(twice->getDuration(), 0.8f);
    twice->startWithTarget(sprite);
    // Two loops stretch the time: 0.45 x 2 = 0.9 is still in the first loop and past frame 3's
    // start at 0.75.
    twice->update(0.45f);
    EXPECT_EQ(shown(), 3);
    twice->update(0.6f);  // t' = 1.2: the second loop starts over
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(twice->getExecutedLoops(), 1u);

    // The loop counter catches up one loop per update.
    struct Step {
        float t;
        unsigned loops;
        int frame;
    };
    // With three loops, 0.1 becomes 0.3, which is frame 1. 0.9 becomes 2.7: already the third
    // loop, at 0.7 and so frame 2, yet the counter moves from 0 to just 1. 0.95 becomes 2.85,
    // frame 3, and the counter reaches 2.
    const Step steps[] = {{0.1f, 0, 1}, {0.9f, 1, 2}, {0.95f, 2, 3}};
    Animate* thrice = Animate::create(Animation::createWithSpriteFrames(frames, 0.1f, 3));
    thrice->startWithTarget(sprite);
    for (const Step& s : steps) {
        thrice->update(s.t);
        EXPECT_EQ(thrice->getExecutedLoops(), s.loops) << s.t;
        EXPECT_EQ(shown(), s.frame) << s.t;
    }

    // No frames: the shortest duration, done after its second step.
    Animate* empty = Animate::create(Animation::create());
    // A tiny duration instead of zero keeps elapsed time divided by duration defined.
    EXPECT_FLOAT_EQ(empty->getDuration(), FLT_EPSILON);
    empty->startWithTarget(sprite);
    // The first step of an interval action starts its clock at zero whatever time it is given, so
    // it takes the second to pass the duration.
    empty->step(0.016f);
    EXPECT_FALSE(empty->isDone());
    empty->step(0.016f);
    EXPECT_TRUE(empty->isDone());
}

// The loop number is a float time converted to an unsigned count: an ease that overshoots
// backwards hands it times before the start, and the largest loop count meets times just short
// of the end. Neither may overflow the conversion (the sanitizer build stops on one that does).
TEST_F(AnimateTest, LoopNumbersOfTimesOutsideTheRunConvertSafely)
{
    // Twenty loops make the overshoot big enough to matter: -0.1 x 20 = -2, and converting that to
    // unsigned is undefined. With five loops it would be -0.5, which legally truncates to 0.
    Animate* inner = Animate::create(Animation::createWithSpriteFrames(frames, 0.1f, 20));
    EaseBackIn* eased = EaseBackIn::create(inner);
    eased->startWithTarget(sprite);
    eased->update(0.42f);  // about -0.1 of the run: two loops before the start
    EXPECT_EQ(inner->getExecutedLoops(), 0u);
    // After the time before the start, the action must still be able to run through to its last
    // frame.
    eased->update(1.0f);
    EXPECT_EQ(shown(), 3);

    Animate* most = Animate::create(Animation::createWithSpriteFrames(frames, 0.1f, UINT_MAX));
    most->startWithTarget(sprite);
    // As a float the loop count rounds to 4294967296, and times this value it gives 4294967040.
    // That is a whole number, so the place within the loop is 0 and frame 0 shows. The counter
    // still goes up by one, not by billions.
    most->update(0.99999994f);  // the largest float below 1
    EXPECT_EQ(most->getExecutedLoops(), 1u);
    EXPECT_EQ(shown(), 0);
}

TEST_F(AnimateTest, FramesWithUserInfoAreAnnounced)
{
    // A listener with scene graph priority is called while its node is in the running scene, so
    // the scene has to run before anything is announced.
    Scene* scene = runScene();
    std::vector<std::pair<Node*, std::string>> seen;
    auto* listener = EventListenerCustom::create(Animate::FRAME_DISPLAYED_EVENT, [&](EventCustom* e) {
        auto* info = static_cast<AnimationFrameDisplayedInfo*>(e->getUserData());
        // The name is copied out during the callback, so the checks below don't depend on the
        // event's data still existing.
        seen.emplace_back(info->target, info->userInfo->at("name").asString());
    });
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    Vector<AnimationFrame*> animationFrames;
    for (int i = 0; i < 4; ++i) {
        ValueMap info;
        // Frame 1 alone carries data. An announcement for another frame would have no "name" to
        // look up here.
        if (i == 1) info["name"] = Value("hit");
        animationFrames.pushBack(AnimationFrame::create(frames.at(i), 1, info));
    }
    Animate* animate = Animate::create(Animation::create(animationFrames, 0.1f, 2));
    animate->startWithTarget(sprite);
    // Over two loops 0.3 becomes 0.6 and stops on frame 2, and 0.9 becomes 1.8 and stops on frame
    // 3 of the second loop. Both pass over frame 1 without stopping there, and it is announced
    // both times.
    animate->update(0.3f);  // frames 0..2 of the first loop
    animate->update(0.9f);  // frames 0..3 of the second loop
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, sprite);
    EXPECT_EQ(seen[1].second, "hit");
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnlyWhenItRunsToItsEnd)
{
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 1);
    animation->setRestoreOriginalFrame(true);
    const Rect original = sprite->getTextureRect();

    // A manager of the test's own, so that time moves by its update calls alone.
    ActionManager* manager = new ActionManager();
    Animate* full = Animate::create(animation);
    full->setTag(7);
    manager->addAction(full, sprite, false);
    // 0.4 seconds at 0.05 a tick needs about nine ticks. The limit of 40 turns an action that
    // doesn't finish into a failed check below instead of an endless loop.
    for (int i = 0; i < 40 && manager->getActionByTag(7, sprite); ++i) manager->update(0.05f);
    EXPECT_EQ(manager->getActionByTag(7, sprite), nullptr);
    EXPECT_EQ(sprite->getTextureRect(), original);

    Animate* stopped = Animate::create(animation);
    manager->addAction(stopped, sprite, false);
    // Uses up the action's first step, which counts no time. The next 0.3 of 0.4 seconds is then
    // 0.75, the start of frame 3.
    manager->update(0);
    manager->update(0.3f);
    // Removing the action before its end skips the restoring, so the sprite stays on frame 3.
    manager->removeAction(stopped);
    EXPECT_EQ(shown(), 3);
    manager->release();
}

TEST_F(AnimateTest, AnimationsCloneReverseAndMeasure)
{
    Vector<SpriteFrame*> eight;
    for (int i = 0; i < 8; ++i) eight.pushBack(frames.at(i % 4));
    Animation* animation = Animation::createWithSpriteFrames(eight, 0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.8f);
    EXPECT_EQ(animation->getLoops(), 1u);

    Animation* copy = animation->clone();
    // The clone has a delay of its own but shares the frame objects, as the pointer comparison
    // shows. Editing a frame through one would therefore show in the other.
    copy->setDelayPerUnit(1);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(copy->getFrames().at(0), animation->getFrames().at(0));
    // Eight frames of one unit each; the units don't depend on the delay per unit, which was just
    // changed.
    EXPECT_FLOAT_EQ(copy->getTotalDelayUnits(), 8);

    Animate* reversed = Animate::create(Animation::createWithSpriteFrames(frames, 0.1f))->reverse();
    reversed->startWithTarget(sprite);
    reversed->update(0);
    EXPECT_EQ(shown(), 3);

    animation->addSpriteFrameWithFile("strip.png");
    // A file that can't be loaded adds no frame, not even an empty one: 8 + 1 + 0 = 9.
    animation->addSpriteFrameWithFile("missing.png");
    EXPECT_EQ(animation->getFrames().size(), 9);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 9);
}

TEST_F(AnimateTest, ProgressToMovesThePercentage)
{
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setPercentage(30);
    ProgressTo* to = ProgressTo::create(1, 100);
    // The action knows where it is going but not where it will start, so there is nothing to build
    // a reverse from.
    EXPECT_EQ(to->reverse(), nullptr);
    // The starting percentage is read here, so the timer has to be set to 30 first. Half-way is
    // then 30 + (100 - 30) x 0.5 = 65.
    to->startWithTarget(timer);
    to->update(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 65);
    ProgressTo* copy = to->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 1);
}

// ---------------------------------------------------------------- animation lists

namespace {

// Writes a sheet whose frames f1 and f2 share one rectangle, as these tests care about names and
// not pixels. The sheet is not loaded here; a list has to name it, or the test has to load it.
class AnimationCacheTest : public e2dtest::SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        writeSolidImage("anim.png", 8, 8);
        Value frame = map({{"frame", Value("{{0,0},{2,2}}")}, {"offset", Value("{0,0}")}, {"sourceSize", Value("{2,2}")}});
        writePlist("anim.plist", ValueMap{{"frames", map({{"f1", frame}, {"f2", frame}})},
                                         {"metadata", map({{"format", Value(1)}})}});
    }
    static Value v2Frame(const char* name, double units, Value notification = Value())
    {
        ValueMap m{{"spriteframe", Value(name)}, {"delayUnits", Value(units)}};
        // The key is left out when no notification is given. A value that isn't a map is passed on
        // as it is, so a test can supply the wrong type.
        if (!notification.isNull()) m["notification"] = notification;
        return Value(m);
    }
    // Asks for the instance on each call, because a stored pointer would dangle after
    // destroyInstance.
    AnimationCache* cache() { return AnimationCache::getInstance(); }
};

}  // namespace

TEST_F(AnimationCacheTest, VersionOneListsSkipMissingFrames)
{
    // The list has no format entry and is read as version one, with plain names as frames. One
    // missing name of three leaves "walk" with two frames, while "none" and "empty", left with no
    // frames, are not stored.
    writePlist("v1.plist",
               ValueMap{{"animations",
                         map({{"walk", map({{"frames", list({Value("f1"), Value("nope"), Value("f2")})},
                                            {"delay", Value(0.2)}})},
                              {"none", map({{"frames", list({Value("nope")})}})},
                              {"empty", map({})}})},
                        {"properties", map({{"spritesheets", list({Value("anim.plist")})}})}});
    cache()->addAnimationsWithFile("v1.plist");
    Animation* walk = cache()->getAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->getFrames().size(), 2);
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.2f);
    EXPECT_EQ(cache()->getAnimation("none"), nullptr);
    EXPECT_EQ(cache()->getAnimation("empty"), nullptr);
    // A missing file has nothing to check afterwards; the call has to return without crashing.
    cache()->addAnimationsWithFile("missing.plist");
}

TEST_F(AnimationCacheTest, VersionTwoListsCarryUnitsLoopsAndNotifications)
{
    writePlist("v2.plist",
               ValueMap{{"animations",
                         map({{"a", map({{"frames", list({v2Frame("f1", 2, map({{"k", Value(1)}})), v2Frame("f2", 1)})},
                                         {"delayPerUnit", Value(0.1)},
                                         {"restoreOriginalFrame", Value(true)}})},
                              {"b", map({{"frames", list({v2Frame("f1", 1, Value("not a map"))})}, {"loops", Value(0)}})},
                              {"c", map({{"frames", list({v2Frame("gone", 1)})}})}})},
                        {"properties", map({{"format", Value(2)}, {"spritesheets", list({Value("anim.plist")})}})}});
    cache()->addAnimationsWithFile("v2.plist");
    Animation* a = cache()->getAnimation("a");
    ASSERT_NE(a, nullptr);
    // Units add up over the frames, 2 + 1 = 3. "a" gives no loop count and gets 1, whereas the 0
    // written for "b" is kept and not replaced by that default.
    EXPECT_FLOAT_EQ(a->getTotalDelayUnits(), 3);
    EXPECT_EQ(a->getLoops(), 1u);
    EXPECT_TRUE(a->getRestoreOriginalFrame());
    EXPECT_EQ(a->getFrames().at(0)->getUserInfo().size(), 1u);
    ASSERT_NE(cache()->getAnimation("b"), nullptr);
    EXPECT_EQ(cache()->getAnimation("b")->getLoops(), 0u);
    // A notification that isn't a map is dropped and its frame kept, with empty user info.
    EXPECT_TRUE(cache()->getAnimation("b")->getFrames().at(0)->getUserInfo().empty());
    ASSERT_NE(cache()->getAnimation("c"), nullptr);  // stored even with every frame missing
    EXPECT_TRUE(cache()->getAnimation("c")->getFrames().empty());

    // Another version adds nothing but still loads the sheets.
    SpriteFrameCache::destroyInstance();
    // Both caches have to be emptied: otherwise f1 could still be there from the version two list,
    // and finding it below would prove nothing about this one.
    AnimationCache::destroyInstance();
    writePlist("v3.plist", ValueMap{{"animations", map({{"x", map({{"frames", list({v2Frame("f1", 1)})}})}})},
                                    {"properties", map({{"format", Value(3)}, {"spritesheets", list({Value("anim.plist")})}})}});
    cache()->addAnimationsWithFile("v3.plist");
    EXPECT_EQ(cache()->getAnimation("x"), nullptr);
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("f1"), nullptr);

    // Storing under a name replaces.
    Animation* replacement = Animation::create();
    cache()->addAnimation(replacement, "x");
    EXPECT_EQ(cache()->getAnimation("x"), replacement);
}

TEST_F(AnimationCacheTest, MalformedListsNeverCrash)
{
    // The seeds name no sheets, so the frames have to be in the cache before their names can be
    // found.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim.plist");
    std::vector<std::string> seeds;
    for (int version = 1; version <= 2; ++version) {
        Value anim = version == 1 ? map({{"frames", list({Value("f1"), Value("f2")})}, {"delay", Value(0.1)}})
                                  : map({{"frames", list({v2Frame("f1", 1, map({{"k", Value("v")}}))})},
                                         {"loops", Value(3)}, {"delayPerUnit", Value(0.5)}});
        std::string path = writePlist("seed" + std::to_string(version) + ".plist",
                                      ValueMap{{"animations", map({{"a", anim}})},
                                               {"properties", map({{"format", Value(version)}})}});
        // The list is written and read back to get its text, which is what the mutations work on.
        seeds.push_back(FileUtils::getInstance()->getStringFromFile(path));
    }
    uint32_t state = 77u;
    for (int i = 0; i < 3000; ++i) {
        // Even rounds damage the version one text and odd rounds the version two text. The fixed
        // starting state makes a failing round repeatable.
        std::string bytes = e2dtest::mutate(seeds[size_t(i) % seeds.size()], &state);
        ValueMap dict = linuxplatform::parsePropertyListDictionary(bytes.data(), bytes.size());
        cache()->addAnimationsWithDictionary(dict, "fuzz.plist");
        // The cache isn't emptied between rounds, so a damaged list that adds nothing may leave an
        // earlier round's "a" here to be played again.
        if (Animation* a = cache()->getAnimation("a")) {
            Sprite* s = Sprite::create();
            Animate* animate = Animate::create(a);
            animate->startWithTarget(s);
            animate->update(0.5f);
            animate->update(1);
        }
        // No main loop runs to empty the autorelease pool, so thousands of rounds of sprites and
        // actions would pile up. Here this round's objects are no longer used.
        if (i % 500 == 0) PoolManager::getInstance()->getCurrentPool()->clear();
    }
}
