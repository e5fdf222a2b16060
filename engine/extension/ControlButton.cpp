/*
 * Draws a push button from a title label and a background sprite chosen by control state, and
 * turns touches into control events. Tables keyed by state hold the titles, colours, labels and
 * sprites, and a state without an entry borrows the normal one. Setters fill the tables, and
 * needsLayout picks the entries for _state, sizes the background, fits the button around both
 * nodes and shows them. The touch callbacks track the press in _isPushed and the highlight, then
 * send the event. Layout stays blocked until Control::init has succeeded.
 */
#include "extension/ControlButton.h"

#include "2d/ActionInterval.h"
#include "2d/SpriteFrame.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "extension/Scale9Sprite.h"
#include "label/Label.h"
#include "label/LabelProtocol.h"

namespace e2d {
namespace extension {

namespace {

const float kZoomDuration = 0.05f;

int key(Control::State state) { return static_cast<int>(state); }

// Getters that return a reference need a string that outlives the call, which a temporary would
// not.
const std::string& emptyText()
{
    static const std::string empty;
    return empty;
}

// The state's entry of a table, or the normal state's when it has none.
template <class T>
T* entryForState(const Map<int, T*>& table, Control::State state)
{
    // The result is still null when the normal state has no entry either, so callers must check
    // it.
    T* entry = table.at(key(state));
    return entry != nullptr ? entry : table.at(key(Control::State::NORMAL));
}

// Puts the node into the state's slot of the table in place of the one there (which
// leaves the button), as a hidden, centred child of the button.
template <class T>
void adoptForState(ControlButton* button, Map<int, T*>& table, T* node, Control::State state, int localZOrder)
{
    // Its own entry again: dropping it first could free it.
    if (table.at(key(state)) == node)
        return;
    if (T* previous = table.at(key(state))) {
        button->removeChild(previous, true);
        table.erase(key(state));
    }
    table.insert(key(state), node);
    // The node stays hidden until needsLayout selects it, so labels and sprites of other states do
    // not show through.
    node->setVisible(false);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->addChild(node, localZOrder);
}

} // namespace

// _parentInited starts false to hold back the layouts that Control::init triggers through the
// virtual setters. Zooming also starts off, so the setHighlighted call made there runs no scale
// action.
ControlButton::ControlButton()
    : _isPushed(false)
    , _parentInited(false)
    , _doesAdjustBackgroundImage(false)
    , _currentTitleColor(Color3B::WHITE)
    , _titleLabel(nullptr)
    , _backgroundSprite(nullptr)
    , _zoomOnTouchDown(false)
    , _scaleRatio(0.0f)
    , _marginV(2)
    , _marginH(8)
{
}

ControlButton::~ControlButton() = default;

ControlButton* ControlButton::create()
{
    ControlButton* ret = new ControlButton();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool ControlButton::init()
{
    return initWithLabelAndBackgroundSprite(Label::createWithSystemFont("", "Helvetica", 12), Scale9Sprite::create());
}

bool ControlButton::initWithTitleAndFontNameAndFontSize(const std::string& title, const std::string& fontName,
                                                        float fontSize)
{
    return initWithLabelAndBackgroundSprite(Label::createWithSystemFont(title, fontName, fontSize),
                                            Scale9Sprite::create());
}

bool ControlButton::initWithBackgroundSprite(Scale9Sprite* sprite)
{
    return initWithLabelAndBackgroundSprite(Label::createWithSystemFont("", "Arial", 30), sprite);
}

// Shared end of the init variants. The node must be both a Node and a LabelProtocol, and it is
// checked before Control::init, so a bad argument fails before anything is set up.
bool ControlButton::initWithLabelAndBackgroundSprite(Node* node, Scale9Sprite* backgroundSprite)
{
    LabelProtocol* label = dynamic_cast<LabelProtocol*>(node);
    if (label == nullptr || backgroundSprite == nullptr) {
        log("a control button needs a text label and a background sprite");
        return false;
    }
    if (!Control::init())
        return false;

    _parentInited = true;
    _isPushed = false;
    _doesAdjustBackgroundImage = true;
    needsLayout();
    // A zero size selects automatic sizing, in which the background follows the title plus
    // margins.
    setPreferredSize(Size::ZERO);

    _zoomOnTouchDown = true;
    _scaleRatio = 1.1f;

    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    setTitleLabel(node);
    setBackgroundSprite(backgroundSprite);

    // The state tables are still empty here, so forEachStateNode recolours nothing. The label
    // keeps its own colour, which is read below as the normal title colour.
    setColor(Color3B::WHITE);
    setOpacity(255);
    setOpacityModifyRGB(true);

    // Text and colour are stored before the label and sprite, so the layout that first selects the
    // label already finds both.
    setTitleForState(label->getString(), State::NORMAL);
    setTitleColorForState(node->getColor(), State::NORMAL);
    setTitleLabelForState(node, State::NORMAL);
    setBackgroundSpriteForState(backgroundSprite, State::NORMAL);

    // The anchor is stored as well as applied, because each layout gives the stored value to the
    // label current at its start. It therefore has to be set before the final layout.
    setLabelAnchorPoint(Vec2(0.5f, 0.5f));
    needsLayout();
    return true;
}

// Margins count on both sides and only while the background is sized automatically. With the
// defaults 8 and 2, a 40 by 12 title gets a 56 by 16 background.
void ControlButton::setMargins(int marginH, int marginV)
{
    _marginV = marginV;
    _marginH = marginH;
    needsLayout();
}

void ControlButton::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    needsLayout();
}

void ControlButton::setSelected(bool enabled)
{
    Control::setSelected(enabled);
    needsLayout();
}

void ControlButton::setHighlighted(bool enabled)
{
    // The state is set before the base call, since that call already lays the button out from
    // _state.
    _state = enabled ? State::HIGH_LIGHTED : State::NORMAL;
    Control::setHighlighted(enabled);
    // A zoom still running is stopped first, so that two scale actions do not pull the button
    // towards different sizes.
    if (Action* running = getActionByTag(kZoomActionTag))
        stopAction(running);
    needsLayout();
    if (_zoomOnTouchDown) {
        // The button grows to _scaleRatio only when highlighted, enabled and not selected. In
        // every other case it is scaled back to 1, which also undoes an earlier zoom.
        const float scaleValue = (isHighlighted() && isEnabled() && !isSelected()) ? _scaleRatio : 1.0f;
        Action* zoomAction = ScaleTo::create(kZoomDuration, scaleValue);
        zoomAction->setTag(kZoomActionTag);
        runAction(zoomAction);
    }
}

void ControlButton::setTitleLabel(Node* label)
{
    if (label == _titleLabel)
        return;
    _titleLabel = label;
}

void ControlButton::setBackgroundSprite(Scale9Sprite* sprite)
{
    if (sprite == _backgroundSprite)
        return;
    _backgroundSprite = sprite;
}

void ControlButton::setPreferredSize(const Size& size)
{
    // Both dimensions must be zero for automatic sizing. A size such as (100, 0) counts as a
    // preferred size and is passed to the sprites of all states; sprites added later receive it in
    // setBackgroundSpriteForState.
    if (size.width == 0 && size.height == 0) {
        _doesAdjustBackgroundImage = true;
    } else {
        _doesAdjustBackgroundImage = false;
        for (const auto& entry : _backgroundSpriteDispatchTable)
            entry.second->setPreferredSize(size);
    }
    _preferredSize = size;
    needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Vec2& labelAnchorPoint)
{
    _labelAnchorPoint = labelAnchorPoint;
    if (_titleLabel != nullptr)
        _titleLabel->setAnchorPoint(labelAnchorPoint);
}

std::string ControlButton::getTitleForState(State state)
{
    auto it = _titleDispatchTable.find(key(state));
    if (it != _titleDispatchTable.end())
        return it->second;
    it = _titleDispatchTable.find(key(State::NORMAL));
    return it != _titleDispatchTable.end() ? it->second : std::string();
}

void ControlButton::setTitleForState(const std::string& title, State state)
{
    // Setting an empty title removes the entry, so a state other than normal goes back to showing
    // the normal title.
    _titleDispatchTable.erase(key(state));
    if (!title.empty())
        _titleDispatchTable[key(state)] = title;
    // Only a change to the state on show is laid out at once; other changes are picked up by the
    // next layout.
    if (getState() == state)
        needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const
{
    auto it = _titleColorDispatchTable.find(key(state));
    if (it != _titleColorDispatchTable.end())
        return it->second;
    it = _titleColorDispatchTable.find(key(State::NORMAL));
    return it != _titleColorDispatchTable.end() ? it->second : Color3B::WHITE;
}

void ControlButton::setTitleColorForState(const Color3B& color, State state)
{
    _titleColorDispatchTable[key(state)] = color;
    if (getState() == state)
        needsLayout();
}

Node* ControlButton::getTitleLabelForState(State state)
{
    return entryForState(_titleLabelDispatchTable, state);
}

void ControlButton::setTitleLabelForState(Node* titleLabel, State state)
{
    if (titleLabel == nullptr)
        return;
    // Labels go in at z-order 1, whereas background sprites keep the order they came with.
    adoptForState(this, _titleLabelDispatchTable, titleLabel, state, 1);
    if (getState() == state)
        needsLayout();
}

void ControlButton::setTitleTTFForState(const std::string& fontName, State state)
{
    // The new label takes the state's title but starts at size 12 whatever the old one had, so a
    // different size must be set after the font.
    setTitleLabelForState(Label::createWithSystemFont(getTitleForState(state), fontName, 12), state);
}

const std::string& ControlButton::getTitleTTFForState(State state)
{
    Label* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label != nullptr ? label->getSystemFontName() : emptyText();
}

void ControlButton::setTitleTTFSizeForState(float size, State state)
{
    // A state without a label of its own resolves to the normal label, so the new size then shows
    // in every state that borrows it. No layout is requested here.
    if (Label* label = dynamic_cast<Label*>(getTitleLabelForState(state)))
        label->setSystemFontSize(size);
}

float ControlButton::getTitleTTFSizeForState(State state)
{
    Label* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label != nullptr ? label->getSystemFontSize() : 0.0f;
}

void ControlButton::setTitleBMFontForState(const std::string& fntFile, State state)
{
    Label* label = Label::createWithBMFont(fntFile, getTitleForState(state), TextHAlignment::LEFT, 0, Vec2::ZERO);
    // A font file that cannot be read gives no label; the state keeps the one it has.
    if (label != nullptr)
        setTitleLabelForState(label, state);
}

const std::string& ControlButton::getTitleBMFontForState(State state)
{
    Label* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label != nullptr ? label->getBMFontFilePath() : emptyText();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state)
{
    return entryForState(_backgroundSpriteDispatchTable, state);
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, State state)
{
    if (sprite == nullptr)
        return;
    // If the sprite already fills this slot nothing is adopted again, but the preferred size below
    // is still applied.
    adoptForState(this, _backgroundSpriteDispatchTable, sprite, state, sprite->getLocalZOrder());
    if (_preferredSize.width != 0 || _preferredSize.height != 0) {
        // One point larger first, so the sprite sees a change even at the same size.
        sprite->setPreferredSize(Size(_preferredSize.width + 1, _preferredSize.height + 1));
        sprite->setPreferredSize(_preferredSize);
    }
    if (getState() == state)
        needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* spriteFrame, State state)
{
    if (spriteFrame == nullptr)
        return;
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(spriteFrame);
    if (sprite != nullptr)
        setBackgroundSpriteForState(sprite, state);
}

// Rebuilds the look from _state: hide the old pair, select the new one, size the background, fit
// the button, then centre and show. It is cheap to call early, as it returns at once until
// _parentInited is set.
void ControlButton::needsLayout()
{
    if (!_parentInited)
        return;
    if (_titleLabel != nullptr)
        _titleLabel->setVisible(false);
    if (_backgroundSprite != nullptr)
        _backgroundSprite->setVisible(false);

    // The anchor goes to the label current before this layout.
    setLabelAnchorPoint(_labelAnchorPoint);

    _currentTitle = getTitleForState(_state);
    _currentTitleColor = getTitleColorForState(_state);

    setTitleLabel(getTitleLabelForState(_state));
    LabelProtocol* label = dynamic_cast<LabelProtocol*>(_titleLabel.get());
    // An empty title leaves the label's own text as it is.
    if (label != nullptr && !_currentTitle.empty())
        label->setString(_currentTitle);

    // This centre comes from the old content size and is provisional. It puts both nodes on one
    // point, so that their bounding boxes can be compared before the new size is known.
    const Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
    if (_titleLabel != nullptr) {
        _titleLabel->setColor(_currentTitleColor);
        _titleLabel->setPosition(centre);
    }

    setBackgroundSprite(getBackgroundSpriteForState(_state));
    if (_backgroundSprite != nullptr)
        _backgroundSprite->setPosition(centre);

    Size titleLabelSize;
    if (_titleLabel != nullptr)
        titleLabelSize = _titleLabel->getBoundingBox().size;

    if (_backgroundSprite != nullptr) {
        if (_doesAdjustBackgroundImage) {
            _backgroundSprite->setContentSize(
                Size(titleLabelSize.width + _marginH * 2, titleLabelSize.height + _marginV * 2));
        } else {
            // A dimension that is zero or negative is taken from the title, without margins.
            Size preferredSize = _backgroundSprite->getPreferredSize();
            if (preferredSize.width <= 0)
                preferredSize.width = titleLabelSize.width;
            if (preferredSize.height <= 0)
                preferredSize.height = titleLabelSize.height;
            _backgroundSprite->setContentSize(preferredSize);
        }
    }

    const Rect rectTitle = _titleLabel != nullptr ? _titleLabel->getBoundingBox() : Rect::ZERO;
    const Rect rectBackground = _backgroundSprite != nullptr ? _backgroundSprite->getBoundingBox() : Rect::ZERO;
    // With both nodes centred on one point the union is as wide as the wider and as tall as the
    // taller. A 40 by 12 title over a 30 by 20 background gives a 40 by 20 button, so the title
    // can widen the touch area.
    const Rect maxRect = ControlUtils::RectUnion(rectTitle, rectBackground);
    setContentSize(Size(maxRect.size.width, maxRect.size.height));

    // The content size has just changed, so the centre must be worked out again or the nodes would
    // sit off the middle.
    const Vec2 newCentre(_contentSize.width / 2, _contentSize.height / 2);
    if (_titleLabel != nullptr) {
        _titleLabel->setPosition(newCentre);
        _titleLabel->setVisible(true);
    }
    if (_backgroundSprite != nullptr) {
        _backgroundSprite->setPosition(newCentre);
        _backgroundSprite->setVisible(true);
    }
}

bool ControlButton::onTouchBegan(Touch* touch, Event*)
{
    // isVisible covers the button itself and hasVisibleParents its ancestors; a touch is refused
    // if either fails.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents())
        return false;
    _isPushed = true;
    setHighlighted(true);
    // The highlight is set first, so handlers see the pressed state. Sending comes last because a
    // handler may drop the last reference to the button, and no member is used afterwards.
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch, Event*)
{
    // A button that is disabled, selected or no longer pushed loses its highlight and sends no
    // drag events.
    if (!isEnabled() || !isPushed() || isSelected()) {
        if (isHighlighted())
            setHighlighted(false);
        return;
    }
    const bool isTouchMoveInside = isTouchInside(touch);
    // The highlight records whether the touch was inside at the previous move. Comparing it with
    // the present position tells the four cases apart: in from outside is DRAG_ENTER, out from
    // inside is DRAG_EXIT, and no change is DRAG_INSIDE or DRAG_OUTSIDE.
    if (isTouchMoveInside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(EventType::DRAG_ENTER);
    } else if (isTouchMoveInside && isHighlighted()) {
        sendActionsForControlEvents(EventType::DRAG_INSIDE);
    } else if (!isTouchMoveInside && isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(EventType::DRAG_EXIT);
    } else {
        sendActionsForControlEvents(EventType::DRAG_OUTSIDE);
    }
}

void ControlButton::onTouchEnded(Touch* touch, Event*)
{
    _isPushed = false;
    setHighlighted(false);
    // The push and highlight are cleared before handlers run, so they find the button released.
    // The event depends on where the touch ended, not where it began.
    sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE : EventType::TOUCH_UP_OUTSIDE);
}

void ControlButton::onTouchCancelled(Touch*, Event*)
{
    _isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

void ControlButton::setOpacity(unsigned char opacity)
{
    Control::setOpacity(opacity);
    // Nodes of hidden states are updated too, so a later change of state does not bring back an
    // old opacity.
    forEachStateNode([opacity](Node* node) { node->setOpacity(opacity); });
}

void ControlButton::updateDisplayedOpacity(unsigned char parentOpacity)
{
    Control::updateDisplayedOpacity(parentOpacity);
    forEachStateNode([parentOpacity](Node* node) { node->updateDisplayedOpacity(parentOpacity); });
}

void ControlButton::setColor(const Color3B& color)
{
    Control::setColor(color);
    // This also tints the labels, but the next layout gives the label it shows the title colour
    // stored for the state.
    forEachStateNode([&color](Node* node) { node->setColor(color); });
}

void ControlButton::updateDisplayedColor(const Color3B& parentColor)
{
    Control::updateDisplayedColor(parentColor);
    forEachStateNode([&parentColor](Node* node) { node->updateDisplayedColor(parentColor); });
}

// Visits the sprites and then the labels of all states, shown or hidden. The callback must not add
// or remove table entries, since the tables are being iterated.
void ControlButton::forEachStateNode(const std::function<void(Node*)>& apply)
{
    for (const auto& entry : _backgroundSpriteDispatchTable)
        apply(entry.second);
    for (const auto& entry : _titleLabelDispatchTable)
        apply(entry.second);
}

} // namespace extension
} // namespace e2d
