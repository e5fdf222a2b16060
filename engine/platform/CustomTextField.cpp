/*
 * Edits UTF-8 text on behalf of a surface view and lets a delegate approve each typed change.
 * Typed input and deletion both end in change, which asks the delegate, edits the bytes and then
 * reports. The responder is recorded in the surface view and not here, so a field without a
 * superview can never be first responder.
 */
#include "platform/CustomTextField.h"

#include "base/StringUtils.h"
#include "platform/GLSurfaceView.h"

namespace e2d {

CustomTextField::CustomTextField(const Rect& frame) : _frame(frame) {}

CustomTextField::~CustomTextField() { removeFromSuperview(); }

size_t CustomTextField::getLength() const { return StringUtils::getUTF16Length(_text); }

void CustomTextField::removeFromSuperview()
{
    if (!_superview) return;
    // Must come before _superview is cleared, since resigning reaches the view through that
    // pointer.
    resignFirstResponder();
    GLSurfaceView* view = _superview;
    _superview = nullptr;
    view->removeSubview(this);
}

bool CustomTextField::becomeFirstResponder()
{
    if (!_superview) return false;
    if (isFirstResponder()) return true;
    if (_delegate && !_delegate->textFieldShouldBeginEditing(this)) return false;
    return _superview->setTextFieldResponder(this);
}

bool CustomTextField::resignFirstResponder()
{
    if (!isFirstResponder()) return true;
    // The view asks the delegate whether editing may end and tells it that it did.
    return _superview->setTextFieldResponder(nullptr);
}

bool CustomTextField::isFirstResponder() const
{
    return _superview && _superview->getTextFieldResponder() == this;
}

void CustomTextField::insertText(const std::string& text)
{
    if (text.empty()) return;
    // Typed text is appended at the end: the delegate gets the position in UTF-16 units, the
    // string edit gets it in bytes.
    const size_t end = getLength();
    change(end, 0, text, _text.size(), _text.size());
}

void CustomTextField::deleteBackward()
{
    if (_text.empty()) return;
    // The last whole character, as the length counts it: ill-formed bytes go as the one
    // U+FFFD they stand for.
    size_t start = 0;
    size_t location = 0;
    size_t units = 0;
    for (size_t at = 0; at < _text.size();) {
        const StringUtils::UTF8Character c = StringUtils::decodeUTF8Character(_text.data() + at, _text.size() - at);
        location += units;
        // A code point above U+FFFF is a surrogate pair, so deleting one emoji reports two units
        // but removes four bytes.
        units = c.codePoint > 0xFFFF ? 2 : 1;
        start = at;
        at += c.bytes;
    }
    change(location, units, std::string(), start, _text.size());
}

void CustomTextField::returnKey()
{
    if (_delegate) _delegate->textFieldShouldReturn(this);
}

void CustomTextField::change(size_t location, size_t length, const std::string& replacement, size_t byteStart,
                             size_t byteEnd)
{
    if (_delegate && !_delegate->shouldChangeCharacters(this, location, length, replacement)) return;
    _text.replace(byteStart, byteEnd - byteStart, replacement);
    if (_delegate) _delegate->textChanged(this);
}

} // namespace e2d
