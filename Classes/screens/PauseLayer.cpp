/*
 * Turns the player's choice on the pause panel into what happens to the battle behind it. A button
 * starts the fade and stores its choice; when the fade ends, fadedOut picks the matching selector.
 * Resuming works directly on the parent GameScene: it restores the time scale, the buttons, the
 * running state and the paused nodes, then removes the panel. Quitting and restarting share
 * leaveBattle, which reports the mission as failed and closes the iris before the next scene
 * opens. The panel has to remain a child of the battle throughout, since the battle is looked up
 * through getParent.
 */
#include "screens/PauseLayer.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Scheduler.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "meta/SettingSwitches.h"
#include "screens/BattleExit.h"
#include "screens/HudLayer.h"
#include "screens/LoadingView.h"
#include "shell/TDTalkingDataManager.h"
#include "toolkit/BattleSound.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

// Resumes the nodes held in one of the battle's arrays; a null array is accepted and entries that
// are not nodes are skipped.
void resumeNodes(e2d::__Array* array)
{
    if (!array)
        return;
    for (ssize_t i = 0; i < array->count(); ++i)
        if (auto* node = dynamic_cast<e2d::Node*>(array->getObjectAtIndex(i)))
            node->resume();
}

} // namespace

std::vector<scenemembers::Slot> PauseLayer::members()
{
    using scenemembers::slot;
    return {slot("bg_mask", bg_mask), slot("menuBG", menuBG), slot("quitGame", quitGame),
        slot("restartGame", restartGame), slot("resumeGame", resumeGame), slot("closeOptionLayer", closeOptionLayer),
        slot("btn1_open", btn1_open), slot("btn1_close", btn1_close), slot("btn2_open", btn2_open),
        slot("btn2_close", btn2_close), slot("btn3_open", btn3_open), slot("btn3_close", btn3_close)};
}

void PauseLayer::onEnter()
{
    ScenePanel::onEnter();
    showLayerAction();
}

void PauseLayer::showLayerAction()
{
    settingswitches::showSaved({btn1_open, btn1_close, btn2_open, btn2_close, btn3_open, btn3_close});
}

void PauseLayer::addButton()
{
    screens::registerButton(
        quitGame, [this] { moveoutLayerActionQuitGame(); }, "quit_2.png", "quit_1.png");
    screens::registerButton(
        restartGame, [this] { moveoutLayerActionRestartGame(); }, "restart_2.png", "restart_1.png");
    screens::registerButton(
        resumeGame, [this] { moveoutLayerActionResumeGame(); }, "continue_2.png", "continue_1.png");
    screens::registerButton(
        closeOptionLayer, [this] { moveoutLayerActionResumeGame(); }, "back_12.png", "back_11.png");
}

// The touch is converted into this panel's own space before it is matched against the switches,
// given as open and close pairs. The click sound goes in as a callback, so the shared switch code
// decides when it plays.
void PauseLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = convertTouchToNodeSpace(at.touch);
    settingswitches::touchEnded({btn1_open, btn1_close, btn2_open, btn2_close, btn3_open, btn3_close}, point,
        [] { battlesound::playEffect("UI_click.mp3"); });
}

// Starts the fade and leaves the choice for fadedOut to read. A later choice overwrites an earlier
// one, so the value held when the fade ends is the one carried out.
void PauseLayer::runFadeout(int choice)
{
    playFadeout();
    MoveoutType = choice;
}

void PauseLayer::moveoutLayerActionQuitGame() { runFadeout(kQuit); }

void PauseLayer::moveoutLayerActionRestartGame() { runFadeout(kRestart); }

void PauseLayer::moveoutLayerActionResumeGame() { runFadeout(kResume); }

// Carries out the stored choice. With kNone, when no button has chosen anything, the end of a
// timeline changes nothing.
void PauseLayer::fadedOut()
{
    switch (MoveoutType) {
    case kResume: resumeGameSelector(); break;
    case kRestart: restartGameSelector(); break;
    case kQuit: quitGameSelector(); break;
    default: break;
    }
}

// Looks the battle up afresh at each call; null when the panel has no parent or its parent is not
// a GameScene.
GameScene* PauseLayer::battle() { return dynamic_cast<GameScene*>(getParent()); }

void PauseLayer::resumeGameSelector()
{
    GameScene* game = battle();
    if (!game)
        return;
    // Both scales have to be multiplied in, or resuming would lose a running slow motion or the
    // chosen speed: a slow scale of 0.5 at game speed 2 gives 1.
    e2d::Director::getInstance()->getScheduler()->setTimeScale(game->getSlowActionScale() * game->getGameSpeedScale());
    e2d::Node* hud = game->getHud();
    if (hud)
        ZBButton::getInstance()->changeLayer(this, hud);
    game->setGameState(GameScene::kStateRunning);
    resumeNodes(game->getCannonBallArray());
    resumeNodes(game->getMonsterArray());

    auto* hudLayer = dynamic_cast<HudLayer*>(hud);
    if (hudLayer && hudLayer->isAutoFireBought) {
        // getChildByTag gives one match at a time, so the loop runs until none is left. Pausing
        // and resuming repeatedly therefore leaves a single hint rather than a pile of them.
        while (e2d::Node* hint = hudLayer->getChildByTag(HudLayer::kHintTag))
            hint->removeFromParentAndCleanup(true);
        if (e2d::Node* prompt = screens::openScreenFile("prompt2.sbi")) {
            prompt->setTag(HudLayer::kHintTag);
            // The button's world position is brought into the HUD's space because the hint becomes
            // a child of the HUD. It is then moved 20 units left and down by 45% of the speed
            // button's height, so 45 units for a height of 100.
            e2d::Vec2 at = hudLayer->convertToNodeSpace(nodes::worldPosition(hudLayer->autoFireBtn));
            at.x -= 20.0f;
            at.y -= hudLayer->gameSpeedBtn->getContentSize().height * 0.45f;
            prompt->setPosition(at);
            hudLayer->addChild(prompt);
            screens::keepInsideDesignArea(prompt);
        }
    }
    // Stays last: the removal drops the battle's reference to this panel and may destroy it, so no
    // member may be touched afterwards.
    game->removeChild(this, true);
}

// The common way out for quit and restart. The panel is hidden, not removed, because the iris
// callback still runs a method on it, and that method needs the panel and, for a restart, its
// parent.
void PauseLayer::leaveBattle(const char* reason, void (PauseLayer::*then)())
{
    TDTalkingDataManager::getInstance()->onMissionFailed(GameScene::missionName().c_str(), reason);
    battleexit::closeIris(getParent(), [this, then] { (this->*then)(); });
    setVisible(false);
}

void PauseLayer::quitGameSelector()
{
    // Leaving the combo-win challenge ends it.
    GameConfig::getInstance()->setIsChallengeEpicMode(false);
    leaveBattle("退出游戏", &PauseLayer::openMenuAfterIris);
}

void PauseLayer::openMenuAfterIris()
{
    e2d::Director::getInstance()->replaceScene(battleexit::fromGameScene("menu_new.sbi", this));
    battleexit::restartMenuMusic();
}

void PauseLayer::restartGameSelector()
{
    // The challenge flag is kept: a restarted challenge is a challenge again.
    leaveBattle("重开游戏", &PauseLayer::openLoaderAfterIris);
}

// Gives 0, the campaign, for a null battle and for anything the tests do not match. The order
// decides mixed cases: a local-field battle whose mode is 3 gives 2, because the side is tested
// before mode 3.
int PauseLayer::restartGameType(GameScene* battle)
{
    if (!battle)
        return 0;
    // The mode scenes are told apart by the mode and side they set on the battle layer.
    if (battle->getGameMode() == 1)
        return 1;
    if (battle->getGameVSState() == GameScene::kVsLocalField)
        return 2;
    if (battle->getGameMode() == 3)
        return 3;
    return 0;
}

void PauseLayer::openLoaderAfterIris()
{
    e2d::Scene* loading = LoadingView::scene();
    // A new loader starts with game type 0, so the type is set on it before the scene is handed to
    // the director; otherwise a snowball battle would restart as a campaign one.
    for (e2d::Node* child : loading->getChildren()) {
        if (auto* view = dynamic_cast<LoadingView*>(child)) {
            view->setGameType(restartGameType(battle()));
            break;
        }
    }
    e2d::Director::getInstance()->replaceScene(loading);
}
