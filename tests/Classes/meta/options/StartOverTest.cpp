// The start-over question opened from the options panel of the real main menu: "no" changes
// nothing, "yes" wipes the progress but gold and diamonds, leaves no button live for a
// second, signs the player out and shows the opening comic.
#include <fstream>
#include <string>
#include <vector>

#include "OptionsFixture.h"
#include "base/LegacyString.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"
#include "linux/AnalyticsRecorder.h"
#include "meta/ResetConfirmSpr.h"
#include "screens/Cartoon_startLayer.h"

namespace {

using optionstest::OptionsFixture;

// Reads the whole recorder file afresh on each call, one entry per line, so the difference between
// two calls is what was reported in between. A file that cannot be opened gives an empty list.
std::vector<std::string> analyticsLines()
{
    std::vector<std::string> lines;
    std::ifstream in(AnalyticsRecorder::gameAnalytics().path());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Starts each test from values that differ from those of a new game, such as chapter 2, checkpoint
// 5 and strength 3, so that both a wipe and its absence show up in the getters.
class StartOverTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        // A player well into the game, signed in to the user centre.
        data()->setUserMoney(12345);
        data()->setUserDiamond(67);
        data()->setStrength(3);
        data()->setFirstTimePlayGame(2);
        data()->setUserChapter(2);
        data()->setUserCheckPoint(5);
        GameConfig* config = GameConfig::getInstance();
        FriendInfoDTO* self = FriendInfoDTO::create();
        self->setFriendName(e2d::__String::create("player"));
        config->setUserSelfDto(self);
        config->setSelfUserPhoneNum(e2d::__String::create("4711"));
        config->setUserCenterLoginState(GameConfig::kSignedIn);
    }
    // Goes the player's way: the banner's button opens the options panel, and the panel's reset
    // button puts the question on the menu. Any step that fails yields null, so callers assert on
    // the result before using the question.
    ResetConfirmSpr* openQuestion()
    {
        if (!openMenu() || !banner())
            return nullptr;
        tap(banner()->gotoOption);
        OptionLayer* panel = nodes::firstChildOf<OptionLayer>(menu);
        if (!panel)
            return nullptr;
        tap(panel->resetProgress);
        question = nodes::firstChildOf<ResetConfirmSpr>(menu);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a pointer.
        EXPECT_NE(question, nullptr);
        return question;
    }
    // Not retained here: once an answer has taken the question off the menu, this pointer must not
    // be used again.
    ResetConfirmSpr* question = nullptr;
};

TEST_F(StartOverTest, NoChangesNothingAndGivesTheMenuAndBannerTheirButtons)
{
    ASSERT_NE(openQuestion(), nullptr);
    EXPECT_NE(question->wordSpr, nullptr);
    const ssize_t openTasks = MainTaskManager::getInstance()->getExistTaskArr()->count();
    tap(question->btn1);
    EXPECT_EQ(nodes::firstChildOf<ResetConfirmSpr>(menu), nullptr);
    expectMenuAndBannerButtons();
    EXPECT_EQ(data()->getUserChapter(), 2);
    EXPECT_EQ(data()->getFirstTimePlayGame(), 2);
    EXPECT_EQ(MainTaskManager::getInstance()->getExistTaskArr()->count(), openTasks);
    EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedIn);
    // Longer than the 1.1 s within which "yes" brings up the comic, so a scene change started by
    // mistake would have happened by now.
    frames(1.5f);
    EXPECT_EQ(director->getRunningScene(), menu->getParent()) << "no comic";
}

TEST_F(StartOverTest, YesWipesTheProgressButKeepsGoldAndDiamondsThenShowsTheComic)
{
    ASSERT_NE(openQuestion(), nullptr);
    e2d::Scene* menuScene = director->getRunningScene();
    // Counted after the menu and the question have opened, so that only what the "yes" tap reports
    // makes up the difference.
    const size_t reported = analyticsLines().size();
    tap(question->btn2);
    const std::vector<std::string> lines = analyticsLines();
    // Fatal on a mismatch, since calling back() on an empty list is undefined.
    ASSERT_EQ(lines.size(), reported + 1);
    EXPECT_NE(lines.back().find("\"missionBegin\""), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("\"任务1\""), std::string::npos) << "the first main task begins again";
    EXPECT_EQ(data()->getUserMoney(), 12345);
    EXPECT_EQ(data()->getUserDiamond(), 67);
    // Strength is refilled, from 3 to 15, where gold and diamonds keep their amounts. The full
    // time equals the test clock's present reading, so no waiting time is left over.
    EXPECT_EQ(data()->getStrength(), 15);
    EXPECT_EQ(data()->getStrengthFullTime(), clocks.wall);
    EXPECT_EQ(data()->getUserChapter(), 1);
    EXPECT_EQ(data()->getUserCheckPoint(), 1);
    EXPECT_EQ(data()->getUserDifficulty(), 1);
    EXPECT_EQ(data()->getFirstTimePlayGame(), 1);
    EXPECT_EQ(data()->getRewardDayCount(), 1);
    // The wipe works in two steps: the open tasks are emptied at the tap and are back only once
    // the comic is up, where the count is checked again.
    EXPECT_EQ(MainTaskManager::getInstance()->getExistTaskArr()->count(), 0) << "emptied first";
    EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedIn)
        << "signed out only with the comic";

    // No button is live for the second before the comic, and touches go nowhere.
    EXPECT_EQ(registeredButtons(), 0);
    // The "no" button comes too late to take the answer back: the question must still be on the
    // menu afterwards, and the banner's button must not open a second options panel.
    tap(question->btn1);
    tap(banner()->gotoOption);
    EXPECT_EQ(nodes::firstChildOf<OptionLayer>(menu), nullptr);
    EXPECT_NE(nodes::firstChildOf<ResetConfirmSpr>(menu), nullptr);
    // The two waits bracket the one-second delay: after 0.8 s, plus the time of the taps above,
    // the menu is still running, and 0.3 s more carries it past the change.
    frames(0.8f);
    EXPECT_EQ(director->getRunningScene(), menuScene);

    frames(0.3f);
    // From here on only the running scene and the shared instances are read, as the menu and the
    // question may have gone with the old scene.
    e2d::Scene* running = director->getRunningScene();
    ASSERT_NE(running, menuScene);
    ASSERT_EQ(running->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<Cartoon_startLayer*>(running->getChildren().at(0)), nullptr);
    EXPECT_GT(MainTaskManager::getInstance()->getExistTaskArr()->count(), 0) << "the open tasks reloaded";
    GameConfig* config = GameConfig::getInstance();
    EXPECT_EQ(config->getUserCenterLoginState(), GameConfig::kSignedOut);
    EXPECT_EQ(config->getSelfUserPhoneNum(), nullptr);
    // Signing out leaves an empty record in place of the player's, not null, while the phone
    // number does become null.
    ASSERT_NE(config->getUserSelfDto(), nullptr);
    EXPECT_EQ(config->getUserSelfDto()->getFriendName(), nullptr);
}

} // namespace
