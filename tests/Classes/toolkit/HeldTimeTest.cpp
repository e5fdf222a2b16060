// Holding a screen's time beneath a cover: what runs beneath stops where it is and goes on from
// there, what the cover spares runs, and what the game held itself stays held after the release.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "2d/ActionInterval.h"
#include "2d/ActionManager.h"
#include "2d/Node.h"
#include "ToolkitFixture.h"
#include "base/Scheduler.h"
#include "toolkit/HeldTime.h"

namespace {

// Counts its frames.
class Stepper : public e2d::Node {
public:
    static Stepper* make()
    {
        auto* node = new Stepper();
        node->init();
        node->autorelease();
        return node;
    }
    void update(float) override { ++steps; }
    void tick(float) { ++ticks; }
    int steps = 0;
    int ticks = 0;
};

class HeldTimeTest : public toolkittest::ToolkitFixture {
protected:
    // A stepping node moving one point a frame's worth of time to the right.
    Stepper* addMover(e2d::Node* parent)
    {
        Stepper* node = Stepper::make();
        parent->addChild(node);
        node->scheduleUpdate();
        node->runAction(e2d::MoveBy::create(100.0f, e2d::Vec2(6000, 0)));
        return node;
    }
    void frames(int count)
    {
        for (int n = 0; n < count; ++n)
            frame();
    }
};

TEST_F(HeldTimeTest, WhatIsBeneathWaitsWhatIsSparedRunsAndWhatTheGameHeldStaysHeld)
{
    e2d::Node* screen = e2d::Node::create();
    scene->addChild(screen);
    Stepper* beneath = addMover(screen);
    Stepper* deeper = addMover(beneath);
    Stepper* pausedByTheGame = addMover(screen);
    pausedByTheGame->pause();
    e2d::Node* cover = e2d::Node::create();
    scene->addChild(cover);
    Stepper* onCover = addMover(cover);
    frames(10);

    struct Row {
        const char* name;
        Stepper* node;
        bool runsWhileHeld;
        bool runsAfter;
    };
    const Row rows[] = {
        {"a node beneath", beneath, false, true},
        {"its child", deeper, false, true},
        {"a node the game paused", pausedByTheGame, false, false},
        {"the cover's own node", onCover, true, true},
    };
    struct Seen {
        int steps;
        float x;
    };
    auto look = [&rows]() {
        std::vector<Seen> seen;
        for (const Row& row : rows)
            seen.push_back({row.node->steps, row.node->getPositionX()});
        return seen;
    };

    HeldTime held;
    held.hold(scene, cover);
    EXPECT_TRUE(held.holds());
    const std::vector<Seen> atHold = look();
    frames(30);
    const std::vector<Seen> atRelease = look();
    held.release();
    EXPECT_FALSE(held.holds());
    frames(30);
    const std::vector<Seen> after = look();
    for (size_t n = 0; n < std::size(rows); ++n) {
        const Row& row = rows[n];
        EXPECT_EQ(atRelease[n].steps > atHold[n].steps, row.runsWhileHeld) << row.name;
        EXPECT_EQ(atRelease[n].x > atHold[n].x, row.runsWhileHeld) << row.name;
        EXPECT_EQ(after[n].steps > atRelease[n].steps, row.runsAfter) << row.name;
        EXPECT_EQ(after[n].x > atRelease[n].x, row.runsAfter) << row.name;
    }
    // Went on from where it stood: 30 frames of movement, not the 60 the clock saw.
    EXPECT_NEAR(after[0].x - atHold[0].x, 30.0f, 1.5f);
}

// The hold is one of time, not a list of the nodes there when it began: what joins the tree
// beneath during the hold gets no time, what the cover gains runs, and the release resumes
// nothing the game paused itself meanwhile.
TEST_F(HeldTimeTest, WhatJoinsOrChangesWhileHeldIsHeldByTimeAndTheReleaseTouchesNoPause)
{
    e2d::Node* screen = e2d::Node::create();
    scene->addChild(screen);
    e2d::Node* cover = e2d::Node::create();
    scene->addChild(cover);
    Stepper* pausedBefore = addMover(screen);
    pausedBefore->pause();
    Stepper* fromTheCover = addMover(cover);
    Stepper* beneath = addMover(screen);
    Stepper* pausedWhileHeld = addMover(screen);
    frames(10);

    struct Row {
        const char* name;
        // What the game does once the hold has begun; the node it answers is the one watched.
        std::function<Stepper*()> during;
        bool runsWhileHeld;
        bool runsAfter;
        bool pausedAfter;
    };
    const Row rows[] = {
        {"a node added beneath", [&] { return addMover(screen); }, false, true, false},
        {"a node added deeper beneath", [&] { return addMover(beneath); }, false, true, false},
        {"a node added to the cover", [&] { return addMover(cover); }, true, true, false},
        {"a node there before that the game pauses",
            [&] {
                pausedWhileHeld->pause();
                return pausedWhileHeld;
            },
            false, false, true},
        {"a node added and paused by the game",
            [&] {
                Stepper* node = addMover(screen);
                node->pause();
                return node;
            },
            false, false, true},
        {"a node paused before and resumed by the game",
            [&] {
                pausedBefore->resume();
                return pausedBefore;
            },
            false, true, false},
        {"a node moved from the cover to beneath",
            [&] {
                e2d::RefPtr<Stepper> moving(fromTheCover);
                fromTheCover->removeFromParentAndCleanup(false);
                screen->addChild(fromTheCover);
                return fromTheCover;
            },
            false, true, false},
        {"a timer scheduled beneath",
            [&] {
                Stepper* node = Stepper::make();
                screen->addChild(node);
                node->schedule(E2D_SCHEDULE_SELECTOR(Stepper::tick), 0.05f);
                node->runAction(e2d::MoveBy::create(100.0f, e2d::Vec2(6000, 0)));
                return node;
            },
            false, true, false},
    };

    HeldTime held;
    held.hold(scene, cover);
    struct Seen {
        int steps;
        int ticks;
        float x;
    };
    std::vector<Stepper*> watched;
    for (const Row& row : rows)
        watched.push_back(row.during());
    const auto look = [&watched]() {
        std::vector<Seen> seen;
        for (Stepper* node : watched)
            seen.push_back({node->steps, node->ticks, node->getPositionX()});
        return seen;
    };
    const std::vector<Seen> atHold = look();
    frames(30);
    const std::vector<Seen> atRelease = look();
    held.release();
    frames(30);
    const std::vector<Seen> after = look();
    for (size_t n = 0; n < std::size(rows); ++n) {
        const Row& row = rows[n];
        SCOPED_TRACE(row.name);
        const auto moved = [](const Seen& from, const Seen& to) {
            return to.steps > from.steps || to.ticks > from.ticks || to.x > from.x;
        };
        EXPECT_EQ(moved(atHold[n], atRelease[n]), row.runsWhileHeld);
        EXPECT_EQ(moved(atRelease[n], after[n]), row.runsAfter);
        EXPECT_EQ(director->getScheduler()->isTargetPaused(watched[n]), row.pausedAfter);
        EXPECT_EQ(director->getActionManager()->isTargetPaused(watched[n]), row.pausedAfter);
    }
}

TEST_F(HeldTimeTest, ANodeTheGameRemovesWhileHeldIsLetGoWithoutHarmAndAHoldAnewReleasesTheOld)
{
    e2d::Node* screen = e2d::Node::create();
    scene->addChild(screen);
    Stepper* gone = addMover(screen);
    Stepper* stays = addMover(screen);
    {
        HeldTime held;
        held.hold(scene, nullptr);
        // Kept by the game, which holds it again below; the hold itself owns no node beneath
        // its root.
        const e2d::RefPtr<Stepper> kept(gone);
        gone->removeFromParent();
        frames(5);
        // A second hold of a smaller tree lets the first go: the rest of the scene runs.
        held.hold(gone, nullptr);
        const int steps = stays->steps;
        frames(5);
        EXPECT_GT(stays->steps, steps);
    }
    const int steps = stays->steps;
    frames(5);
    EXPECT_GT(stays->steps, steps) << "the hold ended with its owner";
}

} // namespace
