/*
 * Applies property values to controls and control buttons. Each handler compares the property name
 * with those it knows, calls the matching setter, and otherwise passes the same arguments to its
 * base class, so a button's property goes from ControlButtonLoader to ControlLoader to NodeLoader
 * until one takes it. Per-state names go through setForState, which has stateOf turn the suffix
 * into a Control::State. The handlers cast the node without a check, so they must be given the
 * kind of node their loader makes.
 */
#include "scenebuilder/ControlButtonLoader.h"

#include <string>

#include "extension/ControlButton.h"
#include "scenebuilder/LoaderSupport.h"

using e2d::extension::Control;
using e2d::extension::ControlButton;

namespace scenebuilder {

namespace {

// The state a per-state property name selects: "<prefix>|1", "|2" or "|3"; false for any other name.
bool stateOf(const char* propertyName, const char* prefix, Control::State* state)
{
    // The name is copied into a string, so it must not be null.
    const std::string name(propertyName);
    const std::string head = std::string(prefix) + "|";
    // The length test leaves room for exactly one character after the bar. With the prefix
    // "title", the head has 6 characters, so "title|1" with 7 passes, while "titleTTF|1" with 10
    // is refused although it begins with the same word.
    if (name.size() != head.size() + 1 || name.compare(0, head.size(), head) != 0)
        return false;
    // The state is written only for the three known digits; for "title|4" it stays untouched and
    // the caller gets false.
    switch (name.back()) {
    case '1': *state = Control::State::NORMAL; return true;
    case '2': *state = Control::State::HIGH_LIGHTED; return true;
    case '3': *state = Control::State::DISABLED; return true;
    default: return false;
    }
}

// Hands the value to the button's setter for the state the name selects; false when the
// name selects none.
template <class Setter, class Value>
bool setForState(e2d::Node* node, const char* propertyName, const char* prefix, Setter setter, const Value& value)
{
    // Left without a value on purpose of the check below: it is read only after stateOf has
    // returned true, and by then stateOf has set it.
    Control::State state;
    if (!stateOf(propertyName, prefix, &state))
        return false;
    (static_cast<ControlButton*>(node)->*setter)(value, state);
    // True means that the name was recognised, not that the button changed. A null sprite frame
    // still ends here, so the property is not passed on to the base class.
    return true;
}

} // namespace

// Holds the flags common to controls; a button gets here through the fallback of its own check
// handler.
void ControlLoader::onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                                          SBReader* reader)
{
    Control* control = static_cast<Control*>(node);
    if (propertyIs(propertyName, "enabled"))
        control->setEnabled(check);
    else if (propertyIs(propertyName, "selected"))
        control->setSelected(check);
    else
        NodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
}

void ControlLoader::onHandlePropTypeBlockControl(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                 BlockControlData* blockControlData, SBReader* reader)
{
    // A null block takes the other branch even under the name "e2dControl", so the data is
    // dereferenced only when it exists.
    if (propertyIs(propertyName, "e2dControl") && blockControlData != nullptr) {
        // The event number is cast as it stands, so the numbers in the data have to agree with the
        // values of Control::EventType.
        static_cast<Control*>(node)->addTargetWithActionForControlEvents(
            blockControlData->_target, blockControlData->mSELControlHandler,
            static_cast<Control::EventType>(blockControlData->mControlEvents));
    } else {
        NodeLoader::onHandlePropTypeBlockControl(node, parent, propertyName, blockControlData, reader);
    }
}

ControlButtonLoader* ControlButtonLoader::loader() { return newAutoreleasedLoader<ControlButtonLoader>(); }

// The casts in the handlers below rely on this result; an override in a derived loader must still
// return a ControlButton.
e2d::Node* ControlButtonLoader::createNode(e2d::Node*, SBReader*) { return ControlButton::create(); }

void ControlButtonLoader::onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                bool check, SBReader* reader)
{
    if (propertyIs(propertyName, "zoomOnTouchDown"))
        static_cast<ControlButton*>(node)->setZoomOnTouchDown(check);
    else
        ControlLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
}

void ControlButtonLoader::onHandlePropTypeString(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                 const char* string, SBReader* reader)
{
    // The std::string is made before the name is examined, so the text must be non-null for every
    // property name that arrives here, even one meant for a base class.
    if (!setForState(node, propertyName, "title", &ControlButton::setTitleForState, std::string(string)))
        ControlLoader::onHandlePropTypeString(node, parent, propertyName, string, reader);
}

void ControlButtonLoader::onHandlePropTypeFontTTF(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                  const char* fontTTF, SBReader* reader)
{
    // The font name has its own prefix: "titleTTF|2" sets the font of the highlighted state and
    // leaves the title text alone. As with the title, the value must not be null.
    if (!setForState(node, propertyName, "titleTTF", &ControlButton::setTitleTTFForState, std::string(fontTTF)))
        ControlLoader::onHandlePropTypeFontTTF(node, parent, propertyName, fontTTF, reader);
}

void ControlButtonLoader::onHandlePropTypeFloatScale(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                     float floatScale, SBReader* reader)
{
    // The size is passed on as a float without rounding, so 17.5 reaches the setter as 17.5.
    if (!setForState(node, propertyName, "titleTTFSize", &ControlButton::setTitleTTFSizeForState, floatScale))
        ControlLoader::onHandlePropTypeFloatScale(node, parent, propertyName, floatScale, reader);
}

void ControlButtonLoader::onHandlePropTypePoint(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                e2d::Vec2 point, SBReader* reader)
{
    // This name has no state suffix and is compared whole; "labelAnchorPoint|1" would go on to the
    // base class.
    if (propertyIs(propertyName, "labelAnchorPoint"))
        static_cast<ControlButton*>(node)->setLabelAnchorPoint(point);
    else
        ControlLoader::onHandlePropTypePoint(node, parent, propertyName, point, reader);
}

void ControlButtonLoader::onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                               e2d::Size size, SBReader* reader)
{
    // The property is spelled with a single "r" in the middle, unlike the setter. The literal has
    // to match the name in the data, so correcting its spelling would send the property to the
    // base class instead.
    if (propertyIs(propertyName, "preferedSize"))
        static_cast<ControlButton*>(node)->setPreferredSize(size);
    else
        ControlLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
}

void ControlButtonLoader::onHandlePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                      e2d::SpriteFrame* spriteFrame, SBReader* reader)
{
    // A missing frame changes nothing: the setter ignores null.
    if (!setForState(node, propertyName, "backgroundSpriteFrame", &ControlButton::setBackgroundSpriteFrameForState,
                     spriteFrame))
        ControlLoader::onHandlePropTypeSpriteFrame(node, parent, propertyName, spriteFrame, reader);
}

void ControlButtonLoader::onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                 e2d::Color3B color, SBReader* reader)
{
    // One colour is set per call, so a button with three title colours needs three properties,
    // "titleColor|1" to "titleColor|3".
    if (!setForState(node, propertyName, "titleColor", &ControlButton::setTitleColorForState, color))
        ControlLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
}

} // namespace scenebuilder
