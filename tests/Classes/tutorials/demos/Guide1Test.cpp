// Demonstration 1's script as a whole: two waits, a drag down and a shot, a wait, a drag up
// and a shot, a closing wait, in real time at sixty frames a second.
#include <cmath>

#include "DemoFixture.h"
#include "tutorials/Guide_1.h"

namespace {

using demotest::DemoFixture;

class Guide1 : public DemoFixture {
protected:
    // Frames of a drag of D points: its first tick moves at the full-speed delta (the slow
    // motion starts within it), the rest at 110 points per real second, then the tick that
    // ends it.
    static int dragFrames(float distance)
    {
        return 1 + static_cast<int>(std::ceil((distance - 550.0f / 60.0f) / (110.0f / 60.0f))) + 1;
    }
};

TEST_F(Guide1, TheScriptDragsDownAndUpFiresAtTheEndOfEachAndStopsAtFive)
{
    Guide_1* g = open<Guide_1>(1);
    frames(1); // the tick's clock starts
    const float firstStart = g->handStartPos.y;

    struct Leg {
        int step;
        int frames;
        std::size_t shotsAfter;
    };
    const Leg legs[] = {
        {0, 121, 0},                // 2.0 s of waiting (and the tick that moves on)
        {1, dragFrames(200.0f), 1}, // about 1.8 s of slow-motion drag down
        {2, 121, 1},                // 2.0 s
        {3, dragFrames(160.0f), 2}, // about 1.45 s of drag up
        {4, 181, 2},                // 3.0 s
    };
    std::size_t shots = 0;
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.step);
        ASSERT_EQ(g->guideStep, leg.step);
        const std::size_t before = g->getCannonBallArray()->count() + (2 - g->monsters().size());
        const int took = framesUntilStepLeaves(g);
        EXPECT_NEAR(took, leg.frames, 1);
        shots += g->getCannonBallArray()->count() + (2 - g->monsters().size()) - before;
        EXPECT_EQ(shots, leg.shotsAfter);
        if (leg.step == 1) {
            EXPECT_NEAR(g->handStartPos.y, firstStart - 200.0f, 110.0f / 60.0f);
        } else if (leg.step == 3) {
            EXPECT_NEAR(g->handStartPos.y, firstStart - 40.0f, 2 * 110.0f / 60.0f);
        }
    }
    EXPECT_EQ(g->guideStep, Guide_1::kEndStep);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);

    // The host's value: the script does nothing more, the field goes on.
    g->guideStep = 6;
    frames(120);
    EXPECT_EQ(g->guideStep, 6);
    EXPECT_FALSE(g->handSpr->isVisible());
}

TEST_F(Guide1, OnTheProjectsOwnFieldBothShotsKillTheirMonsters)
{
    Guide_1* g = open<Guide_1>(1);
    framesUntilStep(g, Guide_1::kEndStep);
    EXPECT_TRUE(g->monsters().empty());
}

TEST_F(Guide1, DuringTheDragsTheMonstersWalkAFifthOfTheirPace)
{
    Guide_1* g = open<Guide_1>(1);
    framesUntilStep(g, 1);
    frames(2);
    MonsterBase* m = g->monsters()[0];
    const float x = m->getPositionX();
    frames(60);
    EXPECT_NEAR(x - m->getPositionX(), 12.0f, 0.01f);
}

} // namespace
