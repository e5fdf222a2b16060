/*
 * Keeps a stack of presented screens and routes input to the last one. A screen loads its scene
 * file, whose named nodes arrive through onAssignSBMemberVariable during the read, and then binds
 * buttons and fields by those names, so loadScene has to come first. A touch or a call of tap ends
 * in tapAt, which tries fields, then buttons, then the background. Typed text reaches the edit
 * box, whose change callback works out the edit and asks the owning screen's filter.
 */
#include "toolkit/PresentedScreen.h"

#include <algorithm>

#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/Scene.h"
#include "base/Log.h"
#include "extension/EditBoxImpl.h"
#include "extension/EditBoxImplLinux.h"
#include "extension/Scale9Sprite.h"
#include "extension/ScrollView.h"
#include "label/Label.h"
#include "platform/CustomTextField.h"
#include "platform/GLSurfaceView.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBReader.h"
#include "toolkit/ScreenSupport.h"

using e2d::extension::EditBox;

namespace {

// Above every layer of the game.
constexpr int kFrontZOrder = 5000;
// A touch that travelled further than this (points) dragged something: it taps nothing.
constexpr float kTapSlop = 12.0f;
constexpr int kSpinnerActionTag = 0x5350;

std::vector<e2d::RefPtr<PresentedScreen>>& stack()
{
    // These references keep a presented screen alive even when no scene holds it.
    static std::vector<e2d::RefPtr<PresentedScreen>> screens;
    return screens;
}

// A node counts as under itself, so a caller that wants only descendants has to exclude the root.
bool isUnder(e2d::Node* node, e2d::Node* root)
{
    for (; node; node = node->getParent())
        if (node == root)
            return true;
    return false;
}

} // namespace

// ---- OwnedScene ----

e2d::Node* OwnedScene::read(const char* fileName, e2d::Ref* owner)
{
    auto* reader = new scenebuilder::SBReader(scenebuilder::NodeLoaderLibrary::getInstance());
    e2d::Node* root = reader->readNodeGraphFromFile(fileName, owner, e2d::Director::getInstance()->getWinSize());
    reader->release();
    if (!root)
        e2d::log("account screens: the scene file \"%s\" cannot be read", fileName ? fileName : "");
    screens::nameScreenFile(root, fileName);
    return root;
}

bool OwnedScene::take(const char* name, e2d::Node* node)
{
    if (!name || !node)
        return false;
    // Found by this name among the screen's buttons too.
    if (node->getName().empty())
        node->setName(name);
    // A later node of the same name replaces the earlier one.
    _members[name] = node;
    return true;
}

e2d::Node* OwnedScene::get(const std::string& name) const
{
    auto it = _members.find(name);
    return it == _members.end() ? nullptr : it->second.get();
}

bool OwnedScene::has(const char* who, std::initializer_list<const char*> names) const
{
    bool all = true;
    for (const char* name : names) {
        if (!get(name)) {
            e2d::log("account screens: %s has no member %s", who, name);
            all = false;
        }
    }
    return all;
}

// ---- ScreenEditBox ----

ScreenEditBox* ScreenEditBox::create(const e2d::Size& size)
{
    // The object starts with the one reference that new gives. Autorelease passes it to the pool,
    // while a box that failed to initialise is deleted directly.
    auto* box = new ScreenEditBox();
    if (!box->initWithSizeAndBackgroundSprite(size, e2d::extension::Scale9Sprite::create())) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

void ScreenEditBox::setText(const std::string& text)
{
    // Without a platform implementation the text is dropped silently.
    if (_editBoxImpl)
        _editBoxImpl->setText(text.c_str());
}

void ScreenEditBox::closeKeyboard()
{
    if (_editBoxImpl)
        _editBoxImpl->closeKeyboard();
}

// ---- ScreenTextField ----

ScreenTextField* ScreenTextField::create(const std::string& name, const e2d::Size& size, PresentedScreen* owner)
{
    auto* field = new ScreenTextField();
    if (!field->initField(name, size, owner)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

ScreenTextField::~ScreenTextField()
{
    // The box is reference counted and may outlive the field, so it must not keep a pointer to a
    // destroyed delegate.
    if (_box)
        _box->setDelegate(nullptr);
}

bool ScreenTextField::initField(const std::string& name, const e2d::Size& size, PresentedScreen* owner)
{
    if (!e2d::Node::init())
        return false;
    _owner = owner;
    setName(name);
    setContentSize(size);
    ScreenEditBox* box = ScreenEditBox::create(size);
    if (!box)
        return false;
    // With anchor and position at zero the box covers exactly the field's own rectangle.
    box->setAnchorPoint(e2d::Vec2::ZERO);
    box->setPosition(e2d::Vec2::ZERO);
    box->setFontColor(e2d::Color3B(40, 40, 40));
    box->setPlaceholderFontColor(e2d::Color3B(150, 150, 150));
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    box->setDelegate(this);
    addChild(box);
    _box = box;
    return true;
}

// Sets the text from code, without asking the screen's filter. _restoring silences a change
// callback raised while the box is written, and _replacedMidEdit tells an editBoxTextChanged still
// in progress that its filter replaced the text.
void ScreenTextField::setText(const std::string& text)
{
    _text = text;
    _replacedMidEdit = true;
    _restoring = true;
    _box->setText(text);
    _restoring = false;
}

void ScreenTextField::becomeFirstResponder()
{
    // Starts editing the way a tap on the box would, unless an edit is already running.
    if (!_editing)
        _box->touchDownAction(_box.get(), e2d::extension::Control::EventType::TOUCH_UP_INSIDE);
}

void ScreenTextField::resignFirstResponder()
{
    if (_editing)
        _box->closeKeyboard();
    // Cleared here as well, so the state does not depend on the box reporting the end of the edit.
    _editing = false;
}

void ScreenTextField::setSecure(bool secure)
{
    _box->setInputFlag(secure ? EditBox::InputFlag::PASSWORD : EditBox::InputFlag::SENSITIVE);
}

void ScreenTextField::editBoxEditingDidBegin(EditBox*) { _editing = true; }

void ScreenTextField::editBoxEditingDidEnd(EditBox*) { _editing = false; }

// Rebuilds the edit from the old and new texts, because the box reports only the result. From
// "abcd" to "abXd" the prefix is 2 and the suffix 1, so the filter is asked about replacing 1 byte
// at 2 with "X".
void ScreenTextField::editBoxTextChanged(EditBox*, const std::string& now)
{
    if (_restoring)
        return;
    // The edit is what lies between the common beginning and the common end of the texts.
    const size_t shorter = std::min(_text.size(), now.size());
    size_t prefix = 0;
    while (prefix < shorter && _text[prefix] == now[prefix])
        ++prefix;
    size_t suffix = 0;
    // The suffix may not run into the prefix. From "aa" to "aaa" the prefix is 2, so the suffix
    // stays 0 and the replacement is "a"; without this limit the unsigned length below would wrap.
    while (suffix < shorter - prefix && _text[_text.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const std::string replacement = now.substr(prefix, now.size() - prefix - suffix);
    const size_t replaced = _text.size() - prefix - suffix;
    // The filter may drop other references to this field, and members are still used after it
    // returns.
    e2d::RefPtr<ScreenTextField> keep(this);
    // Reset just before the filter runs, so that only a setText made inside it counts.
    _replacedMidEdit = false;
    // A copy, since the filter can change _text through setText and a refusal must return to the
    // text before the edit.
    const std::string before = _text;
    const bool accepted = !_owner || _owner->shouldChangeText(this, prefix, replaced, replacement);
    if (!accepted) {
        // The box already shows the typed text, so a refusal has to write the old one back.
        setText(before);
    } else if (_replacedMidEdit) {
        // The screen gave the field a new text: the typed text goes at its end.
        setText(_text + replacement);
    } else {
        _text = now;
    }
    // The setText calls above raise the flag again.
    _replacedMidEdit = false;
}

// ---- PresentedScreen ----

PresentedScreen::~PresentedScreen()
{
    *_self = nullptr;
    // A field held elsewhere can outlive the screen. Without an owner it accepts every edit
    // instead of calling a destroyed screen.
    for (const auto& field : _fields)
        field->_owner = nullptr;
}

void PresentedScreen::present()
{
    if (isPresented())
        return;
    auto* scene = e2d::Director::getInstance()->getRunningScene();
    // Pushed before the z-order is computed, so a first screen gets 5001 and a second 5002. With
    // no running scene the screen still stays on the stack and counts as presented.
    stack().emplace_back(this);
    if (scene)
        scene->addChild(this, kFrontZOrder + static_cast<int>(stack().size()));
    else
        e2d::log("account screens: no scene is running: the screen is not shown");
}

void PresentedScreen::dismiss()
{
    auto& screens = stack();
    auto it = std::find_if(screens.begin(), screens.end(), [this](const auto& s) { return s.get() == this; });
    if (it == screens.end())
        return;
    // The stack and the parent may hold the last references, and the steps below still need the
    // object.
    e2d::RefPtr<PresentedScreen> keep(this);
    // Leaves the stack first, so front() already names the screen beneath while the fields close,
    // and a nested dismiss returns at once.
    screens.erase(it);
    for (const auto& field : _fields)
        field->resignFirstResponder();
    if (getParent())
        removeFromParent();
}

bool PresentedScreen::isPresented() const
{
    const auto& screens = stack();
    return std::any_of(screens.begin(), screens.end(), [this](const auto& s) { return s.get() == this; });
}

// The pointers carry no references: take one before any call that may dismiss a screen.
std::vector<PresentedScreen*> PresentedScreen::presentedScreens()
{
    std::vector<PresentedScreen*> out;
    for (const auto& s : stack())
        out.push_back(s.get());
    return out;
}

PresentedScreen* PresentedScreen::front() { return stack().empty() ? nullptr : stack().back().get(); }

bool PresentedScreen::tap(const e2d::Vec2& worldPoint)
{
    e2d::RefPtr<PresentedScreen> screen(front());
    // True whenever a screen is presented, because tapAt falls back to the background tap.
    return screen && screen->tapAt(worldPoint);
}

bool PresentedScreen::type(const std::string& text)
{
    e2d::GLSurfaceView* view = e2d::extension::EditBoxImplLinux::surfaceView();
    e2d::CustomTextField* field = view ? view->getTextFieldResponder() : nullptr;
    if (!field)
        return false;
    if (text == "\n") {
        field->returnKey();
        return true;
    }
    const std::string before = field->getText();
    field->insertText(text);
    // Judged by comparing texts, so an edit that leaves the text as it was counts as refused.
    return field->getText() != before;
}

void PresentedScreen::dismissAll()
{
    // Works from the front down; each dismiss erases its own entry, which ends the loop.
    while (!stack().empty())
        stack().back()->dismiss();
}

e2d::Node* PresentedScreen::member(const std::string& name) const
{
    // A field bears the name of its marker, so it is looked up first; otherwise the marker would
    // be returned.
    if (ScreenTextField* f = field(name))
        return f;
    if (e2d::Node* node = _scene.get(name))
        return node;
    // Finds buttons bound by node, such as table rows, which the scene's map need not contain.
    for (const auto& b : _buttons)
        if (b.node->getName() == name)
            return b.node.get();
    return nullptr;
}

ScreenTextField* PresentedScreen::field(const std::string& name) const
{
    for (const auto& f : _fields)
        if (f->getName() == name)
            return f.get();
    return nullptr;
}

bool PresentedScreen::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    // Names addressed to another target are left unclaimed.
    return target == this && _scene.take(name, node);
}

void PresentedScreen::startSpinner(e2d::Node* spinner)
{
    if (!spinner)
        return;
    spinner->setVisible(true);
    // The tag stops a second start from adding another rotation, which would double the speed.
    if (!spinner->getActionByTag(kSpinnerActionTag)) {
        auto* turn = e2d::RepeatForever::create(e2d::RotateBy::create(1.0f, 360.0f));
        turn->setTag(kSpinnerActionTag);
        spinner->runAction(turn);
    }
}

void PresentedScreen::stopSpinner(e2d::Node* spinner)
{
    if (!spinner)
        return;
    spinner->stopActionByTag(kSpinnerActionTag);
    spinner->setVisible(false);
}

// Visibility is the state: a spinner its scene file leaves visible counts as spinning until it is
// stopped.
bool PresentedScreen::isSpinning(const e2d::Node* spinner) { return spinner && spinner->isVisible(); }

void PresentedScreen::onEnter()
{
    e2d::Layer::onEnter();
    // The front screen takes every touch, so nothing beneath it reacts; a touch that ends
    // near where it began is a tap.
    auto* listener = e2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](e2d::Touch* touch, e2d::Event*) {
        // Refusing the touch here means that this screen gets no end event for it either.
        if (front() != this)
            return false;
        _touchStart = touch->getLocation();
        return true;
    };
    listener->onTouchEnded = [this](e2d::Touch* touch, e2d::Event*) {
        // The front is checked again because another screen may have appeared during the touch.
        // Moving by (6, 8) is a distance of 10 and still a tap; moving by (9, 12) is 15 and is
        // not.
        if (front() != this || touch->getLocation().distance(_touchStart) > kTapSlop)
            return;
        e2d::RefPtr<PresentedScreen> keep(this);
        tapAt(touch->getLocation());
    };
    // Entering again with a listener still registered would otherwise handle each touch twice.
    if (_touches)
        getEventDispatcher()->removeEventListener(_touches.get());
    _touches = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PresentedScreen::onExit()
{
    // The callbacks capture a bare this, so the listener must not stay registered after the screen
    // has left.
    if (_touches) {
        getEventDispatcher()->removeEventListener(_touches.get());
        _touches = nullptr;
    }
    e2d::Layer::onExit();
}

bool PresentedScreen::loadScene(const char* fileName, std::initializer_list<const char*> members)
{
    e2d::Node* root = _scene.read(fileName, this);
    if (!root)
        return false;
    setContentSize(root->getContentSize());
    addChild(root);
    // The root stays attached even when a name is missing; only the result tells the caller.
    return _scene.has(fileName, members);
}

void PresentedScreen::bindButton(const char* name, std::function<void()> action)
{
    e2d::Node* node = _scene.get(name);
    if (!node) {
        e2d::log("account screens: no button %s", name);
        return;
    }
    // take() leaves an existing name alone, whereas a bound button gets its lookup name in every
    // case.
    node->setName(name);
    bindButton(node, std::move(action));
}

void PresentedScreen::bindButton(e2d::Node* node, std::function<void()> action, e2d::extension::ScrollView* clip)
{
    // The entry holds the node and the clip, so both stay valid until it is unbound or the screen
    // goes.
    if (node)
        _buttons.push_back(Button{node, std::move(action), clip});
}

void PresentedScreen::unbindButtonsUnder(e2d::Node* root)
{
    // The root's own button survives, and the remaining entries keep their order, on which tapAt
    // depends.
    _buttons.erase(std::remove_if(_buttons.begin(), _buttons.end(),
                       [root](const Button& b) { return isUnder(b.node.get(), root) && b.node.get() != root; }),
        _buttons.end());
}

ScreenTextField* PresentedScreen::bindField(const char* markerName, bool secure)
{
    e2d::Node* marker = _scene.get(markerName);
    if (!marker || !marker->getParent()) {
        e2d::log("account screens: no field marker %s", markerName);
        return nullptr;
    }
    ScreenTextField* field = ScreenTextField::create(markerName, marker->getContentSize(), this);
    if (!field)
        return nullptr;
    // Sharing the marker's parent, anchor and position puts the field exactly over it, and the
    // z-order one higher draws it in front.
    field->setAnchorPoint(marker->getAnchorPoint());
    field->setPosition(marker->getPosition());
    field->setSecure(secure);
    marker->getParent()->addChild(field, marker->getLocalZOrder() + 1);
    _fields.emplace_back(field);
    return field;
}

void PresentedScreen::showText(const char* labelName, const std::string& text)
{
    // A node of this name that is not a label gives null too and is passed over.
    if (auto* label = _scene.get<e2d::Label>(labelName))
        label->setString(text);
}

// Fields win over buttons, and among overlapping buttons the one bound first wins. A tap on a
// button or the background does not close the keyboard by itself.
bool PresentedScreen::tapAt(const e2d::Vec2& worldPoint)
{
    auto hit = [&](e2d::Node* node) {
        // A hidden ancestor hides the node too; the screen's own visibility is not considered.
        for (e2d::Node* n = node; n && n != this; n = n->getParent())
            if (!n->isVisible())
                return false;
        const e2d::Vec2 local = node->convertToNodeSpace(worldPoint);
        const e2d::Size size = node->getContentSize();
        // The left and bottom edges belong to the node, the right and top ones do not: in a width
        // of 100, x = 0 hits and x = 100 misses.
        return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
    };
    for (const auto& field : _fields) {
        if (hit(field.get())) {
            // The other fields let go first, so that two never hold the keyboard together.
            for (const auto& other : _fields)
                if (other != field)
                    other->resignFirstResponder();
            field->becomeFirstResponder();
            return true;
        }
    }
    for (const auto& b : _buttons) {
        // A row scrolled out of view keeps its place in the tree but must not react there.
        if (b.clip && !b.clip->getViewRect().containsPoint(worldPoint))
            continue;
        if (hit(b.node.get())) {
            // Copied also because the action may unbind buttons, which would destroy the stored
            // function while it runs.
            auto action = b.action; // the action may dismiss and release this screen
            e2d::RefPtr<PresentedScreen> keep(this);
            if (action)
                action();
            // Leaves the loop at once, since the action may have changed _buttons and invalidated
            // the iteration.
            return true;
        }
    }
    backgroundTap();
    return true;
}
