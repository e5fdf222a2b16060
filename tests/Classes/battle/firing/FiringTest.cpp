// One shot of the cannon: its strength from the weapon row, the face-mask variants, the muzzle
// flash, the launch by kind and mode, and the online shot counter of the two online fields.
#include <algorithm>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "2d/SpriteFrameCache.h"
#include "FiringFixture.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "battle/CDBulletFireAction.h"
#include "battle/CannonBall.h"
#include "battle/CannonShells.h"
#include "battle/SnowBullets.h"
#include "data/FaceMaskInfo.h"
#include "toolkit/BattleSound.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/OnlineSenders.h"

namespace {

using firingtest::FiringFixture;

// The snow shot's own picture is not drawn yet; this one borrows the plain ball's so that its
// launch can be seen.
class PaintedSnow : public BulletSnow {
public:
    // Follows the library's create pattern: a failed load deletes the object and gives null, and a
    // good one is handed to the autorelease pool, so the caller must add it to a parent or retain
    // it to keep it.
    static PaintedSnow* create()
    {
        auto* snow = new PaintedSnow();
        if (!snow->initWithFile("bullet_normal_1.png")) {
            delete snow;
            return nullptr;
        }
        snow->autorelease();
        return snow;
    }
};

class FiringTest : public FiringFixture {
protected:
    // The shot counter and the recorded calls live in shared objects that outlast a test. They are
    // reset here and again in TearDown, so neither an earlier test's shots nor this one's are
    // counted elsewhere.
    void SetUp() override
    {
        FiringFixture::SetUp();
        runningBattle();
        battle->setSkill1Level(3); // the row's attack is 55
        GameConfig_Opponent::getInstance()->setBulletUDID(0);
        RecordingOnlineSenders::shared()->clear();
    }
    void TearDown() override
    {
        GameConfig_Opponent::getInstance()->setBulletUDID(0);
        RecordingOnlineSenders::shared()->clear();
        FiringFixture::TearDown();
    }

    // Puts on a mask with its two level properties, stored as text under the keys "1" and "2"; 50
    // becomes "50". The id and the level record are set together because a shot may need both: the
    // id picks the variant, the properties its percentage.
    void wearMask(int id, float p1, float p2)
    {
        battle->setFaceMaskID(id);
        FaceMaskLevelInfo* level = FaceMaskLevelInfo::create();
        e2d::__Dictionary* properties = e2d::__Dictionary::create();
        properties->setObject(e2d::__String::createWithFormat("%g", p1), "1");
        properties->setObject(e2d::__String::createWithFormat("%g", p2), "2");
        level->setPropertyDic(properties);
        battle->setFaceMaskLevelDTO(level);
    }

    // The projectiles one shot adds to the list, in the order they were set up.
    std::vector<CannonBall*> fire()
    {
        // New shots are told from old ones by position alone, which relies on a shot being
        // appended to the list and on nothing leaving it during the call. No frame runs in
        // between.
        const ssize_t before = battle->getCannonBallArray()->count();
        battle->fireBulletSelector();
        std::vector<CannonBall*> shots;
        for (ssize_t i = before; i < battle->getCannonBallArray()->count(); ++i)
            shots.push_back(dynamic_cast<CannonBall*>(battle->getCannonBallArray()->getObjectAtIndex(i)));
        return shots;
    }

    // Counts direct children that are sprites; pictures nested deeper, or children of other kinds,
    // do not add to it.
    static int spriteChildren(e2d::Node* node)
    {
        return static_cast<int>(std::count_if(node->getChildren().begin(), node->getChildren().end(),
            [](e2d::Node* child) { return dynamic_cast<e2d::Sprite*>(child) != nullptr; }));
    }

    // The total since the runner started, not since the last shot, so the tests compare it with an
    // earlier count or add up as they go.
    int firingSounds() const
    {
        const auto& effects = runner->sounds().effects();
        return static_cast<int>(std::count(effects.begin(), effects.end(), "cannon_fire.mp3"));
    }

    // A flash carries no tag or name to look for, so it is picked out by its z-order of 1 together
    // with its anchor of (0.25, 0.5). Changing either in the game makes this list come back empty.
    std::vector<e2d::Node*> muzzleFlashes() const
    {
        std::vector<e2d::Node*> out;
        for (e2d::Node* child : battle->getChildren())
            if (child->getLocalZOrder() == 1 && child->getAnchorPoint() == e2d::Vec2(0.25f, 0.5f))
                out.push_back(child);
        return out;
    }

    // Left in world space because the flash is compared with it directly. For a ball, which is a
    // child of the play layer, the callers convert the point into that layer first.
    e2d::Vec2 muzzleInWorld() const
    {
        skel::Bone* bone = cannon()->getFireBone();
        return cannon()->getCannonSkeleton()->getParent()->convertToWorldSpace(e2d::Vec2(bone->worldX, bone->worldY));
    }
};

TEST_F(FiringTest, AShotTakesItsAttackFromTheWeaponRowOfItsLevel)
{
    struct Case {
        int level;
        float attack;
        bool logged;
    };
    // Levels outside the table read its nearest end, with a log line, instead of memory
    // outside it.
    const Case cases[] = {
        {1, 20, false}, {3, 55, false}, {9, 240, false}, {0, 20, true}, {-4, 20, true}, {12, 240, true}};
    for (const Case& c : cases) {
        battle->setSkill1Level(c.level);
        // The capture is closed straight after the one shot, so the text searched below belongs to
        // this level and no assertion output is swallowed.
        testing::internal::CaptureStdout();
        std::vector<CannonBall*> shots = fire();
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_EQ(shots.size(), 1u) << c.level;
        const CannonBall* shot = shots[0];
        // The exact type is compared because a cast to CannonBall would also accept the special
        // shots built on it.
        EXPECT_EQ(typeid(*shot), typeid(CannonBall)) << c.level;
        EXPECT_FLOAT_EQ(shot->getBaseAttack(), c.attack) << c.level;
        EXPECT_FLOAT_EQ(shot->getAttack(), c.attack) << c.level;
        EXPECT_FLOAT_EQ(shot->getScale(), 0.55f) << c.level;
        EXPECT_EQ(log.find("weapon-1 level") != std::string::npos, c.logged) << c.level << ": " << log;
    }
    // The fury factor multiplies the row's attack.
    battle->setSkill1Level(3);
    battle->setBulletAttackScale(1.2f);
    EXPECT_FLOAT_EQ(fire()[0]->getAttack(), 55.0f * 1.2f);
}

// Fires one shot for each mask and state and checks its class, attack and pictures. The variants
// differ in where the factor comes from: the big shot uses the mask's second property, 55 * 150 %
// = 82.5, while masks 12 and 16 use the god factor, 55 * 2 = 110 and 55 * 1.5 = 82.5.
TEST_F(FiringTest, TheWornFaceMaskChoosesTheShot)
{
    enum class Kind { Plain, Big, Catapult };
    struct Case {
        const char* name;
        int mask;
        bool charged;
        float god;
        // Matters in the mask 12 rows, where 1 gives the halo and 2 does not. The charged mask 16
        // row shows its halo with 0.
        int godGhost;
        Kind kind;
        float attack;
        bool halo;
    };
    // p1 50, p2 150; the row's attack 55.
    const Case cases[] = {
        {"no mask", 0, false, 1, 0, Kind::Plain, 55, false},
        {"mask 4 without its charge", 4, false, 1, 0, Kind::Plain, 55, false},
        {"mask 4 charged: the big shot at p2 percent", 4, true, 1, 0, Kind::Big, 82.5f, false},
        {"mask 6: the bouncing shot", 6, false, 1, 0, Kind::Catapult, 55, false},
        {"mask 12: the god factor", 12, false, 2, 0, Kind::Plain, 110, false},
        {"mask 12 god power: the halo", 12, true, 2, 1, Kind::Plain, 110, true},
        {"mask 12 ghost power: no halo", 12, true, 2, 2, Kind::Plain, 110, false},
        {"mask 16: the god factor", 16, false, 1.5f, 0, Kind::Plain, 82.5f, false},
        {"mask 16 god skill: the halo", 16, true, 1.5f, 0, Kind::Plain, 82.5f, true},
    };
    for (const Case& c : cases) {
        // Mask, charge, factor and god state are all written before the shot, so no row depends on
        // what the one before it left behind.
        wearMask(c.mask, 50, 150);
        battle->setMaskSkillActive(c.charged);
        battle->setGodAttackScale(c.god);
        battle->setFaceGod_Ghost_State(c.godGhost);
        std::vector<CannonBall*> shots = fire();
        ASSERT_EQ(shots.size(), 1u) << c.name;
        CannonBall* shot = shots[0];
        // A plain ball needs the exact type, or a big or bouncing shot fired by mistake would
        // pass. The other two need only be castable to their class.
        switch (c.kind) {
        case Kind::Plain: EXPECT_EQ(typeid(*shot), typeid(CannonBall)) << c.name; break;
        case Kind::Big: EXPECT_NE(dynamic_cast<BulletBig*>(shot), nullptr) << c.name; break;
        case Kind::Catapult: EXPECT_NE(dynamic_cast<BulletCatapult*>(shot), nullptr) << c.name; break;
        }
        EXPECT_FLOAT_EQ(shot->getAttack(), c.attack) << c.name;
        EXPECT_FLOAT_EQ(shot->getScale(), 0.55f) << c.name;
        // The halo and the catapult's glow are the only pictures a shot carries.
        EXPECT_EQ(spriteChildren(shot), c.halo || c.kind == Kind::Catapult ? 1 : 0) << c.name;
        // Holds for both mask 4 rows: the uncharged one had nothing to use, and the charged one
        // must have spent it on this single shot, so that the next is plain again.
        if (c.mask == 4) {
            EXPECT_FALSE(battle->getMaskSkillActive()) << c.name << ": the charge is used up";
        }
        if (c.kind == Kind::Catapult) {
            // The sprite count above has just shown that the shot carries one picture; the glow is
            // looked for as its last child.
            e2d::Node* glow = shot->getChildren().back();
            EXPECT_EQ(glow->getLocalZOrder(), 1);
            EXPECT_FLOAT_EQ(glow->getScale(), 1.6f);
            // It runs through its four pictures.
            e2d::Texture2D* first = dynamic_cast<e2d::Sprite*>(glow)->getTexture();
            runner->run(3);
            EXPECT_NE(dynamic_cast<e2d::Sprite*>(glow)->getTexture(), first);
        }
        battle->setMaskSkillActive(false);
        battle->setGodAttackScale(1.0f);
    }
}

TEST_F(FiringTest, FaceMaskOneFiresTwinBallsAtItsShareOfTheAttack)
{
    wearMask(1, 50, 0);
    // Two factors show where the rounding happens. At 1.2 the attack must be 28 * 1.2 = 33.6;
    // scaling first would give half of 66, which is 33.
    for (float scale : {1.0f, 1.2f}) {
        battle->setBulletAttackScale(scale);
        std::vector<CannonBall*> shots = fire();
        ASSERT_EQ(shots.size(), 2u);
        // B is set up first: it spins about its lower end, A about its upper end.
        EXPECT_EQ(shots[0]->getAnchorPoint(), e2d::Vec2(0.5f, 0.0f));
        EXPECT_EQ(shots[1]->getAnchorPoint(), e2d::Vec2(0.5f, 1.0f));
        for (CannonBall* shot : shots) {
            EXPECT_EQ(typeid(*shot), typeid(CannonBall));
            // ceil(50 % of 55) = 28, before the fury factor.
            EXPECT_FLOAT_EQ(shot->getAttack(), 28.0f * scale);
            EXPECT_FLOAT_EQ(shot->getScale(), 0.45f);
            EXPECT_EQ(shot->getOpacity(), 0);
            EXPECT_EQ(spriteChildren(shot), 1) << "the small ball at its centre";
            // Each twin must carry a flight of its own, or one of the pair would be left standing
            // at the muzzle.
            EXPECT_NE(shot->getActionByTag(CannonBall::kFlightTag), nullptr);
        }
    }
}

TEST_F(FiringTest, EveryShotFlashesAtTheMuzzleAlongTheBarrel)
{
    aimAt(60.0f);
    // With no flash there beforehand, the one found after the shot must be its own.
    ASSERT_TRUE(muzzleFlashes().empty());
    fire();
    std::vector<e2d::Node*> flashes = muzzleFlashes();
    ASSERT_EQ(flashes.size(), 1u);
    auto* flash = dynamic_cast<e2d::Sprite*>(flashes[0]);
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->getRotation(), cannon()->getAngle() - 90.0f);
    // Worked out by hand beside the line above: an angle of 60 from upright gives 60 - 90 = -30.
    // Positive rotation is clockwise in the library, so the flash is tilted 30 degrees up from
    // level, like the barrel.
    EXPECT_NEAR(flash->getRotation(), -30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(flash->getScale(), 1.0f);
    EXPECT_NEAR(flash->getPositionX(), muzzleInWorld().x, 1e-3f);
    EXPECT_NEAR(flash->getPositionY(), muzzleInWorld().y, 1e-3f);
    e2d::SpriteFrameCache* frames = e2d::SpriteFrameCache::getInstance();
    // Read before any frame has run, this is the picture the flash is created with. The animation
    // replaces it at the first step, which is why 0 is missing from the list checked at the end.
    EXPECT_TRUE(flash->isFrameDisplayed(frames->getSpriteFrameByName("cannon_Attack_Fire_0.png")));

    // It plays frames 2 to 9, never 1, and then leaves.
    flash->retain();
    std::vector<int> shown;
    // The loop ends when the flash leaves its parent. The limit of 120 steps keeps a flash that
    // never leaves from hanging the test; the parent check after the loop then fails. The retain
    // above keeps the sprite readable once the layer has let go of it.
    for (int n = 0; n < 120 && flash->getParent(); ++n) {
        runner->step();
        for (int f = 0; f <= 9; ++f) {
            char name[40];
            std::snprintf(name, sizeof name, "cannon_Attack_Fire_%d.png", f);
            // A picture held for several steps is noted once, but one that came back later would
            // be noted again, so the list checks the order as well as the set.
            if (flash->isFrameDisplayed(frames->getSpriteFrameByName(name)) && (shown.empty() || shown.back() != f))
                shown.push_back(f);
        }
    }
    EXPECT_EQ(flash->getParent(), nullptr);
    flash->release();
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
}

// Hands a ball of each kind straight to `setCannonBallInfo`, without the selector, and checks
// where it is put and which flight it gets. Fury decides between arc and line; the kind, the
// snowball mode and auto-aim decide the speeds.
TEST_F(FiringTest, TheLaunchFollowsTheKindTheModeAndAutoAim)
{
    enum class Ball { Plain, Big, Snow };
    enum class Flight { Arc, Line };
    struct Case {
        const char* name;
        Ball ball;
        bool fury, snowMode, autoAim;
        Flight flight;
        float speedScale;
        e2d::Vec2 launchSpeed;
    };
    // Launch speeds across and up. The slower pair is expected only in the snowball mode without
    // fury or auto-aim; in fury even a snow shot leaves at the plain speed.
    const e2d::Vec2 plain(550, 570), snow(450, 470);
    const Case cases[] = {
        {"a plain ball", Ball::Plain, false, false, false, Flight::Arc, 1.7f, plain},
        {"a plain ball in fury: only the straight line", Ball::Plain, true, false, false, Flight::Line, 1.7f, plain},
        {"a big shot", Ball::Big, false, false, false, Flight::Arc, 1.7f, plain},
        {"a big shot in the snowball mode", Ball::Big, false, true, false, Flight::Arc, 1.7f, snow},
        {"a big shot in fury ends on the straight line", Ball::Big, true, false, false, Flight::Line, 1.7f, plain},
        {"a snow shot: its own arc", Ball::Snow, false, true, false, Flight::Arc, 1.0f, snow},
        {"a snow shot in fury ends on the straight line", Ball::Snow, true, true, false, Flight::Line, 1.7f, plain},
        {"auto-aim: the plain arc for every kind", Ball::Snow, false, true, true, Flight::Arc, 1.7f, plain},
        {"auto-aim in fury", Ball::Big, true, false, true, Flight::Line, 1.7f, plain},
    };
    for (const Case& c : cases) {
        // The list is emptied before `aimAt` because auto-fire may still be on from the case
        // before. A monster left in reach could then draw a shot or turn the barrel during the
        // frame that `aimAt` steps.
        battle->getMonsterArray()->removeAllObjects();
        aimAt(55.0f);
        setFury(c.fury);
        battle->setGameMode(c.snowMode ? 1 : 0);
        battle->isAutoFire = c.autoAim;
        // Placed at the height of the ground line and after the frame, so it stands exactly here
        // when the angle is worked out.
        if (c.autoAim)
            addMonster(600, battle->getGame()->monsterPointPos.y);

        CannonBall* ball = nullptr;
        switch (c.ball) {
        case Ball::Plain: ball = CannonBall::create(); break;
        case Ball::Big: ball = BulletBig::create(); break;
        case Ball::Snow: ball = PaintedSnow::create(); break;
        }
        ASSERT_NE(ball, nullptr) << c.name;
        // Must be worked out before the launch: auto-aim turns the barrel during the call, and
        // both the muzzle and the barrel's own angle depend on how it stands.
        const float expectedAngle = c.autoAim
            ? battle->autoSetCannonAngle(battle->getGame()->convertToNodeSpace(muzzleInWorld()))
            : cannon()->getAngle();
        battle->setCannonBallInfo(ball);

        EXPECT_EQ(ball->getParent(), battle->getGame()) << c.name;
        // The depth is 600 above the ground line's y, cut to a whole number.
        EXPECT_EQ(ball->getLocalZOrder(), static_cast<int>(battle->getGame()->monsterPointPos.y + 600)) << c.name;
        EXPECT_EQ(battle->getCannonBallArray()->getLastObject(), ball) << c.name;
        const e2d::Vec2 muzzle = battle->getGame()->convertToNodeSpace(muzzleInWorld());
        EXPECT_NEAR(ball->getPositionX(), muzzle.x, 1e-3f) << c.name;
        EXPECT_NEAR(ball->getPositionY(), muzzle.y, 1e-3f) << c.name;

        e2d::Action* action = ball->getActionByTag(CannonBall::kFlightTag);
        auto* arc = dynamic_cast<CDBulletFireAction*>(action);
        auto* line = dynamic_cast<CDBulletFireFuryAction*>(action);
        // Also guards the lines below, which read from `line` whenever `arc` is null: once this
        // holds, the pointer they choose is set.
        ASSERT_TRUE(c.flight == Flight::Arc ? arc != nullptr : line != nullptr) << c.name;
        EXPECT_FLOAT_EQ(arc ? arc->SpeedScale : line->SpeedScale, c.speedScale) << c.name;
        EXPECT_EQ(arc ? arc->LaunchSpeed : line->LaunchSpeed, c.launchSpeed) << c.name;
        EXPECT_FLOAT_EQ(arc ? arc->Angle : line->Angle, expectedAngle) << c.name;
        // Auto-aim turns the barrel to its angle first.
        if (c.autoAim) {
            // Without this the case could pass with nothing in reach, since the barrel would
            // simply stay at 55 and the angles would agree.
            EXPECT_NE(static_cast<int>(expectedAngle), 55) << c.name << ": the monster is in reach";
            EXPECT_NEAR(cannon()->getGunBone()->rotation, 90.0f - expectedAngle, 1e-4f) << c.name;
        } else
            EXPECT_NEAR(expectedAngle, 55.0f, 1e-3f) << c.name;
    }
    battle->getMonsterArray()->removeAllObjects();
    battle->isAutoFire = false;
    battle->setGameMode(0);
}

// Follows one counter through three states of the field. It also separates three things a shot
// does: launching balls, reporting them and making a sound, since twin balls are two reports but
// one sound, and the mirrored field still launches.
TEST_F(FiringTest, TheLocalOnlineFieldNumbersEachShotBeforeReportingItAndTheMirroredFieldIsSilent)
{
    const std::vector<std::string>& calls = RecordingOnlineSenders::shared()->calls();
    // Drops the last space-separated word of a recorded call and leaves the name, the first value
    // and the shot's number to compare.
    auto reported = [&](size_t i) { return calls[i].substr(0, calls[i].rfind(' ')); };

    battle->setGameVSState(GameScene::kVsSinglePlayer);
    fire();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(firingSounds(), 1);

    battle->setGameVSState(GameScene::kVsLocalField);
    // Starting from 6, the first report must carry 7: the counter goes up before the call is made,
    // not after it.
    GameConfig_Opponent::getInstance()->setBulletUDID(6);
    fire();
    fire();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(reported(0), "bulletFireSelector 1 7");
    EXPECT_EQ(reported(1), "bulletFireSelector 1 8");
    EXPECT_EQ(firingSounds(), 3);
    // Each twin ball is a shot of its own.
    wearMask(1, 50, 0);
    // The twins take 9 and 10, one number each, while the sound count rises only from 3 to 4.
    fire();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(firingSounds(), 4);
    EXPECT_EQ(reported(2), "bulletFireSelector 1 9");
    EXPECT_EQ(reported(3), "bulletFireSelector 1 10");
    EXPECT_EQ(GameConfig_Opponent::getInstance()->getBulletUDID(), 10);

    battle->setGameVSState(GameScene::kVsMirroredField);
    // The mask is still worn, so two balls are launched here as well. The counter stays at 10, the
    // calls at four and the sounds at four.
    EXPECT_EQ(fire().size(), 2u);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(GameConfig_Opponent::getInstance()->getBulletUDID(), 10);
    EXPECT_EQ(firingSounds(), 4);
}

TEST_F(FiringTest, TheRunningFrameFiresAtAMonsterInReachAndAutoAimTurnsTheBarrel)
{
    // Done before auto-fire is switched on, so that the frame it steps cannot fire.
    aimAt(50.0f);
    battle->isAutoFire = true;
    const e2d::Vec2 at(battle->getGame()->flagPos.x - 150.0f, battle->getGame()->monsterPointPos.y);
    addMonster(at.x, at.y);
    // Taken while the barrel still stands at 50, from the same muzzle the coming frame starts
    // with. Asked again after the step it would start from the turned barrel.
    const float aim = battle->autoSetCannonAngle(battle->getGame()->convertToNodeSpace(muzzleInWorld()));
    ASSERT_NE(static_cast<int>(aim), 50) << "the monster is in reach";

    const int soundsBefore = firingSounds();
    // An expired timer lets the very next frame fire, so one step is enough and exactly one ball
    // is expected.
    battle->setAutoFireTimer(0.0f);
    runner->step();
    ASSERT_EQ(battle->getCannonBallArray()->count(), 1);
    auto* shot = dynamic_cast<CannonBall*>(battle->getCannonBallArray()->getObjectAtIndex(0));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(firingSounds(), soundsBefore + 1);
    EXPECT_NEAR(cannon()->getGunBone()->rotation, 90.0f - aim, 1e-4f);
    auto* arc = dynamic_cast<CDBulletFireAction*>(shot->getActionByTag(CannonBall::kFlightTag));
    ASSERT_NE(arc, nullptr);
    // The flight has the new angle and not the old 50, which shows that the barrel was turned
    // before the ball was launched within the same frame.
    EXPECT_FLOAT_EQ(arc->Angle, aim);
    battle->isAutoFire = false;
    battle->getMonsterArray()->removeAllObjects();
}

} // namespace
