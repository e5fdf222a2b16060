/*
 * Keeps one slot's count and shows it on HUD nodes it merely points at. setMonsterCount changes
 * the number alone, so showCount must follow for the screen to agree.
 */
#include "versus/CatchMonsterInfoDTO.h"

#include "2d/Sprite.h"
#include "base/StringUtils.h"
#include "label/Label.h"

CatchMonsterInfoDTO* CatchMonsterInfoDTO::create()
{
    auto* record = new CatchMonsterInfoDTO();
    if (!record->init()) {
        delete record;
        return nullptr;
    }
    record->autorelease();
    return record;
}

CatchMonsterInfoDTO::~CatchMonsterInfoDTO()
{
    // The nodes belong to the HUD's tree.
    CatchMonsterLabel = nullptr;
    PutMonsterLabel = nullptr;
    PutMonsterEmptySpr = nullptr;
}

bool CatchMonsterInfoDTO::init()
{
    MonsterID = 0;
    MonsterCount = 0;
    CatchMonsterLabel = nullptr;
    PutMonsterLabel = nullptr;
    PutMonsterEmptySpr = nullptr;
    return true;
}

// Each node may be null and is then passed over. A count of 0 writes "0" and shows the cover; 1
// hides it.
void CatchMonsterInfoDTO::showCount()
{
    const std::string text = e2d::StringUtils::format("%d", MonsterCount);
    if (CatchMonsterLabel)
        CatchMonsterLabel->setString(text);
    if (PutMonsterLabel)
        PutMonsterLabel->setString(text);
    if (PutMonsterEmptySpr)
        PutMonsterEmptySpr->setVisible(MonsterCount < 1);
}
