/*
 * Runs the player's side of the online battle screen: progress bars, avatars, and the catching and
 * sending of monsters. The scene nodes must be bound by name before onEnter or initElements runs,
 * since both use them unchecked. Catches and sends meet in the records of CatchMonsterDic:
 * catchMonster raises a slot's count, putMonsterSelector lowers it and passes a monster id to
 * OnlineSenders. Touches act on release, where panelTouchEnded slides the mirror field in or out,
 * tries the send buttons and then hands the release to the parent field. The field's
 * isOpponentShown tells which view is up.
 */
#include "versus/HudLayer_Battle_1P.h"

#include <algorithm>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "base/LegacyString.h"
#include "base/StringUtils.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"
#include "extension/ScrollView.h"
#include "label/Label.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterBase.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"
#include "versus/Battle_MenuLayer.h"
#include "versus/CatchMonsterInfoDTO.h"
#include "versus/GameScene_Battle_1P.h"
#include "versus/GameScene_Battle_2P.h"
#include "versus/OnlineSenders.h"

namespace {

// The monster id each catch slot sends, slots 1 to 5.
constexpr int kSlotMonsterIds[HudLayer_Battle_1P::kCatchSlots] = {90107, 90106, 90104, 90653, 90654};
// Tags inside the two lists' slot children.
constexpr int kSlotCounterTag = 1;
constexpr int kGetIconTag = 2;
// Equals the counter's tag without a clash: the button is looked up in the slot child, the send
// counter inside the button.
constexpr int kSendButtonTag = 1;
constexpr int kSendCoverTag = 2;
constexpr int kSendPictureTag = 3;
constexpr float kSlideSeconds = 0.5f;

// A bar progress timer over the picture at the frame's centre, empty.
e2d::ProgressTimer* addStrip(e2d::Sprite* frame, const char* picture, const e2d::Vec2& midpoint)
{
    // A picture that fails to load is replaced by an empty sprite, so the caller still gets a bar
    // to feed.
    e2d::Sprite* strip = e2d::Sprite::create(picture);
    e2d::ProgressTimer* bar = e2d::ProgressTimer::create(strip ? strip : e2d::Sprite::create());
    bar->setType(e2d::ProgressTimer::Type::BAR);
    bar->setMidpoint(midpoint);
    // Only the width follows the percentage; the midpoint's x picks the fixed edge, 1 for the
    // right and 0 for the left.
    bar->setBarChangeRate(e2d::Vec2(1, 0));
    bar->setPercentage(0.0f);
    const e2d::Size size = frame->getContentSize();
    bar->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
    frame->addChild(bar);
    frame->setOpacity(0);
    return bar;
}

// A null node counts as not hit, so callers need no check of their own.
bool inHudWorldBox(e2d::Node* node, const e2d::Vec2& worldPoint) { return node && touchreach::hits(node, worldPoint); }

void showSlotPicture(e2d::Node* node, int slot)
{
    screens::showPicture(dynamic_cast<e2d::Sprite*>(node), e2d::StringUtils::format("monster_%d.png", slot).c_str());
}

} // namespace

HudLayer_Battle_1P::~HudLayer_Battle_1P() = default;

// One table serves both the binding by name and the check after loading; a new scene node needs
// its entry here and a larger array size.
std::array<scenemembers::Slot, 15> HudLayer_Battle_1P::members()
{
    using scenemembers::slot;
    return {slot("skilItem1", skilItem1), slot("skilItem2", skilItem2), slot("skilItem3", skilItem3),
        slot("skilItem4", skilItem4), slot("quitGame", quitGame), slot("p1Icon", p1Icon), slot("p2Icon", p2Icon),
        slot("putMonsterListLayer", putMonsterListLayer), slot("monster_get_list", monster_get_list),
        slot("selfProgressBG", selfProgressBG), slot("selfProgressPoint", selfProgressPoint),
        slot("otherProgressBG", otherProgressBG), slot("otherProgressPoint", otherProgressPoint),
        slot("prompt1p", prompt1p), slot("prompt2p", prompt2p)};
}

bool HudLayer_Battle_1P::init()
{
    if (!e2d::Layer::init())
        return false;
    setSkillBtnArray(e2d::__Array::create());
    return true;
}

void HudLayer_Battle_1P::onEnter()
{
    e2d::Node::onEnter();
    listenToPanelTouches(false);
    addButton();
    initCatchMonsterLayer();
}

void HudLayer_Battle_1P::onExit() { e2d::Node::onExit(); }

// Names meant for another target are refused with false.
bool HudLayer_Battle_1P::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("HudLayer_Battle_1P", members(), name, node);
}

// Later methods use these nodes without null checks, so the whole set is checked here, once the
// file is loaded.
void HudLayer_Battle_1P::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("HudLayer_Battle_1P", members());
}

// quitGame is tested by its bounding box, which lies in its parent's space, and so takes the
// panel's point; the icons are tested with the world point.
void HudLayer_Battle_1P::panelTouchBegan(const TouchAt& at)
{
    const e2d::Vec2 world = at.touch->getLocation();
    // The battle gets only the release of a touch that starts on a control.
    if (quitGame->getBoundingBox().containsPoint(at.point) || inHudWorldBox(p1Icon, world) ||
        inHudWorldBox(p2Icon, world))
        swallowTouches(true);
}

void HudLayer_Battle_1P::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 world = at.touch->getLocation();
    GameScene_Battle_1P* local = field();
    if (local) {
        if (!local->isOpponentShown && inHudWorldBox(p2Icon, world))
            showOpponent();
        // The own icon hides the mirror again, also within the touch that just showed it.
        if (local->isOpponentShown && inHudWorldBox(p1Icon, world))
            hideOpponent();
    }
    // A copy: a send may change nothing of the list, but the walk stays safe if it does.
    const e2d::Vector<e2d::Node*> buttons = putMonsterListLayer->getChildren();
    // The child's tag is its slot number. A tag outside 1 to 5 finds no record in
    // putMonsterSelector, so such a child sends nothing.
    for (e2d::Node* child : buttons)
        if (inHudWorldBox(child, world))
            putMonsterSelector(child->getTag());
    // Comes after the icons and buttons, so the field handles the release with isOpponentShown
    // already up to date.
    if (local)
        local->onTouchEnded(at.touch, at.event);
    // Claiming lasts for one touch; left on, it would keep the next touch from the battle.
    swallowTouches(false);
}

// A cancelled touch neither slides the mirror nor sends a monster; the field is told and the claim
// is dropped.
void HudLayer_Battle_1P::panelTouchCancelled(const TouchAt& at)
{
    if (GameScene_Battle_1P* local = field())
        local->onTouchCancelled(at.touch, at.event);
    swallowTouches(false);
}

// Registers nothing: the HUD's controls are hit-tested in the panel touch methods instead.
void HudLayer_Battle_1P::addButton() { }

void HudLayer_Battle_1P::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

// Meant to run once for each HUD: every call adds new strips and avatar holders to the same nodes
// without removing earlier ones.
void HudLayer_Battle_1P::initElements(int)
{
    // The own bar fills from the right towards the left, the opponent's from the left.
    selfProgressBar = addStrip(selfProgressBG, "strip_1p_2.png", e2d::Vec2(1, 1));
    selfProgressPoint->setLocalZOrder(selfProgressBar->getLocalZOrder() + 1);
    otherProgressBar = addStrip(otherProgressBG, "strip_2p_2.png", e2d::Vec2(0, 0));
    otherProgressPoint->setLocalZOrder(selfProgressBar->getLocalZOrder() + 1);

    GameConfig* config = GameConfig::getInstance();
    if (FriendInfoDTO* self = config->getUserSelfDto())
        clipAvatar(p1Icon, self->getWeChatIcon());
    // The opponent is found by the number kept in GameConfig; with no number or no matching
    // record, p2Icon stays as the scene file made it.
    if (e2d::__String* other = config->getOtherUserPhoneNum())
        if (FriendInfoDTO* record = Battle_MenuLayer::findPlayer(other->getCString()))
            clipAvatar(p2Icon, record->getWeChatIcon());
}

// Nests the picture in a scroll view of the icon's size, which cuts off what sticks out. The
// larger of the two ratios is taken so that the picture covers the icon: for an 80 by 80 icon and
// a 160 by 100 picture they are 0.5 and 0.8, so it is drawn 128 by 80 and loses 24 at each side.
void HudLayer_Battle_1P::clipAvatar(e2d::Sprite* icon, e2d::Texture2D* picture)
{
    if (!picture)
        return;
    e2d::Sprite* sprite = e2d::Sprite::createWithTexture(picture);
    if (!sprite)
        return;
    const e2d::Size size = icon->getContentSize();
    e2d::LayerColor* holder = e2d::LayerColor::create(e2d::Color4B(0, 0, 0, 0), size.width, size.height);
    icon->addChild(holder);
    e2d::extension::ScrollView* view = e2d::extension::ScrollView::create();
    view->setViewSize(size);
    view->setContentSize(size);
    // The view serves only for clipping; with touches on, the player could drag the avatar.
    view->setTouchEnabled(false);
    e2d::Layer* container = e2d::Layer::create();
    view->setContainer(container);
    holder->addChild(view);
    container->addChild(sprite);
    sprite->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
    const e2d::Size own = sprite->getContentSize();
    // Guards the division; a picture without a size keeps its scale.
    if (own.width > 0 && own.height > 0)
        sprite->setScale(std::max(size.width / own.width, size.height / own.height));
    // Reached only once a picture is in place, so the early returns above leave the icon's own
    // image showing.
    icon->setOpacity(0);
}

int HudLayer_Battle_1P::slotMonsterId(int slot)
{
    return slot >= 1 && slot <= kCatchSlots ? kSlotMonsterIds[slot - 1] : 0;
}

// Class comes before id: a MonsterCharge fills slot 1 whatever its id, and subclasses count with
// their base. Only slot 2 goes by id; its four ids share one count, yet a send from it carries
// 90106, the slot's single entry in kSlotMonsterIds.
int HudLayer_Battle_1P::catchSlotOf(const MonsterBase* monster)
{
    if (!monster)
        return 0;
    if (dynamic_cast<const MonsterCharge*>(monster))
        return 1;
    if (dynamic_cast<const MonsterBarrier*>(monster))
        return 3;
    if (dynamic_cast<const MonsterWizard_1*>(monster))
        return 4;
    if (dynamic_cast<const MonsterWizard_2*>(monster))
        return 5;
    switch (monster->getMonsterID()) {
    case 90106:
    case 90606:
    case 91106:
    case 91206: return 2;
    default: return 0;
    }
}

CatchMonsterInfoDTO* HudLayer_Battle_1P::catchRecord(int slot) const
{
    if (!CatchMonsterDic || slot < 1 || slot > kCatchSlots)
        return nullptr;
    // Keys are the slot numbers as text, "1" to "5", just as initCatchMonsterLayer stores them.
    return dynamic_cast<CatchMonsterInfoDTO*>(CatchMonsterDic->objectForKey(std::to_string(slot)));
}

// Creates the records before walking the lists, because each list child looks its record up by tag
// to attach its labels. As onEnter calls this, entering again starts every count from 0.
void HudLayer_Battle_1P::initCatchMonsterLayer()
{
    setCatchMonsterDic(e2d::__Dictionary::create());
    for (int slot = 1; slot <= kCatchSlots; ++slot) {
        CatchMonsterInfoDTO* record = CatchMonsterInfoDTO::create();
        record->setMonsterCount(0);
        record->setMonsterID(slotMonsterId(slot));
        CatchMonsterDic->setObject(record, std::to_string(slot));
    }
    for (e2d::Node* child : monster_get_list->getChildren()) {
        const int slot = child->getTag();
        showSlotPicture(child->getChildByTag(kGetIconTag), slot);
        auto* counter = dynamic_cast<e2d::Label*>(child->getChildByTag(kSlotCounterTag));
        if (counter)
            counter->setString("0");
        if (CatchMonsterInfoDTO* record = catchRecord(slot))
            record->setCatchMonsterLabel(counter);
    }
    for (e2d::Node* child : putMonsterListLayer->getChildren()) {
        const int slot = child->getTag();
        e2d::Node* button = child->getChildByTag(kSendButtonTag);
        if (!button)
            continue;
        showSlotPicture(button->getChildByTag(kSendPictureTag), slot);
        if (CatchMonsterInfoDTO* record = catchRecord(slot)) {
            record->setPutMonsterLabel(dynamic_cast<e2d::Label*>(button->getChildByTag(kSlotCounterTag)));
            record->setPutMonsterEmptySpr(dynamic_cast<e2d::Sprite*>(button->getChildByTag(kSendCoverTag)));
        }
    }
}

// A monster that fits no slot gives slot 0, for which catchRecord returns null, so it is not
// counted.
void HudLayer_Battle_1P::catchMonster(const MonsterBase* monster)
{
    // A monster the opponent sent is never caught back.
    if (!monster || monster->getVsState() != MonsterBase::kVsOwnPlan)
        return;
    CatchMonsterInfoDTO* record = catchRecord(catchSlotOf(monster));
    if (!record)
        return;
    record->setMonsterCount(record->getMonsterCount() + 1);
    record->showCount();
}

// The count is lowered before the send and never drops below 0: with one monster left, the first
// release sends it and the next finds 0 and returns.
void HudLayer_Battle_1P::putMonsterSelector(int slot)
{
    CatchMonsterInfoDTO* record = catchRecord(slot);
    if (!record || record->getMonsterCount() < 1)
        return;
    record->setMonsterCount(record->getMonsterCount() - 1);
    record->showCount();
    OnlineSenders::get()->putMonsterSelector(slotMonsterId(slot));
}

GameScene_Battle_1P* HudLayer_Battle_1P::field() { return dynamic_cast<GameScene_Battle_1P*>(getParent()); }

// Needs a GameScene_Battle_1P parent, which panelTouchEnded has checked. MoveBy is relative, so
// the mirror is first placed one window width to the right: at a width of 960 it slides from 960
// to 0.
void HudLayer_Battle_1P::showOpponent()
{
    GameScene_Battle_1P* local = field();
    const float width = e2d::Director::getInstance()->getWinSize().width;
    if (e2d::Node* mirror = local->getOpponentScene()) {
        mirror->setPositionX(width);
        mirror->runAction(e2d::MoveBy::create(kSlideSeconds, e2d::Vec2(-width, 0.0f)));
        mirror->setVisible(true);
        if (auto* opponent = dynamic_cast<GameScene_Battle_2P*>(mirror))
            opponent->setTouchSwallowing(true);
    }
    // Set as the slide starts, not when it ends, so touches already follow the new view.
    local->isOpponentShown = true;
    monster_get_list->setVisible(false);
    putMonsterListLayer->setVisible(true);
    // The skill slots are hidden as a group, through the parent of skilItem1.
    if (e2d::Node* panel = skilItem1->getParent())
        panel->setVisible(false);
    prompt1p->setVisible(true);
    prompt2p->setVisible(false);
}

// Also relies on the caller's check of the field. Hide comes last in the sequence, so the mirror
// stays visible while it slides out.
void HudLayer_Battle_1P::hideOpponent()
{
    GameScene_Battle_1P* local = field();
    const float width = e2d::Director::getInstance()->getWinSize().width;
    if (e2d::Node* mirror = local->getOpponentScene()) {
        mirror->runAction(e2d::Sequence::create(
            e2d::MoveBy::create(kSlideSeconds, e2d::Vec2(width, 0.0f)), e2d::Hide::create(), nullptr));
        if (auto* opponent = dynamic_cast<GameScene*>(mirror))
            opponent->setTouchSwallowing(false);
    }
    monster_get_list->setVisible(true);
    putMonsterListLayer->setVisible(false);
    if (e2d::Node* panel = skilItem1->getParent())
        panel->setVisible(true);
    local->isOpponentShown = false;
    prompt1p->setVisible(false);
    prompt2p->setVisible(true);
}
