/*
 * Keeps the player's progress in a key-value store. The number accessors generated below read and
 * write store keys directly, while the collections are retained members. init() first fills in
 * missing defaults and then builds the mask-state dictionary and the passed-level list from what
 * is stored, so that order matters. resetProgressSelector() overwrites many of the same keys and
 * renews both collections; a new progress key therefore usually needs an entry in both methods.
 * saveChanges() and the end of a reset flush the store.
 */
#include "UserData.h"

#include <cstdio>
#include <initializer_list>

#include "GameConfig.h"
#include "QLSDK_Manager.h"
#include "TDTalkingDataManager.h"
#include "base/LegacyString.h"
#include "base/Macros.h"
#include "base/UserDefault.h"
#include "tables/ClockGuard.h"
#include "userdata/SaveStore.h"

using namespace userdata;

namespace {

// A store key with a value: writeDefaults() uses the value as a fallback, writeAll() as the new
// value.
struct IntDefault {
    const char* key;
    int value;
};

// Writes each default where the stored value reads 0.
void writeDefaults(std::initializer_list<IntDefault> defaults)
{
    for (const IntDefault& d : defaults) intDefault(d.key, d.value);
}

void writeAll(std::initializer_list<IntDefault> values)
{
    // Overwrites whatever is stored, which a reset needs and a normal start must not do.
    for (const IntDefault& v : values) setInt(v.key, v.value);
}

// Masks that start in state 2 (owned) on a fresh store.
bool startsOwned(int id)
{
    return id == 5 || id == 11 || id == 16 || id == 17 || id == 18 || id == 19;
}

// Mask ids run from 1 to this count inclusive. Raising it is enough to give the added masks their
// defaults at the next init(), because masks already stored keep their values.
constexpr int kFaceMaskCount = 40;
constexpr int kRechargeRewardCount = 19;
constexpr int kDailySlotCount = 6;
constexpr int kMainTaskSlotCount = 3;

// The level keys of chapters 1 to 4 whose states are saved: difficulty outermost, then chapter,
// then level.
template <class F>
void forEachSavedLevelKey(F&& visit)
{
    // The key's digits are chapter, level and difficulty: chapter 2, level 5, difficulty 3 gives
    // 253. The 96 keys run from 111 to 483. The loop order also sets the order of the passed-level
    // list, with all levels of difficulty 1 before those of difficulty 2.
    for (int d = 1; d <= 3; ++d)
        for (int c = 1; c <= 4; ++c)
            for (int l = 1; l <= 8; ++l) visit(c * 100 + l * 10 + d);
}

void reportFirstMainTask()
{
    // The number is fixed at 1, matching the task ID "1" that both callers store.
    TDTalkingDataManager::getInstance()->onMissionBegin(format("任务%d", 1).c_str());
}

} // namespace

// Generates a getter and setter with no member behind them, so a value written elsewhere under the
// same key is what the getter returns next. The key is part of the save format: renaming it would
// lose the value players already have.
#define USERDATA_INT(name, key)                                \
    int UserData::get##name() { return getInt(key); }         \
    void UserData::set##name(int value) { setInt(key, value); }
#define USERDATA_FLOAT(name, key)                              \
    float UserData::get##name() { return getFloat(key); }     \
    void UserData::set##name(float value) { setFloat(key, value); }
// Keeps one reference to the collection it holds. The new value is retained before the old one is
// released, in case it is only alive through the old one; null is accepted and empties the member.
#define USERDATA_COLLECTION(type, name)     \
    void UserData::set##name(type value)    \
    {                                       \
        if (m_##name == value) return;      \
        E2D_SAFE_RETAIN(value);             \
        E2D_SAFE_RELEASE(m_##name);         \
        m_##name = value;                   \
    }

// These key strings must match the literals in init() and resetProgressSelector() letter for
// letter, odd spellings included. Otherwise a default would land under a key that the getter does
// not read.
USERDATA_INT(FaceMaskID, "facemaskID")
USERDATA_INT(MineCount, "haveminecount")
USERDATA_INT(UserMoney, "usermoney")
USERDATA_INT(UserDiamond, "userdiamond")
USERDATA_INT(Strength, "strength")
USERDATA_INT(StrengthFullTime, "strengthfulltime")
USERDATA_INT(UserChapter, "userchapter")
USERDATA_INT(UserCheckPoint, "usercheckpoint")
USERDATA_INT(UserDifficulty, "userdifficulty")
USERDATA_INT(UserChapterBGCount, "userchapterbgcount")
USERDATA_INT(UserCheckPointWaveCount, "usercheckpointwavecount")
USERDATA_INT(UserCheckPointLevel1State, "usercheckpointlevel1state")
USERDATA_COLLECTION(e2d::__Array*, ChapterArray)
USERDATA_INT(UserSkill1Level, "skill1level")
USERDATA_INT(UserSkill2Level, "skill2level")
USERDATA_INT(UserSkill3Level, "skill3level")
USERDATA_INT(UserSkill4Level, "skill4level")
USERDATA_INT(UserSkill2GuideState, "skill2guidestate")
USERDATA_INT(UserSkill3GuideState, "skill3guidestate")
USERDATA_INT(UserSkill4GuideState, "skill4guidestate")
USERDATA_INT(MineBuyGuideState, "minebuyguidestate")
USERDATA_INT(NormalBulletUpgradeState, "usernormlabulldtupgradestate")
USERDATA_INT(GameBeginGuideState, "gamebeginguidestete")
USERDATA_INT(FaceMaskOpenState, "facemaskopenstate")
USERDATA_INT(GameSpeedLevel, "gamespeedlevel")
USERDATA_INT(GameSpeedLevelGuideState, "gamespeedlevelguidespeed")
USERDATA_INT(MineUnlockGuideState, "mineunlockstate")
USERDATA_INT(DoubleSpeedUnlockGuideState, "doublespeedunlockstate")
USERDATA_INT(AutofireUnlockGuideState, "autofireunlockstate")
USERDATA_INT(AutoAttackGuideState, "gameautoattackguidestate")
USERDATA_FLOAT(GameEFTVolume, "gameeftvolume")
USERDATA_FLOAT(GameMusicVolume, "gamemusicvolume")
USERDATA_INT(GuideLineState, "gameguidelinestate")
USERDATA_FLOAT(LastOpenGameTime, "lastopengametime")
USERDATA_INT(RewardDayCount, "rewarddaycount")
USERDATA_INT(AutoSightCount, "autosightcount")
USERDATA_INT(NewRoundUnlockState, "newroundunlockstate")
USERDATA_INT(GameAllClearState, "gameallclearstate")
USERDATA_COLLECTION(e2d::__Dictionary*, FaceMaskStateDic)
USERDATA_INT(EndLessWaveCount, "gameendlesswavecount")
USERDATA_INT(EndLessLastWaveCount, "gameendlesslastwavecount")
USERDATA_INT(ChoosedPersonSkin, "choosedpersonskin")
USERDATA_INT(FirstTimePlayGame, "firsttimeplaygame")
USERDATA_INT(CannonFurySkillState, "cannonskillfurystate")
USERDATA_INT(EnterEndlessState, "enterendlessstate")
USERDATA_INT(EnterVSBattleState, "enterpvpmodestate")
USERDATA_INT(MoneyBySnowBallMode, "moneybysnowball")
USERDATA_INT(DiamondBySnowBallMode, "diamondbysnowball")
USERDATA_INT(SnowBallModeWaveLevel, "snowballmodewavecount")
USERDATA_INT(HitAirForceModeWaveLevel, "hitairforcemodewavecount")
USERDATA_INT(TaskSystemOpenState, "tasksystemopenstate")
USERDATA_COLLECTION(e2d::__Array*, PassedCheckPointArray)
USERDATA_INT(DailyTaskLeaveCount, "dailytaskleavecount")
USERDATA_INT(MainTaskMaxID, "maintaskmaxid")
USERDATA_INT(MainChallengeMaxID, "mainchallengemaxid")
USERDATA_INT(PvpGuideState, "pvpguidestate")
USERDATA_INT(MainTask_10057_guideState, "maintask10057guidestate")
USERDATA_INT(Guide_GiftState, "guidegiftstate")
USERDATA_INT(SystemOpenTime, "systemopentime")
USERDATA_INT(TimeNow, "timenow")
USERDATA_INT(RechargeCount, "rechargecount")
USERDATA_INT(ComboWinCount, "combowincount")
USERDATA_INT(ComboLoseCount, "combolosecount")
USERDATA_INT(FirstLoseState, "firstlosestate")

std::string UserData::getTaskExistID()
{
    // Kept as text; an empty result tells init() that no task has been stored yet.
    return store()->getStringForKey("maintaskexistid");
}

void UserData::setTaskExistID(const std::string& value)
{
    store()->setStringForKey("maintaskexistid", value);
}

UserData* UserData::getInstance()
{
    // Runs once, at the first call, so all the work of init() happens then. create() returns an
    // autoreleased object, and the extra retain keeps it alive after the pool is drained.
    static UserData* instance = [] {
        UserData* data = create();
        data->retain();
        return data;
    }();
    return instance;
}

UserData* UserData::create()
{
    // Another object made here would share the store but have collections of its own.
    auto* data = new UserData();
    data->init();
    data->autorelease();
    return data;
}

UserData::~UserData()
{
    E2D_SAFE_RELEASE(m_ChapterArray);
    E2D_SAFE_RELEASE(m_FaceMaskStateDic);
    E2D_SAFE_RELEASE(m_PassedCheckPointArray);
}

int UserData::getFaceMaskState(int id)
{
    return getInt(format("faceMask_%d_State", id).c_str());
}

void UserData::setFaceMaskState(int id, int state)
{
    // Writes the store only. The copy in the mask-state dictionary stays as it was, so code that
    // relies on it must update it too, as resetProgressSelector() does.
    setInt(format("faceMask_%d_State", id).c_str(), state);
}

int UserData::getFaceMaskLevel(int id)
{
    // The id comes last here but in the middle of the state key: mask 5 uses "faceMask_Level_5"
    // and "faceMask_5_State".
    return getInt(format("faceMask_Level_%d", id).c_str());
}

void UserData::setFaceMaskLevel(int id, int level)
{
    setInt(format("faceMask_Level_%d", id).c_str(), level);
}

bool UserData::init()
{
    // Read once, so the times stored below agree with each other.
    const int now = getDate_Now();
    // A stored 0 counts as missing. A saved chapter 3 stays 3, but a guide state saved as 0 would
    // be back at 1 after the next start, so 0 cannot be a lasting value for a key whose default is
    // not 0.
    writeDefaults({{"facemaskID", 0}, {"haveminecount", 0}, {"userchapter", 1}, {"usercheckpoint", 1},
                   {"userdifficulty", 1}, {"skill1level", 1}, {"skill2level", 0}, {"skill3level", 0},
                   {"skill4level", 0}, {"facemaskopenstate", 2}, {"minebuyguidestate", 1},
                   {"gamebeginguidestete", 1}, {"usernormlabulldtupgradestate", 1}, {"skill2guidestate", 1},
                   {"skill3guidestate", 1}, {"skill4guidestate", 1}, {"gamespeedlevel", 1},
                   {"gamespeedlevelguidespeed", 1}, {"gameautoattackguidestate", 1}, {"mineunlockstate", 1},
                   {"doublespeedunlockstate", 1}, {"autofireunlockstate", 1}, {"autosightcount", 0},
                   {"newroundunlockstate", 1}, {"gameallclearstate", 1}, {"gameguidelinestate", 1},
                   {"gameendlesswavecount", 0}, {"gameendlesslastwavecount", 0}, {"choosedpersonskin", 1},
                   {"firsttimeplaygame", 1}, {"cannonskillfurystate", 1}, {"enterendlessstate", 1},
                   {"enterpvpmodestate", 1}, {"moneybysnowball", 0}, {"diamondbysnowball", 0},
                   {"snowballmodewavecount", 0}, {"hitairforcemodewavecount", 0}, {"firstlosestate", 1},
                   {"combowincount", 0}, {"combolosecount", 0}});

    // The marker lets this block run on the first start only. Otherwise strength that the player
    // had used up to 0 would be refilled to 15 at each start.
    if (getInt("firstgameconfigset") == 0) {
        setInt("firstgameconfigset", 1);
        floatDefault("gameeftvolume", 100.0f);
        floatDefault("gamemusicvolume", 100.0f);
        writeDefaults({{"usermoney", 0}, {"userdiamond", 0}, {"dailytaskleavecount", 20}, {"strength", 15},
                       {"strengthfulltime", now}, {"timenow", now}});
    }

    writeDefaults({{"usercheckpointwavecount", 0}, {"usercheckpointlevel1state", 0}, {"userchapterbgcount", 1},
                   {"tasksystemopenstate", 1}, {"maintaskmaxid", 0}, {"mainchallengemaxid", 0},
                   {"maintask10057guidestate", 0}, {"guidegiftstate", 0}, {"pvpguidestate", 1},
                   {"rechargecount", 0}});
    // If the SDK answers 0, the key still reads as unset and is asked for again at the next start.
    if (getInt("systemopentime") == 0) setInt("systemopentime", QLSDK_Manager::getSystemOpenTime());

    // The ID is stored right after the report, so later starts do not report the first task again.
    if (getTaskExistID().empty()) {
        reportFirstMainTask();
        setTaskExistID("1");
    }
    if (getFloat("lastopengametime") == 0.0f) {
        // Subtracted in 64 bits and then wrapped to 32, so a very low time cannot overflow a
        // signed int.
        setFloat("lastopengametime", static_cast<float>(wrap32(static_cast<int64_t>(now) - 172800)));
    }
    intDefault("rewarddaycount", 1);

    // Must exist before the loop, which adds one entry for each mask.
    setFaceMaskStateDic(e2d::__Dictionary::create());
    for (int id = 1; id <= kFaceMaskCount; ++id) {
        const std::string stateKey = format("faceMask_%d_State", id);
        intDefault(stateKey.c_str(), startsOwned(id) ? 2 : 1);
        // Read back after the default is written, so a saved state wins: mask 3 saved as 2 is
        // entered as "2" under "faceMask_3_State", not as its default 1.
        m_FaceMaskStateDic->setObject(e2d::__String::createWithFormat("%d", getInt(stateKey.c_str())), stateKey);
        intDefault(format("faceMask_Level_%d", id).c_str(), 1);
    }
    for (int n = 1; n <= kRechargeRewardCount; ++n) intDefault(format("RechargeReward_%d_State", n).c_str(), 1);

    e2d::__Array* passed = e2d::__Array::create();
    forEachSavedLevelKey([passed](int key) {
        const std::string stateKey = format("userCheckPointState_%d", key);
        // Any state other than 0 counts as passed. The list holds the level keys as decimal text,
        // such as "111".
        if (getInt(stateKey.c_str()) != 0) {
            passed->addObject(e2d::__String::createWithFormat("%d", key));
        } else {
            setInt(stateKey.c_str(), 0);
        }
    });
    // The setter retains the list, which would otherwise go when the autorelease pool is drained.
    setPassedCheckPointArray(passed);

    // These run after the defaults are written, so what they read from those keys is already
    // filled in.
    initTaskInfo();
    initGameChapter();
    return true;
}

// Starts the player over. Unlike init() it does not look at the stored values first, and it also
// renews the mask dictionary and the passed-level list, so the running game does not go on with
// the old ones.
void UserData::resetProgressSelector()
{
    setInt("facemaskID", 0);
    setInt("haveminecount", 0);
    setStrength(15);
    writeAll({{"userchapter", 1}, {"usercheckpoint", 1}, {"userdifficulty", 1}});
    setUserSkill1Level(1);
    setUserSkill2Level(0);
    setUserSkill3Level(0);
    setUserSkill4Level(0);

    // The first-start marker is set here, not cleared, so the next init() skips its first-start
    // block.
    writeAll({{"facemaskopenstate", 2}, {"minebuyguidestate", 1}, {"gamebeginguidestete", 1},
              {"usernormlabulldtupgradestate", 1}, {"skill2guidestate", 1}, {"skill3guidestate", 1},
              {"skill4guidestate", 1}, {"gamespeedlevel", 1}, {"gamespeedlevelguidespeed", 1},
              {"gameautoattackguidestate", 1}, {"mineunlockstate", 1}, {"doublespeedunlockstate", 1},
              {"autofireunlockstate", 1}, {"autosightcount", 0}, {"newroundunlockstate", 1},
              {"gameallclearstate", 1}, {"gameguidelinestate", 1}, {"gameendlesswavecount", 0},
              {"gameendlesslastwavecount", 0}, {"choosedpersonskin", 1}, {"firsttimeplaygame", 1},
              {"cannonskillfurystate", 1}, {"enterendlessstate", 1}, {"enterpvpmodestate", 1},
              {"moneybysnowball", 0}, {"diamondbysnowball", 0}, {"snowballmodewavecount", 0},
              {"hitairforcemodewavecount", 0}, {"firstgameconfigset", 1}});
    setFloat("gameeftvolume", 100.0f);
    setFloat("gamemusicvolume", 100.0f);
    writeAll({{"guidegiftstate", 0}, {"combowincount", 0}, {"combolosecount", 0}, {"firstlosestate", 1}});

    // Money and diamonds are kept: diamonds are bought, and a start-over leaves the purse alone.

    writeAll({{"dailytaskleavecount", 20}, {"usercheckpointwavecount", 0}, {"usercheckpointlevel1state", 0},
              {"userchapterbgcount", 1}, {"tasksystemopenstate", 1}, {"maintaskmaxid", 0}, {"rewarddaycount", 1},
              {"pvpguidestate", 1}, {"mainchallengemaxid", 0}});
    // An ID that is not empty keeps the next init() from reporting the first task; the report is
    // made here instead.
    setTaskExistID("1");
    setInt("rechargecount", 0);
    reportFirstMainTask();
    setInt("maintask10057guidestate", 0);
    setInt("strengthfulltime", getDate_Now());

    // An existing dictionary is reused and its entries replaced, so code that holds it sees the
    // new states.
    if (!m_FaceMaskStateDic) setFaceMaskStateDic(e2d::__Dictionary::create());
    for (int id = 1; id <= kFaceMaskCount; ++id) {
        setFaceMaskState(id, 1);
        // Raises the masks owned from the start from 1 to 2. Mask 8 is added here only; on a fresh
        // store it begins at 1.
        if (startsOwned(id) || id == 8) setFaceMaskState(id, 2);
        // Read after both writes above, so the dictionary gets the final state.
        m_FaceMaskStateDic->setObject(e2d::__String::createWithFormat("%d", getFaceMaskState(id)),
                                      format("faceMask_%d_State", id));
        setFaceMaskLevel(id, 1);
    }
    for (int n = 1; n <= kRechargeRewardCount; ++n) setInt(format("RechargeReward_%d_State", n).c_str(), 1);

    forEachSavedLevelKey([](int key) { setInt(format("userCheckPointState_%d", key).c_str(), 0); });
    // Puts in a new empty list and leaves the old one uncleared, so code still holding the old one
    // must fetch the list again.
    setPassedCheckPointArray(e2d::__Array::create());

    for (int n = 1; n <= kDailySlotCount; ++n) {
        setInt(format("dailyTask_ID_%d", n).c_str(), 0);
        setInt(format("dailyTask_State_%d", n).c_str(), 0);
        // Goes back to 1, while the slot's other values go to 0.
        setInt(format("dailyTask_LastTimer_%d", n).c_str(), 1);
        setInt(format("dailyTask_Progress_%d", n).c_str(), 0);
    }
    for (int n = 1; n <= kMainTaskSlotCount; ++n) {
        setInt(format("mainTask_ID_%d", n).c_str(), 0);
        setInt(format("mainTask_State_%d", n).c_str(), 0);
    }

    // Progress is stored by task id, not by slot, so the ids have to come from the task
    // dictionary, whose keys are the ids as text. Without a dictionary these keys are left as they
    // are.
    if (e2d::__Dictionary* tasks = GameConfig::getInstance()->getMainTaskInfoDicByUDID()) {
        e2d::DictElement* element = nullptr;
        E2DDICT_FOREACH(tasks, element)
        {
            const int id = std::atoi(element->getStrKey());
            setInt(format("mainTask_Progress_%d", id).c_str(), 0);
            setInt(format("mainTask_Complete_State_%d", id).c_str(), 0);
        }
    }
    // One flush after the last write covers the whole reset.
    store()->flush();
}

void UserData::saveChanges()
{
    store()->flush();
}
