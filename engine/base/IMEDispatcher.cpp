/*
 * Routes keyboard input to one attached delegate and keyboard notices to all registered ones.
 * Delegates register in their constructor and unregister in their destructor, and attach or detach
 * through the shared dispatcher. The dispatcher holds plain pointers and never owns a delegate. A
 * delegate must be in the list before it can be attached.
 */
#include "base/IMEDispatcher.h"

#include <algorithm>

namespace e2d {

// ---- IMEDelegate ----

IMEDelegate::IMEDelegate() { IMEDispatcher::sharedDispatcher()->addDelegate(this); }

IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

const std::string& IMEDelegate::getContentText()
{
    static const std::string empty;
    return empty;
}

// ---- IMEDispatcher ----

class IMEDispatcher::Impl {
public:
    // Newest first.
    std::list<IMEDelegate*> delegateList;
    // Null while nothing is attached; otherwise it points at a delegate that is also in
    // delegateList.
    IMEDelegate* delegateWithIme = nullptr;

    std::list<IMEDelegate*>::iterator findDelegate(IMEDelegate* delegate)
    {
        return std::find(delegateList.begin(), delegateList.end(), delegate);
    }
};

IMEDispatcher::IMEDispatcher() : _impl(new Impl()) {}

IMEDispatcher::~IMEDispatcher() { delete _impl; }

IMEDispatcher* IMEDispatcher::sharedDispatcher()
{
    // Lives for the whole process; delegates may outlive static destruction order.
    static IMEDispatcher* instance = new IMEDispatcher();
    return instance;
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate)
{
    if (!delegate) return;
    // A second registration is ignored, so each delegate appears once and gets each notice once.
    if (_impl->findDelegate(delegate) != _impl->delegateList.end()) return;
    _impl->delegateList.push_front(delegate);
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate) return false;
    if (_impl->findDelegate(delegate) == _impl->delegateList.end()) return false;

    if (_impl->delegateWithIme) {
        // Both sides are asked before anything changes, so a refusal by either leaves the old
        // delegate attached. Attaching the delegate that is already attached also takes this path,
        // and it hears a detach followed by an attach.
        if (!_impl->delegateWithIme->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
        IMEDelegate* oldDelegate = _impl->delegateWithIme;
        // Cleared before the callback, so input sent from within didDetachWithIME() does not reach
        // the old delegate.
        _impl->delegateWithIme = nullptr;
        oldDelegate->didDetachWithIME();
        _impl->delegateWithIme = delegate;
        delegate->didAttachWithIME();
        return true;
    }

    if (!delegate->canAttachWithIME()) return false;
    _impl->delegateWithIme = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate)
{
    // Only the attached delegate can detach; a call from another one returns false and changes
    // nothing.
    if (!delegate || _impl->delegateWithIme != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    _impl->delegateWithIme = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate)
{
    if (!delegate) return;
    auto iter = _impl->findDelegate(delegate);
    if (iter == _impl->delegateList.end()) return;
    // No permission is asked and no callback is made: this runs from the base destructor, when the
    // derived part of the delegate is already gone.
    if (_impl->delegateWithIme == delegate) _impl->delegateWithIme = nullptr;
    _impl->delegateList.erase(iter);
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t len)
{
    if (!text || len == 0) return;
    if (_impl->delegateWithIme) _impl->delegateWithIme->insertText(text, len);
}

void IMEDispatcher::dispatchDeleteBackward()
{
    if (_impl->delegateWithIme) _impl->delegateWithIme->deleteBackward();
}

const std::string& IMEDispatcher::getContentText()
{
    // The reference belongs to the delegate, so copy the text if it must outlive it.
    if (_impl->delegateWithIme) return _impl->delegateWithIme->getContentText();
    static const std::string empty;
    return empty;
}

// The notice is a pointer to a virtual member, so the call reaches the delegate's own override.
void IMEDispatcher::notifyAll(void (IMEDelegate::*notice)(IMEKeyboardNotificationInfo&),
                              IMEKeyboardNotificationInfo& info)
{
    // A delegate may unregister itself from its notice: walk a copy.
    std::list<IMEDelegate*> delegates = _impl->delegateList;
    for (IMEDelegate* delegate : delegates) {
        // An earlier notice may have destroyed a later delegate in the copy. The lookup compares
        // pointers without dereferencing them, so a removed one is skipped. Delegates added during
        // the walk are not in the copy and miss this notice.
        if (_impl->findDelegate(delegate) != _impl->delegateList.end()) (delegate->*notice)(info);
    }
}

void IMEDispatcher::dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardWillShow, info);
}

void IMEDispatcher::dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardDidShow, info);
}

void IMEDispatcher::dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardWillHide, info);
}

void IMEDispatcher::dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info)
{
    notifyAll(&IMEDelegate::keyboardDidHide, info);
}

} // namespace e2d
