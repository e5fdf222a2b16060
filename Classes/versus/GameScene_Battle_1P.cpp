/*
 * Plays the local side of an online battle as a state machine: update picks a step by game state,
 * and a finished step sets the state that a later frame acts on. Set-up builds the play field,
 * then the HUD, then the opponent's mirror; running frames exchange events and feed the progress
 * bars; an ending passes through the result states to one result panel. What the opponent did is
 * read from GameConfig_Opponent and GameConfig, and what this side did leaves through
 * OnlineSenders. The result state in GameConfig decides which ending is shown, so its order of
 * writes matters.
 */
#include "versus/GameScene_Battle_1P.h"
#include "toolkit/ScreenFlow.h"

#include <algorithm>
#include <string>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/StringUtils.h"
#include "base/UserDefault.h"
#include "battle/Cannon.h"
#include "battle/PlayLayer.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "monsters/MonsterBase.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/GameScene_Battle_2P.h"
#include "versus/HudLayer_Battle_1P.h"
#include "versus/OnlineSenders.h"
#include "versus/PVPResultLayer.h"
#include "versus/RefreshMonsterObj.h"

namespace {

// What event 19 reports: the opponent's defeat seen, the own defeat.
constexpr int kReportOpponentDefeated = 1;
constexpr int kReportOwnDefeat = 2;
constexpr int kSentMonsterType = 1000;
constexpr float kCannonEventInterval = 0.5f;
constexpr float kFirstCannonEvent = 0.2f;

// The left-most counted monster's x: dying (11) and finished (4) monsters do not count; 9999
// when there is none.
float nearestMonsterX(e2d::__Array* monsters)
{
    // The large start value also serves as the answer for an empty field: approach turns it into a
    // negative fraction and clamps that to 0.
    float nearest = 9999.0f;
    if (!monsters)
        return nearest;
    for (e2d::Ref* object : *monsters) {
        auto* monster = dynamic_cast<MonsterBase*>(object);
        if (!monster)
            break;
        const int state = monster->getState();
        if (state != MonsterBase::kStateDying && state != MonsterBase::kStateFinished)
            nearest = std::min(nearest, monster->getPositionX());
    }
    return nearest;
}

// How far the nearest monster has come from the window's right edge to the line, 0 to 1.
float approach(float nearest, float line, float width)
{
    const float span = width - line;
    const float fraction = span != 0.0f ? 1.0f - (nearest - line) / span : 1.0f;
    return std::max(0.0f, std::min(1.0f, fraction));
}

} // namespace

e2d::Scene* GameScene_Battle_1P::scene()
{
    e2d::Scene* scene = e2d::Scene::create();
    if (!scene)
        return nullptr;
    // If the field cannot be made, the caller still gets a scene, but an empty one.
    if (GameScene_Battle_1P* field = create())
        scene->addChild(field);
    return scene;
}

GameScene_Battle_1P* GameScene_Battle_1P::create()
{
    auto* field = new GameScene_Battle_1P();
    field->WaveCount = 0;
    field->OpponentScene = nullptr;
    field->isOpponentShown = false;
    // The field joins the autorelease pool only after init succeeds, so a failed one can be
    // deleted here without a second release later.
    if (!field->init()) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool GameScene_Battle_1P::init()
{
    if (!GameScene::init())
        return false;

    // Every online battle counts towards the daily task of its slot, claimable from the first.
    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    const std::string progressKey = e2d::StringUtils::format("dailyTask_Progress_%d", kDailySlot);
    const int played = store->getIntegerForKey(progressKey.c_str());
    store->setIntegerForKey(progressKey.c_str(), played + 1);
    // A missing key reads as 0, so this holds for the first counted battle. Later battles raise
    // the progress but leave the stored state as it is.
    if (played == 0)
        store->setIntegerForKey(
            e2d::StringUtils::format("dailyTask_State_%d", kDailySlot).c_str(), UserData::kDailyTaskClaimable);

    setGameMode(2);
    setWaveCount(0);
    setWaveCount(kWaveCount);
    GameConfig::getInstance()->setEndlessWaveCount(getWaveCount());
    setIsEndlessMode(true);

    moveCannonTimer = kFirstCannonEvent;
    isOpponentShown = false;
    return true;
}

void GameScene_Battle_1P::update(float dt)
{
    // A lost connection freezes the field for good: this frame is its last.
    freezeOnLostConnection();

    switch (getGameState()) {
    case kStateSetUp: setUpField(); return;
    case kStateWaitingForIris:
    case kStateMineOffer:
    case kStateOnlineIdle: return;
    // The mirror's init has meanwhile put its own wave count into GameConfig, so this field's
    // count is passed again before its plan is drawn.
    case kStateGuideStart: prepareOnlinePlan(true, getWaveCount()); return;
    case kStateBeforeStart:
        if (getFaceMaskID() >= 1)
            takeFaceMaskLevel(UserData::getInstance()->getFaceMaskLevel(getFaceMaskID()));
        setGameState(kStateStartPrompts);
        return;
    case kStateRunning:
        // Even when this call sets the won state, the base step still runs in the same frame; the
        // result panel has to wait for a later one.
        runningWork(dt);
        GameScene::update(dt);
        return;
    case kStateLost: reportDefeat(); return;
    case kStateOnlineWaiting: awaitResult(); return;
    case kStateOnlineWon: openResultPanel(1); return;
    case kStateOnlineLost: openResultPanel(2); return;
    case kStateOnlineBothLost: openResultPanel(0); return;
    default: GameScene::update(dt); return;
    }
}

void GameScene_Battle_1P::setUpField()
{
    UserData* data = UserData::getInstance();
    setSkill1Level(data->getUserSkill1Level());
    setSkill2Level(data->getUserSkill2Level());
    setSkill3Level(data->getUserSkill3Level());
    setSkill4Level(data->getUserSkill4Level());
    // The mask id must be set before the level, because takeFaceMaskLevel finds the level record
    // through getFaceMaskID. The HUD is given the same id further down.
    setFaceMaskID(data->getFaceMaskID());
    takeFaceMaskLevel(data->getFaceMaskLevel(getFaceMaskID()));

    initGameScene();
    if (!getGame()) {
        e2d::log("online battle: the play field could not be built; the field stands still");
        setGameState(kStateEnded);
        return;
    }
    initHudLayer();
    setGameVSState(kVsLocalField);
    // The HUD has to be a child already, since this call ends by sorting the children for touch
    // order.
    init2PGameScene();
    setSlowActionScale(1.0f);
    applyBattleTimeScale();
    setGameState(kStateWaitingForIris);
}

void GameScene_Battle_1P::initHudLayer()
{
    e2d::Node* hud = screens::openScreenFile("1v1_1p.sbi");
    setHud(hud);
    if (!hud)
        return;
    addChild(hud);
    hud->setLocalZOrder(kHudZ);
    auto* online = dynamic_cast<HudLayer_Battle_1P*>(hud);
    // A root of another type stays on screen as the HUD, but its elements and the skill array are
    // not set up.
    if (!online)
        return;
    online->initElements(getFaceMaskID());
    initSkillArray();
    online->monster_get_list->setVisible(true);
    online->putMonsterListLayer->setVisible(false);
    online->prompt1p->setVisible(false);
    online->prompt2p->setVisible(true);
}

void GameScene_Battle_1P::init2PGameScene()
{
    GameScene_Battle_2P* mirror = GameScene_Battle_2P::create();
    // Stored even when null: updateProgressBars then stops after the own bar, and the battle goes
    // on without a mirror.
    setOpponentScene(mirror);
    if (!mirror) {
        e2d::log("online battle: the opponent's field cannot be made; only the own field plays");
        setTouchSwallowing(false);
        return;
    }
    addChild(mirror);
    mirror->setLocalZOrder(kMirrorZ);
    mirror->setVisible(false);
    // Both fields and the HUD see every touch; the HUD decides which one it is for.
    mirror->setTouchSwallowing(false);
    setTouchSwallowing(false);
    // Touches go front-most first by the children's order, which only drawing sorts: sorted
    // now, the HUD is ahead of the mirror in a headless run as well.
    sortAllChildren();
}

void GameScene_Battle_1P::runningWork(float dt)
{
    // The opponent reported its defeat: this side won, whatever else this frame brings.
    GameConfig* config = GameConfig::getInstance();
    if (GameConfig_Opponent::getInstance()->getDeadLine() > 0.0f) {
        // Written before the base step of this frame. Should that step still end in the own
        // defeat, reportDefeat finds the result no longer under way, sends no defeat, and
        // awaitResult leads back to the win.
        config->setGameResultState(GameConfig::kResultWon);
        OnlineSenders::get()->sendResultInfo(kReportOpponentDefeated);
        setGameState(kStateOnlineWon);
    }

    updateProgressBars();

    // The frame that uses up the timer does not send; the next one does and starts the full
    // interval again, so events lie slightly more than 0.5 s apart. Without a cannon the angle
    // sent is 0.
    if (moveCannonTimer > 0.0f) {
        moveCannonTimer -= dt;
    } else {
        moveCannonTimer = kCannonEventInterval;
        OnlineSenders::get()->moveCannonSelector(getCannon() ? getCannon()->getAngle() : 0.0f);
    }

    spawnSentMonsters();
}

void GameScene_Battle_1P::updateProgressBars()
{
    auto* hud = dynamic_cast<HudLayer_Battle_1P*>(getHud());
    if (!hud || !getGame())
        return;
    // The own field's line and the window width serve for the mirror's monsters too, so both bars
    // use one scale.
    const float line = getGame()->deathLinePos.x;
    const float width = e2d::Director::getInstance()->getWinSize().width;

    const float own = approach(nearestMonsterX(getMonsterArray()), line, width);
    if (hud->selfProgressBar)
        hud->selfProgressBar->setPercentage(own * 100.0f);
    // The own marker runs from right to left: at 0.25 the bar shows 25 percent and the marker
    // stands at three quarters of the parent's width. The other marker runs the opposite way and
    // would stand at one quarter.
    if (hud->selfProgressBar && hud->selfProgressBar->getParent())
        hud->selfProgressPoint->setPositionX((1.0f - own) * hud->selfProgressBar->getParent()->getContentSize().width);

    auto* mirror = dynamic_cast<GameScene_Battle_2P*>(OpponentScene);
    if (!mirror)
        return;
    const float other = approach(nearestMonsterX(mirror->getMonsterArray()), line, width);
    if (hud->otherProgressBar)
        hud->otherProgressBar->setPercentage(other * 100.0f);
    if (hud->otherProgressBar && hud->otherProgressBar->getParent())
        hud->otherProgressPoint->setPositionX(other * hud->otherProgressBar->getParent()->getContentSize().width);
}

void GameScene_Battle_1P::spawnSentMonsters()
{
    GameConfig* config = GameConfig::getInstance();
    e2d::__Array* sent = config->getVsGamePutMonsterArray();
    if (!sent || sent->count() == 0)
        return;
    // Spawning may end in anything the battle does; the list stays this one.
    e2d::RefPtr<e2d::__Array> keep(sent);
    for (e2d::Ref* object : *sent) {
        auto* record = dynamic_cast<RefreshMonsterObj*>(object);
        if (!record)
            continue;
        // The counter is raised before use, so a number is not given twice. The same number goes
        // to the local monster and into the event, because mirrored hits and deaths find their
        // monster by it.
        config->setRefreshMonsterUDID(config->getRefreshMonsterUDID() + 1);
        const int number = config->getRefreshMonsterUDID();
        addMonster(kSentMonsterType, record->getMonsterID(), number);
        OnlineSenders::get()->addMonsterSelector(record->getMonsterID(), number, kSentMonsterType);
    }
    // Emptied after the loop, as removing entries during it would disturb the iteration; left
    // full, the list would spawn again next frame.
    sent->removeAllObjects();
}

void GameScene_Battle_1P::reportDefeat()
{
    GameConfig* config = GameConfig::getInstance();
    // Guards the report: a result settled earlier, such as a win seen in the last running frame,
    // is neither sent over nor overwritten.
    if (config->getGameResultState() == GameConfig::kResultUnderWay) {
        OnlineSenders::get()->sendResultInfo(kReportOwnDefeat);
        config->setGameResultState(GameConfig::kResultOwnDefeatSent);
        // The opponent's defeat came in before this frame: neither side won.
        if (GameConfig_Opponent::getInstance()->getDeadLine() > 0.0f)
            config->setGameResultState(GameConfig::kResultBothLost);
    }
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    if (e2d::Node* wait = screens::openScreenFile("pvp4_wait.sbi")) {
        addChild(wait);
        const e2d::Size size = getContentSize();
        wait->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
        wait->setLocalZOrder(kWaitPanelZ);
        wait->setTag(kWaitPanelTag);
    }
    // Set even if the waiting panel could not be opened, so the defeat is handled once and the
    // result is still awaited.
    setGameState(kStateOnlineWaiting);
}

void GameScene_Battle_1P::awaitResult()
{
    int next = 0;
    // Checked again each frame. kResultOwnDefeatSent falls to the default and keeps waiting, while
    // kResultBothLost, which reportDefeat may already have set, ends the wait on the next update.
    switch (GameConfig::getInstance()->getGameResultState()) {
    case GameConfig::kResultLost: next = kStateOnlineLost; break;
    case GameConfig::kResultWon: next = kStateOnlineWon; break;
    case GameConfig::kResultBothLost: next = kStateOnlineBothLost; break;
    default: return;
    }
    removeChildrenTagged(this, kWaitPanelTag);
    setGameState(next);
}

// The type is 1 for a win, 2 for a loss and 0 when both lost. Both ways out set kStateEnded, so
// the next frame does not open a second panel.
void GameScene_Battle_1P::openResultPanel(int resultType)
{
    e2d::Node* panel = screens::openScreenFile("PVP_result.sbi");
    if (!panel) {
        e2d::log("online battle: \"PVP_result.sbi\" gives no result panel");
        setGameState(kStateEnded);
        return;
    }
    if (auto* result = dynamic_cast<PVPResultLayer*>(panel))
        result->resultType = resultType;
    if (getHud())
        ZBButton::getInstance()->changeLayer(getHud(), panel);
    addChild(panel);
    panel->setLocalZOrder(kResultPanelZ);
    setGameState(kStateEnded);
}
