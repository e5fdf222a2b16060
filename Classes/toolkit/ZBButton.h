#pragma once
// The shared image-button manager. Screens show their buttons as plain sprites and register
// them here; the manager shows the pressed image at 0.95 of the button's scale while a finger
// is on it, clicks ("UI_click.mp3") when a press begins, and runs the button's callback
// action 1/60 s after a release on the button the touch began on. It holds the buttons of
// the screen in front; screens hand it to each other with changeLayer.
#include <functional>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "math/Vec2.h"

namespace e2d {
class Action;
class Node;
class Sprite;
class SpriteFrame;
class __Array;
class __String;
}

// One registered button. Object fields are retained by their setters.
class ButtonConfigDTO : public e2d::Ref {
public:
    static ButtonConfigDTO* create();
    ButtonConfigDTO();
    ~ButtonConfigDTO() override;

    virtual e2d::Sprite* getButton() { return _button.get(); }
    virtual void setButton(e2d::Sprite* button);
    virtual e2d::SpriteFrame* getNormalFrame() { return _normalFrame.get(); }
    virtual void setNormalFrame(e2d::SpriteFrame* frame);
    virtual e2d::SpriteFrame* getSelectedFrame() { return _selectedFrame.get(); }
    virtual void setSelectedFrame(e2d::SpriteFrame* frame);
    virtual e2d::SpriteFrame* getUnAvailableFrame() { return _unAvailableFrame.get(); }
    virtual void setUnAvailableFrame(e2d::SpriteFrame* frame);
    virtual e2d::Action* getCallBack() { return _callBack.get(); }
    virtual void setCallBack(e2d::Action* action);
    virtual e2d::Action* getSelectedAni() { return _selectedAni.get(); }
    virtual void setSelectedAni(e2d::Action* action);
    virtual e2d::Action* getUnSelectedAni() { return _unSelectedAni.get(); }
    virtual void setUnSelectedAni(e2d::Action* action);
    virtual e2d::Vec2 getButtonPos() { return _buttonPos; }
    virtual void setButtonPos(e2d::Vec2 position) { _buttonPos = position; }
    virtual bool getIsEnable() { return _isEnable; }
    virtual void setIsEnable(bool enable) { _isEnable = enable; }
    virtual bool getIsBeginTouch() { return _isBeginTouch; }
    virtual void setIsBeginTouch(bool begun) { _isBeginTouch = begun; }
    virtual float getButtonBaseScale() { return _buttonBaseScale; }
    virtual void setButtonBaseScale(float scale) { _buttonBaseScale = scale; }

private:
    e2d::RefPtr<e2d::Sprite> _button;
    e2d::RefPtr<e2d::SpriteFrame> _normalFrame;
    e2d::RefPtr<e2d::SpriteFrame> _selectedFrame;
    e2d::RefPtr<e2d::SpriteFrame> _unAvailableFrame;
    e2d::RefPtr<e2d::Action> _callBack;
    e2d::RefPtr<e2d::Action> _selectedAni;
    e2d::RefPtr<e2d::Action> _unSelectedAni;
    e2d::Vec2 _buttonPos;
    bool _isEnable;
    bool _isBeginTouch;
    float _buttonBaseScale;
};

// The screens that own buttons.
class ZBButtonDelegate {
public:
    virtual ~ZBButtonDelegate() = default;
    // Registers every button of the screen with ZBButton::addButton.
    virtual void addButton() = 0;
    // Unregisters what the screen wants gone (usually ZBButton::removeAllbutton).
    virtual void removeButton() = 0;
};

class ZBButton : public e2d::Ref {
public:
    // The manager, made on first use and kept for the process.
    static ZBButton* getInstance();

    // Registers a sprite as a button: its callback action, optional press and release
    // animations, the image files of its pressed and unavailable looks.
    void addButton(e2d::Sprite* button, e2d::Action* callBack, e2d::Action* selectedAni, e2d::Action* unSelectedAni,
                   e2d::__String* selectedImage, e2d::__String* unAvailableImage);
    // Unregisters the first entry of the sprite.
    void removeButton(e2d::Sprite* button);
    // Whether the sprite is a registered button: its screen is the one in front.
    bool isRegistered(const e2d::Sprite* button) const;
    void removeAllbutton();
    // Hands the manager from one screen to another.
    void changeLayer(e2d::Node* from, e2d::Node* to);

    // The touch events of the screen in front, given the touch point in world space. The
    // answers tell whether a button took the event.
    bool touchesBegin(e2d::Vec2 point);
    bool touchesMoved(e2d::Vec2 point);
    bool touchesEnd(e2d::Vec2 point);
    void touchesCancel(e2d::Vec2 point);
    // Presses the enabled button under a moved touch.
    bool changeNewBtn(e2d::Vec2 point);
    // Fires an entry: runs its callback action on its sprite. An entry that was taken from
    // the list after its release was accepted does not fire.
    void pressDown(e2d::Node* node, ButtonConfigDTO* entry);

    virtual e2d::__Array* getButtonArray() { return _buttonArray.get(); }
    virtual void setButtonArray(e2d::__Array* array);

    ButtonConfigDTO* getPressedButton() const { return _pressedButton; }
    ButtonConfigDTO* getPendingButton() const { return _pendingButton; }
    bool isTouching() const { return _isTouching; }

    // What plays the click (the sound engine by default); tests listen here.
    typedef std::function<void(const char* file)> ClickPlayer;
    static void setClickPlayer(const ClickPlayer& player);

    ZBButton();
    ~ZBButton() override;

private:
    void press(ButtonConfigDTO* entry);
    // The held button shows its normal look again and is held no more.
    void letGoOfPressed();
    void fireLater(ButtonConfigDTO* entry);
    ButtonConfigDTO* entryAt(const e2d::Vec2& point);
    // The first entry of the sprite; null when it is not registered.
    ButtonConfigDTO* entryOf(const e2d::Sprite* button) const;
    bool contains(ButtonConfigDTO* entry) const;

    ButtonConfigDTO* _pressedButton;  // not retained
    ButtonConfigDTO* _pendingButton;  // not retained
    e2d::RefPtr<e2d::__Array> _buttonArray;
    bool _isTouching;
    // Where the release that fires a button landed.
    e2d::Vec2 _releasePoint;
};
