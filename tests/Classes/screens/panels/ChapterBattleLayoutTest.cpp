// The live layout watch over a battle of each chapter's last level as the game runs it with its
// real HUD: the three weapons' skill buttons and a face mask's (four skills), the gold and the
// diamonds at their widest, the power-up offered at its grown price. Each fault the watch finds
// fails the test unless the one list of allowances holds it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "harness/LayoutWatchAllowance.h"
#include "label/Label.h"
#include "screens/HudLayer.h"
#include "toolkit/LayoutWatch.h"
#include "toolkit/ScreenSupport.h"

namespace {

class ChapterBattleLayoutTest : public panelstest::PanelFixture, public ::testing::WithParamInterface<int> {
protected:
    // The battle's frames with the watch checking as the scripted run does; the faults it found.
    std::vector<std::string> watchedFrames(int count)
    {
        layoutwatch::Watch watch;
        std::vector<std::string> found;
        for (int n = 1; n <= count; ++n) {
            frame();
            for (const std::string& fault : watch.atFrame(n, director->getRunningScene()))
                found.push_back(fault);
        }
        return found;
    }
};

using LayoutFaultPutBackTest = panelstest::PanelFixture;

TEST_P(ChapterBattleLayoutTest, TheWatchFindsNoFaultOverTheLastLevelsBattle)
{
    const int chapter = GetParam();
    data()->setAutofireUnlockGuideState(2);
    data()->setCannonFurySkillState(2);
    data()->setUserSkill2Level(9);
    data()->setUserSkill3Level(9);
    data()->setUserSkill4Level(9);
    data()->setFaceMaskState(16, UserData::kMaskSeen);
    data()->setFaceMaskID(16);
    data()->setUserMoney(987654);
    data()->setUserDiamond(99999);
    startBattle(chapter, 8, 1);
    // The power-up offered after six uses: its price at the top of its doubling.
    hud()->setPowerUpCostDiamond(2048);
    hud()->powerUpCostNum->setString("2048");
    hud()->powerUpBtn->setVisible(true);
    // The watch knows the HUD as the screen the opener read.
    ASSERT_STREQ(screens::screenFileOf(hud()), "hud.sbi");
    for (const std::string& fault : watchedFrames(900)) {
        if (const layoutwatchallowance::Allowance* allowed = layoutwatchallowance::allowing(fault))
            std::printf("%d-8: allowed (%s): %s\n", chapter, allowed->reason, fault.c_str());
        else
            ADD_FAILURE() << chapter << "-8: the layout watch found: " << fault;
    }
}

// The watch fails on each kind of fault put back into a running battle: a HUD button over the
// gold count, a HUD control drawn over a pop-up's dim, a hint over a control.
TEST_F(LayoutFaultPutBackTest, TheWatchFindsEachKindOfFaultPutBack)
{
    data()->setUserMoney(987654);
    startBattle(4, 8, 1);
    HudLayer* shown = hud();
    auto found = [this](const std::string& part) {
        for (const std::string& fault : layoutwatch::faultsOf(director->getRunningScene()))
            if (fault.find(part) != std::string::npos)
                return true;
        return false;
    };
    ASSERT_FALSE(found("moneyLab"));
    // The power-up button on the gold plate, over half of the gold count.
    const e2d::Vec2 gold = shown->moneyLab->getParent()->convertToWorldSpace(shown->moneyLab->getPosition());
    const e2d::Vec2 was = shown->powerUpBtn->getPosition();
    shown->powerUpBtn->setVisible(true);
    shown->powerUpBtn->setPosition(shown->powerUpBtn->getParent()->convertToNodeSpace(gold));
    EXPECT_TRUE(found("hud.sbi: powerUpBtn covers the words of moneyLab") ||
        found("hud.sbi: moneyLab is written over powerUpBtn") ||
        found("hud.sbi: moneyLab covers the words of powerUpBtn"));
    shown->powerUpBtn->setPosition(was);
    EXPECT_FALSE(found("moneyLab"));

    // The dragging hint put on the speed button.
    e2d::Node* hint = screens::openScreenFile("prompt3.sbi");
    ASSERT_NE(hint, nullptr);
    shown->addChild(hint, 100);
    hint->setPosition(shown->convertToNodeSpace(
        shown->gameSpeedBtn->getParent()->convertToWorldSpace(shown->gameSpeedBtn->getPosition())));
    frame();
    EXPECT_TRUE(found("prompt3.sbi: ") && found(" lies over gameSpeedBtn"));
    hint->removeFromParent();
    EXPECT_FALSE(found("prompt3.sbi: "));

    // The shop's dim, with the HUD raised above it.
    shown->showShopLayerSelector();
    frames(40);
    ASSERT_FALSE(found("gameSpeedBtn is left in sight"));
    battle()->reorderChild(shown, 10000);
    EXPECT_TRUE(found("shop_new.sbi: gameSpeedBtn is left in sight"));
}

INSTANTIATE_TEST_SUITE_P(LastLevels, ChapterBattleLayoutTest, ::testing::Values(1, 2, 3, 4),
    [](const ::testing::TestParamInfo<int>& chapter) { return "chapter" + std::to_string(chapter.param); });

} // namespace
