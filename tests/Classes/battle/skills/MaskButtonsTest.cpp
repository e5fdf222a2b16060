// The worn face mask's skill button made when the start path reaches the running battle: its
// icon, cool-down and skill id by mask, its slot, and what a mask without usable data gets.
#include <cmath>

#include "SkillsFixture.h"
#include "base/LegacyString.h"

namespace {

using skilltest::SkillsFixture;

// Checks the skill button a worn face mask gets, by starting a battle per mask, finding the button
// beside the HUD's slots and tapping it. Mask and level go in with the battle start, because the
// start path builds the button; the air-force case instead sets them on a running battle and calls
// the set-up by hand. A test that goes through several masks ends each battle before it starts the
// next.
class MaskButtonsTest : public SkillsFixture {
protected:
    // The face-mask button (tag 4) beside the HUD's slots, or null.
    SkillBtn* maskButton() const
    {
        // The button shares a parent with the first slot, so the panel is reached through that
        // slot. A missing HUD, slot or panel gives null, as does a tag 4 child of another type.
        HudLayer* h = hud();
        e2d::Node* panel = h && h->skilItem1 ? h->skilItem1->getParent() : nullptr;
        return panel ? dynamic_cast<SkillBtn*>(panel->getChildByTag(4)) : nullptr;
    }
    std::string logOf(int mask, int level)
    {
        // Capturing must begin before the battle starts, because the log line about unusable mask
        // data is written during the start.
        testing::internal::CaptureStdout();
        startBattle(mask, level);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(MaskButtonsTest, EachMaskOfTheTableShowsItsButtonAndFiresItsSkill)
{
    struct Case {
        int mask;
        int skillID;
        const char* icon;
        float coolDown;
        int bulletID; // what a touch fires; 0: no projectile
        int count;
    };
    const Case cases[] = {
        {5, 5, "mask_skill_5.png", 27.0f, 14, 20},
        {8, 6, "mask_skill_8.png", 23.0f, 10, 1},
        {11, 7, "mask_skill_12.png", 19.0f, 18, 1},
        {13, 8, "faceMaskSkill_Sting.png", 5.0f, 15, 1},
        {15, 9, "mask_skill_15.png", 31.0f, 4, 1},
        {16, 10, "mask_skill_16.png", 40.0f, 0, 0},
        {17, 11, "mask_skill_17.png", 44.0f, 0, 0},
        {18, 12, "mask_skill_18.png", 25.0f, 13, 1},
        {19, 13, "mask_skill_19.png", 33.0f, 0, 0},
        {20, 17, "faceMaskSkill_IronMan.png", 5.0f, 17, 1},
        {21, 14, "faceMaskSkill_GunDam.png", 5.0f, 0, 0},
        {23, 18, "mask_skill_23.png", 17.0f, 26, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        startBattle(c.mask);
        SkillBtn* b = maskButton();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getSkillID(), c.skillID);
        EXPECT_FLOAT_EQ(b->getCoolDownTime(), c.coolDown);
        EXPECT_FLOAT_EQ(b->getBaseCoolDownTime(), c.coolDown);
        EXPECT_TRUE(shows(b->getIcon(), c.icon));
        EXPECT_EQ(b->getView(), battle);
        // The button takes over the first slot's position, so that slot has to be hidden or the
        // two would overlap.
        EXPECT_EQ(b->getPosition(), hud()->skilItem1->getPosition());
        EXPECT_FALSE(hud()->skilItem1->isVisible());
        ASSERT_GT(battle->getSkillBtnArray()->count(), 0);
        EXPECT_EQ(battle->getSkillBtnArray()->getLastObject(), b);

        // Mask 19 fires no projectile; its effect is fear on a monster. It needs a walker on the
        // field that can be frightened, placed before the tap.
        MonsterBase* target = c.mask == 19 ? walker(700.0f) : nullptr;
        if (target)
            target->setIsCanFear(true);
        // Marks the shot count before the tap, so that only projectiles fired by this button are
        // compared: 20 of id 14 for mask 5, none for mask 16.
        const ssize_t mark = shotCount();
        tap(b);
        const std::vector<CannonBall*> shots = shotsSince(mark);
        ASSERT_EQ(static_cast<int>(shots.size()), c.count);
        for (CannonBall* shot : shots)
            EXPECT_EQ(shot->getBulletID(), c.bulletID);
        EXPECT_FALSE(b->isButtonReady());
        EXPECT_FLOAT_EQ(b->getCoolDownTimer(), c.coolDown);
        // These two masks fire nothing, so the active mask effect is the sign that the tap worked.
        if (c.mask == 16 || c.mask == 17) {
            EXPECT_TRUE(battle->getMaskSkillActive());
        }
        if (target) {
            EXPECT_TRUE(target->getIsFearState());
        }
        endBattle();
    }
}

TEST_F(MaskButtonsTest, MasksWithoutAButtonAndTheAirForceSlot)
{
    startBattle(4);
    EXPECT_EQ(maskButton(), nullptr);
    endBattle();
    startBattle();
    EXPECT_EQ(maskButton(), nullptr);

    // In the air-force mode the button takes the third slot's place.
    battle->setGameMode(3);
    // This battle started without a mask button, so the start path's work is repeated by hand:
    // game mode, worn mask and level record are all in place before the set-up call.
    battle->setFaceMaskID(13);
    FaceMaskInfoDTO* mask =
        dynamic_cast<FaceMaskInfoDTO*>(GameConfig::getInstance()->getFaceMaskInfoDic()->objectForKey("13"));
    battle->setFaceMaskLevelDTO(dynamic_cast<FaceMaskLevelInfo*>(mask->getFaceMaskLevelDic()->objectForKey("1")));
    battle->initfaceMaskSkill(13);
    SkillBtn* b = maskButton();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getPosition(), hud()->skilItem3->getPosition());
}

TEST_F(MaskButtonsTest, AMaskWithoutUsableDataGetsNoButtonWithALogLine)
{
    struct Case {
        const char* name;
        int mask;
        int level;
        const char* log;
    };
    // The first row asks for a level its mask lacks; the second has the level but not one of its
    // properties. Both must name the cause in the log and leave the panel without a button.
    const Case cases[] = {
        {"no such level", 13, 7, "has no level 7"},
        {"a property missing", 5, 3, "has no property 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = logOf(c.mask, c.level);
        EXPECT_EQ(maskButton(), nullptr);
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        endBattle();
    }
    // A mask the table has no row for.
    writeMaskTable(skilltest::maskTable(21));
    // The battle starts after the changed table is written, so the start path meets a mask without
    // a row.
    const std::string log = logOf(21, 1);
    EXPECT_EQ(maskButton(), nullptr);
    EXPECT_NE(log.find("face mask 21 has no level"), std::string::npos) << log;
}

TEST_F(MaskButtonsTest, PropertiesThatAreNoNumbersReadAsZeroAndDivideByNothing)
{
    // This mask and level hold properties that are not numbers. The button is still made and still
    // fires one shot, with a cool-down and an attack of 0.
    startBattle(18, 2);
    SkillBtn* b = maskButton();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->getCoolDownTime(), 0.0f);
    const ssize_t mark = shotCount();
    tap(b);
    const std::vector<CannonBall*> shots = shotsSince(mark);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots.front()->getAttack(), 0.0f);
    // A cool-down of no time: the shade never divides by it, and the button is ready again.
    runner->run(3);
    // Dividing by the zero cool-down would give an infinity or a NaN, and either would fail this
    // check.
    EXPECT_TRUE(std::isfinite(b->getCoolDownShade()->getPercentage()));
    EXPECT_TRUE(b->isButtonReady());
}

} // namespace
