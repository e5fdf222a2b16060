// The face-mask skills that launch projectiles: the attacks from the worn mask's property 1,
// placement, bubbles, the shot events, the arrow rain, the iron man's beam and the mine ball.
#include <algorithm>

#include "SkillsFixture.h"
#include "base/LegacyString.h"
#include "battle/CannonShells.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"

namespace {

using skilltest::SkillsFixture;

// Launches each projectile skill directly on the battle and examines the shots it added: kind,
// attack, drawing order, opacity, bubble, sound and event. The helper fire returns just those new
// shots, which the tests then inspect on the spot or hold by reference while frames run. Later
// tests follow arrows, beams and mode variants through time, so there the order of launching,
// resetting modes and stepping matters.
class MaskSkillsTest : public SkillsFixture {
protected:
    // Notes the number of shots before the call and returns those added after it. The pointers
    // hold no reference, so a test that runs frames afterwards has to keep the shots alive itself.
    std::vector<CannonBall*> fire(void (GameScene::*skill)())
    {
        const ssize_t mark = shotCount();
        (battle->*skill)();
        return shotsSince(mark);
    }
};

TEST_F(MaskSkillsTest, ProjectileSkillsByTheirMasks)
{
    // One row per skill. zAbove is what the drawing order adds to the hero's line, bubble and
    // shotEvent say whether the skill shows or sends one, and fadesIn whether the shot starts
    // invisible.
    struct Case {
        const char* name;
        int mask;
        void (GameScene::*skill)();
        int bulletID;
        float attack; // 0: the kind's own
        float zAbove;
        bool bubble;
        bool shotEvent;
        bool fadesIn;
    };
    const Case cases[] = {
        {"tree", 15, &GameScene::startSkill1, 4, 0.0f, 0.0f, true, false, true},
        {"catapult stone", 8, &GameScene::startSkill7, 10, 222.0f, 300.0f, true, true, false},
        {"chick", 11, &GameScene::startSkill8, 18, 0.0f, 0.0f, true, true, false},
        {"iron ball", 18, &GameScene::startSkill10, 13, 333.0f, 400.0f, true, true, true},
        {"sting", 13, &GameScene::startSkill12, 15, 0.0f, 0.0f, false, false, true},
        {"mine ball", 23, &GameScene::startSkill15, 26, 444.0f, 100.0f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBattle(c.mask);
        battle->setGameVSState(GameScene::kVsLocalField);
        // Skill 3 is used here just for its bubble, which lets the checks below tell replacing,
        // clearing and leaving apart. Its event and sound are discarded right after.
        battle->startSkill3(); // an earlier bubble
        RecordingOnlineSenders::shared()->clear();
        sounds();
        e2d::Node* earlier = bubbles().front();

        const std::vector<CannonBall*> shots = fire(c.skill);
        ASSERT_EQ(shots.size(), 1u);
        CannonBall* ball = shots.front();
        EXPECT_EQ(ball->getBulletID(), c.bulletID);
        if (c.attack != 0.0f) {
            EXPECT_FLOAT_EQ(ball->getBaseAttack(), c.attack);
            EXPECT_FLOAT_EQ(ball->getAttack(), c.attack);
        }
        EXPECT_EQ(ball->getParent(), field);
        // The sum is cut to a whole number after adding, as the drawing order is an int.
        EXPECT_EQ(ball->getLocalZOrder(), static_cast<int>(line() + c.zAbove));
        // (The catapult stone's own node is never drawn.)
        if (c.bulletID != 10) {
            EXPECT_EQ(ball->getOpacity(), c.fadesIn ? 0 : 255);
        }
        // A skill with a bubble replaces the earlier one; the mine ball clears it; the sting
        // leaves it.
        const std::vector<e2d::Node*> now = bubbles();
        if (c.bubble) {
            ASSERT_EQ(now.size(), 1u);
            EXPECT_NE(now.front(), earlier);
        } else if (c.bulletID == 26) {
            EXPECT_TRUE(now.empty());
        } else {
            // The very same node must still be there, not a new bubble in its place.
            EXPECT_EQ(now, std::vector<e2d::Node*>{earlier});
        }
        EXPECT_TRUE(sounds().empty()) << "no firing sound";
        EXPECT_EQ(events().size(), c.shotEvent ? 1u : 0u);
        if (c.shotEvent && !events().empty()) {
            // A match at position 0 tests the beginning alone; the rest of the event is left open.
            // The space after the ID keeps a longer number with the same first digits from
            // matching.
            EXPECT_EQ(events().front().rfind("bulletFireSelector " + std::to_string(c.bulletID) + " ", 0), 0u);
        }
        if (c.bulletID == 10) {
            // Only the turning picture fades in.
            auto* stone = dynamic_cast<BulletMCatapult*>(ball);
            ASSERT_NE(stone->SpinSprite, nullptr);
            EXPECT_EQ(stone->SpinSprite->getOpacity(), 0);
            // The stone takes its direction from the cannon at the moment of launch.
            EXPECT_FLOAT_EQ(stone->getFireAngle(), battle->getCannon()->getAngle());
        }
        if (c.bulletID == 26) {
            EXPECT_FLOAT_EQ(ball->getScale(), 0.5f);
        }
        // The online state is taken back before the next case starts its battle.
        battle->setGameVSState(GameScene::kVsSinglePlayer);
    }
}

TEST_F(MaskSkillsTest, TheIronBallCountsForItsTask)
{
    startBattle(18);
    battle->startSkill10();
    battle->startSkill10();
    // One count per launch: no frame runs between or after the calls, so a hit is not needed for
    // it.
    EXPECT_EQ(tasks, (std::vector<std::pair<int, float>>{{10066, 1.0f}, {10066, 1.0f}}));
}

TEST_F(MaskSkillsTest, TwentyArrowsEachWithItsOwnStartWaitAndSound)
{
    startBattle(5);
    // Distances in this skill are divided by the content scale factor, so the expected values are
    // as well.
    const float s = director->getContentScaleFactor();
    const std::vector<CannonBall*> arrows = fire(&GameScene::startSkill11);
    ASSERT_EQ(arrows.size(), 20u);
    // Keeps the arrows alive after they are taken out of the shot array and after they have
    // landed.
    std::vector<e2d::RefPtr<CannonBall>> keep(arrows.begin(), arrows.end());
    std::vector<e2d::Vec2> starts;
    for (CannonBall* ball : arrows) {
        auto* arrow = dynamic_cast<BulletArrow*>(ball);
        ASSERT_NE(arrow, nullptr);
        EXPECT_FLOAT_EQ(arrow->getAttack(), 41.0f);
        EXPECT_EQ(arrow->getLocalZOrder(), static_cast<int>(line()));
        // The start lies in a range that includes -1600 / s and excludes -800 / s.
        EXPECT_GE(arrow->getPositionX(), -1600.0f / s);
        EXPECT_LT(arrow->getPositionX(), -800.0f / s);
        EXPECT_FLOAT_EQ(arrow->getPositionY(), 500.0f / s);
        EXPECT_EQ(arrow->StartPos, arrow->getPosition());
        starts.push_back(arrow->getPosition());
    }
    // Arrows sharing one start would have the same x here.
    EXPECT_NE(starts.front().x, starts.back().x);
    EXPECT_TRUE(sounds().empty()) << "no arrow sounds before its wait ends";
    EXPECT_TRUE(events().empty());
    // Out of the hit pass, each arrow flies its whole path.
    for (CannonBall* arrow : arrows)
        battle->getCannonBallArray()->removeObject(arrow);

    // Spread over the first second, one sound per arrow.
    int heard = 0;
    std::vector<int> perFrame;
    // Sixty-two frames cover the second over which the waits are spread, with a little to spare.
    for (int frame = 0; frame < 62; ++frame) {
        runner->step();
        int now = 0;
        // Reading the sounds empties the list, so a sound is counted in the frame that played it
        // and not again.
        for (const std::string& sound : sounds())
            now += sound == "arrow_fire.mp3";
        heard += now;
        perFrame.push_back(now);
    }
    EXPECT_EQ(heard, 20);
    // Twenty sounds in one frame would mean that the arrows share one wait.
    EXPECT_LT(*std::max_element(perFrame.begin(), perFrame.end()), 20);

    // The last arrow has landed by 3.3 s: 1950 / s to the right of its start, on the line.
    seconds(2.3f);
    for (std::size_t i = 0; i < keep.size(); ++i) {
        // The flight has a fixed length, so the spread of the starts carries over to the landing
        // points: from -1600 / s an arrow lands at 350 / s, from -1000 / s at 950 / s.
        EXPECT_NEAR(keep[i]->getPositionX(), starts[i].x + 1950.0f / s, 0.5f);
        EXPECT_NEAR(keep[i]->getPositionY(), line(), 0.5f);
    }
}

TEST_F(MaskSkillsTest, TheMirroredFieldsArrowsAreSilent)
{
    startBattle(5);
    battle->setGameVSState(GameScene::kVsMirroredField);
    std::vector<CannonBall*> arrows = fire(&GameScene::startSkill11);
    std::vector<e2d::RefPtr<CannonBall>> keep(arrows.begin(), arrows.end());
    // Longer than the second in which the arrows sound on an ordinary field, so silence here is
    // not just a wait that has yet to end.
    seconds(1.1f);
    // Other sounds may occur in that time, so the arrow's own is looked for instead of expecting
    // an empty list.
    for (const std::string& sound : sounds())
        EXPECT_NE(sound, "arrow_fire.mp3");
}

TEST_F(MaskSkillsTest, TheIronManTwiceLeavesTwoBeamsAndSevenSeconds)
{
    startBattle(20);
    const std::vector<CannonBall*> first = fire(&GameScene::startSkill14);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.front()->getBulletID(), 17);
    EXPECT_EQ(first.front()->getPosition(), battle->getPerson()->getPosition());
    EXPECT_EQ(first.front()->getLocalZOrder(), static_cast<int>(line()));
    EXPECT_TRUE(battle->getIsIronMan());
    seconds(3.0f);
    // Three of the seven seconds are gone; the tolerance covers the rounding to whole frames.
    EXPECT_NEAR(battle->getIronManTimer(), 4.0f, 0.05f);
    const ssize_t mark = shotCount();
    battle->startSkill14();
    // The second use sets the time back to 7 and does not add to the 4 still left.
    EXPECT_FLOAT_EQ(battle->getIronManTimer(), 7.0f);
    int beams = 0;
    // From 0 on means the whole shot array, so the beam of the first use is counted too.
    for (CannonBall* ball : shotsSince(0))
        beams += dynamic_cast<BulletLaser*>(ball) != nullptr;
    EXPECT_EQ(beams, 2);
    EXPECT_EQ(shotCount(), mark + 1);
    EXPECT_TRUE(events().empty());

    // The frame counts the 7 s down and ends the iron man; the hit pass then takes the beams.
    seconds(7.5f);
    EXPECT_FALSE(battle->getIsIronMan());
    for (CannonBall* ball : shotsSince(0))
        EXPECT_EQ(dynamic_cast<BulletLaser*>(ball), nullptr);
}

TEST_F(MaskSkillsTest, FuryAndSnowballVariantsOfTheMaskSkills)
{
    // Whether a variant changed a skill's flight shows in how far it has gone after a while.
    struct Case {
        // Each row gives a skill with its mask and says whether the snowball mode and the fury
        // mode alter how far its shot travels.
        const char* name;
        int mask;
        void (GameScene::*skill)();
        bool snowChanges;
        bool furyChanges;
    };
    const Case cases[] = {
        {"tree", 15, &GameScene::startSkill1, true, true},
        {"catapult stone", 8, &GameScene::startSkill7, true, false},
        {"chick", 11, &GameScene::startSkill8, true, true},
        {"iron ball", 18, &GameScene::startSkill10, true, true},
        {"sting", 13, &GameScene::startSkill12, false, false},
        {"mine ball", 23, &GameScene::startSkill15, true, false},
    };
    startBattle();
    // A fixed angle for all launches, so that differences in travel come from the mode and not
    // from the aim.
    battle->getCannon()->setAngle(40.0f);
    runner->step();
    // Launches with the modes as they stand, sets both back to 0 at once and lets the shot fly for
    // 20 frames. What differs is therefore what the shot took on at launch, and the next launch
    // begins from plain modes. The result is the way from its own start, so different starting
    // points do not matter.
    auto travel = [this](void (GameScene::*skill)()) {
        std::vector<CannonBall*> shots = fire(skill);
        EXPECT_EQ(shots.size(), 1u);
        // The reference keeps the shot readable even if it leaves the battle during these frames.
        e2d::RefPtr<CannonBall> keep(shots.front());
        const e2d::Vec2 start = keep->getPosition();
        battle->setGameMode(0);
        battle->getCannon()->setCannonMode(0);
        runner->run(20);
        return keep->getPosition() - start;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One battle serves the whole table, with the worn mask exchanged in place.
        battle->setFaceMaskID(c.mask);
        const e2d::Vec2 plain = travel(c.skill);
        battle->setGameMode(1);
        const e2d::Vec2 snow = travel(c.skill);
        // The game mode is already back at 0 from the previous travel, so this launch is fury
        // alone and not fury with snowball.
        battle->getCannon()->setCannonMode(1);
        const e2d::Vec2 fury = travel(c.skill);
        // More than one unit apart counts as changed; anything smaller is treated as the same
        // flight.
        EXPECT_EQ(plain.distance(snow) > 1.0f, c.snowChanges);
        EXPECT_EQ(plain.distance(fury) > 1.0f, c.furyChanges);
    }
}

TEST_F(MaskSkillsTest, AttackSkillsWithoutPropertyOneKeepTheirKindsAttack)
{
    // Mask 18 has no level 7: the skills that read property 1 keep their kind's attack.
    startBattle(18, 7);
    // Makes sure the level is really absent, since with usable data the checks below would test
    // something else.
    ASSERT_EQ(battle->getFaceMaskLevelDTO(), nullptr);
    testing::internal::CaptureStdout();
    std::vector<CannonBall*> shots = fire(&GameScene::startSkill10);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(shots.size(), 1u);
    // The kind has an attack of its own, so a missing property must not turn it into 0.
    EXPECT_GT(shots.front()->getBaseAttack(), 0.0f);
    EXPECT_FLOAT_EQ(shots.front()->getAttack(), shots.front()->getBaseAttack());
    EXPECT_NE(log.find("no property 1"), std::string::npos) << log;
}

} // namespace
