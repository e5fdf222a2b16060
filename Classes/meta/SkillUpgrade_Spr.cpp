/*
 * Shows a weapon's figures before and after an upgrade, read from a fixed table of levels. The
 * skill id and the new level must be set between creation and entering the scene, because entering
 * fills the labels from them. The table lookup is static and also serves the weapon info pop-up.
 * When the "fadeout" timeline ends, the pop-up takes itself off its parent.
 */
#include "meta/SkillUpgrade_Spr.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data/tables/WeaponPictures.h"
#include "label/Label.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr int kFigureLevels = 9;

// One figure of a weapon over its levels: values[i] belongs to level i + 1, so values[0] is level
// 1.
struct WeaponFigureRow {
    int skill;
    int which;
    float values[kFigureLevels];
};

const WeaponFigureRow kWeaponFigureRows[] = {
    {1, 1, {20, 33, 55, 72, 90, 118, 150, 190, 240}},
    {2, 1, {60, 75, 90, 120, 180, 230, 290, 360, 440}},
    {2, 2, {4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {3, 1, {100, 300, 500, 800, 1150, 1550, 2000, 2500, 3000}},
    {4, 1, {32, 100, 178, 256, 354, 452, 560, 668, 786}},
};

void setFigureText(e2d::Label* label, const std::string& text)
{
    if (label)
        label->setString(text);
}

void hideFigureNode(e2d::Node* node)
{
    if (node)
        node->setVisible(false);
}

} // namespace

float SkillUpgrade_Spr::figure(int skillId, int which, int index)
{
    // An index outside the table gives 0 instead of reading past the array; the upgrade result
    // relies on this at level 1, where its "before" index is -1.
    if (index < 0 || index >= kFigureLevels)
        return 0.0f;
    for (const WeaponFigureRow& f : kWeaponFigureRows)
        if (f.skill == skillId && f.which == which)
            return f.values[index];
    return 0.0f;
}

std::string SkillUpgrade_Spr::figureText(int skillId, int which, int index)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", figure(skillId, which, index));
    return text;
}

SkillUpgrade_Spr::~SkillUpgrade_Spr() = default;

bool SkillUpgrade_Spr::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setBoxLevel(0);
    setIsLock(false);
    return true;
}

bool SkillUpgrade_Spr::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("lab1", lab1), slot("lab2", lab2), slot("lab3", lab3),
        slot("lab4", lab4), slot("introduction1", introduction1), slot("introduction2", introduction2),
        slot("arrow1", arrow1), slot("arrow2", arrow2)};
    return target == this && scenemembers::assign("SkillUpgrade_Spr", members, name, node);
}

void SkillUpgrade_Spr::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, false, E2D_SCREEN_TOUCHES(SkillUpgrade_Spr));
    // As the delegate, this object is told when "fadeout" ends, which is what removes it.
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
    initSkillUpgrade_Spr();
}

void SkillUpgrade_Spr::onExit() { e2d::Node::onExit(); }

void SkillUpgrade_Spr::initSkillUpgrade_Spr()
{
    const std::string caption = tables::upgradeFigurePicture(_boxID);
    // A skill without a caption picture leaves the labels and arrows as the scene file has them.
    if (caption.empty())
        return;
    // "Before" a level is the figure of the level under it (0 before level 1: no index).
    const int after = _boxLevel - 1;
    const int before = after - 1;
    // For skill 2 at level 3, before is 1 and after is 2: lab1 reads 75 and lab2 reads 90.
    setFigureText(lab1, figureText(_boxID, 1, before));
    setFigureText(lab2, figureText(_boxID, 1, after));
    screens::showPicture(introduction1, caption.c_str());
    if (_boxID == 2) {
        // The second pair runs the other way round: lab4 takes the old figure and lab3 the new
        // one, 5 and 6 at level 3.
        setFigureText(lab4, figureText(_boxID, 2, before));
        setFigureText(lab3, figureText(_boxID, 2, after));
        screens::showPicture(introduction2, "skill_upgrade_3.png");
        return;
    }
    hideFigureNode(introduction2);
    hideFigureNode(arrow2);
    hideFigureNode(lab3);
    hideFigureNode(lab4);
}

void SkillUpgrade_Spr::visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags)
{
    _fade.visit(this, renderer, [&] { e2d::Sprite::visit(renderer, parentTransform, parentFlags); });
}

void SkillUpgrade_Spr::completedAnimationSequenceNamed(const char* name)
{
    e2d::Node* parent = getParent();
    if (!name || std::strcmp(name, "fadeout") != 0 || !parent)
        return;
    // Removal may drop the last reference while the animation callback still runs in this object,
    // so it is kept until the frame ends.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

bool SkillUpgrade_Spr::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void SkillUpgrade_Spr::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void SkillUpgrade_Spr::onTouchEnded(e2d::Touch*, e2d::Event*)
{
    if (_touchListener)
        _touchListener->setSwallowTouches(false);
}

void SkillUpgrade_Spr::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
