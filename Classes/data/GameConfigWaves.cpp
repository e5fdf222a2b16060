// GameConfig's choice of wave plans by level key and wave counter.
#include "base/Log.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "waves/CheckPointInfo/WavePlans.h"

namespace {

// Remainders truncate toward zero, so a negative counter falls to plan 1 like remainder 0.
int planNumber(int counter, int series)
{
    // With a series of 15, counter 17 leaves remainder 2 and gives plan 3, counter 15 starts again
    // at plan 1, and counter -4 leaves -4 and is caught below. The result stays within 1 to
    // series.
    int r = counter % series;
    return r < 0 ? 1 : r + 1;
}

GameWaveInfo* planOfKey(int key)
{
    if (GameWaveInfo* plan = waveplans::createCampaignPlan(key))
        return plan;
    // Key 111 must keep a plan of its own: latestSpawn reads through the result without a null
    // check.
    return waveplans::createCampaignPlan(111);
}

// The latest spawn time whatever the written order, 0 for an empty plan; the boss list
// never counts.
float latestSpawn(GameWaveInfo* plan)
{
    float latest = 0;
    // Each entry is cast unchecked, so the monster array may hold nothing but CheckPointInfo
    // records. Spawns at 3, 12 and 7 give 12.
    for (e2d::Ref* object : *plan->getMonsterArray()) {
        auto* record = static_cast<CheckPointInfo*>(object);
        if (record->getRefreshTimer() > latest)
            latest = record->getRefreshTimer();
    }
    return latest;
}

} // namespace

int GameConfig::chosenLevelKey(const char* caller) const
{
    if (m_ChoosedDto)
        return m_ChoosedDto->levelKey();
    e2d::log("GameConfig::%s: no level chosen, using key 0 (plan CheckPointInfo_111)", caller);
    return 0;
}

int GameConfig::chosenDifficulty(const char* caller) const
{
    if (m_ChoosedDto)
        return m_ChoosedDto->getDifficultLevel();
    e2d::log("GameConfig::%s: no level chosen, using key 0 (difficulty 0)", caller);
    return 0;
}

void GameConfig::initWaveInfo()
{
    // The plan is stored first because the next line reads it back through the getter to work out
    // MaxTimer.
    setMonsterRefreshInfo(planOfKey(chosenLevelKey("initWaveInfo")));
    setMaxTimer(latestSpawn(getMonsterRefreshInfo()));
}

GameWaveInfo* GameConfig::setRefreshInfo() { return planOfKey(chosenLevelKey("setRefreshInfo")); }

void GameConfig::initEndlessWaveInfo()
{
    setMonsterRefreshInfo(waveplans::createEndlessPlan(planNumber(getEndlessWaveCount(), 15)));
    setMaxTimer(latestSpawn(getMonsterRefreshInfo()));
}

GameWaveInfo* GameConfig::setSnowBallModeRefreshInfo()
{
    return waveplans::createEndlessPlan(planNumber(getEndlessWaveCount(), 8));
}

GameWaveInfo* GameConfig::setHitAirForceModeRefreshInfo()
{
    return waveplans::createHitAirForcePlan(planNumber(getEndlessWaveCount(), 7));
}

GameWaveInfo* GameConfig::setPVPModeRefreshInfo() { return waveplans::createPVPPlan(); }

GameWaveInfo* GameConfig::setBossFireManRefreshInfo(int difficulty)
{
    // The plan goes to the caller alone; MonsterRefreshInfo and MaxTimer keep the values of the
    // running level.
    GameWaveInfo* plan = GameWaveInfo::create();
    auto* monsters = e2d::__Array::create();
    waveplans::appendFireManEscort(difficulty, monsters);
    plan->setMonsterArray(monsters);
    return plan;
}
