/*
 * Joins a button to a platform text field: the button base draws the background and reports taps,
 * while the text, keyboard and labels belong to the implementation object that the box creates in
 * its init and deletes in its destructor. Most setters store or apply a value here and then pass
 * it on, so both sides hold the same geometry and settings. A tap opens the keyboard through the
 * implementation, and keyboard notices come back here to be turned into a distance by which the
 * view moves. The implementation is null before init and during destruction, so the forwarding
 * methods test it first.
 */
#include "extension/EditBox.h"

#include "extension/EditBoxImpl.h"
#include "extension/Scale9Sprite.h"
#include "math/AffineTransform.h"

namespace e2d {
namespace extension {

namespace {

// In seconds, so an entered box realigns its text field about ten times a second.
const float kFollowInterval = 0.1f;
// Room kept between the keyboard and the box.
const float kKeyboardMargin = 4.0f;

// The box's rectangle in world coordinates.
Rect worldRect(Node* node)
{
    // The rectangle starts at (0, 0) because the transform already accounts for the node's
    // position and anchor.
    const Size size = node->getContentSize();
    return RectApplyTransform(Rect(0, 0, size.width, size.height), node->getNodeToWorldTransform());
}

} // namespace

// The null implementation matters during init: the button base may call the overridden setters
// before the implementation has been made.
EditBox::EditBox()
    : _editBoxImpl(nullptr)
    , _delegate(nullptr)
    , _editBoxInputMode(InputMode::SINGLE_LINE)
    , _editBoxInputFlag(InputFlag::INTIAL_CAPS_ALL_CHARACTERS)
    , _maxLength(0)
    , _adjustHeight(0.0f)
{
}

EditBox::~EditBox()
{
    // Giving the keyboard up on the way sends a hide notice to this box too: it must find
    // no implementation by then.
    EditBoxImpl* impl = _editBoxImpl;
    _editBoxImpl = nullptr;
    delete impl;
}

// Returns null when init fails; the box is then deleted directly, since it has not been
// autoreleased yet. A state without its own background falls back to the normal one.
EditBox* EditBox::create(const Size& size, Scale9Sprite* pNormal9SpriteBg, Scale9Sprite* pPressed9SpriteBg,
                         Scale9Sprite* pDisabled9SpriteBg)
{
    EditBox* box = new EditBox();
    if (!box->initWithSizeAndBackgroundSprite(size, pNormal9SpriteBg)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    if (pPressed9SpriteBg != nullptr)
        box->setBackgroundSpriteForState(pPressed9SpriteBg, State::HIGH_LIGHTED);
    if (pDisabled9SpriteBg != nullptr)
        box->setBackgroundSpriteForState(pDisabled9SpriteBg, State::DISABLED);
    return box;
}

// The base comes first, then the implementation, and the size and position last, so that those
// setters reach both. On failure a half-built implementation stays in its field and the destructor
// deletes it.
bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* pPressed9SpriteBg)
{
    if (!ControlButton::initWithBackgroundSprite(pPressed9SpriteBg))
        return false;
    _editBoxImpl = __createSystemEditBox(this);
    if (_editBoxImpl == nullptr || !_editBoxImpl->initWithSize(size))
        return false;
    _editBoxImpl->setInputMode(static_cast<int>(InputMode::ANY));
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    setPosition(Vec2(0, 0));
    // Despite the action's name, the keyboard opens when a touch is released inside the box, not
    // when it goes down.
    addTargetWithActionForControlEvent(this, E2D_CONTROL_SELECTOR(EditBox::touchDownAction),
                                       Control::EventType::TOUCH_UP_INSIDE);
    return true;
}

void EditBox::touchDownAction(Ref*, Control::EventType)
{
    if (_editBoxImpl != nullptr)
        _editBoxImpl->openKeyboard();
}

// The delegate is borrowed, not owned: the destructor leaves it alone. The implementation's copy
// is the one that receives the editing reports.
void EditBox::setDelegate(EditBoxDelegate* pDelegate)
{
    _delegate = pDelegate;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setDelegate(pDelegate);
}

const char* EditBox::getText()
{
    if (_editBoxImpl != nullptr) {
        const char* text = _editBoxImpl->getText();
        if (text != nullptr)
            return text;
    }
    return "";
}

void EditBox::setFontColor(const Color3B& color)
{
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setFontColor(color);
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setPlaceholderFontColor(color);
}

// Null is ignored and the earlier placeholder stays; a std::string cannot be assigned from null.
void EditBox::setPlaceHolder(const char* pText)
{
    if (pText == nullptr)
        return;
    _placeHolder = pText;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setPlaceHolder(pText);
}

void EditBox::setInputMode(InputMode inputMode)
{
    _editBoxInputMode = inputMode;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setInputMode(static_cast<int>(inputMode));
}

// The implementation applies the limit; the value kept here answers getMaxLength.
void EditBox::setMaxLength(int maxLength)
{
    _maxLength = maxLength;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setMaxLength(maxLength);
}

void EditBox::setInputFlag(InputFlag inputFlag)
{
    _editBoxInputFlag = inputFlag;
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setInputFlag(static_cast<int>(inputFlag));
}

void EditBox::setReturnType(KeyboardReturnType returnType)
{
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setReturnType(static_cast<int>(returnType));
}

void EditBox::setPosition(const Vec2& pos)
{
    ControlButton::setPosition(pos);
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setPosition(pos);
}

void EditBox::setVisible(bool visible)
{
    ControlButton::setVisible(visible);
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setVisible(visible);
}

void EditBox::setContentSize(const Size& size)
{
    ControlButton::setContentSize(size);
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setContentSize(size);
}

void EditBox::setAnchorPoint(const Vec2& anchorPoint)
{
    ControlButton::setAnchorPoint(anchorPoint);
    if (_editBoxImpl != nullptr)
        _editBoxImpl->setAnchorPoint(anchorPoint);
}

void EditBox::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    ControlButton::visit(renderer, parentTransform, parentFlags);
    if (_editBoxImpl != nullptr)
        _editBoxImpl->visit();
}

// The text field is aligned at once, then by the timer, because moving a parent node changes the
// box's world position without calling its setPosition.
void EditBox::onEnter()
{
    ControlButton::onEnter();
    if (_editBoxImpl != nullptr)
        _editBoxImpl->onEnter();
    schedule(E2D_SCHEDULE_SELECTOR(EditBox::updatePosition), kFollowInterval);
}

void EditBox::updatePosition(float dt)
{
    if (_editBoxImpl != nullptr)
        _editBoxImpl->updatePosition(dt);
}

// A box leaving the scene gives up the keyboard, so no field stays open for a box that is no
// longer shown.
void EditBox::onExit()
{
    ControlButton::onExit();
    if (_editBoxImpl != nullptr)
        _editBoxImpl->closeKeyboard();
}

// Lifts the view just enough to clear the box and its margin. With the box's bottom at 100 and the
// keyboard's top at 300, the tracked bottom is 96 and the distance 204. Without an overlap nothing
// moves and the stored distance is unchanged.
void EditBox::keyboardWillShow(IMEKeyboardNotificationInfo& info)
{
    Rect rectTracked = worldRect(this);
    rectTracked.origin.y -= kKeyboardMargin;
    if (!rectTracked.intersectsRect(info.end))
        return;
    _adjustHeight = info.end.getMaxY() - rectTracked.getMinY();
    if (_editBoxImpl != nullptr)
        _editBoxImpl->doAnimationWhenKeyboardMove(info.duration, _adjustHeight);
}

void EditBox::keyboardDidShow(IMEKeyboardNotificationInfo&) {}

// Undoes the lift with the same distance negated: 204 up becomes -204. The implementation lets a
// negative distance through even when its box is no longer being edited.
void EditBox::keyboardWillHide(IMEKeyboardNotificationInfo& info)
{
    if (_editBoxImpl != nullptr)
        _editBoxImpl->doAnimationWhenKeyboardMove(info.duration, -_adjustHeight);
}

void EditBox::keyboardDidHide(IMEKeyboardNotificationInfo&) {}

} // namespace extension
} // namespace e2d
