#include "screens/EndlessEntryPopup.h"

#include <cstring>

#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/LevelStart.h"
#include "meta/MenuPopupSupport.h"
#include "screens/BattleExit.h"
#include "screens/LoadingView.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr float kEntryBackdropSeconds = 0.2f;

} // namespace

EndlessEntryPopup::~EndlessEntryPopup() = default;

std::array<scenemembers::Slot, 6> EndlessEntryPopup::members()
{
    using scenemembers::slot;
    return {slot("startSnowmanGameBtn", startSnowmanGameBtn), slot("closeLayerBtn", closeLayerBtn),
        slot("bg_mask", bg_mask), slot("menuBG", menuBG), slot("getMoneyCountLab", getMoneyCountLab),
        slot("getDiamondCountLab", getDiamondCountLab)};
}

bool EndlessEntryPopup::init() { return e2d::Layer::init(); }

bool EndlessEntryPopup::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign(_mode.className, members(), name, node);
}

void EndlessEntryPopup::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll(_mode.className, members());
}

void EndlessEntryPopup::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(EndlessEntryPopup));
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
    bg_mask->setOpacity(0);
    bg_mask->runAction(e2d::FadeTo::create(kEntryBackdropSeconds, 255));
    // The totals are shown as stored; they are never used as an index.
    UserData* data = UserData::getInstance();
    getMoneyCountLab->setString(std::to_string(data->getMoneyBySnowBallMode()));
    getDiamondCountLab->setString(std::to_string(data->getDiamondBySnowBallMode()));
}

void EndlessEntryPopup::onExit() { e2d::Node::onExit(); }

void EndlessEntryPopup::addButton()
{
    screens::registerButton(
        closeLayerBtn, [this] { moveoutLayerAction(); }, "back_12.png", "back_11.png");
    screens::registerButton(
        startSnowmanGameBtn, [this] { subStrengthSelector(); }, _mode.startPressed, _mode.startUnavailable);
}

void EndlessEntryPopup::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void EndlessEntryPopup::moveoutLayerAction()
{
    bg_mask->runAction(e2d::FadeTo::create(kEntryBackdropSeconds, 0));
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->runAnimationsForSequenceNamed("fadeout");
}

void EndlessEntryPopup::completedAnimationSequenceNamed(const char* name)
{
    if (name && std::strcmp(name, "fadeout") == 0)
        closeLayerSelector();
}

void EndlessEntryPopup::closeLayerSelector() { menupopup::closeOntoParent(this); }

void EndlessEntryPopup::subStrengthSelector()
{
    if (UserData::getInstance()->getStrength() < kStartStrength) {
        levelstart::openStrengthPrompt(this, this, this);
        return;
    }
    levelstart::chargeStrength(kStartStrength);
    startEndlessGameSelector();
}

void EndlessEntryPopup::startEndlessGameSelector()
{
    removeButton();
    GameConfig::getInstance()->setChoosedDto(
        levelstart::makeOfferRecord(kRecordCost, _mode.chapter, _mode.level, _mode.difficulty, kRecordReward));
    const int gameType = _mode.gameType;
    battleexit::closeIris(this, [gameType] {
        e2d::Scene* loading = LoadingView::scene();
        for (e2d::Node* child : loading->getChildren()) {
            if (auto* loader = dynamic_cast<LoadingView*>(child)) {
                loader->setGameType(gameType);
                break;
            }
        }
        e2d::Director::getInstance()->replaceScene(loading);
    });
}

bool EndlessEntryPopup::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesBegin(touch->getLocation());
    return true;
}

void EndlessEntryPopup::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesMoved(touch->getLocation());
}

void EndlessEntryPopup::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesEnd(touch->getLocation());
}

void EndlessEntryPopup::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
