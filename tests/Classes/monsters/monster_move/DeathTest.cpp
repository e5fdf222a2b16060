// The start of a death on monsters of the battle: what each kind does in the order of the
// kinds, the sinking death, the barrier's last words, the boat handed to the battle, a
// frozen monster dying, a carrier without a carried-bomb row, and a second call.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "2d/ProgressTimer.h"
#include "MonsterFieldFixture.h"
#include "battle/CannonBall.h"
#include "battle/CannonShells.h"
#include "battle/DropMoneyItem.h"
#include "battle/HazardBullets.h"
#include "data/BombMonsterDTO.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterBomb1.h"
#include "monsters/MonsterBomb_Money.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterChick.h"
#include "monsters/MonsterDragon.h"
#include "monsters/MonsterShip.h"
#include "monsters/MonsterThrow.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"
#include "platform/FileUtils.h"
#include "platform/linux/FileUtilsLinux.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"

namespace {

using monstermove::MonsterField;
using monstermove::rawFor;
using monstertest::current;

// Looks at direct children only, and counts them instead of fetching the first match, so a check
// can tell one bubble from two as well as from none.
int countTagged(e2d::Node* parent, int tag)
{
    int n = 0;
    for (e2d::Node* child : parent->getChildren())
        n += child->getTag() == tag ? 1 : 0;
    return n;
}

// Shared pieces for the tests below: wounded() builds a monster that has something to lose in each
// respect, the test starts its death, and outcome() condenses what is left into values that can be
// compared with a table row.
class MonsterDeath : public MonsterField {
protected:
    // What a death left on the monster.
    struct Outcome {
        int state;
        bool invincible;
        bool outOfFight; // hit zone 0 x 0, Speed 0, bar hidden
        std::string animation;
    };
    // outOfFight is true only when all three signs hold together. A false result therefore says
    // that at least one of them is missing, not that hit zone, speed and bar are all untouched.
    static Outcome outcome(MonsterBase* m)
    {
        const bool zone = m->hitZone->getContentSize().equals(e2d::Size(0, 0));
        // Visibility belongs to the bar's parent node, which is hidden and shown as a whole;
        // wounded() switches on the same node.
        const bool bar = m->bloodBar->getParent()->isVisible();
        return Outcome{m->getState(), m->getIsInvincible(), zone && m->getSpeed() == 0.0f && !bar, current(m)};
    }
    // A wounded monster with its bar showing, a bubble and an overlay.
    template <class T> T* wounded(int row)
    {
        // The speed, the visible bar and the two tagged nodes are set on purpose to values that a
        // death changes. Without them a check for speed 0, a hidden bar or a missing bubble could
        // pass on a monster that the death had not touched.
        T* m = place<T>(row, e2d::Vec2(700, 300));
        m->setBlood(-5.0f);
        m->bloodBar->getParent()->setVisible(true);
        m->setSpeed(30.0f);
        m->addChild(e2d::Node::create(), 0, MonsterBase::kTalkTag);
        m->addChild(e2d::Node::create(), 0, MonsterBase::kOverlayTag);
        return m;
    }
};

TEST_F(MonsterDeath, EachKindDiesByItsRowOfTheTable)
{
    startBattle();
    struct Case {
        const char* kind;
        // A factory instead of a ready monster, so each one is placed only when its turn in the
        // loop comes and the monsters of later rows are not yet in the battle.
        std::function<MonsterBase*()> make;
        bool invincible;
        bool outOfFight;
        // The names differ in case and wording between kinds ("dead", "Dead", "die"), and the
        // comparison is exact.
        const char* animation;
    };
    const Case cases[] = {
        {"plain", [this] { return wounded<MonsterBase>(3); }, true, true, "dead"},
        {"charger", [this] { return wounded<MonsterCharge>(1101); }, true, true, "dead"},
        {"speed wizard", [this] { return wounded<MonsterWizard_1>(4183); }, true, true, "dead"},
        {"heal wizard", [this] { return wounded<MonsterWizard_2>(4183); }, true, true, "dead"},
        {"chick", [this] { return wounded<MonsterChick>(83); }, true, true, "dead"},
        {"generic boss", [this] { return wounded<MonsterBoss>(992); }, true, true, "dead"},
        {"boss ship", [this] { return wounded<MonsterBoss_Ship>(993); }, true, true, "dead"},
        {"snowball boss", [this] { return wounded<MonsterBoss_SnowBall>(995); }, true, true, "dead"},
        {"dragon", [this] { return wounded<MonsterDragon>(3); }, true, true, "dead"},
        {"thrower", [this] { return wounded<MonsterThrow>(3); }, true, true, "dead"},
        {"fire boss", [this] { return wounded<MonsterBoss_FireMan>(991); }, true, true, "Dead"},
        {"third boss", [this] { return wounded<MonsterBoss_3>(994); }, true, true, "die"},
        // The boat keeps everything and waits for the battle's boat handling.
        {"boat", [this] { return wounded<MonsterShip>(2111); }, false, false, "move"},
        {"second boat", [this] { return wounded<MonsterShip2>(2112); }, false, false, "move"},
    };
    for (const Case& c : cases) {
        MonsterBase* m = c.make();
        // Read after the monster is made, so the difference measured below comes from the death
        // call alone.
        const int shipsBefore = static_cast<int>(game()->getTempShipArray()->count());
        m->checkMonsterDieSelector(game());
        const Outcome o = outcome(m);
        EXPECT_EQ(o.state, MonsterBase::kStateDying) << c.kind;
        EXPECT_EQ(o.invincible, c.invincible) << c.kind;
        EXPECT_EQ(o.outOfFight, c.outOfFight) << c.kind;
        EXPECT_EQ(o.animation, c.animation) << c.kind;
        // The bubble and the overlay go for the boats too, although these keep their hit zone,
        // speed, bar and "move" animation.
        EXPECT_EQ(countTagged(m, MonsterBase::kTalkTag), 0) << c.kind;
        EXPECT_EQ(countTagged(m, MonsterBase::kOverlayTag), 0) << c.kind;
        // The type decides who has to be handed over: a MonsterShip adds one entry to the battle's
        // boat list, and any other kind must leave the count as it was.
        const bool boat = dynamic_cast<MonsterShip*>(m) != nullptr;
        EXPECT_EQ(static_cast<int>(game()->getTempShipArray()->count()), shipsBefore + (boat ? 1 : 0)) << c.kind;
        if (boat) {
            EXPECT_EQ(game()->getTempShipArray()->getLastObject(), m) << c.kind;
        }
    }
}

TEST_F(MonsterDeath, TheBarrierDrawsItsLastWordsBeforeItsAnimationAndStaysHittable)
{
    startBattle();
    struct Case {
        // Two draws in the order in which the death takes them: first whether the barrier speaks,
        // then which animation it plays. Swapping them would show in the first row: 0.6 for the
        // speech and 0.9 for the animation would give a silent "Dead" instead of a spoken one.
        double speechDraw, animationDraw;
        bool speaks;
        const char* animation;
    };
    // A draw must lie strictly above its threshold. A speech draw of 0.9 speaks while 0.8 stays
    // silent, and an animation draw of 0.6 gives "Dead" while 0.5 gives "Dead2".
    const Case cases[] = {
        {0.9, 0.6, true, "Dead"}, {0.9, 0.3, true, "Dead2"}, {0.5, 0.6, false, "Dead"},
        {0.8, 0.5, false, "Dead2"}, // neither is above its threshold
    };
    for (const Case& c : cases) {
        MonsterBarrier* m = wounded<MonsterBarrier>(3);
        // Kept only to be compared with the new bubble's pointer; it is not used as a node after
        // the death.
        e2d::Node* oldBubble = m->getChildByTag(MonsterBase::kTalkTag);
        GameRandom::getInstance()->script({rawFor(c.speechDraw), rawFor(c.animationDraw)});
        m->checkMonsterDieSelector(game());
        // Both scripted draws must be used up, also in the silent rows: the animation is drawn
        // whether or not the barrier speaks.
        EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
        const Outcome o = outcome(m);
        // Here the barrier differs from the kinds in the table above: its hit zone, speed and bar
        // go as theirs do, but it is not made invincible.
        EXPECT_FALSE(o.invincible);
        EXPECT_TRUE(o.outOfFight);
        EXPECT_EQ(o.animation, c.animation) << c.speechDraw << " " << c.animationDraw;
        // An ASSERT, because the block below uses the bubble and needs it to exist.
        ASSERT_EQ(countTagged(m, MonsterBase::kTalkTag), c.speaks ? 1 : 0) << c.speechDraw;
        if (c.speaks) {
            e2d::Node* bubble = m->getChildByTag(MonsterBase::kTalkTag);
            EXPECT_NE(bubble, oldBubble);
            // The last words take the place of the bar, which the death has just hidden.
            EXPECT_EQ(bubble->getPosition(), m->bloodBar->getParent()->getPosition());
        }
    }
    // The last words show for 1.5 s.
    MonsterBarrier* m = place<MonsterBarrier>(3, e2d::Vec2(600, 300));
    // Speaks and plays "Dead". This barrier comes from place() and not from wounded(), so it has
    // no older bubble that could blur the count.
    GameRandom::getInstance()->script({rawFor(0.9), rawFor(0.9)});
    m->checkMonsterDieSelector(game());
    // Off the battle's list, so that the monster pass does not take it away when its death ends.
    game()->getMonsterArray()->removeObject(m);
    // The two runs enclose the 1.5 s: at 1.4 s the bubble must still be there, at 1.6 s it must be
    // gone.
    runFor(1.4f);
    EXPECT_EQ(countTagged(m, MonsterBase::kTalkTag), 1);
    runFor(0.2f);
    EXPECT_EQ(countTagged(m, MonsterBase::kTalkTag), 0);
}

TEST_F(MonsterDeath, LastWordsThatCannotBeReadAreLoggedAndTheDeathGoesOn)
{
    startBattle();
    MonsterBarrier* m = wounded<MonsterBarrier>(3);
    // The roots are static state shared with the other tests, so they are saved here and put back
    // as soon as the death call is over.
    const std::vector<std::string> roots = e2d::FileUtilsLinux::getBundleRoots();
    e2d::FileUtilsLinux::setBundleRoots({});
    // Emptying the roots is not enough by itself: a path resolved earlier could still be answered
    // from the cache. The second purge, after the roots are back, likewise drops what was looked
    // up while they were empty.
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    // 0.9 makes the barrier choose to speak, so the file really is asked for; the second 0.9
    // selects "Dead".
    GameRandom::getInstance()->script({rawFor(0.9), rawFor(0.9)});
    monstermove::CapturedOutput output;
    m->checkMonsterDieSelector(game());
    const std::string log = output.take();
    e2d::FileUtilsLinux::setBundleRoots(roots);
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_NE(log.find("\"talk_mxl_dead.sbi\" cannot be read"), std::string::npos) << log;
    EXPECT_EQ(countTagged(m, MonsterBase::kTalkTag), 0);
    // The failed speech must not cut the death short: the second draw still picks the animation
    // and the state still changes.
    EXPECT_EQ(current(m), "Dead");
    EXPECT_EQ(m->getState(), MonsterBase::kStateDying);
}

TEST_F(MonsterDeath, ADrowningMonsterSinksAwayWithoutAnimationOrDrop)
{
    startBattle();
    struct Case {
        const char* kind;
        std::function<MonsterBase*()> make;
        int moveDir;
    };
    const Case cases[] = {
        {"plain", [this] { return wounded<MonsterBase>(3); }, 1},
        {"plain walking away", [this] { return wounded<MonsterBase>(3); }, -1},
        {"barrier", [this] { return wounded<MonsterBarrier>(3); }, 1},
        {"bomb carrier", [this] { return wounded<MonsterBomb1>(3); }, 1},
    };
    for (const Case& c : cases) {
        MonsterBase* m = c.make();
        // Off the battle's list: the monster pass would take it away once it has sunk.
        game()->getMonsterArray()->removeObject(m);
        // This flag alone turns the death into a sinking one; the monsters are otherwise built as
        // in the other tests.
        m->setIsDrowned(true);
        m->setMoveDir(c.moveDir);
        const e2d::Vec2 start = m->getPosition();
        const long drawsBefore = static_cast<long>(GameRandom::getInstance()->scriptedLeft());
        const unsigned shotsBefore = game()->getCannonBallArray()->count();
        m->checkMonsterDieSelector(game());
        EXPECT_EQ(static_cast<long>(GameRandom::getInstance()->scriptedLeft()), drawsBefore);
        const Outcome o = outcome(m);
        EXPECT_EQ(o.state, MonsterBase::kStateDying) << c.kind;
        // Sinking makes even the barrier and the bomb carrier invincible, which their ordinary
        // deaths in this file do not. On the other hand the hit zone, speed and bar are not all
        // cleared, and the walking animation stays.
        EXPECT_TRUE(o.invincible) << c.kind;
        EXPECT_FALSE(o.outOfFight) << c.kind;
        EXPECT_EQ(o.animation, "move") << c.kind;
        EXPECT_EQ(countTagged(m, MonsterBase::kOverlayTag), 0) << c.kind;
        EXPECT_EQ(game()->getCannonBallArray()->count(), shotsBefore) << c.kind;

        // The sinking is sampled on both sides of its end: after 0.65 s the monster is already
        // fading but still dying, after 0.75 s it is finished.
        runFor(0.65f);
        EXPECT_EQ(m->getState(), MonsterBase::kStateDying) << c.kind;
        EXPECT_LT(m->getOpacity(), 255) << c.kind;
        runFor(0.1f);
        EXPECT_EQ(m->getState(), MonsterBase::kStateFinished) << c.kind;
        // The monster drifts 30 points against its moving direction and 10 down. From (700, 300),
        // direction 1 ends at (670, 290) and direction -1 at (730, 290).
        EXPECT_NEAR(m->getPositionX(), start.x - 30.0f * static_cast<float>(c.moveDir), 1e-3) << c.kind;
        EXPECT_NEAR(m->getPositionY(), start.y - 10.0f, 1e-3) << c.kind;
        // Full transparency is checked a little later than the finished state, at 0.85 s in all,
        // so the two need not fall in the same frame.
        runFor(0.1f);
        EXPECT_EQ(m->getOpacity(), 0) << c.kind;
    }
}

TEST_F(MonsterDeath, AFrozenMonsterIsResumedAndPlaysItsDeathThrough)
{
    startBattle();
    MonsterBase* m = wounded<MonsterBase>(3);
    // The monster and its skeleton are paused separately, so the death has to resume both. If the
    // skeleton stayed paused, "dead" would not reach its end and the monster would remain in the
    // dying state.
    m->pause();
    m->getMonsterSkeleton()->pause();
    m->checkMonsterDieSelector(game());
    EXPECT_EQ(countTagged(m, MonsterBase::kOverlayTag), 0);
    EXPECT_EQ(current(m), "dead");
    // "dead" lasts a second of the skeleton's time; its end finishes the monster.
    runFor(1.1f / m->getMonsterSkeleton()->getTimeScale());
    EXPECT_EQ(m->getState(), MonsterBase::kStateFinished);
}

TEST_F(MonsterDeath, ACarrierWithoutACarriedBombRowDropsNothingAndSaysWhich)
{
    startBattle();
    struct Case {
        const char* kind;
        std::function<MonsterBase*()> make;
        int id;
    };
    const Case cases[] = {
        {"bomb carrier", [this] { return wounded<MonsterBomb1>(3); }, 5106},
        {"money carrier", [this] { return wounded<MonsterBomb_Money>(3); }, 6106},
    };
    for (const Case& c : cases) {
        MonsterBase* m = c.make();
        // The id is the key to the carried-bomb rows. Neither id has one, and the log must contain
        // the number so that the gap in the data can be found.
        m->setMonsterID(c.id);
        const unsigned shots = game()->getCannonBallArray()->count();
        const unsigned money = game()->getDropMoneyArray()->count();
        // Comparing the children before and after catches a dropped node that was added to the
        // scene without being entered in either list.
        const std::vector<e2d::Node*> before = children();
        monstermove::CapturedOutput output;
        m->checkMonsterDieSelector(game());
        const std::string log = output.take();
        EXPECT_NE(log.find(std::to_string(c.id)), std::string::npos) << log;
        EXPECT_EQ(game()->getCannonBallArray()->count(), shots) << c.kind;
        EXPECT_EQ(game()->getDropMoneyArray()->count(), money) << c.kind;
        EXPECT_TRUE(newChildren(before).empty()) << c.kind;
        const Outcome o = outcome(m);
        EXPECT_EQ(o.state, MonsterBase::kStateDying) << c.kind;
        // Carriers, unlike the plain monster on the same row 3, are not made invincible by their
        // death.
        EXPECT_FALSE(o.invincible) << c.kind;
        EXPECT_TRUE(o.outOfFight) << c.kind;
        EXPECT_EQ(o.animation, "dead") << c.kind;
    }
    // No frame has run since the loop, so nothing has been taken off the list, and its last entry
    // is the money carrier of the last case.
    auto* carrier = dynamic_cast<MonsterBomb_Money*>(game()->getMonsterArray()->getLastObject());
    ASSERT_NE(carrier, nullptr);
    // The stage moves on to 2 even though there was nothing to drop.
    EXPECT_EQ(carrier->getStage(), 2);
}

// A carried-bomb row of a test id, taken out again at the end of the test.
class CarrierRow {
public:
    // The row goes into the configuration shared by the whole program, under its id written as
    // text. The fixed offset and the 120 x 80 size are the same for all test rows; the size comes
    // back as the body box of the dropped bomb.
    CarrierRow(int id, int type, float attack, float slowTime, float slowScale = 0.0f)
        : _key(std::to_string(id))
    {
        BombMonsterDTO* row = BombMonsterDTO::create();
        row->setBombMonsterID(id);
        row->setBombDTO(BombMonsterDTO::addBombToMonster(
            1, e2d::Vec2(0, -60), type, attack, e2d::Size(120, 80), slowTime, slowScale));
        GameConfig::getInstance()->getMonsterCarryBombDtoDic()->setObject(row, _key);
    }
    // Removal sits in the destructor so that it also happens when a failed ASSERT leaves the test
    // early or a loop pass ends with continue. The next pass can then enter the same id again.
    ~CarrierRow() { GameConfig::getInstance()->getMonsterCarryBombDtoDic()->removeObjectForKey(_key); }

private:
    std::string _key;
};

TEST_F(MonsterDeath, AMoneyCarrierDropsItsLoadFromWhereItHeldIt)
{
    startBattle();
    struct Case {
        int type;
        // The count is the whole part of attack plus a draw below the whole part of extra. With 5
        // and 3, a draw of 0.5 gives 5 + 1 = 6 and 0.99 gives 5 + 2 = 7. With 5.5 and 0.9 it is 5
        // + 0 = 5, where adding the fractions first would give 6.
        float attack, extra; // BombAttack, BombSlowTime
        double u;
        int count; // -1: no drop
    };
    const Case cases[] = {
        {1, 5, 3, 0.0, 5},
        {1, 5, 3, 0.5, 6},
        {2, 5, 3, 0.99, 7},
        {2, 5.5f, 0.9f, 0.99, 5}, // whole parts of both
        {4, 5, 3, 0.5, -1},
    };
    const int z = static_cast<int>(field()->monsterPointPos.y + 300.0f);
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each case sees only its own row under this id.
        CarrierRow row(770001, c.type, c.attack, c.extra);
        auto* carrier = place<MonsterBomb_Money>(3, e2d::Vec2(700, 400));
        carrier->setMonsterID(770001);
        carrier->setScale(0.8f);
        e2d::Sprite* load = e2d::Sprite::create();
        // Placed away from the carrier's origin, so that a drop starting at the carrier's own
        // position would be noticed.
        load->setPosition(e2d::Vec2(10, 20));
        carrier->addChild(load);
        carrier->BombSprite = load;
        const unsigned before = game()->getDropMoneyArray()->count();
        GameRandom::getInstance()->script({rawFor(c.u)});
        carrier->checkMonsterDieSelector(game());

        EXPECT_FALSE(load->isVisible()) << c.type;
        EXPECT_EQ(carrier->getStage(), 2) << c.type;
        EXPECT_EQ(current(carrier), "dead") << c.type;
        if (c.count < 0) {
            EXPECT_EQ(game()->getDropMoneyArray()->count(), before) << c.type;
            // This type drops nothing, so a scripted draw may be left over; it must not reach the
            // next case.
            GameRandom::getInstance()->clearScript();
            continue;
        }
        EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
        ASSERT_EQ(game()->getDropMoneyArray()->count(), before + 1) << c.type;
        auto* item = dynamic_cast<DropMoneyItem*>(game()->getDropMoneyArray()->getLastObject());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getItemType(), c.type);
        EXPECT_EQ(item->getItemCount(), c.count) << c.attack << " + " << c.extra << " x " << c.u;
        EXPECT_EQ(item->getParent(), field());
        EXPECT_EQ(item->getLocalZOrder(), z);
        EXPECT_FLOAT_EQ(item->getScale(), 0.8f);
        // Computed after the death but before any frame runs, so the carrier still stands where it
        // dropped the load. The carrier's 0.8 scale is part of the conversion.
        const e2d::Vec2 heldAt = carrier->convertToWorldSpace(load->getPosition());
        EXPECT_EQ(item->getPosition(), heldAt);
        const e2d::Texture2D* diamond = e2d::Director::getInstance()->getTextureCache()->addImage("boom_diamond.png");
        // The cache hands out the same texture object for the same file, so comparing pointers is
        // enough: type 2 shows the diamond and type 1 must not.
        EXPECT_EQ(item->getTexture() == diamond, c.type == 2);
        runFor(0.2f);
        // 0.2 s at 500 points a second is 100 points; the margin of 15 allows for the length of
        // single frames.
        EXPECT_NEAR(item->getPositionY(), heldAt.y - 100.0f, 15.0f) << "falls at 500 points a second";
    }
}

TEST_F(MonsterDeath, ABombCarrierDropsItsBombAsALiveProjectile)
{
    startBattle();
    struct Case {
        int type;
        bool falls;
    };
    const int z = static_cast<int>(field()->monsterPointPos.y + 300.0f);
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
        CarrierRow row(770002, c.type, 45.0f, 8.0f, 0.7f);
        auto* carrier = place<MonsterBomb1>(3, e2d::Vec2(720, 380));
        carrier->setMonsterID(770002);
        // Mirrored in x, as for a monster facing the other way. The dropped bomb must take over
        // the size 0.9 but not the negative sign, while its starting point must follow the
        // mirrored offset.
        carrier->setScaleX(-0.9f);
        carrier->setScaleY(0.9f);
        e2d::Sprite* carried = e2d::Sprite::create();
        carried->setPosition(e2d::Vec2(-12, 40));
        carrier->addChild(carried, 0, MonsterBase::kBombTag);
        // The carrier refers to its bomb through this pointer as well as through the tagged child,
        // so both are set by hand.
        carrier->bombSpr = carried;
        const unsigned before = game()->getCannonBallArray()->count();
        carrier->checkMonsterDieSelector(game());

        EXPECT_FALSE(carried->isVisible()) << c.type;
        EXPECT_EQ(current(carrier), "dead") << c.type;
        EXPECT_TRUE(outcome(carrier).outOfFight) << c.type;
        // Type 4 produces no projectile, yet the checks above hold for it: the carried sprite is
        // hidden and the carrier dies as usual.
        if (c.type == 4) {
            EXPECT_EQ(game()->getCannonBallArray()->count(), before);
            continue;
        }
        ASSERT_EQ(game()->getCannonBallArray()->count(), before + 1) << c.type;
        auto* bomb = dynamic_cast<CannonBall*>(game()->getCannonBallArray()->getLastObject());
        ASSERT_NE(bomb, nullptr);
        // Each cast is compared with the type in both directions, so a bomb must be of its own
        // class and of neither of the others: 1 is BulletMonsterBomb, 2 is BulletIceSlow, 3 is
        // BulletOnWater.
        EXPECT_EQ(dynamic_cast<BulletMonsterBomb*>(bomb) != nullptr, c.type == 1);
        EXPECT_EQ(dynamic_cast<BulletOnWater*>(bomb) != nullptr, c.type == 3);
        auto* ice = dynamic_cast<BulletIceSlow*>(bomb);
        EXPECT_EQ(ice != nullptr, c.type == 2);
        if (ice) {
            EXPECT_TRUE(ice->IsFromMonster);
            EXPECT_FLOAT_EQ(ice->getSlowScale(), 0.7f);
            EXPECT_FLOAT_EQ(ice->getSlowTime(), 8.0f);
            EXPECT_EQ(
                ice->getTexture(), e2d::Director::getInstance()->getTextureCache()->addImage("monsterBomb_bomb2.png"));
        }
        EXPECT_FLOAT_EQ(bomb->getAttack(), 45.0f);
        EXPECT_FLOAT_EQ(bomb->getBaseAttack(), 45.0f);
        ASSERT_NE(bomb->bodyBox(), nullptr);
        EXPECT_EQ(bomb->bodyBox()->getContentSize(), e2d::Size(120, 80));
        EXPECT_EQ(bomb->getParent(), field());
        EXPECT_EQ(bomb->getLocalZOrder(), z);
        EXPECT_FLOAT_EQ(bomb->getScale(), 0.9f);
        const e2d::Vec2 heldAt = carrier->convertToWorldSpace(carried->getPosition());
        EXPECT_EQ(bomb->getPosition(), heldAt);
        // Holds a reference of its own, because the battle may drop the bomb from its list during
        // the run while the checks below still use the pointer.
        e2d::RefPtr<CannonBall> kept(bomb);
        runFor(0.2f);
        if (c.type == 3) {
            // The floating bomb bursts in the first frame the hit pass handles it.
            EXPECT_FALSE(game()->getCannonBallArray()->containsObject(bomb));
            // Its explosion (1 s) ends before the battle leaves.
            runFor(1.2f);
        } else if (c.falls) {
            EXPECT_NEAR(bomb->getPositionY(), heldAt.y - 100.0f, 15.0f) << c.type;
        } else {
            EXPECT_FLOAT_EQ(bomb->getPositionY(), heldAt.y) << c.type;
        }
    }
}

TEST_F(MonsterDeath, ASecondCallOnADyingOrFinishedMonsterChangesNothing)
{
    startBattle();
    for (int state : {MonsterBase::kStateDying, MonsterBase::kStateFinished}) {
        MonsterBase* m = wounded<MonsterBase>(3);
        // The state is set directly, without a death having run, so any trace of one found
        // afterwards must come from the call under test.
        m->setState(state);
        // "hit" is neither the walking nor a death animation, so both a restart of the death and a
        // reset to walking would show.
        m->playAnimation(0, "hit", true);
        m->checkMonsterDieSelector(game());
        const Outcome o = outcome(m);
        EXPECT_EQ(o.state, state);
        EXPECT_FALSE(o.invincible);
        EXPECT_FALSE(o.outOfFight);
        EXPECT_EQ(o.animation, "hit");
        // The bubble and the overlay are removed by a death that really starts; finding both shows
        // that the call returned before that step.
        EXPECT_EQ(countTagged(m, MonsterBase::kTalkTag), 1);
        EXPECT_EQ(countTagged(m, MonsterBase::kOverlayTag), 1);
    }
    // After a first death, the second does not start it again.
    MonsterBarrier* barrier = wounded<MonsterBarrier>(3);
    // Exactly the two draws the first death needs.
    GameRandom::getInstance()->script({rawFor(0.9), rawFor(0.9)});
    barrier->checkMonsterDieSelector(game());
    e2d::Node* words = barrier->getChildByTag(MonsterBase::kTalkTag);
    ASSERT_NE(words, nullptr);
    barrier->checkMonsterDieSelector(game());
    // A death that started again would clear the bubble first, so the same node still being there
    // shows that the second call did nothing.
    EXPECT_EQ(barrier->getChildByTag(MonsterBase::kTalkTag), words);
    EXPECT_EQ(current(barrier), "Dead");
}

} // namespace
