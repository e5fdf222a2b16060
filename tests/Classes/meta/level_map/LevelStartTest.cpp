// The level start shared by the level pop-up and the main-task rows: the level table's bounds,
// the advice table, the strength charge and the start from a task row with its four endings.
#include "meta/LevelStart.h"
#include "2d/ClippingNode.h"
#include "2d/Layer.h"
#include "LevelMapFixture.h"
#include "data/CheckPointDTO.h"
#include "meta/NotEnoughSpr.h"
#include "screens/LoadingView.h"
#include "screens/PointWaringLayer.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

#include <limits>

namespace {

using levelmaptest::LevelMapFixture;
using levelstart::Outcome;

class LevelStartTest : public LevelMapFixture {
protected:
    // Expected full times are written as offsets from this fixture clock, so the tests can compare
    // them for exact equality.
    int now() const { return clocks.wall; }
};

TEST_F(LevelStartTest, TheLevelTableIsReadOnlyWithinItsBounds)
{
    struct Case {
        int key;
        bool found;
    };
    // A key reads as chapter, level, difficulty: 483 is chapter 4, level 8, difficulty 3. The
    // refused keys each break one bound: 479 and 114 the difficulty, 571 and 681 the level, 81 and
    // 714 the chapter, 110 a zero difficulty. -111 and 10111 hold a valid 111 inside, so a lookup
    // that merely picks digits out would wrongly accept them.
    const Case cases[] = {{111, true}, {483, true}, {652, true}, {563, true}, {479, false}, {571, false}, {681, false},
        {81, false}, {0, false}, {-111, false}, {714, false}, {110, false}, {114, false}, {10111, false}};
    for (const Case& c : cases) {
        CheckPointDTO* level = levelstart::levelForKey(c.key, "test");
        EXPECT_EQ(level != nullptr, c.found) << c.key;
        // Reading the key back from the record catches a lookup that stays in bounds but lands on
        // the wrong entry.
        if (level) {
            EXPECT_EQ(level->levelKey(), c.key);
        }
    }
}

TEST_F(LevelStartTest, EveryAdviceKeyAsksForItsAdviceUntilTheRequirementIsMet)
{
    // The advice of every listed key with no skill and no face mask.
    const std::pair<int, int> expected[] = {{112, 11}, {122, 31}, {123, 7}, {131, 1}, {152, 22}, {153, 26}, {173, 16},
        {181, 2}, {182, 4}, {183, 36}, {221, 11}, {222, 5}, {223, 18}, {241, 41}, {253, 28}, {262, 33}, {271, 42},
        {281, 3}, {282, 6}, {283, 38}, {321, 12}, {331, 21}, {332, 14}, {341, 31}, {342, 34}, {351, 22}, {362, 25},
        {371, 4}, {372, 15}, {381, 32}, {382, 35}, {421, 13}, {422, 17}, {441, 5}, {442, 8}, {451, 23}, {462, 27},
        {471, 24}, {481, 34}, {482, 37}};
    // Guards the list itself: the loops below would still pass if a pair were dropped by mistake.
    ASSERT_EQ(std::size(expected), 40u);
    // Skill 1 is the one value lowered here; the other skills and the mask stay as the fixture
    // leaves them.
    data()->setUserSkill1Level(0);
    for (const auto& [key, advice] : expected)
        EXPECT_EQ(levelstart::adviceFor(key), advice) << key;
    // Levels without an advice row answer 0, the same value as a requirement that is met, so
    // callers can treat both as "go on".
    for (int key : {111, 121, 132, 242, 272, 483, 563})
        EXPECT_EQ(levelstart::adviceFor(key), 0) << key;

    // These values satisfy all forty rows at once. The mask has to be both equipped and at level
    // 3, because the row of 271 asks for that much.
    data()->setUserSkill1Level(9);
    data()->setUserSkill2Level(9);
    data()->setUserSkill3Level(9);
    data()->setUserSkill4Level(9);
    data()->setFaceMaskID(1);
    data()->setFaceMaskLevel(1, 3);
    for (const auto& entry : expected)
        EXPECT_EQ(levelstart::adviceFor(entry.first), 0) << entry.first;
}

TEST_F(LevelStartTest, TheRequirementIsTheMinimumLevelOrTheEquippedFirstMask)
{
    // Checks both sides of the limit: level 6 still gets advice 36, level 7 meets the minimum.
    data()->setUserSkill4Level(6);
    EXPECT_EQ(levelstart::adviceFor(183), 36) << "weapon 4 at level 6 falls one short";
    data()->setUserSkill4Level(7);
    EXPECT_EQ(levelstart::adviceFor(183), 0);

    // Mask 1 is already at level 2 here while mask 3 is worn, which shows that its level alone
    // does not count. Once it is equipped, 241 is satisfied, but 271 still asks for one level
    // more.
    data()->setFaceMaskLevel(1, 2);
    data()->setFaceMaskID(3);
    EXPECT_EQ(levelstart::adviceFor(241), 41) << "another mask equipped";
    data()->setFaceMaskID(1);
    EXPECT_EQ(levelstart::adviceFor(241), 0);
    EXPECT_EQ(levelstart::adviceFor(271), 42) << "level 3 needed";
}

TEST_F(LevelStartTest, TheChargeMovesTheFullTimeByTheRefillRule)
{
    // Both offsets are seconds relative to now(); strengthAfter is an absolute value.
    struct Case {
        const char* name;
        int strength, fullOffset, cost;
        int strengthAfter, fullAfterOffset;
    };
    // Each point missing below the full 15 takes 300 s to refill. With a full bar, 5 points give 5
    // * 300 = 1500 counted from now, not from the old time 100 s ago; while refilling, the 1500 is
    // added to the 600 still to run. Points above 15 are free of refill time: 17 - 5 = 12 is 3
    // short, so 900, and a result of 15 or more leaves the time alone. The last two rows hit the
    // cap of 15 * 300 = 4500, since 4000 + 1500 would be 5500.
    const Case cases[] = {
        {"full, in the past", 15, -100, 5, 10, 1500},
        {"full at now exactly", 15, 0, 6, 9, 1800},
        {"refilling", 12, 600, 5, 7, 600 + 1500},
        {"above full, stays above", 20, -50, 3, 17, -50},
        {"above full, goes below", 17, -50, 5, 12, 900},
        {"above full, lands on full", 18, -50, 3, 15, -50},
        {"above full, the full time at now exactly", 20, 0, 3, 17, 0},
        // The clock went back while the game ran, before the banner's refresh bounded the full
        // time: the charge leaves it a full bar ahead at most.
        {"the clock went back", 12, 4000, 5, 7, 4500},
        {"the clock went back, nothing left", 5, 4400, 5, 0, 4500},
    };
    for (const Case& c : cases) {
        // Strength and full time are both rewritten for each row, so no row depends on the charge
        // before it.
        data()->setStrength(c.strength);
        data()->setStrengthFullTime(now() + c.fullOffset);
        levelstart::chargeStrength(c.cost);
        EXPECT_EQ(data()->getStrength(), c.strengthAfter) << c.name;
        EXPECT_EQ(data()->getStrengthFullTime(), now() + c.fullAfterOffset) << c.name;
    }
    // A damaged or far-off full time at the end of the 32-bit clock: the charge does not wrap.
    data()->setStrength(12);
    // Adding 5 * 300 to this value would pass the largest int, and signed overflow is undefined.
    // The result has to come out at the same 4500 s cap as in the table.
    data()->setStrengthFullTime(std::numeric_limits<int>::max() - 100);
    levelstart::chargeStrength(5);
    EXPECT_EQ(data()->getStrengthFullTime(), now() + 4500);
}

// Adds a task row to the fixture: under holds the task screen, which holds the row, which holds
// the button. The extra layer below the task screen matters because the advice is placed there
// once the task screen has left. The nodes belong to the tree, and the members are plain pointers
// into it.
class TaskRowStartTest : public LevelStartTest {
protected:
    void SetUp() override
    {
        // Has to come first, as the scene and the player data used below come from the base
        // fixture.
        LevelStartTest::SetUp();
        under = e2d::Layer::create();
        scene->addChild(under);
        taskScreen = e2d::Layer::create();
        under->addChild(taskScreen, 10);
        row = e2d::Node::create();
        taskScreen->addChild(row);
        gotoButton = e2d::Sprite::create("button_111.png");
        row->addChild(gotoButton);
        data()->setStrength(15);
        // A full bar whose full time has passed: a charge of n points then gives exactly now() +
        // 300 * n.
        data()->setStrengthFullTime(now() - 10);
    }
    // Looks the record up from its key on each call, so a test names a level by number and reads
    // back which ending was reached.
    Outcome start(int key)
    {
        return levelstart::startFromTaskRow(levelstart::levelForKey(key, "test"), row, gotoButton, taskScreen);
    }
    e2d::Layer* under = nullptr;
    e2d::Layer* taskScreen = nullptr;
    e2d::Node* row = nullptr;
    e2d::Sprite* gotoButton = nullptr;
};

TEST_F(TaskRowStartTest, AnEasyLevelWhoseLevelBeforeIsNotClearedShowsTheLockOnTheButton)
{
    // 131 is level 3 of chapter 1 on easy, and 121 before it has not been cleared. The second call
    // checks that prompts do not pile up on the button.
    EXPECT_EQ(start(131), Outcome::Locked);
    EXPECT_EQ(start(131), Outcome::Locked);
    std::vector<e2d::Node*> prompts = childrenTagged(gotoButton, 99);
    ASSERT_EQ(prompts.size(), 1u) << "a second lock replaces the first";
    EXPECT_NE(dynamic_cast<PromptBoxSpr*>(prompts[0]), nullptr);
    EXPECT_EQ(data()->getStrength(), 15);
    // Samples 0.1 s before and 0.1 s after the reading time, so the prompt may go neither early
    // nor late.
    frames(screens::kPromptReadSeconds - 0.1f);
    EXPECT_EQ(childrenTagged(gotoButton, 99).size(), 1u);
    frames(0.2f);
    EXPECT_TRUE(childrenTagged(gotoButton, 99).empty()) << "gone once there was time to read it";

    // Level 1 of a chapter waits for level 8 of the chapter before; normal levels never lock.
    EXPECT_EQ(start(211), Outcome::Locked);
    // 211 is chapter 2, level 1, so its predecessor is 181. The level has no advice row and the
    // bar is full, so clearing 181 is enough to reach a start.
    setCleared(181);
    EXPECT_EQ(start(211), Outcome::Started);
    // 0 means that no level has to be cleared first; the last digit 2 marks a normal level.
    EXPECT_EQ(levelstart::unlockingKey(*levelstart::levelForKey(132, "test")), 0);
}

TEST_F(TaskRowStartTest, ShortStrengthOpensThePromptOverTheTaskScreenAndTakesNothing)
{
    // Clearing 151 unlocks 161, which has no advice row either, so strength is the one check left
    // that can refuse.
    setCleared(151);
    data()->setStrength(1);
    EXPECT_EQ(start(161), Outcome::StrengthShort) << "cost 2";
    auto* prompt = nodes::firstChildOf<NotEnoughSpr>(taskScreen);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getBoxID(), NotEnoughSpr::kStrength);
    EXPECT_EQ(prompt->getLastNode(), taskScreen);
    EXPECT_EQ(prompt->getLocalZOrder(), 12);
    EXPECT_EQ(prompt->getPosition(), e2d::Vec2(568, 320));
    EXPECT_EQ(taskScreen->getParent(), under) << "the task screen stays";
    EXPECT_EQ(data()->getStrength(), 1);
    EXPECT_EQ(data()->getStrengthFullTime(), now() - 10);
    // The chosen level is set by a successful start, so a refusal must leave it empty.
    EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), nullptr);
    frame();
    EXPECT_TRUE(isRegistered(prompt->btn1)) << "the prompt took the buttons";
}

TEST_F(TaskRowStartTest, AShortfallOpensTheAdviceAndTheTaskScreenLeaves)
{
    // With 121 cleared and a full bar, the skill shortfall is what stops 131.
    setCleared(121);
    EXPECT_EQ(start(131), Outcome::Advice) << "skill 1 at level 1";
    // A detached node has no parent, so the start needs the layer below before the task screen is
    // removed, or the advice would have nowhere to go.
    EXPECT_EQ(taskScreen->getParent(), nullptr);
    auto* advice = nodes::firstChildOf<PointWaringLayer>(under);
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->getLocalZOrder(), 12);
    // The box number is the advice number, 1 for key 131 in the table of the advice test.
    EXPECT_EQ(advice->getBoxID(), 1);
    ASSERT_NE(advice->getChoosesDto(), nullptr);
    EXPECT_EQ(advice->getChoosesDto()->levelKey(), 131);
    EXPECT_TRUE(isRegistered(advice->btn1)) << "the advice took the buttons";
    EXPECT_EQ(data()->getStrength(), 15);
}

TEST_F(TaskRowStartTest, AStartTakesTheStrengthChoosesTheLevelAndIrisesIntoTheLoadingScreen)
{
    setCleared(121);
    // Level 2 is just enough to silence the advice for 131.
    data()->setUserSkill1Level(2);
    EXPECT_EQ(start(131), Outcome::Started);
    // The level costs 1, so 15 becomes 14 and the bar is full again after one refill step of 300
    // s.
    EXPECT_EQ(data()->getStrength(), 14);
    EXPECT_EQ(data()->getStrengthFullTime(), now() + 300);
    ASSERT_NE(GameConfig::getInstance()->getChoosedDto(), nullptr);
    EXPECT_EQ(GameConfig::getInstance()->getChoosedDto()->levelKey(), 131);
    auto* iris = nodes::firstChildOf<e2d::ClippingNode>(taskScreen);
    ASSERT_NE(iris, nullptr);
    EXPECT_EQ(iris->getLocalZOrder(), 2000);
    // No frame has run yet, so this is the scale the iris starts from.
    EXPECT_FLOAT_EQ(iris->getStencil()->getScale(), 40.0f);
    frames(0.7f);
    EXPECT_EQ(runningRoot<LoadingView>(), nullptr);
    frames(0.2f);
    EXPECT_NE(runningRoot<LoadingView>(), nullptr) << "the loading screen after the 0.8 s iris";
}

// Both ways into a level compare the strength with the level's cost at the limit: one short is
// refused with the prompt and takes nothing, the cost exactly or one more starts and takes it.
TEST_F(TaskRowStartTest, TheStrengthThatStartsALevelIsItsCostOrMoreOnEitherWayIn)
{
    // 161 is used because it has no advice row: no round removes the task screen, and the same row
    // and button serve all of them.
    setCleared(151);
    CheckPointDTO* level = levelstart::levelForKey(161, "test");
    ASSERT_NE(level, nullptr);
    const int cost = level->getCostStrength();
    // Keeps cost - 1 above zero, so the refused case is a real shortfall and not an empty bar.
    ASSERT_GE(cost, 2) << "one short is still some strength";
    for (const bool fromPopup : {true, false}) {
        for (const int strength : {cost - 1, cost, cost + 1}) {
            SCOPED_TRACE(std::string(fromPopup ? "the level pop-up" : "the task row") + ", strength " +
                std::to_string(strength));
            // A level chosen by the round before would otherwise make a refused start look like a
            // successful one.
            GameConfig::getInstance()->setChoosedDto(nullptr);
            data()->setStrength(strength);
            // Keeps the full time consistent with the strength: at cost 2 the rounds use 1, 2 and
            // 3 points, giving 4200, 3900 and 3600 s to go.
            data()->setStrengthFullTime(now() + (15 - strength) * 300);
            const bool starts = strength >= cost;
            Outcome outcome = Outcome::NoLevel;
            if (fromPopup) {
                // Each round gets a new pop-up, so it does not depend on what the previous start
                // did to its node.
                e2d::Node* popup = e2d::Layer::create();
                under->addChild(popup, 11);
                outcome = levelstart::startFromLevelPopup(level, popup);
            } else {
                outcome = levelstart::startFromTaskRow(level, row, gotoButton, taskScreen);
            }
            EXPECT_EQ(outcome, starts ? Outcome::Started : Outcome::StrengthShort);
            EXPECT_EQ(data()->getStrength(), starts ? strength - cost : strength);
            EXPECT_EQ(GameConfig::getInstance()->getChoosedDto() != nullptr, starts);
        }
    }
}

TEST_F(TaskRowStartTest, NoRecordStartsNothing)
{
    // A null record is what the lookup returns for a key out of bounds; it has to be turned away
    // before the lock, the strength or the button is touched.
    EXPECT_EQ(levelstart::startFromTaskRow(nullptr, row, gotoButton, taskScreen), Outcome::NoLevel);
    EXPECT_EQ(data()->getStrength(), 15);
    EXPECT_TRUE(childrenTagged(gotoButton, 99).empty());
}

} // namespace
