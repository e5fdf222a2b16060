/*
 * Fills the result labels from the counts the battle left, then leads out of the battle by the
 * chosen way. A button stores its choice and starts the fade; when that ends, startGameSelector or
 * restartGameSelector runs, and both go through leaveFor, differing only in the flag for the
 * endless menu. The panel must still be a child of the battle then, as its parent is what the iris
 * closes over.
 */
#include "screens/EndLessFaildLayer.h"

#include <cstdio>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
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
    // The cast drops the fraction: 12.9 shows as "x 12".
    std::snprintf(text, sizeof text, "x %d", static_cast<int>(count));
    label->setString(text);
}

} // namespace

std::vector<scenemembers::Slot> EndLessFaildLayer::members()
{
    using scenemembers::slot;
    return {slot("bg_mask", bg_mask), slot("menuBG", menuBG), slot("backToMenuBtn", backToMenuBtn),
        slot("openRankBtn", openRankBtn), slot("goldLab", goldLab), slot("additionGoldLab", additionGoldLab),
        slot("diamondLab", diamondLab), slot("seaNoteLab", seaNoteLab), slot("endTitleLab", endTitleLab)};
}

void EndLessFaildLayer::onEnter()
{
    ScenePanel::onEnter();
    showEndlessCount(goldLab, goldCount);
    showEndlessCount(additionGoldLab, additionGoldCount);
    showEndlessCount(diamondLab, diamondCount);
    endTitleLab->setString(timeUp ? "时间到，夺宝结束" : "防线被突破，夺宝结束");
    // A strong cannon downs the planes over the sea, where their coins sink: without a word the
    // run seems to pay nothing.
    seaNoteLab->setVisible(sunkCount > 0);
    if (sunkCount > 0) {
        // In UTF-8 the text takes 77 bytes besides the number, so any int fits.
        char note[160];
        std::snprintf(note, sizeof note, "%d 份金币钻石落进海里沉没了\n在沙滩上空击落飞机才能拾取", sunkCount);
        seaNoteLab->setString(note);
    }
}

void EndLessFaildLayer::addButton()
{
    screens::registerButton(
        backToMenuBtn, [this] { moveoutLayerAction(); }, "quit_2.png", "quit_1.png");
    screens::registerButton(
        openRankBtn, [this] { moveOutLayerNextAction(); }, "endless_to_modes_2.png", "endless_to_modes.png");
}

void EndLessFaildLayer::choose(float choice)
{
    playFadeout();
    // Only stored here; fadedOut reads it when the timeline ends.
    leaveChoice = choice;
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
    // Decided while the battle is at hand and captured by value, so openMenu need not look at the
    // battle after the iris.
    const bool fromEndlessRun =
        dynamic_cast<GameScene_SnowBallMode*>(battle) || dynamic_cast<GameScene_HitAirForceMode*>(battle);
    battleexit::closeIris(
        battle, [this, endlessMenu, fromEndlessRun] { openMenu(endlessMenu, fromEndlessRun); }, kIrisZ);
}

void EndLessFaildLayer::openMenu(bool endlessMenu, bool fromEndlessRun)
{
    battleexit::openMainMenu(this, endlessMenu && fromEndlessRun);
}
