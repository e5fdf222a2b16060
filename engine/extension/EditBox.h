#pragma once
// A one-line text field in the scene graph: a nine-patch background and two labels (the
// text, or the placeholder while it is empty) while idle; a tap opens the platform's text
// field over it, which takes the keyboard until editing ends.
#include <string>

#include "base/IMEDelegate.h"
#include "extension/ControlButton.h"

namespace e2d {
namespace extension {

class EditBox;
class EditBoxImpl;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() {}
    virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
    virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text)
    {
        (void)editBox;
        (void)text;
    }
    virtual void editBoxReturn(EditBox* editBox) { (void)editBox; }
};

class EditBox : public ControlButton, public IMEDelegate {
public:
    enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4 };
    enum class InputMode {
        ANY = 0,
        EMAIL_ADDRESS = 1,
        NUMERIC = 2,
        PHONE_NUMBER = 3,
        URL = 4,
        DECIMAL = 5,
        SINGLE_LINE = 6,
    };
    enum class InputFlag {
        PASSWORD = 0,
        SENSITIVE = 1,
        INITIAL_CAPS_WORD = 2,
        INITIAL_CAPS_SENTENCE = 3,
        INTIAL_CAPS_ALL_CHARACTERS = 4,
    };

    // The pressed and disabled backgrounds may be null.
    static EditBox* create(const Size& size, Scale9Sprite* pNormal9SpriteBg, Scale9Sprite* pPressed9SpriteBg = nullptr,
                           Scale9Sprite* pDisabled9SpriteBg = nullptr);

    EditBox();
    ~EditBox() override;

    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* pNormal9SpriteBg);

    void setDelegate(EditBoxDelegate* pDelegate);
    EditBoxDelegate* getDelegate() { return _delegate; }

    // The field's text ("" without one); valid until the text next changes.
    const char* getText();
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    void setPlaceHolder(const char* pText);
    void setInputMode(InputMode inputMode);
    void setMaxLength(int maxLength);
    int getMaxLength() { return _maxLength; }
    void setInputFlag(InputFlag inputFlag);
    void setReturnType(KeyboardReturnType returnType);

    void setPosition(const Vec2& pos) override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void setContentSize(const Size& size) override;
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    void keyboardWillShow(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(IMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(IMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(IMEKeyboardNotificationInfo& info) override;

    // A tap that ends inside the box opens the keyboard.
    void touchDownAction(Ref* sender, Control::EventType controlEvent);

    // How far the view was asked to move up when the keyboard last covered the box.
    float getAdjustHeight() const { return _adjustHeight; }

protected:
    void updatePosition(float dt);

    EditBoxImpl* _editBoxImpl;
    EditBoxDelegate* _delegate;
    InputMode _editBoxInputMode;
    InputFlag _editBoxInputFlag;
    std::string _placeHolder;
    int _maxLength;
    float _adjustHeight;
};

} // namespace extension
} // namespace e2d
