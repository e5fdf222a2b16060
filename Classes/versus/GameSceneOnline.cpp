// What the local and the mirrored field of an online battle share: the start of their endless
// chain of online plans, the freeze on a lost connection and the face mask's level record.
#include <cstdio>
#include <string>

#include "2d/Director.h"
#include "base/LegacyDictionary.h"
#include "base/Scheduler.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "data/UserData.h"

namespace {

// The face mask and level dictionaries are looked up by text, so 12 becomes "12"; 16 characters
// hold even the longest 32-bit value, 11 characters plus the terminator.
std::string decimalKey(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

} // namespace

// The local field passes true with its own count; the mirror passes false, and the plan is then
// drawn with whatever count GameConfig holds. The count has to be stored before
// setPVPModeRefreshInfo draws the plan.
void GameScene::prepareOnlinePlan(bool setWaveCount, int waveCount)
{
    MaskSkillTimeLeft = 0.0f;
    GhostCoolDownScale = 1.0f;
    MaskSkillActive = false;
    GodAttackScale = 1.0f;
    setFaceGod_Ghost_State(kMaskPowerNone);

    GameConfig* config = GameConfig::getInstance();
    config->initEndlessWaveInfo();
    if (setWaveCount)
        config->setEndlessWaveCount(waveCount);
    setMonsterRefreshInfo(config->setPVPModeRefreshInfo());
    BattleTime = 0.0f;
    BattleDuration = config->getMaxTimer();
    setMineCount(UserData::getInstance()->getMineCount());
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    setGameState(kStateBeforeStart);
}

// Returns true when it froze the field. Unscheduling stops later updates, but the frame under way
// runs on unless the caller returns.
bool GameScene::freezeOnLostConnection()
{
    if (GameConfig::getInstance()->getGameLostConnectState() != GameConfig::kConnectionLost)
        return false;
    unschedule(E2D_SCHEDULE_SELECTOR(GameScene::update));
    pauseArray(m_CannonBallArray.get());
    pauseArray(m_MonsterArray.get());
    return true;
}

void GameScene::takeFaceMaskLevel(int level)
{
    // The level is kept even if the lookup fails; a missing mask, dictionary or record leaves a
    // null level record.
    setFaceMaskLevel(level);
    e2d::__Dictionary* masks = GameConfig::getInstance()->getFaceMaskInfoDic();
    auto* mask = masks ? dynamic_cast<FaceMaskInfoDTO*>(masks->objectForKey(decimalKey(getFaceMaskID()))) : nullptr;
    e2d::__Dictionary* levels = mask ? mask->getFaceMaskLevelDic() : nullptr;
    setFaceMaskLevelDTO(levels ? dynamic_cast<FaceMaskLevelInfo*>(levels->objectForKey(decimalKey(level))) : nullptr);
}
