/*
 * Puts the player's progress back to the start and picks the first battle. The progress is reset
 * before the level table is read, so it stays reset even when the lookup finds no level.
 */
#include "tutorials/OpeningGuide.h"

#include "base/LegacyArray.h"
#include "base/Log.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"

namespace {

// Null for a null array or an index at or past its end, so the nested lookups below chain without
// checks between them.
e2d::Ref* elementAt(e2d::__Array* array, ssize_t index)
{
    return array && index < array->count() ? array->getObjectAtIndex(index) : nullptr;
}

} // namespace

namespace openingguide {

void restart(const char* who)
{
    UserData* data = UserData::getInstance();
    data->setGameBeginGuideState(1);
    data->setUserSkill2Level(0);
    data->setUserChapter(1);
    data->setUserCheckPoint(1);
    data->setUserDifficulty(1);

    // The level table nests chapter, level and difficulty.
    auto* chapter = static_cast<e2d::__Array*>(elementAt(data->getChapterArray(), 0));
    auto* level = static_cast<e2d::__Array*>(elementAt(chapter, 0));
    if (auto* easy = dynamic_cast<CheckPointDTO*>(elementAt(level, 0)))
        GameConfig::getInstance()->setChoosedDto(easy);
    else
        e2d::log("%s: the level table has no chapter 1 level 1; the chosen level is unchanged", who);
}

} // namespace openingguide
