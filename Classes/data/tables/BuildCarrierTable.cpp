// The carrier table: bomb carriers first, then the money carriers into the same dictionary.
#include <vector>

#include "data/BombMonsterDTO.h"
#include "data/GameConfig.h"
#include "data/tables/BuilderSupport.h"
#include "data/tables/CarrierRows.h"

namespace {

// Makes one carrier with one bomb from each row, in row order, and leaves storing to
// storeCarriers.
e2d::__Array* makeCarriers(const std::vector<tables::CarrierRow>& rows)
{
    e2d::__Array* list = e2d::__Array::create();
    // Bomb ids restart at 1 on each call, so the first bomb carrier and the first money carrier
    // both hold bomb 1.
    int bombId = 0;
    for (const tables::CarrierRow& src : rows) {
        ++bombId;
        const e2d::Vec2 pos(src.posX, src.posY);
        const e2d::Size zone(src.zoneW, src.zoneH);
        // Rows without a slow effect use the shorter overload, so their slow values are not passed
        // on.
        BombInMonsterDTO* bomb =
            src.hasSlow ? BombMonsterDTO::addBombToMonster(bombId, pos, src.bombType, src.attack, zone,
                                                            src.slowTime, src.slowScale)
                        : BombMonsterDTO::addBombToMonster(bombId, pos, src.bombType, src.attack, zone);
        BombMonsterDTO* row = BombMonsterDTO::create();
        row->setBombMonsterID(src.monsterId);
        row->setBombDTO(bomb);
        list->addObject(row);
    }
    return list;
}

void storeCarriers(e2d::__Dictionary* table, e2d::__Array* list)
{
    for (ssize_t i = 0; i < list->count(); ++i) {
        auto* row = static_cast<BombMonsterDTO*>(list->getObjectAtIndex(i));
        table->setObject(row, tables::idKey(row->getBombMonsterID()));
    }
}

} // namespace

// Installs a fresh dictionary, so it has to run before initMoneyMonsterDTOInfo; run afterwards, it
// would drop the money carriers.
void GameConfig::initBombMonsterDTOInfo()
{
    tables::traceBuilder("initBombMonsterDTOInfo");
    e2d::__Array* list = makeCarriers(tables::bombCarrierRows());
    setMonsterCarryBombDtoDic(e2d::__Dictionary::create());
    storeCarriers(getMonsterCarryBombDtoDic(), list);
}

void GameConfig::initMoneyMonsterDTOInfo()
{
    tables::traceBuilder("initMoneyMonsterDTOInfo");
    e2d::__Array* list = makeCarriers(tables::moneyCarrierRows());
    // Creates the table just when none exists, which keeps the bomb carriers already stored in it.
    if (!getMonsterCarryBombDtoDic()) setMonsterCarryBombDtoDic(e2d::__Dictionary::create());
    storeCarriers(getMonsterCarryBombDtoDic(), list);
}
