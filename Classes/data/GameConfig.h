#pragma once
// GameConfig: the fixed game tables, built once at first use, and the session state that
// screens hand to one another. None of it is saved.
#include <functional>

#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "data/FriendInfoDTO.h"
#include "data/tables/RecordProperty.h"
#include "math/Size.h"
#include "math/Vec2.h"
#include "waves/GameWaveInfo.h"

class CheckPointDTO;
class MonsterInfoDTO;
class ShopItemDTO;

class GameConfig : public e2d::Ref {
public:
    // The values of GameReadyState: how far an online match is set up (7 is never used).
    enum ReadyState : int {
        kInLobby = 0,
        kInviteSent = 1,
        kInviteReceived = 2,
        kAnswering = 3, // the invitation dialog is open
        kAccepted = 4,  // both players move to the private room
        kBothInRoom = 5,
        kReadinessOpen = 6,  // the face-mask choice before the match
        kOpponentLevels = 8, // the opponent has loaded: the match may start
    };
    // The values of GameResultState: how a versus match stands.
    enum ResultState : int {
        kResultNone = 0, // no versus match since start
        kResultUnderWay = 1,
        kResultOwnDefeatSent = 2, // the local battle ended first; the opponent's result is awaited
        kResultLost = 11,
        kResultWon = 12,
        kResultBothLost = 13,
    };
    // The values of GameLostConnectState.
    enum ConnectionState : int {
        kConnected = 0,
        kConnectionLost = 1,
    };
    // The values of UserCenterLoginState.
    enum LoginState : int {
        kSignedOut = 0,
        kSignedIn = 1,
    };
    // The values of TryFaceMaskState: 1 once the try-out battle's win panel has opened.
    enum TryOutState : int {
        kTryOutNone = 0,
        kTryOutEnded = 1,
    };

    // The one instance; the first call builds every table.
    static GameConfig* getInstance();
    // A fresh, autoreleased instance with every table built (the singleton is made by it).
    static GameConfig* create();
    virtual ~GameConfig();

    // 1-16
protected:
    e2d::RefPtr<GameWaveInfo> m_MonsterRefreshInfo;

public:
    virtual GameWaveInfo* getMonsterRefreshInfo() const { return m_MonsterRefreshInfo.get(); }
    virtual void setMonsterRefreshInfo(GameWaveInfo* info);

    GAME_FIELD(int, RefreshMonsterUDID)
    GAME_FIELD_RETAIN(e2d::__Array*, RefreshArray)
    GAME_FIELD(float, MaxTimer)

protected:
    e2d::RefPtr<CheckPointDTO> m_ChoosedDto;

public:
    virtual CheckPointDTO* getChoosedDto() const { return m_ChoosedDto.get(); }
    virtual void setChoosedDto(CheckPointDTO* dto);

    GAME_FIELD_RETAIN(e2d::__Array*, SkillDtoArray)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, MonsterDtoDic)
    GAME_FIELD(float, GameSetFPS)
    GAME_FIELD_RETAIN(e2d::__Array*, Skill1Array)
    GAME_FIELD_RETAIN(e2d::__Array*, Skill2Array)
    GAME_FIELD_RETAIN(e2d::__Array*, Skill3Array)
    GAME_FIELD_RETAIN(e2d::__Array*, Skill4Array)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, FaceMaskInfoDic)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, VehiclesDtoDic)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, MonsterCarryBombDtoDic)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, Wizard_Hot_InfoDic)

    // Start values, then every table builder in its fixed order; always true.
    virtual bool init();

    // 17-45
    GAME_FIELD_RETAIN(e2d::__Dictionary*, EndlessRewardDic)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, ShopIAPInfoDic)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, ShopNormalInfoDic)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, ShopFaceMaskInfoDic)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, ShopAutoSightInfoDic)
    GAME_FIELD(int, TryFaceMaskID)
    GAME_FIELD(int, TryFaceMaskState)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, DailyRewardDic)
    GAME_FIELD(int, EndlessWaveCount)
    GAME_FIELD(int, Skill1Level)
    GAME_FIELD(int, Skill2Level)
    GAME_FIELD(int, Skill3Level)
    GAME_FIELD(int, Skill4Level)
    GAME_FIELD_RETAIN(e2d::__Array*, VsGamePutMonsterArray)
    GAME_FIELD(int, GameReadyState)
    GAME_FIELD(int, GameLostConnectState)
    GAME_FIELD(int, GameResultState)
    GAME_FIELD(float, TempTestGameSpeed)
    GAME_FIELD_RETAIN(e2d::__Array*, FriendInfoDtoArray)
    GAME_FIELD(int, UserCenterLoginState)
    GAME_FIELD_RETAIN(FriendInfoDTO*, UserSelfDto)
    GAME_FIELD_RETAIN(e2d::__String*, SelfUserPhoneNum)
    GAME_FIELD_RETAIN(e2d::__String*, OtherUserPhoneNum)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, MainTaskInfoDic)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, MainTaskInfoDicByUDID)
    GAME_FIELD_RETAIN(e2d::__Array*, PvpUserInfoDtoArray)
    GAME_FIELD(bool, IsChallengeEpicMode)
    GAME_FIELD(float, FuryDiamondAttackScale)
    GAME_FIELD(int, ComboWinTryFaceMask)

public:
    // Start of a versus match: spawn counter 0, result state 1, a new empty queue of the
    // monsters the opponent sends.
    void resetGameData();

    // Wave plans (GameConfigWaves.cpp). The level key is that of ChoosedDto; a key without a
    // class of its own, and no chosen level at all, give CheckPointInfo_111. The wave counter
    // is EndlessWaveCount; a negative remainder gives plan 1 of the series.
    // Stores the plan of the level key as MonsterRefreshInfo; MaxTimer = its latest spawn.
    void initWaveInfo();
    // A new autoreleased plan of the level key; stores nothing.
    GameWaveInfo* setRefreshInfo();
    // Stores CheckPointInfo_Endless_<n mod 15 + 1> as MonsterRefreshInfo and sets MaxTimer.
    void initEndlessWaveInfo();
    // New autoreleased plans of the counter: Endless_<n mod 8 + 1>, HitAirForce_<n mod 7 + 1>,
    // and the online battle's PVP_1. They store nothing.
    GameWaveInfo* setSnowBallModeRefreshInfo();
    GameWaveInfo* setHitAirForceModeRefreshInfo();
    GameWaveInfo* setPVPModeRefreshInfo();
    // A new autoreleased plan holding the fire boss's escort of the difficulty (1 to 3; no
    // records for any other value).
    GameWaveInfo* setBossFireManRefreshInfo(int difficulty);
    // The chosen level's key and difficulty; with no level chosen, 0 and a log line naming
    // the caller (key 0 has no plan class, so it gets CheckPointInfo_111).
    int chosenLevelKey(const char* caller) const;
    int chosenDifficulty(const char* caller) const;

    // Clock guard of the strength timer (GameConfigClock.cpp).
    void checkSystemTime();
    void saveSystemTime();

    // Table builders, run by init in this order.
    void initSkillDtoArray();
    void initGameSkillInfo();
    void initMonsterDTOInfo();
    void initAirForceInfoAdd();
    void initDradonInfoAdd();
    void initVehiclesDTOInfo();
    void initShopIAPInfo();
    void initDailyRewardInfo();
    void initFaceMaskInfo();
    void initBombMonsterDTOInfo();
    void initMoneyMonsterDTOInfo();
    void initWizardInfoDic();
    void initEndlessRewardList();
    void initTaskInfo();

    // Flight values for an existing monster row; an id without a row changes nothing.
    void addAirForceInfoSelector(int monsterId, float floatSpeed, float floatAmplitude);
    void addDragonMonsterInfoSelector(int monsterId, float speedXOffset, float speedY, float speedYOffset,
                                      float upTime, float downTime, float horizontalSpeedXOffset,
                                      float horizontalTime);

    // The five forms of the monster row builder; each returns a new autoreleased row.
    MonsterInfoDTO* setMonsterInfo(int id, float blood, float speed, int type, float stiff, float animScale,
                                   float bodyProportion, float bodyScale, float bodyHeight, float bodyWidth,
                                   float scale, bool canOvergo, float posOffsetY, float posOffsetYRan,
                                   int heightLevel, bool airForce, e2d::Size hitSize, e2d::Vec2 hitZonePos,
                                   e2d::__String* pngFile, e2d::__String* actionFile, bool canFear,
                                   bool canHitFly);
    MonsterInfoDTO* setMonsterInfo(int id, float blood, float speed, int type, float stiff, float animScale,
                                   float bodyProportion, float bodyScale, float bodyHeight, float bodyWidth,
                                   float scale, bool canOvergo, float posOffsetY, float posOffsetYRan,
                                   int heightLevel, bool airForce, e2d::Size hitSize, e2d::Vec2 hitZonePos,
                                   e2d::__String* pngFile, e2d::__String* actionFile, bool canFear,
                                   bool canHitFly, e2d::__String* skin);
    MonsterInfoDTO* setMonsterInfo(int id, float blood, float speed, int type, float stiff, float animScale,
                                   float bodyProportion, float bodyScale, float bodyHeight, float bodyWidth,
                                   float scale, bool canOvergo, float posOffsetY, float posOffsetYRan,
                                   int heightLevel, bool airForce, e2d::Size hitSize, e2d::Vec2 hitZonePos,
                                   e2d::__String* pngFile, e2d::__String* actionFile, bool canFear,
                                   bool canHitFly, float bloodAdd, float speedAdd, float stiffAdd);
    MonsterInfoDTO* setMonsterInfo(int id, float blood, float speed, int type, float stiff, float animScale,
                                   float bodyProportion, float bodyScale, float bodyHeight, float bodyWidth,
                                   float scale, bool canOvergo, float posOffsetY, float posOffsetYRan,
                                   int heightLevel, bool airForce, e2d::Size hitSize, e2d::Vec2 hitZonePos,
                                   e2d::__String* pngFile, e2d::__String* actionFile, bool canFear,
                                   bool canHitFly, float bloodAdd, float speedAdd, float stiffAdd,
                                   e2d::__String* skin);
    MonsterInfoDTO* setMonsterInfo(int id, float blood, float speed, int type, float stiff, float animScale,
                                   float bodyProportion, float bodyScale, float bodyHeight, float bodyWidth,
                                   float scale, bool canOvergo, float posOffsetY, float posOffsetYRan,
                                   int heightLevel, bool airForce, e2d::Size hitSize, e2d::Vec2 hitZonePos,
                                   e2d::__String* pngFile, e2d::__String* actionFile, bool canFear,
                                   bool canHitFly, float bloodAdd, float speedAdd, float stiffAdd,
                                   e2d::__String* skin, float cannonEnergy);

    // Shop goods and endless rewards: a new autoreleased record, stored nowhere.
    ShopItemDTO* addIAPInfo(int commodityId, int commodityType, float price, int priceType, float num,
                            e2d::__String* name, e2d::__String* picName, e2d::__String* picName2, int uid);
    ShopItemDTO* addEndlessReward(int commodityId, int commodityType, int num, e2d::__String* picName,
                                  e2d::__String* picName2);

    // Test seam: told the name of each table builder as it starts (null to stop).
    static void setBuilderObserver(std::function<void(const char*)> observer);

protected:
    GameConfig();
};
