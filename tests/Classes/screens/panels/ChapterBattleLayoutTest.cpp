// The live layout watch over a battle of each chapter's last level as the game runs it with its
// real HUD: the three weapons' skill buttons and a face mask's (four skills), the gold and the
// diamonds at their widest, the power-up offered at its grown price. Each fault the watch finds
// fails the test unless the one list of allowances holds it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "2d/Sprite.h"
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
    // The power-up offered at the top of its doubling, its widest price.
    hud()->setPowerUpCostDiamond(HudLayer::kTopPowerUpCost);
    hud()->showPowerUpCost();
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
// gold or diamond count, short or long, a HUD control drawn over a pop-up's dim, a hint over a
// control, a button's icon over its own words.
TEST_F(LayoutFaultPutBackTest, TheWatchFindsEachKindOfFaultPutBack)
{
    startBattle(4, 8, 1);
    HudLayer* shown = hud();
    auto found = [this](const std::string& part) {
        for (const std::string& fault : layoutwatch::faultsOf(director->getRunningScene()))
            if (fault.find(part) != std::string::npos)
                return true;
        return false;
    };
    // The power-up button on a count's plate, over its middle: a count the button holds whole
    // is covered as much as one sticking out of it.
    struct Count {
        const char* name;
        e2d::Label* label;
        int gold;
        int diamonds;
    };
    const Count counts[] = {
        {"moneyLab", shown->moneyLab, 987654, 5},
        {"moneyLab", shown->moneyLab, 654, 5},
        {"diamondLab", shown->diamondLab, 654, 5},
        {"diamondLab", shown->diamondLab, 654, 99999},
    };
    const e2d::Vec2 was = shown->powerUpBtn->getPosition();
    for (const Count& c : counts) {
        SCOPED_TRACE(
            std::string(c.name) + " at gold " + std::to_string(c.gold) + ", diamonds " + std::to_string(c.diamonds));
        data()->setUserMoney(c.gold);
        data()->setUserDiamond(c.diamonds);
        frame();
        const std::string name = c.name;
        ASSERT_FALSE(found(name));
        const e2d::Vec2 middle = c.label->convertToWorldSpace(e2d::Vec2(c.label->getContentSize() * 0.5f));
        shown->powerUpBtn->setVisible(true);
        shown->powerUpBtn->setPosition(shown->powerUpBtn->getParent()->convertToNodeSpace(middle));
        EXPECT_TRUE(found("hud.sbi: powerUpBtn covers the words of " + name) ||
            found("hud.sbi: " + name + " is written over powerUpBtn") ||
            found("hud.sbi: " + name + " covers the words of powerUpBtn"));
        shown->powerUpBtn->setPosition(was);
        EXPECT_FALSE(found(name));
    }

    // The diamond of the power-up's price over the price's first digit, as it stood before the
    // price was laid out beside it, at prices the doubling reaches; laid out again, it is clear.
    for (int cost : {2, 2048, 32768, HudLayer::kTopPowerUpCost}) {
        SCOPED_TRACE("the power-up at " + std::to_string(cost));
        shown->setPowerUpCostDiamond(cost);
        shown->showPowerUpCost();
        ASSERT_FALSE(found("powerUpCostNum"));
        e2d::Label* price = shown->powerUpCostNum;
        const e2d::Rect box = price->getBoundingBox();
        for (e2d::Node* icon : shown->powerUpBtn->getChildren())
            if (icon != price)
                icon->setPositionX(box.getMinX() - icon->getBoundingBox().size.width * 0.25f);
        EXPECT_TRUE(found(" of powerUpBtn meets its words powerUpCostNum"));
    }
    shown->showPowerUpCost();
    EXPECT_FALSE(found("powerUpCostNum"));

    // A close button laid on the gold count, and a hit's number across the edge of a small
    // picture: the watch knows both kinds wherever they stand.
    {
        e2d::Sprite* close = e2d::Sprite::create("getskill_box_close.png");
        ASSERT_NE(close, nullptr);
        shown->addChild(close, 100);
        close->setPosition(shown->convertToNodeSpace(
            shown->moneyLab->convertToWorldSpace(e2d::Vec2(shown->moneyLab->getContentSize() * 0.5f))));
        frame();
        EXPECT_TRUE(found("hud.sbi: the number moneyLab meets the close button")) << "a close button on the gold count";
        close->removeFromParent();
        EXPECT_FALSE(found("moneyLab"));

        e2d::Sprite* plate = e2d::Sprite::create("getskill_box_close.png");
        e2d::Label* hit = e2d::Label::createWithSystemFont("-20", "", 24);
        ASSERT_NE(plate, nullptr);
        battle()->addChild(plate, 100);
        battle()->addChild(hit, 101);
        plate->setPosition(battle()->convertToNodeSpace(e2d::Vec2(600, 300)));
        hit->setPosition(battle()->convertToNodeSpace(e2d::Vec2(600, 300 + plate->getContentSize().height / 2)));
        frame();
        EXPECT_TRUE(found("the number the words \"-20\"")) << "a hit's number across a picture's edge";
        hit->setPosition(battle()->convertToNodeSpace(e2d::Vec2(600, 300 + plate->getContentSize().height * 2)));
        frame();
        EXPECT_FALSE(found("the number the words \"-20\""));
        plate->removeFromParent();
        hit->removeFromParent();
    }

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
