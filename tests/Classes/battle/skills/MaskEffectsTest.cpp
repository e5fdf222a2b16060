// The face-mask effects and powers: the god and ghost effects of skills 5 and 6 and of mask
// 12's passive (one effect state, two drivers with their own numbers), mask 4's charged shot,
// the smoke around the hero, the fear of skill 9 and the robot hook of mask 21.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/SpriteBatchNode.h"
#include "SkillsFixture.h"
#include "base/LegacyString.h"
#include "monsters/MonsterRobot.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"
#include "toolkit/GameRandom.h"

namespace {

using rulestest::raw;
using skilltest::SkillsFixture;

// Starts a battle with a chosen mask, triggers its power by a direct call, by its button or by a
// due automatic shot with scripted random draws, then steps frames and checks timers, scales,
// button effects, smoke and sent events. The helpers work as a chain: dueShot makes the passives
// roll, effectOf finds the picture on a button, frameSeconds reads that picture's animation speed
// and puffs counts smoke sprites. Sounds are drained by reading them, while recorded events stay
// until cleared, so a test that uses a power twice has to clear the events in between.
class MaskEffectsTest : public SkillsFixture {
protected:
    // The random generator is shared through getInstance, so draws left unused in its script would
    // reach the next test. They are cleared before the fixture takes the battle down.
    void TearDown() override
    {
        GameRandom::getInstance()->clearScript();
        SkillsFixture::TearDown();
    }

    // The effect sprite (tag 1) of a button, or null.
    static e2d::Sprite* effectOf(SkillBtn* b) { return dynamic_cast<e2d::Sprite*>(b->getChildByTag(1)); }
    // Walks from the sprite to the repeating action under tag -1, to the animation inside it, and
    // to that animation's delay. A null sprite or a broken link gives -1, which fails the caller's
    // comparison instead of crashing the test.
    static float frameSeconds(e2d::Sprite* sprite)
    {
        auto* loop = sprite ? dynamic_cast<e2d::RepeatForever*>(sprite->getActionByTag(-1)) : nullptr;
        auto* animate = loop ? dynamic_cast<e2d::Animate*>(loop->getInnerAction()) : nullptr;
        return animate ? animate->getAnimation()->getDelayPerUnit() : -1.0f;
    }
    // Counts the batch's children with tag 4, adding each comparison as 0 or 1, so other sprites
    // in the same batch do not count.
    static std::size_t puffs(e2d::SpriteBatchNode* batch)
    {
        std::size_t n = 0;
        for (e2d::Node* child : batch->getChildren())
            n += child->getTag() == 4;
        return n;
    }
    // A frame in which the automatic fire is due, with a monster in range.
    void dueShot(std::initializer_list<std::uint32_t> script = {})
    {
        // The level's own monsters come in beyond the right edge, out of range.
        bool inRange = false;
        // A monster counts as in range when it stands left of the flag position.
        for (e2d::Ref* entry : *battle->getMonsterArray())
            inRange |= static_cast<e2d::Node*>(entry)->getPositionX() < field->flagPos.x;
        // A walker is added only when no one is in range, so a test that calls this twenty times
        // does not pile up twenty walkers.
        if (!inRange)
            walker(600.0f);
        // A timer of 0 makes the shot due in the very next frame, without waiting for the firing
        // interval.
        battle->setAutoFireTimer(0.0f);
        // The script goes in last, right before the step, so that nothing done while placing the
        // walker can use up its draws. Without an argument the script is empty.
        GameRandom::getInstance()->script(script);
        runner->step();
    }
};

TEST_F(MaskEffectsTest, SkillFiveTheGodEffectOfMaskSixteen)
{
    startBattle(16);
    // The cast event is expected only in an online state; the ghost test below stays in single
    // player and expects none.
    battle->setGameVSState(GameScene::kVsLocalField);
    // A second button with a known cool-down of 45, to show that the god effect decorates it but
    // leaves its time alone.
    SkillBtn* other = listedButton(2, 45.0f);
    battle->startSkill5();
    EXPECT_TRUE(battle->getMaskSkillActive());
    EXPECT_FLOAT_EQ(battle->getMaskSkillTimeLeft(), 8.0f); // property 2
    EXPECT_FLOAT_EQ(battle->getGodAttackScale(), 1.3f);    // 1 + property 1 / 100
    EXPECT_FLOAT_EQ(battle->getGhostCoolDownScale(), 1.0f);
    EXPECT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(sounds(), std::vector<std::string>{"mask16_char1.mp3"});
    EXPECT_EQ(events(), std::vector<std::string>{"castFaceMaskSKillSelector 10"});
    // The effect goes on every button in the list, not just on the one of the mask's own skill.
    for (ssize_t i = 0; i < battle->getSkillBtnArray()->count(); ++i) {
        auto* b = dynamic_cast<SkillBtn*>(battle->getSkillBtnArray()->getObjectAtIndex(i));
        e2d::Sprite* effect = effectOf(b);
        ASSERT_NE(effect, nullptr) << i;
        EXPECT_TRUE(shows(effect, "god_Skill_eft_1.png"));
        EXPECT_FLOAT_EQ(effect->getScale(), 2.4f);
        // A negative order draws the effect behind the button's own picture.
        EXPECT_EQ(effect->getLocalZOrder(), -2);
        EXPECT_NEAR(frameSeconds(effect), 1.0f / 12.0f, 1e-6f);
    }

    // Used again while it runs: nothing at all.
    for (e2d::Node* bubble : bubbles())
        bubble->removeFromParentAndCleanup(true);
    // The bubble and the event of the first use must be gone before the second call, or the empty
    // checks below would see them. The first use's sound was already drained by the check above.
    RecordingOnlineSenders::shared()->clear();
    battle->startSkill5();
    EXPECT_TRUE(bubbles().empty());
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(events().empty());
    // The time is not refilled either; no frame has run since the first use, so it still reads the
    // full 8 s.
    EXPECT_FLOAT_EQ(battle->getMaskSkillTimeLeft(), 8.0f);

    // God smoke around the hero while it runs, then the end after property 2 seconds.
    runner->run(10);
    // The god's smoke goes to the batches numbered 1, in front of and behind the hero; the front
    // batch numbered 4 belongs to the ghost and must stay empty.
    EXPECT_GT(puffs(field->smokeFrontBatch1), 5u);
    EXPECT_GT(puffs(field->smokeBackBatch1), 0u);
    EXPECT_EQ(puffs(field->smokeFrontBatch4), 0u);
    // Ten frames and 7.7 s stay just short of the 8 s, and the next half second passes them, which
    // pins the end from both sides.
    seconds(7.7f);
    EXPECT_TRUE(battle->getMaskSkillActive());
    seconds(0.5f);
    EXPECT_FALSE(battle->getMaskSkillActive());
    EXPECT_FLOAT_EQ(battle->getGodAttackScale(), 1.0f);
    EXPECT_EQ(effectOf(other), nullptr);
    // Still the 45 it was made with: the god effect scales attacks, not cool-downs.
    EXPECT_FLOAT_EQ(other->getCoolDownTime(), 45.0f);
    // Puffs already in the air outlive the effect, so they get two more seconds to fade before the
    // batch is counted.
    seconds(2.0f);
    EXPECT_EQ(puffs(field->smokeFrontBatch1), 0u);
}

TEST_F(MaskEffectsTest, SkillSixTheGhostEffectOfMaskSeventeen)
{
    startBattle(17);
    // The mask's own button is the last in the list; the skill ID is asserted so that a changed
    // order fails here and not in some later check.
    SkillBtn* ghostButton = dynamic_cast<SkillBtn*>(battle->getSkillBtnArray()->getLastObject());
    ASSERT_NE(ghostButton, nullptr);
    ASSERT_EQ(ghostButton->getSkillID(), 11);
    // Skill 15 with a full cool-down of 30 and 20 still to go, so that a change to either number
    // can be told apart.
    SkillBtn* cooling = coolingButton(15, 30.0f, 20.0f);
    // Discards the sounds made so far, so that the empty check below covers the skill alone.
    sounds();
    // Started through the button rather than by startSkill6, because the restart of the button's
    // own cool-down is part of what is checked.
    ghostButton->start(0);
    EXPECT_TRUE(battle->getMaskSkillActive());
    EXPECT_FLOAT_EQ(battle->getMaskSkillTimeLeft(), 9.0f);  // property 2
    EXPECT_FLOAT_EQ(battle->getGhostCoolDownScale(), 0.7f); // 1 - property 1 / 100
    EXPECT_FLOAT_EQ(battle->getGodAttackScale(), 1.0f);
    // The running cool-down is cut from 20 to 0.1, so the button is ready almost at once.
    EXPECT_FLOAT_EQ(cooling->getCoolDownTimer(), 0.1f);
    // The full cool-down is scaled too: 30 * 0.7 = 21.
    EXPECT_FLOAT_EQ(cooling->getCoolDownTime(), 21.0f);
    // The ghost's ghostButton button keeps its full cool-down, restarted after the skill.
    EXPECT_FLOAT_EQ(ghostButton->getCoolDownTime(), 44.0f);
    EXPECT_FLOAT_EQ(ghostButton->getCoolDownTimer(), 44.0f);
    EXPECT_TRUE(shows(effectOf(cooling), "ghost_Skill_eft_1.png"));
    EXPECT_NEAR(frameSeconds(effectOf(cooling)), 1.0f / 12.0f, 1e-6f);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(events().empty()) << "sent only online";

    // (A frame with a due shot and no monster stands still.)
    runner->run(10);
    // The remaining 0.1 s has run out within these ten frames.
    EXPECT_TRUE(cooling->isButtonReady()) << cooling->getCoolDownTimer();
    EXPECT_GT(puffs(field->smokeFrontBatch4), 0u);
    EXPECT_EQ(puffs(field->smokeFrontBatch1), 0u);
    // Used again while on: shortened to 70 % of its base.
    cooling->start(0);
    EXPECT_FLOAT_EQ(cooling->getCoolDownTimer(), 21.0f);

    // Together with the ten frames already run this passes the 9 s of the effect.
    seconds(9.2f);
    EXPECT_FALSE(battle->getMaskSkillActive());
    EXPECT_FLOAT_EQ(battle->getGhostCoolDownScale(), 1.0f);
    // Back from 21 to the full 30, so the base value has to survive the effect.
    EXPECT_FLOAT_EQ(cooling->getCoolDownTime(), 30.0f);
    EXPECT_FLOAT_EQ(ghostButton->getCoolDownTime(), 44.0f);
    EXPECT_EQ(effectOf(cooling), nullptr);
    EXPECT_EQ(effectOf(ghostButton), nullptr);
}

// The timed mask powers across the frames: after a frame with time left each is still on with
// its time down by the frame and its scale as set, and it ends in the first frame that starts
// past its time (the time left half a frame off a frame's end, so that no rounding decides).
TEST_F(MaskEffectsTest, TimedMaskPowersLastTheirWholeTimeAndEndInTheFirstFramePastIt)
{
    // One row per power. The accessors are plain function pointers, which the lambdas below can
    // convert to because they capture nothing. The two scales are the values expected in each
    // frame while the power runs; the iron man changes neither, so both are 1.
    struct Power {
        const char* name;
        int mask;
        void (GameScene::*start)();
        bool (*on)(GameScene*);
        float (*timeLeft)(GameScene*);
        void (*setTimeLeft)(GameScene*, float);
        float godScale, ghostScale; // while on
    };
    const Power powers[] = {
        {"god of mask 16", 16, &GameScene::startSkill5, [](GameScene* b) { return b->getMaskSkillActive(); },
            [](GameScene* b) { return b->getMaskSkillTimeLeft(); },
            [](GameScene* b, float t) { b->setMaskSkillTimeLeft(t); }, 1.3f, 1.0f},
        {"ghost of mask 17", 17, &GameScene::startSkill6, [](GameScene* b) { return b->getMaskSkillActive(); },
            [](GameScene* b) { return b->getMaskSkillTimeLeft(); },
            [](GameScene* b, float t) { b->setMaskSkillTimeLeft(t); }, 1.0f, 0.7f},
        {"iron man of mask 20", 20, &GameScene::startSkill14, [](GameScene* b) { return b->getIsIronMan(); },
            [](GameScene* b) { return b->getIronManTimer(); }, [](GameScene* b, float t) { b->setIronManTimer(t); },
            1.0f, 1.0f},
    };
    // Five frames in which the power must still be on after the step; a sixth has to end it.
    constexpr int kFrames = 5;
    for (const Power& power : powers) {
        startBattle(power.mask);
        runner->step();
        // The frame length is measured from the battle's own clock instead of assumed. The step
        // before it keeps the start of the battle out of the measurement.
        const float before = battle->getBattleTime();
        runner->step();
        const float d = battle->getBattleTime() - before;
        ASSERT_GT(d, 0.0f) << power.name;
        (battle->*power.start)();
        ASSERT_TRUE(power.on(battle)) << power.name;
        // With five frames this is 4.5 d. After the fourth frame 0.5 d is left; the fifth starts
        // with that and ends at -0.5 d, still on; the sixth starts below zero and switches the
        // power off.
        const float time = (kFrames - 0.5f) * d;
        // The power's regular time is overwritten after the start, since starting it sets the full
        // time.
        power.setTimeLeft(battle, time);
        for (int n = 1; n <= kFrames; ++n) {
            runner->step();
            ASSERT_TRUE(power.on(battle)) << power.name << " ended in frame " << n;
            // The time left goes below zero in the last round instead of stopping at 0.
            EXPECT_NEAR(power.timeLeft(battle), time - n * d, 1e-4f) << power.name << " frame " << n;
            EXPECT_FLOAT_EQ(battle->getGodAttackScale(), power.godScale) << power.name << " frame " << n;
            EXPECT_FLOAT_EQ(battle->getGhostCoolDownScale(), power.ghostScale) << power.name << " frame " << n;
        }
        // The sixth frame, the first one that starts with the time already used up.
        runner->step();
        EXPECT_FALSE(power.on(battle)) << power.name << " outlasts its time";
        EXPECT_FLOAT_EQ(battle->getGodAttackScale(), 1.0f) << power.name;
        EXPECT_FLOAT_EQ(battle->getGhostCoolDownScale(), 1.0f) << power.name;
        // Each power needs a battle with its own mask, so the current one is closed before the
        // next round.
        endBattle();
    }
}

TEST_F(MaskEffectsTest, MaskTwelvesPassiveWithItsOwnNumbers)
{
    startBattle(12);
    // Gives the ghost half of this test a cool-down to shorten, and the god half one to leave
    // alone.
    SkillBtn* cooling = coolingButton(15, 30.0f, 20.0f);
    EXPECT_FLOAT_EQ(battle->getMaskSkillCoolDown(), 30.0f);
    // Counted down by due shots: 30 / 1.4 is 22 shots.
    for (int n = 0; n < 21; ++n)
        dueShot();
    // Each due shot takes the firing interval of 1.4 off: 21 shots make 29.4 and leave 0.6, and
    // the 22nd takes the rest below zero.
    EXPECT_GT(battle->getMaskSkillCoolDown(), 0.0f);
    dueShot();
    EXPECT_LT(battle->getMaskSkillCoolDown(), 0.0f);
    // The shot that brings the cool-down below zero does not start the power; the roll comes with
    // the next due shot.
    EXPECT_FALSE(battle->getMaskSkillActive());

    // r < 0.2 starts it; r > 0.5 chooses the god.
    RecordingOnlineSenders::shared()->clear();
    // The draws are used in order: the first decides whether the power starts, the second which of
    // the two it is.
    dueShot({raw(0.1), raw(0.9)});
    ASSERT_TRUE(battle->getMaskSkillActive());
    EXPECT_EQ(battle->getFaceGod_Ghost_State(), GameScene::kMaskPowerGod);
    EXPECT_FLOAT_EQ(battle->getGodAttackScale(), 1.2f); // 1 + property 1 / 100
    // Starting the power refills the cool-down at once, not when the effect ends.
    EXPECT_FLOAT_EQ(battle->getMaskSkillCoolDown(), 30.0f);
    // The tolerance leaves room for the frame that started the effect to have taken its own length
    // off already.
    EXPECT_NEAR(battle->getMaskSkillTimeLeft(), 6.0f, 0.02f); // property 3
    // Sent in single player too.
    EXPECT_EQ(events(), std::vector<std::string>{"faceMask_God_Ghost_Skill 1"});
    EXPECT_NEAR(frameSeconds(effectOf(cooling)), 1.0f / 12.0f, 1e-6f);
    EXPECT_FLOAT_EQ(cooling->getCoolDownTime(), 30.0f);
    runner->run(3);
    EXPECT_GT(puffs(field->smokeFrontBatch1), 0u);
    seconds(6.2f);
    EXPECT_FALSE(battle->getMaskSkillActive());
    // The state must return to none together with the active flag, since the two are stored
    // separately.
    EXPECT_EQ(battle->getFaceGod_Ghost_State(), GameScene::kMaskPowerNone);
    EXPECT_FLOAT_EQ(battle->getGodAttackScale(), 1.0f);
    EXPECT_EQ(effectOf(cooling), nullptr);

    // r <= 0.5 chooses the ghost: property 2 shortens the cool-downs.
    battle->setMaskSkillCoolDown(0.0f);
    // Puts the button back on cool-down, so that there is a running time for the ghost to cut.
    cooling->start(0);
    // 0.5 is the boundary itself, and it belongs to the ghost.
    dueShot({raw(0.1), raw(0.5)});
    ASSERT_EQ(battle->getFaceGod_Ghost_State(), GameScene::kMaskPowerGhost);
    EXPECT_FLOAT_EQ(battle->getGhostCoolDownScale(), 0.4f);
    EXPECT_FLOAT_EQ(battle->getGodAttackScale(), 1.0f);
    // 30 * 0.4 = 12, a stronger cut than the 0.7 of skill 6.
    EXPECT_FLOAT_EQ(cooling->getCoolDownTime(), 12.0f);
    // At most 0.1 and not exactly 0.1, because the step inside dueShot may already have counted it
    // down.
    EXPECT_LE(cooling->getCoolDownTimer(), 0.1f);
    // This ghost's picture runs at 20 frames a second, while the god's and that of skill 6 run at
    // 12. The difference shows which driver started the effect.
    EXPECT_NEAR(frameSeconds(effectOf(cooling)), 0.05f, 1e-6f);
    runner->run(3);
    EXPECT_GT(puffs(field->smokeFrontBatch4), 0u);
    seconds(6.2f);
    EXPECT_FALSE(battle->getMaskSkillActive());
    EXPECT_FLOAT_EQ(cooling->getCoolDownTime(), 30.0f);
    EXPECT_FLOAT_EQ(battle->getGhostCoolDownScale(), 1.0f);
}

TEST_F(MaskEffectsTest, TheMirroredFieldNeverChoosesGodOrGhost)
{
    startBattle(12);
    // Set after the start, so the battle begins as an ordinary one with mask 12 and only the due
    // shot runs as the mirrored field.
    battle->setGameVSState(GameScene::kVsMirroredField);
    battle->setMaskSkillCoolDown(0.0f);
    battle->setFaceGod_Ghost_State(GameScene::kMaskPowerNone);
    // The mirrored field's timer does not run down: the due shot is set by hand.
    dueShot({raw(0.1), raw(0.9)});
    // The same two draws start the god in the test above, so the field's state alone makes the
    // difference here.
    EXPECT_EQ(battle->getFaceGod_Ghost_State(), GameScene::kMaskPowerNone);
    EXPECT_TRUE(events().empty());
    EXPECT_FLOAT_EQ(battle->getGodAttackScale(), 1.0f);
}

TEST_F(MaskEffectsTest, MaskFourCountsItsCoolDownInShots)
{
    startBattle(4);
    // The count of shots below rests on this interval, so a different one stops the test here.
    ASSERT_FLOAT_EQ(battle->getAutoFireTime(), 1.4f);
    // Due shots take it down by 1.4 each: 3.6, 2.2, 0.8 and, after the fourth, -0.6. The fifth is
    // therefore the first that may roll.
    battle->setMaskSkillCoolDown(5.0f);
    std::vector<int> kinds;
    for (int n = 0; n < 5; ++n) {
        const ssize_t mark = shotCount();
        // Only the fifth due shot rolls: r = 0.1 is below property 1 / 100.
        dueShot(n == 4 ? std::initializer_list<std::uint32_t>{raw(0.1)} : std::initializer_list<std::uint32_t>{});
        std::vector<CannonBall*> shots = shotsSince(mark);
        // Records the kind of the first new shot: 1 for the ordinary one, 2 for the charged one,
        // and 0 when nothing was fired, so that a missing shot shows up in the comparison.
        kinds.push_back(shots.empty() ? 0 : shots.front()->getBulletID());
    }
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 1, 1, 2}));
    // The charged shot refills the cool-down to its full 5.
    EXPECT_FLOAT_EQ(battle->getMaskSkillCoolDown(), 5.0f);
    EXPECT_FALSE(battle->getMaskSkillActive()) << "the charged shot used it";
}

// The passives roll strictly below their chance: mask 4's charged shot below property 1 / 100,
// mask 12's blessing below 0.2; a draw at the chance or above starts nothing.
TEST_F(MaskEffectsTest, TheMaskPassivesStartOnlyOnADrawBelowTheirChance)
{
    // The raw value whose fraction is the chance itself, and one a step below it.
    auto at = [](float chance) { return static_cast<std::uint32_t>(static_cast<double>(chance) * 2147483648.0); };
    struct Case {
        const char* what;
        int mask;
        int offset; // from the chance's raw value; kLowest and kHighest stand for the ends
        bool starts;
    };
    // Markers far away from the real offsets of 0 and -256, so they cannot be mistaken for one.
    constexpr int kLowest = -(1 << 30), kHighest = 1 << 30;
    // The step of 256 is wide enough to survive rounding to float: below 2^31 neighbouring floats
    // lie at most 128 apart, so the draw stays strictly below the chance.
    const Case cases[] = {
        {"mask 4, the lowest draw", 4, kLowest, true},
        {"mask 4, just below", 4, -256, true},
        {"mask 4, at the chance", 4, 0, false},
        {"mask 4, the highest draw", 4, kHighest, false},
        {"mask 12, the lowest draw", 12, kLowest, true},
        {"mask 12, just below", 12, -256, true},
        {"mask 12, at the chance", 12, 0, false},
        {"mask 12, the highest draw", 12, kHighest, false},
    };
    // Cases of the same mask share one battle; a new one starts only when the mask changes, which
    // relies on the rows being grouped by mask.
    int battleMask = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mask != battleMask) {
            startBattle(c.mask);
            battleMask = c.mask;
        }
        const float chance = c.mask == 4 ? battle->faceMaskProperty(1) / 100.0f : 0.2f;
        // Bounds that keep the raw value usable: it stays above the 256 that may be taken off and
        // below 2^31.
        ASSERT_GT(chance, 0.01f);
        ASSERT_LT(chance, 1.0f);
        // The offset is added as an unsigned number, so -256 wraps round and the sum comes out 256
        // lower.
        const std::uint32_t draw = c.offset == kLowest ? 0u
            : c.offset == kHighest                     ? 0x7fffffffu
                                                       : at(chance) + static_cast<std::uint32_t>(c.offset);
        // The battle is reused, so whatever the previous case started is taken back before the
        // roll, and a cool-down of 0 makes the next due shot roll.
        battle->setMaskSkillActive(false);
        battle->setMaskSkillCoolDown(0.0f);
        battle->setFaceGod_Ghost_State(GameScene::kMaskPowerNone);
        const ssize_t mark = shotCount();
        // The second draw picks the god when mask 12 starts.
        dueShot({draw, raw(0.9)});
        // A case that starts nothing may leave the second draw unused, and it must not become the
        // first draw of the next case.
        GameRandom::getInstance()->clearScript();
        if (c.mask == 4) {
            // The charged shot is the due shot itself, which uses the charge up.
            std::vector<CannonBall*> shots = shotsSince(mark);
            ASSERT_FALSE(shots.empty());
            EXPECT_EQ(shots.front()->getBulletID(), c.starts ? 2 : 1);
            // A failed roll does not refill the cool-down; it stays at 0.
            EXPECT_FLOAT_EQ(battle->getMaskSkillCoolDown(), c.starts ? 5.0f : 0.0f);
        } else {
            EXPECT_EQ(battle->getMaskSkillActive(), c.starts);
            EXPECT_EQ(
                battle->getFaceGod_Ghost_State(), c.starts ? GameScene::kMaskPowerGod : GameScene::kMaskPowerNone);
            EXPECT_FLOAT_EQ(battle->getMaskSkillCoolDown(), c.starts ? 30.0f : 0.0f);
        }
    }
}

TEST_F(MaskEffectsTest, PowersOfMasksWithoutUsableData)
{
    // Property 3 missing: no roll, with one log line.
    startBattle(12, 3);
    battle->setMaskSkillCoolDown(0.0f);
    testing::internal::CaptureStdout();
    // These draws would start the god with complete data, so the missing property alone stops it.
    dueShot({raw(0.1), raw(0.9)});
    dueShot({raw(0.1), raw(0.9)});
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(battle->getMaskSkillActive());
    EXPECT_NE(log.find("has no property 3"), std::string::npos) << log;
    // The first and the last find agree only if the line occurs once, although two due shots came
    // to the roll.
    EXPECT_EQ(log.find("has no property 3"), log.rfind("has no property 3"));
    GameRandom::getInstance()->clearScript();
    endBattle();

    // Texts that are no numbers read as 0: no time, factors of 1.
    startBattle(12, 2);
    battle->setMaskSkillCoolDown(0.0f);
    dueShot({raw(0.1), raw(0.9)});
    EXPECT_FLOAT_EQ(battle->getGodAttackScale(), 1.0f);
    // With a time of 0 the effect starts but is over within two frames.
    runner->run(2);
    EXPECT_FALSE(battle->getMaskSkillActive());
    endBattle();

    startBattle(17, 2);
    battle->startSkill6();
    // A property 1 of 0 gives 1 - 0 / 100, so the cool-downs keep their length.
    EXPECT_FLOAT_EQ(battle->getGhostCoolDownScale(), 1.0f);
    EXPECT_FLOAT_EQ(battle->getMaskSkillTimeLeft(), 0.0f);
    runner->run(2);
    EXPECT_FALSE(battle->getMaskSkillActive());
}

TEST_F(MaskEffectsTest, SkillNineFrightensTheEligibleMonsters)
{
    startBattle(19);
    // One monster per row. The making is a function, so that the monsters appear in the loop below
    // rather than while the table is built, and frightened is the state expected after the skill.
    struct Case {
        const char* name;
        std::function<MonsterBase*()> make;
        bool frightened;
    };
    // A walker that meets each condition of the skill. The rows below spoil one property apiece,
    // so a wrong result points at that property.
    auto plain = [this](float x) {
        MonsterBase* m = walker(x);
        m->setIsCanFear(true);
        return m;
    };
    // Wizards are placed by hand, in the field and in the battle's monster array. They get a speed
    // because a standing monster is not frightened, and their fear flag is left as created.
    auto wizard = [this](MonsterBase* m) {
        m->setPosition(e2d::Vec2(650.0f, line()));
        m->setSpeed(30.0f);
        field->addChild(m, 500);
        battle->getMonsterArray()->addObject(m);
        return m;
    };
    const Case cases[] = {
        {"eligible", [&] { return plain(600.0f); }, true},
        {"cannot fear",
            [&] {
                MonsterBase* m = plain(610.0f);
                m->setIsCanFear(false);
                return m;
            },
            false},
        {"invincible",
            [&] {
                MonsterBase* m = plain(620.0f);
                m->setIsInvincible(true);
                return m;
            },
            false},
        {"in grass",
            [&] {
                MonsterBase* m = plain(630.0f);
                m->setIsInGrass(true);
                return m;
            },
            false},
        {"in the air",
            [&] {
                MonsterBase* m = plain(640.0f);
                m->setState(MonsterBase::kStateInAir);
                return m;
            },
            false},
        {"dying",
            [&] {
                MonsterBase* m = plain(650.0f);
                m->setState(MonsterBase::kStateDying);
                return m;
            },
            false},
        {"finished",
            [&] {
                MonsterBase* m = plain(660.0f);
                m->setState(MonsterBase::kStateFinished);
                return m;
            },
            false},
        {"standing",
            [&] {
                MonsterBase* m = plain(670.0f);
                m->setSpeed(0.0f);
                return m;
            },
            false},
        {"already afraid",
            [&] {
                MonsterBase* m = plain(680.0f);
                m->setIsFearState(true);
                return m;
            },
            true},
        {"wizard 1", [&] { return wizard(MonsterWizard_1::create()); }, true},
        {"wizard 2", [&] { return wizard(MonsterWizard_2::create()); }, true},
    };
    std::vector<std::pair<const Case*, MonsterBase*>> made;
    for (const Case& c : cases)
        made.emplace_back(&c, c.make());
    // The index comes from the entry's address within the vector, which needs the loop to take
    // entries by reference. The IDs run from 1 upwards.
    for (auto& entry : made)
        entry.second->setMonsterUDID(static_cast<int>(&entry - &made.front()) + 1);
    // An online state, so that the event with the number of frightened monsters is sent.
    battle->setGameVSState(GameScene::kVsLocalField);
    battle->startSkill9();
    int sent = 0;
    for (auto& [c, m] : made) {
        SCOPED_TRACE(c->name);
        EXPECT_EQ(m->getIsFearState(), c->frightened);
        // The monster that was afraid before stays afraid but is not counted again, which leaves
        // the plain eligible one and the two wizards: 3.
        sent += c->frightened && std::string(c->name) != "already afraid";
        // Wizards start without fear.
        if (std::string(c->name).rfind("wizard", 0) == 0) {
            // The wizards were frightened above although this flag is false, so the skill does not
            // go by the flag alone for them.
            EXPECT_FALSE(m->getIsCanFear());
        }
    }
    EXPECT_EQ(events(), std::vector<std::string>{"faceMask_Fear_Skill " + std::to_string(sent)});

    // With no one left to frighten the event still goes, empty; the mirrored field does nothing.
    RecordingOnlineSenders::shared()->clear();
    battle->startSkill9();
    EXPECT_EQ(events(), std::vector<std::string>{"faceMask_Fear_Skill 0"});
    RecordingOnlineSenders::shared()->clear();
    // A fresh monster that could be frightened, so that its calm is due to the mirrored field and
    // not to a lack of targets.
    MonsterBase* late = plain(700.0f);
    battle->setGameVSState(GameScene::kVsMirroredField);
    battle->startSkill9();
    EXPECT_FALSE(late->getIsFearState());
    EXPECT_TRUE(events().empty());
    battle->setGameVSState(GameScene::kVsSinglePlayer);
    battle->startSkill13(); // mask 21's skill does nothing
}

TEST_F(MaskEffectsTest, TheRobotHookOfMaskTwentyOne)
{
    startBattle(21);
    runner->run(5); // safe without a robot
    EXPECT_EQ(battle->getRobotMonster(), nullptr);
    // The test holds its own reference, so the robot can still be examined after the battle and
    // the field have let go of it.
    e2d::RefPtr<MonsterRobot> robot(MonsterRobot::create());
    robot->setState(MonsterBase::kStateWalking);
    robot->setSpeed(100.0f);
    robot->setPosition(e2d::Vec2(300.0f, line()));
    field->addChild(robot.get());
    battle->setRobotMonster(robot.get());
    runner->run(6);
    EXPECT_EQ(battle->getRobotMonster(), robot.get());
    // The robot walks to the left, away from its start at 300.
    EXPECT_LT(robot->getPositionX(), 300.0f);
    // Moved far off to the left by hand instead of walking there; a single frame must then drop
    // it.
    robot->setPosition(e2d::Vec2(-501.0f, line()));
    runner->step();
    EXPECT_EQ(battle->getRobotMonster(), nullptr);
    EXPECT_EQ(robot->getParent(), nullptr) << "held by nothing once gone";
}

} // namespace
