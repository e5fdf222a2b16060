#include "platform/CustomTextField.h"

#include "platform/GLSurfaceView.h"

namespace e2d {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// UTF-16 units of a UTF-8 text: two for a character above U+FFFF (a four-byte sequence).
size_t utf16Length(const std::string& text)
{
    size_t units = 0;
    for (unsigned char byte : text) {
        if (isContinuation(byte)) continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace

CustomTextField::CustomTextField(const Rect& frame) : _frame(frame) {}

CustomTextField::~CustomTextField() { removeFromSuperview(); }

size_t CustomTextField::getLength() const { return utf16Length(_text); }

void CustomTextField::removeFromSuperview()
{
    if (!_superview) return;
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
    const size_t end = getLength();
    change(end, 0, text, _text.size(), _text.size());
}

void CustomTextField::deleteBackward()
{
    if (_text.empty()) return;
    size_t start = _text.size() - 1;
    while (start > 0 && isContinuation(static_cast<unsigned char>(_text[start]))) --start;
    const size_t units = utf16Length(_text.substr(start));
    change(getLength() - units, units, std::string(), start, _text.size());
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
