/*
 * Keeps the player's progress in the key-value store and fills in start values. Two macro tables
 * describe the saved numbers and are expanded twice, once into data for the default writers and
 * once into accessor bodies. getInstance() builds the single object, whose init() writes defaults
 * first and then derives the in-memory collections from what is stored. resetProgressSelector()
 * overwrites the same keys, refreshes the mask snapshot and the cleared-level list, and flushes.
 * Accessors go straight to the store and do not flush, so callers finish a group of changes with
 * saveChanges().
 */
#include "data/UserData.h"

#include <cstdio>

#include "base/LegacyString.h"
#include "base/Macros.h"
#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/SaveStore.h"
#include "data/tables/ClockGuard.h"
#include "shell/QLSDK_Manager.h"
#include "shell/TDTalkingDataManager.h"

using namespace userdata;

namespace {

// Every saved integer with an accessor, in one table: accessor name, key, when the start
// value is written, start value. EVERY_START keys take their start value on every start where
// the stored value reads 0 and on a start-over; FIRST_START keys only on the store's first start
// and on a start-over; FIRST_START_KEPT keys on the first start only (a start-over keeps them);
// NEVER keys are written by their accessors alone.
#define USERDATA_SAVED_INTS(X)                                                                                         \
    X(FaceMaskID, "facemaskID", EVERY_START, 0)                                                                        \
    X(MineCount, "haveminecount", EVERY_START, 0)                                                                      \
    X(UserMoney, "usermoney", FIRST_START_KEPT, 0)                                                                     \
    X(UserDiamond, "userdiamond", FIRST_START_KEPT, 0)                                                                 \
    X(Strength, "strength", FIRST_START, 15)                                                                           \
    X(StrengthFullTime, "strengthfulltime", FIRST_START, kStartsNow)                                                   \
    X(UserChapter, "userchapter", EVERY_START, 1)                                                                      \
    X(UserCheckPoint, "usercheckpoint", EVERY_START, 1)                                                                \
    X(UserDifficulty, "userdifficulty", EVERY_START, 1)                                                                \
    X(UserChapterBGCount, "userchapterbgcount", EVERY_START, 1)                                                        \
    X(UserCheckPointWaveCount, "usercheckpointwavecount", EVERY_START, 0)                                              \
    X(UserCheckPointLevel1State, "usercheckpointlevel1state", EVERY_START, 0)                                          \
    X(UserSkill1Level, "skill1level", EVERY_START, 1)                                                                  \
    X(UserSkill2Level, "skill2level", EVERY_START, 0)                                                                  \
    X(UserSkill3Level, "skill3level", EVERY_START, 0)                                                                  \
    X(UserSkill4Level, "skill4level", EVERY_START, 0)                                                                  \
    X(UserSkill2GuideState, "skill2guidestate", EVERY_START, 1)                                                        \
    X(UserSkill3GuideState, "skill3guidestate", EVERY_START, 1)                                                        \
    X(UserSkill4GuideState, "skill4guidestate", EVERY_START, 1)                                                        \
    X(MineBuyGuideState, "minebuyguidestate", EVERY_START, 1)                                                          \
    X(NormalBulletUpgradeState, "usernormlabulldtupgradestate", EVERY_START, 1)                                        \
    X(GameBeginGuideState, "gamebeginguidestete", EVERY_START, 1)                                                      \
    X(FaceMaskOpenState, "facemaskopenstate", EVERY_START, 2)                                                          \
    X(GameSpeedLevel, "gamespeedlevel", EVERY_START, 1)                                                                \
    X(GameSpeedLevelGuideState, "gamespeedlevelguidespeed", EVERY_START, 1)                                            \
    X(MineUnlockGuideState, "mineunlockstate", EVERY_START, 1)                                                         \
    X(DoubleSpeedUnlockGuideState, "doublespeedunlockstate", EVERY_START, 1)                                           \
    X(AutofireUnlockGuideState, "autofireunlockstate", EVERY_START, 1)                                                 \
    X(AutoAttackGuideState, "gameautoattackguidestate", EVERY_START, 1)                                                \
    X(GuideLineState, "gameguidelinestate", EVERY_START, 1)                                                            \
    X(RewardDayCount, "rewarddaycount", EVERY_START, 1)                                                                \
    X(AutoSightCount, "autosightcount", EVERY_START, 0)                                                                \
    X(NewRoundUnlockState, "newroundunlockstate", EVERY_START, 1)                                                      \
    X(GameAllClearState, "gameallclearstate", EVERY_START, 1)                                                          \
    X(EndLessWaveCount, "gameendlesswavecount", EVERY_START, 0)                                                        \
    X(EndLessLastWaveCount, "gameendlesslastwavecount", EVERY_START, 0)                                                \
    X(ChoosedPersonSkin, "choosedpersonskin", EVERY_START, 1)                                                          \
    X(FirstTimePlayGame, "firsttimeplaygame", EVERY_START, 1)                                                          \
    X(CannonFurySkillState, "cannonskillfurystate", EVERY_START, 1)                                                    \
    X(EnterEndlessState, "enterendlessstate", EVERY_START, 1)                                                          \
    X(EnterVSBattleState, "enterpvpmodestate", EVERY_START, 1)                                                         \
    X(MoneyBySnowBallMode, "moneybysnowball", EVERY_START, 0)                                                          \
    X(DiamondBySnowBallMode, "diamondbysnowball", EVERY_START, 0)                                                      \
    X(SnowBallModeWaveLevel, "snowballmodewavecount", EVERY_START, 0)                                                  \
    X(HitAirForceModeWaveLevel, "hitairforcemodewavecount", EVERY_START, 0)                                            \
    X(TaskSystemOpenState, "tasksystemopenstate", EVERY_START, 1)                                                      \
    X(DailyTaskLeaveCount, "dailytaskleavecount", FIRST_START, 20)                                                     \
    X(MainTaskMaxID, "maintaskmaxid", EVERY_START, 0)                                                                  \
    X(MainChallengeMaxID, "mainchallengemaxid", EVERY_START, 0)                                                        \
    X(PvpGuideState, "pvpguidestate", EVERY_START, 1)                                                                  \
    X(MainTask_10057_guideState, "maintask10057guidestate", EVERY_START, 0)                                            \
    X(Guide_GiftState, "guidegiftstate", EVERY_START, 0)                                                               \
    X(SystemOpenTime, "systemopentime", NEVER, 0)                                                                      \
    X(TimeNow, "timenow", FIRST_START_KEPT, kStartsNow)                                                                \
    X(RechargeCount, "rechargecount", EVERY_START, 0)                                                                  \
    X(ComboWinCount, "combowincount", EVERY_START, 0)                                                                  \
    X(ComboLoseCount, "combolosecount", EVERY_START, 0)                                                                \
    X(FirstLoseState, "firstlosestate", EVERY_START, 1)

// The saved volumes, in the same form.
#define USERDATA_SAVED_FLOATS(X)                                                                                       \
    X(GameEFTVolume, "gameeftvolume", FIRST_START, 100.0f)                                                             \
    X(GameMusicVolume, "gamemusicvolume", FIRST_START, 100.0f)

// The table rows name these values without a scope; USERDATA_KEY_ENTRY adds the Start:: prefix, so
// a new kind must be added here before a row can use it.
enum class Start { EVERY_START, FIRST_START, FIRST_START_KEPT, NEVER };
// The start value of keys that begin at the current time.
constexpr int kStartsNow = -1;

// One table row as data, without the accessor name, so that the writers below can loop over the
// keys instead of calling the setters one by one.
template <class T> struct SavedKey {
    const char* key;
    Start when;
    T start;
};

// Turns a row into an initialiser. A new row therefore gets its default handling and its accessor
// bodies together, but the accessor pair must still be declared in the class.
#define USERDATA_KEY_ENTRY(name, key, when, start) {key, Start::when, start},
constexpr SavedKey<int> kSavedInts[] = {USERDATA_SAVED_INTS(USERDATA_KEY_ENTRY)};
constexpr SavedKey<float> kSavedFloats[] = {USERDATA_SAVED_FLOATS(USERDATA_KEY_ENTRY)};
#undef USERDATA_KEY_ENTRY

// Replaces the marker -1 with the current time, so -1 cannot serve as a real start value. With now
// at 1700000000, the strengthfulltime row yields 1700000000 and the strength row yields its own
// 15.
int startValue(const SavedKey<int>& k, int now) { return k.start == kStartsNow ? now : k.start; }

// On a start: writes the start value of every key written at this kind of start whose stored
// value reads 0.
void writeStartDefaults(Start when, int now)
{
    // A stored 0 counts as missing, which is why the kind matters. Strength spent down to 0 stays
    // 0 because its kind is written on the first start only; as an EVERY_START key it would return
    // to 15 at the next launch.
    for (const auto& k : kSavedInts)
        if (k.when == when)
            intDefault(k.key, startValue(k, now));
    for (const auto& k : kSavedFloats)
        if (k.when == when)
            floatDefault(k.key, k.start);
}

// On a start-over: puts back the start value of every key a start-over resets.
void writeStartOverValues(int now)
{
    // Writes without looking at the stored value, unlike the start defaults, so progress already
    // made is overwritten. FIRST_START_KEPT and NEVER keys fall through both conditions and keep
    // what they hold.
    for (const auto& k : kSavedInts)
        if (k.when == Start::EVERY_START || k.when == Start::FIRST_START)
            setInt(k.key, startValue(k, now));
    for (const auto& k : kSavedFloats)
        if (k.when == Start::EVERY_START || k.when == Start::FIRST_START)
            setFloat(k.key, k.start);
}

// Masks that start in state 2 (owned) on a fresh store.
bool startsOwned(int id) { return id == 5 || id == 11 || id == 16 || id == 17 || id == 18 || id == 19; }

// Item numbers run from 1 up to and including these counts. Raising one is enough for init() to
// give the added items their defaults on the next start, because their keys still read 0.
constexpr int kFaceMaskCount = 40;
constexpr int kRechargeRewardCount = 19;
constexpr int kDailySlotCount = 6;
constexpr int kMainTaskSlotCount = 3;

// The level keys of chapters 1 to 4 whose states are saved: difficulty outermost, then chapter,
// then level.
template <class F> void forEachSavedLevelKey(F&& visit)
{
    // Packs a level into one number: chapter 2, level 7, difficulty 3 gives 200 + 70 + 3 = 273.
    // Level and difficulty must stay single digits, since level 11 of chapter 1 would give 211,
    // the key of chapter 2, level 1. The loops visit 3 * 4 * 8 = 96 keys.
    for (int d = 1; d <= 3; ++d)
        for (int c = 1; c <= 4; ++c)
            for (int l = 1; l <= 8; ++l)
                visit(c * 100 + l * 10 + d);
}

// The string made by format() is a temporary that lives until the end of this statement, so the
// pointer is valid during the call but must not be kept by the receiver.
void reportFirstMainTask() { TDTalkingDataManager::getInstance()->onMissionBegin(format("任务%d", 1).c_str()); }

} // namespace

// The last two parameters are ignored here; they exist so that the table rows fit. That is also
// why LastOpenGameTime, which is not in the table, can pass 0, 0 below: its real start value is
// computed in init().
#define USERDATA_INT(name, key, when, start)                                                                           \
    int UserData::get##name() { return getInt(key); }                                                                  \
    void UserData::set##name(int value) { setInt(key, value); }
// The trailing dots swallow the start columns of a row, which play no part in the accessors.
#define USERDATA_FLOAT(name, key, ...)                                                                                 \
    float UserData::get##name() { return getFloat(key); }                                                              \
    void UserData::set##name(float value) { setFloat(key, value); }
// The header undefines its own macro of this name, which declares the member and getter, so the
// name is free for the setter body here. The member is a RefPtr, so the assignment takes a
// reference that keeps an autoreleased collection alive.
#define USERDATA_COLLECTION(type, name)                                                                                \
    void UserData::set##name(type value) { m_##name = value; }

USERDATA_SAVED_INTS(USERDATA_INT)
USERDATA_COLLECTION(e2d::__Array*, ChapterArray)
USERDATA_SAVED_FLOATS(USERDATA_FLOAT)
USERDATA_INT(LastOpenGameTime, "lastopengametime", 0, 0)
USERDATA_COLLECTION(e2d::__Dictionary*, FaceMaskStateDic)
USERDATA_COLLECTION(e2d::__Array*, PassedCheckPointArray)

std::string UserData::getTaskExistID() { return store()->getStringForKey("maintaskexistid"); }

void UserData::setTaskExistID(const std::string& value) { store()->setStringForKey("maintaskexistid", value); }

// The lambda runs once, at the first call. Code reached from init() must not call back into
// getInstance(), because re-entering the initialisation of a local static is undefined in C++.
UserData* UserData::getInstance()
{
    static UserData* instance = [] {
        UserData* data = create();
        // create() returns an autoreleased object; without this extra reference the next pool
        // drain would delete it and leave the static pointer dangling.
        data->retain();
        return data;
    }();
    return instance;
}

// Each call runs init() and so touches the shared store, even for a second instance. The result of
// init() is not tested because it has no failing path.
UserData* UserData::create()
{
    auto* data = new UserData();
    data->init();
    data->autorelease();
    return data;
}

UserData::~UserData() = default;

int UserData::getFaceMaskState(int id) { return getInt(format("faceMask_%d_State", id).c_str()); }

// Changes the store only. The copy in FaceMaskStateDic keeps its earlier string until its entry is
// replaced, as the start-over does for each mask.
void UserData::setFaceMaskState(int id, int state) { setInt(format("faceMask_%d_State", id).c_str(), state); }

int UserData::getFaceMaskLevel(int id) { return getInt(format("faceMask_Level_%d", id).c_str()); }

void UserData::setFaceMaskLevel(int id, int level) { setInt(format("faceMask_Level_%d", id).c_str(), level); }

bool UserData::init()
{
    // Read once, so that all time-based start values written in this run agree to the second.
    const int now = getDate_Now();
    writeStartDefaults(Start::EVERY_START, now);
    // This flag separates a fresh store from a used one. It is what lets strength, the daily leave
    // count and the volumes stay at 0 on later starts once the player has brought them there.
    if (getInt("firstgameconfigset") == 0) {
        setInt("firstgameconfigset", 1);
        writeStartDefaults(Start::FIRST_START, now);
        writeStartDefaults(Start::FIRST_START_KEPT, now);
    }
    // Asked again on later starts for as long as the stored value is 0, so a manager that answers
    // 0 now can still supply the time later.
    if (getSystemOpenTime() == 0)
        setSystemOpenTime(QLSDK_Manager::getSystemOpenTime());

    // An empty id means that no main task was begun yet. Storing "1" makes the report happen here
    // once and not at each launch.
    if (getTaskExistID().empty()) {
        reportFirstMainTask();
        setTaskExistID("1");
    }
    // Starts the clock 172800 s, two days, in the past, beyond the 86400 s that checkIsNewDay()
    // treats as a changed day. With now at 1700000000 it stores 1699827200. The subtraction is
    // done in 64 bits and then wrapped to the saved 32-bit form.
    if (getInt("lastopengametime") == 0)
        setInt("lastopengametime", wrap32(static_cast<int64_t>(now) - 172800));
    intDefault("rewarddaycount", 1);

    // Must come before the loop, which writes through m_FaceMaskStateDic without a null check.
    setFaceMaskStateDic(e2d::__Dictionary::create());
    for (int id = 1; id <= kFaceMaskCount; ++id) {
        const std::string stateKey = format("faceMask_%d_State", id);
        // The default goes in before the state is read back, so the snapshot never records the 0
        // of a missing key. On a fresh store, mask 5 ends up as the string "2" under
        // "faceMask_5_State", and mask 1 as "1".
        intDefault(stateKey.c_str(), startsOwned(id) ? 2 : 1);
        m_FaceMaskStateDic->setObject(e2d::__String::createWithFormat("%d", getInt(stateKey.c_str())), stateKey);
        intDefault(format("faceMask_Level_%d", id).c_str(), 1);
    }
    for (int n = 1; n <= kRechargeRewardCount; ++n)
        intDefault(format("RechargeReward_%d_State", n).c_str(), 1);

    e2d::__Array* passed = e2d::__Array::create();
    // Any state other than 0 puts the level in the list, as a string such as "273". The array is
    // autoreleased and stays valid through this loop; the setter below then takes the lasting
    // reference.
    forEachSavedLevelKey([passed](int key) {
        const std::string stateKey = format("userCheckPointState_%d", key);
        if (getInt(stateKey.c_str()) != 0) {
            passed->addObject(e2d::__String::createWithFormat("%d", key));
        } else {
            setInt(stateKey.c_str(), 0);
        }
    });
    setPassedCheckPointArray(passed);

    // initGameChapter() must follow the mask loop, because it compares saved mask states with
    // kMaskUnowned. A mask still reading 0 would count as not being in state 1 and would switch
    // its try-out off.
    initTaskInfo();
    initGameChapter();
    return true;
}

void UserData::resetProgressSelector()
{
    // Money and diamonds are kept: diamonds are bought, and a start-over leaves the purse alone.
    writeStartOverValues(getDate_Now());
    // With the flag at 1 the next init() skips the first-start writes, so strength spent to 0
    // after a start-over is not raised to 15 again.
    setInt("firstgameconfigset", 1);
    setTaskExistID("1");
    reportFirstMainTask();

    if (!m_FaceMaskStateDic)
        setFaceMaskStateDic(e2d::__Dictionary::create());
    for (int id = 1; id <= kFaceMaskCount; ++id) {
        // State 1 goes in first and is then raised to 2 for the chosen masks. The snapshot entry
        // is made afterwards from the stored state, so it shows the final value.
        setFaceMaskState(id, kMaskUnowned);
        if (startsOwned(id) || id == 8)
            setFaceMaskState(id, kMaskOnSale);
        m_FaceMaskStateDic->setObject(
            e2d::__String::createWithFormat("%d", getFaceMaskState(id)), format("faceMask_%d_State", id));
        setFaceMaskLevel(id, 1);
    }
    for (int n = 1; n <= kRechargeRewardCount; ++n)
        setInt(format("RechargeReward_%d_State", n).c_str(), 1);

    // The saved states and the in-memory list are cleared together, so that they agree without
    // another init(). A new array is installed instead of emptying the old one, which leaves a
    // list still held elsewhere unchanged.
    forEachSavedLevelKey([](int key) { setInt(format("userCheckPointState_%d", key).c_str(), 0); });
    setPassedCheckPointArray(e2d::__Array::create());

    // All four keys of a slot are reset together, so that no slot keeps the progress or state of a
    // task it no longer holds.
    for (int n = 1; n <= kDailySlotCount; ++n) {
        setInt(format("dailyTask_ID_%d", n).c_str(), 0);
        setInt(format("dailyTask_State_%d", n).c_str(), kDailyTaskRunning);
        setInt(format("dailyTask_LastTimer_%d", n).c_str(), 1);
        setInt(format("dailyTask_Progress_%d", n).c_str(), 0);
    }
    for (int n = 1; n <= kMainTaskSlotCount; ++n) {
        setInt(format("mainTask_ID_%d", n).c_str(), 0);
        setInt(format("mainTask_State_%d", n).c_str(), 0);
    }

    // Progress is stored per task id and not per slot, so the ids come from the task table; if
    // that table is null, these keys keep their values. Key "10057" leads to
    // "mainTask_Progress_10057". The loop changes the store and not the dictionary it walks.
    if (e2d::__Dictionary* tasks = GameConfig::getInstance()->getMainTaskInfoDicByUDID()) {
        e2d::DictElement* element = nullptr;
        E2DDICT_FOREACH(tasks, element)
        {
            const int id = std::atoi(element->getStrKey());
            setInt(format("mainTask_Progress_%d", id).c_str(), 0);
            setInt(format("mainTask_Complete_State_%d", id).c_str(), 0);
        }
    }
    // Placed after the last write, so that a single flush covers the whole start-over.
    store()->flush();
}

void UserData::saveChanges() { store()->flush(); }
