/*
 * Keeps the upgrade rows in step with the saved gold, skill levels and normal-shell state.
 * readRowInputs takes a snapshot, initUpgradeItemLayer stores it in _builtFrom and rebuilds the
 * rows, and update compares the two to decide on another rebuild. The touch buttons follow the
 * screen on top: openSkillInfoAt passes them to the info pop-up, and closeLayerSelector passes
 * them to the parent before the panel is removed.
 */
#include "meta/MainMenu.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "base/Log.h"
#include "data/UserData.h"
#include "meta/MaskChooseLayer.h"
#include "meta/MenuPopupSupport.h"
#include "meta/Skill_Info_Spr.h"
#include "meta/UpgradeItem.h"
#include "screens/Banner_Up.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

bool MainMenu::init()
{
    if (!e2d::Layer::init())
        return false;
    _banner = nullptr;
    return true;
}

std::vector<scenemembers::Slot> MainMenu::members()
{
    using scenemembers::slot;
    return {slot("upgradeItemLayer", upgradeItemLayer), slot("bg_mask", bg_mask), slot("closeLayerBtn", closeLayerBtn)};
}

void MainMenu::onEnter()
{
    ScenePanel::onEnter();
    // Once the first battle's guide is past its third step the normal shell can be upgraded.
    UserData* data = UserData::getInstance();
    // Runs before the rows are built, so the first build already sees state 2. A state other than
    // 1 is left as it is.
    if (data->getGameBeginGuideState() >= 3 && data->getNormalBulletUpgradeState() == 1)
        data->setNormalBulletUpgradeState(2);
    initUpgradeItemLayer();
    _figures.changed();
    scheduleUpdate();
}

bool MainMenu::RowInputs::operator==(const RowInputs& other) const
{
    // The arrays are compared element by element, since == on them would compare addresses.
    return gold == other.gold && std::equal(std::begin(levels), std::end(levels), std::begin(other.levels)) &&
        normalShellState == other.normalShellState;
}

MainMenu::RowInputs MainMenu::readRowInputs()
{
    UserData* data = UserData::getInstance();
    RowInputs inputs;
    inputs.gold = data->getUserMoney();
    // Skill ids start at 1 and the array at 0: skill 4 lands in levels[3]. Another skill needs a
    // longer array as well as a higher bound here.
    for (int skill = 1; skill <= 4; ++skill)
        inputs.levels[skill - 1] = UpgradeItem::savedSkillLevel(skill);
    inputs.normalShellState = data->getNormalBulletUpgradeState();
    return inputs;
}

void MainMenu::update(float)
{
    // Only a change of what the rows show rebuilds them: a rebuild restarts the guide hand.
    if (_figures.changed() && !(readRowInputs() == _builtFrom))
        initUpgradeItemLayer();
}

void MainMenu::addButton()
{
    screens::registerButton(
        closeLayerBtn, [this] { layerMoveOutSelector(); }, "login_close_2.png", "login_close.png");
}

void MainMenu::layerMoveOutSelector() { playFadeout(); }

void MainMenu::closeLayerSelector()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    // The mask list takes its own way out: its new-mask tag is checked and the banner steps below
    // are passed over.
    if (auto* masks = dynamic_cast<MaskChooseLayer*>(parent)) {
        masks->checkNewMaskTag();
        menupopup::keepUntilFrameEnd(this);
        parent->removeChild(this, true);
        return;
    }
    menupopup::reviveBanner(parent);
    if (BannerUp_Layer1* banner = menupopup::bannerOf(parent)) {
        banner->checkMainTaskStateSelector();
        banner->maintask10057Guide();
    }
    // Must come before removeChild, which drops the parent's reference to the panel while this
    // method is still running.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

void MainMenu::initUpgradeItemLayer()
{
    if (!upgradeItemLayer)
        return;
    // The snapshot is taken before the rows are built, so a value changed during the rebuild
    // differs from _builtFrom and can still trigger another one.
    _builtFrom = readRowInputs();
    // A copy: a row's rebuild may open pop-ups, but never on this layer.
    const e2d::Vector<e2d::Node*> rows = upgradeItemLayer->getChildren();
    for (e2d::Node* child : rows) {
        if (auto* row = dynamic_cast<UpgradeItem*>(child))
            row->initUpgradeItemInfo(row->getTag(), this);
        else
            e2d::log("upgrade panel: a child of upgradeItemLayer is no upgrade row; skipped");
    }
}

void MainMenu::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

void MainMenu::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    openSkillInfoAt(point);
}

void MainMenu::openSkillInfoAt(const e2d::Vec2& point)
{
    if (!upgradeItemLayer)
        return;
    UpgradeItem* chosen = nullptr;
    for (e2d::Node* child : upgradeItemLayer->getChildren()) {
        auto* row = dynamic_cast<UpgradeItem*>(child);
        if (row && row->showSkillInfoBtn && touchreach::hits(row->showSkillInfoBtn, point)) {
            chosen = row;
            break;
        }
    }
    if (!chosen || !chosen->getItemDto())
        return;
    const int skill = chosen->getItemDto()->getSkillID();
    const int level = UpgradeItem::savedSkillLevel(skill);
    // Even the longest int fits: 11 characters of prefix, 11 of number, 4 of suffix and the end
    // mark make 27.
    char file[32];
    std::snprintf(file, sizeof file, "Skill_Info_%d.sbi", skill);
    auto* info = dynamic_cast<Skill_Info_Spr*>(screens::openScreenFile(file));
    if (!info) {
        e2d::log("upgrade panel: \"%s\" holds no skill-info pop-up", file);
        return;
    }
    info->setBoxID(skill);
    // A saved level below 1 is shown as level 1; a saved 3 stays 3.
    info->setBoxLevel(level < 1 ? 1 : level);
    ZBButton::getInstance()->changeLayer(this, info);
    info->setPosition(e2d::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    addChild(info);
}
