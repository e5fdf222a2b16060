/*
 * Creates the single opponent object and prepares its state for each match. getInstance goes
 * through create and init, which leave the queues null, so resetGameData must run before anything
 * is added to one.
 */
#include "versus/GameConfig_Opponent.h"

GameConfig_Opponent* GameConfig_Opponent::getInstance()
{
    // Retained once and never released: it lives to the end of the process.
    static GameConfig_Opponent* instance = nullptr;
    if (!instance) {
        instance = create();
        // create returns an autoreleased object; without this retain the static pointer would
        // dangle once the pool is drained.
        if (instance)
            instance->retain();
    }
    return instance;
}

GameConfig_Opponent* GameConfig_Opponent::create()
{
    auto* opponent = new GameConfig_Opponent();
    if (!opponent->init()) {
        delete opponent;
        return nullptr;
    }
    opponent->autorelease();
    return opponent;
}

bool GameConfig_Opponent::init()
{
    setMonsterRefreshInfo(nullptr);
    // The list holds the members' addresses, so each assignment reaches the member itself and
    // drops the array it held. A new queue has to be added both here and in resetGameData.
    for (e2d::RefPtr<e2d::__Array>* queue : {&m_ReceiveFireBulletArray, &m_HitMonsterArray, &m_RefreshMonsterArray,
             &m_FaceMaskSkillArray, &m_DeadMonsterArray, &m_MonsterChargeSkillArray, &m_MonsterWizard_1SkillArray,
             &m_MonsterWizard_2SkillArray, &m_BulletFrozenMonsterArray, &m_BulletSlowMonsterArray,
             &m_FaceMaskGodGhostArray, &m_FaceMaskFearArray, &m_FaceMaskHitFlyArray, &m_FaceMaskAddChickArray})
        *queue = nullptr;
    m_DeadLine = 0.0f;
    _mirrorStopped = false;
    return true;
}

void GameConfig_Opponent::resetGameData()
{
    setReceiveFireBulletArray(e2d::__Array::create());
    setHitMonsterArray(e2d::__Array::create());
    setRefreshMonsterUDID(0);
    // Both devices must restart from the same value: the first shot of a match is then number 1 on
    // each.
    setBulletUDID(0);
    setRefreshMonsterArray(e2d::__Array::create());
    setDeadMonsterArray(e2d::__Array::create());
    setMonsterChargeSkillArray(e2d::__Array::create());
    setMonsterWizard_1SkillArray(e2d::__Array::create());
    setMonsterWizard_2SkillArray(e2d::__Array::create());
    setFaceMaskSkillArray(e2d::__Array::create());
    setBulletFrozenMonsterArray(e2d::__Array::create());
    setBulletSlowMonsterArray(e2d::__Array::create());
    setFaceMaskID(0);
    setFaceMaskLevel(0);
    setFaceMaskGodGhostArray(e2d::__Array::create());
    setFaceMaskFearArray(e2d::__Array::create());
    setFaceMaskHitFlyArray(e2d::__Array::create());
    setFaceMaskAddChickArray(e2d::__Array::create());
    setDeadLine(-1.0f);
    _mirrorStopped = false;
}
