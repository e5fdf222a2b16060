#pragma once
// The edit box on Linux. Its platform text field is the surface view's CustomTextField,
// driven by a controller that is the field's delegate; since no native widget draws on
// this platform, the field is drawn by the engine while it is shown (its text or
// placeholder, masked for passwords, and a caret while it has the keyboard).
#include <string>

#include "2d/Node.h"
#include "extension/EditBoxImpl.h"
#include "platform/CustomTextField.h"

namespace e2d {

class GLSurfaceView;
class Label;
class LayerColor;

namespace extension {

class EditBoxImplLinux;

// Draws a text field over the box it is a child of, as the field is at each frame.
class EditBoxFieldView : public Node {
public:
    // `unitsPerPoint` turns the field's font size back into design points.
    static EditBoxFieldView* create(const CustomTextField* field, float unitsPerPoint);

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    // Takes the field's text, placeholder, font, colour, masking and focus.
    void refresh();
    // The field is going away: nothing more is drawn of it.
    void forgetField() { _field = nullptr; }

    const CustomTextField* getField() const { return _field; }
    Label* getDisplay() const { return _display; }
    LayerColor* getCaret() const { return _caret; }

protected:
    EditBoxFieldView() = default;
    bool initWithField(const CustomTextField* field, float unitsPerPoint);

    const CustomTextField* _field = nullptr;
    float _unitsPerPoint = 1.0f;
    Label* _display = nullptr;
    LayerColor* _caret = nullptr;
};

// The controller of the platform field: owns it and answers its delegate calls.
class EditBoxControllerLinux : public CustomTextFieldDelegate {
public:
    // Null when the field cannot be made.
    static EditBoxControllerLinux* create(const Rect& frame, EditBoxImplLinux* editBox);
    // Gives up the keyboard without reporting (the box is going away) and drops the field.
    ~EditBoxControllerLinux() override;

    void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
    // The field's frame origin (surface points, top left) and size.
    void setPosition(const Vec2& pos);
    void setContentSize(const Size& size);
    void visit() {}
    void openKeyboard();
    void closeKeyboard();
    // Asks the surface view to deliver its last keyboard-shown notice again.
    static void animationSelector();

    bool textFieldShouldBeginEditing(CustomTextField* field) override;
    bool textFieldShouldEndEditing(CustomTextField* field) override;
    bool textFieldShouldReturn(CustomTextField* field) override;
    bool shouldChangeCharacters(CustomTextField* field, size_t location, size_t length,
                                const std::string& replacement) override;
    void textChanged(CustomTextField* field) override;

    CustomTextField* getTextField() const { return _textField; }
    bool isEditState() const { return _editState; }

protected:
    EditBoxControllerLinux(const Rect& frame, EditBoxImplLinux* editBox);

    CustomTextField* _textField;
    EditBoxImplLinux* _editBox;
    bool _editState;
};

class EditBoxImplLinux : public EditBoxImpl {
public:
    explicit EditBoxImplLinux(EditBox* pEditText);
    ~EditBoxImplLinux() override;

    bool initWithSize(const Size& size) override;
    void setFont(const char* pFontName, int fontSize) override;
    void setFontColor(const Color3B& color) override;
    void setPlaceholderFont(const char* pFontName, int fontSize) override;
    void setPlaceholderFontColor(const Color3B& color) override;
    void setInputMode(int inputMode) override;
    void setInputFlag(int inputFlag) override;
    void setMaxLength(int maxLength) override;
    int getMaxLength() override;
    void setReturnType(int returnType) override;
    bool isEditing() override;
    void setText(const char* pText) override;
    const char* getText() override;
    void setPlaceHolder(const char* pText) override;
    void doAnimationWhenKeyboardMove(float duration, float distance) override;
    void openKeyboard() override;
    void closeKeyboard() override;
    void setPosition(const Vec2& pos) override;
    void setVisible(bool visible) override;
    void setContentSize(const Size& size) override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void updatePosition(float dt) override;
    void visit() override;
    void onEnter() override;

    virtual void refreshInactiveText();
    virtual void onEndEditing();

    EditBoxControllerLinux* getSystemControl() const { return _systemControl; }
    EditBoxFieldView* getFieldView() const { return _fieldView; }

    // The surface view the field goes on: the director's GL view's; null without one.
    static GLSurfaceView* surfaceView();

protected:
    void setInactiveText(const std::string& text);
    // Puts the field's frame over the box, in surface points.
    void adjustTextFieldPosition();
    // Native sizes are the design sizes times this.
    float nativeScaleX() const;
    float nativeScaleY() const;

    Label* _label;
    Label* _labelPlaceHolder;
    Size _contentSize;
    Vec2 _position;
    Vec2 _anchorPoint;
    EditBoxControllerLinux* _systemControl;
    int _maxTextLength;
    bool _inRetinaMode;
    EditBoxFieldView* _fieldView;
    std::string _textOut;
};

} // namespace extension
} // namespace e2d
