/*
 * Builds table cells from scene files and stacks them in a scroll view. Each cell class gives its
 * nib, reuse identifier and required outlets to initWithNib, which reads the scene; the accessors
 * then look the nodes up by name. Cells that open screens or belong to one refer to it weakly, so
 * a cell does not keep its screen alive. sectionHeader and stackRows are shared helpers for the
 * tables' owners.
 */
#include "accounts/StoryboardCells.h"

#include <algorithm>

#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "accounts/LoginViewController.h"
#include "accounts/RegistrationViewController.h"
#include "base/Log.h"
#include "label/Label.h"

namespace {

// Stores a weak reference to the parent; a null parent clears an earlier one.
void bound(PresentedScreen* parent, std::weak_ptr<PresentedScreen*>* into)
{
    *into = parent ? parent->weakSelf() : std::weak_ptr<PresentedScreen*>();
}

// The weak reference leads to a holder of the screen's pointer, so the result is null both when
// nothing was bound and when the holder is gone.
PresentedScreen* held(const std::weak_ptr<PresentedScreen*>& ref)
{
    auto locked = ref.lock();
    return locked ? *locked : nullptr;
}

} // namespace

StoryboardCell* StoryboardCell::createFromNib(const char* nib, const char* reuseIdentifier)
{
    auto* cell = new StoryboardCell();
    // The outlet list is empty, so any nib that can be read is accepted.
    if (!cell->initWithNib(nib, reuseIdentifier, {})) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool StoryboardCell::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    // Takes only nodes meant for this cell; for another target the name is refused and _scene
    // stays unchanged.
    return target == this && _scene.take(name, node);
}

bool StoryboardCell::initWithNib(
    const char* nib, const char* reuseIdentifier, std::initializer_list<const char*> outlets)
{
    if (!e2d::Layer::init())
        return false;
    _reuseIdentifier = reuseIdentifier;
    e2d::Node* root = _scene.read(nib, this);
    if (!root)
        return false;
    // A starting size only: the ranking table replaces it with the view's width and the row's
    // height.
    setContentSize(root->getContentSize());
    addChild(root);
    // Checked here because users such as RankViewController::makeCell write to the outlets without
    // testing them. On false, create() deletes the cell.
    return _scene.has(nib, outlets);
}

e2d::Label* StoryboardCell::label(const char* outlet) const { return _scene.get<e2d::Label>(outlet); }

e2d::Sprite* StoryboardCell::sprite(const char* outlet) const { return _scene.get<e2d::Sprite>(outlet); }

bool FriendsTableViewCell::init()
{
    return initWithNib(
        "FriendsTableViewCell.sbi", "friendsCell", {"icon", "name", "background", "rank", "highScore", "datetime"});
}

bool FriendsShareTableViewCell::init()
{
    return initWithNib("FriendsShareTableViewCell.sbi", "shareFriendsCell", {"icon", "name", "background"});
}

bool UserInfoTableViewCell::init() { return initWithNib("UserInfoCell.sbi", "infoCell", {"userName", "userIcon"}); }

void UserInfoTableViewCell::setParentController(PresentedScreen* parent) { bound(parent, &_parentController); }

PresentedScreen* UserInfoTableViewCell::parentController() const { return held(_parentController); }

bool UserLoginTableViewCell::init()
{
    return initWithNib("rank_login_cell.sbi", "loginCell", {"loginSelector", "registrationSelector"});
}

void UserLoginTableViewCell::setParentController(PresentedScreen* parent) { bound(parent, &_parentController); }

PresentedScreen* UserLoginTableViewCell::parentController() const { return held(_parentController); }

void UserLoginTableViewCell::loginSelector()
{
    PresentedScreen* parent = parentController();
    if (!parent)
        return;
    if (auto* screen = LoginViewController::create()) {
        // The new screen gets the cell's parent and not the cell, which is thrown away when the
        // table is rebuilt after a sign-in.
        screen->setParentController(parent);
        screen->present();
    }
}

void UserLoginTableViewCell::registrationSelector()
{
    PresentedScreen* parent = parentController();
    if (!parent)
        return;
    if (auto* screen = RegistrationViewController::create()) {
        screen->setParentController(parent);
        screen->present();
    }
}

bool UserInfo_IconCell::init() { return initWithNib("UserInfo_IconCell.sbi", "userinfo_icon", {}); }

bool UserInfo_NameCell::init() { return initWithNib("UserInfo_NameCell.sbi", "userinfo_name", {"nameLabel"}); }

bool UserInfo_PhoneNumCell::init()
{
    // Despite the nib's name, the outlet it must supply is the phone number's label.
    return initWithNib("UserInfo_PhotoCell.sbi", "userinfo_item", {"phoneNumberLabel"});
}

namespace storyboard {

e2d::Node* sectionHeader(const std::string& text, float width, float height, float labelY, float fontSize)
{
    auto* band = e2d::LayerColor::create(e2d::Color4B(236, 236, 232, 255), width, height);
    auto* label = e2d::Label::createWithSystemFont(text, "sans-serif", fontSize, e2d::Size(180, 24));
    if (label) {
        label->setAnchorPoint(e2d::Vec2(0, 1));
        // Positions count upwards from the band's bottom while labelY counts down from its top.
        // With the anchor at the label's top left corner, a band of 24 and labelY 0 give y 24, the
        // band's upper edge.
        label->setPosition(e2d::Vec2(10, height - labelY));
        label->setTextColor(e2d::Color4B(67, 76, 92, 255));
        label->setName("headerLabel");
        band->addChild(label);
    }
    return band;
}

void stackRows(e2d::extension::ScrollView* table, const std::vector<std::pair<e2d::Node*, float>>& rows)
{
    e2d::Node* container = table->getContainer();
    container->removeAllChildren();
    const e2d::Size view = table->getViewSize();
    float total = 0;
    for (const auto& row : rows)
        total += row.second;
    // Never less than the view, otherwise a short table would sit at the bottom. Rows of 24 and 60
    // in a view of 320 give a height of 320 and positions 296 and 236.
    const float height = std::max(total, view.height);
    container->setContentSize(e2d::Size(view.width, height));
    float y = height;
    for (const auto& row : rows) {
        // Subtracted before placing, because a row's position is its lower edge.
        y -= row.second;
        row.first->setPosition(e2d::Vec2(0, y));
        container->addChild(row.first);
    }
    table->updateInset();
    // Lines the container's top up with the view's top: a height of 372 in a view of 320 gives an
    // offset of -52, and a table that fits gives 0.
    table->setContentOffset(e2d::Vec2(0, view.height - height));
}

} // namespace storyboard
