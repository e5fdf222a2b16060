#pragma once
// A screen presented over the game, one above the other: present() puts it in front on the
// running scene, dismiss() takes it away. The front screen gets the taps and the typed text;
// a screen's buttons and text fields are nodes it names, found by their world rectangles.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "base/RefPtr.h"
#include "math/Vec2.h"

class PresentedScreen;

// A text field of a presented screen. Typed text goes through the screen's filter first.
class ScreenTextField : public e2d::Node {
public:
    static ScreenTextField* create(const std::string& name, float width, float height);
    const std::string& text() const { return _text; }
    void setText(const std::string& text) { _text = text; }
    // Whether the field holds the keyboard.
    bool isEditing() const { return _editing; }
    void becomeFirstResponder() { _editing = true; }
    void resignFirstResponder() { _editing = false; }

private:
    std::string _text;
    bool _editing = false;
};

class PresentedScreen : public e2d::Layer {
public:
    ~PresentedScreen() override { *_self = nullptr; }
    // A reference that becomes empty when the screen is released.
    std::weak_ptr<PresentedScreen*> weakSelf() const { return _self; }
    // Puts the screen in front of every presented screen (and of the game).
    void present();
    // Takes the screen away; nothing happens when it is not presented.
    void dismiss();
    bool isPresented() const;

    // The screens in front order, the last one in front.
    static std::vector<PresentedScreen*> presentedScreens();
    static PresentedScreen* front();
    // A tap at a world point on the front screen: a field takes the keyboard, a button runs.
    static bool tap(const e2d::Vec2& worldPoint);
    // Text typed into the field that holds the keyboard on the front screen.
    static bool type(const std::string& text);
    // Dismisses every screen (tests).
    static void dismissAll();

    // A named button or field of this screen; null when absent.
    e2d::Node* member(const std::string& name) const;

protected:
    void addButton(
        const std::string& name, const e2d::Vec2& position, const e2d::Size& size, std::function<void()> action);
    ScreenTextField* addField(const std::string& name, const e2d::Vec2& position, const e2d::Size& size);
    // A tap that no button or field took.
    virtual void backgroundTap() { }
    // The typed replacement of the whole range [start, start + length) of the field's text;
    // false refuses it.
    virtual bool shouldChangeText(ScreenTextField* field, size_t start, size_t length, const std::string& replacement)
    {
        (void)field;
        (void)start;
        (void)length;
        (void)replacement;
        return true;
    }
    // The return key of a field.
    virtual void fieldReturn(ScreenTextField* field) { field->resignFirstResponder(); }

private:
    bool tapAt(const e2d::Vec2& worldPoint);
    bool typeText(const std::string& text);

    struct Button {
        e2d::RefPtr<e2d::Node> node;
        std::function<void()> action;
    };
    std::vector<Button> _buttons;
    std::vector<e2d::RefPtr<ScreenTextField>> _fields;
    std::shared_ptr<PresentedScreen*> _self = std::make_shared<PresentedScreen*>(this);
};
