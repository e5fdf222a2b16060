// The campaign level table: 6 chapters (8, 8, 8, 8, 6, 6 levels) of 3 difficulties.
#include "data/CheckPointDTO.h"
#include "data/SaveStore.h"
#include "data/UserData.h"

namespace {

// Both arrays are indexed by difficulty minus 1. For chapter 1, level 8, difficulty 3 costs 7
// strength and pays 5000.
struct LevelRow {
    int chapter, level;
    int cost[3];
    int reward[3];
};

// A try-out on one entry; maskCondition: IsTry falls back to 0 unless the lent mask is in state 1.
struct TryOut {
    int chapter, level, difficulty;
    int isTry, tryId;
    bool maskCondition;
};

// Rows must stay grouped by chapter and in level order. The builder opens a new chapter array
// whenever the chapter number changes and appends levels as they come, so a stray row would split
// a chapter or shift positions.
const LevelRow kChapterLevelRows[] = {
    {1, 1, {1, 3, 5}, {100, 500, 3000}},
    {1, 2, {1, 3, 5}, {150, 1600, 3200}},
    {1, 3, {1, 3, 5}, {200, 1500, 3300}},
    {1, 4, {2, 3, 5}, {250, 1700, 3100}},
    {1, 5, {2, 3, 5}, {300, 1800, 3400}},
    {1, 6, {2, 3, 5}, {350, 1900, 3600}},
    {1, 7, {4, 3, 5}, {400, 2000, 3500}},
    {1, 8, {5, 5, 7}, {800, 3000, 5000}},
    {2, 1, {2, 3, 6}, {350, 1700, 3700}},
    {2, 2, {2, 3, 6}, {300, 1900, 3600}},
    {2, 3, {2, 3, 6}, {400, 1800, 3900}},
    {2, 4, {2, 3, 6}, {500, 2100, 3800}},
    {2, 5, {2, 3, 6}, {750, 2000, 4000}},
    {2, 6, {4, 3, 6}, {500, 2200, 4100}},
    {2, 7, {2, 3, 6}, {800, 2300, 4200}},
    {2, 8, {5, 5, 8}, {1200, 3500, 5500}},
    {3, 1, {2, 4, 7}, {1000, 2200, 3800}},
    {3, 2, {2, 4, 7}, {1100, 2400, 4200}},
    {3, 3, {2, 4, 7}, {1050, 2300, 4000}},
    {3, 4, {2, 4, 7}, {1150, 2500, 4600}},
    {3, 5, {3, 4, 7}, {1200, 2700, 4800}},
    {3, 6, {4, 4, 7}, {1000, 2600, 4400}},
    {3, 7, {3, 4, 7}, {1400, 2800, 5000}},
    {3, 8, {5, 6, 9}, {2000, 4000, 6200}},
    {4, 1, {3, 4, 8}, {1200, 2500, 4800}},
    {4, 2, {3, 4, 8}, {1300, 2400, 5200}},
    {4, 3, {3, 4, 8}, {1400, 2600, 5000}},
    {4, 4, {3, 4, 8}, {1500, 2900, 5600}},
    {4, 5, {3, 4, 8}, {1100, 2800, 5400}},
    {4, 6, {4, 4, 8}, {1000, 2700, 6000}},
    {4, 7, {3, 4, 8}, {1600, 3000, 5800}},
    {4, 8, {5, 6, 10}, {2500, 4500, 7000}},
    {5, 1, {3, 4, 4}, {1000, 1000, 1000}},
    {5, 2, {3, 4, 4}, {1000, 1000, 1000}},
    {5, 3, {3, 4, 4}, {1000, 1000, 1000}},
    {5, 4, {3, 4, 4}, {1000, 1000, 1000}},
    {5, 5, {3, 4, 4}, {1000, 1000, 1000}},
    {5, 6, {3, 4, 4}, {1000, 1000, 1000}},
    {6, 1, {3, 4, 4}, {1000, 1000, 1000}},
    {6, 2, {3, 4, 4}, {1000, 1000, 1000}},
    {6, 3, {3, 4, 4}, {1000, 1000, 1000}},
    {6, 4, {3, 4, 4}, {1000, 1000, 1000}},
    {6, 5, {3, 4, 4}, {1000, 1000, 1000}},
    {6, 6, {3, 4, 4}, {1000, 1000, 1000}},
};

// At most one row per entry takes effect, the first that matches. A row with isTry 0 still
// matters, as it sets the try id: chapter 2, level 8, difficulty 2 gets 99.
const TryOut kTryOuts[] = {
    {1, 3, 1, 1, 95, false}, {1, 5, 1, 1, 1, true},   {1, 6, 1, 1, 96, false}, {1, 7, 1, 1, 5, false},
    {2, 1, 1, 1, 98, false}, {2, 2, 1, 1, 94, false}, {2, 6, 1, 1, 18, false}, {2, 8, 1, 1, 3, true},
    {2, 8, 2, 0, 99, false}, {3, 6, 1, 1, 17, false}, {3, 8, 1, 1, 7, true},   {4, 6, 1, 1, 16, false},
    {4, 8, 1, 1, 4, true},   {4, 8, 2, 0, 99, false}, {5, 5, 1, 1, 19, false}, {6, 2, 1, 1, 1, false},
};

// Null is the usual answer: 16 rows serve 44 levels of 3 difficulties, or 132 entries.
const TryOut* tryOutFor(int chapter, int level, int difficulty)
{
    for (const TryOut& t : kTryOuts) {
        if (t.chapter == chapter && t.level == level && t.difficulty == difficulty) return &t;
    }
    return nullptr;
}

} // namespace

// Nests chapters, levels and difficulties, each counted from 0, so chapter 2, level 3, difficulty
// 1 lies at [1][2][0]. The finished table replaces the previous one in a single step at the end.
void UserData::initGameChapter()
{
    e2d::__Array* chapters = e2d::__Array::create();
    e2d::__Array* chapter = nullptr;
    int chapterId = 0;
    for (const LevelRow& row : kChapterLevelRows) {
        // chapterId starts at 0, which no row uses, so the first row opens an array and chapter is
        // not null when a level is added.
        if (row.chapter != chapterId) {
            chapterId = row.chapter;
            chapter = e2d::__Array::create();
            chapters->addObject(chapter);
        }
        e2d::__Array* level = e2d::__Array::create();
        for (int d = 1; d <= 3; ++d) {
            CheckPointDTO* dto = CheckPointDTO::create();
            dto->setCostStrength(row.cost[d - 1]);
            dto->setIsTry(0);
            // Depends on the difficulty alone: "11", "12" or "13" in each level.
            dto->setCheckPointName(e2d::__String::createWithFormat("1%d", d));
            dto->setCheckPointTip(e2d::__String::create(""));
            dto->setChapterID(row.chapter);
            dto->setCheckPointID(row.level);
            dto->setDifficultLevel(d);
            dto->setRewardMoney(static_cast<float>(row.reward[d - 1]));
            if (const TryOut* t = tryOutFor(row.chapter, row.level, d)) {
                dto->setIsTry(t->isTry);
                dto->setTryID(t->tryId);
                // Here the try id doubles as a mask id. Chapter 1, level 5 lends mask 1: in state
                // 1 the try-out stays on, in state 2 IsTry returns to 0 while TryID remains 1. The
                // check is made at build time, so a later change of the mask's state needs a
                // rebuild to show.
                if (t->maskCondition && getFaceMaskState(t->tryId) != kMaskUnowned)
                    dto->setIsTry(0);
            }
            level->addObject(dto);
        }
        chapter->addObject(level);
    }
    setChapterArray(chapters);
}
