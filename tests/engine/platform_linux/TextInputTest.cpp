/*
 * Drives a view's text input through SDL events and direct calls, and checks what comes out at the
 * far end: the text the engine's own receiver gets, or the questions and changes a text field puts
 * to its delegate. Events are pushed first and take effect on pump(), so expectations on them
 * follow the pump. One keyboard serves both routes, and the show and hide notices counted by the
 * receivers tell whether it really opened, closed or stayed up. Two plain tests need no view: one
 * converts keyboard frames, the other edits a detached field holding malformed UTF-8.
 */
#include "SurfaceViewFixture.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "2d/EventDispatcher.h"
#include "base/AutoreleasePool.h"
#include "base/EventListenerTouch.h"
#include "base/IMEDelegate.h"
#include "engine/base/IllFormedUtf8.h"
#include "platform/CustomTextField.h"
#include "platform/TextInputProtocol.h"

using namespace e2d;
using e2dtest::TextReceiver;

namespace {

// What an edit box's controller sees of its field.
class FieldDelegate : public CustomTextFieldDelegate {
public:
    bool textFieldShouldBeginEditing(CustomTextField*) override
    {
        // Logged before the answer is given, so a refused attempt leaves a "begin" as well.
        events.push_back("begin");
        return allowBegin;
    }
    bool textFieldShouldEndEditing(CustomTextField*) override
    {
        events.push_back("end");
        return true;
    }
    bool textFieldShouldReturn(CustomTextField* field) override
    {
        events.push_back("return");
        // Resigning from inside the callback asks textFieldShouldEndEditing in turn, which is why
        // "end" follows "return" in the log.
        field->resignFirstResponder();
        return true;
    }
    bool shouldChangeCharacters(CustomTextField* field, size_t location, size_t length,
                                const std::string& replacement) override
    {
        // Logged as location, length, replacement, whether or not the change is then allowed. A
        // deletion has an empty replacement, so its entry ends in a space: "change 1 1 ".
        events.push_back("change " + std::to_string(location) + " " + std::to_string(length) + " " + replacement);
        // At most maxLength UTF-16 units, counting what the change inserts.
        CustomTextField probe(Rect::ZERO);
        // A second field does the counting, so the replacement is measured by the same rule as the
        // text already there. It has no delegate, so nothing is added to the log.
        probe.setText(replacement);
        // The arithmetic is unsigned, so length must not exceed the field's own length. With a
        // limit of 2, adding two units to "a" gives 1 - 0 + 2 = 3 and is refused, while deleting
        // one unit from a text of two gives 2 - 1 + 0 = 1 and passes.
        return field->getLength() - length + probe.getLength() <= maxLength;
    }
    // Comes after an accepted change, so the entry shows the new text. A refused change has no
    // "text" entry after it.
    void textChanged(CustomTextField* field) override { events.push_back("text " + field->getText()); }
    std::vector<std::string> events;
    bool allowBegin = true;
    size_t maxLength = 100;
};

class TextInput : public e2dtest::SurfaceViewFixture {
protected:
    // Builds a typed-text event by default, or a composition event when given SDL_TEXTEDITING. The
    // two kinds live in different members of the SDL_Event union, so the window and the text must
    // be written through the member that matches the type.
    SDL_Event text(const char* utf8, Uint32 type = SDL_TEXTINPUT)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT) {
            e.text.windowID = surface->getWindowId();
            // SDL's text buffer has a fixed size: a longer string is cut to fit, possibly in the
            // middle of a character, and is still terminated. Keep test strings short.
            std::snprintf(e.text.text, sizeof(e.text.text), "%s", utf8);
        } else {
            e.edit.windowID = surface->getWindowId();
            std::snprintf(e.edit.text, sizeof(e.edit.text), "%s", utf8);
        }
        return e;
    }
    // Only the key press is built; the tests send no matching release.
    SDL_Event key(SDL_Keycode sym)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = surface->getWindowId();
        e.key.keysym.sym = sym;
        return e;
    }
};

} // namespace

TEST(KeyboardGeometry, FramesBecomeDesignUnitsFromTheBottomLeft)
{
    // Input frames measure y down from the view's top, wanted ones up from its bottom: 320 - 158 -
    // 162 = 0 in the first case. A content scale of 2 then doubles the sizes, 162 to 324, and the
    // GL scales divide them, 568 / 0.5 = 1136 and 162 / 2 = 81. A viewport origin of -0.2817 adds
    // 0.2817 to both heights, but only the begin frame keeps the negative y; the end frame is
    // wanted at 0.
    const struct {
        const char* name;
        Rect begin, end;
        Size view;
        float contentScale, scaleX, scaleY, viewportY;
        Rect wantBegin, wantEnd;
    } cases[] = {
        {"retina doubles", Rect(0, 158, 568, 162), Rect(0, 158, 568, 162), Size(568, 320), 2.0f, 1.0f, 1.0f, 0.0f,
         Rect(0, 0, 1136, 324), Rect(0, 0, 1136, 324)},
        {"scale 3 is not doubled", Rect(0, 158, 568, 162), Rect(0, 158, 568, 162), Size(568, 320), 3.0f, 1.0f, 1.0f,
         0.0f, Rect(0, 0, 568, 162), Rect(0, 0, 568, 162)},
        {"divided by the GL scales", Rect(0, 158, 568, 162), Rect(0, 158, 568, 162), Size(568, 320), 3.0f, 0.5f,
         2.0f, 0.0f, Rect(0, 0, 1136, 81), Rect(0, 0, 1136, 81)},
        {"negative viewport origin", Rect(0, 440, 960, 200), Rect(0, 440, 960, 200), Size(960, 640), 1.0f, 1.0f,
         1.0f, -0.2817f, Rect(0, -0.2817f, 960, 200.2817f), Rect(0, 0, 960, 200.2817f)},
        {"desktop keyboard: empty, at the bottom", Rect(0, 640, 1136, 0), Rect(0, 640, 1136, 0), Size(1136, 640),
         1.0f, 1.0f, 1.0f, 0.0f, Rect(0, 0, 1136, 0), Rect(0, 0, 1136, 0)},
    };
    for (const auto& c : cases) {
        const IMEKeyboardNotificationInfo info = SDLSurfaceView::keyboardInfoInDesignUnits(
            c.begin, c.end, 0.25f, c.view, c.contentScale, c.scaleX, c.scaleY, c.viewportY);
        // Begin and end are compared separately because they can differ for equal input, as the
        // viewport case shows. Sizes get a looser tolerance than origins.
        for (const auto& pair : {std::make_pair(info.begin, c.wantBegin), std::make_pair(info.end, c.wantEnd)}) {
            EXPECT_NEAR(pair.first.origin.x, pair.second.origin.x, 1e-4) << c.name;
            EXPECT_NEAR(pair.first.origin.y, pair.second.origin.y, 1e-4) << c.name;
            EXPECT_NEAR(pair.first.size.width, pair.second.size.width, 1e-3) << c.name;
            EXPECT_NEAR(pair.first.size.height, pair.second.size.height, 1e-3) << c.name;
        }
        EXPECT_FLOAT_EQ(info.duration, 0.25f) << c.name;
    }
}

TEST_F(TextInput, ComposedTextIsPassedOnOnlyWhenCommitted)
{
    TextReceiver receiver;
    ASSERT_TRUE(receiver.attachWithIME());
    // While a receiver is attached, typed text belongs to the engine and not to a text field; the
    // flag turns back once it detaches.
    EXPECT_FALSE(surface->isUseUITextField());
    push(text("ni", SDL_TEXTEDITING));
    pump();
    EXPECT_EQ(surface->getMarkedText(), "ni");
    // The input method commits: the composition is dropped, its result typed.
    push(text("\xE4\xBD\xA0"));
    pump();
    EXPECT_EQ(receiver.typed, "\xE4\xBD\xA0");
    EXPECT_EQ(surface->getMarkedText(), "");
    // Set directly on the view, so this takes effect without a pump. Unmarking must type the
    // composition after the text already received, and must do so once only.
    surface->setMarkedText("hao");
    surface->unmarkText();
    EXPECT_EQ(receiver.typed, "\xE4\xBD\xA0hao");
    surface->unmarkText();  // nothing left to pass on
    EXPECT_EQ(receiver.typed, "\xE4\xBD\xA0hao");
    push(key(SDLK_RETURN));
    pump();
    EXPECT_EQ(receiver.typed, "\xE4\xBD\xA0hao\n");
    // Backspace drops a composition and deletes through the dispatcher.
    push(text("x", SDL_TEXTEDITING));
    push(key(SDLK_BACKSPACE));
    pump();
    EXPECT_EQ(receiver.deletes, 1);
    EXPECT_EQ(surface->getMarkedText(), "");
    EXPECT_EQ(receiver.typed, "\xE4\xBD\xA0hao\n");
    // The desktop keyboard's caret: its empty strip's top, measured from the view's top,
    // less the small system font size.
    EXPECT_FLOAT_EQ(surface->getCaretRect().origin.y, 640.0f - 12.0f);
    // With no text field on the view, a touch on the game leaves the keyboard open.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    push(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    pump();
    EXPECT_TRUE(surface->isKeyboardShown());
    ASSERT_TRUE(receiver.detachWithIME());
    EXPECT_TRUE(surface->isUseUITextField());
    EXPECT_FALSE(surface->canBecomeFirstResponder());
    EXPECT_FALSE(surface->isKeyboardShown());
    EXPECT_EQ(surface->getCaretRect().size.width, 0.0f);
    // One show and one hide for the whole test: neither the typing, the compositions nor the touch
    // reopened or closed the keyboard.
    EXPECT_EQ(receiver.willShow, 1);
    EXPECT_EQ(receiver.willHide, 1);
}

TEST_F(TextInput, TextFieldEditsWithItsDelegateAndClosesOnATouchOutside)
{
    TextReceiver engineText;  // registered, never attached: sees the keyboard notices only
    FieldDelegate delegate;
    delegate.maxLength = 2;
    // Declared after its delegate, so it is destroyed first and never holds a pointer to a dead
    // one.
    CustomTextField field(Rect(100, 100, 200, 40));
    field.setDelegate(&delegate);
    EXPECT_FALSE(field.becomeFirstResponder());  // not on a view yet
    surface->addSubview(&field);
    ASSERT_TRUE(field.becomeFirstResponder());
    EXPECT_TRUE(field.isFirstResponder());
    EXPECT_TRUE(surface->isKeyboardShown());
    EXPECT_EQ(engineText.willShow, 1);

    // All five events are queued before the single pump, so the log below also proves that they
    // are handled in the order they were pushed.
    push(text("a"));
    push(text("\xE4\xBD\xA0\xE5\xA5\xBD"));  // two units: over the limit of 2, refused
    push(text("\xE4\xBD\xA0"));
    push(text("b"));                         // refused
    push(key(SDLK_BACKSPACE));
    pump();
    EXPECT_EQ(field.getText(), "a");
    EXPECT_EQ(engineText.typed, "");  // nothing reached the engine's own text input
    // Insertions are offered at the end of the text with length 0, so the location is the current
    // length in UTF-16 units: 0, then 1, then 2 for "b". The two entries with no "text" after them
    // are the refusals. The backspace removes the unit at 1, which leaves "a".
    const std::vector<std::string> editing = {
        "begin",          "change 0 0 a",  "text a",  "change 1 0 \xE4\xBD\xA0\xE5\xA5\xBD",
        "change 1 0 \xE4\xBD\xA0", "text a\xE4\xBD\xA0", "change 2 0 b", "change 1 1 ", "text a"};
    EXPECT_EQ(delegate.events, editing);

    // A touch on the game while the keyboard is up ends the editing; the game still gets it.
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // Counts the touches that reach the game, to show that closing the keyboard does not use
        // up the touch.
        ++began;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    director->drawScene();
    director->drawScene();
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500));
    push(mouseButton(SDL_MOUSEBUTTONUP, 500, 500));
    pump();
    EXPECT_FALSE(field.isFirstResponder());
    EXPECT_FALSE(surface->isKeyboardShown());
    EXPECT_EQ(delegate.events.back(), "end");
    EXPECT_EQ(began, 1);
    EXPECT_EQ(engineText.willHide, 1);

    // The return key resigns through the delegate; typed text then goes nowhere.
    delegate.events.clear();
    ASSERT_TRUE(field.becomeFirstResponder());
    push(key(SDLK_RETURN));
    // Queued behind the return key, so by the time it is handled the field has already resigned.
    // It must leave no "change" entry and must not alter the text.
    push(text("z"));
    pump();
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "return", "end"}));
    EXPECT_EQ(field.getText(), "a");
}

TEST(TextFieldText, LengthAndBackspaceGoByWholeCharactersOfAnyBytes)
{
    for (const e2dtest::Utf8Case& c : e2dtest::illFormedUtf8Cases()) {
        FieldDelegate delegate;
        CustomTextField field(Rect::ZERO);
        field.setDelegate(&delegate);
        // The malformed bytes sit between two plain letters, so a decoder that swallows a
        // neighbour along with a broken sequence changes the length or the first deletion. The
        // field is on no view; the editing calls are made on it directly.
        field.setText("a" + c.bytes + "b");
        ASSERT_EQ(field.getLength(), c.decoded.size() + 2) << c.what;
        // Each backspace offers the delegate the last character's units, ending at the length.
        size_t backspaces = 0;
        // A character takes at least one byte, so bytes + 2 backspaces are enough to empty the
        // field. The bound ends the loop if they are not, and the count check below then fails.
        while (!field.getText().empty() && backspaces <= c.bytes.size() + 2) {
            const size_t length = field.getLength();
            const std::string before = field.getText();
            field.deleteBackward();
            ++backspaces;
            ASSERT_LT(field.getText().size(), before.size()) << c.what;
            // What remains must be a prefix of the earlier text: a backspace may only cut the end
            // and never rewrite the malformed bytes before it.
            ASSERT_EQ(before.compare(0, field.getText().size(), field.getText()), 0) << c.what;
            const size_t units = length - field.getLength();
            EXPECT_TRUE(units == 1 || units == 2) << c.what;
            ASSERT_GE(delegate.events.size(), 2u);
            // The last entry is the "text" notice, so the question put to the delegate is the one
            // before it. For a two-unit character ending a text of length 5 it reads "change 3 2
            // ".
            EXPECT_EQ(delegate.events[delegate.events.size() - 2],
                "change " + std::to_string(length - units) + " " + std::to_string(units) + " ")
                << c.what;
            if (backspaces == 1) {
                EXPECT_EQ(field.getText(), "a" + c.bytes) << c.what;
            }
        }
        // A character outside the basic plane takes two surrogate units but one backspace, so half
        // the surrogates are subtracted. Three units with one pair inside give 3 - 1 + 2 = 4
        // backspaces, the 2 being the letters "a" and "b".
        size_t surrogates = 0;
        for (char16_t unit : c.decoded)
            surrogates += unit >= 0xD800 && unit <= 0xDFFF;
        EXPECT_EQ(backspaces, c.decoded.size() - surrogates / 2 + 2) << "one backspace a character: " << c.what;
        // Typed text is counted the same way before it is let in.
        delegate.maxLength = c.decoded.size();
        field.insertText(c.bytes);
        EXPECT_EQ(field.getText(), c.bytes) << c.what;
        field.insertText("z");
        EXPECT_EQ(field.getText(), c.bytes) << "one over the limit: " << c.what;
    }
}

TEST_F(TextInput, FieldsHandOverTheKeyboardAndLeaveCleanly)
{
    TextReceiver engineText;
    FieldDelegate first, second;
    CustomTextField a(Rect::ZERO), b(Rect::ZERO);
    a.setDelegate(&first);
    b.setDelegate(&second);
    surface->addSubview(&a);
    surface->addSubview(&b);
    second.allowBegin = false;
    ASSERT_TRUE(a.becomeFirstResponder());
    EXPECT_FALSE(b.becomeFirstResponder());  // its delegate declines: a keeps the keyboard
    EXPECT_TRUE(a.isFirstResponder());
    second.allowBegin = true;
    ASSERT_TRUE(b.becomeFirstResponder());
    EXPECT_FALSE(a.isFirstResponder());
    EXPECT_EQ(first.events.back(), "end");
    // The keyboard stayed up between the two fields; the newly chosen field asks for the
    // show notice again.
    EXPECT_EQ(engineText.willShow, 1);
    EXPECT_EQ(engineText.willHide, 0);
    // The keyboard does not move here, so no new notice would come by itself; this call repeats
    // the last one and raises the count from 1 to 2.
    surface->doAnimationWhenAnotherEditBeClicked();
    EXPECT_EQ(engineText.willShow, 2);

    // A keyboard covering the bottom 240 points reaches every delegate in design units from
    // the bottom left; posting it again for another field repeats it as it came.
    TextReceiver other;
    // In a view 640 high the begin frame becomes 640 - 640 - 240 = -240, just below the bottom
    // edge, and the end frame 640 - 400 - 240 = 0.
    surface->onKeyboardNotification(SDLSurfaceView::KeyboardNotice::WILL_SHOW, Rect(0, 640, 1136, 240),
                                    Rect(0, 400, 1136, 240), 0.25f);
    surface->doAnimationWhenAnotherEditBeClicked();
    for (const TextReceiver* r : {&engineText, &other}) {
        EXPECT_EQ(r->lastShow.begin.origin.y, -240.0f);
        EXPECT_EQ(r->lastShow.end.origin.y, 0.0f);
        EXPECT_EQ(r->lastShow.end.size.height, 240.0f);
        EXPECT_EQ(r->lastShow.end.size.width, 1136.0f);
        EXPECT_FLOAT_EQ(r->lastShow.duration, 0.25f);
    }
    // The direct notice and its repeat add two to the earlier two. The other receiver was created
    // after those, so it has only the last pair.
    EXPECT_EQ(engineText.willShow, 4);
    EXPECT_EQ(other.willShow, 2);

    {
        // It has no delegate, so nothing can decline, and it takes the keyboard over from b. When
        // it is destroyed the keyboard does not go back to b, so the "x" typed below reaches
        // neither field.
        CustomTextField gone(Rect::ZERO);
        surface->addSubview(&gone);
        ASSERT_TRUE(gone.becomeFirstResponder());
    }  // destroyed while editing: the keyboard closes and nothing points at it
    EXPECT_EQ(surface->getTextFieldResponder(), nullptr);
    EXPECT_FALSE(surface->isKeyboardShown());
    EXPECT_EQ(surface->getSubviews().size(), 2u);
    push(text("x"));
    pump();
    EXPECT_EQ(a.getText(), "");
    EXPECT_EQ(b.getText(), "");
}

TEST_F(TextInput, ViewShiftFollowsTheDistanceAndNegativeGoesBack)
{
    const Rect start = surface->getFrame();
    surface->doAnimationWhenKeyboardMoveWithDuration(0.3f, 40.0f);
    // Checked straight after the call, so the frame must already hold its final value whatever the
    // duration. The distance is in design units and is multiplied by the view's vertical scale; a
    // smaller y moves the view up.
    EXPECT_FLOAT_EQ(surface->getFrame().origin.y, start.origin.y - 40.0f * view->getScaleY());
    EXPECT_EQ(surface->getFrame().size.width, start.size.width);
    // A negative distance is not a shift of its own: the frame returns to exactly where it
    // started, not to 5 units past it.
    surface->doAnimationWhenKeyboardMoveWithDuration(0.3f, -5.0f);
    EXPECT_EQ(surface->getFrame().origin.y, start.origin.y);
}

TEST_F(TextInput, ProtocolQuestionsGetTheirFixedAnswers)
{
    TextReceiver receiver;
    ASSERT_TRUE(receiver.attachWithIME());
    // A composition is left open so that the answers are checked while there is marked text:
    // hasText and markedTextRange still report none.
    surface->setMarkedText("ni");
    TextInputProtocol* protocol = surface;
    TextRange* selected = protocol->selectedTextRange();
    // Must stop the test on null, since the table below calls methods on the range. The range's
    // single reference is the autorelease pool's, so it is usable only until that pool is cleared.
    ASSERT_NE(selected, nullptr);
    const Rect firstRect = protocol->firstRectForRange(selected);
    const Vec2 point(10, 20);
    // Each answer is worked out while the table is built, before the setters further down are
    // called. The loop then reports every wrong one by name instead of stopping at the first.
    const struct {
        const char* operation;
        bool holds;
    } answers[] = {
        {"hasText is false", !protocol->hasText()},
        {"textInRange: is empty", protocol->textInRange(selected).empty() && protocol->textInRange(nullptr).empty()},
        {"selectedTextRange is a new empty range",
            selected->isEmpty() && !selected->getStart() && !selected->getEnd() &&
                protocol->selectedTextRange() != selected},
        {"selectedTextRange is autoreleased",
            selected->getReferenceCount() == 1 && PoolManager::getInstance()->getCurrentPool()->contains(selected)},
        {"caretRectForPosition: is the caret", protocol->caretRectForPosition(nullptr).equals(surface->getCaretRect())},
        {"firstRectForRange: is the null rectangle",
            std::isinf(firstRect.origin.x) && std::isinf(firstRect.origin.y) && firstRect.size.width == 0 &&
                firstRect.size.height == 0},
        {"base writing direction is natural (-1)",
            static_cast<int>(protocol->baseWritingDirectionForPosition(nullptr, TextStorageDirection::Forward)) == -1},
        {"autocapitalizationType is none (0)", static_cast<int>(protocol->autocapitalizationType()) == 0},
        {"markedTextRange is null", !protocol->markedTextRange()},
        {"markedTextStyle is null", !protocol->markedTextStyle()},
        {"textRangeFromPosition:toPosition: is null", !protocol->textRangeFromPosition(nullptr, nullptr)},
        {"positionFromPosition:offset: is null", !protocol->positionFromPosition(nullptr, 3)},
        {"positionFromPosition:inDirection:offset: is null",
            !protocol->positionFromPosition(nullptr, TextLayoutDirection::Left, 3)},
        {"positionWithinRange:farthestInDirection: is null",
            !protocol->positionWithinRange(selected, TextLayoutDirection::Right)},
        {"characterRangeByExtendingPosition:inDirection: is null",
            !protocol->characterRangeByExtendingPosition(nullptr, TextLayoutDirection::Up)},
        {"closestPositionToPoint: is null", !protocol->closestPositionToPoint(point)},
        {"closestPositionToPoint:withinRange: is null", !protocol->closestPositionToPoint(point, selected)},
        {"characterRangeAtPoint: is null", !protocol->characterRangeAtPoint(point)},
        {"selectionRectsForRange: is null", !protocol->selectionRectsForRange(selected)},
        {"comparePosition:toPosition: is 0", protocol->comparePosition(nullptr, nullptr) == 0},
        {"offsetFromPosition:toPosition: is 0", protocol->offsetFromPosition(nullptr, nullptr) == 0},
        {"beginningOfDocument is never filled", !protocol->beginningOfDocument()},
        {"endOfDocument is never filled", !protocol->endOfDocument()},
        {"tokenizer is never filled", !protocol->tokenizer()},
        {"inputDelegate starts unset", !protocol->inputDelegate()},
    };
    for (const auto& a : answers)
        EXPECT_TRUE(a.holds) << a.operation;

    // The changes a document would take are ignored: nothing is typed, the composition stays.
    protocol->setSelectedTextRange(selected);
    protocol->setMarkedTextRange(selected);
    protocol->setMarkedTextStyle(nullptr);
    protocol->replaceRange(selected, "typed");
    protocol->setBaseWritingDirection(TextWritingDirection::RightToLeft, selected);
    EXPECT_EQ(receiver.typed, "");
    EXPECT_EQ(surface->getMarkedText(), "ni");
    EXPECT_FALSE(protocol->hasText());
    EXPECT_EQ(protocol->markedTextRange(), nullptr);
}
