/*
 * Keeps a list of button sprites and turns a touch's begin, move, end and cancel into pressed
 * looks, a click and a delayed callback. touchesBegin puts the entries to rest, presses the first
 * enabled one it finds under the point and marks it; touchesEnd fires an entry only if it has that
 * mark. Firing takes two steps: fireLater queues a short delay on the sprite, then pressDown runs
 * the callback if the entry is still listed. _pendingButton names the released entry in between.
 */
#include "toolkit/ZBButton.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionManager.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "audio/SimpleAudioEngine.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "toolkit/TouchReach.h"

using e2d::Action;
using e2d::Rect;
using e2d::Sprite;
using e2d::SpriteFrame;
using e2d::Vec2;

namespace {

ZBButton::ClickPlayer s_clickPlayer;

void playClick()
{
    if (s_clickPlayer) {
        s_clickPlayer("UI_click.mp3");
        return;
    }
    SoundKit::SimpleAudioEngine::getInstance()->playEffect("UI_click.mp3", false, 1.0f, 0.0f, 1.0f);
}

// A frame covering the whole texture of an image file; null (logged) when it cannot be loaded.
SpriteFrame* wholeImageFrame(e2d::__String* file)
{
    if (!file) return nullptr;
    e2d::Texture2D* texture = e2d::Director::getInstance()->getTextureCache()->addImage(file->getCString());
    if (!texture) {
        e2d::log("ZBButton: cannot load the button image %s", file->getCString());
        return nullptr;
    }
    const e2d::Size size = texture->getContentSize();
    return SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

// The sprite's box in its parent's space with the origin taken to world space; the parent's
// own scale is not applied to the size.
Rect hitBox(ButtonConfigDTO* entry)
{
    Sprite* sprite = entry->getButton();
    Rect box = sprite->getBoundingBox();
    if (e2d::Node* parent = sprite->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

// A null frame leaves the present picture, so a button whose pressed image is missing still
// shrinks when pressed.
void showFrame(ButtonConfigDTO* entry, SpriteFrame* frame)
{
    if (frame) entry->getButton()->setSpriteFrame(frame);
}

// An entry runs the same action object again and again, so it must be off the manager before its
// next run.
void removeRunning(ButtonConfigDTO* entry, Action* action)
{
    if (!action) return;
    if (e2d::ActionManager* manager = entry->getButton()->getActionManager()) manager->removeAction(action);
}

} // namespace

// ---- ButtonConfigDTO ----

ButtonConfigDTO* ButtonConfigDTO::create()
{
    auto* entry = new ButtonConfigDTO();
    entry->setButtonBaseScale(1.0f);
    entry->autorelease();
    return entry;
}

ButtonConfigDTO::ButtonConfigDTO()
    : _button(nullptr), _normalFrame(nullptr), _selectedFrame(nullptr), _unAvailableFrame(nullptr),
      _callBack(nullptr), _selectedAni(nullptr), _unSelectedAni(nullptr), _buttonPos(0, 0), _isEnable(false),
      _isBeginTouch(false), _buttonBaseScale(1.0f)
{
}

ButtonConfigDTO::~ButtonConfigDTO()
{
    setButton(nullptr);
    setNormalFrame(nullptr);
    setSelectedFrame(nullptr);
    setUnAvailableFrame(nullptr);
    setCallBack(nullptr);
    setSelectedAni(nullptr);
    setUnSelectedAni(nullptr);
}

void ButtonConfigDTO::setButton(Sprite* button) { _button = button; }
void ButtonConfigDTO::setNormalFrame(SpriteFrame* frame) { _normalFrame = frame; }
void ButtonConfigDTO::setSelectedFrame(SpriteFrame* frame) { _selectedFrame = frame; }
void ButtonConfigDTO::setUnAvailableFrame(SpriteFrame* frame) { _unAvailableFrame = frame; }
void ButtonConfigDTO::setCallBack(Action* action) { _callBack = action; }
void ButtonConfigDTO::setSelectedAni(Action* action) { _selectedAni = action; }
void ButtonConfigDTO::setUnSelectedAni(Action* action) { _unSelectedAni = action; }

// ---- ZBButton ----

ZBButton* ZBButton::getInstance()
{
    static ZBButton* s_manager = new ZBButton();
    return s_manager;
}

void ZBButton::setClickPlayer(const ClickPlayer& player) { s_clickPlayer = player; }

ZBButton::ZBButton() : _pressedButton(nullptr), _pendingButton(nullptr), _buttonArray(nullptr), _isTouching(false)
{
    setButtonArray(e2d::__Array::create());
}

ZBButton::~ZBButton() { setButtonArray(nullptr); }

void ZBButton::setButtonArray(e2d::__Array* array) { _buttonArray = array; }

// What the sprite shows now becomes its resting state: frame, scale and position are read here and
// put back later, so register it at rest, and again after moving it. The list is not searched for
// the sprite; a second call adds a second entry, and lookups find the first.
void ZBButton::addButton(Sprite* button, Action* callBack, Action* selectedAni, Action* unSelectedAni,
                         e2d::__String* selectedImage, e2d::__String* unAvailableImage)
{
    if (!button) {
        e2d::log("ZBButton: a null sprite cannot be a button");
        return;
    }
    ButtonConfigDTO* entry = ButtonConfigDTO::create();
    entry->setButton(button);
    entry->setCallBack(callBack);
    entry->setNormalFrame(button->displayFrame());
    entry->setIsEnable(true);
    entry->setIsBeginTouch(false);
    // The Y scale stands for both axes, since setScale puts it back on both; a button needs a
    // uniform scale.
    entry->setButtonBaseScale(button->getScaleY());
    entry->setSelectedFrame(wholeImageFrame(selectedImage));
    entry->setUnAvailableFrame(wholeImageFrame(unAvailableImage));
    entry->setSelectedAni(selectedAni);
    entry->setUnSelectedAni(unSelectedAni);
    entry->setButtonPos(button->getPosition());
    _buttonArray->addObject(entry);
}

void ZBButton::letGoOfPressed()
{
    ButtonConfigDTO* pressed = _pressedButton;
    _pressedButton = nullptr;
    if (!pressed)
        return;
    // A button taken from the list while held would keep the pressed look, and a screen that
    // registers it again would take that look and scale as its normal ones.
    showFrame(pressed, pressed->getNormalFrame());
    pressed->getButton()->setScale(pressed->getButtonBaseScale());
}

ButtonConfigDTO* ZBButton::entryOf(const Sprite* button) const
{
    for (e2d::Ref* object : *_buttonArray) {
        auto* entry = static_cast<ButtonConfigDTO*>(object);
        if (entry->getButton() == button)
            return entry;
    }
    return nullptr;
}

void ZBButton::removeButton(Sprite* button)
{
    ButtonConfigDTO* entry = entryOf(button);
    if (!entry)
        return;
    // Let go first: _pressedButton holds no reference, and taking the entry from the list may free
    // it.
    if (entry == _pressedButton)
        letGoOfPressed();
    _buttonArray->removeObject(entry);
}

bool ZBButton::isRegistered(const Sprite* button) const { return entryOf(button) != nullptr; }

void ZBButton::removeAllbutton()
{
    letGoOfPressed();
    _buttonArray->removeAllObjects();
}

// A delegate decides itself what it unregisters, any other node has the whole list emptied, and a
// null `from` removes nothing. When `to` is no delegate the method stops there and adds no
// buttons.
void ZBButton::changeLayer(e2d::Node* from, e2d::Node* to)
{
    if (from) {
        if (auto* delegate = dynamic_cast<ZBButtonDelegate*>(from)) {
            delegate->removeButton();
        } else {
            removeAllbutton();
        }
    }
    auto* delegate = to ? dynamic_cast<ZBButtonDelegate*>(to) : nullptr;
    if (!delegate) return;
    letGoOfPressed();
    _pendingButton = nullptr;
    delegate->addButton();
}

// Searches in the order of registration, so where two buttons of one screen overlap, the earlier
// registered wins, whichever is drawn on top. Disabled entries are returned too; the callers check
// getIsEnable.
ButtonConfigDTO* ZBButton::entryAt(const Vec2& point)
{
    // A button hidden, faded out, scrolled out of its list's window or under a pop-up is not
    // where the player touched, however its box lies.
    for (e2d::Ref* object : *_buttonArray) {
        auto* entry = static_cast<ButtonConfigDTO*>(object);
        if (hitBox(entry).containsPoint(point) && touchreach::drawnAt(entry->getButton(), point))
            return entry;
    }
    return nullptr;
}

// Looks for the entry, not its sprite: a sprite taken out and registered again has a new entry, so
// a firing still pending for the old one does not run.
bool ZBButton::contains(ButtonConfigDTO* entry) const { return _buttonArray->containsObject(entry); }

// Puts the whole list to rest, not just the held button, and is also the first step of
// touchesBegin and changeNewBtn. A firing already queued by fireLater is a separate action and is
// not stopped, though _pendingButton is cleared.
void ZBButton::touchesCancel(Vec2 point)
{
    (void)point;
    _pressedButton = nullptr;
    _pendingButton = nullptr;
    for (e2d::Ref* object : *_buttonArray) {
        auto* entry = static_cast<ButtonConfigDTO*>(object);
        Sprite* sprite = entry->getButton();
        if (entry->getSelectedAni()) sprite->stopAction(entry->getSelectedAni());
        if (entry->getUnSelectedAni()) sprite->stopAction(entry->getUnSelectedAni());
        if (entry->getCallBack()) sprite->stopAction(entry->getCallBack());
        sprite->setPosition(entry->getButtonPos());
        if (entry->getIsEnable()) {
            showFrame(entry, entry->getNormalFrame());
        } else if (entry->getUnAvailableFrame()) {
            showFrame(entry, entry->getUnAvailableFrame());
        } else {
            continue;  // no unavailable look: frame and scale stay as they are
        }
        sprite->setScale(entry->getButtonBaseScale());
    }
}

void ZBButton::press(ButtonConfigDTO* entry)
{
    Sprite* sprite = entry->getButton();
    playClick();
    // Worked out from the base scale, not the present one, so repeated presses do not shrink it
    // further: a base of 0.8 gives 0.76 each time.
    sprite->setScale(static_cast<float>(entry->getButtonBaseScale() * 0.95));
    showFrame(entry, entry->getSelectedFrame());
    _pressedButton = entry;
    if (Action* animation = entry->getSelectedAni()) {
        removeRunning(entry, animation);
        sprite->runAction(animation);
    }
}

bool ZBButton::touchesBegin(Vec2 point)
{
    touchesCancel(point);
    _isTouching = true;
    // The mark is cleared on all entries and then set on one at most, so a release can fire only
    // the button this touch began on.
    for (e2d::Ref* object : *_buttonArray) static_cast<ButtonConfigDTO*>(object)->setIsBeginTouch(false);
    ButtonConfigDTO* entry = entryAt(point);
    if (!entry || !entry->getIsEnable()) return false;
    entry->setIsBeginTouch(true);
    press(entry);
    return true;
}

// Presses much as press does but leaves the begin mark alone: a button slid onto looks pressed and
// clicks, yet its release fires nothing unless the touch began on it.
bool ZBButton::changeNewBtn(Vec2 point)
{
    touchesCancel(point);
    _isTouching = true;
    ButtonConfigDTO* entry = entryAt(point);
    if (!entry || !entry->getIsEnable()) return false;
    Sprite* sprite = entry->getButton();
    playClick();
    // This path shows the frame before it scales.
    showFrame(entry, entry->getSelectedFrame());
    sprite->setScale(static_cast<float>(entry->getButtonBaseScale() * 0.95));
    _pressedButton = entry;
    if (Action* animation = entry->getSelectedAni()) {
        removeRunning(entry, animation);
        sprite->runAction(animation);
    }
    return true;
}

bool ZBButton::touchesMoved(Vec2 point)
{
    if (!_isTouching) return false;
    if (ButtonConfigDTO* pressed = _pressedButton) {
        if (hitBox(pressed).containsPoint(point) && touchreach::drawnAt(pressed->getButton(), point))
            return true;
        Sprite* sprite = pressed->getButton();
        showFrame(pressed, pressed->getNormalFrame());
        sprite->setScale(pressed->getButtonBaseScale());
        sprite->setColor(e2d::Color3B::WHITE);
        if (Action* animation = pressed->getUnSelectedAni()) {
            removeRunning(pressed, animation);
            sprite->runAction(animation);
        }
        _pressedButton = nullptr;
    }
    changeNewBtn(point);
    // False even when changeNewBtn has just pressed another button; true means only that the
    // finger is still on the held one.
    return false;
}

// The delay is an action on the button's own sprite. If that sprite's actions are stopped before
// it ends, pressDown does not run, and _pendingButton stays set until touchesCancel or a
// changeLayer to a delegate clears it.
void ZBButton::fireLater(ButtonConfigDTO* entry)
{
    touchreach::noteHit(entry->getButton(), _releasePoint);
    // Keeps the entry alive while its delayed firing is pending.
    const e2d::RefPtr<ButtonConfigDTO> held(entry);
    entry->getButton()->runAction(e2d::Sequence::createWithTwoActions(
        e2d::DelayTime::create(0.016666668f),
        e2d::CallFuncN::create([held](e2d::Node* node) { ZBButton::getInstance()->pressDown(node, held.get()); })));
}

bool ZBButton::touchesEnd(Vec2 point)
{
    if (!_isTouching) return false;
    _isTouching = false;
    _releasePoint = point;
    if (ButtonConfigDTO* pressed = _pressedButton) {
        // Tested again at the release, as the button may have been hidden or covered since the
        // press.
        const bool inside = hitBox(pressed).containsPoint(point) && touchreach::drawnAt(pressed->getButton(), point);
        Sprite* sprite = pressed->getButton();
        showFrame(pressed, pressed->getNormalFrame());
        sprite->setScale(pressed->getButtonBaseScale());
        removeRunning(pressed, pressed->getSelectedAni());
        if (Action* animation = pressed->getUnSelectedAni()) {
            removeRunning(pressed, animation);
            sprite->runAction(animation);
        }
        _pressedButton = nullptr;
        if (inside) {
            if (!_pendingButton) {
                _pendingButton = pressed;
                // Example: a touch begins on A, slides to B and back to A; A is held again and
                // still has its mark, so it fires. Released on B instead, B has no mark: the
                // release is taken but nothing runs.
                if (pressed->getIsBeginTouch()) fireLater(pressed);
            }
            return true;
        }
    }
    // Reached with no held button or a release off it. A touch that began on A, slid to empty
    // space and is released on A with no move in between still fires here.
    ButtonConfigDTO* entry = entryAt(point);
    if (!entry) return false;
    // A disabled button still takes the release, so the caller gets true, but its look is left
    // alone.
    if (!entry->getIsEnable()) return true;
    showFrame(entry, entry->getNormalFrame());
    entry->getButton()->setScale(entry->getButtonBaseScale());
    removeRunning(entry, entry->getSelectedAni());
    removeRunning(entry, entry->getUnSelectedAni());
    entry->getButton()->setPosition(entry->getButtonPos());
    if (_pendingButton) return true;
    _pendingButton = entry;
    if (!entry->getIsBeginTouch()) return true;
    entry->setIsBeginTouch(false);
    fireLater(entry);
    return true;
}

// Last step of a firing. The queued lambda keeps the entry alive, so being in the list, not
// lifetime, decides whether the callback runs.
void ZBButton::pressDown(e2d::Node* node, ButtonConfigDTO* entry)
{
    (void)node;
    if (!entry) return;
    // Taken from the list while its firing was pending (its screen handed the buttons on or
    // removed it): the callback does not run.
    if (contains(entry) && entry->getCallBack()) entry->getButton()->runAction(entry->getCallBack());
    _pendingButton = nullptr;
}
