// The monster pass on a running battle: the lines in front of the hero (the death line loses
// the battle), one finished monster leaving per frame with its task and energy rewards,
// monsters walking off the right edge, the online death report, the state timers, the
// boats, bosses and their minions, the sea, the grass, the power-up's timer and the smoke.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../spawning/SpawnFixture.h"
#include "2d/Director.h"
#include "2d/SpriteBatchNode.h"
#include "battle/Cannon.h"
#include "battle/HazardBullets.h"
#include "data/tables/MonsterRows.h"
#include "label/Label.h"
#include "maps/Chapter_2.h"
#include "maps/Chapter_2_Ice.h"
#include "maps/Chapter_3.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterShip.h"
#include "renderer/TextureCache.h"
#include "screens/HudLayer.h"
#include "skel/Attachment.h"
#include "skel/Skeleton.h"
#include "skel/SkeletonAnimation.h"
#include "skel/Slot.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

using spawntest::SpawnFixture;

// Adds helpers to the spawn fixture for putting one motionless monster at a chosen x, finding out
// whether it is still on the field, and measuring in world space what the HUD and the skeletons
// cover. The tests set a monster's state by hand, run one or more ticks and read the result back.
class MonsterPassTest : public SpawnFixture {
protected:
    // The user data and the game config are shared instances that outlive a test. Several tests
    // own the fury or raise the attack scale, so both go back to 1 here, before the base fixture
    // takes the battle down.
    void TearDown() override
    {
        UserData::getInstance()->setCannonFurySkillState(1);
        GameConfig::getInstance()->setFuryDiamondAttackScale(1.0f);
        SpawnFixture::TearDown();
    }
    // A monster of the row standing still at x on the ground line, not about to talk.
    MonsterBase* place(int id, float x)
    {
        // The new monster is read from the end of the list straight after it is added, so nothing
        // may be added in between. The speed is zeroed before any tick, which keeps x where the
        // test puts it; a test about speed has to set it again.
        battle->addMonster(1, id, 0);
        MonsterBase* monster = monsters().back();
        monster->setSpeed(0.0f);
        monster->setPosition(e2d::Vec2(x, battle->getGame()->monsterPointPos.y));
        monster->isTalkPending = false;
        return monster;
    }
    // Null when there is no HUD or it is of another type, so callers that go on to use its
    // controls assert it first.
    HudLayer* hud() const { return dynamic_cast<HudLayer*>(battle->getHud()); }
    // A control's own picture in world space (its smoke and glow effects aside).
    static e2d::Rect faceOf(e2d::Node* node)
    {
        // Two opposite corners go through the node's whole parent chain, so scaled parents are
        // counted. A mirrored node swaps its corners, and the minimum and the absolute difference
        // keep the size positive. This fits upright controls; a rotated one would need all four
        // corners.
        const e2d::Vec2 a = node->convertToWorldSpace(e2d::Vec2::ZERO);
        const e2d::Vec2 b = node->convertToWorldSpace(e2d::Vec2(node->getContentSize()));
        return e2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    static e2d::Rect unite(const e2d::Rect& a, const e2d::Rect& b)
    {
        // The smallest box around both. An empty box still counts with its corner: uniting with
        // one at 0, 0 would stretch the result to the origin.
        const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
        return e2d::Rect(x0, y0, std::max(a.getMaxX(), b.getMaxX()) - x0, std::max(a.getMaxY(), b.getMaxY()) - y0);
    }
    // Where a skeleton draws its pictures as posed now, in world space.
    static e2d::Rect drawnBox(skel::SkeletonAnimation* figure)
    {
        // The bounds start inside out, so the first corner replaces all four. If no slot draws
        // anything, x1 stays below x0 and the result is an empty box rather than a huge one.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        if (!figure || !figure->getSkeleton())
            return e2d::Rect();
        for (const auto& slot : figure->getSkeleton()->slots) {
            // A slot with no attachment shows nothing in the current pose, so it must not widen
            // the box.
            if (!slot->attachment || !slot->bone)
                continue;
            // Four corners as x, y pairs in the skeleton's own space, hence the step of 2 below
            // and the conversion of each pair to world space.
            float corners[8];
            slot->attachment->computeWorldVertices(*slot->bone, corners);
            for (int k = 0; k < 8; k += 2) {
                const e2d::Vec2 at = figure->convertToWorldSpace(e2d::Vec2(corners[k], corners[k + 1]));
                x0 = std::min(x0, at.x);
                y0 = std::min(y0, at.y);
                x1 = std::max(x1, at.x);
                y1 = std::max(y1, at.y);
            }
        }
        return x1 < x0 ? e2d::Rect() : e2d::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    bool alive(MonsterBase* monster) const
    {
        // Only addresses are compared and the monster is never read, so the question can also be
        // put about one that has left the list and been released.
        for (MonsterBase* m : monsters())
            if (m == monster)
                return true;
        return false;
    }
    std::vector<e2d::Node*> childrenNamed(e2d::Node* parent, const char* image) const
    {
        std::vector<e2d::Node*> out;
        // The texture cache hands back the same texture for the same image, so comparing pointers
        // tells which picture a sprite shows. Children that are not sprites are passed over.
        e2d::Texture2D* texture = director->getTextureCache()->addImage(image);
        for (e2d::Node* child : parent->getChildren()) {
            auto* sprite = dynamic_cast<e2d::Sprite*>(child);
            if (sprite && texture && sprite->getTexture() == texture)
                out.push_back(sprite);
        }
        return out;
    }
};

TEST_F(MonsterPassTest, AMonsterPastTheDeathLineLosesTheBattleAndThePassGoesOn)
{
    // The line is 150 divided by the content scale factor. The comparison in the pass is strict: a
    // monster exactly on the line leaves the battle running, and one at 149.9 loses it.
    const float line = 150.0f / director->getContentScaleFactor();
    runningBattle();
    ASSERT_FLOAT_EQ(battle->getGame()->deathLinePos.x, line);
    MonsterBase* onTheLine = place(1107, line);
    tick();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning) << "x 150 has not passed the line";

    MonsterBase* past = place(1107, 149.9f);
    // Added after the losing monster and already finished, so it can only disappear if the pass
    // carries on once the battle is lost.
    MonsterBase* finished = place(1107, 600.0f);
    finished->setState(MonsterBase::kStateFinished);
    // A speed other than 1 is set first; otherwise the check that losing puts the time scale back
    // to 1 would pass without anything having happened.
    director->getScheduler()->setTimeScale(2.2f);
    tick();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateLost);
    EXPECT_EQ(battle->getKillMonster(), past);
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_FALSE(alive(finished)) << "the monsters after it are still stepped";
    EXPECT_TRUE(alive(onTheLine));
}

TEST_F(MonsterPassTest, OneFinishedMonsterLeavesPerFrameTheLaterOneFirst)
{
    runningBattle();
    // The references keep both monsters in existence after they leave the field, because their
    // parents are read afterwards.
    e2d::RefPtr<MonsterBase> first = place(1107, 600.0f);
    e2d::RefPtr<MonsterBase> second = place(1106, 650.0f);
    first->setState(MonsterBase::kStateFinished);
    second->setState(MonsterBase::kStateFinished);
    // Both are finished before this tick, yet only the second, added later, goes. The first has to
    // wait for the next frame, so two finished monsters need two ticks.
    tick();
    EXPECT_TRUE(alive(first.get()));
    EXPECT_FALSE(alive(second.get()));
    EXPECT_EQ(second->getParent(), nullptr);
    tick();
    EXPECT_FALSE(alive(first.get()));
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(MonsterPassTest, ALeavingMonsterReportsItsTasks)
{
    struct Case {
        const char* name;
        int id;
        bool flier;
        bool accelerated;
        int cannonMode;
        std::vector<std::pair<int, float>> reports;
    };
    // The expected lists are compared in order as well as in content. The last case therefore also
    // fixes the sequence of the reports: 10004 for the flier in fury, then 10013 for the counted
    // id, then 10011 for the sped-up monster.
    const std::vector<Case> cases = {
        {"plain", 1107, false, false, 0, {}},
        {"one of the three counted ids", 1109, false, false, 0, {{10013, 1.0f}}},
        {"sped up", 1107, false, true, 0, {{10011, 1.0f}}},
        {"a flier in fury", 1107, true, false, 1, {{10004, 1.0f}}},
        {"a flier outside fury", 1107, true, false, 0, {}},
        {"all three", 1210, true, true, 1, {{10004, 1.0f}, {10013, 1.0f}, {10011, 1.0f}}},
    };
    runningBattle();
    for (const Case& c : cases) {
        MonsterBase* monster = place(c.id, 600.0f);
        monster->setIsAirForce(c.flier);
        monster->setIsAccelerated(c.accelerated);
        monster->setState(MonsterBase::kStateFinished);
        // The cannon mode is read during the tick, so it is set just before and put back to 0
        // right after. Left at 1, it would turn the next case into one in fury.
        battle->getCannon()->setCannonMode(c.cannonMode);
        // Cleared after the monster is placed, so that only reports made by the tick itself are
        // compared.
        reports.clear();
        tick();
        battle->getCannon()->setCannonMode(0);
        EXPECT_FALSE(alive(monster)) << c.name;
        // Other task ids may be reported in the same frame; only the three that a leaving monster
        // can cause are kept.
        std::vector<std::pair<int, float>> leaving;
        for (const auto& r : reports)
            if (r.first == 10004 || r.first == 10011 || r.first == 10013)
                leaving.push_back(r);
        EXPECT_EQ(leaving, c.reports) << c.name;
    }
}

TEST_F(MonsterPassTest, ALeavingMonsterSendsItsEnergyToTheGaugeOnlyWhenFuryIsOwnedAndOff)
{
    // State 2 makes the fury owned. The cannon mode stays 0, so it is not running, which is the
    // one combination where the energy is sent.
    UserData::getInstance()->setCannonFurySkillState(2);
    runningBattle();
    Cannon* cannon = battle->getCannon();
    cannon->setCannonEnergy(10.0f);

    MonsterBase* monster = place(1107, 700.0f);
    monster->setMonsterAddCannonEnergy(12.5f);
    monster->setState(MonsterBase::kStateFinished);
    tick();
    std::vector<e2d::Node*> sparks = childrenNamed(battle, "cannon_energy_EftSpr.png");
    ASSERT_EQ(sparks.size(), 1u);
    // The spark is a child of the battle, one step above the HUD, so it is drawn over the gauge it
    // flies to.
    EXPECT_EQ(sparks[0]->getLocalZOrder(), hud()->getLocalZOrder() + 1);
    // The spark carries its amount as text in its user object, written with six decimals: 12.5
    // becomes 12.500000.
    auto* text = dynamic_cast<e2d::__String*>(sparks[0]->getUserObject());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->getCString()), "12.500000");
    // At most 10 and not exactly 10, since the gauge has already drained by a frame while the
    // reward is still on its way.
    EXPECT_LE(cannon->getCannonEnergy(), 10.0f) << "paid when the spark arrives";
    // The gauge also drains a frame's time every frame.
    float before = 0.0f, step = 0.0f;
    // Each round notes the energy and the clock before its tick, so after the loop they belong to
    // the frame in which the spark vanished. That frame adds 12.5 and drains its own length: with
    // frames of 2.2 / 60 s the gain is about 12.463. The limit of 300 stops a spark that never
    // arrives from hanging the test.
    for (int n = 0; n < 300 && !childrenNamed(battle, "cannon_energy_EftSpr.png").empty(); ++n) {
        before = cannon->getCannonEnergy();
        const float clock = battle->getBattleTime();
        tick();
        step = battle->getBattleTime() - clock;
    }
    EXPECT_TRUE(childrenNamed(battle, "cannon_energy_EftSpr.png").empty());
    EXPECT_NEAR(cannon->getCannonEnergy() - before, 12.5f - step, 1e-3f);

    // No spark from a monster that gives none, or while the fury is not owned.
    MonsterBase* landed = place(1107, 700.0f);
    landed->setIsAddCannonEnergy(false);
    landed->setState(MonsterBase::kStateFinished);
    tick();
    // From here the fury is no longer owned. The next monster keeps its energy flag, so the
    // missing spark is due to the skill state alone.
    UserData::getInstance()->setCannonFurySkillState(1);
    MonsterBase* other = place(1107, 700.0f);
    other->setState(MonsterBase::kStateFinished);
    tick();
    EXPECT_TRUE(childrenNamed(battle, "cannon_energy_EftSpr.png").empty());
}

TEST_F(MonsterPassTest, MonstersOffTheRightEdgeLeaveAndOnlyFarOnesWhileWalkingIn)
{
    runningBattle();
    const float w = director->getWinSize().width;
    struct Case {
        float beyond; // x − (window width + body width)
        int moveDir;
        bool leaves;
    };
    // With move direction 1 the limit lies 500 points further out than the window width plus the
    // body width; with -1 it is that sum itself. Each pair of cases stands just either side of its
    // limit, so 499.5 stays and 500.5 leaves.
    const Case cases[] = {
        {500.5f, 1, true},
        {499.5f, 1, false},
        {1.0f, -1, true},
        {-1.0f, -1, false},
    };
    for (const Case& c : cases) {
        MonsterBase* monster = place(1107, 0.0f);
        // The body width belongs to the row, so the monster is placed first and moved once its
        // width can be asked for.
        monster->setPositionX(w + monster->getMonsterBodyWidth() + c.beyond);
        monster->setMoveDir(c.moveDir);
        tick();
        EXPECT_EQ(!alive(monster), c.leaves) << c.beyond << " " << c.moveDir;
        if (alive(monster)) {
            // A monster that stayed is taken out of both the list and the scene, so the next case
            // starts with an empty field.
            battle->getMonsterArray()->removeObject(monster);
            monster->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(MonsterPassTest, TheFirstMonsterAtTheWarningPointBringsInThePowerUpInTheCampaignOnly)
{
    runningBattle();
    HudLayer* h = hud();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->powerUpBtn, nullptr);
    // Remembered before the offer, because the button slides in from elsewhere and must end
    // exactly here.
    const e2d::Vec2 home = h->powerUpBtn->getPosition();
    // Until it is offered the button, its diamond and its price show nothing to tap.
    auto shown = [](e2d::Node* node) {
        // A node's own flag says nothing about its parents, and a hidden parent hides it too, so
        // the whole chain up to the root is asked.
        for (; node; node = node->getParent())
            if (!node->isVisible())
                return false;
        return true;
    };
    EXPECT_FALSE(shown(h->powerUpBtn));
    EXPECT_FALSE(shown(h->powerUpCostNum));
    // A price other than the opening one, so that the offer can be seen to set it to 2.
    h->setPowerUpCostDiamond(16);
    const float warning = battle->getGame()->waringPointPos.x;
    // The warning point lies to the right of the fury point, so a monster walking in from the
    // right reaches it first.
    ASSERT_GT(warning, battle->getGame()->furyPointPos.x);
    place(1107, warning - 1.0f);
    tick();
    EXPECT_TRUE(battle->isPowerUpShown);
    EXPECT_TRUE(h->powerUpBtn->isVisible());
    EXPECT_TRUE(shown(h->powerUpCostNum)) << "the price comes in with the button";
    EXPECT_EQ(h->getPowerUpCostDiamond(), 2);
    EXPECT_EQ(h->powerUpCostNum->getString(), "2");
    const e2d::Vec2 sliding = h->powerUpBtn->getPosition();
    EXPECT_LT(sliding.x, home.x) << "comes in from the left";
    EXPECT_GT(sliding.y, home.y);
    // Enough frames for the slide to finish. The position is compared exactly, so the button has
    // to end on its home and not merely near it.
    frames(30);
    EXPECT_EQ(h->powerUpBtn->getPosition(), home);

    // Later monsters bring nothing.
    h->setPowerUpCostDiamond(8);
    place(1107, warning - 2.0f);
    // A second offer would put the price back to 2. That it stays at 8 shows the offer is made
    // once per battle.
    tick();
    EXPECT_EQ(h->getPowerUpCostDiamond(), 8);

    battle->removeFromParentAndCleanup(true);
    frame();
    runningBattle();
    // The mode is changed before the monster is placed and before the first tick, so that the pass
    // never sees this battle as a campaign one.
    battle->setGameMode(1);
    place(1107, battle->getGame()->waringPointPos.x - 1.0f);
    tick();
    EXPECT_FALSE(battle->isPowerUpShown) << "the snowball mode offers no power-up";
}

// Monsters, fliers and boats come in at the right edge, from the spawn point on, anywhere between
// the ground line and the HUD's top band; on the sea boats dock and the boss ship lies at the
// shore. On every map, with the fullest HUD (every skill, the auto-fire, the fury and a mask's
// button), no control of the HUD may hide them where they come in, land or dock.
TEST_F(MonsterPassTest, NoHudControlStandsInTheLaneWhereMonstersComeIn)
{
    // The skills, the auto-fire and the fury are unlocked before each battle is opened, so that
    // the HUD is built with them.
    UserData* data = UserData::getInstance();
    data->setAutofireUnlockGuideState(2);
    data->setCannonFurySkillState(2);
    data->setUserSkill2Level(3);
    data->setUserSkill3Level(3);
    data->setUserSkill4Level(3);
    struct Map {
        int chapter, checkPoint;
    };
    // The four maps, and the sea's boat and boss levels.
    for (const Map& map : {Map{1, 1}, Map{2, 1}, Map{2, 4}, Map{2, 8}, Map{3, 1}, Map{4, 1}}) {
        const std::string level = std::to_string(map.chapter) + "-" + std::to_string(map.checkPoint);
        runningBattle(map.chapter, map.checkPoint, 1);
        HudLayer* h = hud();
        ASSERT_NE(h, nullptr) << level;
        std::vector<std::pair<std::string, e2d::Node*>> controls = {{"autoFireBtn", h->autoFireBtn},
            {"autoFireButtonOn", h->autoFireButtonOn}, {"autofireOpenEft", h->autofireOpenEft},
            {"powerUpBtn", h->powerUpBtn}, {"powerUpCostNum", h->powerUpCostNum}, {"gameSpeedBtn", h->gameSpeedBtn},
            {"quitGame", h->quitGame}, {"skilItem1", h->skilItem1}, {"skilItem2", h->skilItem2},
            {"skilItem3", h->skilItem3}, {"skilItem4", h->skilItem4}};
        // The sting mask's button, in the first place of the row.
        battle->setFaceMaskID(13);
        // Masks and their levels are looked up by number written as text. The mask's id and its
        // level data are both set before its skill is started, which puts its button into the row.
        auto* sting =
            dynamic_cast<FaceMaskInfoDTO*>(GameConfig::getInstance()->getFaceMaskInfoDic()->objectForKey("13"));
        ASSERT_NE(sting, nullptr);
        battle->setFaceMaskLevelDTO(dynamic_cast<FaceMaskLevelInfo*>(sting->getFaceMaskLevelDic()->objectForKey("1")));
        battle->initfaceMaskSkill(13);
        for (ssize_t i = 0; i < battle->getSkillBtnArray()->count(); ++i)
            controls.push_back({"skill button " + std::to_string(i + 1),
                dynamic_cast<e2d::Node*>(battle->getSkillBtnArray()->getObjectAtIndex(i))});
        // The row must really be full; with a button missing, the comparison below would pass
        // without having looked at its place.
        ASSERT_EQ(battle->getSkillBtnArray()->count(), 4) << level << ": the row is full";

        std::vector<std::pair<std::string, e2d::Rect>> places;
        const e2d::Vec2 spawn = battle->getGame()->monsterPointPos;
        const float top = 560.0f;
        // Each lane runs from its left edge to x 1136 and from 10 points below the ground line up
        // to 560. A left edge at 1000, for instance, gives a box 136 wide.
        auto lane = [&](const char* what, float left) {
            places.push_back({what, e2d::Rect(left, spawn.y - 10.0f, 1136.0f - left, top - (spawn.y - 10.0f))});
        };
        lane("the entry lane", spawn.x - 60.0f);
        // The class names run one ahead of the levels: chapter 2 is the sea, and its map is a
        // Chapter_3. The other maps skip this part and are checked for the entry lane alone.
        if (auto* sea = dynamic_cast<Chapter_3*>(battle->getGame()->chapterMap)) {
            const float shore = nodes::worldPosition(sea->landPoint).x;
            // Crews land from the shore on, standing up to a tall figure above the ground line;
            // the hulls lie in the water from it to the right.
            places.push_back(
                {"the landing lane", e2d::Rect(shore - 90.0f, spawn.y - 10.0f, 1136.0f - (shore - 90.0f), 260.0f)});
            battle->addMonster(1, 2111, 0);
            auto* boat = dynamic_cast<MonsterShip*>(monsters().back());
            ASSERT_NE(boat, nullptr) << level;
            boat->setSpeed(0.0f);
            // One point left of the shore is enough for the boat to land in the next tick. Its
            // speed is 0, so it is measured where it docks.
            boat->setPositionX(shore - 1.0f);
            tick();
            ASSERT_TRUE(boat->getIsLand()) << level;
            places.push_back({"a docked boat", screens::shownExtent(boat->shipSpr)});
            if (map.checkPoint == 8) {
                battle->addBOSS(1, 993);
                auto* ship = dynamic_cast<MonsterBoss_Ship*>(monsters().back());
                ASSERT_NE(ship, nullptr) << level;
                // Where it stops: its hull's length past the shore.
                ship->setPositionX(shore + ship->frameSprite->getContentSize().width * ship->getScaleY() - 0.5f);
                // All it draws over two seconds at the dock, as it rocks.
                e2d::Rect rocking = drawnBox(ship->getMonsterSkeleton());
                // The ship's pose changes from frame to frame, so a single measurement would miss
                // the far ends of its rocking. The box grows with each tick to cover every pose
                // seen.
                for (int n = 0; n < 120; ++n) {
                    tick();
                    rocking = unite(rocking, drawnBox(ship->getMonsterSkeleton()));
                }
                places.push_back({"the docked boss ship", rocking});
            }
        }
        // Each place is checked against each control, and the controls are measured only now,
        // after the ticks above, so their final positions count.
        for (const auto& [what, box] : places)
            for (const auto& [name, control] : controls) {
                ASSERT_NE(control, nullptr) << level << ": " << name;
                const e2d::Rect face = faceOf(control);
                EXPECT_FALSE(face.intersectsRect(box))
                    << level << ": " << name << " (" << face.getMinX() << " to " << face.getMaxX() << ", "
                    << face.getMinY() << " to " << face.getMaxY() << ") stands on " << what << " (" << box.getMinX()
                    << " to " << box.getMaxX() << ", " << box.getMinY() << " to " << box.getMaxY() << ")";
            }
        // The next level opens a battle of its own. The old one is removed, a frame passes, and
        // the fixture's pointer is cleared so that nothing goes on using it.
        battle->removeFromParentAndCleanup(true);
        frame();
        battle = nullptr;
    }
}

TEST_F(MonsterPassTest, TheFuryPointFlashesTheDangerOverlayUntilItsZoneIsEmpty)
{
    UserData::getInstance()->setCannonFurySkillState(2);
    runningBattle();
    // One point past the fury point. The flag and the overlay come on in the same tick, while the
    // opacity needs the following frames to rise.
    MonsterBase* monster = place(1107, battle->getGame()->furyPointPos.x - 1.0f);
    tick();
    EXPECT_TRUE(battle->getWarningLine2Passed());
    EXPECT_TRUE(battle->getDangerFlash()->isVisible());
    frames(20);
    EXPECT_GT(battle->getDangerFlash()->getOpacity(), 0) << "fading in";
    // Moving the only monster back to the right empties the zone. Both the flag and the overlay
    // must go off in that very tick, without waiting for the fade to end.
    monster->setPositionX(battle->getGame()->furyPointPos.x + 1.0f);
    tick();
    EXPECT_FALSE(battle->getWarningLine2Passed());
    EXPECT_FALSE(battle->getDangerFlash()->isVisible());
}

TEST_F(MonsterPassTest, TheOnlineLocalFieldReportsADeathInEveryFrameUntilTheMonsterLeaves)
{
    struct Case {
        int vsState;
        bool dies;
        bool sends;
    };
    // State 0 lets the monster die and sends nothing, state 1 does both, and in state 2 a monster
    // without blood neither dies nor is reported.
    for (const Case& c : {Case{0, true, false}, Case{1, true, true}, Case{2, false, false}}) {
        runningBattle();
        battle->setGameVSState(c.vsState);
        MonsterBase* monster = place(1107, 600.0f);
        // The id appears in the message, so the comparison below also shows that the report names
        // this monster.
        monster->setMonsterUDID(77);
        monster->setBlood(0.0f);
        tick();
        EXPECT_EQ(monster->getState() == MonsterBase::kStateDying || monster->getState() == MonsterBase::kStateFinished,
            c.dies)
            << c.vsState;
        tick();
        // Two ticks have run since the blood reached 0, so two equal messages are expected: the
        // first goes out in the frame the death starts, and it is repeated while the monster is
        // still there.
        EXPECT_EQ(sent(), std::vector<std::string>(c.sends ? 2 : 0, "monsterDieSelector 77")) << c.vsState;
        // The death takes time to play out, so the loop waits for the monster to leave. In state 2
        // it never does, and the limit of 600 ends the wait.
        for (int n = 0; n < 600 && alive(monster); ++n)
            tick();
        EXPECT_EQ(alive(monster), !c.dies) << c.vsState;
        const size_t count = sent().size();
        tick();
        EXPECT_EQ(sent().size(), count) << "nothing once it has left";
        battle->removeFromParentAndCleanup(true);
        frame();
        battle = nullptr;
        // The recorder is shared between battles; messages left in it would be counted in the next
        // case.
        RecordingOnlineSenders::shared()->clear();
    }
}

TEST_F(MonsterPassTest, StatusTimersRunDownAndEndTheirState)
{
    runningBattle();
    tick();
    // After a single tick the battle clock holds exactly one frame's length, which is what each
    // running timer below is expected to lose.
    const float d = battle->getBattleTime();

    MonsterBase* stunned = place(1107, 600.0f);
    stunned->setState(MonsterBase::kStateStunned);
    // Below the 0.33 s at which the hit-back starts but well above one frame, so the monster is
    // still stunned after the tick. With frames of 2.2 / 60 s, 0.3 becomes about 0.263.
    stunned->setStiffTimer(0.3f);
    MonsterBase* recovered = place(1107, 610.0f);
    recovered->setState(MonsterBase::kStateStunned);
    recovered->setStiffTimer(0.0f);
    MonsterBase* frozen = place(1107, 620.0f);
    frozen->setState(MonsterBase::kStateFrozen);
    frozen->setFrozenTimer(0.0f);
    // An empty node under the overlay's tag serves as the ice cover, since the thaw finds the
    // cover by its tag.
    frozen->addChild(e2d::Node::create(), 0, MonsterBase::kOverlayTag);
    MonsterBase* snowed = place(1107, 630.0f);
    snowed->setState(MonsterBase::kStateSnowFrozen);
    snowed->setSnowLevel(6);
    snowed->setSnowTimer(0.0f);
    MonsterBase* slowed = place(1107, 640.0f);
    slowed->startSlow(0.5f, 1.0f);
    // The slow is started normally and its timer then put to 0, so its end, with the scale back at
    // 1, falls into the next tick.
    slowed->setIceSlowTimer(0.0f);
    MonsterBase* healed = place(1107, 650.0f);
    healed->setBlood(50.0f);
    healed->setIsAddBlood(true);
    healed->setHotBlood(30.0f);
    healed->setHotTime(2.0f);
    // A heal timer at 0 pays out in this tick: 50 + 30 gives 80, and the timer starts again at the
    // heal time of 2. The poison below has 0.5 s left, so it only counts down and takes no blood.
    healed->setHotTimer(0.0f);
    MonsterBase* poisoned = place(1107, 660.0f);
    poisoned->setIsSlimeDot(true);
    poisoned->setSlimeDotBlood(10.0f);
    poisoned->setSlimeDotTime(1.0f);
    poisoned->setSlimeDotTimer(0.5f);
    tick();

    EXPECT_EQ(stunned->getState(), MonsterBase::kStateStunned);
    EXPECT_TRUE(stunned->getIsRunHitBackAction()) << "the hit-back starts below 0.33 s";
    EXPECT_FLOAT_EQ(stunned->getStiffTimer(), 0.3f - d);
    EXPECT_EQ(recovered->getState(), MonsterBase::kStateWalking);
    EXPECT_EQ(frozen->getState(), MonsterBase::kStateWalking);
    EXPECT_EQ(frozen->getChildByTag(MonsterBase::kOverlayTag), nullptr) << "the ice cover goes";
    EXPECT_EQ(snowed->getState(), MonsterBase::kStateSnowFrozen) << "level 6 stays frozen";
    EXPECT_FALSE(slowed->getIsbulletSlowed());
    EXPECT_FLOAT_EQ(slowed->getBulletSlowSpdScale(), 1.0f);
    EXPECT_FLOAT_EQ(healed->getBlood(), 80.0f) << "a timer at 0 ticks at once";
    EXPECT_FLOAT_EQ(healed->getHotTimer(), 2.0f);
    EXPECT_FLOAT_EQ(poisoned->getBlood(), poisoned->getMaxblood()) << "still counting down";
    EXPECT_FLOAT_EQ(poisoned->getSlimeDotTimer(), 0.5f - d);
}

// A snowed-up monster's thaw is counted up to level 5 and never at 6, the rolled-up level.
TEST_F(MonsterPassTest, TheSnowThawIsCountedAtLevelFiveAndBelowAndNeverAtSix)
{
    runningBattle();
    tick();
    const float d = battle->getBattleTime();
    struct Case {
        int level;
        float timer;
        int levelAfter;
        float timerAfter; // < 0: the timer less the frame
        int stateAfter;
    };
    // A timer at 0 takes one level off and starts again at 3, so level 5 becomes 4 and stays
    // frozen, while level 1 becomes 0 and the monster walks. With time left only the timer moves.
    // Level 6 keeps both its level and its timer, even at 0.
    const Case cases[] = {
        {1, 0.0f, 0, 3.0f, MonsterBase::kStateWalking},
        {1, 0.5f, 1, -1.0f, MonsterBase::kStateSnowFrozen},
        {5, 0.0f, 4, 3.0f, MonsterBase::kStateSnowFrozen},
        {5, 0.5f, 5, -1.0f, MonsterBase::kStateSnowFrozen},
        {6, 0.0f, 6, 0.0f, MonsterBase::kStateSnowFrozen},
        {6, 0.5f, 6, 0.5f, MonsterBase::kStateSnowFrozen},
    };
    // All six stand on the field together and share one tick, so each result is set against the
    // same frame length.
    std::vector<MonsterBase*> snowed;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        MonsterBase* m = place(1107, 600.0f + 10.0f * static_cast<float>(i));
        m->setState(MonsterBase::kStateSnowFrozen);
        m->setSnowLevel(cases[i].level);
        m->setSnowTimer(cases[i].timer);
        snowed.push_back(m);
    }
    tick();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", timer " << c.timer);
        EXPECT_EQ(snowed[i]->getSnowLevel(), c.levelAfter);
        // A negative entry in the table means that the timer ran: 0.5 less one frame, about 0.463
        // with frames of 2.2 / 60 s. Any other entry is the exact value expected.
        EXPECT_FLOAT_EQ(snowed[i]->getSnowTimer(), c.timerAfter < 0.0f ? c.timer - d : c.timerAfter);
        EXPECT_EQ(snowed[i]->getState(), c.stateAfter);
    }
}

// Each timed status across the frames: after a frame with time left it is still on with its
// timer down by the frame and the speed it gives, and it ends in the first frame that starts
// past its duration (a timer that has run down to zero or below). The durations sit half a
// frame off a frame's end, so that no rounding decides the frame.
TEST_F(MonsterPassTest, TimedStatusesLastTheirWholeDurationAndEndInTheFirstFramePastIt)
{
    runningBattle();
    tick();
    const float before = battle->getBattleTime();
    tick();
    // The frame length is taken as the difference between two ticks, so it does not depend on
    // where the battle clock starts.
    const float d = battle->getBattleTime() - before;
    ASSERT_GT(d, 0.0f);
    constexpr int kFrames = 6; // the frames a status lasts whole
    // Five and a half frames. After frame n there are (5.5 - n) frames left, so after the sixth
    // the timer stands half a frame below zero and the status is still on. The seventh frame finds
    // it below zero and ends it.
    const float duration = (kFrames - 0.5f) * d;

    // One row describes how a status is started, how to tell that it is on, where its timer is
    // kept and what speed it leaves the monster, so the same loop can check all three.
    struct Status {
        const char* name;
        std::function<void(MonsterBase*)> start;
        std::function<bool(MonsterBase*)> on;
        std::function<float(MonsterBase*)> timeLeft;
        // The speed while on, for the monster's base speed.
        std::function<float(float)> speed;
    };
    const Status statuses[] = {
        {"ice slow", [&](MonsterBase* m) { m->startSlow(0.4f, duration); },
            [](MonsterBase* m) { return m->getIsbulletSlowed() && m->getBulletSlowSpdScale() != 1.0f; },
            [](MonsterBase* m) { return m->getIceSlowTimer(); }, [](float base) { return base * 0.6f; }},
        {"freeze",
            [&](MonsterBase* m) {
                m->setState(MonsterBase::kStateFrozen);
                m->setFrozenTimer(duration);
            },
            [](MonsterBase* m) { return m->getState() == MonsterBase::kStateFrozen; },
            [](MonsterBase* m) { return m->getFrozenTimer(); }, [](float base) { return base; }},
        {"stunned",
            [&](MonsterBase* m) {
                m->setState(MonsterBase::kStateStunned);
                m->setStiffTimer(duration);
            },
            [](MonsterBase* m) { return m->getState() == MonsterBase::kStateStunned; },
            [](MonsterBase* m) { return m->getStiffTimer(); }, [](float base) { return base; }},
    };
    for (const Status& status : statuses) {
        MonsterBase* m = place(1107, 700.0f);
        // The placed monster stands still, and a speed of 0 would hide any slowing, so it gets its
        // base speed back before the status starts. The ice slow of 0.4 then leaves 0.6 of it.
        m->setSpeed(m->getBaseSpeed());
        status.start(m);
        const float base = m->getBaseSpeed();
        for (int n = 1; n <= kFrames; ++n) {
            tick();
            ASSERT_TRUE(status.on(m)) << status.name << " ended in frame " << n;
            EXPECT_NEAR(status.timeLeft(m), duration - n * d, 1e-4f) << status.name << " frame " << n;
            EXPECT_FLOAT_EQ(m->getSpeed(), status.speed(base)) << status.name << " frame " << n;
        }
        tick();
        EXPECT_FALSE(status.on(m)) << status.name << " outlasts its duration";
        EXPECT_EQ(m->getState(), MonsterBase::kStateWalking) << status.name;
        EXPECT_FLOAT_EQ(m->getSpeed(), base) << status.name;
        // Blood below zero kills the monster, and a few ticks let its death begin, before the next
        // status gets a fresh monster at the same x.
        m->setBlood(-1.0f);
        ticks(3);
    }
}

// Stone has no end: it holds the monster however long the battle runs.
TEST_F(MonsterPassTest, StoneHoldsTheMonsterAcrossTheFrames)
{
    runningBattle();
    MonsterBase* m = place(1107, 700.0f);
    // Given a real speed, so that an unchanged position is the work of the stone and not of a
    // monster that could not walk anyway.
    m->setSpeed(m->getBaseSpeed());
    m->startStone();
    const e2d::Vec2 at = m->getPosition();
    for (int n = 1; n <= 120; ++n) {
        tick();
        ASSERT_EQ(m->getState(), MonsterBase::kStateStone) << "frame " << n;
    }
    EXPECT_EQ(m->getPosition(), at);
}

// A burning monster's flame counts half a second down by the frames, the monster running half
// as fast again meanwhile, and burns it in the first frame past the half second, starting over.
TEST_F(MonsterPassTest, AFlameBurnsInTheFirstFramePastItsIntervalAndKeepsTheMonsterRunning)
{
    runningBattle();
    tick();
    const float before = battle->getBattleTime();
    tick();
    const float d = battle->getBattleTime() - before;
    MonsterBase* m = place(1107, 700.0f);
    // The burning state is put together by hand: the flame is a child of the monster, is known to
    // it as its fire bullet, and is listed among the battle's cannon balls. The burning flag and
    // the speed factor are set on the monster itself.
    BulletFire* flame = BulletFire::create();
    ASSERT_NE(flame, nullptr);
    m->addChild(flame);
    m->setFireBullet(flame);
    m->setIsFireBurning(true);
    m->setFireAcceleratedScale(1.5f);
    // The speed is worked out anew after the factor is set, replacing the 0 from placing, so the
    // monster starts at 1.5 times its base speed.
    m->setSpeed(m->speedProduct());
    battle->getCannonBallArray()->addObject(flame);
    const int frames = 4;
    // Three and a half frames. Frames 1 to 4 only count down, the last of them to half a frame
    // below zero; the fifth finds the interval used up and burns.
    flame->BurnInterval = (frames - 0.5f) * d;
    const float blood = m->getBlood();
    for (int n = 1; n <= frames; ++n) {
        tick();
        ASSERT_FLOAT_EQ(m->getBlood(), blood) << "burnt in frame " << n;
        EXPECT_NEAR(flame->BurnInterval, (frames - 0.5f - n) * d, 1e-4f) << "frame " << n;
        EXPECT_TRUE(m->getIsFireBurning()) << "frame " << n;
        EXPECT_FLOAT_EQ(m->getSpeed(), m->getBaseSpeed() * 1.5f) << "frame " << n;
    }
    tick();
    EXPECT_LT(m->getBlood(), blood);
    // The interval starts again at exactly 0.5; the time by which it had run over is not carried
    // into the next one.
    EXPECT_FLOAT_EQ(flame->BurnInterval, 0.5f);
    EXPECT_TRUE(m->getIsFireBurning());
}

// Knocked into the air, the monster flies 0.9 s (its flight's first frame counts none) and
// stands again in the first frame that starts past the flight.
TEST_F(MonsterPassTest, AMonsterKnockedIntoTheAirLandsInTheFirstFramePastItsFlight)
{
    runningBattle();
    tick();
    const float before = battle->getBattleTime();
    tick();
    const float d = battle->getBattleTime() - before;
    MonsterBase* m = place(1107, 500.0f);
    // The first argument is the x where the flight ends: the monster starts at 500 and must stand
    // at 600 once it has landed.
    m->faceMaskHitFlySelector(600.0f, battle);
    ASSERT_EQ(m->getState(), MonsterBase::kStateInAir);
    int landed = 0;
    for (int n = 1; n <= 120 && !landed; ++n) {
        tick();
        if (m->getState() != MonsterBase::kStateInAir)
            landed = n;
    }
    // Frame n has flown (n - 1) frames when it starts.
    int expected = 1;
    // Finds the first frame that starts with the whole 0.9 s flown. With frames of 2.2 / 60 s, 24
    // frames make 0.88 and 25 make about 0.917, so the landing is due in frame 26. The small
    // allowance keeps rounding from adding a frame when the division comes out even.
    while ((expected - 1) * d < 0.9f - 1e-4f)
        ++expected;
    EXPECT_EQ(landed, expected);
    EXPECT_EQ(m->getState(), MonsterBase::kStateWalking);
    EXPECT_FLOAT_EQ(m->getPositionX(), 600.0f);
}

TEST_F(MonsterPassTest, BossMinionsJoinTheFieldAndTheFireBossesRecordsSpawn)
{
    runningBattle();
    battle->addBOSS(1, 992);
    auto* boss = dynamic_cast<MonsterBoss*>(monsters().back());
    ASSERT_NE(boss, nullptr);
    boss->setSpeed(0.0f);
    // A bare monster with id 0. This boss hands over finished monsters, and the very same object
    // must turn up on the field.
    MonsterBase* minion = MonsterBase::create();
    boss->getRefreshMonsterArray()->addObject(minion);

    battle->addBOSS(1, 991);
    auto* fire = dynamic_cast<MonsterBoss_FireMan*>(monsters().back());
    ASSERT_NE(fire, nullptr);
    fire->setSpeed(0.0f);
    // This boss's list holds wave records instead of monsters. The pass has to spawn a new monster
    // from each, so they are recognised by their ids, 1106 and 2.
    GameWaveInfo* records = GameWaveInfo::create();
    fire->getRefreshMonsterArray()->addObject(records->addmonster(1106, 0.0f, 1));
    fire->getRefreshMonsterArray()->addObject(records->addmonster(2, 0.0f, 1));
    tick();
    std::vector<int> ids = monsterIds();
    ASSERT_EQ(ids.size(), 5u);
    // The first two entries are the bosses. After them come the minion and then the two spawned
    // monsters, in the order of the bosses and of their lists.
    EXPECT_EQ(std::vector<int>(ids.begin() + 2, ids.end()), (std::vector<int>{0, 1106, 2}));
    EXPECT_EQ(monsters()[2], minion);
    EXPECT_EQ(boss->getRefreshMonsterArray()->count(), 0);
    EXPECT_EQ(fire->getRefreshMonsterArray()->count(), 0);
    EXPECT_EQ(battle->getTempBossArray()->count(), 0) << "emptied after the pass";
}

TEST_F(MonsterPassTest, WhenTheThirdBossDiesEveryMonsterDiesWithIt)
{
    runningBattle();
    MonsterBase* walker = place(1107, 600.0f);
    battle->addBOSS(1, 994);
    auto* boss = dynamic_cast<MonsterBoss_3*>(monsters().back());
    ASSERT_NE(boss, nullptr);
    boss->setSpeed(0.0f);
    // The walker has full blood and nothing hits it, so whatever happens to it in this tick comes
    // from the boss's death.
    boss->setState(MonsterBase::kStateDying);
    tick();
    EXPECT_TRUE(boss->getIsKillAllMonster());
    EXPECT_TRUE(walker->getState() == MonsterBase::kStateDying || walker->getState() == MonsterBase::kStateFinished);
    EXPECT_TRUE(walker->getIsInvincible());
    EXPECT_FLOAT_EQ(walker->getSpeed(), 0.0f);
    // The dying monsters also lose their hit zone: its size drops to nothing.
    EXPECT_EQ(walker->hitZone->getContentSize(), e2d::Size(0.0f, 0.0f));
}

TEST_F(MonsterPassTest, OnTheSeaBoatsLandAtTheShoreAndWalkersPastItDrown)
{
    runningBattle(2, 1, 1);
    auto* sea = dynamic_cast<Chapter_3*>(battle->getGame()->chapterMap);
    ASSERT_NE(sea, nullptr);
    // The land point is placed inside the map's own layers, so it is taken to world space before
    // any monster's x is measured from it.
    const e2d::Vec2 shore = sea->landPoint->getParent()->convertToWorldSpace(sea->landPoint->getPosition());
    // The shoreline is a world x and the monsters' x is the play field's: the field moves only
    // vertically, so the two agree.
    const e2d::Vec2 origin = battle->getGame()->convertToWorldSpace(e2d::Vec2(shore.x, 0.0f));
    ASSERT_FLOAT_EQ(origin.x, shore.x);

    battle->addMonster(1, 2111, 0);
    auto* boat = dynamic_cast<MonsterShip*>(monsters().back());
    ASSERT_NE(boat, nullptr);
    boat->setSpeed(0.0f);
    boat->setPositionX(shore.x - 1.0f);
    // Ten points past the shore drowns a walker and nine does not, so these two stand on either
    // side of the limit.
    MonsterBase* swimmer = place(1107, shore.x + 10.0f);
    MonsterBase* wader = place(1106, shore.x + 9.0f);
    reports.clear();
    tick();
    EXPECT_TRUE(boat->getIsLand());
    EXPECT_TRUE(boat->getIsInvincible());
    EXPECT_FALSE(boat->getIsAddCannonEnergy());
    // The whole list is compared, so landing reports task 10006 once and nothing else is reported
    // in that tick.
    EXPECT_EQ(reports, (std::vector<std::pair<int, float>>{{10006, -1.0f}}));
    EXPECT_TRUE(swimmer->getIsDrowned());
    EXPECT_TRUE(swimmer->getState() == MonsterBase::kStateDying || swimmer->getState() == MonsterBase::kStateFinished)
        << "its death starts in the same pass";
    EXPECT_FALSE(wader->getIsDrowned());

    // A boat that a death put on the list gives up its crew.
    battle->addMonster(1, 2111, 0);
    MonsterBase* wreck = monsters().back();
    // Far out at sea, so the boat cannot land in this tick and the only report can come from the
    // list of wrecked boats.
    wreck->setPositionX(shore.x + 900.0f);
    battle->getTempShipArray()->addObject(wreck);
    reports.clear();
    tick();
    EXPECT_EQ(reports, (std::vector<std::pair<int, float>>{{10007, -1.0f}}));
}

// A dying flier that comes down 10 points or more past the shore splashes into the sea; nearer
// the shore it raises dust on the land.
TEST_F(MonsterPassTest, AFlierComingDownTenPastTheShoreSplashesAndNearerRaisesDust)
{
    runningBattle(2, 1, 1);
    auto* sea = dynamic_cast<Chapter_3*>(battle->getGame()->chapterMap);
    ASSERT_NE(sea, nullptr);
    const float shore = sea->landPoint->getParent()->convertToWorldSpace(sea->landPoint->getPosition()).x;
    struct Case {
        float past;
        bool splash;
    };
    for (const Case& c : {Case{11.0f, true}, Case{10.0f, true}, Case{9.0f, false}}) {
        SCOPED_TRACE(c.past);
        MonsterBase* flier = place(2104, shore + c.past);
        ASSERT_TRUE(flier->getIsAirForce());
        // With this flag off and the state set to dying, 10 points above the ground line, the
        // flier counts as fallen to the land in the very next tick.
        flier->setIsCanFallDown(false);
        flier->setPositionY(battle->getGame()->monsterPointPos.y + 10.0f);
        flier->setState(MonsterBase::kStateDying);
        // The position and the parent are noted before the tick, because the effect is looked for
        // among the parent's children at the place where the flier came down.
        const e2d::Vec2 at = flier->getPosition();
        e2d::Node* parent = flier->getParent();
        ASSERT_NE(parent, nullptr);
        tick();
        EXPECT_TRUE(flier->getIsFallDownLand());
        int splashes = 0, dust = 0;
        for (e2d::Node* child : parent->getChildren()) {
            if (!dynamic_cast<e2d::Sprite*>(child) || child->getPosition() != at)
                continue;
            // The two effects are told apart by scale alone: 1.2 for the splash and 0.6 for the
            // dust. Each comparison adds 1 or 0, so a doubled effect would fail as well.
            splashes += child->getScale() == 1.2f;
            dust += child->getScale() == 0.6f;
        }
        EXPECT_EQ(splashes, c.splash ? 1 : 0);
        EXPECT_EQ(dust, c.splash ? 0 : 1);
    }
}

TEST_F(MonsterPassTest, GrassHidesAGroundWalkerOnlyOnTheGrassLevels)
{
    // The same level is opened at both difficulties. Grass nodes are present each time, but only
    // difficulty 2 sets the map's grass flag, so it is the flag that decides and not the pictures.
    for (int difficulty : {2, 1}) {
        runningBattle(1, 1, difficulty);
        auto* map = dynamic_cast<Chapter_2*>(battle->getGame()->chapterMap);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->hasGrass, difficulty == 2);
        ASSERT_FALSE(map->grassLayer->getChildren().empty());
        e2d::Node* grass = map->grassLayer->getChildren().front();
        const float x = grass->getParent()->convertToWorldSpace(grass->getPosition()).x;
        MonsterBase* walker = place(1107, x);
        // The order is noted before the tick, since grass lowers it by 50 and leaving the grass
        // has to restore exactly this value.
        const int z = walker->getLocalZOrder();
        tick();
        EXPECT_EQ(walker->getIsInGrass(), difficulty == 2) << difficulty;
        if (difficulty == 2) {
            EXPECT_EQ(walker->getLocalZOrder(), z - 50);
            EXPECT_FALSE(walker->shadowSpr->isVisible());
            EXPECT_EQ(walker->getMonsterSkeleton()->getOpacity(), 100);
            // The walker stays at the same x and merely becomes a flier, so this tick must undo
            // everything the grass did: the order, the shadow and the opacity, which returns from
            // 100 to 255.
            walker->setIsAirForce(true); // a flier is never in grass
            tick();
            EXPECT_FALSE(walker->getIsInGrass());
            EXPECT_EQ(walker->getLocalZOrder(), z);
            EXPECT_TRUE(walker->shadowSpr->isVisible());
            EXPECT_EQ(walker->getMonsterSkeleton()->getOpacity(), 255);
        }
        battle->removeFromParentAndCleanup(true);
        frame();
        battle = nullptr;
    }
}

TEST_F(MonsterPassTest, IceBlocksLeaveWhenBrokenAtOnceAndWhenTheirTimeIsUpANextFrame)
{
    runningBattle();
    Chapter_2_Ice* broken = Chapter_2_Ice::create();
    // One block has no blood but plenty of time, the other has blood but less time than a frame
    // lasts, so each can leave for one reason only.
    broken->setBlood(0.0f);
    broken->setLiveTimer(5.0f);
    Chapter_2_Ice* melted = Chapter_2_Ice::create();
    melted->setBlood(10.0f);
    melted->setLiveTimer(0.001f);
    for (Chapter_2_Ice* ice : {melted, broken}) {
        ice->setPosition(e2d::Vec2(600.0f, 300.0f));
        battle->getGame()->addChild(ice);
        // Ice blocks share the monsters' list, which is how the monster pass comes to step them
        // and why the same check tells whether they are still there.
        battle->getMonsterArray()->addObject(ice);
    }
    tick();
    EXPECT_FALSE(alive(broken));
    EXPECT_TRUE(alive(melted));
    // When its time runs out a block is first only marked as ready to burst; the next frame takes
    // it off the field.
    EXPECT_TRUE(melted->getIsCanBomb());
    tick();
    EXPECT_FALSE(alive(melted));
}

TEST_F(MonsterPassTest, ThePowerUpEndsWhenItsTimeRunsOut)
{
    runningBattle();
    place(1107, 900.0f);
    battle->setIsPowerUp(true);
    // Less than one frame, so the power-up ends within the next tick.
    battle->setPowerUpTimer(0.001f);
    // Raised by hand, so that the return to 1 at the end of the power-up can be seen.
    GameConfig::getInstance()->setFuryDiamondAttackScale(2.0f);
    battle->getPerson()->addChild(e2d::Node::create(), 0, HudLayer::kPowerUpFlameTag);
    tick();
    EXPECT_FALSE(battle->getIsPowerUp());
    EXPECT_FLOAT_EQ(GameConfig::getInstance()->getFuryDiamondAttackScale(), 1.0f);
    EXPECT_EQ(battle->getPerson()->getChildByTag(HudLayer::kPowerUpFlameTag), nullptr);
}

TEST_F(MonsterPassTest, FurySmokeRisesBehindTheHeroAtMostEveryFourHundredthsAndInFrontEveryFrame)
{
    runningBattle();
    place(1107, 900.0f);
    battle->getCannon()->setCannonMode(1);
    PlayLayer* field = battle->getGame();
    // Only the growth is checked, so puffs already in the two batches do no harm.
    const ssize_t back = field->smokeBackBatch3->getChildrenCount();
    const ssize_t front = field->smokeFrontBatch3->getChildrenCount();
    ticks(3);
    battle->getCannon()->setCannonMode(0);
    EXPECT_EQ(field->smokeFrontBatch3->getChildrenCount(), front + 3);
    // The timer starts at 0.05 and a frame is 2.2 / 60 s: one rear puff in three frames.
    EXPECT_EQ(field->smokeBackBatch3->getChildrenCount(), back + 1);
    // The cannon mode is 0 by now, so no new puffs are added in front and the count falls back to
    // where it began once the three have gone.
    ticks(60);
    EXPECT_EQ(field->smokeFrontBatch3->getChildrenCount(), front) << "each puff removes itself";
}

} // namespace

namespace {

// Where the HUD's controls leave the field free: the bottom of the top band and the boxes of the
// full skill row.
struct HudBounds {
    // Only ever lowered, to the bottom of the lowest control in the top band. It keeps this value
    // when no HUD is found.
    float bandBottom = 640.0f;
    std::vector<std::pair<std::string, e2d::Rect>> skillRow;
};

// Checks boats and bosses against the HUD by boxes. A test opens a level with the full row,
// measures the bounds once, then hands over the box of whatever it moves across the field, and
// closes the battle before opening another.
class FieldBoundsTest : public MonsterPassTest {
protected:
    // The battle of the level with every skill and the auto-fire button.
    void openWithFullRow(int chapter, int checkPoint, int difficulty)
    {
        // The unlocks come before the battle is opened, because the HUD is built along with it.
        // The fury is not among them.
        UserData* data = UserData::getInstance();
        data->setAutofireUnlockGuideState(2);
        data->setUserSkill2Level(3);
        data->setUserSkill3Level(3);
        data->setUserSkill4Level(3);
        runningBattle(chapter, checkPoint, difficulty);
    }
    // Measuring also changes the battle: it puts on the mask, whose button fills the last gap in
    // the row. Call it once per battle, after opening it.
    HudBounds fullRowBounds()
    {
        HudBounds bounds;
        HudLayer* h = hud();
        // Without a HUD the row comes back empty, which the callers catch by asserting four
        // buttons.
        if (!h)
            return bounds;
        for (e2d::Node* top : {static_cast<e2d::Node*>(h->autoFireBtn), static_cast<e2d::Node*>(h->gameSpeedBtn),
                 static_cast<e2d::Node*>(h->quitGame)})
            bounds.bandBottom = std::min(bounds.bandBottom, faceOf(top).getMinY());
        battle->setFaceMaskID(13);
        auto* sting =
            dynamic_cast<FaceMaskInfoDTO*>(GameConfig::getInstance()->getFaceMaskInfoDic()->objectForKey("13"));
        if (sting) {
            battle->setFaceMaskLevelDTO(
                dynamic_cast<FaceMaskLevelInfo*>(sting->getFaceMaskLevelDic()->objectForKey("1")));
            battle->initfaceMaskSkill(13);
        }
        for (ssize_t i = 0; i < battle->getSkillBtnArray()->count(); ++i)
            if (auto* button = dynamic_cast<e2d::Node*>(battle->getSkillBtnArray()->getObjectAtIndex(i)))
                bounds.skillRow.push_back({"skill button " + std::to_string(i + 1), faceOf(button)});
        return bounds;
    }
    static std::string text(const e2d::Rect& r)
    {
        return "(" + std::to_string(r.getMinX()) + " to " + std::to_string(r.getMaxX()) + ", " +
            std::to_string(r.getMinY()) + " to " + std::to_string(r.getMaxY()) + ")";
    }
    // The box lies in the field: under the top band and off every skill button.
    static void expectInField(const HudBounds& bounds, const e2d::Rect& box, const std::string& what)
    {
        // Touching the band's lower edge is still allowed; only going above it fails.
        EXPECT_LE(box.getMaxY(), bounds.bandBottom) << what << " " << text(box) << " reaches the top band";
        for (const auto& [name, button] : bounds.skillRow)
            EXPECT_FALSE(box.intersectsRect(button))
                << what << " " << text(box) << " lies behind " << name << " " << text(button);
    }
    void closeBattle()
    {
        // The pointer is cleared after the frame in which the removal settles. Bounds measured
        // earlier belong to this battle and must be taken again for the next.
        battle->removeFromParentAndCleanup(true);
        frame();
        battle = nullptr;
    }
};

TEST_F(FieldBoundsTest, EveryBoatSailsAndDocksBelowTheTopBandAndClearOfTheFullSkillRow)
{
    openWithFullRow(2, 1, 1);
    const HudBounds bounds = fullRowBounds();
    ASSERT_EQ(bounds.skillRow.size(), 4u) << "the row is full";
    auto* sea = dynamic_cast<Chapter_3*>(battle->getGame()->chapterMap);
    ASSERT_NE(sea, nullptr);
    const float shore = nodes::worldPosition(sea->landPoint).x;
    int boats = 0;
    // The whole monster table is gone through and rows of type 101 and 102 are taken as boats, so
    // a boat added to the table is tested without touching this code.
    for (std::size_t i = 0; i < tables::kMonsterRowCount; ++i) {
        const tables::MonsterRow& row = tables::kMonsterRows[i];
        if (row.type != 101 && row.type != 102)
            continue;
        // The lowest and the highest place the row's offsets give.
        for (std::uint32_t draw : {0u, 0x7fffffffu}) {
            const std::string what = "boat " + std::to_string(row.id) + (draw ? " high" : " low");
            // The random source is fed its smallest value, then its largest, four times over. This
            // pushes the row's random offsets to their two ends, so places in between need no test
            // of their own.
            GameRandom::getInstance()->script({draw, draw, draw, draw});
            battle->addMonster(1, row.id, 0);
            // Held by reference, because the loops below go on asking for its parent after the
            // boat may have left the field.
            e2d::RefPtr<MonsterShip> boat(dynamic_cast<MonsterShip*>(monsters().back()));
            ASSERT_NE(boat, nullptr) << what;
            ++boats;
            boat->setSpeed(0.0f);
            tick();
            expectInField(bounds, screens::shownExtent(boat->shipSpr), what + " coming in");
            // The boat is put back to one point left of the shore before each tick until it has
            // landed, for at most 60 ticks. A boat that leaves the scene ends the loop early and
            // fails the assertion after it.
            for (int n = 0; n < 60 && !boat->getIsLand() && boat->getParent(); ++n) {
                boat->setPositionX(shore - 1.0f);
                tick();
            }
            ASSERT_TRUE(boat->getIsLand()) << what << " state " << boat->getState();
            // A docked boat may still move, so it is measured again before each of 30 ticks, for
            // as long as it is in the scene.
            for (int n = 0; n < 30 && boat->getParent(); ++n) {
                expectInField(bounds, screens::shownExtent(boat->shipSpr), what + " docked");
                tick();
            }
            // The boat and its crew leave before the next comes.
            for (MonsterBase* monster : monsters())
                monster->removeFromParentAndCleanup(true);
            // Landed crew would otherwise walk on towards the hero while later boats are tested
            // and could lose the battle, which the next line rules out. They leave the scene
            // first, then the list is emptied in one go.
            battle->getMonsterArray()->removeAllObjects();
            ASSERT_EQ(battle->getGameState(), GameScene::kStateRunning) << what;
        }
    }
    // Guards against a table without boats, for which the loop would check nothing and still pass.
    EXPECT_GT(boats, 0);
    closeBattle();
}

TEST_F(FieldBoundsTest, EveryBossesHealthBarStaysBelowTheTopBandAndClearOfTheFullSkillRow)
{
    struct Case {
        int chapter;
        int boss;
    };
    // Three bosses for each of the four chapters, all met at checkpoint 8. Each gets a new battle,
    // since the band and the row are measured on that level's own HUD.
    const Case cases[] = {{1, 992}, {1, 9922}, {1, 9923}, {2, 993}, {2, 9932}, {2, 9933}, {3, 994}, {3, 9942},
        {3, 9943}, {4, 991}, {4, 9912}, {4, 9913}};
    for (const Case& c : cases) {
        const std::string what = "boss " + std::to_string(c.boss) + " on " + std::to_string(c.chapter) + "-8";
        openWithFullRow(c.chapter, 8, 1);
        const HudBounds bounds = fullRowBounds();
        ASSERT_EQ(bounds.skillRow.size(), 4u) << what;
        for (std::uint32_t draw : {0u, 0x7fffffffu}) {
            GameRandom::getInstance()->script({draw, draw, draw, draw});
            battle->addBOSS(1, c.boss);
            e2d::RefPtr<MonsterBase> boss(monsters().back());
            ASSERT_NE(boss, nullptr) << what;
            ASSERT_NE(boss->bloodBar, nullptr) << what;
            // The blood bar's parent is measured rather than the bar itself, so the box is that of
            // the whole gauge and does not depend on how full it is.
            e2d::Node* bar = boss->bloodBar->getParent();
            // Across the field as it walks in, and where it stands.
            for (int n = 0; n < 40; ++n) {
                // The boss keeps its own speed here and is looked at every 15 ticks, 40 times,
                // which makes 600 ticks of walking. A hidden gauge or a boss that has left is not
                // measured.
                ticks(15);
                if (bar->isVisible() && boss->getParent())
                    expectInField(bounds, faceOf(bar), what + " at x " + std::to_string(boss->getPositionX()));
            }
            // Taken from both the scene and the list, so the second draw starts without the first
            // boss. The reference keeps it in existence until both are done.
            boss->removeFromParentAndCleanup(true);
            battle->getMonsterArray()->removeObject(boss.get());
        }
        closeBattle();
    }
}

} // namespace
