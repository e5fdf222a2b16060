// The battle frame: GameScene::update, the running battle's steps, the battle tick and the
// endings, and the talk bubbles over the hero.
#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/ScopedTimer.h"
#include "battle/Cannon.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "maps/Chapter_2_Ice.h"
#include "monsters/MonsterBoss.h"
#include "screens/ResultLayer.h"
#include "shell/TDTalkingDataManager.h"
#include "skel/Bone.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/QLCamera.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"
#include "versus/HudLayer_Battle_1P.h"

namespace {

// The bubble families: the files numbered 1 to count, drawn from count + 1 index values.
constexpr int kHitBubbles = 13;
constexpr int kWinBubbles = 4;
constexpr int kFailBubbles = 3;
// The room between a talk bubble and a HUD element it is moved beside.
constexpr float kTalkClearance = 6.0f;

} // namespace

// getChildByTag gives one match at a time, so the loop goes on until none is left: several
// children may carry the same tag. Removing the child is what ends the loop.
void GameScene::removeChildrenTagged(e2d::Node* parent, int tag)
{
    while (e2d::Node* child = parent->getChildByTag(tag))
        child->removeFromParentAndCleanup(true);
}

// The factor is 1/2^31. A draw of 2^30 gives 0.5, and one just below 2^31 rounds up to 1.0 as a
// float, so users of the fraction must bear 1 itself.
float GameScene::randomFraction() { return static_cast<float>(GameRandom::getInstance()->next()) * 4.656613e-10f; }

// Scales r to an index and falls back to file 1 when the index is outside 1 to files. With 13
// files, r = 0.5 gives 7, r = 0.05 gives 0 and so file 1, and r = 1 gives 14 and so file 1 again.
// File 1 therefore comes up about twice as often as any other.
std::string GameScene::bubbleFile(const char* format, int files, float r)
{
    const int index = static_cast<int>(r * static_cast<float>(files + 1));
    char name[64];
    std::snprintf(name, sizeof name, format, index >= 1 && index <= files ? index : 1);
    return name;
}

void GameScene::showTalkBubble(const char* format, int files)
{
    showTalkFile(bubbleFile(format, files, randomFraction()).c_str());
}

// Leaves bubbles that are already up alone: a caller that wants a single one removes those tagged
// kTalkTag first. A file that does not open shows nothing.
void GameScene::showTalkFile(const char* file)
{
    e2d::Node* bubble = screens::openScreenFile(file);
    if (!bubble)
        return;
    addChild(bubble, 2, kTalkTag);
    bubble->setScale(0.9f);
    // The hero's place goes through world space because the hero and the bubble have different
    // parents. A hero 200 high gets the bubble 70 above its position.
    if (m_Person && m_Person->getParent()) {
        e2d::Vec2 at = m_Person->getParent()->convertToWorldSpace(m_Person->getPosition());
        at.y += 0.35f * m_Person->getContentSize().height;
        bubble->setPosition(at);
    }
    screens::keepInsideDesignArea(bubble);
    // The online HUD's column of caught monsters stands over the hero's side of the field: the
    // bubble goes beside it.
    auto* online = dynamic_cast<HudLayer_Battle_1P*>(m_Hud);
    if (e2d::Node* column = online ? online->monster_get_list : nullptr; column && column->isVisible()) {
        const e2d::Rect clear = screens::shownExtent(column);
        const e2d::Rect shown = screens::shownExtent(bubble);
        // Measured after the bubble was pulled inside the design area, so the test uses its final
        // place. Only x changes: a column ending at 150 and a bubble starting at 120 give a shift
        // of 150 + 6 - 120 = 36.
        if (shown.intersectsRect(clear)) {
            screens::shiftInWorld(bubble, e2d::Vec2(clear.getMaxX() + kTalkClearance - shown.getMinX(), 0.0f));
        }
    }
    // The callback gets the node from the action and holds no pointer of its own, so a bubble that
    // is removed early leaves nothing dangling.
    bubble->runAction(e2d::Sequence::create(e2d::DelayTime::create(2.5f), e2d::Hide::create(),
        e2d::CallFuncN::create([](e2d::Node* node) { node->removeFromParentAndCleanup(true); }), nullptr));
}

// The mask is a child of the skeleton and takes the bone's coordinates as its own position. It
// must be placed again each frame, since the animation moves the bone. A bone at 90 degrees leaves
// the mask upright, one at 100 turns it by -10.
void GameScene::placeFaceMask()
{
    skel::SkeletonAnimation* skeleton = heroSkeleton();
    auto* mask = skeleton ? dynamic_cast<e2d::Sprite*>(skeleton->getChildByTag(kFaceMaskTag)) : nullptr;
    skel::Bone* bone = skeleton ? skeleton->findBone("faceMask") : nullptr;
    if (!mask || !bone)
        return;
    mask->setPosition(e2d::Vec2(bone->worldX - 1.0f, bone->worldY));
    mask->setRotation(90.0f - bone->worldRotation);
}

void GameScene::update(float dt)
{
    E2D_SCOPED_TIMER("battle update");
    // The mirrored field fires its replayed shots before this update, and forgets the frame
    // before's itself.
    if (m_GameVSState != kVsMirroredField)
        forgetShotsFired();
    refreshHudLabels();
    placeFaceMask();
    if (SetUpFailed)
        return;

    // One step runs per frame: a state set by a step is acted on in the next update, so a won
    // level passes through the award checks over several frames.
    switch (m_GameState) {
    case kStateSetUp: setUpBattle(); break;
    case kStateRunning: runningStep(dt); break;
    case kStateGuideStart: chooseStartGuide(); break;
    case kStateWon: winBattle(); break;
    case kStateStartPrompts: startRunning(); break;
    case kStateBeforeStart: m_GameState = kStateStartPrompts; break;
    case kStateMineOfferCheck: chooseMineOffer(); break;
    case kStateDemonstrationCheck: chooseDemonstration(); break;
    case kStateSkillAwardCheck: chooseSkillAward(); break;
    case kStateMaskAwardCheck: chooseMaskAward(); break;
    case kStateAwardsDone: m_GameState = kStateWon; break;
    case kStateLost: loseBattle(); break;
    default:
        // Every other state waits for a screen or another object to move it on.
        break;
    }
}

// Builds one part per call and returns true while there may be more. The counter goes up before
// the part is built, so a part is not started twice. The field comes first, then the HUD; a third
// call returns false.
bool GameScene::setUpNextPart()
{
    if (SetUpFailed || m_GameState != kStateSetUp)
        return false;
    switch (SetUpPartsBuilt) {
    case 0:
        ++SetUpPartsBuilt;
        chooseFaceMask();
        initGameScene();
        if (!m_Game || !m_ChapterBg) {
            e2d::log("battle: the set-up stopped: the play field or its map could not be read");
            SetUpFailed = true;
            // update has no case for this state, and SetUpFailed also stops it before the switch.
            m_GameState = kStateEnded;
            return false;
        }
        return true;
    case 1:
        ++SetUpPartsBuilt;
        initHudLayer();
        return true;
    default: return false;
    }
}

void GameScene::setUpBattle()
{
    // Finishes in this frame whatever parts earlier calls have not built.
    while (setUpNextPart()) { }
    if (SetUpFailed)
        return;
    m_SlowActionScale = 1.0f;
    applyBattleTimeScale();
    m_GameState = kStateWaitingForIris;
}

void GameScene::runningStep(float dt)
{
    if (hasHudLayer() && UserData::getInstance()->getCannonFurySkillState() == 2 && m_Cannon)
        m_Cannon->cannonEnergyUpdate(dt, this);

    if (m_AutoFireTimer > 0.0f) {
        // The mirrored field's shots come from the network.
        if (m_GameVSState == kVsSinglePlayer || m_GameVSState == kVsLocalField) {
            m_AutoFireTimer -= dt;
            // Takes effect when the interval has become shorter during the wait: with 0.8 left and
            // a new interval of 0.5, the wait is cut to 0.5.
            if (m_AutoFireTimer > m_AutoFireTime)
                m_AutoFireTimer = m_AutoFireTime;
        }
    } else {
        const bool fury = m_Cannon && m_Cannon->getCannonMode() != 0;
        // Set before the returns below. Otherwise an empty field would end every frame here, and
        // gameupdate, which checks for new monsters, would not be reached again. In fury an
        // interval of 0.4 becomes 0.1.
        m_AutoFireTimer = fury ? m_AutoFireTime * 0.25f : m_AutoFireTime;
        // A due shot with nothing to shoot at ends the frame: the battle clock stands still.
        if (m_IsIronMan || !m_MonsterArray || m_MonsterArray->count() == 0)
            return;
        // The two conditions are gathered over the whole array and need not be met by the same
        // monster. An invincible boss is no target, but it does count for the range.
        bool target = false;
        bool inRange = false;
        const float flagX = m_Game ? m_Game->flagPos.x : 0.0f;
        for (ssize_t i = 0; i < m_MonsterArray->count(); ++i) {
            auto* monster = dynamic_cast<e2d::Node*>(m_MonsterArray->getObjectAtIndex(i));
            if (!monster)
                break;
            auto* boss = dynamic_cast<MonsterBoss*>(monster);
            if (!boss || !boss->getIsInvincible())
                target = true;
            if (monster->getPositionX() < flagX)
                inRange = true;
        }
        if (!target || !inRange)
            return;
        faceMaskPassiveStep();
        // About one shot in twenty brings a bubble; the old one goes first so that two do not
        // overlap.
        if (randomFraction() > 0.95f) {
            removeChildrenTagged(this, kTalkTag);
            showTalkBubble("talk_hitm_%d.sbi", kHitBubbles);
        }
        if (skel::SkeletonAnimation* hero = heroSkeleton())
            hero->setAnimation(0, m_Cannon && m_Cannon->getCannonMode() == 1 ? "violent" : "attack", false);
        if (skel::SkeletonAnimation* gun = m_Cannon ? m_Cannon->getCannonSkeleton() : nullptr)
            gun->setAnimation(0, "Attack", false);
        fireBulletSelector();
    }

    if (m_ChapterBg)
        tickMapHazards(dt);
    if (m_Person)
        faceMaskPowerStep(dt);
    stepHudProgress(dt);
    if (m_SkillBtnArray)
        updateSkillButtons(dt);
    gameupdate(dt);
}

// Reached only from the running state, so BattleTime stands still while a guide or an award is up.
// On the mirrored field no monsters are spawned from here.
void GameScene::gameupdate(float dt)
{
    BattleTime += dt;
    if (m_GameVSState == kVsSinglePlayer || m_GameVSState == kVsLocalField) {
        E2D_SCOPED_TIMER("spawn check");
        addMonsterCheck(dt);
    }
    QLCamera::getInstance()->update(dt);
    {
        E2D_SCOPED_TIMER("hit pass");
        cannonBallCheck(dt);
    }
    {
        E2D_SCOPED_TIMER("monster pass");
        monsterStateCheck(dt);
    }
    keepBarsBelowTopBand();
    if (m_GameMode == 3)
        dropMoneyItemCheck(dt);
}

// Monsters of type Chapter_2_Ice do not keep the field from being clear; the first one of another
// type does. A null or empty array counts as clear.
bool GameScene::isFieldClear() const
{
    if (!m_MonsterArray)
        return true;
    for (ssize_t i = 0; i < m_MonsterArray->count(); ++i) {
        e2d::Ref* monster = m_MonsterArray->getObjectAtIndex(i);
        if (!monster)
            break;
        if (!dynamic_cast<Chapter_2_Ice*>(monster))
            return false;
    }
    return true;
}

void GameScene::winBattle()
{
    removeChildrenTagged(this, kTalkTag);
    showTalkBubble("talk_win_%d.sbi", kWinBubbles);

    closeHudHints();
    GameConfig* config = GameConfig::getInstance();
    if (ResultLayer* result = openWinPanel()) {
        result->initResultLab(1);
        // Must be read before the flag is cleared below, or a challenge win would also add
        // progress.
        if (!config->getIsChallengeEpicMode())
            result->addUserProgress();
    }
    config->setIsChallengeEpicMode(false);
    config->setTryFaceMaskState(GameConfig::kTryOutEnded);
    // Leaves kStateWon, so that the next update does not open a second panel.
    m_GameState = kStateEnded;
}

// Returns null when the screen does not open or is not a ResultLayer. The callback runs inside
// openOverBattle, before the panel is added, so its reference to the local result is still valid.
ResultLayer* GameScene::openWinPanel()
{
    // The panel enables its buttons after its ribbon: which it offers is set before.
    ResultLayer* result = nullptr;
    e2d::Node* panel = openOverBattle("result.sbi", overHudZ(), true, [&result](e2d::Node* screen) {
        result = dynamic_cast<ResultLayer*>(screen);
        // The very first battle offers only the way on.
        if (result && UserData::getInstance()->getGameBeginGuideState() == 1)
            result->disabledButton = 1;
    });
    if (panel && !result)
        e2d::log("battle: \"result.sbi\" gives no win panel; the win is booked all the same");
    return result;
}

// Runs once, as the state set at the end has no step in update. The field is halted here because
// its balls and monsters may still be in motion behind the panel.
void GameScene::loseBattle()
{
    playBattleEffect("char1_dead.mp3");
    showTalkBubble("talk_fail_%d.sbi", kFailBubbles);
    TDTalkingDataManager::getInstance()->onMissionFailed(missionName().c_str(), "游戏失败");
    closeHudHints();

    openOverBattle("GameFailMaskLayer.sbi", kFailPanelZ, true);
    stopFieldAtEnd();
    GameConfig::getInstance()->setIsChallengeEpicMode(false);
    m_GameState = kStateEnded;
}

void GameScene::pauseArray(e2d::__Array* array)
{
    if (!array)
        return;
    for (ssize_t i = 0; i < array->count(); ++i) {
        auto* node = dynamic_cast<e2d::Node*>(array->getObjectAtIndex(i));
        if (!node)
            break;
        node->pause();
    }
}

void GameScene::stopFieldAtEnd()
{
    for (e2d::Sprite* overlay : {FieldDarkMask, DangerFlash}) {
        if (!overlay)
            continue;
        // Stopped first, since a fade still running would write the opacity again after it is set
        // to 0.
        overlay->stopAllActions();
        overlay->setOpacity(0);
    }
    pauseArray(m_CannonBallArray.get());
    pauseArray(m_MonsterArray.get());
    if (isAutoFire) {
        isAutoFire = false;
        clearHudAutoAim();
    }
}
