/*
 * Shows the end of a battle as a word, an animation and a button frame, then leads the player out.
 * Everything shown is chosen from resultType when the panel enters the scene, so that field must
 * be set before the panel is added. On the way out, the type of the parent node tells an online
 * battle from any other, which decides whether the session is disconnected and which menu opens.
 */
#include "versus/PVPResultLayer.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "data/GameConfig.h"
#include "label/Label.h"
#include "screens/BattleExit.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/ScreenSupport.h"
#include "versus/GameScene_Battle_1P.h"
#include "versus/OnlineSession.h"

std::vector<scenemembers::Slot> PVPResultLayer::members()
{
    using scenemembers::slot;
    return {slot("bg_mask", bg_mask), slot("menuBG", menuBG), slot("quitGame", quitGame), slot("nextGame", nextGame)};
}

void PVPResultLayer::onEnter()
{
    ScenePanel::onEnter();
    // The match is over: from here the opponent's leaving or the panel's own disconnect opens
    // no lost-connection dialog.
    GameConfig::getInstance()->setGameReadyState(GameConfig::kInLobby);
    showResult();
}

// Any type other than won or lost reads as both lost.
const char* PVPResultLayer::resultWord(int type) { return type == kWon ? "胜利" : type == kLost ? "失败" : "双方失败"; }

void PVPResultLayer::showResultWord()
{
    // The ribbon's band lies this far below the animation's centre (at 0.45 of the height).
    constexpr float kBandDrop = 26.0f;
    resultLabel = e2d::Label::createWithSystemFont(resultWord(resultType), "sans-serif", 60);
    if (!resultLabel)
        return;
    const bool won = resultType == kWon;
    resultLabel->setTextColor(won ? e2d::Color4B(255, 220, 90, 255) : e2d::Color4B(225, 228, 236, 255));
    resultLabel->enableOutline(won ? e2d::Color4B(120, 40, 20, 255) : e2d::Color4B(40, 44, 56, 255), 3);
    const e2d::Size size = getContentSize();
    // On a panel 640 high, the centre is at 288 and the word at 262.
    resultLabel->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.45f - kBandDrop));
    addChild(resultLabel, kWordZ);
}

void PVPResultLayer::showResult()
{
    showResultWord();
    const char* skeleton = resultType == kWon ? "panel_win" : resultType == kLost ? "panel_lose" : nullptr;
    // Both lost has no animation: the word stands alone, and the frame is visible at once because
    // holdFrameBack is not reached.
    if (!skeleton)
        return;
    const std::string name(skeleton);
    const e2d::Size size = getContentSize();
    // A failed load skips only the animation; the frame is still held back and shown later.
    if (skel::SkeletonAnimation* animation =
            skel::SkeletonAnimation::createWithFile((name + ".json").c_str(), (name + ".atlas").c_str(), 1.0f)) {
        animation->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.45f));
        if (resultType == kWon)
            addChild(animation, kWinAnimationZ);
        else
            addChild(animation);
        animation->setAnimation(0, "animation", false);
    }
    if (resultType == kWon) {
        if (e2d::Node* light = screens::openScreenFile("win_light.sbi"))
            addChild(light);
        holdFrameBack();
        battleexit::scheduleSparkles(this, kSparkleZ);
    } else {
        holdFrameBack();
    }
}

void PVPResultLayer::holdFrameBack()
{
    menuBG->setVisible(false);
    // The Show at the end of this sequence is what brings the frame and its buttons back, so
    // stopping menuBG's actions during the delay would leave them hidden.
    menuBG->runAction(e2d::Sequence::create(e2d::DelayTime::create(kFrameHiddenSeconds), e2d::Show::create(), nullptr));
    menuBG->setLocalZOrder(kFrameZ);
}

void PVPResultLayer::addButton()
{
    screens::registerButton(
        quitGame, [this] { moveoutLayerAction(); }, "quit_2.png", "quit_1.png");
    screens::registerButton(
        nextGame, [this] { moveOutLayerNextAction(); }, "continue_2.png", "continue_1.png");
}

bool PVPResultLayer::overOnlineField() const
{
    // Works only while the panel is attached: without a parent the cast gives null and the battle
    // counts as not online.
    return dynamic_cast<const GameScene_Battle_1P*>(getParent()) != nullptr;
}

void PVPResultLayer::choose(float choice)
{
    // The disconnect status may arrive inside this call. It opens no dialog because onEnter has
    // already put the ready state below kBothInRoom.
    if (overOnlineField())
        OnlineSession::get()->disconnect();
    exitChoice = choice;
    takeWay(choice);
}

void PVPResultLayer::startGameSelector()
{
    battleexit::closeIris(
        getParent(), [this] { battleexit::openMainMenu(this, false); }, kIrisZ);
}

void PVPResultLayer::restartGameSelector()
{
    // After an online battle the way on is the main menu too; over any other battle the
    // endless-modes menu opens over it.
    const bool endlessMenu = !overOnlineField();
    battleexit::closeIris(
        getParent(), [this, endlessMenu] { battleexit::openMainMenu(this, endlessMenu); }, kIrisZ);
}
