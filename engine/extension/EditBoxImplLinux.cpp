#include "extension/EditBoxImplLinux.h"

#include "2d/LayerColor.h"
#include "base/Director.h"
#include "extension/EditBox.h"
#include "label/Label.h"
#include "platform/GLView.h"

namespace e2d {
namespace extension {

namespace {

// The family the platform text path resolves to its default face.
const char* const kSystemFontName = "sans-serif";
// Inner margin of the field and of the idle labels.
const float kTextInset = 5.0f;
const float kCaretWidth = 2.0f;
const int kInactiveLabelZ = 9999;
const int kFieldZ = 9998;
// U+FFFC, the object replacement character, in UTF-8.
const char* const kObjectReplacement = "\xEF\xBF\xBC";
// U+25CF, a black circle, in UTF-8.
const char* const kMaskCircle = "\xE2\x97\x8F";

std::function<void(float, float)>& keyboardMoveHandler()
{
    static std::function<void(float, float)> handler;
    return handler;
}

void setKeyboardOpen(bool open)
{
    Director* director = Director::getInstance();
    if (GLView* view = director ? director->getOpenGLView() : nullptr)
        view->setIMEKeyboardState(open);
}

// Length in UTF-16 units, the field's own character units: one per character, two for
// characters beyond the basic plane.
int utf16Length(const std::string& text)
{
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t bytes = 1;
        if (lead >= 0xF0 && lead < 0xF8)
            bytes = 4;
        else if (lead >= 0xE0)
            bytes = 3;
        else if (lead >= 0xC0)
            bytes = 2;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

// Start of the last character (continuation bytes are 10xxxxxx).
size_t lastCharacterStart(const std::string& text)
{
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

std::string masked(const std::string& text)
{
    std::string circles;
    circles.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); i++)
        circles += kMaskCircle;
    return circles;
}

} // namespace

// ---- the field ----

EditBoxTextField::EditBoxTextField()
    : _owner(nullptr)
    , _display(nullptr)
    , _caret(nullptr)
    , _textColor(Color3B::WHITE)
    , _secure(false)
    , _editing(false)
    , _closing(false)
    , _maxLength(-1)
{
}

EditBoxTextField::~EditBoxTextField() {}

EditBoxTextField* EditBoxTextField::create(EditBoxImplLinux* owner, const Size& size)
{
    EditBoxTextField* field = new EditBoxTextField();
    if (!field->initWithOwner(owner, size)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool EditBoxTextField::initWithOwner(EditBoxImplLinux* owner, const Size& size)
{
    _owner = owner;
    _display = Label::create();
    _caret = LayerColor::create(Color4B(255, 255, 255, 255), kCaretWidth, 1);
    if (_display == nullptr || _caret == nullptr)
        return false;
    _display->setAnchorPoint(Vec2(0, 0.5f));
    addChild(_display);
    addChild(_caret);
    setFont(kSystemFontName, size.height * 2 / 3);
    setFieldSize(size);
    setVisible(false);
    return true;
}

bool EditBoxTextField::openKeyboard()
{
    if (_editing)
        return true;
    setVisible(true);
    // Attaching takes the keyboard from any other field, whose edit ends on the way.
    if (!attachWithIME()) {
        setVisible(false);
        return false;
    }
    return true;
}

void EditBoxTextField::closeKeyboard()
{
    if (!_editing)
        return;
    _closing = true;
    detachWithIME();
    _closing = false;
}

void EditBoxTextField::detachWithIMEQuietly()
{
    _owner = nullptr;
    if (_editing)
        detachWithIME();
}

void EditBoxTextField::didAttachWithIME()
{
    _editing = true;
    refreshDisplay();
    if (_owner != nullptr)
        _owner->editingDidBegin();
    setKeyboardOpen(true);
}

void EditBoxTextField::didDetachWithIME()
{
    // Taken over by another field, the keyboard stays up for it.
    const bool closesKeyboard = _closing;
    _editing = false;
    refreshDisplay();
    if (_owner != nullptr)
        _owner->editingWillEnd();
    if (closesKeyboard)
        setKeyboardOpen(false);
}

void EditBoxTextField::insertText(const char* text, size_t len)
{
    std::string input(text, len);
    if (input == "\n") {
        // The return key ends the edit and inserts nothing.
        closeKeyboard();
        return;
    }
    // One line only.
    std::string line;
    for (char c : input) {
        if (c != '\n' && c != '\r')
            line += c;
    }
    if (line.empty())
        return;
    if (_maxLength >= 0 && utf16Length(_text) + utf16Length(line) > _maxLength)
        return;  // refused whole, as a paste that does not fit is
    _text += line;
    refreshDisplay();
    if (_owner != nullptr)
        _owner->textChanged();
}

void EditBoxTextField::deleteBackward()
{
    if (_text.empty())
        return;
    const std::string shorter = _text.substr(0, lastCharacterStart(_text));
    if (_maxLength >= 0 && utf16Length(shorter) > _maxLength)
        return;
    _text = shorter;
    refreshDisplay();
    if (_owner != nullptr)
        _owner->textChanged();
}

void EditBoxTextField::setText(const std::string& text)
{
    _text = text;
    refreshDisplay();
}

void EditBoxTextField::setPlaceholder(const std::string& text)
{
    _placeholder = text;
    refreshDisplay();
}

void EditBoxTextField::setFont(const std::string& name, float size)
{
    _display->setSystemFontName(name);
    _display->setSystemFontSize(size);
    _caret->setContentSize(Size(kCaretWidth, size));
    refreshDisplay();
}

void EditBoxTextField::setTextColor(const Color3B& color)
{
    _textColor = color;
    refreshDisplay();
}

void EditBoxTextField::setSecure(bool secure)
{
    _secure = secure;
    refreshDisplay();
}

void EditBoxTextField::setFieldSize(const Size& size)
{
    setContentSize(size);
    _display->setPosition(Vec2(kTextInset, size.height / 2));
    refreshDisplay();
}

void EditBoxTextField::refreshDisplay()
{
    if (_text.empty()) {
        _display->setString(_placeholder);
        _display->setColor(Color3B::GRAY);
    } else {
        _display->setString(_secure ? masked(_text) : _text);
        _display->setColor(_textColor);
    }
    const float textWidth = _text.empty() ? 0.0f : _display->getContentSize().width;
    const float caretHeight = _caret->getContentSize().height;
    _caret->setPosition(Vec2(kTextInset + textWidth, (_contentSize.height - caretHeight) / 2));
    _caret->setColor(_textColor);
    _caret->setVisible(_editing);
}

// ---- the implementation ----

EditBoxImpl* __createSystemEditBox(EditBox* pEditBox) { return new EditBoxImplLinux(pEditBox); }

void EditBoxImplLinux::setKeyboardMoveHandler(std::function<void(float, float)> handler)
{
    keyboardMoveHandler() = std::move(handler);
}

EditBoxImplLinux::EditBoxImplLinux(EditBox* pEditText)
    : EditBoxImpl(pEditText)
    , _label(nullptr)
    , _labelPlaceHolder(nullptr)
    , _systemControl(nullptr)
    , _anchorPoint(0.5f, 0.5f)
    , _maxTextLength(-1)
    , _fontName(kSystemFontName)
{
}

EditBoxImplLinux::~EditBoxImplLinux()
{
    if (_systemControl != nullptr) {
        // Going away: give the keyboard back without telling a delegate that may be gone.
        const bool wasEditing = _systemControl->isEditing();
        _systemControl->detachWithIMEQuietly();
        if (wasEditing)
            setKeyboardOpen(false);
        _systemControl->release();
    }
}

bool EditBoxImplLinux::initWithSize(const Size& size)
{
    _systemControl = EditBoxTextField::create(this, size);
    if (_systemControl == nullptr)
        return false;
    _systemControl->retain();
    _editBox->addChild(_systemControl, kFieldZ);

    _label = Label::create();
    _label->setAnchorPoint(Vec2(0, 0.5f));
    _label->setColor(Color3B::WHITE);
    _label->setVisible(false);
    _editBox->addChild(_label, kInactiveLabelZ);

    _labelPlaceHolder = Label::create();
    _labelPlaceHolder->setAnchorPoint(Vec2(0, 0.5f));
    _labelPlaceHolder->setColor(Color3B::GRAY);
    _editBox->addChild(_labelPlaceHolder, kInactiveLabelZ);

    const int fontSize = static_cast<int>(size.height * 2 / 3);
    setFont(_fontName.c_str(), fontSize);
    setPlaceholderFont(_fontName.c_str(), fontSize);
    setContentSize(size);
    return true;
}

void EditBoxImplLinux::setFont(const char* pFontName, int fontSize)
{
    _fontName = (pFontName != nullptr && pFontName[0] != '\0') ? pFontName : kSystemFontName;
    _systemControl->setFont(_fontName, static_cast<float>(fontSize));
    for (Label* label : {_label, _labelPlaceHolder}) {
        label->setSystemFontName(_fontName);
        label->setSystemFontSize(static_cast<float>(fontSize));
    }
}

void EditBoxImplLinux::setFontColor(const Color3B& color)
{
    _systemControl->setTextColor(color);
    _label->setColor(color);
}

void EditBoxImplLinux::setPlaceholderFont(const char*, int) {}

void EditBoxImplLinux::setPlaceholderFontColor(const Color3B& color) { _labelPlaceHolder->setColor(color); }

// The keyboard kind and the return key's label mean nothing to a desktop keyboard.
void EditBoxImplLinux::setInputMode(int) {}

void EditBoxImplLinux::setInputFlag(int inputFlag)
{
    if (inputFlag == static_cast<int>(EditBox::InputFlag::PASSWORD))
        _systemControl->setSecure(true);
}

void EditBoxImplLinux::setMaxLength(int maxLength)
{
    _maxTextLength = maxLength;
    _systemControl->setMaxLength(maxLength);
}

int EditBoxImplLinux::getMaxLength() { return _maxTextLength; }

void EditBoxImplLinux::setReturnType(int) {}

bool EditBoxImplLinux::isEditing() { return _systemControl->isEditing(); }

void EditBoxImplLinux::setText(const char* pText)
{
    const std::string text = pText != nullptr ? pText : "";
    if (text != _systemControl->getText())
        _systemControl->setText(text);
    refreshInactiveText();
}

const char* EditBoxImplLinux::getText()
{
    _textOut = _systemControl->getText();
    for (size_t at = _textOut.find(kObjectReplacement); at != std::string::npos;
         at = _textOut.find(kObjectReplacement, at))
        _textOut.erase(at, 3);
    return _textOut.c_str();
}

void EditBoxImplLinux::setPlaceHolder(const char* pText)
{
    _systemControl->setPlaceholder(pText);
    _labelPlaceHolder->setString(pText);
}

void EditBoxImplLinux::doAnimationWhenKeyboardMove(float duration, float distance)
{
    if ((isEditing() || distance < 0.0f) && keyboardMoveHandler())
        keyboardMoveHandler()(duration, distance);
}

void EditBoxImplLinux::openKeyboard()
{
    _label->setVisible(false);
    _labelPlaceHolder->setVisible(false);
    _systemControl->openKeyboard();
}

void EditBoxImplLinux::closeKeyboard() { _systemControl->closeKeyboard(); }

void EditBoxImplLinux::setPosition(const Vec2& pos)
{
    _position = pos;
    updatePosition(0);
}

void EditBoxImplLinux::setVisible(bool) {}

void EditBoxImplLinux::setContentSize(const Size& size)
{
    _contentSize = size;
    placeInactiveLabels();
    _systemControl->setFieldSize(size);
}

void EditBoxImplLinux::setAnchorPoint(const Vec2& anchorPoint)
{
    _anchorPoint = anchorPoint;
    setPosition(_position);
}

// The field is a child of the box, so it follows the box by itself; it keeps the box's size.
void EditBoxImplLinux::updatePosition(float)
{
    if (_systemControl != nullptr)
        _systemControl->setPosition(Vec2::ZERO);
}

void EditBoxImplLinux::visit() {}

void EditBoxImplLinux::onEnter()
{
    updatePosition(0);
    setInactiveText(getText());
}

void EditBoxImplLinux::placeInactiveLabels()
{
    const Vec2 at(kTextInset, _contentSize.height / 2);
    _label->setPosition(at);
    _labelPlaceHolder->setPosition(at);
}

void EditBoxImplLinux::setInactiveText(const std::string& text)
{
    _label->setString(_systemControl->isSecure() ? masked(text) : std::string(getText()));
    // Wider than the box less its margins: wrapped or clipped to that width.
    const float maxWidth = _contentSize.width - kTextInset * 2;
    const Size labelSize = _label->getContentSize();
    if (labelSize.width > maxWidth)
        _label->setDimensions(static_cast<unsigned int>(maxWidth), static_cast<unsigned int>(labelSize.height));
}

void EditBoxImplLinux::refreshInactiveText()
{
    if (_systemControl->isVisible())
        return;
    const std::string text = getText();
    setInactiveText(text);
    _label->setVisible(!text.empty());
    _labelPlaceHolder->setVisible(text.empty());
}

void EditBoxImplLinux::onEndEditing()
{
    _systemControl->setVisible(false);
    const std::string text = getText();
    if (text.empty()) {
        _label->setVisible(false);
        _labelPlaceHolder->setVisible(true);
    } else {
        _label->setVisible(true);
        _labelPlaceHolder->setVisible(false);
        setInactiveText(text);
    }
}

void EditBoxImplLinux::editingDidBegin()
{
    if (_delegate != nullptr)
        _delegate->editBoxEditingDidBegin(_editBox);
}

void EditBoxImplLinux::textChanged()
{
    if (_delegate != nullptr)
        _delegate->editBoxTextChanged(_editBox, getText());
}

void EditBoxImplLinux::editingWillEnd()
{
    refreshInactiveText();
    if (_delegate != nullptr) {
        _delegate->editBoxEditingDidEnd(_editBox);
        _delegate->editBoxReturn(_editBox);
    }
    onEndEditing();
}

} // namespace extension
} // namespace e2d
