#include "screens/EndLessFaildLayer.h"

#include <cstdio>
#include <cstring>

#include "2d/ActionInterval.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "label/Label.h"
#include "screens/BattleExit.h"
#include "screens/GameScene_HitAirForceMode.h"
#include "screens/GameScene_SnowBallMode.h"
#include "toolkit/ScreenSupport.h"

namespace {

void showEndlessCount(e2d::Label* label, float count)
{
    char text[32];
    std::snprintf(text, sizeof text, "x %d", static_cast<int>(count));
    label->setString(text);
}

} // namespace

EndLessFaildLayer::~EndLessFaildLayer() = default;

std::array<scenemembers::Slot, 9> EndLessFaildLayer::members()
{
    using scenemembers::slot;
    return {slot("bg_mask", bg_mask), slot("menuBG", menuBG), slot("backToMenuBtn", backToMenuBtn),
        slot("openRankBtn", openRankBtn), slot("goldLab", goldLab), slot("additionGoldLab", additionGoldLab),
        slot("diamondLab", diamondLab), slot("seaNoteLab", seaNoteLab), slot("endTitleLab", endTitleLab)};
}

bool EndLessFaildLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    leaveChoice = 0.0f;
    return true;
}

bool EndLessFaildLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("EndLessFaildLayer", members(), name, node);
}

void EndLessFaildLayer::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("EndLessFaildLayer", members());
}

void EndLessFaildLayer::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, touchListener, true, E2D_SCREEN_TOUCHES(EndLessFaildLayer));
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
    bg_mask->setOpacity(0);
    bg_mask->runAction(e2d::FadeTo::create(0.2f, 255));
    showEndlessCount(goldLab, goldCount);
    showEndlessCount(additionGoldLab, additionGoldCount);
    showEndlessCount(diamondLab, diamondCount);
    endTitleLab->setString(timeUp ? "时间到，夺宝结束" : "防线被突破，夺宝结束");
    // A strong cannon downs the planes over the sea, where their coins sink: without a word the
    // run seems to pay nothing.
    seaNoteLab->setVisible(sunkCount > 0);
    if (sunkCount > 0) {
        char note[160];
        std::snprintf(note, sizeof note, "%d 份金币钻石落进海里沉没了\n在沙滩上空击落飞机才能拾取", sunkCount);
        seaNoteLab->setString(note);
    }
}

void EndLessFaildLayer::onExit() { e2d::Node::onExit(); }

void EndLessFaildLayer::addButton()
{
    screens::registerButton(
        backToMenuBtn, [this] { moveoutLayerAction(); }, "quit_2.png", "quit_1.png");
    screens::registerButton(
        openRankBtn, [this] { moveOutLayerNextAction(); }, "restart_2.png", "restart_1.png");
}

void EndLessFaildLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

bool EndLessFaildLayer::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesBegin(convertTouchToNodeSpace(touch));
    // The battle beneath gets no touch while the panel shows.
    if (touchListener)
        touchListener->setSwallowTouches(true);
    return true;
}

void EndLessFaildLayer::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesMoved(convertTouchToNodeSpace(touch));
}

void EndLessFaildLayer::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesEnd(convertTouchToNodeSpace(touch));
}

void EndLessFaildLayer::onTouchCancelled(e2d::Touch*, e2d::Event*) { }

void EndLessFaildLayer::runFadeout(float choice)
{
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->runAnimationsForSequenceNamed("fadeout");
    leaveChoice = choice;
}

void EndLessFaildLayer::moveoutLayerAction() { runFadeout(kBackToMenu); }

void EndLessFaildLayer::moveOutLayerNextAction() { runFadeout(kPlayAgain); }

void EndLessFaildLayer::completedAnimationSequenceNamed(const char* name)
{
    if (!name || std::strcmp(name, "fadeout") != 0)
        return;
    if (leaveChoice == kBackToMenu)
        startGameSelector();
    else if (leaveChoice == kPlayAgain)
        restartGameSelector();
}

void EndLessFaildLayer::startGameSelector() { leaveFor(false); }

void EndLessFaildLayer::restartGameSelector() { leaveFor(true); }

void EndLessFaildLayer::leaveFor(bool endlessMenu)
{
    e2d::Node* battle = getParent();
    if (!battle) {
        e2d::log("endless result: the panel has no battle beneath it; nothing to leave");
        return;
    }
    const bool fromEndlessRun =
        dynamic_cast<GameScene_SnowBallMode*>(battle) || dynamic_cast<GameScene_HitAirForceMode*>(battle);
    battleexit::closeIris(
        battle, [this, endlessMenu, fromEndlessRun] { openMenu(endlessMenu, fromEndlessRun); }, kIrisZ);
}

void EndLessFaildLayer::openMenu(bool endlessMenu, bool fromEndlessRun)
{
    battleexit::openMainMenu(this, endlessMenu && fromEndlessRun);
}
