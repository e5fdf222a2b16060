// The face-mask table, read from "maskInfo.csv": one row per level of a mask.
#include <string>
#include <vector>

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "data/FaceMaskInfo.h"
#include "data/GameConfig.h"
#include "data/tables/BuilderSupport.h"

namespace {
const char* const kMaskFile = "maskInfo.csv";
// The highest column read below is 17, so a row needs 18 fields.
const ssize_t kMaskColumns = 18;

// The sheet writes the word "empty" where a picture or property is absent.
bool isEmptyWord(e2d::__String* text) { return text->compare("empty") == 0; }
} // namespace

// Works in two passes. The first reads masks and levels from the rows into separate lists; the
// second gives each mask its levels by id, so the rows of one mask need not be adjacent.
void GameConfig::initFaceMaskInfo()
{
    tables::traceBuilder("initFaceMaskInfo");
    setFaceMaskInfoDic(e2d::__Dictionary::create());

    CsvUtil* csv = CsvUtil::getInstance();
    csv->loadFile(kMaskFile);
    e2d::__Array* rows = csv->getFile(kMaskFile);

    std::vector<FaceMaskInfoDTO*> masks;  // held by `keep` until stored
    e2d::__Array* keep = e2d::__Array::create();
    std::vector<FaceMaskLevelInfo*> levels;
    // A missing file array ends the loop at once and leaves an empty table.
    for (ssize_t r = 0; rows && r < rows->count(); ++r) {
        auto* row = static_cast<e2d::__Array*>(rows->getObjectAtIndex(r));
        if (row->count() < kMaskColumns) {
            e2d::log("%s: row %zd has %zd fields, %zd needed; skipped", kMaskFile, r + 1, row->count(),
                     kMaskColumns);
            continue;
        }
        FaceMaskInfoDTO* mask = FaceMaskInfoDTO::create();
        mask->setFaceMaskID(tables::field(row, 0)->intValue());
        mask->setItemListOrder(tables::field(row, 15)->intValue());
        mask->setFaceMaskName(tables::field(row, 1));
        bool known = false;
        // The first row of a mask id supplies the name, list order and buy state. Later rows with
        // that id add just their level, and their own mask object is not kept.
        for (FaceMaskInfoDTO* m : masks) known = known || m->getFaceMaskID() == mask->getFaceMaskID();
        if (!known) {
            masks.push_back(mask);
            keep->addObject(mask);
        }

        FaceMaskLevelInfo* level = FaceMaskLevelInfo::create();
        level->setMaskID(tables::field(row, 0)->intValue());
        level->setLevel(tables::field(row, 2)->intValue());
        level->setUpgradePriceCount(tables::field(row, 3)->floatValue());
        level->setUpgradePriceType(tables::field(row, 4)->floatValue());
        level->setMaskQuality(tables::field(row, 16)->intValue());
        level->setMaskStarCOunt(tables::field(row, 17)->intValue());
        level->setPropertyCount(tables::field(row, 5)->intValue());
        e2d::__Dictionary* pictures = e2d::__Dictionary::create();
        if (!isEmptyWord(tables::field(row, 6)))
            pictures->setObject(tables::field(row, 6), "1");
        level->setPropertyPicDic(pictures);
        e2d::__Dictionary* properties = e2d::__Dictionary::create();
        // Columns 8 to 13 become keys 1 to 6, so key 3 comes from column 10. An "empty" column
        // leaves its key out, so readers must expect gaps.
        for (int k = 1; k <= 6; ++k) {
            if (!isEmptyWord(tables::field(row, 7 + k)))
                properties->setObject(tables::field(row, 7 + k), tables::idKey(k));
        }
        level->setPropertyDic(properties);
        levels.push_back(level);
        // The vectors hold raw pointers; this array is what retains the levels until the second
        // pass stores them.
        keep->addObject(level);

        mask->setNeedBuyState(tables::field(row, 14)->intValue());
    }

    for (FaceMaskInfoDTO* mask : masks) {
        mask->setFaceMaskLevelDic(e2d::__Dictionary::create());
        for (FaceMaskLevelInfo* level : levels) {
            // Levels are keyed by level number, so a mask needs a different number on each of its
            // rows for all of them to be reachable.
            if (level->getMaskID() == mask->getFaceMaskID())
                mask->getFaceMaskLevelDic()->setObject(level, tables::idKey(level->getLevel()));
        }
        getFaceMaskInfoDic()->setObject(mask, tables::idKey(mask->getFaceMaskID()));
    }
}
