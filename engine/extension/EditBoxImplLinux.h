#pragma once
// The edit box on Linux, where no platform text field exists: the field is drawn by the
// engine (its text or placeholder, masked for passwords, and a caret) and takes typed text
// through the text-input dispatcher while it holds the keyboard.
#include <functional>
#include <string>

#include "2d/Node.h"
#include "base/IMEDelegate.h"
#include "extension/EditBoxImpl.h"

namespace e2d {

class Label;
class LayerColor;

namespace extension {

class EditBoxImplLinux;

// The text field: shown and attached to the dispatcher only while editing.
class EditBoxTextField : public Node, public IMEDelegate {
public:
    static EditBoxTextField* create(EditBoxImplLinux* owner, const Size& size);
    ~EditBoxTextField() override;

    // Takes the keyboard; editing begins once the dispatcher has attached the field.
    bool openKeyboard();
    // Gives the keyboard up; editing ends on the way.
    void closeKeyboard();
    bool isEditing() const { return _editing; }
    // Lets the keyboard go without reporting to the owner (the owner is going away).
    void detachWithIMEQuietly();

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceholder(const std::string& text);
    void setFont(const std::string& name, float size);
    void setTextColor(const Color3B& color);
    void setSecure(bool secure);
    bool isSecure() const { return _secure; }
    // Characters allowed, counted in UTF-16 units; negative means no limit.
    void setMaxLength(int maxLength) { _maxLength = maxLength; }
    void setFieldSize(const Size& size);

protected:
    EditBoxTextField();
    bool initWithOwner(EditBoxImplLinux* owner, const Size& size);

    bool canAttachWithIME() override { return true; }
    void didAttachWithIME() override;
    bool canDetachWithIME() override { return true; }
    void didDetachWithIME() override;
    void insertText(const char* text, size_t len) override;
    void deleteBackward() override;
    const std::string& getContentText() override { return _text; }

    // What the field shows now: the text (masked when secure) or the placeholder, and the caret.
    void refreshDisplay();

    EditBoxImplLinux* _owner;
    Label* _display;
    LayerColor* _caret;
    std::string _text;
    std::string _placeholder;
    Color3B _textColor;
    bool _secure;
    bool _editing;
    bool _closing;
    int _maxLength;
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

    // The field's editing events, in the order an edit runs.
    void editingDidBegin();
    void textChanged();
    void editingWillEnd();

    // Who slides the view when the keyboard would cover the box being edited (duration,
    // distance; negative lowers it again). A desktop keyboard covers nothing, so by default
    // nobody does.
    static void setKeyboardMoveHandler(std::function<void(float, float)> handler);

protected:
    void setInactiveText(const std::string& text);
    void placeInactiveLabels();

    Label* _label;
    Label* _labelPlaceHolder;
    EditBoxTextField* _systemControl;
    Size _contentSize;
    Vec2 _position;
    Vec2 _anchorPoint;
    int _maxTextLength;
    std::string _fontName;
    std::string _textOut;
};

} // namespace extension
} // namespace e2d
