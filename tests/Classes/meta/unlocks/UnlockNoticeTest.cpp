// The three stand-alone unlock notices, each read from a pack file naming its class and laid
// over a real battle waiting at its level start, as such a file's opener would: the pictures,
// the icon's way to its HUD button, the swallowed touches and the timed end that lets the
// level start go on.
#include <functional>
#include <string>

#include "UnlockFixture.h"
#include "label/Label.h"
#include "meta/UnlockGuides.h"
#include "toolkit/NodeSupport.h"

namespace {

using unlocktest::UnlockFixture;

// Where the icon must end up, and in which coordinates. The speed button's position is taken raw
// from the HUD, without conversion, while the auto-fire button's is converted into the notice's
// own space.
enum class Target { InPlace, SpeedButtonAsTheHudHasIt, AutoFireButtonInTheNotice };

struct NoticeCase {
    const char* file;
    // A predicate, because the class to cast to differs by row and a type cannot be stored as
    // data.
    std::function<bool(e2d::Node*)> isClass;
    const char* icon;
    const char* word;
    bool wordFades; // false: the file's own picture stays
    // The scale the icon opens at; icons that fly must arrive at 1.0.
    float startScale;
    Target target;
    // Seconds until the notice ends itself. The tests look 0.1 s before and 0.1 s after, give or
    // take the few frames already run: for 4.5 that is about 4.4 and 4.6.
    float endAfter;
};

const NoticeCase kNotices[] = {
    {"unlock_mine.sbi", [](e2d::Node* n) { return dynamic_cast<MineUnlockGuide*>(n) != nullptr; },
        "Pic_Ammo_Mine_0.png", "mine_unlock_word.png", true, 1.5f, Target::InPlace, 4.5f},
    {"unlock_double_speed.sbi", [](e2d::Node* n) { return dynamic_cast<DoubleSpeedUnlockGuide*>(n) != nullptr; },
        "speedup_2_1.png", "speed_up_unlock_word.png", true, 2.0f, Target::SpeedButtonAsTheHudHasIt, 4.0f},
    {"unlock_auto_fire.sbi", [](e2d::Node* n) { return dynamic_cast<AutoFireUnlockGuide*>(n) != nullptr; },
        "automitic_button.png", "automitic_unlock_word.png", false, 2.0f, Target::AutoFireButtonInTheNotice, 3.0f},
};

class UnlockNoticeTest : public UnlockFixture {
protected:
    void SetUp() override
    {
        UnlockFixture::SetUp();
        data()->setGameSpeedLevelGuideState(2);
    }
    void TearDown() override
    {
        if (realHud && battle())
            battle()->setHud(realHud);
        UnlockFixture::TearDown();
    }
    // A running battle put back to its level-start wait (at normal speed, as the level start
    // has it), with the notice over it holding the buttons.
    UnlockNotice* openNotice(const NoticeCase& c)
    {
        // The battle is first brought to running and then set back, so start screens of its own
        // are out of the way when the notice opens.
        startBattle(113);
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
        waitAtTheLevelStart();
        auto* notice = dynamic_cast<UnlockNotice*>(screens::openScreenFile(c.file));
        EXPECT_NE(notice, nullptr) << c.file;
        if (!notice)
            return nullptr;
        EXPECT_TRUE(c.isClass(notice)) << c.file;
        // The HUD's buttons are handed to the notice here; the first test checks that they return
        // when it ends.
        ZBButton::getInstance()->changeLayer(battle()->getHud(), notice);
        battle()->addChild(notice, overHud());
        frame();
        return notice;
    }
    void waitAtTheLevelStart()
    {
        battle()->setGameState(GameScene::kStateUnlockGuide);
        // The notice's times are measured in seconds, so a faster battle speed left on the
        // scheduler would end it too early for the checks.
        director->getScheduler()->setTimeScale(1.0f);
    }
    static e2d::Label* countOn(e2d::Node* icon) { return nodes::firstChildOf<e2d::Label>(icon); }
    // Compares addresses and never reads through the node, so it can be asked about a notice that
    // has already removed itself.
    bool isOnBattle(e2d::Node* node) const
    {
        for (e2d::Node* child : battle()->getChildren())
            if (child == node)
                return true;
        return false;
    }

    e2d::Node* realHud = nullptr;
};

TEST_F(UnlockNoticeTest, EachNoticeShowsItsIconOnItsWayAndEndsTheWaitOnTime)
{
    for (const NoticeCase& c : kNotices) {
        SCOPED_TRACE(c.file);
        // A saved count of 7 differs from the 3 shown on the notice's icon, so the two labels
        // cannot be mistaken for each other.
        data()->setAutoSightCount(7);
        UnlockNotice* notice = openNotice(c);
        ASSERT_NE(notice, nullptr);
        // Hidden by hand, so that finding it visible at the end proves the notice showed it, and
        // finding it hidden proves the other two left it alone.
        hud()->autoFireBtn->setVisible(false);
        // Read before the icon can move; for the mine notice this is also the expected final
        // place.
        const e2d::Vec2 placed = notice->skill_GetIcon->getPosition();
        EXPECT_TRUE(shows(notice->skill_GetIcon, c.icon));
        EXPECT_TRUE(shows(notice->unlockWordSpr, c.word));
        EXPECT_FLOAT_EQ(notice->skill_GetIcon->getScale(), c.startScale);
        EXPECT_EQ(notice->skill_GetIcon->getOpacity(), 0);
        EXPECT_EQ(notice->unlockSpr->getOpacity(), 0);
        EXPECT_EQ(notice->unlockWordSpr->getOpacity(), c.wordFades ? 0 : 255);
        EXPECT_LT(notice->bg_mask->getOpacity(), 255) << "the backdrop fades in";

        // No touch reaches the HUD beneath.
        const int level = hud()->getGameSpeedLevel();
        // The tap runs a frame too, so a toggle would already show in the level read next.
        tapSpeedButton();
        EXPECT_EQ(hud()->getGameSpeedLevel(), level);

        seconds(c.endAfter - 0.1f);
        ASSERT_EQ(battle()->getGameState(), GameScene::kStateUnlockGuide) << "not ended early";
        ASSERT_TRUE(isOnBattle(notice));
        EXPECT_EQ(notice->bg_mask->getOpacity(), 255);
        // Starts as the file's own place and is replaced only for the two icons that fly.
        e2d::Vec2 target = placed;
        if (c.target == Target::SpeedButtonAsTheHudHasIt)
            target = hud()->gameSpeedBtn->getPosition();
        else if (c.target == Target::AutoFireButtonInTheNotice)
            target = notice->convertToNodeSpace(world(hud()->autoFireBtn));
        EXPECT_TRUE(notice->skill_GetIcon->getPosition().fuzzyEquals(target, 0.01f));
        if (c.target != Target::InPlace) {
            EXPECT_FLOAT_EQ(notice->skill_GetIcon->getScale(), 1.0f);
        }
        e2d::Label* count = countOn(notice->skill_GetIcon);
        // Only the auto-fire icon carries a count; the other two must have no label at all.
        EXPECT_EQ(count != nullptr, c.target == Target::AutoFireButtonInTheNotice);
        if (count) {
            EXPECT_EQ(count->getString(), "x3");
            EXPECT_EQ(count->getOpacity(), 255);
            EXPECT_FLOAT_EQ(count->getScale(), 0.5f);
            EXPECT_EQ(count->getAnchorPoint(), e2d::Vec2(0.0f, 0.5f));
        }

        // From 0.1 s before the end, this goes 0.1 s past it.
        seconds(0.2f);
        EXPECT_FALSE(isOnBattle(notice)) << "the notice removed itself";
        runUntilRunning();
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning) << "the level start went on";
        EXPECT_TRUE(isRegistered(hud()->quitGame)) << "the buttons are back with the HUD";
        const bool autoFire = c.target == Target::AutoFireButtonInTheNotice;
        // Checks both directions: shown after the auto-fire notice, still hidden after the mine
        // and speed ones.
        EXPECT_EQ(hud()->autoFireBtn->isVisible(), autoFire);
        if (autoFire) {
            EXPECT_EQ(hud()->autoFireCountLab->getString(), "x7") << "the saved count";
        }
    }
}

TEST_F(UnlockNoticeTest, OverABattleWhoseHudIsNoHudLayerTheIconsHeadForTheOriginAndTheNoticeStillEnds)
{
    for (const NoticeCase& c : kNotices) {
        // The mine icon never heads for a HUD button, so a missing HudLayer changes nothing about
        // its way.
        if (c.target == Target::InPlace)
            continue;
        SCOPED_TRACE(c.file);
        startBattle(113);
        ASSERT_EQ(battle()->getGameState(), GameScene::kStateRunning);
        // Saved before the swap, as everything below that touches the real HUD goes through this
        // pointer instead of the battle's.
        realHud = battle()->getHud();
        hud()->autoFireBtn->setVisible(false);
        const std::string count = hud()->autoFireCountLab->getString();
        // The battle holds its HUD weakly: the test keeps the stand-in alive.
        e2d::RefPtr<e2d::Layer> other(e2d::Layer::create());
        battle()->setHud(other.get());
        waitAtTheLevelStart();
        auto* notice = dynamic_cast<UnlockNotice*>(screens::openScreenFile(c.file));
        ASSERT_NE(notice, nullptr);
        battle()->addChild(notice, static_cast<HudLayer*>(realHud)->getLocalZOrder() + 1);
        frame();

        seconds(c.endAfter - 0.1f);
        // With no HudLayer to take a button from, both flying icons end at (0, 0).
        EXPECT_TRUE(notice->skill_GetIcon->getPosition().fuzzyEquals(e2d::Vec2::ZERO, 0.01f));
        seconds(0.2f);
        EXPECT_FALSE(isOnBattle(notice));
        // Only leaving the wait is required; which state follows is left open.
        EXPECT_NE(battle()->getGameState(), GameScene::kStateUnlockGuide) << "the wait ended";
        auto* real = static_cast<HudLayer*>(realHud);
        EXPECT_FALSE(real->autoFireBtn->isVisible()) << "no HudLayer: no HUD update";
        EXPECT_EQ(real->autoFireCountLab->getString(), count);
        battle()->setHud(realHud);
        realHud = nullptr;
    }
}

} // namespace
