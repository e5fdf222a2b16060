#pragma once
// A screen presented over the game, one above the other: present() puts it in front on the
// running scene, dismiss() takes it away. The front screen gets the taps and the typed text.
// A screen draws a scene file of its own whose named nodes it owns: its buttons, the markers
// its text fields (edit boxes) cover, its labels and its busy spinner.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/EditBox.h"
#include "extension/ScrollView.h"
#include "math/Vec2.h"
#include "scenebuilder/SBMemberVariableAssigner.h"

namespace e2d {
class Label;
}

class PresentedScreen;

// The named nodes of one scene file read with an object as their owner.
class OwnedScene {
public:
    // Reads the file, the owner receiving its named nodes through its member assigner (which
    // hands them to take()); the root, null (logged) when the file cannot be read.
    e2d::Node* read(const char* fileName, e2d::Ref* owner);
    // Keeps a named node; true.
    bool take(const char* name, e2d::Node* node);
    e2d::Node* get(const std::string& name) const;
    template <class T> T* get(const std::string& name) const { return dynamic_cast<T*>(get(name)); }
    // Whether every name is there, logging each one that is missing.
    bool has(const char* who, std::initializer_list<const char*> names) const;

private:
    std::map<std::string, e2d::RefPtr<e2d::Node>> _members;
};

// The edit box of a screen's text field: its text can also be set, and its keyboard closed.
class ScreenEditBox : public e2d::extension::EditBox {
public:
    static ScreenEditBox* create(const e2d::Size& size);
    void setText(const std::string& text);
    void closeKeyboard();
};

// A text field of a presented screen: an edit box over a marker of the scene. What is typed
// goes through the screen's filter, which may refuse it.
class ScreenTextField : public e2d::Node, public e2d::extension::EditBoxDelegate {
public:
    static ScreenTextField* create(const std::string& name, const e2d::Size& size, PresentedScreen* owner);
    ~ScreenTextField() override;

    const std::string& text() const { return _text; }
    void setText(const std::string& text);
    // Whether the field holds the keyboard.
    bool isEditing() const { return _editing; }
    void becomeFirstResponder();
    void resignFirstResponder();
    void setSecure(bool secure);
    ScreenEditBox* editBox() const { return _box.get(); }

    void editBoxEditingDidBegin(e2d::extension::EditBox* box) override;
    void editBoxEditingDidEnd(e2d::extension::EditBox* box) override;
    void editBoxTextChanged(e2d::extension::EditBox* box, const std::string& text) override;

private:
    bool initField(const std::string& name, const e2d::Size& size, PresentedScreen* owner);

    friend class PresentedScreen;

    e2d::RefPtr<ScreenEditBox> _box;
    PresentedScreen* _owner = nullptr; // the screen holds the field
    std::string _text;
    bool _editing = false;
    bool _restoring = false;
    bool _replacedMidEdit = false;
};

class PresentedScreen : public e2d::Layer, public scenebuilder::SBMemberVariableAssigner {
public:
    ~PresentedScreen() override;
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
    // Text typed into the field that holds the keyboard ("\n" is its return key); false when
    // no field holds it or the field refused the text.
    static bool type(const std::string& text);
    // Dismisses every screen (tests).
    static void dismissAll();

    // A named node of the screen's scene, button or field; null when absent.
    e2d::Node* member(const std::string& name) const;
    ScreenTextField* field(const std::string& name) const;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;

    // The busy spinner: shown and turning while started, hidden when stopped.
    static void startSpinner(e2d::Node* spinner);
    static void stopSpinner(e2d::Node* spinner);
    static bool isSpinning(const e2d::Node* spinner);

    void onEnter() override;
    void onExit() override;

protected:
    friend class ScreenTextField;

    // Reads the screen's scene file (this screen owns its named nodes) and shows it; false
    // (logged) when it cannot be read or lacks one of the names.
    bool loadScene(const char* fileName, std::initializer_list<const char*> members);
    template <class T> T* sceneMember(const char* name) const { return _scene.get<T>(name); }
    // The named node of the scene runs the action when tapped.
    void bindButton(const char* name, std::function<void()> action);
    // Any node under the screen (a table row's): tapped only inside `clip` when one is given.
    void bindButton(e2d::Node* node, std::function<void()> action, e2d::extension::ScrollView* clip = nullptr);
    // Forgets the buttons of the nodes below `root` (rows about to be rebuilt).
    void unbindButtonsUnder(e2d::Node* root);
    // A text field over the named marker of the scene: the marker's size, in its place.
    ScreenTextField* bindField(const char* markerName, bool secure);
    // A label of the scene shows the text (nothing when it is absent).
    void showText(const char* labelName, const std::string& text);

    // A tap that no button or field took.
    virtual void backgroundTap() { }
    // The typed replacement of the range [start, start + length) of the field's text (bytes);
    // false refuses it. The screen may set the field's text first: the edit then applies to
    // that text.
    virtual bool shouldChangeText(ScreenTextField* field, size_t start, size_t length, const std::string& replacement)
    {
        (void)field;
        (void)start;
        (void)length;
        (void)replacement;
        return true;
    }

private:
    bool tapAt(const e2d::Vec2& worldPoint);

    struct Button {
        e2d::RefPtr<e2d::Node> node;
        std::function<void()> action;
        e2d::RefPtr<e2d::extension::ScrollView> clip;
    };
    OwnedScene _scene;
    std::vector<Button> _buttons;
    std::vector<e2d::RefPtr<ScreenTextField>> _fields;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touches;
    e2d::Vec2 _touchStart;
    std::shared_ptr<PresentedScreen*> _self = std::make_shared<PresentedScreen*>(this);
};
