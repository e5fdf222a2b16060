#pragma once
// The player's saved state. Every value is one key of the save store, read or written at the
// moment its accessor is called (no cache); only three collections live in memory: the
// campaign level table, a snapshot of the face-mask states and the list of cleared levels.
#include <string>
#include <type_traits>

#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

namespace clockguard {
class Clocks;
}

#define USERDATA_VALUE(type, name) \
    virtual type get##name();      \
    virtual void set##name(type value);

#define USERDATA_COLLECTION(type, name)                                                                                \
protected:                                                                                                             \
    e2d::RefPtr<std::remove_pointer_t<type>> m_##name;                                                                 \
                                                                                                                       \
public:                                                                                                                \
    virtual type get##name() const { return m_##name.get(); }                                                          \
    virtual void set##name(type value);

class UserData : public e2d::Ref {
public:
    // The values of a face mask's saved state ("faceMask_%d_State").
    enum FaceMaskStateValue : int {
        kMaskUnowned = 1,
        kMaskOnSale = 2,
        kMaskNew = 3, // owned, not yet looked at on the mask list
        kMaskSeen = 4,
    };

    // The one instance; the first call writes the defaults and builds the collections.
    static UserData* getInstance();
    // A new, autoreleased instance after init().
    static UserData* create();
    virtual ~UserData();

    USERDATA_VALUE(int, FaceMaskID)
    USERDATA_VALUE(int, MineCount)
    USERDATA_VALUE(int, UserMoney)
    USERDATA_VALUE(int, UserDiamond)
    USERDATA_VALUE(int, Strength)
    USERDATA_VALUE(int, StrengthFullTime)
    USERDATA_VALUE(int, UserChapter)
    USERDATA_VALUE(int, UserCheckPoint)
    USERDATA_VALUE(int, UserDifficulty)
    USERDATA_VALUE(int, UserChapterBGCount)
    USERDATA_VALUE(int, UserCheckPointWaveCount)
    USERDATA_VALUE(int, UserCheckPointLevel1State)
    USERDATA_COLLECTION(e2d::__Array*, ChapterArray)
    USERDATA_VALUE(int, UserSkill1Level)
    USERDATA_VALUE(int, UserSkill2Level)
    USERDATA_VALUE(int, UserSkill3Level)
    USERDATA_VALUE(int, UserSkill4Level)
    USERDATA_VALUE(int, UserSkill2GuideState)
    USERDATA_VALUE(int, UserSkill3GuideState)
    USERDATA_VALUE(int, UserSkill4GuideState)
    USERDATA_VALUE(int, MineBuyGuideState)
    USERDATA_VALUE(int, NormalBulletUpgradeState)
    USERDATA_VALUE(int, GameBeginGuideState)
    USERDATA_VALUE(int, FaceMaskOpenState)
    USERDATA_VALUE(int, GameSpeedLevel)
    USERDATA_VALUE(int, GameSpeedLevelGuideState)
    USERDATA_VALUE(int, MineUnlockGuideState)
    USERDATA_VALUE(int, DoubleSpeedUnlockGuideState)
    USERDATA_VALUE(int, AutofireUnlockGuideState)
    USERDATA_VALUE(int, AutoAttackGuideState)
    USERDATA_VALUE(float, GameEFTVolume)
    USERDATA_VALUE(float, GameMusicVolume)
    USERDATA_VALUE(int, GuideLineState)
    // Whole seconds: as a float its step near today's clock is 128 s, which can put a
    // renewal on the wrong side of midnight.
    USERDATA_VALUE(int, LastOpenGameTime)
    USERDATA_VALUE(int, RewardDayCount)
    USERDATA_VALUE(int, AutoSightCount)
    USERDATA_VALUE(int, NewRoundUnlockState)
    USERDATA_VALUE(int, GameAllClearState)
    USERDATA_COLLECTION(e2d::__Dictionary*, FaceMaskStateDic)
    USERDATA_VALUE(int, EndLessWaveCount)
    USERDATA_VALUE(int, EndLessLastWaveCount)
    USERDATA_VALUE(int, ChoosedPersonSkin)
    USERDATA_VALUE(int, FirstTimePlayGame)
    USERDATA_VALUE(int, CannonFurySkillState)
    USERDATA_VALUE(int, EnterEndlessState)
    USERDATA_VALUE(int, EnterVSBattleState)
    USERDATA_VALUE(int, MoneyBySnowBallMode)
    USERDATA_VALUE(int, DiamondBySnowBallMode)
    USERDATA_VALUE(int, SnowBallModeWaveLevel)
    USERDATA_VALUE(int, HitAirForceModeWaveLevel)
    USERDATA_VALUE(int, TaskSystemOpenState)
    virtual std::string getTaskExistID();
    virtual void setTaskExistID(const std::string& value);
    USERDATA_COLLECTION(e2d::__Array*, PassedCheckPointArray)
    USERDATA_VALUE(int, DailyTaskLeaveCount)
    USERDATA_VALUE(int, MainTaskMaxID)
    USERDATA_VALUE(int, MainChallengeMaxID)
    USERDATA_VALUE(int, PvpGuideState)
    USERDATA_VALUE(int, MainTask_10057_guideState)
    USERDATA_VALUE(int, Guide_GiftState)
    USERDATA_VALUE(int, SystemOpenTime)
    USERDATA_VALUE(int, TimeNow)
    USERDATA_VALUE(int, RechargeCount)
    USERDATA_VALUE(int, ComboWinCount)
    USERDATA_VALUE(int, ComboLoseCount)
    USERDATA_VALUE(int, FirstLoseState)

    // Writes the defaults and builds the collections; always true.
    virtual bool init();

    // Per face mask, under "faceMask_%d_State" and "faceMask_Level_%d".
    int getFaceMaskState(int id);
    void setFaceMaskState(int id, int state);
    int getFaceMaskLevel(int id);
    void setFaceMaskLevel(int id, int level);

    // Starts the game over (money and diamonds are kept) and flushes the store.
    void resetProgressSelector();
    // Makes every write so far durable.
    void saveChanges();
    // Builds a new campaign level table into ChapterArray.
    void initGameChapter();

    // Daily-task slots 1 to 6, and the values of a slot's saved state ("dailyTask_State_%d").
    enum DailyTaskStateValue : int {
        kDailyTaskRunning = 0,
        kDailyTaskClaimable = 1,
        kDailyTaskDone = 2,
    };
    void initTaskInfo();
    void initTaskContentsSelector(int slot);
    // The daily task's slot becomes claimable: the first slot holding the task id, if it is
    // still running (later slots holding it are not looked at).
    static void bookDailyTask(int taskId);
    // Now when the day has changed since lastTime (more than 86400 s, or another local day of
    // the month), else -1.
    static int checkIsNewDay(int lastTime);
    static int getDate_Hour();
    static int getDate_Now();

    // The clocks every time read goes through; null restores the device's own.
    static void setClocks(clockguard::Clocks* clocks);
    static clockguard::Clocks& clocks();

protected:
    UserData() = default;
};

#undef USERDATA_VALUE
#undef USERDATA_COLLECTION
