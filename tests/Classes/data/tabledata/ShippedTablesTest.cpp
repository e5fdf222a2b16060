// The two CSV tables the game ships (assets/), read through the real builders and checked
// against the rules the screens, the battle and the task manager rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../userdata/TempFolders.h"
#include "base/AutoreleasePool.h"
#include "data/CheckPointDTO.h"
#include "data/CsvUtil.h"
#include "data/FaceMaskInfo.h"
#include "data/GameConfig.h"
#include "data/MainTaskItemInfo.h"
#include "data/UserData.h"
#include "data/WeaponRecords.h"
#include "platform/FileUtils.h"
#include "platform/linux/FileUtilsLinux.h"

namespace {

// Points the engine's file lookup at the source tree's assets folder, builds a GameConfig from it,
// and tests the parsed records against one another, against the raw rows and against the hand-kept
// sets below. The fixture does the loading and offers lookups by id; some tests also create a
// UserData, whose chapter array gives the levels that masks and tasks refer to. That array is read
// only after initGameChapter. A change to a table that adds tasks, masks or rewards usually needs
// the matching set or constant here changed too.
const char* const kMaskFile = "maskInfo.csv";
const char* const kTaskFile = "taskInfo_break.csv";
constexpr int kMaskCount = 40;

class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The roots are static state shared by the whole process, so the old ones are kept before
        // they are replaced and TearDown puts them back.
        m_oldRoots = e2d::FileUtilsLinux::getBundleRoots();
        e2d::FileUtilsLinux::setBundleRoots({std::string(E2D_SOURCE_DIR) + "/assets"});
        // Must come after the new roots and before the config is built: a path remembered from the
        // old roots could otherwise be used for the tables.
        e2d::FileUtils::getInstance()->purgeCachedEntries();
        m_config = GameConfig::create();
        // A fatal failure in SetUp keeps the test body from running, which is why the helpers
        // below use m_config without a check.
        ASSERT_NE(m_config, nullptr);
    }
    void TearDown() override
    {
        e2d::FileUtilsLinux::setBundleRoots(m_oldRoots);
        // Purged a second time so that paths found under assets are not handed to later tests that
        // run with the restored roots.
        e2d::FileUtils::getInstance()->purgeCachedEntries();
    }

    // Dictionary keys are decimal strings, so mask 7 is looked up as "7". An id without a record
    // gives null, and the cast is unchecked, so callers compare the result with nullptr before
    // they use it.
    FaceMaskInfoDTO* mask(int id)
    {
        return static_cast<FaceMaskInfoDTO*>(m_config->getFaceMaskInfoDic()->objectForKey(std::to_string(id)));
    }
    MainTaskItemInfo* task(int id)
    {
        return static_cast<MainTaskItemInfo*>(m_config->getMainTaskInfoDic()->objectForKey(std::to_string(id)));
    }
    // Collects pointers only; the records still belong to the config. A null key list gives an
    // empty vector, so callers check the size first, or their loops would pass without testing
    // anything.
    std::vector<MainTaskItemInfo*> tasks()
    {
        std::vector<MainTaskItemInfo*> all;
        e2d::__Dictionary* dic = m_config->getMainTaskInfoDic();
        e2d::__Array* keys = dic->allKeys();
        for (ssize_t i = 0; keys && i < keys->count(); ++i) {
            auto* key = static_cast<e2d::__String*>(keys->getObjectAtIndex(i));
            all.push_back(static_cast<MainTaskItemInfo*>(dic->objectForKey(key->getCString())));
        }
        return all;
    }
    // Every raw row of a file as the reader cut it: checks the field count and that no
    // field is empty (an empty field would have merged the rest of the line).
    void expectRawRows(const char* file, size_t columns, size_t rows)
    {
        // A fatal check in a helper leaves only the helper. The calling test carries on, so
        // nothing after a call may rely on the file having been read.
        e2d::__Array* table = CsvUtil::getInstance()->getFile(file);
        ASSERT_NE(table, nullptr) << file;
        // The caller passes the number of records in the parsed dictionaries. Two lines with the
        // same key share one entry there, so a duplicate shows up as one raw row more than
        // expected.
        EXPECT_EQ(static_cast<size_t>(table->count()), rows) << file << ": every line is one distinct record";
        for (ssize_t r = 0; r < table->count(); ++r) {
            auto* row = static_cast<e2d::__Array*>(table->getObjectAtIndex(r));
            EXPECT_EQ(static_cast<size_t>(row->count()), columns) << file << " line " << r + 1;
            for (ssize_t c = 0; c < row->count(); ++c) {
                const std::string f = static_cast<e2d::__String*>(row->getObjectAtIndex(c))->getCString();
                // A carriage return would be left on the last field of a line that ends in CR LF,
                // and would then become part of that value.
                EXPECT_FALSE(f.empty() || f.find(',') != std::string::npos || f.find('\r') != std::string::npos)
                    << file << " line " << r + 1 << " field " << c;
            }
        }
    }

    // Declared before the pool, so it is built first and destroyed last: the folders are still
    // there while the pool is torn down.
    TempFolders m_folders{"shipped-tables"};
    e2d::AutoreleasePool m_pool{"shipped tables"};
    std::vector<std::string> m_oldRoots;
    // Held without a retain or release here. SetUp creates it when the pool above is already in
    // place.
    GameConfig* m_config = nullptr;
};

// True only if strtod consumes the whole text: "2.5" ends at the terminator, "2.5x" stops at the
// x. The empty text is refused first, because there strtod stops at the terminator as well and it
// would pass.
bool isNumber(const std::string& text)
{
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// Masks whose powers read property keys, with the highest key each reads: the battle's
// shots, skills, skill buttons and passives, and the win panels' gold bonus.
const std::map<int, int> kKeysRead = {{1, 1},  {2, 1},  {3, 1},  {4, 2},  {5, 2},  {6, 1},
                                      {7, 2},  {8, 2},  {11, 1}, {12, 3}, {15, 2}, {16, 4},
                                      {17, 4}, {18, 3}, {19, 2}, {23, 3}};

TEST_F(ShippedTables, FortyMasksWithGaplessLevelsOrdersAndProperties)
{
    e2d::__Dictionary* masks = m_config->getFaceMaskInfoDic();
    // With exactly 40 entries and each id from 1 to 40 found below, no record can have an id
    // outside that range.
    ASSERT_EQ(masks->count(), static_cast<unsigned>(kMaskCount));

    std::set<int> orders;
    size_t levelRecords = 0;
    for (int id = 1; id <= kMaskCount; ++id) {
        SCOPED_TRACE("mask " + std::to_string(id));
        FaceMaskInfoDTO* m = mask(id);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getFaceMaskID(), id);
        ASSERT_NE(m->getFaceMaskName(), nullptr);
        EXPECT_GT(m->getFaceMaskName()->length(), 0);
        orders.insert(m->getItemListOrder());

        e2d::__Dictionary* levels = m->getFaceMaskLevelDic();
        ASSERT_NE(levels, nullptr);
        // The count doubles as the range of keys: with 6 entries, keys 0 to 5 must all exist, so a
        // missing level 3 fails even if a level 6 is there instead.
        const int count = static_cast<int>(levels->count());
        ASSERT_GE(count, 2) << "a mask needs its not-owned row 0 and at least one owned level";
        levelRecords += static_cast<size_t>(count);
        for (int level = 0; level < count; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            auto* row = static_cast<FaceMaskLevelInfo*>(levels->objectForKey(std::to_string(level)));
            ASSERT_NE(row, nullptr) << "levels are numbered from 0 without gaps";
            EXPECT_EQ(row->getMaskID(), id);
            EXPECT_GE(row->getMaskQuality(), 1);
            EXPECT_LE(row->getMaskQuality(), 4);
            // Comparing floats with == is exact here, since 2 and 3 have exact float values.
            EXPECT_TRUE(row->getUpgradePriceType() == 2.0f || row->getUpgradePriceType() == 3.0f);
            if (level == count - 1) {
                EXPECT_EQ(row->getUpgradePriceCount(), 0.0f) << "the top level offers no upgrade";
            } else {
                EXPECT_GT(row->getUpgradePriceCount(), 0.0f);
            }
            // Each row carries the same total, not its own stars: a mask with rows 0 to 5 has a
            // count of 6, a top level of 5, and must say 4 on all six rows.
            EXPECT_EQ(row->getMaskStarCOunt(), count - 2) << "the top level lights every star";

            // The picture depends on the mask and not on the level, so all rows of mask 7 must
            // name mask_property_7.sbi.
            auto* pic = static_cast<e2d::__String*>(row->getPropertyPicDic()->objectForKey("1"));
            ASSERT_NE(pic, nullptr);
            EXPECT_EQ(std::string(pic->getCString()), "mask_property_" + std::to_string(id) + ".sbi");

            e2d::__Dictionary* props = row->getPropertyDic();
            const int keys = static_cast<int>(props->count());
            EXPECT_GE(keys, 1);
            // The row states its number of properties separately from the dictionary built from
            // it; code that loops to the stated number would miss keys or get null if the two
            // differed.
            EXPECT_EQ(keys, row->getPropertyCount());
            for (int k = 1; k <= keys; ++k) {
                auto* value = static_cast<e2d::__String*>(props->objectForKey(std::to_string(k)));
                ASSERT_NE(value, nullptr) << "property keys run from 1 without gaps, key " << k;
                EXPECT_TRUE(isNumber(value->getCString())) << value->getCString();
                EXPECT_GT(value->floatValue(), 0.0f);
            }
            // Applies to every level, row 0 included: mask 16 needs keys 1 to 4 on each row. Masks
            // not in the map need only the one key asked for above.
            auto read = kKeysRead.find(id);
            if (read != kKeysRead.end()) {
                EXPECT_GE(keys, read->second) << "keys the battle reads";
            }
        }
    }
    // Forty distinct values with a minimum of 1 and a maximum of 40 can only be 1 to 40, each
    // once. A position used twice makes the set smaller than 40.
    EXPECT_EQ(orders.size(), static_cast<size_t>(kMaskCount));
    EXPECT_EQ(*orders.begin(), 1);
    EXPECT_EQ(*orders.rbegin(), kMaskCount) << "list positions 1 to 40, each once";
    expectRawRows(kMaskFile, 18, levelRecords);
}

TEST_F(ShippedTables, MasksAgreeWithTheLevelTableAndTheSaleStates)
{
    UserData* data = UserData::create();
    ASSERT_NE(data, nullptr);
    // Fills the chapter array read next, which nests chapter, then level, then difficulty.
    data->initGameChapter();
    e2d::__Array* chapters = data->getChapterArray();
    ASSERT_NE(chapters, nullptr);
    int tryOuts = 0;
    for (ssize_t c = 0; c < chapters->count(); ++c) {
        auto* levels = static_cast<e2d::__Array*>(chapters->getObjectAtIndex(c));
        for (ssize_t l = 0; l < levels->count(); ++l) {
            auto* difficulties = static_cast<e2d::__Array*>(levels->getObjectAtIndex(l));
            for (ssize_t d = 0; d < difficulties->count(); ++d) {
                auto* level = static_cast<CheckPointDTO*>(difficulties->getObjectAtIndex(d));
                // Leaves ids 2 to 40. Each difficulty is counted by itself, so a mask offered on
                // three difficulties of one level adds three to the count.
                if (level->getTryID() < 1 || level->getTryID() > kMaskCount || level->getTryID() == 1) continue;
                ++tryOuts;
                EXPECT_NE(mask(level->getTryID()), nullptr) << "try-out mask " << level->getTryID();
            }
        }
    }
    // Keeps the loop above from passing because it found no try-outs at all.
    EXPECT_GE(tryOuts, 8);
    // Masks the shop sells start on sale in a fresh game; the table marks exactly those.
    for (int id = 1; id <= kMaskCount; ++id) {
        ASSERT_NE(mask(id), nullptr);
        // Works in both directions: a mask on sale must have 1 and any other mask 0, so a surplus
        // mark fails as well as a missing one.
        EXPECT_EQ(mask(id)->getNeedBuyState(), data->getFaceMaskState(id) == UserData::kMaskOnSale ? 1 : 0)
            << "mask " << id;
    }
}

// Every UDID the main-task manager counts an event for (10074 and the unraised running
// totals 10030, 10048, 10059, 10068 to 10070 have no event and so no task).
std::set<int> countedUdids()
{
    std::set<int> u = {10001, 10002, 10003, 10045, 10047, 10050, 10004, 10005, 10006, 10007, 10009, 10010,
                       10011, 10013, 10046, 10049, 10051, 10008, 10012, 10014, 10015, 10016, 10017, 10018,
                       10019, 10031, 10071, 10072, 10073, 88888};
    // Both ends are included. The ranges give 10 + 13 + 7 + 8 + 6 = 44 ids and the list above 30,
    // with none in both, so the task table must hold 74 tasks.
    const std::pair<int, int> ranges[] = {{10020, 10029}, {10032, 10044}, {10052, 10058}, {10060, 10067},
                                          {10075, 10080}};
    for (auto r : ranges)
        for (int id = r.first; id <= r.second; ++id) u.insert(id);
    return u;
}

// These are task ids, not UDIDs. The test compares both ways: a listed task must pay reward type
// 4, and an unlisted one must not.
const std::set<int> kDiamondTasks = {2,  4,  5,  6,  7,  8,  12, 13, 14, 15, 18, 19, 20, 23, 25, 26, 29,
                                     30, 31, 32, 33, 34, 36, 40, 42, 44, 46, 50, 51, 54, 56, 57, 60, 61};
// Jump values that are not read as level keys. 112 has the form of one (chapter 1, level 1,
// difficulty 2) but is taken out here before the digits are split.
const std::set<int> kScreenJumps = {0, 112, 985, 986, 987, 988, 989, 992, 993, 994, 997, 998};

TEST_F(ShippedTables, TasksCoverEveryCountedEventAndPayTheNamedRewards)
{
    const std::vector<MainTaskItemInfo*> all = tasks();
    const std::set<int> counted = countedUdids();
    ASSERT_EQ(all.size(), counted.size());
    // Two tasks with one UDID would share an entry in this dictionary and make it smaller than the
    // list by id.
    EXPECT_EQ(m_config->getMainTaskInfoDicByUDID()->count(), all.size()) << "UDIDs are distinct";
    expectRawRows(kTaskFile, 14, all.size());

    UserData* data = UserData::create();
    data->initGameChapter();
    e2d::__Array* chapters = data->getChapterArray();
    std::set<int> udids, maskRewards;
    for (MainTaskItemInfo* t : all) {
        SCOPED_TRACE("task " + std::to_string(t->getTaskID()));
        udids.insert(t->getTaskUDID());
        EXPECT_EQ(counted.count(t->getTaskUDID()), 1u) << "UDID " << t->getTaskUDID() << " has no event";
        EXPECT_GE(t->getMaxProgress(), 1.0f);
        EXPECT_TRUE(t->getTaskCountState() == 0 || t->getTaskCountState() == 1);
        EXPECT_TRUE(t->getTaskType() == 1 || t->getTaskType() == 2);
        EXPECT_TRUE(t->getTaskOpenCondition() == 1 || t->getTaskOpenCondition() == 2);
        ASSERT_NE(t->getTaskPNGName(), nullptr);
        EXPECT_EQ(std::string(t->getTaskPNGName()->getCString()),
                  "task_name_" + std::to_string(t->getTaskID()) + ".png");

        EXPECT_GE(t->getTaskRewardType(), 1);
        EXPECT_LE(t->getTaskRewardType(), 5);
        EXPECT_GT(t->getTaskRewardCount(), 0);
        EXPECT_EQ(t->getTaskRewardType() == 4, kDiamondTasks.count(t->getTaskID()) == 1)
            << "diamonds are paid by exactly the tasks whose reward is reported";
        // For this type the reward count is no amount but the id of the mask that is given, so it
        // is looked up as one.
        if (t->getTaskRewardType() == 5) {
            EXPECT_NE(mask(t->getTaskRewardCount()), nullptr);
            // The new-mask badge and the menu's mask bar see masks 1 to 21 only.
            EXPECT_LE(t->getTaskRewardCount(), 21) << "a task mask the badge would not show";
            maskRewards.insert(t->getTaskRewardCount());
        }

        const int jump = t->getJumpType();
        // Ends the round for these tasks, so a check meant for every task has to stand above this
        // line.
        if (kScreenJumps.count(jump)) continue;
        // A level key: chapter, level, difficulty; chapter 1 level 1 easy would always be locked.
        const int chapter = jump / 100, level = (jump % 100) / 10, difficulty = jump % 10;
        EXPECT_NE(jump, 111);
        // Fatal, because chapter - 1 is the index used on the next line; jump keys count from 1
        // and the arrays from 0.
        ASSERT_TRUE(chapter >= 1 && chapter <= chapters->count()) << "jump " << jump;
        auto* levels = static_cast<e2d::__Array*>(chapters->getObjectAtIndex(chapter - 1));
        ASSERT_TRUE(level >= 1 && level <= levels->count()) << "jump " << jump;
        ASSERT_TRUE(difficulty >= 1 && difficulty <= 3) << "jump " << jump;
    }
    // The loop shows that no task has an unknown UDID; this also shows that no counted event is
    // left without a task.
    EXPECT_EQ(udids, counted);
    for (int id : kDiamondTasks) EXPECT_NE(task(id), nullptr) << "diamond task " << id;
    EXPECT_EQ(maskRewards, (std::set<int>{8, 12, 15})) << "the masks the mask screens say come from tasks";

    MainTaskItemInfo* first = task(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTaskFloor(), 1);
    EXPECT_EQ(first->getTaskType(), 1);
}

// The opening guide leads from 1-1 and 1-2 (easy) through the first task to the normal shell's
// first upgrade, its hand on that button: what the path pays must cover the price.
TEST_F(ShippedTables, TheOpeningGuidesPathPaysForTheUpgradeItPointsAt)
{
    MainTaskItemInfo* first = task(1);
    ASSERT_NE(first, nullptr);
    // The reward count is added to the levels' money below, which makes sense only while it is
    // gold.
    ASSERT_EQ(first->getTaskRewardType(), 1) << "the first task pays gold";
    UserData* data = UserData::create();
    data->initGameChapter();
    auto* chapter1 = static_cast<e2d::__Array*>(data->getChapterArray()->getObjectAtIndex(0));
    double paid = first->getTaskRewardCount();
    // Indexes from 0: levels 0 and 1 are 1-1 and 1-2, and entry 0 of their difficulties is easy.
    for (int level : {0, 1}) {
        auto* difficulties = static_cast<e2d::__Array*>(chapter1->getObjectAtIndex(level));
        paid += static_cast<CheckPointDTO*>(difficulties->getObjectAtIndex(0))->getRewardMoney();
    }
    ASSERT_NE(m_config->getSkillDtoArray(), nullptr);
    // The first list in the skill array is the normal shell, and its first entry holds the price
    // of the first upgrade. Paying exactly that price is enough.
    auto* normalShell = static_cast<e2d::__Array*>(m_config->getSkillDtoArray()->getObjectAtIndex(0));
    const int price = static_cast<UpgradeItemDTO*>(normalShell->getObjectAtIndex(0))->getLevelUpCost();
    EXPECT_GE(paid, price) << "1-1, 1-2 and the first task pay " << paid << " for an upgrade of " << price;
}

// Claims tasks as the manager opens them: every task must become open, whichever open task
// the player claims first.
TEST_F(ShippedTables, EveryTaskOpensThroughTheFloorRules)
{
    const std::vector<MainTaskItemInfo*> all = tasks();
    ASSERT_FALSE(all.empty());
    int top = 0;
    for (MainTaskItemInfo* t : all) top = std::max(top, t->getTaskFloor());
    // A claim opens tasks only on the next floor, so an empty floor would cut off all floors above
    // it.
    for (int floor = 1; floor <= top; ++floor) {
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](MainTaskItemInfo* t) { return t->getTaskFloor() == floor; }))
            << "floor " << floor << " is empty";
    }
    // The simulation starts with task 1 alone in its open list, so a second task on floor 1 would
    // never be reached.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](MainTaskItemInfo* t) { return t->getTaskFloor() == 1; }), 1);

    // Runs the two extremes, taking from the back of the open list or from the front, since the
    // order decides which claims first meet a floor's conditions.
    for (bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst ? "claiming the newest open task" : "claiming the oldest open task");
        std::vector<int> open = {1};
        // Reading an id that is not in the map inserts 0, so 0 means not claimed yet.
        std::map<int, int> state;  // task id -> 3 once claimed
        size_t claimed = 0;
        while (!open.empty()) {
            const int id = newestFirst ? open.back() : open.front();
            open.erase(std::find(open.begin(), open.end(), id));
            state[id] = 3;
            ++claimed;
            const int floor = task(id)->getTaskFloor();
            int doneOnFloor = 0;
            bool kindOneDone = false;
            // Counts the claimed tasks of this floor afresh after each claim, the one just claimed
            // included.
            for (MainTaskItemInfo* t : all) {
                if (t->getTaskFloor() != floor || state[t->getTaskID()] != 3) continue;
                ++doneOnFloor;
                kindOneDone = kindOneDone || t->getTaskType() == 1;
            }
            for (MainTaskItemInfo* n : all) {
                if (n->getTaskFloor() != floor + 1) continue;
                // Condition 1 needs a claimed task of type 1 on the floor below, condition 2 needs
                // two claimed tasks of whatever type. Testing for exactly 2 is enough, as the
                // count grows by one per claim and passes through 2. Below a floor with a single
                // task, condition 2 never holds.
                const bool opens = (n->getTaskOpenCondition() == 1 && kindOneDone) ||
                                   (n->getTaskOpenCondition() == 2 && doneOnFloor == 2);
                const int nid = n->getTaskID();
                // A task already open or claimed is not added again. Each task therefore enters
                // the list at most once, which ends the loop and keeps the count below exact.
                if (opens && state[nid] == 0 && std::find(open.begin(), open.end(), nid) == open.end())
                    open.push_back(nid);
            }
        }
        // A lower number means that some task never opened in this order of claims.
        EXPECT_EQ(claimed, all.size());
    }
}

} // namespace
