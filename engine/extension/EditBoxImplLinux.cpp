/*
 * Keeps an edit box's text in one CustomTextField and shows it in two ways: through a field view
 * that redraws from it while editing, and through two labels while idle. The field's hidden flag
 * decides which is in use: opening the keyboard clears it and the end of editing sets it. The
 * controller owns the field, acts as its delegate and passes its events to the box's delegate. The
 * field's frame and font are in surface points and the nodes in design units, so sizes are
 * converted by the native scale whenever they cross.
 */
#include "extension/EditBoxImplLinux.h"

#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/StringUtils.h"
#include "extension/EditBox.h"
#include "label/Label.h"
#include "math/AffineTransform.h"
#include "platform/GLSurfaceView.h"
#include "platform/GLView.h"

namespace e2d {
namespace extension {

namespace {

// The family the platform text path resolves to its default face.
const char* const kSystemFontName = "sans-serif";
// Inner margin of the field and of the idle labels.
const float kTextInset = 5.0f;
const float kCaretWidth = 2.0f;
// Both orders are high to keep the text above the box's other children, with the idle labels one
// step above the field view.
const int kInactiveLabelZ = 9999;
const int kFieldViewZ = 9998;
// U+FFFC, the object replacement character, in UTF-8.
const char* const kObjectReplacement = "\xEF\xBF\xBC";
// U+25CF, a black circle, in UTF-8.
const char* const kMaskCircle = "\xE2\x97\x8F";

// Null when there is no director or no view yet; the callers handle both cases.
GLView* editBoxGlView()
{
    Director* director = Director::getInstance();
    return director ? director->getOpenGLView() : nullptr;
}

// One circle per byte of the text.
std::string masked(const std::string& text)
{
    std::string circles;
    // The circle takes three bytes in UTF-8, so a text of 4 bytes reserves 12.
    circles.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); i++)
        circles += kMaskCircle;
    return circles;
}

} // namespace

// ---- the drawn field ----

EditBoxFieldView* EditBoxFieldView::create(const CustomTextField* field, float unitsPerPoint)
{
    EditBoxFieldView* view = new EditBoxFieldView();
    if (!view->initWithField(field, unitsPerPoint)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// The field is borrowed and must outlive its use here. The first refresh gives the view a correct
// state before it is first drawn.
bool EditBoxFieldView::initWithField(const CustomTextField* field, float unitsPerPoint)
{
    _field = field;
    _unitsPerPoint = unitsPerPoint;
    _display = Label::create();
    _caret = LayerColor::create(Color4B(255, 255, 255, 255), kCaretWidth, 1);
    if (_display == nullptr || _caret == nullptr)
        return false;
    // Anchored at the middle of its left edge, so longer text grows to the right from the inset.
    _display->setAnchorPoint(Vec2(0, 0.5f));
    addChild(_display);
    addChild(_caret);
    refresh();
    return true;
}

// The view polls the field on each visit instead of being told of changes. The refresh must come
// before the base visit, because it is also what makes a hidden view visible again once the field
// is shown.
void EditBoxFieldView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    refresh();
    Node::visit(renderer, parentTransform, parentFlags);
}

void EditBoxFieldView::refresh()
{
    if (_field == nullptr || _field->isHidden()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const std::string& text = _field->getText();
    _display->setSystemFontName(_field->getFontName());
    // Points become design units: with a native scale of 1.5, a 39-point field font is drawn at 26
    // units.
    _display->setSystemFontSize(_field->getFontSize() * _unitsPerPoint);
    _display->setPosition(Vec2(kTextInset, _contentSize.height / 2));
    // One label serves for both the text and the placeholder, so its string and colour are set
    // again on each refresh.
    if (text.empty()) {
        _display->setString(_field->getPlaceholder());
        _display->setColor(Color3B::GRAY);
    } else {
        _display->setString(_field->isSecureTextEntry() ? masked(text) : text);
        _display->setColor(_field->getTextColor());
    }
    // Typing appends, so the caret stands after the text.
    const float textWidth = text.empty() ? 0.0f : _display->getContentSize().width;
    // Taken from the font size and not from the label's height, so the caret keeps its height when
    // the text is empty. In a view 40 high, a caret of 26 starts at 7.
    const float caretHeight = _display->getSystemFontSize();
    _caret->setContentSize(Size(kCaretWidth, caretHeight));
    _caret->setPosition(Vec2(kTextInset + textWidth, (_contentSize.height - caretHeight) / 2));
    _caret->setColor(_field->getTextColor());
    _caret->setVisible(_field->isFirstResponder());
}

// ---- the controller ----

EditBoxControllerLinux* EditBoxControllerLinux::create(const Rect& frame, EditBoxImplLinux* editBox)
{
    // The controller is not reference counted; the implementation owns it and deletes it.
    return new EditBoxControllerLinux(frame, editBox);
}

// The field starts hidden, so the idle labels are in use until the keyboard is opened. The font
// takes two thirds of the frame's height: 60 gives 40.
EditBoxControllerLinux::EditBoxControllerLinux(const Rect& frame, EditBoxImplLinux* editBox)
    : _textField(new CustomTextField(frame)), _editBox(editBox), _editState(false)
{
    _textField->setTextColor(Color3B::WHITE);
    _textField->setFont(kSystemFontName, frame.size.height * 2 / 3);
    _textField->setDelegate(this);
    _textField->setHidden(true);
}

EditBoxControllerLinux::~EditBoxControllerLinux()
{
    // The box's delegate may already be gone: the keyboard is given up without a report.
    _textField->setDelegate(nullptr);
    // The field leaves the keyboard and the surface before it is deleted, so neither is left with
    // a pointer to freed memory.
    _textField->resignFirstResponder();
    _textField->removeFromSuperview();
    delete _textField;
}

void EditBoxControllerLinux::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance)
{
    if (GLSurfaceView* view = EditBoxImplLinux::surfaceView())
        view->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
}

// Changes just the origin; the size is set separately by setContentSize, and each keeps the
// other's part of the frame.
void EditBoxControllerLinux::setPosition(const Vec2& pos)
{
    Rect frame = _textField->getFrame();
    frame.origin = pos;
    _textField->setFrame(frame);
}

void EditBoxControllerLinux::setContentSize(const Size& size)
{
    Rect frame = _textField->getFrame();
    frame.size = size;
    _textField->setFrame(frame);
}

void EditBoxControllerLinux::openKeyboard()
{
    GLSurfaceView* view = EditBoxImplLinux::surfaceView();
    if (view == nullptr) {
        log("EditBox: no surface view to type into");
        return;
    }
    // The field joins the surface before it asks for the keyboard.
    view->addSubview(_textField);
    _textField->becomeFirstResponder();
}

// The delegate is still set here, unlike in the destructor, so giving up the keyboard can report
// the end of editing.
void EditBoxControllerLinux::closeKeyboard()
{
    _textField->resignFirstResponder();
    _textField->removeFromSuperview();
}

void EditBoxControllerLinux::animationSelector()
{
    if (GLSurfaceView* view = EditBoxImplLinux::surfaceView())
        view->doAnimationWhenAnotherEditBeClicked();
}

bool EditBoxControllerLinux::textFieldShouldBeginEditing(CustomTextField*)
{
    // Set before the repeated keyboard notice is queued: isEditing reads it, and a positive
    // distance is ignored for a box that is not being edited.
    _editState = true;
    GLSurfaceView* view = EditBoxImplLinux::surfaceView();
    // The keyboard is already up for another box: every box hears its notice again once
    // this one is being edited, so that the view lifts for this one.
    if (view != nullptr && view->isKeyboardShown())
        Director::getInstance()->getScheduler()->performFunctionInMainThread(&EditBoxControllerLinux::animationSelector);
    if (EditBoxDelegate* delegate = _editBox->getDelegate())
        delegate->editBoxEditingDidBegin(_editBox->getEditBox());
    return true;
}

// The delegate hears of the end before onEndEditing swaps the field for the labels, so the labels
// show the text as it stands after those calls. While the field is still shown,
// refreshInactiveText leaves the labels alone.
bool EditBoxControllerLinux::textFieldShouldEndEditing(CustomTextField*)
{
    _editState = false;
    _editBox->refreshInactiveText();
    if (EditBoxDelegate* delegate = _editBox->getDelegate()) {
        delegate->editBoxEditingDidEnd(_editBox->getEditBox());
        // Sent at each end of editing, whether the return key or something else caused it.
        delegate->editBoxReturn(_editBox->getEditBox());
    }
    _editBox->onEndEditing();
    return true;
}

bool EditBoxControllerLinux::textFieldShouldReturn(CustomTextField* field)
{
    field->resignFirstResponder();
    return false;  // the return key inserts nothing
}

bool EditBoxControllerLinux::shouldChangeCharacters(CustomTextField* field, size_t, size_t length,
                                                    const std::string& replacement)
{
    // A negative limit means no limit, while 0 refuses any insertion into an empty field.
    const int maxLength = _editBox->getMaxLength();
    if (maxLength < 0)
        return true;
    // The field's own units: UTF-16 code units.
    const long long newLength = static_cast<long long>(field->getLength()) - static_cast<long long>(length) +
        static_cast<long long>(StringUtils::getUTF16Length(replacement));
    // With a limit of 10 and 9 units in the field, replacing 2 units by 4 gives 11 and is refused.
    // The signed 64-bit sum keeps the subtraction from wrapping. A character outside the basic
    // plane counts as 2.
    return newLength <= maxLength;
}

// The text goes through the implementation's getText, so the delegate receives it without object
// replacement characters.
void EditBoxControllerLinux::textChanged(CustomTextField*)
{
    if (EditBoxDelegate* delegate = _editBox->getDelegate())
        delegate->editBoxTextChanged(_editBox->getEditBox(), _editBox->getText());
}

// ---- the implementation ----

EditBoxImpl* __createSystemEditBox(EditBox* pEditBox) { return new EditBoxImplLinux(pEditBox); }

GLSurfaceView* EditBoxImplLinux::surfaceView()
{
    GLView* view = editBoxGlView();
    return view ? view->getEAGLView() : nullptr;
}

// The length limit starts at -1, which the controller reads as unlimited. The retina mode is read
// once, here, and holds for the object's life.
EditBoxImplLinux::EditBoxImplLinux(EditBox* pEditText)
    : EditBoxImpl(pEditText)
    , _label(nullptr)
    , _labelPlaceHolder(nullptr)
    , _anchorPoint(0.5f, 0.5f)
    , _systemControl(nullptr)
    , _maxTextLength(-1)
    , _inRetinaMode(false)
    , _fieldView(nullptr)
{
    GLView* view = editBoxGlView();
    _inRetinaMode = view != nullptr && view->getContentScaleFactor() == 2.0f;
}

EditBoxImplLinux::~EditBoxImplLinux()
{
    // The field view is cut off from the field first, because the scene graph may keep the view
    // alive after the controller has deleted the field. The release matches the retain in
    // initWithSize.
    if (_fieldView != nullptr) {
        _fieldView->forgetField();
        _fieldView->setVisible(false);
        _fieldView->release();
    }
    EditBoxControllerLinux* control = _systemControl;
    // Cleared before the deletion, so a position update arriving meanwhile finds null and does
    // nothing.
    _systemControl = nullptr;
    delete control;
}

namespace {

// Surface points per design unit. A view scale of 3 gives 1.5 in retina mode and 3 otherwise; a
// scale of zero or less counts as 1, which also keeps the inverse finite.
float nativeScale(float glScale, bool retina)
{
    return (glScale > 0.0f ? glScale : 1.0f) / (retina ? 2.0f : 1.0f);
}

} // namespace

float EditBoxImplLinux::nativeScaleX() const
{
    GLView* view = editBoxGlView();
    return nativeScale(view ? view->getScaleX() : 1.0f, _inRetinaMode);
}

float EditBoxImplLinux::nativeScaleY() const
{
    GLView* view = editBoxGlView();
    return nativeScale(view ? view->getScaleY() : 1.0f, _inRetinaMode);
}

// The controller comes first because the field view reads its field; the fonts and size come last
// because they touch the labels and the view. After a failure, the destructor clears up whatever
// was made.
bool EditBoxImplLinux::initWithSize(const Size& size)
{
    const Rect frame(0, 0, size.width * nativeScaleX(), size.height * nativeScaleY());
    _systemControl = EditBoxControllerLinux::create(frame, this);
    if (_systemControl == nullptr)
        return false;
    _fieldView = EditBoxFieldView::create(_systemControl->getTextField(), 1.0f / nativeScaleX());
    if (_fieldView == nullptr)
        return false;
    // An own reference, so the destructor can still use the view if the box has dropped its
    // children.
    _fieldView->retain();
    _editBox->addChild(_fieldView, kFieldViewZ);

    _label = Label::create();
    _label->setAnchorPoint(Vec2(0, 0.5f));
    _label->setColor(Color3B::WHITE);
    _label->setVisible(false);
    _editBox->addChild(_label, kInactiveLabelZ);

    _labelPlaceHolder = Label::create();
    _labelPlaceHolder->setAnchorPoint(Vec2(0, 0.5f));
    _labelPlaceHolder->setColor(Color3B::GRAY);
    _editBox->addChild(_labelPlaceHolder, kInactiveLabelZ);

    const std::string fontName = _systemControl->getTextField()->getFontName();
    // Two thirds of the height, truncated: a box 40 high gets a font size of 26.
    const int fontSize = static_cast<int>(size.height * 2 / 3);
    setFont(fontName.c_str(), fontSize);
    setPlaceholderFont(fontName.c_str(), fontSize);
    setContentSize(size);
    return true;
}

// The size is in design units, as the labels use it; the field gets it in points, so 26 at a scale
// of 1.5 becomes 39. A null or empty name selects the system font.
void EditBoxImplLinux::setFont(const char* pFontName, int fontSize)
{
    // An unknown family is drawn with the system font by the text path itself.
    const std::string name = (pFontName != nullptr && pFontName[0] != '\0') ? pFontName : kSystemFontName;
    _systemControl->getTextField()->setFont(name, fontSize * nativeScaleX());
    for (Label* label : {_label, _labelPlaceHolder}) {
        label->setSystemFontName(name);
        label->setSystemFontSize(static_cast<float>(fontSize));
    }
}

void EditBoxImplLinux::setFontColor(const Color3B& color)
{
    _systemControl->getTextField()->setTextColor(color);
    _label->setColor(color);
}

// Does nothing: the placeholder label takes its font from setFont, together with the text label.
void EditBoxImplLinux::setPlaceholderFont(const char*, int) {}

void EditBoxImplLinux::setPlaceholderFontColor(const Color3B& color) { _labelPlaceHolder->setColor(color); }

// The keyboard kind, autocorrection, capitalisation and the return key's label have no
// meaning for a desktop keyboard; only the password flag changes the field.
void EditBoxImplLinux::setInputMode(int) {}

// Turns masking on for a password; the other flags leave the field as it is.
void EditBoxImplLinux::setInputFlag(int inputFlag)
{
    if (inputFlag == static_cast<int>(EditBox::InputFlag::PASSWORD))
        _systemControl->getTextField()->setSecureTextEntry(true);
}

// The limit is checked when the field asks about an edit; setting it does not shorten text already
// there.
void EditBoxImplLinux::setMaxLength(int maxLength) { _maxTextLength = maxLength; }

int EditBoxImplLinux::getMaxLength() { return _maxTextLength; }

void EditBoxImplLinux::setReturnType(int) {}

bool EditBoxImplLinux::isEditing() { return _systemControl->isEditState(); }

// Null counts as empty text. The labels are refreshed even when the field already holds this text.
void EditBoxImplLinux::setText(const char* pText)
{
    const std::string text = pText != nullptr ? pText : "";
    CustomTextField* field = _systemControl->getTextField();
    if (text != field->getText())
        field->setText(text);
    refreshInactiveText();
}

const char* EditBoxImplLinux::getText()
{
    // The copy is a member so that the returned pointer stays valid after the call; the next
    // getText overwrites it.
    _textOut = _systemControl->getTextField()->getText();
    for (size_t at = _textOut.find(kObjectReplacement); at != std::string::npos;
         at = _textOut.find(kObjectReplacement, at))
        _textOut.erase(at, 3);
    return _textOut.c_str();
}

// The text must not be null; EditBox::setPlaceHolder filters null out before calling.
void EditBoxImplLinux::setPlaceHolder(const char* pText)
{
    _systemControl->getTextField()->setPlaceholder(pText);
    _labelPlaceHolder->setString(pText);
}

void EditBoxImplLinux::doAnimationWhenKeyboardMove(float duration, float distance)
{
    if (isEditing() || distance < 0.0f)
        _systemControl->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
}

// The labels are hidden before the field is shown, or the text would be drawn twice in the same
// place.
void EditBoxImplLinux::openKeyboard()
{
    _label->setVisible(false);
    _labelPlaceHolder->setVisible(false);
    _systemControl->getTextField()->setHidden(false);
    _systemControl->openKeyboard();
}

void EditBoxImplLinux::closeKeyboard() { _systemControl->closeKeyboard(); }

// The stored position is not used for the placement itself, which comes from the box's world
// transform; it is kept so that setAnchorPoint can run this again.
void EditBoxImplLinux::setPosition(const Vec2& pos)
{
    _position = pos;
    adjustTextFieldPosition();
}

// Nothing to do: the labels and the field view are children of the box and disappear with it.
void EditBoxImplLinux::setVisible(bool) {}

// Needs the labels, field view and controller that initWithSize makes. The nodes take design units
// and the field points: a width of 200 at a scale of 1.5 becomes 300.
void EditBoxImplLinux::setContentSize(const Size& size)
{
    _contentSize = size;
    const Vec2 at(kTextInset, size.height / 2);
    _label->setPosition(at);
    _labelPlaceHolder->setPosition(at);
    _fieldView->setContentSize(size);
    _systemControl->setContentSize(Size(size.width * nativeScaleX(), size.height * nativeScaleY()));
}

void EditBoxImplLinux::setAnchorPoint(const Vec2& anchorPoint)
{
    _anchorPoint = anchorPoint;
    setPosition(_position);
}

void EditBoxImplLinux::updatePosition(float)
{
    if (_systemControl != nullptr)
        adjustTextFieldPosition();
}

void EditBoxImplLinux::visit() {}

// Fills in the label's text but leaves the visibility of both labels as it was.
void EditBoxImplLinux::onEnter()
{
    adjustTextFieldPosition();
    const char* text = getText();
    if (text != nullptr)
        setInactiveText(text);
}

void EditBoxImplLinux::adjustTextFieldPosition()
{
    GLView* view = editBoxGlView();
    GLSurfaceView* surface = surfaceView();
    if (_systemControl == nullptr || view == nullptr || surface == nullptr)
        return;
    const Rect rect = RectApplyTransform(Rect(0, 0, _contentSize.width, _contentSize.height),
                                         _editBox->getNodeToWorldTransform());
    // The top-left corner, in surface points from the top left.
    const Vec2 designCoord(rect.origin.x, rect.origin.y + rect.size.height);
    const Rect& viewport = view->getViewPortRect();
    // The surface counts y downwards and the world upwards, hence the subtraction. For a top-left
    // corner at (100, 240), a scale of 2, no viewport offset and a surface 960 high, this gives
    // (200, 480), which retina mode halves to (100, 240).
    Vec2 screen(designCoord.x * view->getScaleX() + viewport.origin.x,
                surface->getHeight() - (designCoord.y * view->getScaleY() + viewport.origin.y));
    if (_inRetinaMode)
        screen = screen * 0.5f;
    _systemControl->setPosition(screen);
}

void EditBoxImplLinux::setInactiveText(const std::string& text)
{
    _label->setString(_systemControl->getTextField()->isSecureTextEntry() ? masked(text) : std::string(getText()));
    // Wider than the box less its margins: wrapped or clipped to that width.
    const float maxWidth = _contentSize.width - kTextInset * 2;
    // Measured after the string is set, since the string decides the width. A box 200 wide leaves
    // 190 for the text.
    const Size labelSize = _label->getContentSize();
    if (labelSize.width > maxWidth)
        _label->setDimensions(static_cast<unsigned int>(maxWidth), static_cast<unsigned int>(labelSize.height));
}

// While the field is shown the labels must stay hidden, so this returns at once; onEndEditing
// brings them up to date later.
void EditBoxImplLinux::refreshInactiveText()
{
    if (!_systemControl->getTextField()->isHidden())
        return;
    // Copied into a string because setInactiveText calls getText again, which rewrites the buffer
    // behind the returned pointer.
    const std::string text = getText();
    setInactiveText(text);
    _label->setVisible(!text.empty());
    _labelPlaceHolder->setVisible(text.empty());
}

void EditBoxImplLinux::onEndEditing()
{
    // Also hides the drawn field and its caret, which follow this flag at their next refresh.
    // Exactly one of the two labels is then shown, depending on whether any text is left.
    _systemControl->getTextField()->setHidden(true);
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

} // namespace extension
} // namespace e2d
