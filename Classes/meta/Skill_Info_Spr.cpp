/*
 * Shows what a weapon does at one level and closes on its button. Entering the scene fills the
 * labels from the skill id and level set beforehand, with the figures of the upgrade result's
 * table. Closing takes two steps: the button only starts "fadeout", and the end of that timeline
 * returns the buttons and removes the pop-up.
 */
#include "meta/Skill_Info_Spr.h"

#include <cstring>

#include "label/Label.h"
#include "meta/MainMenu.h"
#include "meta/MenuPopupSupport.h"
#include "meta/SkillUpgrade_Spr.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"

Skill_Info_Spr::~Skill_Info_Spr() = default;

bool Skill_Info_Spr::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setBoxLevel(0);
    setIsLock(false);
    return true;
}

bool Skill_Info_Spr::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {
        slot("lab1", lab1), slot("lab2", lab2), slot("lab3", lab3), slot("closeLayerBtn", closeLayerBtn)};
    return target == this && scenemembers::assign("Skill_Info_Spr", members, name, node);
}

void Skill_Info_Spr::onEnter()
{
    e2d::Node::onEnter();
    listenToPanelTouches(true);
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
    initSkill_Info_Spr();
}

void Skill_Info_Spr::onExit() { e2d::Node::onExit(); }

void Skill_Info_Spr::initSkill_Info_Spr()
{
    // The table counts levels from 0. Skill 2 at level 1 reads index 0 and shows 60, 4 and the
    // fixed 24; skill 3 at level 4 reads index 3 and shows 800 and the fixed 30.
    const int index = _boxLevel - 1;
    auto set = [](e2d::Label* label, const std::string& text) {
        if (label)
            label->setString(text);
    };
    switch (_boxID) {
    case 1: set(lab1, SkillUpgrade_Spr::figureText(1, 1, index)); break;
    case 2:
        set(lab1, SkillUpgrade_Spr::figureText(2, 1, index));
        set(lab2, SkillUpgrade_Spr::figureText(2, 2, index));
        set(lab3, "24");
        break;
    case 3:
        set(lab1, SkillUpgrade_Spr::figureText(3, 1, index));
        set(lab2, "30");
        break;
    case 4:
        set(lab1, SkillUpgrade_Spr::figureText(4, 1, index));
        set(lab2, "45");
        break;
    default: break;
    }
}

void Skill_Info_Spr::addButton()
{
    screens::registerButton(
        closeLayerBtn, [this] { moveoutLayerSelector(); }, "back_12.png", "back_11.png");
}

// This empties the whole registry, not just this pop-up's close button.
void Skill_Info_Spr::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void Skill_Info_Spr::moveoutLayerSelector()
{
    // Without a timeline manager nothing plays, so the pop-up stays open.
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->runAnimationsForSequenceNamed("fadeout");
}

void Skill_Info_Spr::completedAnimationSequenceNamed(const char* name)
{
    if (name && std::strcmp(name, "fadeout") == 0)
        closeLayerSelector();
}

void Skill_Info_Spr::closeLayerSelector()
{
    // The parent is read first, since the node has none after its removal and the buttons go back
    // to it.
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    // A pop-up opened while this one faded out holds the buttons now: they stay with it.
    if (dynamic_cast<MainMenu*>(parent) && ZBButton::getInstance()->isRegistered(closeLayerBtn))
        ZBButton::getInstance()->changeLayer(this, parent);
    // This runs inside the timeline's callback, so the object must outlive its own removal.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}
