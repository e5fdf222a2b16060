// One monster made from its table row: its kind by id (boats by the row's type), its stats and
// the endless toughness, its place and drawing order from scripted draws, its talk chance, the
// online markers, the thrown entry, the bosses, and ids without a row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "2d/Director.h"
#include "SpawnFixture.h"
#include "battle/CDBulletFireAction.h"
#include "data/MonsterConfig.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterBomb1.h"
#include "monsters/MonsterBomb_Money.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterDragon.h"
#include "monsters/MonsterShip.h"
#include "monsters/MonsterThrow.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"
#include "renderer/TextureCache.h"
#include "screens/HudLayer.h"
#include "toolkit/ScreenSupport.h"

namespace {

using spawntest::SpawnFixture;

// Half of 2^31: multiplied by the factor in fractionOf it gives 0.5, the middle of a drawn range.
constexpr std::uint32_t kHalf = 1u << 30; // r = 0.5

// Turns a scripted raw draw into the fraction that the expected values are built from. The factor
// is 1 / 2^31, so 0 gives 0 and 0x7fffffff gives about 1.
float fractionOf(std::uint32_t raw) { return static_cast<float>(raw) * 4.656613e-10f; }

// The table is keyed by the id's decimal text, and an id without an entry gives null, so tests
// that use the result directly must pass ids the table has. The record is the table's own: a
// change to it reaches later spawns until it is put back.
MonsterInfoDTO* row(int id)
{
    return dynamic_cast<MonsterInfoDTO*>(
        GameConfig::getInstance()->getMonsterDtoDic()->objectForKey(std::to_string(id)));
}

class AddMonsterTest : public SpawnFixture {
protected:
    void SetUp() override
    {
        SpawnFixture::SetUp();
        runningBattle();
    }
    void TearDown() override
    {
        // The random source is shared by the whole process, so scripted draws left over here, also
        // after a failed ASSERT, would feed the next test's battle.
        GameRandom::getInstance()->clearScript();
        SpawnFixture::TearDown();
    }
    // Spawns one monster and returns it, or null when the list did not grow. The newest monster
    // stands at the end of the list; comparing the sizes keeps a refused id from returning an
    // older one.
    MonsterBase* spawn(int id, int type = 1, int udid = 0)
    {
        const size_t before = monsters().size();
        battle->addMonster(type, id, udid);
        return monsters().size() > before ? monsters().back() : nullptr;
    }
    e2d::Vec2 point() const { return battle->getGame()->monsterPointPos; }
};

TEST_F(AddMonsterTest, TheKindComesFromTheIdListsAndBoatsFromTheRowsType)
{
    struct Case {
        int id;
        const std::type_info& kind;
    };
    const Case cases[] = {
        {2, typeid(MonsterBarrier)},
        {43304, typeid(MonsterBarrier)},
        {99, typeid(MonsterCharge)},
        {85, typeid(MonsterBomb1)},
        {12004, typeid(MonsterThrow)},
        {89, typeid(MonsterWizard_1)},
        {90, typeid(MonsterWizard_2)},
        {3107, typeid(MonsterDragon)},
        {99988, typeid(MonsterBomb_Money)},
        {99999, typeid(MonsterBomb_Money)},
        {2111, typeid(MonsterShip)},
        {2112, typeid(MonsterShip2)},
        {1107, typeid(MonsterBase)},
        {83, typeid(MonsterBase)},
    };
    for (const Case& c : cases) {
        MonsterBase* monster = spawn(c.id);
        ASSERT_NE(monster, nullptr) << c.id;
        // The exact type is compared because a dynamic_cast to MonsterBase would also accept its
        // subclasses, while ids 1107 and 83 must give the plain base. The null check above has to
        // come first, since typeid throws on a null pointer's target.
        EXPECT_EQ(typeid(*monster), c.kind) << c.id;
        EXPECT_EQ(monster->getParent(), battle->getGame()) << c.id;
    }

    // The row's boat type wins over the id lists.
    MonsterInfoDTO* barrier = row(2);
    // The row is shared, so its own type is kept and written back straight after the spawn. No
    // assertion stands between the two writes: an early return there would leave id 2 a boat for
    // later tests. With 102 in place, the id that gave a MonsterBarrier above gives a
    // MonsterShip2.
    const int type = barrier->getMonsterType();
    barrier->setMonsterType(102);
    MonsterBase* boat = spawn(2);
    barrier->setMonsterType(type);
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(typeid(*boat), typeid(MonsterShip2));
    EXPECT_FALSE(boat->isTalkPending);
    EXPECT_FALSE(boat->shadowSpr->isVisible());

    auto* dragon = dynamic_cast<MonsterDragon*>(spawn(3107));
    ASSERT_NE(dragon, nullptr);
    EXPECT_FLOAT_EQ(dragon->getSpeedY(), row(3107)->getDragonSpeedY());
    EXPECT_FLOAT_EQ(dragon->getMonsterUpTime(), row(3107)->getDragonUpTime());
}

TEST_F(AddMonsterTest, StatsComeFromTheRowAndTheEndlessModesAddAFifthPerEightWaves)
{
    // Row 7 has blood 100.
    ASSERT_FLOAT_EQ(row(7)->getMonsterBlood(), 100.0f);
    struct Case {
        int mode;
        int waves;
        float blood;
    };
    // Of the modes tried, 1 and 3 add a fifth of the row's blood per full eight waves. Blood 100
    // at 15 waves has one full eight and gives 120; at 23 it has two and gives 140. Negative
    // counts must add nothing: by plain whole-number division −8 and −50 would give 80 and −20.
    const Case cases[] = {
        {1, 7, 100.0f},
        {1, 8, 120.0f},
        {3, 15, 120.0f},
        {3, 16, 140.0f},
        {1, 23, 140.0f},
        {0, 8, 100.0f},
        {2, 16, 100.0f},
        // A counter seeded from a damaged, negative saved count has no full waves.
        {1, -7, 100.0f},
        {3, -8, 100.0f},
        {1, -50, 100.0f},
    };
    for (const Case& c : cases) {
        battle->setGameMode(c.mode);
        GameConfig::getInstance()->setEndlessWaveCount(c.waves);
        MonsterBase* monster = spawn(7);
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->getBlood(), c.blood) << c.mode << " " << c.waves;
        EXPECT_EQ(monster->getMaxblood(), c.blood);
    }

    battle->setGameMode(0);
    MonsterInfoDTO* dto = row(1107);
    MonsterBase* monster = spawn(1107, 1, 9);
    EXPECT_EQ(monster->getMonsterID(), 1107);
    EXPECT_EQ(monster->getMonsterType(), dto->getMonsterType());
    EXPECT_EQ(monster->getMonsterUDID(), 9);
    EXPECT_FLOAT_EQ(monster->getBaseSpeed(), dto->getMonsterBaseSpeed());
    EXPECT_FLOAT_EQ(monster->getMonsterBodyWidth(), dto->getMonsterBodyWidth());
    EXPECT_FLOAT_EQ(monster->getMonsterAddCannonEnergy(), dto->getMonsterAddCannonEnergy());
    EXPECT_FLOAT_EQ(monster->getScale(), dto->getMonsterScale());
    EXPECT_NE(monster->getMonsterSkeleton(), nullptr) << "the row's skeleton files";
}

TEST_F(AddMonsterTest, ThePlaceAndDrawingOrderFollowTheHeightLevelAndTheDrawnOffset)
{
    const float csf = e2d::Director::getInstance()->getContentScaleFactor();
    struct Case {
        int id;
        float height; // over the ground line before the spread; 0 on the ground
        std::uint32_t offsetRaw;
        std::uint32_t spreadRaw;
    };
    const Case cases[] = {
        {1107, 0.0f, 1127428915u, 0},       // yoff = 0.525 × 60 − 29, a fraction: z truncates
        {1107, 0.0f, 0u, 0},                // yoff −29: z 529
        {3107, 210.0f, kHalf, 2000000000u}, // level 2
        {1105, 240.0f, kHalf, 0u},          // level 3
        {4, 290.0f, 0u, 2147483000u},       // level 4
    };
    for (const Case& c : cases) {
        MonsterInfoDTO* dto = row(c.id);
        const bool raised = c.height > 0.0f;
        // A raised monster takes one more draw than one on the ground, for its spread, right after
        // the offset. The scripts must match that order, or later draws would be read for the
        // wrong purpose.
        if (raised)
            GameRandom::getInstance()->script({c.offsetRaw, c.spreadRaw, 0u, 0u});
        else
            GameRandom::getInstance()->script({c.offsetRaw, 0u, 0u});
        MonsterBase* monster = spawn(c.id);
        ASSERT_NE(monster, nullptr) << c.id;
        const float yoff = fractionOf(c.offsetRaw) * dto->getPosOffSetYRan() + dto->getPosOffSetY();
        float y = point().y + yoff;
        // The height is divided by the content scale factor, the spread and the row's offset are
        // not. The spread runs from −5 to +5: the draw 2000000000 is 0.931 and adds 4.31, a draw
        // of 0 takes 5 away.
        if (raised)
            y = point().y + c.height / csf + fractionOf(c.spreadRaw) * 10.0f - 5.0f + yoff;
        EXPECT_EQ(monster->getPosition(), e2d::Vec2(point().x + dto->getMonsterBodyWidth(), y)) << c.id;
        EXPECT_EQ(monster->getLocalZOrder(), static_cast<int>(500.0f - yoff)) << c.id;
        GameRandom::getInstance()->clearScript();
    }
    // Worked from the first two cases: 0.525 × 60 − 29 is 2.5, and 500 − 2.5 is 497.5, cut to 497;
    // a draw of 0 gives −29 and so 529. The lower a monster stands, the further in front it is
    // drawn. The indexes rely on these two being the first on the field.
    EXPECT_EQ(monsters()[0]->getLocalZOrder(), 497);
    EXPECT_EQ(monsters()[1]->getLocalZOrder(), 529);

    // Boats sit 20 lower, but never with the hull behind the skill row: one that would rides
    // 4 points above the row's places.
    auto* hud = dynamic_cast<HudLayer*>(battle->getHud());
    ASSERT_NE(hud, nullptr);
    for (std::uint32_t draw : {0u, 2000000000u}) {
        GameRandom::getInstance()->script({draw, draw});
        auto* boat = dynamic_cast<MonsterShip*>(spawn(2111));
        ASSERT_NE(boat, nullptr);
        const float placed = point().y + row(2111)->getPosOffSetY() +
            static_cast<float>(draw) / 2147483648.0f * row(2111)->getPosOffSetYRan() - 20.0f;
        const float hullBottom = screens::shownExtent(boat->shipSpr).getMinY();
        // Either outcome is accepted, but each has its own rule: a boat at its computed place must
        // clear the skill row by at least 4, and one found elsewhere must have moved up, just far
        // enough to make the gap 4. The hull is measured on the ship sprite as shown, not on the
        // monster's position.
        if (std::fabs(boat->getPositionY() - placed) < 0.01f) {
            EXPECT_GE(hullBottom, hud->skillRowTop() + 4.0f) << draw;
        } else {
            EXPECT_GT(boat->getPositionY(), placed) << draw;
            EXPECT_NEAR(hullBottom, hud->skillRowTop() + 4.0f, 0.01f) << draw;
        }
    }
}

TEST_F(AddMonsterTest, TheTalkChanceDependsOnTheKindAndItsTimerIsFiveToFifteenSeconds)
{
    const std::uint32_t over99 = 2127000000u; // r 0.9905
    const std::uint32_t r96 = 2061584302u;    // r 0.96
    struct Case {
        int id;
        std::uint32_t raw;
        bool talks;
    };
    const Case cases[] = {
        {2, r96, true},                             // a barrier talks above 0.95
        {2, kHalf, false}, {1107, r96, false},      // every other kind above 0.99
        {1107, over99, true}, {3107, over99, true}, // fliers too (one more draw for the height)
        // The draw's ends, and each threshold itself, which does not talk.
        {2, 0u, false}, {2, 2040109440u, false}, {2, 0x7fffffffu, true},          // 0.95f x 2^31
        {1107, 0u, false}, {1107, 2126008832u, false}, {1107, 0x7fffffffu, true}, // 0.99f x 2^31
    };
    for (const Case& c : cases) {
        // The talk draw comes fourth for a raised monster and third for one on the ground, so
        // zeros pad the script to put c.raw on it. The draw after it sets the timer.
        const bool raised = row(c.id)->getMonsterPosHeightLevel() > 1;
        if (raised)
            GameRandom::getInstance()->script({0u, 0u, 0u, c.raw, kHalf});
        else
            GameRandom::getInstance()->script({0u, 0u, c.raw, kHalf});
        MonsterBase* monster = spawn(c.id);
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->isTalkPending, c.talks) << c.id << " " << c.raw;
        if (c.talks) {
            // Five seconds plus 0.5 of the ten-second span is 10.
            EXPECT_FLOAT_EQ(monster->talkTimer, 10.0f) << c.id;
        }
        GameRandom::getInstance()->clearScript();
    }
    // The money flier never talks, whatever the draws.
    GameRandom::getInstance()->script({0u, 0u, over99, over99, over99, over99});
    EXPECT_FALSE(spawn(99990)->isTalkPending);
}

TEST_F(AddMonsterTest, MonstersSentAcrossAnOnlineBattleCarryTheirPlayersMarker)
{
    struct Case {
        int type;
        int vsState;
        const char* marker;
    };
    const Case cases[] = {{1000, 1, "monster_1p.png"}, {2000, 2, "monster_2p.png"}, {1, 0, nullptr}};
    for (const Case& c : cases) {
        MonsterBase* monster = spawn(1107, c.type);
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->getVsState(), c.vsState) << c.type;
        e2d::Sprite* found = nullptr;
        // The texture cache returns the same object for the same file, so comparing pointers finds
        // the marker among the monster's children without a tag or name.
        e2d::Texture2D* texture =
            c.marker ? e2d::Director::getInstance()->getTextureCache()->addImage(c.marker) : nullptr;
        for (e2d::Node* child : monster->getChildren()) {
            auto* sprite = dynamic_cast<e2d::Sprite*>(child);
            if (sprite && texture && sprite->getTexture() == texture)
                found = sprite;
        }
        if (!c.marker)
            continue;
        ASSERT_NE(found, nullptr) << c.marker;
        EXPECT_EQ(found->getAnchorPoint(), e2d::Vec2(0.5f, 0.0f));
        EXPECT_EQ(found->getPosition(), e2d::Vec2(0.0f, monster->getMonsterBodyHeight()));
    }
}

TEST_F(AddMonsterTest, ThrownMonstersEnterInTheAirOnAFanOfLaunchAngles)
{
    // Every draw 0.5: each throw turns the fan by 3 degrees, wrapping past 15.
    std::vector<std::uint32_t> draws(64, kHalf);
    for (std::uint32_t raw : draws)
        GameRandom::getInstance()->script({raw});
    // The angles are −20 less the fan's turn. Five throws take the turn through 3, 6, 9, 12 and
    // 15; the sixth would reach 18, past 15, so it starts again at 3 and gives −23. The turn
    // carries over from one monster to the next, so no other throw may come between these spawns.
    const float expected[] = {-23.0f, -26.0f, -29.0f, -32.0f, -35.0f, -23.0f};
    for (float angle : expected) {
        MonsterBase* monster = spawn(12004);
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->getState(), MonsterBase::kStateInAir);
        EXPECT_TRUE(monster->getIsInvincible());
        auto* flight = dynamic_cast<CDBulletFireAction*>(monster->getActionByTag(1));
        ASSERT_NE(flight, nullptr) << "the flight carries tag 1";
        EXPECT_FLOAT_EQ(flight->Angle, angle);
        EXPECT_EQ(flight->LaunchSpeed, e2d::Vec2(720.0f, 400.0f));
        EXPECT_EQ(flight->DriftGravity, e2d::Vec2(20.0f, 190.0f));
        EXPECT_FLOAT_EQ(flight->getDuration(), 10.0f);
        EXPECT_EQ(flight->Origin, e2d::Vec2(point().x + 150.0f, point().y + 150.0f));
        EXPECT_EQ(monster->getChildByTag(MonsterBase::kTalkTag), nullptr) << "only three ids say something";
    }
    MonsterBase* talker = spawn(1104);
    e2d::Node* bubble = talker->getChildByTag(MonsterBase::kTalkTag);
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->isVisible());
    // The bubble is a child and takes on the monster's scale; the inverse cancels it. At a monster
    // scale of 0.8 the bubble gets 1.25 and shows at its own size.
    EXPECT_FLOAT_EQ(bubble->getScaleY(), 1.0f / talker->getScaleY());
}

TEST_F(AddMonsterTest, EachBossIdMakesItsBossAtItsPlace)
{
    struct Case {
        int id;
        const std::type_info& kind;
        int zBase; // z = (int)(zBase − yoff); 0 for a fixed 200
        bool fixedX;
    };
    const Case cases[] = {
        {992, typeid(MonsterBoss), 500, false},
        {9933, typeid(MonsterBoss_Ship), 500, false},
        {994, typeid(MonsterBoss_3), 200, false},
        {995, typeid(MonsterBoss_SnowBall), 0, true},
        {9913, typeid(MonsterBoss_FireMan), 500, false},
    };
    // Sixteen waves in mode 1 give an ordinary monster 40 per cent more blood, so the plain row
    // value expected below shows that bosses are left out of the bonus.
    battle->setGameMode(1);
    GameConfig::getInstance()->setEndlessWaveCount(16);
    for (const Case& c : cases) {
        MonsterInfoDTO* dto = row(c.id);
        GameRandom::getInstance()->script({kHalf, 0u});
        const size_t before = monsters().size();
        battle->addBOSS(7, c.id);
        ASSERT_EQ(monsters().size(), before + 1) << c.id;
        MonsterBase* boss = monsters().back();
        EXPECT_EQ(typeid(*boss), c.kind) << c.id;
        EXPECT_EQ(boss->getParent(), battle->getGame());
        const float yoff = 0.5f * dto->getPosOffSetYRan() + dto->getPosOffSetY();
        const float x = c.fixedX ? 1000.0f : point().x + dto->getMonsterBodyWidth();
        EXPECT_EQ(boss->getPosition(), e2d::Vec2(x, point().y + yoff)) << c.id;
        // A zBase of 0 marks the fixed order 200, not a base of zero. Id 994 also has 200, but as
        // a base from which the offset is still taken.
        EXPECT_EQ(boss->getLocalZOrder(), c.zBase ? static_cast<int>(static_cast<float>(c.zBase) - yoff) : 200) << c.id;
        EXPECT_EQ(boss->getBlood(), dto->getMonsterBlood()) << "no endless bonus for a boss";
        EXPECT_EQ(boss->getMonsterType(), 7) << "the record's type";
        EXPECT_FLOAT_EQ(boss->getScale(), dto->getMonsterScale());
        if (c.id == 995) {
            EXPECT_TRUE(boss->getIsInvincible()) << "the snowball boss enters invincible";
        }
        EXPECT_EQ(boss->getMonsterUDID(), 0);
        GameRandom::getInstance()->clearScript();
    }
}

TEST_F(AddMonsterTest, AnIdWithoutARowOrABossRecordThatIsNoBossSpawnsNothingAndIsLogged)
{
    const size_t before = monsters().size();
    // Output is caught from here to GetCapturedStdout. No ASSERT stands between the two, since an
    // early return would leave the capture open for the next test.
    testing::internal::CaptureStdout();
    battle->addMonster(1, 123456, 3);
    battle->addMonster(1000, -5, 0);
    battle->addBOSS(1, 654321);
    // Id 1107 has a row, as the tests above use it, but it is no boss: finding a record is not
    // enough for addBOSS.
    battle->addBOSS(1, 1107);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(monsters().size(), before);
    for (const char* id : {"123456", "-5", "654321", "1107"})
        EXPECT_NE(log.find(id), std::string::npos) << id << " in:\n" << log;
}

} // namespace
