/*
 * Presents a won battle, pays its reward and records the player's progress. Entering starts a
 * timed show: the star animation and sparkles first, then the panel's contents, then the buttons.
 * initResultLab works out and pays the gold, while addUserProgress saves the level, moves the
 * frontier, applies unlocks and reports tasks; both change stored data, so they belong to one win
 * each. The buttons hide the panel and close the iris, and the menu or the level map opens from
 * its callback.
 */
#include "screens/ResultLayer.h"

#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "audio/SimpleAudioEngine.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "base/UserDefault.h"
#include "battle/BattleReports.h"
#include "battle/GameScene.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/MainTaskManager.h"
#include "renderer/TextureCache.h"
#include "screens/BattleExit.h"
#include "shell/TDTalkingDataManager.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/BattleSound.h"
#include "toolkit/ScreenSupport.h"

namespace {

// Formats one number into a storage key or label text. The result is cut to 63 characters, so
// formats must stay short.
std::string keyed(const char* format, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

e2d::UserDefault* store() { return e2d::UserDefault::getInstance(); }

int levelState(int key) { return store()->getIntegerForKey(keyed("userCheckPointState_%d", key).c_str()); }

void showNumber(e2d::Label* label, int value) { label->setString(keyed("%d", value)); }

// Reports progress on one task; the default value of 1 counts a single event.
void report(int udid, float value = 1.0f) { battlereports::taskProgress(value, udid); }

// The entry of the worn mask's level table that holds its gold bonus, in percent.
const char* bonusEntry(int maskId)
{
    // The same bonus sits under a different entry from mask to mask. Null means the mask adds no
    // gold.
    switch (maskId) {
    case 3: return "1";
    case 16:
    case 17: return "4";
    case 18:
    case 23: return "3";
    case 19: return "2";
    default: return nullptr;
    }
}

void purgeCaches()
{
    e2d::SpriteFrameCache::destroyInstance();
    e2d::TextureCache::purgeSharedTextureCache();
}

} // namespace

std::vector<scenemembers::Slot> ResultLayer::members()
{
    using scenemembers::slot;
    return {slot("bg_mask", bg_mask), slot("menuBG", menuBG), slot("quitGame", quitGame), slot("nextGame", nextGame),
        slot("winTitle", winTitle), slot("loseShowContent", loseShowContent), slot("checkPointLab", checkPointLab),
        slot("additionGoldLab", additionGoldLab), slot("allGoldLab", allGoldLab)};
}

bool ResultLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    // 0 leaves both buttons working; 1 takes quitGame out of use and 2 takes nextGame out, which
    // enableButtons applies.
    disabledButton = 0;
    return true;
}

void ResultLayer::onEnter()
{
    ScenePanel::onEnter();
    listenToTimelines();
    showLayerAction();
    battlesound::playEffect("fight_win.mp3");
    // The music is lowered for 3.5 seconds so the win sound stands out. With the volume setting at
    // zero this is skipped, because the later raise would make muted music audible.
    if (UserData::getInstance()->getGameMusicVolume() != 0.0f) {
        SoundKit::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(0.4f);
        runAction(e2d::Sequence::create(e2d::DelayTime::create(3.5f),
            e2d::CallFunc::create([] { SoundKit::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(100.0f); }),
            nullptr));
    }
}

void ResultLayer::showLayerAction()
{
    fadeIn(bg_mask);
    // The panel's children start transparent so that showPanelBody can fade them in. Z-order 10
    // keeps the panel above the star animation, which is added at 8.
    battleexit::setChildOpacity(menuBG, 0);
    menuBG->setLocalZOrder(10);

    const e2d::Size size = getContentSize();
    CheckPointDTO* chosen = GameConfig::getInstance()->getChoosedDto();
    const int difficulty = chosen ? chosen->getDifficultLevel() : 0;
    // Anything other than difficulty 1 or 2 plays star_3, including the 0 used when no level is
    // chosen.
    const char* stars = difficulty == 1 ? "star_1" : difficulty == 2 ? "star_2" : "star_3";
    if (skel::SkeletonAnimation* win =
            skel::SkeletonAnimation::createWithFile("panel_win_story.json", "panel_win_story.atlas", 1.0f)) {
        win->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.45f));
        addChild(win, 8);
        win->setAnimation(0, stars, false);
    }
    if (e2d::Node* light = screens::openScreenFile("win_light.sbi"))
        addChild(light);

    // The delay is the index times a random fraction, which scatters the sparkles: the first has
    // no delay, and the ninth, with a fraction of 0.5, waits 4 seconds.
    for (int i = 0; i < 9; ++i)
        runAction(e2d::Sequence::create(e2d::DelayTime::create(static_cast<float>(i) * GameScene::randomFraction()),
            e2d::CallFunc::create([this] { addSparkle(); }), nullptr));

    // The contents begin a fade of 0.4 seconds at 3.7, so they are fully shown at 4.1, just when
    // the buttons start to take touches.
    runAction(e2d::Sequence::create(
        e2d::DelayTime::create(3.7f), e2d::CallFunc::create([this] { showPanelBody(); }), nullptr));
    runAction(e2d::Sequence::create(
        e2d::DelayTime::create(4.1f), e2d::CallFunc::create([this] { enableButtons(); }), nullptr));
}

void ResultLayer::addSparkle()
{
    e2d::Node* sparkle = screens::openScreenFile("result_eft_spr.sbi");
    if (!sparkle)
        return;
    const e2d::Size size = getContentSize();
    addChild(sparkle, kSparkleZ);
    // Keeps sparkles off the edges: fractions from 0 to 1 land between 20% and 80% of the width,
    // and the height works likewise.
    const float x = 0.2f + 0.6f * GameScene::randomFraction();
    const float y = 0.2f + 0.6f * GameScene::randomFraction();
    sparkle->setPosition(e2d::Vec2(x * size.width, y * size.height));
}

void ResultLayer::showPanelBody()
{
    battleexit::runChildOpacityAction(menuBG, 255, 0.4f);
    // Any action on menuBG itself is stopped and its opacity put back to 0 after the call above,
    // so the fade is left to its children.
    menuBG->stopAllActions();
    menuBG->setOpacity(0);
}

// Registers both buttons and then takes out the disabled one, whose sprite is not hidden here.
void ResultLayer::enableButtons()
{
    screens::registerButton(
        quitGame, [this] { quitGameSelector(); }, "quit_2.png", "quit_1.png");
    screens::registerButton(
        nextGame, [this] { nextGameSelector(); }, "continue_2.png", "continue_1.png");
    if (disabledButton == 2)
        ZBButton::getInstance()->removeButton(nextGame);
    if (disabledButton == 1)
        ZBButton::getInstance()->removeButton(quitGame);
    UserData* data = UserData::getInstance();
    // Moving the guide state from 1 to 2 makes the report and the pointing hand appear a single
    // time.
    if (data->getGameBeginGuideState() == 1) {
        report(10056);
        data->setGameBeginGuideState(2);
        addGuideMaskSpr1();
    }
}

// Fills in the gold labels and pays the sum at once, so calling it twice for one win would pay
// twice. Kind 2 shows loseShowContent, kind 1 hides it, and other values leave it as it is.
void ResultLayer::initResultLab(int kind)
{
    if (kind == 2)
        loseShowContent->setVisible(true);
    else if (kind == 1)
        loseShowContent->setVisible(false);

    CheckPointDTO* chosen = GameConfig::getInstance()->getChoosedDto();
    const int base = chosen ? static_cast<int>(chosen->getRewardMoney()) : 0;
    auto* battle = dynamic_cast<GameScene*>(getParent());
    const int maskId = battle ? battle->getFaceMaskID() : 0;
    float percent = 0.0f;
    // A bonus entry implies a battle: without one the mask is 0, which has no entry, so the
    // pointer can be used here. A missing level, table or text leaves the bonus at 0 percent.
    if (const char* entry = bonusEntry(maskId)) {
        FaceMaskLevelInfo* level = battle->getFaceMaskLevelDTO();
        e2d::__Dictionary* properties = level ? level->getPropertyDic() : nullptr;
        if (auto* text = properties ? dynamic_cast<e2d::__String*>(properties->objectForKey(entry)) : nullptr)
            percent = text->floatValue() / 100.0f;
    }
    // Fractions of a coin are dropped: a reward of 25 with a 50 percent bonus gives 12, and 37 is
    // paid.
    const int bonus = static_cast<int>(static_cast<float>(base) * percent);
    showNumber(additionGoldLab, bonus);
    showNumber(checkPointLab, base);
    showNumber(allGoldLab, base + bonus);

    UserData* data = UserData::getInstance();
    data->setUserMoney(data->getUserMoney() + base + bonus);
    // Mask 3 reports the amount of bonus gold as progress, while mask 1 counts one win.
    if (maskId == 3)
        report(10008, static_cast<float>(bonus));
    if (maskId == 1)
        report(10055);
}

// Records a win in order: daily task, first pass, win streak, frontier, unlocks, then task
// reports. The order matters, since later steps read what earlier ones stored.
void ResultLayer::addUserProgress()
{
    int c, l, d;
    GameScene::chosenLevel(c, l, d);
    // Packs chapter, level and difficulty into decimal digits: chapter 1, level 2, difficulty 1 is
    // 121.
    const int key = c * 100 + l * 10 + d;
    UserData* data = UserData::getInstance();

    TDTalkingDataManager::getInstance()->onMissionCompleted(GameScene::missionName().c_str());

    if (key == 121 && data->getGameBeginGuideState() == 3)
        data->setGameBeginGuideState(4);

    const std::string dailyProgress = keyed("dailyTask_Progress_%d", 4);
    const int progress = store()->getIntegerForKey(dailyProgress.c_str()) + 1;
    store()->setIntegerForKey(dailyProgress.c_str(), progress);
    // Tested for equality, so the task becomes claimable at the second win and further wins do not
    // overwrite a state set since.
    if (progress == 2)
        store()->setIntegerForKey(keyed("dailyTask_State_%d", 4).c_str(), UserData::kDailyTaskClaimable);

    // Runs on the first win of this level and difficulty. The state saved inside keeps replays
    // from counting the level again or adding its key to the passed list twice.
    if (levelState(key) == 0) {
        if (key == 181 && data->getNewRoundUnlockState() == 1)
            data->setNewRoundUnlockState(2);
        store()->setIntegerForKey(keyed("userCheckPointState_%d", key).c_str(), 1);
        data->setUserCheckPointWaveCount(data->getUserCheckPointWaveCount() + 1);
        if (e2d::__Array* passed = data->getPassedCheckPointArray())
            passed->addObject(e2d::__String::create(keyed("%d", key)));
        for (int udid = 10020; udid <= 10025; ++udid)
            report(udid);
    }

    // Streaks count once level 121 has been passed. Its state is saved just above, so the win that
    // passes it already counts.
    if (levelState(121) == 1) {
        data->setComboLoseCount(0);
        data->setComboWinCount(data->getComboWinCount() + 1);
    }

    // The frontier moves when the level won is the frontier itself at difficulty 1; replays leave
    // it alone. Winning 1-3 moves it to 1-4, and 1-8 to 2-1. After 4-8 there is nowhere further to
    // go, so a completion state is set instead.
    if (d == 1 && c == data->getUserChapter() && l == data->getUserCheckPoint() && d == data->getUserDifficulty()) {
        if (data->getUserCheckPoint() < 8) {
            data->setUserCheckPoint(data->getUserCheckPoint() + 1);
        } else if (data->getUserChapter() < 4) {
            data->setUserChapter(data->getUserChapter() + 1);
            data->setUserCheckPoint(1);
        } else if (data->getUserCheckPointLevel1State() == 0) {
            data->setUserCheckPointLevel1State(1);
        }
    }

    // Follows the frontier's chapter until the last level has set the completion state; from then
    // on the count is left as it stands.
    if (data->getUserCheckPointLevel1State() == 0)
        data->setUserChapterBGCount(data->getUserChapter());

    // The unlocks follow the frontier and so come again on every win while it stands there; a
    // skill that was upgraded since keeps its level.
    const int fc = data->getUserChapter(), fl = data->getUserCheckPoint(), fd = data->getUserDifficulty();
    // The frontier is read after it has moved, so winning 1-1 puts it at 1-2 and unlocks skill 2
    // on that same win.
    if (fc == 1 && fl == 2 && fd == 1 && data->getUserSkill2Level() == 0)
        data->setUserSkill2Level(1);
    if (fc == 1 && fl == 5 && fd == 1 && data->getUserSkill3Level() == 0)
        data->setUserSkill3Level(1);
    if (fc == 2 && fl == 3 && fd == 1 && data->getUserSkill4Level() == 0)
        data->setUserSkill4Level(1);
    if (fc == 1 && fl == 4 && fd == 1)
        data->setCannonFurySkillState(2);
    // Moving the state from 1 to 2 lets this initialisation run once. It stands ahead of the
    // reports below, so the task data is set up before they are sent.
    if (fc == 2 && data->getTaskSystemOpenState() == 1) {
        data->setTaskSystemOpenState(2);
        data->initTaskInfo();
        MainTaskManager::getInstance()->initTaskBaseInfo();
    }

    struct LevelTask {
        int chapter, level, difficulty; // 0: any
        int udid;
    };
    static const LevelTask kLevelTasks[] = {{0, 0, 2, 10017}, {1, 7, 1, 10060}, {1, 8, 0, 10061}, {1, 2, 0, 10052},
        {1, 3, 0, 10064}, {1, 4, 0, 10058}, {1, 5, 0, 10053}, {1, 6, 0, 10054}, {1, 8, 2, 10079}, {2, 8, 2, 10080}};
    // One win can match several rows: chapter 1, level 8 at difficulty 2 reports 10017, 10061 and
    // 10079.
    for (const LevelTask& task : kLevelTasks)
        if ((!task.chapter || task.chapter == c) && (!task.level || task.level == l) &&
            (!task.difficulty || task.difficulty == d))
            report(task.udid);

    for (int udid : {10006, 10007, 10009})
        report(udid);
    // Saving comes after the last report, so that the progress from this win is included.
    MainTaskManager::getInstance()->saveProgressSelector();
}

void ResultLayer::addGuideMaskSpr1()
{
    const e2d::Vec2 at = nextGame->getParent()->convertToWorldSpace(nextGame->getPosition());
    e2d::Sprite* hand = e2d::Sprite::create("target_hand_1.png");
    if (!hand)
        return;
    addChild(hand, kHandZ);
    // Dividing by the layer's scale cancels it, so the hand appears at 1.5 whatever the layer
    // uses: at a layer scale of 0.75 the hand gets 2.
    hand->setScale(1.5f / getScale());
    const e2d::Size size = hand->getContentSize();
    hand->setPosition(e2d::Vec2(at.x - size.width * 0.6f, at.y - size.height * 0.6f));
    hand->runAction(e2d::RepeatForever::create(screens::guideHandFrames(2)));
}

// Shared by both buttons. The panel is hidden but stays in the battle, because the callback runs a
// member function on it once the iris calls back.
void ResultLayer::leave(void (ResultLayer::*then)())
{
    if (UserData::getInstance()->getGameMusicVolume() != 0.0f)
        SoundKit::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(100.0f);
    battleexit::closeIris(getParent(), [this, then] { (this->*then)(); });
    setVisible(false);
}

void ResultLayer::quitGameSelector()
{
    leave(&ResultLayer::openMenu);
    battleexit::restartMenuMusic();
}

void ResultLayer::openMenu()
{
    e2d::Director* director = e2d::Director::getInstance();
    director->purgeCachedData();
    director->replaceScene(battleexit::fromGameScene("menu_new.sbi", this));
    // Emptied after the menu scene is built, so building it can still draw on what is loaded; the
    // caches are created again at their next use.
    purgeCaches();
}

void ResultLayer::nextGameSelector() { leave(&ResultLayer::openLevelMap); }

// Here the menu music restarts after the map has been handed to the director, whereas quitting
// restarts it as soon as the iris has been started.
void ResultLayer::openLevelMap()
{
    e2d::Director* director = e2d::Director::getInstance();
    director->replaceScene(battleexit::fromGameScene("map.sbi", this));
    director->purgeCachedData();
    purgeCaches();
    battleexit::restartMenuMusic();
}
