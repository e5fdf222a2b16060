// The task screen with the level map: the route to chapter 1's first level, the level start
// from a task's go-to button, and the close over the map that shows its level icons anew.
#include "2d/ClippingNode.h"
#include "TaskScreenFixture.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/CheckPointItem.h"
#include "meta/CheckPointLayer.h"
#include "meta/LevelStart.h"
#include "meta/NotEnoughSpr.h"
#include "screens/Banner_Up.h"
#include "screens/LoadingView.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using taskscreens::StandIn;
using taskscreens::TaskScreenFixture;

// Covers the go-to taps that end in a level or on the level map. A task's JumpType doubles as a
// level key with the digits chapter, level and difficulty, so 213 is level 2-1 at difficulty 3.
// levelTask gives the row to tap, and openMap puts the real map beneath the task screen for the
// closing test.
class LevelStartFromTaskTest : public TaskScreenFixture {
protected:
    // The level map of the pack as the only child of a new scene.
    CheckPointChooseLayer* openMap()
    {
        CheckPointChooseLayer* map = screenchecks::openLevelMap();
        if (!map)
            return nullptr;
        frame();
        // Making the map the screen beneath puts the task screen that is opened next on the map
        // itself.
        under = map;
        return map;
    }
    // The task screen over a plain screen with one running task starting the level key.
    TaskInfoItem* levelTask(int key)
    {
        setOpenTasks({addTask(key, 1, 10, 19001)});
        openUnder();
        if (!openTasks())
            return nullptr;
        // Null when the screen did not open or has no row, so each test asserts the row before
        // tapping.
        return rows().empty() ? nullptr : rows().front();
    }
    // Looks in the scene running at the moment of the call, so a scene change needs its frame
    // before the new root can be found.
    template <class T> T* runningRoot() const { return nodes::firstChildOf<T>(director->getRunningScene()); }
};

TEST_F(LevelStartFromTaskTest, TheFirstLevelRouteOpensTheMapGuidedToLevelOne)
{
    // The stored chapter count is 3, so landing on page 1 is the work of the route and not of a
    // count of one.
    data()->setUserChapterBGCount(3);
    // Key 112 has the form of a level, 1-1 at difficulty 2, and its row shows a cost, yet the tap
    // leads to the map: no strength is taken and no level is chosen.
    setOpenTasks({addTask(112, 1, 10, 19001)});
    openUnder();
    ASSERT_NE(openTasks(), nullptr);
    const int strength = data()->getStrength();
    tap(rows().front()->gotoTaskBtn);
    frame();
    auto* map = runningRoot<CheckPointChooseLayer>();
    ASSERT_NE(map, nullptr) << "a new scene holding the level map";
    EXPECT_EQ(map->getCurrentPage(), 1);
    EXPECT_TRUE(map->getIsGuideToFirstLevel());
    EXPECT_EQ(data()->getStrength(), strength) << "a route, not a level start";
    EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), nullptr);
    EXPECT_GT(buttons()->getButtonArray()->count(), 0) << "the map took the buttons";
}

TEST_F(LevelStartFromTaskTest, AnEasyLevelWhoseLevelBeforeIsNotClearedShowsTheLock)
{
    // Level 1-3 at difficulty 1, with 1-2 not cleared. The lock prompt is hung on the button
    // itself, under tag 99.
    TaskInfoItem* row = levelTask(131);
    ASSERT_NE(row, nullptr);
    const int strength = data()->getStrength();
    tap(row->gotoTaskBtn);
    ASSERT_EQ(row->gotoTaskBtn->getChildrenCount(), 1u);
    e2d::Node* prompt = row->gotoTaskBtn->getChildByTag(99);
    EXPECT_NE(dynamic_cast<PromptBoxSpr*>(prompt), nullptr);
    EXPECT_EQ(data()->getStrength(), strength);
    EXPECT_EQ(tasks->getParent(), under);
    // One wait ends just short of the reading time and the next just past it, so both the standing
    // and the removal are seen.
    frames(screens::kPromptReadSeconds - 0.1f);
    EXPECT_EQ(row->gotoTaskBtn->getChildrenCount(), 1u) << "it stands until it is read";
    frames(0.2f);
    EXPECT_EQ(row->gotoTaskBtn->getChildrenCount(), 0u);
}

TEST_F(LevelStartFromTaskTest, ShortStrengthOpensTheNotEnoughPromptOverTheTaskScreen)
{
    // One point less than the level costs, the nearest value that must be refused.
    data()->setStrength(5);
    TaskInfoItem* row = levelTask(213); // 2-1 hard costs 6; a hard level has no lock test
    ASSERT_NE(row, nullptr);
    tap(row->gotoTaskBtn);
    auto* prompt = nodes::firstChildOf<NotEnoughSpr>(tasks);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getBoxID(), 2);
    EXPECT_EQ(prompt->getLastNode(), tasks);
    EXPECT_EQ(prompt->getLocalZOrder(), 12);
    EXPECT_EQ(data()->getStrength(), 5) << "nothing is taken";
}

TEST_F(LevelStartFromTaskTest, AShortfallOfTheLevelsAdviceOpensTheAdviceInsteadOfTheTaskScreen)
{
    TaskInfoItem* row = levelTask(183); // its advice asks for weapon 4 at level 7
    ASSERT_NE(row, nullptr);
    // Makes sure the level has advice at all; without it the tap would test an ordinary start.
    ASSERT_NE(levelstart::adviceFor(183), 0);
    const int strength = data()->getStrength();
    tap(row->gotoTaskBtn);
    EXPECT_EQ(opened("PointWaringLayer"), 1);
    EXPECT_EQ(nodes::firstChildOf<TaskLayer>(under), nullptr) << "the task screen left";
    EXPECT_EQ(data()->getStrength(), strength);
}

TEST_F(LevelStartFromTaskTest, AStartTakesTheStrengthAndIrisesIntoTheLoadingScreen)
{
    // The start costs 6, so 15 becomes 9. The stored full time lies in the past, so the new one
    // counts from now: 6 points at 300 seconds give 1800, not 1800 added to the old time.
    data()->setStrength(15);
    data()->setStrengthFullTime(clocks.wall - 100);
    TaskInfoItem* row = levelTask(213);
    ASSERT_NE(row, nullptr);
    // Taken before the tap, since the row leaves with the task screen once the loading screen
    // comes.
    CheckPointDTO* level = row->getChoosedDto();
    ASSERT_NE(level, nullptr);
    tap(row->gotoTaskBtn);
    EXPECT_EQ(data()->getStrength(), 9);
    EXPECT_EQ(data()->getStrengthFullTime(), clocks.wall + 1800);
    EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), level);
    // Checked before time passes, as the closing iris exists only until the scene changes.
    EXPECT_NE(nodes::firstChildOf<e2d::ClippingNode>(tasks), nullptr) << "the iris closes on the task screen";
    frames(0.9f);
    EXPECT_NE(runningRoot<LoadingView>(), nullptr);
    // The game config is shared by all tests, and the chosen level would otherwise stay set for
    // those that expect none.
    GameConfig::getInstance()->setChoosedDto(nullptr);
}

TEST_F(LevelStartFromTaskTest, ClosingOverTheMapShowsItsLevelIconsAnewOnceTheGuideReachedTheTasks)
{
    // Runs on both sides of the limit: at guide state 2 the icons stay as drawn, from 3 on they
    // are read again.
    for (int guide : {2, 3}) {
        SCOPED_TRACE(guide);
        data()->setGameBeginGuideState(guide);
        // Stored before the map opens, so the icon of level 1-1 is first drawn without its easy
        // mark.
        store()->setIntegerForKey("userCheckPointState_111", 0);
        CheckPointChooseLayer* map = openMap();
        ASSERT_NE(map, nullptr);
        CheckPointLayer* page = map->getCurrentPageLayer();
        ASSERT_NE(page, nullptr);
        CheckPointItem* first = page->levelIcon(1);
        ASSERT_NE(first, nullptr);
        ASSERT_FALSE(first->easySpr->isVisible());
        TaskLayer* screen = openTasks();
        ASSERT_NE(screen, nullptr);
        // Changed only after the map has drawn its icons, so the mark can appear only if closing
        // the task screen reads the state again.
        store()->setIntegerForKey("userCheckPointState_111", 1); // as a claim elsewhere might
        tap(screen->backToMenuBtn);
        frames(0.4f);
        EXPECT_EQ(nodes::firstChildOf<TaskLayer>(map), nullptr);
        auto* banner = dynamic_cast<BannerUp_Layer1*>(map->getBanner());
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(isRegistered(banner->taskBtn)) << "the map's banner took its buttons back";
        // The icon is asked for again by number, because a refresh may replace the one found
        // earlier.
        EXPECT_EQ(page->levelIcon(1)->easySpr->isVisible(), guide >= 3);
        under = nullptr;
    }
}

} // namespace
