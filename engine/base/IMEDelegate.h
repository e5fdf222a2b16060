#pragma once
// An object that can receive text from the keyboard and hears the keyboard's moves.
#include <string>

#include "math/Rect.h"

namespace e2d {

// The keyboard's frame before and after a change, in design units from the bottom left.
struct IMEKeyboardNotificationInfo {
    Rect begin;
    Rect end;
    float duration;
};

class IMEDelegate {
public:
    // Unregisters the delegate; an attached delegate is detached without callbacks.
    virtual ~IMEDelegate();

    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class IMEDispatcher;

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    // UTF-8 bytes, not terminated: len counts them.
    virtual void insertText(const char* text, size_t len) { (void)text; (void)len; }
    virtual void deleteBackward() {}
    virtual const std::string& getContentText();

    virtual void keyboardWillShow(IMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo& info) { (void)info; }

    // Registers the delegate with the dispatcher.
    IMEDelegate();
};

} // namespace e2d
