// The coded tables of GameConfig: weapons, boats, carriers, shop pages, rewards and heals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "data/BombMonsterDTO.h"
#include "data/GameConfig.h"
#include "data/RewardRecords.h"
#include "data/ShopItemDTO.h"
#include "data/VehiclesDTO.h"
#include "data/WeaponRecords.h"

namespace {

// Tests that only read the tables share the singleton and leave it as they found it. The one that
// rebuilds the carrier table makes its own GameConfig with create(), so the counts expected
// elsewhere hold in any test order.
GameConfig* config()
{
    return GameConfig::getInstance();
}

// The cast is unchecked: the caller must name the type the array really holds and keep index below
// count(). That is why the tests assert the count before they walk an array.
template <class T>
T* at(e2d::__Array* array, int index)
{
    return static_cast<T*>(array->getObjectAtIndex(index));
}

// Gives nullptr for a missing key, so a test checks the result, or has already proved the key
// present, before it reads from it. As in at(), the type is taken on trust from the caller.
template <class T>
T* find(e2d::__Dictionary* dic, const std::string& key)
{
    return static_cast<T*>(dic->objectForKey(key));
}

TEST(WeaponTables, UpgradeRowsHoldNamesPicturesAndPrices)
{
    e2d::__Array* weapons = config()->getSkillDtoArray();
    ASSERT_EQ(weapons->count(), 4);
    const char* names[] = {"普通炮弹", "冰冻弹", "防御球", "射飞弹"};
    for (int w = 0; w < 4; ++w) {
        auto* levels = at<e2d::__Array>(weapons, w);
        ASSERT_EQ(levels->count(), 9);
        for (int l = 0; l < 9; ++l) {
            auto* row = at<UpgradeItemDTO>(levels, l);
            // Ids and levels count from 1 while the arrays count from 0: array 0, row 0 is skill 1
            // at level 1, and array 3, row 8 is skill 4 at level 9.
            EXPECT_EQ(row->getSkillID(), w + 1);
            EXPECT_EQ(row->getSkillLevel(), l + 1);
            EXPECT_STREQ(row->getSkillName()->getCString(), names[w]);
        }
    }
    struct Case { int weapon, level; const char* picture; int cost; };
    // The level 9 rows break the pattern, so neither picture nor cost can be worked out from the
    // level. Weapons 1 and 2 repeat their level 8 picture and weapon 4 goes back to
    // FlyBullet_6.png. Weapon 2's cost drops from 68000 at level 8 to 26 at level 9, while weapon
    // 3 still costs 80000.
    const Case cases[] = {
        {1, 1, "bullet_normal_1.png", 500},   {1, 8, "bullet_normal_8.png", 49000},
        {1, 9, "bullet_normal_8.png", 16},    {2, 7, "bullet_ice_7.png", 48000},
        {2, 8, "bullet_ice_8.png", 68000},    {2, 9, "bullet_ice_8.png", 26},
        {3, 9, "stone_8.png", 80000},         {4, 1, "FlyBullet_1.png", 8000},
        {4, 8, "FlyBullet_8.png", 84000},     {4, 9, "FlyBullet_6.png", 46},
    };
    for (const Case& c : cases) {
        auto* row = at<UpgradeItemDTO>(at<e2d::__Array>(weapons, c.weapon - 1), c.level - 1);
        EXPECT_STREQ(row->getSkillPNGName()->getCString(), c.picture) << c.weapon << "/" << c.level;
        EXPECT_EQ(row->getLevelUpCost(), c.cost) << c.weapon << "/" << c.level;
    }
}

TEST(WeaponTables, ValueRowsHoldAttackAndIceTime)
{
    // The order matters: index w must be the array of weapon w + 1, because the ice time check and
    // the case lookup below both depend on it.
    e2d::__Array* arrays[] = {config()->getSkill1Array(), config()->getSkill2Array(), config()->getSkill3Array(),
                              config()->getSkill4Array()};
    for (int w = 0; w < 4; ++w) {
        ASSERT_EQ(arrays[w]->count(), 9);
        for (int l = 0; l < 9; ++l) {
            auto* row = at<BulletPropertyDTO>(arrays[w], l);
            EXPECT_EQ(row->getBulletLevel(), l + 1);
            // Only index 1, weapon 2, has an ice time: 4 at level 1, then one more per level up to
            // 12 at level 9. Whole numbers this small are exact in a float, so plain equality is
            // enough.
            EXPECT_EQ(row->getBulletIceTime(), w == 1 ? 4.0f + l : 0.0f);
        }
    }
    struct Case { int weapon, level; float attack; };
    const Case cases[] = {{1, 1, 20}, {1, 9, 240}, {2, 5, 180}, {3, 9, 3000}, {4, 1, 32}, {4, 9, 786}};
    for (const Case& c : cases) {
        EXPECT_EQ(at<BulletPropertyDTO>(arrays[c.weapon - 1], c.level - 1)->getBulletAttack(), c.attack);
    }
    // Opened before the record is made, so that an autoreleased record goes when this test ends
    // and does not wait for some outer pool.
    e2d::AutoreleasePool pool("bullet record");
    BulletPropertyDTO* fresh = BulletPropertyDTO::create();
    EXPECT_EQ(fresh->getBulletAttack(), 0);
    EXPECT_EQ(fresh->getBulletIceTime(), 0);
    EXPECT_EQ(fresh->getBulletLevel(), 0);
}

TEST(BoatTable, CrewsStandWhereTheirBoatSizeAndSlotSay)
{
    e2d::__Dictionary* boats = config()->getVehiclesDtoDic();
    EXPECT_EQ(boats->count(), 55u);
    // The sum over all 55 boats catches a member lost or doubled in a boat that the samples below
    // do not cover.
    int crew = 0;
    e2d::DictElement* el = nullptr;
    E2DDICT_FOREACH(boats, el) crew += static_cast<VehiclesDTO*>(el->getObject())->getMonsterArray()->count();
    EXPECT_EQ(crew, 111);

    struct Member { int id; float x, y, delay, ran; };
    struct Case { int boat; std::vector<Member> crew; };
    // Boats 21017 and 21016 have the same two places, x 92 and 165 at y 100, and the same delays,
    // but a different monster in the second slot: the place follows the slot and not the monster.
    // Boat 10003 shows another spacing, with four members and delays from 0.3 to 1.2.
    const Case cases[] = {
        {2111, {{2101, 56, 35, 0.2f, 0}}},
        {2114, {{2103, 84, 88, 0.2f, 0}, {2102, 142, 88, 4.6f, 0.8f}, {2102, 194, 88, 8.2f, 1.2f}}},
        {21017, {{2106, 92, 100, 0.2f, 0}, {2106, 165, 100, 4.6f, 0.8f}}},
        {21016, {{2106, 92, 100, 0.2f, 0}, {2101, 165, 100, 4.6f, 0.8f}}},
        {10003, {{6, 150, 50, 0.3f, 0.2f}, {6, 250, 50, 0.8f, 0.2f}, {5, 300, 50, 0.9f, 0.2f}, {6, 350, 50, 1.2f, 0.2f}}},
        {23115, {{23102, 56, 35, 0.2f, 0}}},
    };
    for (const Case& c : cases) {
        auto* boat = find<VehiclesDTO>(boats, std::to_string(c.boat));
        ASSERT_NE(boat, nullptr) << c.boat;
        EXPECT_EQ(boat->getVehiclesID(), c.boat);
        // Stops the test on a wrong crew size, since the loop below would otherwise index past the
        // end of a shorter array.
        ASSERT_EQ(boat->getMonsterArray()->count(), static_cast<ssize_t>(c.crew.size())) << c.boat;
        for (size_t i = 0; i < c.crew.size(); ++i) {
            auto* m = at<MonsterInVehiclesDTO>(boat->getMonsterArray(), static_cast<int>(i));
            EXPECT_EQ(m->getMonsterID(), c.crew[i].id) << c.boat << " slot " << i;
            EXPECT_EQ(m->getMonsterPos().x, c.crew[i].x);
            EXPECT_EQ(m->getMonsterPos().y, c.crew[i].y);
            // The delays are fractions such as 0.2 that a float holds only roughly, so they get a
            // tolerant comparison; the positions are whole numbers and are compared exactly.
            EXPECT_FLOAT_EQ(m->getMonsterJumpDelay(), c.crew[i].delay);
            EXPECT_FLOAT_EQ(m->getMonsterJumpDelayRan(), c.crew[i].ran);
        }
    }
    // The first four are ids without a boat. The last two spell the existing 2111 in other ways:
    // keys match as text, so a lookup that turned them into numbers first would wrongly find it.
    for (const char* key : {"2119", "2216", "21019", "10005", "02111", "+2111"}) {
        EXPECT_EQ(boats->objectForKey(key), nullptr) << key;
    }
}

TEST(BoatTable, RecordsStartEmptyAndHoldTheirCrewArray)
{
    e2d::AutoreleasePool pool("boat records");
    MonsterInVehiclesDTO* member = MonsterInVehiclesDTO::create();
    EXPECT_EQ(member->getMonsterID(), 0);
    EXPECT_EQ(member->getMonsterPos().x, 0);
    EXPECT_EQ(member->getMonsterPos().y, 0);

    VehiclesDTO* boat = VehiclesDTO::create();
    e2d::__Array* first = boat->getMonsterArray();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count(), 0);
    // The test's own reference keeps the array alive after the boat lets go of it; without it,
    // reading the count after the replacement could touch a freed object.
    first->retain();
    const unsigned held = first->getReferenceCount();
    // Setting the array the boat already holds must balance its retain and release, leaving the
    // count where it was.
    boat->setMonsterArray(first);
    EXPECT_EQ(first->getReferenceCount(), held);
    // Replacing the array gives up exactly one reference, the boat's, hence held - 1.
    boat->setMonsterArray(e2d::__Array::create());
    EXPECT_EQ(first->getReferenceCount(), held - 1);
    first->release();
}

TEST(CarrierTable, HoldsBombAndMoneyRows)
{
    e2d::__Dictionary* carriers = config()->getMonsterCarryBombDtoDic();
    // 73 is 61 bomb rows plus 12 money rows; the build order test below reaches the same total in
    // two steps.
    EXPECT_EQ(carriers->count(), 73u);
    struct Case { int id, bombId, type; float px, py, attack, zw, zh, slowTime, slowScale; };
    // The type alone does not settle the slow values. Type 2 rows 91 and 2219 have time 8 and
    // scale 0.7, while the type 2 rows 99988 and 99996 have time 1 and scale 0, and row 99999 has
    // a time of 15 with type 1.
    const Case cases[] = {
        {85, 1, 1, 0, -60, 500, 300, 200, 0, 0},          {91, 8, 2, 0, -60, 500, 300, 200, 8, 0.7f},
        {2219, 10, 2, 0, -60, 0, 300, 200, 8, 0.7f},      {92, 9, 3, 0, 60, 1500, 800, 800, 0, 0},
        {23120, 49, 3, 0, -60, 1000, 500, 800, 0, 0},     {43208, 55, 1, 0, -60, 2000, 300, 200, 0, 0},
        {43219, 61, 2, 0, -60, 0, 300, 200, 8, 0.7f},     {99999, 1, 1, 150, -1, 10, 13, 15, 15, 0},
        {99988, 12, 2, 100, 1, 1, 52, 15, 1, 0},          {99996, 4, 2, 120, 1, 1, 16, 15, 1, 0},
    };
    for (const Case& c : cases) {
        auto* row = find<BombMonsterDTO>(carriers, std::to_string(c.id));
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->getBombMonsterID(), c.id);
        BombInMonsterDTO* b = row->getBombDTO();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getBombID(), c.bombId) << c.id;
        EXPECT_EQ(b->getBombType(), c.type) << c.id;
        EXPECT_EQ(b->getBombPos().x, c.px) << c.id;
        EXPECT_EQ(b->getBombPos().y, c.py) << c.id;
        EXPECT_EQ(b->getBombAttack(), c.attack) << c.id;
        EXPECT_EQ(b->getBombZone().width, c.zw) << c.id;
        EXPECT_EQ(b->getBombZone().height, c.zh) << c.id;
        EXPECT_FLOAT_EQ(b->getBombSlowTime(), c.slowTime) << c.id;
        EXPECT_FLOAT_EQ(b->getBombSlowScale(), c.slowScale) << c.id;
    }
    // Indexed directly by bomb type, which runs from 1 to 3; slot 0 is there only to spare a
    // subtraction.
    int types[4] = {0, 0, 0, 0};
    e2d::DictElement* el = nullptr;
    E2DDICT_FOREACH(carriers, el)
    {
        auto* row = static_cast<BombMonsterDTO*>(el->getObject());
        // The 12 money rows have the ids 99988 to 99999 and use types 1 and 2 as well, so they are
        // left out of the tally. What remains is 30 + 23 + 8 = 61, the number of bomb rows.
        if (row->getBombMonsterID() < 99988) ++types[row->getBombDTO()->getBombType()];
    }
    EXPECT_EQ(types[1], 30);
    EXPECT_EQ(types[2], 23);
    EXPECT_EQ(types[3], 8);
    // Two ids that have no row, then two other spellings of the existing key 85, which must not
    // match.
    for (const char* key : {"5106", "6106", "085", "+85"}) EXPECT_EQ(carriers->objectForKey(key), nullptr) << key;
}

TEST(CarrierTable, MoneyRowsJoinTheBombRowsOnlyWhenBuiltAfterThem)
{
    e2d::AutoreleasePool pool("carrier order");
    GameConfig* fresh = GameConfig::create();
    // With no dictionary to begin with, the money step has to make one itself; the 12 rows counted
    // next are its own.
    fresh->setMonsterCarryBombDtoDic(nullptr);
    fresh->initMoneyMonsterDTOInfo();
    ASSERT_NE(fresh->getMonsterCarryBombDtoDic(), nullptr);
    EXPECT_EQ(fresh->getMonsterCarryBombDtoDic()->count(), 12u);
    // The bomb step starts a new dictionary and does not add to the one in place: the count is 61,
    // not 73, and money row 99999 is gone. Bombs therefore have to be built before money.
    fresh->initBombMonsterDTOInfo();
    EXPECT_EQ(fresh->getMonsterCarryBombDtoDic()->count(), 61u);
    EXPECT_EQ(fresh->getMonsterCarryBombDtoDic()->objectForKey("99999"), nullptr);
    // Run after the bombs, the money step adds to what is there: 61 + 12 = 73.
    fresh->initMoneyMonsterDTOInfo();
    EXPECT_EQ(fresh->getMonsterCarryBombDtoDic()->count(), 73u);
}

TEST(CarrierTable, RecordsStartAtTheirDefaults)
{
    e2d::AutoreleasePool pool("carrier records");
    BombInMonsterDTO* b = BombInMonsterDTO::create();
    EXPECT_EQ(b->getBombID(), 0);
    // The type is the one field checked here that does not start at zero.
    EXPECT_EQ(b->getBombType(), 1);
    EXPECT_EQ(b->getBombPos().x, 0);
    EXPECT_EQ(b->getBombAttack(), 0);
    EXPECT_EQ(b->getBombZone().width, 0);
    EXPECT_EQ(b->getBombSlowTime(), 0);
    EXPECT_EQ(b->getBombSlowScale(), 0);
    // The call without slow arguments must leave both slow values at 0, not at some leftover or
    // other default.
    BombInMonsterDTO* shortForm = BombMonsterDTO::addBombToMonster(3, e2d::Vec2(1, 2), 3, 9, e2d::Size(4, 5));
    EXPECT_EQ(shortForm->getBombSlowTime(), 0);
    EXPECT_EQ(shortForm->getBombSlowScale(), 0);
    EXPECT_EQ(shortForm->getBombZone().height, 5);

    BombMonsterDTO* row = BombMonsterDTO::create();
    EXPECT_EQ(row->getBombDTO(), nullptr);
    row->setBombDTO(b);
    // Counted after the first set, so the row's reference is already included; setting the same
    // record again must not change it.
    const unsigned held = b->getReferenceCount();
    row->setBombDTO(b);
    EXPECT_EQ(b->getReferenceCount(), held);
}

TEST(ShopCatalogue, PagesAreKeyedOneToCount)
{
    struct Page { e2d::__Dictionary* dic; unsigned count; };
    // The cases below refer to these pages by index, for example pages[2] for the face masks, so a
    // change of order here has to be carried through there.
    const Page pages[] = {{config()->getShopIAPInfoDic(), 2}, {config()->getShopNormalInfoDic(), 2},
                          {config()->getShopFaceMaskInfoDic(), 6}, {config()->getShopAutoSightInfoDic(), 3}};
    for (const Page& p : pages) {
        // With the count fixed and each key from 1 to count found, there is no room for a stray
        // key. The page can be walked by number without gaps.
        ASSERT_EQ(p.dic->count(), p.count);
        for (unsigned k = 1; k <= p.count; ++k) {
            auto* item = find<ShopItemDTO>(p.dic, std::to_string(k));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getCommodityID(), static_cast<int>(k));
        }
        EXPECT_EQ(p.dic->objectForKey("0"), nullptr);
        EXPECT_EQ(p.dic->objectForKey(std::to_string(p.count + 1)), nullptr);
    }
    struct Case { e2d::__Dictionary* dic; int id, type; float price; int priceType; float num;
                  const char* name; const char* pic; const char* icon; int uid; };
    const Case cases[] = {
        {pages[0].dic, 2, 2, 1000, 3, 100000, "金钱100000", "shop_gold_100000.png", "upgrade_gold.png", 2},
        {pages[1].dic, 1, 4, 30, 3, 10, "体力10", "shop_energy_10.png", "upgrade_energy.png", 3},
        {pages[2].dic, 1, 5, 100000, 2, 5, "面具5", "shop_name_jianyu.png", "facemask_icon5.png", 5},
        {pages[2].dic, 3, 5, 688, 3, 18, "面具18", "shop_name_jifei.png", "facemask_icon18.png", 10},
        {pages[2].dic, 6, 5, 1288, 3, 19, "面具19", "shop_name_kongju.png", "facemask_icon19.png", 11},
        {pages[3].dic, 3, 6, 240, 3, 30, "30个", "automitic_30.png", "automitic_icon.png", 16},
    };
    // No null check is needed here: the ids used lie within the page counts, and the loop above
    // ends the test if one of those items is missing.
    for (const Case& c : cases) {
        auto* item = find<ShopItemDTO>(c.dic, std::to_string(c.id));
        EXPECT_EQ(item->getCommodityType(), c.type);
        EXPECT_EQ(item->getCommodityPrice(), c.price);
        EXPECT_EQ(item->getCommodityPriceType(), c.priceType);
        EXPECT_EQ(item->getCommodityNum(), c.num);
        EXPECT_STREQ(item->getCommodityName()->getCString(), c.name);
        EXPECT_STREQ(item->getCommodityPicName()->getCString(), c.pic);
        EXPECT_STREQ(item->getCommodityPicName2()->getCString(), c.icon);
        EXPECT_EQ(item->getCommodityUID(), c.uid);
    }
    // The UIDs do not follow the position on the page: items 3, 4 and 5 have 10, 9 and 8. A UID
    // must therefore be read from the item and not computed from its key.
    const int maskUids[] = {5, 6, 10, 9, 8, 11};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(find<ShopItemDTO>(pages[2].dic, std::to_string(k))->getCommodityUID(), maskUids[k - 1]);
    }
}

TEST(RewardTables, DailyCalendarAndEndlessRewards)
{
    e2d::__Dictionary* days = config()->getDailyRewardDic();
    EXPECT_EQ(days->count(), 30u);
    EXPECT_EQ(days->objectForKey("0"), nullptr);
    EXPECT_EQ(days->objectForKey("31"), nullptr);
    for (int d = 1; d <= 30; ++d) {
        auto* day = find<DailyRewardInfo>(days, std::to_string(d));
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->getRewardID(), d);
        EXPECT_EQ(day->getRewardState(), 1);
        const int diamonds[] = {5, 10, 15, 20, 25, 30};
        const bool isDiamond = std::find(std::begin(diamonds), std::end(diamonds), d) != std::end(diamonds);
        // Days 3 and 7 give type 5, multiples of five give type 3, and the rest type 2: day 7 is
        // 5, day 10 is 3, day 8 is 2.
        const int expectedType = (d == 3 || d == 7) ? 5 : isDiamond ? 3 : 2;
        EXPECT_EQ(day->getRewardType(), expectedType) << d;
    }
    struct Case { int day, count; };
    for (const Case& c : {Case{1, 500}, Case{3, 3}, Case{7, 5}, Case{5, 30}, Case{10, 50}, Case{15, 100},
                          Case{20, 150}, Case{25, 200}, Case{30, 300}, Case{14, 3500}, Case{29, 5000}}) {
        EXPECT_EQ(find<DailyRewardInfo>(days, std::to_string(c.day))->getRewardCount(), c.count) << c.day;
    }

    e2d::__Dictionary* endless = config()->getEndlessRewardDic();
    EXPECT_EQ(endless->count(), 8u);
    struct Reward { int id, type; float num; };
    // These eight ids are the whole table, as the count above shows. The keys have gaps, so a
    // lookup for an id in between, such as 3, finds nothing.
    for (const Reward& r : {Reward{1, 2, 100}, Reward{2, 2, 200}, Reward{5, 2, 500}, Reward{10, 2, 1000},
                            Reward{15, 5, 15}, Reward{20, 2, 2000}, Reward{25, 2, 5000}, Reward{30, 5, 19}}) {
        auto* item = find<ShopItemDTO>(endless, std::to_string(r.id));
        ASSERT_NE(item, nullptr) << r.id;
        EXPECT_EQ(item->getCommodityType(), r.type);
        EXPECT_EQ(item->getCommodityNum(), r.num);
        // The name is a null pointer but the two picture names are empty strings, so code reading
        // these rows may call getCString() on the pictures but not on the name.
        EXPECT_EQ(item->getCommodityName(), nullptr);
        EXPECT_STREQ(item->getCommodityPicName()->getCString(), "");
        EXPECT_STREQ(item->getCommodityPicName2()->getCString(), "");
    }
    EXPECT_EQ(endless->objectForKey("3"), nullptr);
}

TEST(WizardHeals, RowsByHealerId)
{
    e2d::__Dictionary* heals = config()->getWizard_Hot_InfoDic();
    EXPECT_EQ(heals->count(), 23u);
    struct Case { int id; float blood, time; };
    for (const Case& c : {Case{4354, 100, 0.9f}, Case{41054, 10, 0.5f}, Case{43254, 150, 0.7f},
                          Case{4183, 30, 0.7f}, Case{90654, 20, 0.7f}, Case{33054, 60, 0.8f}}) {
        auto* heal = find<Wizard_Hot_Info>(heals, std::to_string(c.id));
        ASSERT_NE(heal, nullptr) << c.id;
        EXPECT_EQ(heal->getMonsterID(), c.id);
        EXPECT_FLOAT_EQ(heal->getHotBlood(), c.blood);
        EXPECT_FLOAT_EQ(heal->getHotTime(), c.time);
    }
    // Ids without a healer, among them 1, which is also the id a fresh record starts with.
    for (const char* key : {"90", "4283", "4383", "80654", "0", "1"}) EXPECT_EQ(heals->objectForKey(key), nullptr) << key;
    e2d::AutoreleasePool pool("heal record");
    Wizard_Hot_Info* fresh = Wizard_Hot_Info::create();
    // The id starts at 1, not 0, so a non-zero id does not show that a record has been filled in.
    EXPECT_EQ(fresh->getMonsterID(), 1);
    EXPECT_EQ(fresh->getHotTime(), 0);
    EXPECT_EQ(fresh->getHotBlood(), 0);
}

} // namespace
