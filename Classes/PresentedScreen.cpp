/*
 * Keeps a stack of screens shown over the game and sends taps and typed text to the newest one.
 * present() pushes a screen and adds it to the running scene; dismiss() takes it off both. The
 * stack holds a strong reference to each screen, so a screen lives at least as long as it is
 * presented. Handlers may dismiss their own screen, which is why several methods hold an extra
 * reference while they run.
 */
#include "PresentedScreen.h"

#include <algorithm>

#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Log.h"

namespace {

// Above every layer of the game.
constexpr int kFrontZOrder = 5000;

// The last entry is the front screen. The vector is built on first use.
std::vector<e2d::RefPtr<PresentedScreen>>& stack()
{
    static std::vector<e2d::RefPtr<PresentedScreen>> screens;
    return screens;
}

} // namespace

ScreenTextField* ScreenTextField::create(const std::string& name, float width, float height)
{
    auto* field = new ScreenTextField();
    field->setName(name);
    field->setContentSize(e2d::Size(width, height));
    field->autorelease();
    return field;
}

void PresentedScreen::present()
{
    if (isPresented())
        return;
    auto* scene = e2d::Director::getInstance()->getRunningScene();
    // Pushed before the z-order is worked out, so the size already counts this screen: the first
    // gets 5001, the second 5002. With no running scene it is still on the stack, but has no
    // parent.
    stack().emplace_back(this);
    if (scene)
        scene->addChild(this, kFrontZOrder + static_cast<int>(stack().size()));
}

void PresentedScreen::dismiss()
{
    auto& screens = stack();
    auto it = std::find_if(screens.begin(), screens.end(), [this](const auto& s) { return s.get() == this; });
    if (it == screens.end())
        return;
    // Erasing the entry may drop the last reference, and the lines below still use this screen's
    // members.
    e2d::RefPtr<PresentedScreen> keep(this);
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
    // Holds the front screen through the call, since a button's action may dismiss it. An empty
    // stack gives false.
    e2d::RefPtr<PresentedScreen> screen(front());
    return screen && screen->tapAt(worldPoint);
}

bool PresentedScreen::type(const std::string& text)
{
    e2d::RefPtr<PresentedScreen> screen(front());
    return screen && screen->typeText(text);
}

void PresentedScreen::dismissAll()
{
    // dismiss() erases its own entry, so the stack shrinks by one each time round, newest first.
    while (!stack().empty())
        stack().back()->dismiss();
}

// Buttons are searched before fields, so a button wins if both share a name; an unknown name gives
// null.
e2d::Node* PresentedScreen::member(const std::string& name) const
{
    for (const auto& b : _buttons)
        if (b.node->getName() == name)
            return b.node.get();
    for (const auto& f : _fields)
        if (f->getName() == name)
            return f.get();
    return nullptr;
}

void PresentedScreen::addButton(
    const std::string& name, const e2d::Vec2& position, const e2d::Size& size, std::function<void()> action)
{
    auto* node = e2d::Node::create();
    node->setName(name);
    node->setContentSize(size);
    node->setPosition(position);
    addChild(node);
    _buttons.push_back(Button{node, std::move(action)});
}

ScreenTextField* PresentedScreen::addField(const std::string& name, const e2d::Vec2& position, const e2d::Size& size)
{
    auto* field = ScreenTextField::create(name, size.width, size.height);
    field->setPosition(position);
    addChild(field);
    _fields.emplace_back(field);
    return field;
}

bool PresentedScreen::tapAt(const e2d::Vec2& worldPoint)
{
    auto hit = [&](e2d::Node* node) {
        const e2d::Vec2 local = node->convertToNodeSpace(worldPoint);
        const e2d::Size size = node->getContentSize();
        // The left and bottom edges count as inside, the right and top do not: with a width of
        // 100, x = 0 hits and x = 100 misses.
        return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
    };
    for (const auto& field : _fields) {
        if (hit(field.get())) {
            // Every field gives up focus first, the tapped one included, so only one is left
            // editing.
            for (const auto& other : _fields)
                other->resignFirstResponder();
            field->becomeFirstResponder();
            return true;
        }
    }
    for (const auto& b : _buttons) {
        if (hit(b.node.get())) {
            auto action = b.action; // the action may dismiss and release this screen
            e2d::RefPtr<PresentedScreen> keep(this);
            if (action)
                action();
            return true;
        }
    }
    // A tap that hits nothing still returns true, so the front screen takes every tap.
    backgroundTap();
    return true;
}

// Text goes to the first field being edited. The result is false if there is none or if
// shouldChangeText() refuses.
bool PresentedScreen::typeText(const std::string& text)
{
    for (const auto& field : _fields) {
        if (!field->isEditing())
            continue;
        e2d::RefPtr<ScreenTextField> keep(field.get());
        // Only a lone newline acts as the return key; a longer text that contains one is appended
        // as it is.
        if (text == "\n") {
            if (!shouldChangeText(field.get(), field->text().size(), 0, text))
                return false;
            fieldReturn(field.get());
            return true;
        }
        // The change is described as an insertion at the end that replaces nothing: typing "d"
        // after "abc" asks about position 3, length 0, and then stores "abcd".
        if (!shouldChangeText(field.get(), field->text().size(), 0, text))
            return false;
        field->setText(field->text() + text);
        return true;
    }
    return false;
}
