/*
 * Stores the pictures and state flags of one level icon and builds its guide hand. The scene
 * loader passes named nodes to onAssignSBMemberVariable, which fills the picture fields that the
 * chapter page later shows, hides or animates. The touch handlers do nothing beyond claiming the
 * touch.
 */
#include "meta/CheckPointItem.h"

#include <cstring>

#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "toolkit/ScreenSupport.h"

CheckPointItem::~CheckPointItem() = default;

bool CheckPointItem::init()
{
    if (!e2d::Sprite::init())
        return false;
    setIsLock(false);
    setIsNewPoint(false);
    _targetHand = nullptr;
    return true;
}

void CheckPointItem::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, false, E2D_SCREEN_TOUCHES(CheckPointItem));
}

void CheckPointItem::onExit() { e2d::Node::onExit(); }

bool CheckPointItem::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name)
        return false;
    struct Member {
        const char* name;
        e2d::Sprite** field;
    };
    const Member members[] = {{"trySpr", &trySpr}, {"hardSpr", &hardSpr}, {"normalSpr", &normalSpr},
        {"easySpr", &easySpr}, {"lockSpr", &lockSpr}, {"newCheckPoint", &newCheckPoint}, {"pointNumSpr", &pointNumSpr},
        {"newTaskTag", &newTaskTag}};
    for (const Member& m : members) {
        if (std::strcmp(name, m.name) != 0)
            continue;
        *m.field = dynamic_cast<e2d::Sprite*>(node);
        // A matching name with a node of another kind leaves the field null, so users of the
        // pictures must test for null.
        if (!*m.field)
            e2d::log("level icon: the member %s is not a sprite; declined", name);
        return *m.field != nullptr;
    }
    return false;
}

void CheckPointItem::addTargetHand()
{
    // Clearing by tag first keeps a repeated call from stacking a second hand.
    while (e2d::Node* old = getChildByTag(kHandTag))
        old->removeFromParentAndCleanup(true);
    _targetHand = nullptr;
    e2d::Sprite* hand = e2d::Sprite::create("target_hand_1.png");
    if (!hand)
        return;
    const e2d::Size icon = getContentSize();
    const e2d::Size size = hand->getContentSize();
    hand->setPosition(e2d::Vec2(icon.width * 0.5f - size.width * 0.6f, icon.height * 0.5f - size.height * 0.6f));
    // A child is drawn at its parent's scale times its own, so dividing keeps the hand at 1.5
    // overall: an icon at 0.5 gives the hand 3.0. The test avoids dividing by zero.
    hand->setScale(getScale() != 0.0f ? 1.5f / getScale() : 1.5f);
    addChild(hand, 10, kHandTag);
    _targetHand = hand;
    hand->runAction(e2d::RepeatForever::create(screens::guideHandFrames(1)));
}

// The icon only claims touches; the map runs the hit test.
bool CheckPointItem::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void CheckPointItem::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void CheckPointItem::onTouchEnded(e2d::Touch*, e2d::Event*) { }

void CheckPointItem::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
