#pragma once
// Connects the platform keyboard with the objects that can receive text. At most one
// delegate is attached and gets the text; every delegate hears the keyboard notices.
#include <cstddef>
#include <list>

#include "base/IMEDelegate.h"

namespace e2d {

class IMEDispatcher {
public:
    ~IMEDispatcher();

    static IMEDispatcher* sharedDispatcher();

    void dispatchInsertText(const char* text, size_t len);
    void dispatchDeleteBackward();
    // The attached delegate's text, or the empty text.
    const std::string& getContentText();

    void dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info);

protected:
    friend class IMEDelegate;

    void addDelegate(IMEDelegate* delegate);
    bool attachDelegateWithIME(IMEDelegate* delegate);
    bool detachDelegateWithIME(IMEDelegate* delegate);
    void removeDelegate(IMEDelegate* delegate);

private:
    IMEDispatcher();
    void notifyAll(void (IMEDelegate::*notice)(IMEKeyboardNotificationInfo&), IMEKeyboardNotificationInfo& info);

    class Impl;
    Impl* _impl;
};

} // namespace e2d
