// The skill levels a battle starts with: the saved ones, raised to 9 in the combo-win
// challenge only where the player owns the skill (level 0 stays 0), and a HUD button for each
// of the skills 2 to 4 from saved level 1 up.
#include <array>
#include <set>

#include "SkillsFixture.h"
#include "data/GameConfig.h"
#include "screens/SkillBtn.h"

namespace {

using skilltest::SkillsFixture;

class SkillLevelsTest : public SkillsFixture {
protected:
    void TearDown() override
    {
        GameConfig::getInstance()->setIsChallengeEpicMode(false);
        SkillsFixture::TearDown();
    }
    // The skill ids of the battle's buttons of skills 2 to 4 (ids 4, 3 and 2).
    std::set<int> skillButtons() const
    {
        std::set<int> ids;
        for (e2d::Ref* entry : *battle->getSkillBtnArray())
            if (auto* b = dynamic_cast<SkillBtn*>(entry); b && b->getSkillID() >= 2 && b->getSkillID() <= 4)
                ids.insert(b->getSkillID());
        return ids;
    }
};

TEST_F(SkillLevelsTest, TheChallengeRaisesOnlyOwnedSkillsToNineAndAButtonNeedsLevelOne)
{
    struct Case {
        bool challenge;
        std::array<int, 4> saved;    // skills 1 to 4
        std::array<int, 4> inBattle; // the battle's copies
        std::set<int> buttons;       // skill ids: 4 for skill 2, 3 for skill 3, 2 for skill 4
    };
    const Case cases[] = {
        {false, {0, 1, 5, 9}, {0, 1, 5, 9}, {4, 3, 2}},
        {true, {0, 1, 5, 9}, {0, 9, 9, 9}, {4, 3, 2}},
        {false, {9, 0, 1, 5}, {9, 0, 1, 5}, {3, 2}},
        {true, {9, 0, 1, 5}, {9, 0, 9, 9}, {3, 2}},
        {true, {1, 5, 0, 0}, {9, 9, 0, 0}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.challenge ? "challenge, " : "plain, ") << c.saved[0] << c.saved[1]
                                        << c.saved[2] << c.saved[3]);
        data()->setUserSkill1Level(c.saved[0]);
        data()->setUserSkill2Level(c.saved[1]);
        data()->setUserSkill3Level(c.saved[2]);
        data()->setUserSkill4Level(c.saved[3]);
        GameConfig::getInstance()->setComboWinTryFaceMask(0);
        GameConfig::getInstance()->setIsChallengeEpicMode(c.challenge);
        startBattle();
        const std::array<int, 4> levels = {
            battle->getSkill1Level(), battle->getSkill2Level(), battle->getSkill3Level(), battle->getSkill4Level()};
        EXPECT_EQ(levels, c.inBattle);
        EXPECT_EQ(skillButtons(), c.buttons);
        endBattle();
    }
}

} // namespace
