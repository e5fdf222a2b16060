/*
 * Sets up and holds the game's configuration tables and session state in one singleton made on
 * first use. create runs init, which clears fields, sets defaults and calls the table builders in
 * an order that matters, since some add to what others made. resetGameData renews only the state
 * of a single game. The functions in tables are small helpers for reporting a builder, making keys
 * and reading row fields.
 */
#include "data/GameConfig.h"

#include <utility>

#include "data/CheckPointDTO.h"
#include "data/FriendInfoDTO.h"
#include "data/tables/BuilderSupport.h"

namespace {
// A static inside a function is made on first use, so the observer is ready even for code that
// runs while other static objects are being set up.
std::function<void(const char*)>& builderObserver()
{
    static std::function<void(const char*)> observer;
    return observer;
}
} // namespace

namespace tables {
void traceBuilder(const char* name)
{
    // The test is needed because calling an empty std::function throws.
    if (builderObserver()) builderObserver()(name);
}

// The text belongs to an autoreleased string, so the pointer holds only until the pool is drained:
// use it at once or copy it.
const char* idKey(int id)
{
    return e2d::__String::createWithFormat("%d", id)->getCString();
}

// The caller must know that the column exists and holds a string; the static_cast checks nothing.
e2d::__String* field(e2d::__Array* row, int column)
{
    return static_cast<e2d::__String*>(row->getObjectAtIndex(column));
}
} // namespace tables

// To watch the builders that init runs, set the observer before the first getInstance. An empty
// function switches it off.
void GameConfig::setBuilderObserver(std::function<void(const char*)> observer)
{
    builderObserver() = std::move(observer);
}

// A failed create leaves the pointer null, so the next call tries again. Code run by init must not
// call this: the pointer is still null then, and another config would be started.
GameConfig* GameConfig::getInstance()
{
    static GameConfig* instance = nullptr;
    if (!instance) {
        instance = create();
        if (instance) instance->retain();
    }
    return instance;
}

GameConfig* GameConfig::create()
{
    auto* config = new GameConfig();
    if (!config->init()) {
        delete config;
        return nullptr;
    }
    config->autorelease();
    return config;
}

GameConfig::GameConfig()
{
    m_GameSetFPS = 60;
    m_FuryDiamondAttackScale = 1;
}

// The member takes over the object, so the caller must not delete it afterwards.
void GameConfig::setMonsterRefreshInfo(GameWaveInfo* info) { m_MonsterRefreshInfo.reset(info); }

void GameConfig::setChoosedDto(CheckPointDTO* dto) { m_ChoosedDto = dto; }

bool GameConfig::init()
{
    setChoosedDto(nullptr);
    setSkillDtoArray(nullptr);
    setRefreshArray(nullptr);
    setMonsterDtoDic(nullptr);
    setMonsterRefreshInfo(nullptr);

    initSkillDtoArray();

    setVehiclesDtoDic(nullptr);
    setShopIAPInfoDic(nullptr);
    setShopNormalInfoDic(nullptr);
    setShopFaceMaskInfoDic(nullptr);
    setShopAutoSightInfoDic(nullptr);
    setWizard_Hot_InfoDic(nullptr);
    setDailyRewardDic(nullptr);
    setFaceMaskInfoDic(nullptr);
    setEndlessRewardDic(nullptr);
    setSkill1Array(nullptr);
    setSkill2Array(nullptr);
    setSkill3Array(nullptr);
    setSkill4Array(nullptr);
    setMainTaskInfoDic(nullptr);
    setMainTaskInfoDicByUDID(nullptr);
    setVsGamePutMonsterArray(nullptr);

    setIsChallengeEpicMode(false);
    setUserSelfDto(FriendInfoDTO::create());
    setGameSetFPS(60);
    setFuryDiamondAttackScale(1);
    setTryFaceMaskID(0);
    setTryFaceMaskState(kTryOutNone);
    setEndlessWaveCount(0);
    setRefreshMonsterUDID(0);
    setGameReadyState(kInLobby);
    setGameResultState(kResultNone);

    initGameSkillInfo();
    initMonsterDTOInfo();
    // The flight values go into rows of the monster table, so they follow it.
    initAirForceInfoAdd();
    initDradonInfoAdd();
    initVehiclesDTOInfo();
    initShopIAPInfo();
    initDailyRewardInfo();
    initFaceMaskInfo();
    // The bomb builder replaces the carrier table; the money rows must come after it.
    initBombMonsterDTOInfo();
    initMoneyMonsterDTOInfo();
    initWizardInfoDic();
    initEndlessRewardList();

    // Both lists start empty and not null, unlike the tables cleared above.
    setFriendInfoDtoArray(e2d::__Array::create());
    setPvpUserInfoDtoArray(e2d::__Array::create());
    setUserCenterLoginState(kSignedOut);

    initTaskInfo();

    setTempTestGameSpeed(0);
    return true;
}

void GameConfig::resetGameData()
{
    setRefreshMonsterUDID(0);
    // init leaves the result at kResultNone; from the first reset on, a game counts as under way.
    setGameResultState(kResultUnderWay);
    // A new array is made and the old one is not emptied, so anyone still holding the old one
    // keeps its contents.
    setVsGamePutMonsterArray(e2d::__Array::create());
}

GameConfig::~GameConfig()
{
    m_RefreshArray = nullptr;
    setChoosedDto(nullptr);
    setSkillDtoArray(nullptr);
    setMonsterDtoDic(nullptr);
    setMonsterRefreshInfo(nullptr);
    setVehiclesDtoDic(nullptr);
    setShopIAPInfoDic(nullptr);
    setShopNormalInfoDic(nullptr);
    setShopFaceMaskInfoDic(nullptr);
    setDailyRewardDic(nullptr);
    setShopAutoSightInfoDic(nullptr);
    setFaceMaskInfoDic(nullptr);
    setMonsterCarryBombDtoDic(nullptr);
    setWizard_Hot_InfoDic(nullptr);
    setEndlessRewardDic(nullptr);
    setSkill1Array(nullptr);
    setSkill2Array(nullptr);
    setSkill3Array(nullptr);
    setSkill4Array(nullptr);
    setVsGamePutMonsterArray(nullptr);
    setFriendInfoDtoArray(nullptr);
    setSelfUserPhoneNum(nullptr);
    setOtherUserPhoneNum(nullptr);
    setMainTaskInfoDic(nullptr);
    setMainTaskInfoDicByUDID(nullptr);
    setGameLostConnectState(kConnected);
    setUserSelfDto(nullptr);
    setPvpUserInfoDtoArray(nullptr);
}
