/*
 * Takes the player from an endless mode's entry pop-up either back to the screen beneath or on
 * into the loading scene. Both buttons are wired in addButton. Closing runs through
 * moveoutLayerAction and, once the fade has ended, fadedOut and closeLayerSelector. Starting runs
 * through subStrengthSelector, which charges strength, and then startEndlessGameSelector, which
 * stores the level record before the iris closes, so the record is in GameConfig by the time the
 * loading scene is built.
 */
#include "screens/EndlessEntryPopup.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/LevelStart.h"
#include "meta/MenuPopupSupport.h"
#include "screens/BattleExit.h"
#include "screens/LoadingView.h"
#include "toolkit/ScreenSupport.h"

std::vector<scenemembers::Slot> EndlessEntryPopup::members()
{
    using scenemembers::slot;
    return {slot("startSnowmanGameBtn", startSnowmanGameBtn), slot("closeLayerBtn", closeLayerBtn),
        slot("bg_mask", bg_mask), slot("menuBG", menuBG), slot("getMoneyCountLab", getMoneyCountLab),
        slot("getDiamondCountLab", getDiamondCountLab)};
}

void EndlessEntryPopup::onEnter()
{
    ScenePanel::onEnter();
    // The totals are shown as stored; they are never used as an index.
    UserData* data = UserData::getInstance();
    getMoneyCountLab->setString(std::to_string(data->getMoneyBySnowBallMode()));
    getDiamondCountLab->setString(std::to_string(data->getDiamondBySnowBallMode()));
}

void EndlessEntryPopup::addButton()
{
    screens::registerButton(
        closeLayerBtn, [this] { moveoutLayerAction(); }, "back_12.png", "back_11.png");
    screens::registerButton(
        startSnowmanGameBtn, [this] { subStrengthSelector(); }, _mode.startPressed, _mode.startUnavailable);
}

void EndlessEntryPopup::moveoutLayerAction()
{
    fadeOut(bg_mask);
    playFadeout();
}

void EndlessEntryPopup::closeLayerSelector() { menupopup::closeOntoParent(this); }

void EndlessEntryPopup::subStrengthSelector()
{
    // A refused start returns before anything is charged or unregistered, so the pop-up stays
    // usable under the prompt.
    if (!levelstart::strengthCovers(kStartStrength)) {
        levelstart::openStrengthPrompt(this, this, this);
        return;
    }
    levelstart::chargeStrength(kStartStrength);
    startEndlessGameSelector();
}

void EndlessEntryPopup::startEndlessGameSelector()
{
    // The buttons go first, because another tap on start while the iris closes could charge a
    // further 8 strength.
    removeButton();
    GameConfig::getInstance()->setChoosedDto(
        levelstart::makeOfferRecord(kRecordCost, _mode.chapter, _mode.level, _mode.difficulty, kRecordReward));
    // Copied to a local so that the iris callback holds the number itself and need not read the
    // pop-up.
    const int gameType = _mode.gameType;
    battleexit::closeIris(this, [gameType] {
        e2d::Scene* loading = LoadingView::scene();
        // scene() hands back the scene, so its LoadingView is searched for among the children and
        // given the game type before the scene is run.
        for (e2d::Node* child : loading->getChildren()) {
            if (auto* loader = dynamic_cast<LoadingView*>(child)) {
                loader->setGameType(gameType);
                break;
            }
        }
        e2d::Director::getInstance()->replaceScene(loading);
    });
}
