/*
 * Tracks one touch at a time over a set of items, highlighting the one under the finger and
 * activating it on release. Initialisation centres the menu, adds the items and registers a touch
 * listener. onTouchBegan() moves the state from waiting to tracking, onTouchMoved() shifts the
 * selection, and ending, cancelling or leaving the stage returns it to waiting. _selectedItem is a
 * plain pointer shared by these handlers and cleared when that item is removed.
 */
#include "2d/Menu.h"

#include "2d/EventDispatcher.h"
#include "2d/NodeServices.h"
#include "base/EventListenerTouch.h"

#include <cstdio>

namespace e2d {

Menu::~Menu() {}

Menu* Menu::create() { return Menu::create(nullptr, nullptr); }

Menu* Menu::create(MenuItem* item, ...)
{
    va_list args;
    va_start(args, item);
    Menu* ret = Menu::createWithItems(item, args);
    va_end(args);
    return ret;
}

Menu* Menu::createWithItems(MenuItem* item, va_list args)
{
    Vector<MenuItem*> items;
    // A null first item means an empty list, and the variable arguments are then not read.
    if (item) {
        items.pushBack(item);
        while (MenuItem* next = va_arg(args, MenuItem*))
            items.pushBack(next);
    }
    return Menu::createWithArray(items);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& arrayOfItems)
{
    Menu* ret = new Menu();
    if (ret->initWithArray(arrayOfItems)) {
        ret->autorelease();
        return ret;
    }
    ret->release();
    return nullptr;
}

bool Menu::init() { return initWithArray(Vector<MenuItem*>()); }

bool Menu::initWithArray(const Vector<MenuItem*>& arrayOfItems)
{
    if (!Layer::init())
        return false;
    _enabled = true;

    Size s = nodeservices::directorWinSize();
    // With the anchor ignored, the menu's origin itself lies at the position set below. In a 960 x
    // 640 window that is (480,320), so an item at (0,0) appears in the middle.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(s);
    setPosition(s.width / 2, s.height / 2);

    // Rising z-orders keep the list order, so where items overlap, a later one is in front.
    int z = 0;
    for (auto& item : arrayOfItems)
        addChild(item, z++);

    _selectedItem = nullptr;
    _state = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    // Without a dispatcher the menu still initialises but receives no touches. The closures hold a
    // bare this; the node's destructor removes its listeners.
    if (_eventDispatcher != nullptr) {
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    }
    return true;
}

std::string Menu::getDescription() const
{
    char buf[48];
    snprintf(buf, sizeof(buf), "<Menu | Tag = %d>", _tag);
    return buf;
}

void Menu::addChild(Node* child) { Layer::addChild(child); }

void Menu::addChild(Node* child, int zOrder) { Layer::addChild(child, zOrder); }

void Menu::addChild(Node* child, int zOrder, int tag) { Layer::addChild(child, zOrder, tag); }

void Menu::addChild(Node* child, int zOrder, const std::string& name) { Layer::addChild(child, zOrder, name); }

void Menu::removeChild(Node* child, bool cleanup)
{
    // The pointer does not keep the item alive, so it is dropped before removal; otherwise the
    // next move or end of the touch would use it.
    if (child == _selectedItem)
        _selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::onEnter() { Layer::onEnter(); }

void Menu::onExit()
{
    // Leaving in mid-touch takes the highlight off and resets the state, since a menu still
    // tracking would refuse touches after it comes back.
    if (_state == State::TRACKING_TOUCH) {
        if (_selectedItem) {
            _selectedItem->unselected();
            _selectedItem = nullptr;
        }
        _state = State::WAITING;
    }
    Layer::onExit();
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    // The state test also turns away a second finger while the first is being tracked.
    if (_state != State::WAITING || !_visible || !_enabled)
        return false;
    // Hiding an ancestor does not change this node's own flag, so the whole parent chain is
    // checked.
    for (Node* c = _parent; c != nullptr; c = c->getParent()) {
        if (!c->isVisible())
            return false;
    }
    _selectedItem = getItemForTouch(touch);
    if (_selectedItem == nullptr)
        return false;
    _state = State::TRACKING_TOUCH;
    _selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    MenuItem* current = getItemForTouch(touch);
    if (current == _selectedItem)
        return;
    if (_selectedItem)
        _selectedItem->unselected();
    // May become null when the finger slides off. Tracking goes on, so sliding back selects an
    // item again, while releasing outside activates nothing.
    _selectedItem = current;
    if (_selectedItem)
        _selectedItem->selected();
}

void Menu::onTouchEnded(Touch*, Event*)
{
    // An item's callback may remove the menu; keep it alive until the end.
    retain();
    if (_selectedItem) {
        // The highlight goes off before the callback runs, because the callback may remove the
        // item.
        _selectedItem->unselected();
        _selectedItem->activate();
    }
    _state = State::WAITING;
    release();
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    retain();
    // A cancelled touch takes the highlight off without activating the item.
    if (_selectedItem)
        _selectedItem->unselected();
    _state = State::WAITING;
    release();
}

MenuItem* Menu::getItemForTouch(Touch* touch)
{
    Vec2 location = nodeservices::touchLocation(touch);
    // Walks the children backwards, so that the front one wins once they are sorted. Children that
    // are not menu items are skipped by the cast.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        MenuItem* child = dynamic_cast<MenuItem*>(*it);
        if (child == nullptr || !child->isVisible() || !child->isEnabled())
            continue;
        Vec2 local = child->convertToNodeSpace(location);
        Rect r = child->rect();
        // The touch is in the item's own space, whose origin is its lower left corner, so only the
        // size of rect() is of use.
        r.origin = Vec2::ZERO;
        if (r.containsPoint(local))
            return child;
    }
    return nullptr;
}

} // namespace e2d
