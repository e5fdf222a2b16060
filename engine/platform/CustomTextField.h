#pragma once
// The platform text field an edit box shows over the game while the player types: it
// holds the text being edited and, while it is the first responder, receives the typed
// text from the surface view it was added to, reporting each step to its delegate.
#include <string>

#include "math/Color.h"
#include "math/Rect.h"

namespace e2d {

class GLSurfaceView;
class CustomTextField;

class CustomTextFieldDelegate {
public:
    virtual ~CustomTextFieldDelegate() {}
    // Asked before the field takes the keyboard; false keeps it from editing.
    virtual bool textFieldShouldBeginEditing(CustomTextField* field) { (void)field; return true; }
    // Asked whenever editing ends, whatever ended it; the answer is not a veto here.
    virtual bool textFieldShouldEndEditing(CustomTextField* field) { (void)field; return true; }
    // The return key; it never inserts anything. An edit box usually resigns the field.
    virtual bool textFieldShouldReturn(CustomTextField* field) { (void)field; return true; }
    // A proposed change: `length` units from `location` replaced by `replacement` (UTF-8).
    // Units are UTF-16 code units, as the text's length counts them.
    virtual bool shouldChangeCharacters(CustomTextField* field, size_t location, size_t length,
                                        const std::string& replacement)
    {
        (void)field;
        (void)location;
        (void)length;
        (void)replacement;
        return true;
    }
    // After every accepted change.
    virtual void textChanged(CustomTextField* field) { (void)field; }
};

class CustomTextField {
public:
    explicit CustomTextField(const Rect& frame);
    // Removes the field from its surface view, giving up the keyboard first.
    ~CustomTextField();
    CustomTextField(const CustomTextField&) = delete;
    CustomTextField& operator=(const CustomTextField&) = delete;

    void setDelegate(CustomTextFieldDelegate* delegate) { _delegate = delegate; }
    CustomTextFieldDelegate* getDelegate() const { return _delegate; }

    // Where the field sits over the surface, in the surface's points (origin top left).
    void setFrame(const Rect& frame) { _frame = frame; }
    const Rect& getFrame() const { return _frame; }
    void setHidden(bool hidden) { _hidden = hidden; }
    bool isHidden() const { return _hidden; }

    // Replaces the text without asking the delegate.
    void setText(const std::string& text) { _text = text; }
    const std::string& getText() const { return _text; }
    // The text's length in UTF-16 code units.
    size_t getLength() const;
    void setPlaceholder(const std::string& placeholder) { _placeholder = placeholder; }
    const std::string& getPlaceholder() const { return _placeholder; }
    void setFont(const std::string& name, float size)
    {
        _fontName = name;
        _fontSize = size;
    }
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color3B& color) { _textColor = color; }
    const Color3B& getTextColor() const { return _textColor; }
    void setSecureTextEntry(bool secure) { _secure = secure; }
    bool isSecureTextEntry() const { return _secure; }

    // The surface view the field is shown over (set by the view's addSubview).
    GLSurfaceView* getSuperview() const { return _superview; }
    // Detaches from the surface view, giving up the keyboard first.
    void removeFromSuperview();

    // Takes the keyboard from the surface view or another field: typed text comes here.
    // False when the field is on no surface view or its delegate declines.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

    // Called by the surface view with what the player typed.
    void insertText(const std::string& text);
    void deleteBackward();
    void returnKey();

private:
    friend class GLSurfaceView;
    // Replaces `length` units from `location`, when the delegate allows.
    void change(size_t location, size_t length, const std::string& replacement, size_t byteStart, size_t byteEnd);

    CustomTextFieldDelegate* _delegate = nullptr;
    GLSurfaceView* _superview = nullptr;
    Rect _frame;
    bool _hidden = false;
    std::string _text;
    std::string _placeholder;
    std::string _fontName;
    float _fontSize = 0.0f;
    Color3B _textColor{255, 255, 255};
    bool _secure = false;
};

} // namespace e2d
