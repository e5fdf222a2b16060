// Boats on the water map: the hull's frames, the crew on board, sailing, landing and sinking;
// boats from a wave plan sailing in, landing their crew or leaving them to drown, with their tasks.
#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../battle/TestPlan.h"
#include "../monster_status/StatusFixture.h"
#include "2d/ProgressTimer.h"
#include "data/GameConfig.h"
#include "data/VehiclesDTO.h"
#include "maps/Chapter_3.h"
#include "monsters/MonsterShip.h"
#include "renderer/TextureCache.h"

namespace {

using statustest::raw;
using statustest::StatusFixture;

constexpr int kSmallBoat = 2111; // type 101, crew {2101}
constexpr int kBigBoat = 21014;  // type 102, crew {21003, 21002, 21002}
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
// Seconds between the big boat and the small one in the wave plan.
constexpr float kSmallBoatLater = 14.0f;

// The position is relative to the parent, so the parent does the conversion. The node must have
// one.
float worldX(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()).x; }

// The crew still on board, in child order. The hull may have other children, so those that are not
// monsters are passed over.
std::vector<MonsterBase*> figures(MonsterShip* boat)
{
    std::vector<MonsterBase*> out;
    for (e2d::Node* child : boat->shipSpr->getChildren())
        if (auto* figure = dynamic_cast<MonsterBase*>(child))
            out.push_back(figure);
    return out;
}

// Starts a battle on the water map and finds its landing point. launch() puts a boat with its crew
// on the field, and figures() and newMonsters() then tell who is still aboard and who has joined
// the battle.
class Boats : public StatusFixture {
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        startBattle(211);
        // Another kind of map gives null here, and the ASSERT then stops the test before it runs
        // without a shore.
        shore = dynamic_cast<Chapter_3*>(field->chapterMap);
        ASSERT_NE(shore, nullptr);
        landX = worldX(shore->landPoint);
    }
    void TearDown() override
    {
        kept.clear();
        // The boat table is shared by all tests, so the row goes back under its key whether the
        // test replaced it or removed it.
        if (savedBoat) {
            GameConfig::getInstance()->getVehiclesDtoDic()->setObject(savedBoat.get(), std::to_string(kSmallBoat));
            savedBoat.reset();
        }
        StatusFixture::TearDown();
    }

    // A boat as the battle adds one: from its row, on the play field and in the battle, crew aboard.
    template <class T> T* launch(int id, float x)
    {
        T* boat = T::create();
        MonsterInfoDTO* row = monstertest::row(id);
        monstertest::setUpFromRow(boat, row);
        field->addChild(boat, 500);
        boat->setPosition(e2d::Vec2(x, field->monsterPointPos.y - 20.0f));
        // Once in this list the boat is stepped by the battle too, so steps() moves it along with
        // everything else.
        battle->getMonsterArray()->addObject(boat);
        // The scale must be set before the crew boards: each figure is scaled against the boat's
        // own scale so that it keeps the size of its row.
        boat->setScale(row->getMonsterScale());
        boat->addMonsterOnShip();
        kept.emplace_back(boat); // the battle frees a finished boat
        return boat;
    }

    bool inBattle(MonsterBase* monster) const { return battle->getMonsterArray()->containsObject(monster); }

    // The crew the battle gained since `before` entries.
    std::vector<MonsterBase*> newMonsters(ssize_t before) const
    {
        // Relies on the battle adding new monsters at the end of its list. It also stops the
        // walking of those it returns, so their positions change only through the jump or the
        // drowning.
        std::vector<MonsterBase*> out;
        for (ssize_t i = before; i < battle->getMonsterArray()->count(); ++i)
            out.push_back(dynamic_cast<MonsterBase*>(battle->getMonsterArray()->getObjectAtIndex(i)));
        // Walking is not under test here.
        for (MonsterBase* m : out)
            m->isMoveStopped = true;
        return out;
    }

    Chapter_3* shore = nullptr;
    // In world space, like worldX(); the jump targets below use the landing point's own position
    // instead.
    float landX = 0.0f;
    // Holds the row of the small boat while a test has it changed or removed. Null means that the
    // table is untouched.
    e2d::RefPtr<e2d::Ref> savedBoat;
    // References that let a test read a boat's state after the battle has removed it. They are
    // dropped before the base teardown.
    std::vector<e2d::RefPtr<MonsterBase>> kept;
};

TEST_F(Boats, EachHullAlternatesItsTwoImagesEverySixthOfASecond)
{
    struct Case {
        const char* format;
        bool second;
    } cases[] = {{"monsterShip1_%d.png", false}, {"monsterShip2_%d.png", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        MonsterShip* boat =
            c.second ? launch<MonsterShip2>(kBigBoat, 1000.0f) : launch<MonsterShip>(kSmallBoat, 1000.0f);
        std::vector<e2d::Texture2D*> images;
        for (int n = 1; n <= 2; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, c.format, n);
            images.push_back(e2d::Director::getInstance()->getTextureCache()->getTextureForKey(name));
            ASSERT_NE(images.back(), nullptr);
        }
        EXPECT_EQ(boat->shipSpr->getTexture(), images[0]);
        EXPECT_EQ(boat->shipSpr->getAnchorPoint(), e2d::Vec2(0.5f, 1.0f));
        EXPECT_EQ(boat->shipSpr->getPosition(), e2d::Vec2(0.0f, 40.0f));
        // Sampled mid-frame: 5, 15 and 25 sixtieths of a second.
        std::vector<e2d::Texture2D*> seen;
        // Each image lasts 10 frames, so the samples at frames 5, 15 and 25 fall in the middle of
        // the first, second and again the first image. A frame of rounding either way changes
        // nothing.
        for (int n = 0; n < 3; ++n) {
            steps(n == 0 ? 5 : 10);
            seen.push_back(boat->shipSpr->getTexture());
        }
        EXPECT_EQ(seen, (std::vector<e2d::Texture2D*>{images[0], images[1], images[0]}));
    }
}

TEST_F(Boats, TheCrewStandsOnTheHullAsSceneryUntilTheBoatLandsOrSinks)
{
    const ssize_t before = battle->getMonsterArray()->count();
    MonsterShip* boat = launch<MonsterShip2>(kBigBoat, 1000.0f);
    std::vector<MonsterBase*> crew = figures(boat);
    ASSERT_EQ(crew.size(), 3u);
    ASSERT_EQ(boat->getMonsterArray()->count(), 3);
    const int ids[] = {21003, 21002, 21002};
    e2d::__Array* rows = dynamic_cast<VehiclesDTO*>(
        GameConfig::getInstance()->getVehiclesDtoDic()->objectForKey(std::to_string(kBigBoat)))
                             ->getMonsterArray();
    for (size_t i = 0; i < crew.size(); ++i) {
        SCOPED_TRACE(i);
        MonsterBase* figure = crew[i];
        auto* place = dynamic_cast<MonsterInVehiclesDTO*>(rows->getObjectAtIndex(static_cast<ssize_t>(i)));
        EXPECT_EQ(figure->getMonsterID(), ids[i]);
        EXPECT_EQ(figure->getPosition(), place->getMonsterPos());
        // The figure is a child of the scaled hull, so both scales multiply. Only their product
        // has to match the monster's row.
        EXPECT_NEAR(figure->getScaleY() * boat->getScaleY(), monstertest::row(ids[i])->getMonsterScale(), 1e-5);
        EXPECT_FALSE(figure->bloodBar->getParent()->isVisible());
        EXPECT_EQ(monstertest::current(figure), "idle");
        EXPECT_FALSE(inBattle(figure));
        // The entry pairs the figure with its crew row.
        auto* entry = dynamic_cast<e2d::__Array*>(boat->getMonsterArray()->getObjectAtIndex(static_cast<ssize_t>(i)));
        EXPECT_EQ(entry->getObjectAtIndex(0), figure);
        EXPECT_EQ(entry->getObjectAtIndex(1), place);
    }
    // Only the boat itself joined the battle.
    EXPECT_EQ(battle->getMonsterArray()->count(), before + 1);
}

TEST_F(Boats, ACrewRowWithoutAMonsterRowIsSkippedAndAMissingBoatRowSailsEmpty)
{
    e2d::__Dictionary* boats = GameConfig::getInstance()->getVehiclesDtoDic();
    // The original row is secured before setObject() replaces it, as the table would otherwise
    // drop the last reference the test can rely on.
    savedBoat.reset(boats->objectForKey(std::to_string(kSmallBoat)));
    VehiclesDTO* odd = VehiclesDTO::create();
    odd->setVehiclesID(kSmallBoat);
    // No monster row has this ID. The second crew row must still get its own monster and place,
    // not those of the skipped one.
    odd->getMonsterArray()->addObject(VehiclesDTO::addMonsterToVehicles(424242, e2d::Vec2(10, 10), 0, 0));
    odd->getMonsterArray()->addObject(VehiclesDTO::addMonsterToVehicles(2101, e2d::Vec2(60, 30), 0, 0));
    boats->setObject(odd, std::to_string(kSmallBoat));

    MonsterShip* boat = launch<MonsterShip>(kSmallBoat, 1000.0f);
    ASSERT_EQ(figures(boat).size(), 1u);
    EXPECT_EQ(figures(boat)[0]->getMonsterID(), 2101);
    EXPECT_EQ(figures(boat)[0]->getPosition(), e2d::Vec2(60, 30));

    boats->removeObjectForKey(std::to_string(kSmallBoat));
    MonsterShip* empty = launch<MonsterShip>(kSmallBoat, 1000.0f);
    ASSERT_NE(empty->getMonsterArray(), nullptr);
    EXPECT_EQ(empty->getMonsterArray()->count(), 0);
    const ssize_t before = battle->getMonsterArray()->count();
    // An empty boat lands like any other: nothing joins the battle, and the boat still goes away
    // on time.
    empty->setIsLand(true);
    empty->monsterLandedSelector(battle);
    EXPECT_EQ(battle->getMonsterArray()->count(), before);
    // The boat is removed after half a second, 30 frames. Frame 29 is just before that and frame
    // 31 just after.
    steps(29);
    EXPECT_EQ(empty->getState(), MonsterBase::kStateWalking);
    steps(2);
    EXPECT_EQ(empty->getState(), MonsterBase::kStateFinished);
}

TEST_F(Boats, ABoatSailsLeftOnlyInStateTwoAndStopsOnceItsHullPassesTheShore)
{
    MonsterShip* boat = launch<MonsterShip>(kSmallBoat, landX + 400.0f);
    // The position is the middle of the hull, so its left edge lies half the width away. The
    // content size is unscaled, hence the factor.
    const float half = 0.5f * boat->shipSpr->getContentSize().width * boat->getScaleY();
    boat->setPositionX(landX + half + 1.0f);
    const float speed = boat->getSpeed();
    ASSERT_GT(speed, 0.0f);

    // Any state but walking holds the boat still, even though it has a speed and water ahead.
    boat->setState(MonsterBase::kStateFrozen);
    boat->move(kFrame, battle);
    EXPECT_FLOAT_EQ(boat->getPositionX(), landX + half + 1.0f);

    boat->setState(MonsterBase::kStateWalking);
    float x = boat->getPositionX();
    int moves = 0;
    // Runs until a step no longer changes the position. The 600 is only a cap against an endless
    // sail.
    for (int n = 0; n < 600; ++n) {
        boat->move(kFrame, battle);
        if (boat->getPositionX() == x)
            break;
        EXPECT_NEAR(boat->getPositionX(), x - speed * kFrame, 1e-3);
        x = boat->getPositionX();
        ++moves;
    }
    // The step that takes the left edge past the shore still moves; the next does not.
    EXPECT_LT(boat->getPositionX() - half, landX);
    // One step further back the edge was still at or right of the shore, so the boat stopped at
    // the first step past it and not later.
    EXPECT_GE(boat->getPositionX() + speed * kFrame - half, landX);
    EXPECT_GT(moves, 0);
}

// The hull's left edge at the shore itself still sails; a point past it stops.
TEST_F(Boats, AHullWhoseLeftEdgeIsAtTheShoreStillSails)
{
    struct Case {
        const char* what;
        float edge; // the hull's left edge less the shore's x
        bool sails;
    };
    const Case cases[] = {{"a point before", 1.0f, true}, {"at the shore", 0.0f, true}, {"a point past", -1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonsterShip* boat = launch<MonsterShip>(kSmallBoat, landX + 400.0f);
        const float half = 0.5f * boat->shipSpr->getContentSize().width * boat->getScaleY();
        const float edge = landX + c.edge;
        boat->setPositionX(edge + half);
        // Sums round: nudge the boat until its left edge is the wanted x itself.
        for (int n = 0; n < 16 && boat->getPositionX() - half != edge; ++n)
            boat->setPositionX(std::nextafter(boat->getPositionX(), boat->getPositionX() - half < edge ? 1e9f : -1e9f));
        // The middle case needs exact equality: the smallest rounding error would turn "at the
        // shore" into "past" or "before" and test the wrong side of the comparison.
        ASSERT_EQ(boat->getPositionX() - half, edge);
        const float x = boat->getPositionX();
        boat->setState(MonsterBase::kStateWalking);
        boat->move(kFrame, battle);
        EXPECT_EQ(boat->getPositionX() < x, c.sails);
    }
}

TEST_F(Boats, TheBloodBarShowsFromTheFirstDamageAndHidesForGoodOnceLanded)
{
    MonsterShip* boat = launch<MonsterShip>(kSmallBoat, 1000.0f);
    e2d::Node* holder = boat->bloodBar->getParent();
    // At full blood the step leaves the bar hidden. It takes damage to show it, and the landing
    // flag hides it again although the blood is still at half.
    boat->move(kFrame, battle);
    EXPECT_FALSE(holder->isVisible());
    boat->setBlood(boat->getMaxblood() * 0.5f);
    boat->move(kFrame, battle);
    EXPECT_TRUE(holder->isVisible());
    EXPECT_FLOAT_EQ(boat->bloodBar->getPercentage(), 50.0f);
    boat->setIsLand(true);
    boat->move(kFrame, battle);
    EXPECT_FALSE(holder->isVisible());
}

TEST_F(Boats, ALandingCrewJumpsToTheShoreAndWalksWhileTheBoatFadesAndIsRemoved)
{
    MonsterShip* boat = launch<MonsterShip2>(kBigBoat, landX + 150.0f);
    // Taken before the landing, because the figures then leave the hull and get new places. Each
    // monster must begin its jump exactly where its figure stood.
    std::vector<e2d::Vec2> starts;
    for (MonsterBase* figure : figures(boat))
        starts.push_back(figure->getParent()->convertToWorldSpace(figure->getPosition()));
    const ssize_t before = battle->getMonsterArray()->count();
    // Per crew member: the set-up's own draw, the height, then the jump's three.
    GameRandom::getInstance()->script({0, raw(0.5), raw(0.9), raw(0.5), raw(0.5), 0, raw(0.25), raw(0.5), raw(0.0),
        raw(1.0 - 1e-6), 0, raw(0.75), raw(0.1), raw(0.2), raw(0.3)});
    boat->setIsLand(true);
    boat->monsterLandedSelector(battle);
    // Three crew members with five draws each use up all 15 values. One draw more or less would
    // shift every later member's height and jump.
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
    std::vector<MonsterBase*> crew = newMonsters(before);
    ASSERT_EQ(crew.size(), 3u);
    EXPECT_TRUE(figures(boat).empty());
    EXPECT_EQ(boat->getMonsterArray()->count(), 0);
    // The first draw of the jump sets how far inland a member lands, up to 90 points: 45 for the
    // second and 9 for the third. 21003 ignores its 0.9 and lands at the shore point.
    const float dx[] = {0.0f, 90.0f * 0.5f, 90.0f * 0.1f}; // 21003 lands at the shore itself
    // The second draw of each member, used as the share of the random part of its height.
    const float hr[] = {0.5f, 0.25f, 0.75f};
    for (size_t i = 0; i < crew.size(); ++i) {
        SCOPED_TRACE(i);
        MonsterBase* m = crew[i];
        MonsterInfoDTO* row = monstertest::row(m->getMonsterID());
        EXPECT_EQ(m->getParent(), field);
        EXPECT_NEAR(m->getPositionX(), starts[i].x, 1e-3);
        EXPECT_EQ(m->getState(), MonsterBase::kStateLeavingBoat);
        EXPECT_TRUE(m->getIsInvincible());
        EXPECT_FALSE(m->bloodBar->getParent()->isVisible());
        // On the field the hull's scale no longer applies, so the monster takes the full scale of
        // its row.
        EXPECT_FLOAT_EQ(m->getScaleY(), row->getMonsterScale());
        const float h = row->getPosOffSetY() + hr[i] * row->getPosOffSetYRan();
        // A monster higher up the lane gets a lower order and is drawn behind the others. The
        // fraction is cut off: a height of 12.5 gives 487.
        EXPECT_EQ(m->getLocalZOrder(), static_cast<int>(500.0f - h));
        // Held over the steps below and released in the last loop, so the pointers stay good
        // whatever the battle does meanwhile.
        crew[i]->retain();
        // From here on the array holds the landing places instead of the starting ones.
        starts[i] = e2d::Vec2(shore->landPoint->getPositionX() - dx[i], field->monsterPointPos.y + h);
    }
    steps(30);
    EXPECT_EQ(boat->getState(), MonsterBase::kStateWalking); // 0.5 s not yet over
    steps(2);
    EXPECT_EQ(boat->getState(), MonsterBase::kStateFinished);
    EXPECT_GT(boat->shipSpr->getOpacity(), 0); // the 0.6 s fade outlasts the boat
    // By now 57 frames have passed since the landing, enough for each jump to end and the walk to
    // begin.
    steps(25);
    for (size_t i = 0; i < crew.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(crew[i]->getPositionX(), starts[i].x, 1e-2);
        EXPECT_NEAR(crew[i]->getPositionY(), starts[i].y, 1e-2);
        EXPECT_EQ(crew[i]->getState(), MonsterBase::kStateWalking);
        EXPECT_FALSE(crew[i]->getIsInvincible());
        EXPECT_EQ(monstertest::current(crew[i]), "move");
        EXPECT_FLOAT_EQ(crew[i]->shadowSpr->getPositionY(), 0.0f);
        crew[i]->release();
    }
}

TEST_F(Boats, ASunkBoatLeavesItsCrewWhereTheyStoodPlayingHitOnceToDrownAtSea)
{
    MonsterShip* boat = launch<MonsterShip>(kSmallBoat, landX + 300.0f);
    ASSERT_EQ(figures(boat).size(), 1u);
    MonsterBase* figure = figures(boat)[0];
    const e2d::Vec2 start = figure->getParent()->convertToWorldSpace(figure->getPosition());
    const ssize_t before = battle->getMonsterArray()->count();
    // The state is set by hand and the selector called directly, so the test covers the sinking
    // alone and not the way the blood gets to zero.
    boat->setState(MonsterBase::kStateDying);
    boat->shipDieAddMonsterSelector(battle);
    std::vector<MonsterBase*> crew = newMonsters(before);
    ASSERT_EQ(crew.size(), 1u);
    MonsterBase* m = crew[0];
    EXPECT_EQ(m->getState(), MonsterBase::kStateLeavingBoat);
    EXPECT_TRUE(m->getIsInvincible());
    EXPECT_EQ(monstertest::current(m), "hit");
    // The shadow lies on the lane and not at the monster's feet: the lane's height, converted to
    // the monster's own space, gives the shadow's place.
    EXPECT_NEAR(m->convertToNodeSpace(field->monsterPointPos).y, m->shadowSpr->getPositionY(), 1e-3);
    steps(1);
    // Stood up in the water past the shore, the battle drowns it at once.
    EXPECT_EQ(m->getState(), MonsterBase::kStateDying);
    EXPECT_TRUE(m->getIsDrowned());
    EXPECT_EQ(m->getPosition(), start);
    EXPECT_EQ(monstertest::current(m), "hit");
    // 24 frames after the sinking the boat is still dying and at 26 it is finished, so it lasts
    // about 0.4 seconds, less than its fade.
    steps(23);
    EXPECT_EQ(boat->getState(), MonsterBase::kStateDying);
    steps(2);
    EXPECT_EQ(boat->getState(), MonsterBase::kStateFinished);
    EXPECT_GT(boat->shipSpr->getOpacity(), 0);
}

// Boats from a wave plan, as the battle spawns and steps them.
class BoatPlan : public Boats {
protected:
    void SetUp() override
    {
        Boats::SetUp();
        // The loading screen's sheet for this chapter: the drowning splash.
        e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("stone_water_spr.plist");
        // The cannon holds its fire: the boats meet nothing on their way.
        battle->setAutoFireTime(1e9f);
        battle->setAutoFireTimer(1e9f);
    }
    // In the order they joined the battle. The big boat's class derives from MonsterShip, so the
    // cast finds both kinds.
    std::vector<MonsterShip*> boats() const
    {
        std::vector<MonsterShip*> out;
        for (e2d::Ref* entry : *battle->getMonsterArray())
            if (auto* boat = dynamic_cast<MonsterShip*>(entry))
                out.push_back(boat);
        return out;
    }
    std::vector<MonsterBase*> walkers() const
    {
        std::vector<MonsterBase*> out;
        // A boat is a monster too, so it has to be left out by a second cast.
        for (e2d::Ref* entry : *battle->getMonsterArray())
            if (auto* m = dynamic_cast<MonsterBase*>(entry); m && !dynamic_cast<MonsterShip*>(m))
                out.push_back(m);
        return out;
    }
    int taskCount(int udid, float value) const
    {
        // Compares the floats exactly, which holds for whole values such as the -1 used here.
        return static_cast<int>(std::count(tasks.begin(), tasks.end(), std::pair<int, float>(udid, value)));
    }
    // Frames until the test holds, at most `limit`.
    template <class F> bool until(F done, int limit)
    {
        // The condition is checked before each step, so nothing runs if it already holds, and once
        // more after the last.
        for (int n = 0; n < limit && !done(); ++n)
            steps(1);
        return done();
    }
    void keep(const std::vector<MonsterShip*>& list)
    {
        for (MonsterShip* boat : list)
            held.emplace_back(boat);
    }
};

TEST_F(BoatPlan, PlannedBoatsSailInWithTheirCrewAndLandThemAtTheShoreToWalkOn)
{
    // Both come in beyond the right edge; the slow big boat sets off first so that the small
    // one's crew does not walk to the defeat line before the big one lands.
    battletest::useTestPlan(battle, {{kBigBoat, 0.0f}, {kSmallBoat, kSmallBoatLater}, {1101, 1000.0f}});
    // The limit is 15 seconds, one more than the small boat's delay. The plan's last entry is due
    // after 1000 seconds, far beyond all the waits here, so it never joins.
    ASSERT_TRUE(until([&] { return boats().size() == 2; }, (kSmallBoatLater + 1.0f) * kFramesPerSecond));
    std::vector<MonsterShip*> sailing = boats();
    // The battle lists them as they spawned, the big one first. The checks below count on the
    // small one at index 0.
    std::swap(sailing[0], sailing[1]); // the small one first
    keep(sailing);
    MonsterShip& small = *sailing[0];
    MonsterShip& big = *sailing[1];
    // A cast would accept the big boat as a MonsterShip as well; only typeid tells the exact
    // class.
    ASSERT_EQ(typeid(small), typeid(MonsterShip));
    ASSERT_EQ(typeid(big), typeid(MonsterShip2));
    for (MonsterShip* boat : sailing) {
        SCOPED_TRACE(boat->getMonsterID());
        EXPECT_FALSE(boat->getMonsterSkeleton()->isVisible());
        EXPECT_FALSE(boat->shadowSpr->isVisible());
        EXPECT_EQ(boat->getMonsterArray()->count(), boat->getMonsterID() == kSmallBoat ? 1 : 3) << "the crew aboard";
    }
    EXPECT_TRUE(walkers().empty()) << "a crew aboard is scenery, not in the battle";

    // Each sails left until its hull passes the shore, then lands its crew there.
    const float startX = sailing[1]->getPositionX();
    steps(kFramesPerSecond);
    EXPECT_LT(sailing[1]->getPositionX(), startX);
    ASSERT_TRUE(until([&] { return sailing[0]->getIsLand() && sailing[1]->getIsLand(); }, 90 * kFramesPerSecond));
    // One task for each landed boat, not for each of the four monsters set ashore.
    EXPECT_EQ(taskCount(10006, -1.0f), 2);
    for (MonsterShip* boat : sailing) {
        EXPECT_TRUE(boat->getIsInvincible());
        EXPECT_FALSE(boat->getIsAddCannonEnergy());
    }
    std::vector<MonsterBase*> crew = walkers();
    for (MonsterBase* m : crew)
        held.emplace_back(m);
    // One monster from the small boat and three from the big one. Both flags are up, so no crew is
    // left aboard.
    ASSERT_EQ(crew.size(), 4u);

    // The jumps end on the shore; 21003 lands on the landing point itself.
    steps(kFramesPerSecond);
    const float shoreX = shore->landPoint->getPositionX();
    for (MonsterBase* m : crew) {
        SCOPED_TRACE(m->getMonsterID());
        EXPECT_EQ(m->getState(), MonsterBase::kStateWalking);
        EXPECT_FALSE(m->getIsInvincible());
        EXPECT_FALSE(m->getIsDrowned());
        EXPECT_LE(m->getPositionX(), shoreX + 1.0f) << "on the shore side";
        if (m->getMonsterID() == 21003) {
            EXPECT_NEAR(m->getPositionX(), shoreX, 30.0f) << "a second of walking at most";
        }
    }
    EXPECT_TRUE(boats().empty()) << "the landed boats are gone";
    // Any of the crew will do: after another second it must stand further left.
    const float walked = crew[0]->getPositionX();
    steps(kFramesPerSecond);
    EXPECT_LT(crew[0]->getPositionX(), walked) << "the crew walks on";
}

TEST_F(BoatPlan, ABoatSunkAtSeaLeavesItsCrewToDrownWhereTheyStood)
{
    battletest::useTestPlan(battle, {{kBigBoat, 0.0f}, {1101, 1000.0f}});
    ASSERT_TRUE(until([&] { return boats().size() == 1; }, kFramesPerSecond));
    MonsterShip* boat = boats()[0];
    keep({boat});
    // Sunk well short of the shore, about 300 points out, so that the whole crew ends up in the
    // water.
    ASSERT_TRUE(until([&] { return boat->getPositionX() < landX + 300.0f; }, 90 * kFramesPerSecond));
    boat->setBlood(0.0f);
    // The battle first has to notice the empty blood and put the crew overboard, then to drown
    // those it finds in the water.
    steps(2);
    EXPECT_EQ(boat->getState(), MonsterBase::kStateDying);
    EXPECT_FALSE(boat->getIsLand());
    EXPECT_EQ(taskCount(10007, -1.0f), 1);
    std::vector<MonsterBase*> crew = walkers();
    for (MonsterBase* m : crew)
        held.emplace_back(m);
    ASSERT_EQ(crew.size(), 3u);
    for (MonsterBase* m : crew) {
        SCOPED_TRACE(m->getMonsterID());
        EXPECT_TRUE(m->getIsDrowned()) << "stood in the water past the shore";
        EXPECT_GT(worldX(m), landX + 10.0f);
    }
    steps(kFramesPerSecond);
    EXPECT_TRUE(boats().empty());
    // A sunk boat reports task 10007 once and must never report the landing task, even after it is
    // gone.
    EXPECT_EQ(taskCount(10006, -1.0f), 0);
}

} // namespace
