// The win panel: opened by a real battle's win, its presentation and timed buttons, the reward
// with the face-mask bonus, the bookkeeping of a win in its order, the combo-win challenge and
// the two ways out.
#include "screens/ResultLayer.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "2d/Sprite.h"
#include "PanelFixture.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "harness/Pixels.h"
#include "label/Label.h"
#include "meta/CheckPointChooseLayer.h"
#include "skel/Bone.h"
#include "skel/SkeletonAnimation.h"

namespace {

// Tests the win panel in two ways. win() puts a running battle into its won state, for what the
// player sees and hears and for the ways out; bookkeeper() reads a panel from its scene file
// without showing it, so that addUserProgress() can be called on its own. The outcome is read from
// the user data, the stored daily-task keys, the task reports and the analytics file. Panels from
// bookkeeper() have no parent, so the fixture holds references to them in "kept" until TearDown()
// has stopped their actions.
class ResultLayerTest : public panelstest::PanelFixture {
protected:
    // The kept panels are dealt with before the base teardown, which drops the battle, runs a last
    // frame and then takes down the rest.
    void TearDown() override
    {
        // A panel read but never shown keeps its timeline's actions in the action manager.
        for (const auto& panel : kept)
            stopActions(panel.get());
        kept.clear();
        PanelFixture::TearDown();
    }
    // Stopping actions on a node does not reach its children, so this walks the whole tree below
    // it.
    static void stopActions(e2d::Node* node)
    {
        node->stopAllActions();
        for (e2d::Node* child : node->getChildren())
            stopActions(child);
    }
    // Wins the running battle: the battle layer opens the panel in its won state.
    ResultLayer* win()
    {
        // The panel's times are given at normal speed.
        director->getScheduler()->setTimeScale(1.0f);
        battle()->setGameState(GameScene::kStateWon);
        frame();
        ResultLayer* panel = onBattle<ResultLayer>();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // A panel read on its own for the bookkeeping, with the chosen level.
    ResultLayer* bookkeeper(int chapter, int checkPoint, int difficulty, float reward = 0.0f)
    {
        // The chosen level is what addUserProgress() books, so it is set before the panel is read.
        GameConfig::getInstance()->setChoosedDto(battlescreens::level(chapter, checkPoint, difficulty, reward));
        auto* panel = dynamic_cast<ResultLayer*>(screens::openScreenFile("result.sbi"));
        EXPECT_NE(panel, nullptr);
        kept.emplace_back(panel);
        return panel;
    }
    // The star ribbon's skeleton on the panel.
    static skel::SkeletonAnimation* ribbonOf(ResultLayer* panel)
    {
        for (e2d::Node* child : panel->getChildren())
            if (auto* ribbon = dynamic_cast<skel::SkeletonAnimation*>(child))
                return ribbon;
        return nullptr;
    }
    // The frontier is the level the campaign has reached, saved as chapter, level and difficulty.
    // Unlocks and the background page follow it.
    void frontier(int chapter, int checkPoint, int difficulty)
    {
        data()->setUserChapter(chapter);
        data()->setUserCheckPoint(checkPoint);
        data()->setUserDifficulty(difficulty);
    }
    // Returned as one vector so that a single comparison covers the three values and prints them
    // together on a failure.
    std::vector<int> frontierNow()
    {
        return {data()->getUserChapter(), data()->getUserCheckPoint(), data()->getUserDifficulty()};
    }
    // Reads slot 4 of the daily tasks: "Progress" gives the key dailyTask_Progress_4.
    static int daily(const char* what)
    {
        return store()->getIntegerForKey((std::string("dailyTask_") + what + "_4").c_str());
    }
    std::vector<e2d::RefPtr<ResultLayer>> kept;
};

TEST_F(ResultLayerTest, AWinShowsTheStarsOfItsDifficultyDucksTheMusicAndOpensTheButtonsAt4Point1Seconds)
{
    const struct {
        int difficulty;
        const char* stars;
    } cases[] = {{1, "star_1"}, {2, "star_2"}, {3, "star_3"}};
    for (const auto& c : cases) {
        data()->setGameBeginGuideState(5);
        startBattle(1, 2, c.difficulty);
        audio()->playBackgroundMusic("bgm2.mp3", true);
        audio()->setBackgroundMusicVolume(1.0f);
        // Leaves the win's own sound as the one entry in the list checked below.
        sounds.clear();
        ResultLayer* panel = win();
        ASSERT_NE(panel, nullptr);
        skel::SkeletonAnimation* stars = ribbonOf(panel);
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->getLocalZOrder(), 8);
        // Nothing playing on track 0 gives null, which has to stop the test before the animation's
        // name is read.
        ASSERT_NE(stars->getCurrent(0), nullptr);
        EXPECT_EQ(stars->getCurrent(0)->animation->name, c.stars);
        EXPECT_EQ(sounds.effects(), std::vector<std::string>{"fight_win.mp3"});
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.4f);
        EXPECT_EQ(panel->menuBG->getLocalZOrder(), 10);

        // Stops just short of the 4.1 s step, and the 0.2 s stepped further down goes just past
        // it, so both sides of the moment are checked.
        seconds(4.0f);
        EXPECT_EQ(buttons()->getButtonArray()->count(), 0) << "no button before 4.1 s";
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f) << "full again after 3.5 s";
        EXPECT_GT(panel->checkPointLab->getOpacity(), 0) << "the body's contents fade in from 3.7 s";
        EXPECT_EQ(panel->menuBG->getOpacity(), 0) << "its own picture stays clear";
        seconds(0.2f);
        EXPECT_EQ(buttons()->getButtonArray()->count(), 2);
        EXPECT_EQ(panel->checkPointLab->getOpacity(), 255);
        // Sparkle i comes after i times a random fraction of a second: all nine within 8 s.
        seconds(4.0f);
        // By now 8.2 s have passed since the win, so even the latest possible sparkle is there.
        int sparkles = 0;
        for (e2d::Node* child : panel->getChildren())
            sparkles += child->getLocalZOrder() == ResultLayer::kSparkleZ;
        EXPECT_EQ(sparkles, 9);
        runner.reset();
        stepper = nullptr;
    }
}

// The stars the ribbon shows, counted by colour where it is drawn: the patches of gold and of
// grey among the pixels that change when the ribbon is hidden.
struct StarCount {
    int gold = 0, grey = 0;
};
// Compares two pictures of the same moment, sorts the changed pixels into gold and grey, then
// flood-fills each colour and counts the patches that are large enough. Both pictures must have
// the same size, since they are read at the same coordinates.
StarCount starsShown(const e2dtest::PixelBuffer& with, const e2dtest::PixelBuffer& without)
{
    const int w = with.width(), h = with.height();
    // One mark a pixel, row by row: 0 for neither colour, 1 for gold, 2 for grey, and -1 once a
    // patch has taken it.
    std::vector<int> kind(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const e2dtest::RGBA a = with.at(x, y), b = without.at(x, y);
            // A summed channel difference below 24 counts as unchanged, so whatever lies outside
            // the ribbon is left out even if it is gold or grey.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24)
                continue;
            // For example (255, 200, 50) is gold, while (255, 240, 50) is not, since green has to
            // stay below 235.
            const bool gold = a.r > 220 && a.g > 170 && a.g < 235 && a.b < 110;
            // Each channel may be up to 19 away from (96, 98, 108).
            const bool grey = std::abs(a.r - 96) < 20 && std::abs(a.g - 98) < 20 && std::abs(a.b - 108) < 20;
            kind[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = gold ? 1 : grey ? 2 : 0;
        }
    // A star is a patch of one colour large enough not to be an edge's blend.
    const int least = w * h / 4000;
    StarCount count;
    std::vector<int> stack;
    // Each pixel is tried as the start of a patch. Those of neither colour and those already taken
    // are passed over, so a patch is counted once.
    for (size_t start = 0; start < kind.size(); ++start) {
        const int colour = kind[start];
        if (colour <= 0)
            continue;
        int size = 0;
        stack.assign(1, static_cast<int>(start));
        // Pixels are marked when they go on the stack, not when they come off; otherwise one pixel
        // could be pushed by several neighbours and counted more than once.
        kind[start] = -1;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++size;
            // Turns the flat index back into coordinates: at a width of 800, index 1605 is x = 5,
            // y = 2.
            const int x = at % w, y = at / w;
            // Neighbours are the four straight ones, so patches that touch at a corner alone stay
            // separate.
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                // Checked before the index is built: an x of -1 would otherwise land on the last
                // pixel of the row before.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const size_t next = static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
                if (kind[next] == colour) {
                    kind[next] = -1;
                    stack.push_back(static_cast<int>(next));
                }
            }
        }
        // The least size follows the window: at 800 by 600 it is 480000 / 4000 = 120 pixels, and
        // smaller patches are dropped.
        if (size >= least)
            (colour == 1 ? count.gold : count.grey) += 1;
    }
    return count;
}

// Easy earns one gold star, normal two and hard three; the rest of the three stay grey. The
// ribbon carries its word from the start, while the panel's rows wait for its rays.
TEST_F(ResultLayerTest, TheRibbonShowsAsManyGoldStarsAsTheDifficultyEarns)
{
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        data()->setGameBeginGuideState(5);
        startBattle(1, 2, difficulty);
        ResultLayer* panel = win();
        ASSERT_NE(panel, nullptr);
        skel::SkeletonAnimation* ribbon = ribbonOf(panel);
        ASSERT_NE(ribbon, nullptr);
        // The frame the panel opened in drew the ribbon before its first tick: the stars the
        // difficulty does not earn are not drawn there either.
        int drawnAtFirst = 0;
        for (const char* star : {"star1", "star2", "star3"}) {
            const skel::Bone* bone = ribbon->findBone(star);
            ASSERT_NE(bone, nullptr) << star;
            // A bone scaled to 0 draws nothing, so each one above 0 adds one star.
            drawnAtFirst += bone->scaleX > 0.0f;
        }
        // An upper bound and not an equality, because earned stars may still be waiting for their
        // turn in the first frame.
        EXPECT_LE(drawnAtFirst, difficulty) << "the first frame shows stars the win does not earn";
        // Gives the stars time to land before they are counted.
        seconds(2.0f);
        // The step is next to nothing, so the two pictures show the same moment and differ by the
        // ribbon alone.
        const e2dtest::PixelBuffer with = drawnInWindow(1e-6f, e2dtest::kBlack);
        ribbon->setVisible(false);
        const e2dtest::PixelBuffer without = drawnInWindow(1e-6f, e2dtest::kBlack);
        ribbon->setVisible(true);
        const StarCount stars = starsShown(with, without);
        EXPECT_EQ(stars.gold, difficulty);
        // The three places are all filled: normal difficulty gives two gold stars and one grey.
        EXPECT_EQ(stars.grey, 3 - difficulty);
        EXPECT_FALSE(panel->winTitle->isVisible()) << "the ribbon says the word: the title would say it twice";
        runner.reset();
        stepper = nullptr;
    }
}

// The panel's body draws nothing before its contents come at 3.7 s: its frame comes with them
// and stays under its rows.
TEST_F(ResultLayerTest, ThePanelsFrameComesWithItsRowsAndStays)
{
    data()->setGameBeginGuideState(5);
    startBattle(1, 2, 1);
    ResultLayer* panel = win();
    ASSERT_NE(panel, nullptr);
    // The share of the body's box that differs between the panel drawn with and without its body,
    // time held still.
    auto bodyShows = [&] {
        const e2dtest::PixelBuffer with = drawnInWindow(1e-6f, e2dtest::kBlack);
        panel->menuBG->setVisible(false);
        const e2dtest::PixelBuffer without = drawnInWindow(1e-6f, e2dtest::kBlack);
        panel->menuBG->setVisible(true);
        const e2d::Rect box = screens::worldBox(panel->menuBG);
        // The box is in the 1136 by 640 design space and the picture is in pixels, so each axis
        // has its own factor: on a picture 800 wide, x = 568 falls on pixel 400.
        const float sx = static_cast<float>(with.width()) / 1136, sy = static_cast<float>(with.height()) / 640;
        int differ = 0, all = 0;
        // Every second pixel of every second row is sampled, a quarter of the box, which is enough
        // for a share.
        for (int y = static_cast<int>(box.getMinY() * sy); y < static_cast<int>(box.getMaxY() * sy); y += 2)
            for (int x = static_cast<int>(box.getMinX() * sx); x < static_cast<int>(box.getMaxX() * sx); x += 2) {
                const e2dtest::RGBA a = with.at(x, y), b = without.at(x, y);
                ++all;
                differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
            }
        // A box without samples gives 0 instead of a division by zero.
        return all ? static_cast<double>(differ) / all : 0.0;
    };
    seconds(1.0f);
    // An exact comparison holds here, because no differing sample gives 0 divided by the count.
    EXPECT_EQ(bodyShows(), 0.0) << "nothing of the body before its contents";
    // Brings the time to 4.5 s, past the 3.7 s at which the contents begin to come.
    seconds(3.5f);
    EXPECT_GT(bodyShows(), 0.3) << "the frame under the rows";
    seconds(4.0f);
    EXPECT_GT(bodyShows(), 0.3) << "and it stays";
    runner.reset();
    stepper = nullptr;
}

TEST_F(ResultLayerTest, WithMusicOffTheVolumeIsNeverTouched)
{
    data()->setGameMusicVolume(0);
    startBattle();
    audio()->setBackgroundMusicVolume(0.0f);
    ResultLayer* panel = win();
    ASSERT_NE(panel, nullptr);
    // Goes past the 3.5 s step that would raise the volume again if the music were on.
    seconds(4.2f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
    // Leaving the panel is the other moment at which the volume could be restored, so it is
    // checked as well.
    tap(panel->quitGame);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
}

TEST_F(ResultLayerTest, TheFirstBattlesGuideLeavesQuitUnregisteredAndPointsAtTheWayOn)
{
    data()->setGameBeginGuideState(1);
    startBattle();
    ResultLayer* panel = win();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->disabledButton, 1);
    seconds(4.2f);
    // With quit disabled the list holds one button, and this must be fatal because its first entry
    // is read next.
    ASSERT_EQ(buttons()->getButtonArray()->count(), 1);
    EXPECT_EQ(
        static_cast<ButtonConfigDTO*>(buttons()->getButtonArray()->getObjectAtIndex(0))->getButton(), panel->nextGame);
    EXPECT_EQ(reportsOf(10056), 1);
    // Showing the guide on this panel moves its saved state from 1 to 2.
    EXPECT_EQ(data()->getGameBeginGuideState(), 2);
    // The guide's hand is recognised by its z-order among the panel's children.
    int hands = 0;
    for (e2d::Node* child : panel->getChildren())
        hands += child->getLocalZOrder() == ResultLayer::kHandZ;
    EXPECT_EQ(hands, 1);
}

TEST_F(ResultLayerTest, TheRewardTakesTheMasksBonusTruncated)
{
    // "entry" is the key of the mask's property that holds the bonus and "percent" its text;
    // "bonus" is the gold expected from the two.
    struct Case {
        int mask;
        const char* entry;
        const char* percent;
        float reward;
        int bonus;
    };
    // Fractions are cut off, not rounded: 15 % of 155 is 23.25 and pays 23, and 20 % of 99.9 is
    // 19.98 and pays 19. Mask 2 has a 50 in its properties but earns nothing, and mask 17 has no
    // entry at all, so its bonus is 0.
    const Case cases[] = {{3, "1", "10", 300, 30}, {16, "4", "15", 155, 23}, {18, "3", "20", 99.9f, 19},
        {19, "2", "5", 200, 10}, {2, "1", "50", 200, 0}, {17, "4", "", 100, 0}};
    for (const Case& c : cases) {
        startBattle();
        // Set after the battle has started, replacing its own level with one that carries the
        // reward under test.
        GameConfig::getInstance()->setChoosedDto(battlescreens::level(1, 1, 1, c.reward));
        battle()->setFaceMaskID(c.mask);
        FaceMaskLevelInfo* maskLevel = FaceMaskLevelInfo::create();
        auto* properties = e2d::__Dictionary::create();
        // An empty text adds no property, which leaves the lookup without an entry for that row.
        if (*c.percent)
            properties->setObject(e2d::__String::create(c.percent), c.entry);
        maskLevel->setPropertyDic(properties);
        battle()->setFaceMaskLevelDTO(maskLevel);
        data()->setUserMoney(1000);
        reports.clear();
        auto* panel = dynamic_cast<ResultLayer*>(screens::openScreenFile("result.sbi"));
        ASSERT_NE(panel, nullptr);
        battle()->addChild(panel);
        panel->initResultLab(1);
        // The base reward is truncated by itself before the bonus is added: 99.9 shows 99, and
        // with the bonus of 19 the total is 118.
        const int base = static_cast<int>(c.reward);
        EXPECT_EQ(panel->additionGoldLab->getString(), std::to_string(c.bonus)) << c.mask;
        EXPECT_EQ(panel->checkPointLab->getString(), std::to_string(base));
        EXPECT_EQ(panel->allGoldLab->getString(), std::to_string(base + c.bonus));
        EXPECT_EQ(data()->getUserMoney(), 1000 + base + c.bonus);
        EXPECT_FALSE(panel->loseShowContent->isVisible());
        // Of the masks in the table, 3 is the one whose bonus is also reported as a task.
        EXPECT_EQ(reportsOf(10008), c.mask == 3 ? 1 : 0);
        if (c.mask == 3 && !reports.empty()) {
            EXPECT_FLOAT_EQ(reports.front().second, 30.0f) << "the bonus is the task's value";
        }
        runner.reset();
        stepper = nullptr;
    }
}

TEST_F(ResultLayerTest, AFirstClearOfTheFrontierBooksEveryStepInOrder)
{
    // The frontier stands on the very level that is won, the condition under which an easy win
    // moves it.
    frontier(1, 1, 1);
    ResultLayer* panel = bookkeeper(1, 1, 1);
    panel->addUserProgress();
    EXPECT_EQ(levelState(111), 1);
    EXPECT_EQ(data()->getUserCheckPointWaveCount(), 1);
    auto* passed = data()->getPassedCheckPointArray();
    ASSERT_GT(passed->count(), 0);
    EXPECT_STREQ(static_cast<e2d::__String*>(passed->getLastObject())->getCString(), "111");
    EXPECT_EQ(frontierNow(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(data()->getUserSkill2Level(), 1) << "the frontier at 1-2 unlocks skill 2";
    EXPECT_EQ(data()->getUserChapterBGCount(), 1);
    EXPECT_EQ(daily("Progress"), 1);
    // The first win brings the progress to 1, which is short of the 2 that sets the state.
    EXPECT_EQ(daily("State"), 0);
    EXPECT_EQ(data()->getComboWinCount(), 0) << "1-2 easy not cleared yet";
    // Keeps the task numbers and leaves out their values, so that the next check is about order
    // alone.
    std::vector<int> order;
    for (const auto& r : reports)
        order.push_back(r.first);
    // The whole list is compared, so a missing, extra or swapped report fails.
    EXPECT_EQ(order, (std::vector<int>{10020, 10021, 10022, 10023, 10024, 10025, 10006, 10007, 10009}));
    EXPECT_TRUE(saysLast(analytics(), "\"event\":\"missionCompleted\",\"mission\":\"关卡第1章第1关第1难度\""))
        << analytics();
}

TEST_F(ResultLayerTest, AReplayCountsTheDailySlotCombosAndTasksButNotTheFirstClear)
{
    // The frontier is away from the level won below. The cleared 121 lets the win streak count,
    // and the cleared 132 turns the win of 1-3 on normal into a replay.
    frontier(1, 5, 1);
    setLevelState(121, 1);
    setLevelState(132, 1);
    data()->setComboLoseCount(2);
    // The daily slot's state is set only on the win that brings its progress to exactly 2.
    const struct {
        int progressBefore, stateAfter;
    } wins[] = {{0, 0}, {1, 1}, {2, 0}, {5, 0}};
    for (const auto& w : wins) {
        store()->setIntegerForKey("dailyTask_Progress_4", w.progressBefore);
        // Put back for each row, since the row that reaches 2 changes it.
        store()->setIntegerForKey("dailyTask_State_4", UserData::kDailyTaskRunning);
        reports.clear();
        // The streak goes on growing from row to row, so each row compares with its own starting
        // value.
        const int combo = data()->getComboWinCount();
        bookkeeper(1, 3, 2)->addUserProgress();
        EXPECT_EQ(daily("Progress"), w.progressBefore + 1);
        EXPECT_EQ(daily("State"), w.stateAfter) << w.progressBefore;
        EXPECT_EQ(data()->getComboLoseCount(), 0);
        EXPECT_EQ(data()->getComboWinCount(), combo + 1);
        EXPECT_EQ(reportsOf(10020), 0) << "no first clear";
        EXPECT_EQ(reportsOf(10017), 1) << "normal difficulty";
        EXPECT_EQ(reportsOf(10064), 1) << "chapter 1 level 3";
        EXPECT_EQ(reportsOf(10009), 1);
    }
    EXPECT_EQ(data()->getUserCheckPointWaveCount(), 0);
    EXPECT_EQ(frontierNow(), (std::vector<int>{1, 5, 1})) << "a normal win never moves the frontier";
}

TEST_F(ResultLayerTest, TheFrontierMovesOnlyOnAnEasyWinOfItsOwnLevel)
{
    struct Case {
        std::vector<int> before, won, after;
        int allClear;
    };
    // In order: a win on the frontier moves it one level; level 8 leads to level 1 of the next
    // chapter; a level behind the frontier and the frontier's level on hard leave it alone; and
    // 4-8, the last level, stays but raises the all-clear state.
    const Case cases[] = {
        {{1, 3, 1}, {1, 3, 1}, {1, 4, 1}, 0},
        {{1, 8, 1}, {1, 8, 1}, {2, 1, 1}, 0},
        {{1, 4, 1}, {1, 3, 1}, {1, 4, 1}, 0},
        {{1, 4, 1}, {1, 4, 3}, {1, 4, 1}, 0},
        {{4, 8, 1}, {4, 8, 1}, {4, 8, 1}, 1},
    };
    for (const Case& c : cases) {
        frontier(c.before[0], c.before[1], c.before[2]);
        data()->setUserCheckPointLevel1State(0);
        // No chapter in the table is 7, so a 7 that is still there afterwards means the page was
        // not written.
        data()->setUserChapterBGCount(7);
        bookkeeper(c.won[0], c.won[1], c.won[2])->addUserProgress();
        EXPECT_EQ(frontierNow(), c.after) << c.won[0] << c.won[1] << c.won[2];
        EXPECT_EQ(data()->getUserCheckPointLevel1State(), c.allClear);
        // The background page follows the frontier until the whole campaign is cleared.
        EXPECT_EQ(data()->getUserChapterBGCount(), c.allClear ? 7 : c.after[0]);
    }
    // The last row left the all-clear state raised and the page at 7, and this win runs on top of
    // that.
    bookkeeper(3, 1, 1)->addUserProgress();
    EXPECT_EQ(data()->getUserChapterBGCount(), 7) << "no longer rewritten";
}

TEST_F(ResultLayerTest, TheFrontiersUnlocksNeverTakeBackAnUpgradedSkill)
{
    struct Case {
        std::vector<int> at;
        int skill;
    };
    // The frontier unlocks skill 2 at 1-2, skill 3 at 1-5 and skill 4 at 2-3.
    for (const Case& c : {Case{{1, 2, 1}, 2}, Case{{1, 5, 1}, 3}, Case{{2, 3, 1}, 4}}) {
        frontier(c.at[0], c.at[1], c.at[2]);
        // Reads the saved level anew at each call, so the same check serves before and after the
        // upgrade.
        auto level = [&c] {
            return c.skill == 2 ? data()->getUserSkill2Level()
                : c.skill == 3  ? data()->getUserSkill3Level()
                                : data()->getUserSkill4Level();
        };
        // The level won is 1-1, behind the frontier, so the frontier stays put and the unlock is
        // tried again on each win.
        bookkeeper(1, 1, 1)->addUserProgress();
        EXPECT_EQ(level(), 1) << "unlocked at " << c.at[1];
        // The player upgrades it and replays a level while the frontier stands there.
        if (c.skill == 2)
            data()->setUserSkill2Level(4);
        if (c.skill == 3)
            data()->setUserSkill3Level(4);
        if (c.skill == 4)
            data()->setUserSkill4Level(4);
        // The unlock writes level 1, so repeating it blindly would take the upgraded skill down
        // from 4.
        bookkeeper(1, 1, 1)->addUserProgress();
        EXPECT_EQ(level(), 4) << "the paid upgrade stays";
    }
    // Two more unlocks hang on the frontier: 1-4 sets the cannon fury state to 2, and 2-1 takes
    // the task system from 1 to 2.
    frontier(1, 4, 1);
    bookkeeper(1, 1, 1)->addUserProgress();
    EXPECT_EQ(data()->getCannonFurySkillState(), 2);
    frontier(2, 1, 1);
    data()->setTaskSystemOpenState(1);
    bookkeeper(1, 1, 1)->addUserProgress();
    EXPECT_EQ(data()->getTaskSystemOpenState(), 2);
}

TEST_F(ResultLayerTest, TheFirstClearOfLevel181DuesTheRoundTwoNotice)
{
    data()->setNewRoundUnlockState(1);
    bookkeeper(1, 8, 1)->addUserProgress();
    EXPECT_EQ(data()->getNewRoundUnlockState(), 2);
    EXPECT_EQ(reportsOf(10061), 1);
    // The state is put back to 1 while 181 stays cleared, so this second win is a replay and must
    // leave it at 1.
    data()->setNewRoundUnlockState(1);
    bookkeeper(1, 8, 1)->addUserProgress();
    EXPECT_EQ(data()->getNewRoundUnlockState(), 1) << "only the first clear";
}

TEST_F(ResultLayerTest, TheComboWinChallengePaysItsRewardAndBooksNothingElse)
{
    startBattle();
    GameConfig::getInstance()->setChoosedDto(battlescreens::level(4, 7, 9, 8000));
    // Raised after the start, so the battle opens as an ordinary level and its win is the one
    // taken for the challenge.
    GameConfig::getInstance()->setIsChallengeEpicMode(true);
    // Takes the mask out of the sum: 10 + 8000 gives exactly the 8010 checked below.
    battle()->setFaceMaskID(0);
    data()->setUserMoney(10);
    const int dailyBefore = daily("Progress");
    frontier(4, 7, 9);
    ResultLayer* panel = win();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(data()->getUserMoney(), 8010);
    EXPECT_FALSE(GameConfig::getInstance()->getIsChallengeEpicMode()) << "cleared after the win";
    // 479 is the key of the chosen record 4-7 at difficulty 9, and the win must not mark it as
    // cleared.
    EXPECT_EQ(levelState(479), 0);
    EXPECT_EQ(daily("Progress"), dailyBefore);
    EXPECT_EQ(frontierNow(), (std::vector<int>{4, 7, 9}));
    EXPECT_EQ(reportsOf(10006), 0);
    skel::SkeletonAnimation* stars = nullptr;
    // Keeps the first skeleton found and passes over later ones.
    for (e2d::Node* child : panel->getChildren())
        stars = stars ? stars : dynamic_cast<skel::SkeletonAnimation*>(child);
    ASSERT_NE(stars, nullptr);
    // The record's difficulty of 9 has no star animation of its own here; the challenge shows
    // three stars.
    EXPECT_EQ(stars->getCurrent(0)->animation->name, "star_3");
}

TEST_F(ResultLayerTest, QuitOpensTheMenuAndNextTheLevelMapWithTheMenuMusic)
{
    for (bool next : {false, true}) {
        data()->setGameBeginGuideState(5);
        startBattle();
        ResultLayer* panel = win();
        ASSERT_NE(panel, nullptr);
        seconds(4.2f);
        // Silenced before the tap, so that music playing in the next scene must have been started
        // by leaving the panel.
        audio()->stopBackgroundMusic(false);
        tap(next ? panel->nextGame : panel->quitGame);
        EXPECT_FALSE(panel->isVisible());
        // Time for the iris to close and the next scene to become the running one.
        seconds(0.9f);
        if (next) {
            EXPECT_NE(runningRoot<CheckPointChooseLayer>(), nullptr);
        } else {
            MenuScene_1* menu = runningRoot<MenuScene_1>();
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(enteredFromGame(menu));
        }
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << next;
        runner.reset();
        stepper = nullptr;
    }
}

} // namespace
