// The edit box on Linux on a real SDL surface: typed text goes through the surface view to
// the box's platform field (never through the text-input dispatcher), with the delegate
// order of an edit, the length limit, password masking, the drawn field and the keyboard.
#include "engine/platform_linux/SurfaceViewFixture.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "base/IMEDispatcher.h"
#include "extension/EditBox.h"
#include "extension/EditBoxImplLinux.h"
#include "extension/Scale9Sprite.h"
#include "label/Label.h"
#include "platform/CustomTextField.h"

using namespace e2d;
using e2d::extension::EditBox;
using e2d::extension::EditBoxDelegate;
using e2d::extension::EditBoxFieldView;
using e2d::extension::Scale9Sprite;

namespace {

// Delegate that turns the callbacks of an edit into log entries, so a test checks their order and
// their text together. One recorder serves all boxes of a test; entries of the box set as second
// start with "2:", those of other boxes have no prefix.
struct EditRecorder : EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox* box) override { log.push_back(name(box) + "begin"); }
    void editBoxEditingDidEnd(EditBox* box) override { log.push_back(name(box) + "end"); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override
    {
        log.push_back(name(box) + "changed:" + text);
    }
    void editBoxReturn(EditBox* box) override { log.push_back(name(box) + "return"); }
    // While second is null no box matches it, so tests with a single box get bare entries such as
    // "begin".
    std::string name(EditBox* box) { return box == second ? "2:" : ""; }
    std::vector<std::string> log;
    EditBox* second = nullptr;
};

class EditBoxTest : public e2dtest::SurfaceViewFixture {
protected:
    void SetUp() override
    {
        SurfaceViewFixture::SetUp();
        director->setProjection(Director::Projection::_2D);
        frame();
        frame();
    }
    void frame() { director->mainLoop(); }
    // A 200 × 40 box centred on scene (300, y).
    EditBox* makeBox(float y = 300, Node* parent = nullptr)
    {
        // The box spans x 200 to 400 and y - 20 to y + 20. The tap points, the keyboard overlaps
        // and the field frames in the tests are worked out from this.
        EditBox* box = EditBox::create(Size(200, 40), Scale9Sprite::create());
        box->setPosition(Vec2(300, y));
        box->setDelegate(&delegate);
        box->setPlaceHolder("phone");
        (parent ? parent : scene)->addChild(box);
        return box;
    }
    // A click at a scene point (the design area fills the window, origin bottom left).
    void tap(float x, float y)
    {
        // Window y counts downwards, so scene y 200 becomes 440. Press and release are both queued
        // before the pump, which handles the whole click at once.
        push(mouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(x), static_cast<int>(640 - y)));
        push(mouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(x), static_cast<int>(640 - y)));
        pump();
    }
    // What the keyboard types, in pieces that fit one SDL text event.
    void type(const std::string& text)
    {
        // SDL's text event holds 32 bytes with the closing zero, so pieces of 24 fit. The cut
        // counts bytes and can split a character of several bytes; 80 letters go out as 24, 24, 24
        // and 8.
        for (size_t at = 0; at < text.size(); at += 24) {
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = surface->getWindowId();
            // Copying stops at a zero byte, so text with one inside would arrive shortened.
            std::snprintf(e.text.text, sizeof(e.text.text), "%s", text.substr(at, 24).c_str());
            push(e);
        }
        pump();
    }
    // Backspace and return come as key presses, not as text events. Only the press is sent, with
    // no release.
    void key(SDL_Keycode sym)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = surface->getWindowId();
        e.key.keysym.sym = sym;
        push(e);
        pump();
    }
    // The idle labels: the text, then the placeholder.
    std::vector<Label*> idleLabels(EditBox* box)
    {
        std::vector<Label*> labels;
        // The labels are known by this z order alone, and the cast trusts that no other kind of
        // child uses it. Tests index the result: 0 is the text, 1 the placeholder.
        for (Node* child : box->getChildren())
            if (child->getLocalZOrder() == 9999)
                labels.push_back(static_cast<Label*>(child));
        return labels;
    }
    // The box's drawn field, and through it the platform field it shows.
    static EditBoxFieldView* drawn(EditBox* box)
    {
        for (Node* child : box->getChildren())
            if (auto* view = dynamic_cast<EditBoxFieldView*>(child))
                return view;
        return nullptr;
    }
    // Needs a box that has its drawn field, since the result of drawn() is used without a test for
    // null.
    static const CustomTextField* field(EditBox* box) { return drawn(box)->getField(); }

    EditRecorder delegate;
};

} // namespace

TEST_F(EditBoxTest, AnEditFromTapToReturn)
{
    EditBox* box = makeBox();
    ASSERT_NE(box, nullptr);
    // The indexing below is only valid with both labels there, so a wrong count has to stop the
    // test.
    ASSERT_EQ(idleLabels(box).size(), 2u);
    Label* text = idleLabels(box)[0];
    Label* placeholder = idleLabels(box)[1];
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->getString(), "phone");
    EXPECT_EQ(box->getContentSize(), Size(200, 40));
    EXPECT_TRUE(field(box)->isHidden());

    tap(300, 300);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(surface->isKeyboardShown());
    // The surface sends typed text to its responder, so this ties the tap to the box's own field.
    EXPECT_EQ(surface->getTextFieldResponder(), field(box));
    EXPECT_FALSE(placeholder->isVisible());
    type("1");
    type("38");
    // Takes the 8 off "138". A deletion is reported like typing, as "changed:" with the whole
    // remaining text.
    key(SDLK_BACKSPACE);
    EXPECT_STREQ(box->getText(), "13");
    key(SDLK_RETURN);
    // Each text event gives one change, which carries the full text and not the piece just typed.
    // Return closes the edit with "end" first and "return" after it.
    EXPECT_EQ(delegate.log,
              (std::vector<std::string>{"begin", "changed:1", "changed:138", "changed:13", "end", "return"}));
    EXPECT_FALSE(surface->isKeyboardShown());
    EXPECT_TRUE(text->isVisible());
    // The placeholder stays hidden because there is text now; the idle label has taken over "13"
    // from the field.
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(text->getString(), "13");
    EXPECT_TRUE(field(box)->isHidden());

    delegate.log.clear();
    type("9");  // the keyboard is closed: nothing reaches the box
    EXPECT_STREQ(box->getText(), "13");
    EXPECT_TRUE(delegate.log.empty());
}

TEST_F(EditBoxTest, TheBoxIsNeverAttachedForTextInput)
{
    EditBox* box = makeBox();
    // Refusing to attach keeps the box off the dispatcher's list, which is why the dispatcher's
    // calls below pass it by.
    EXPECT_FALSE(box->attachWithIME());
    tap(300, 300);
    ASSERT_TRUE(field(box)->isFirstResponder());
    const std::string stray = "x";
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(stray.data(), stray.size());
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    EXPECT_STREQ(box->getText(), "") << "the dispatcher's text reaches no box";
    // The log still holds just "begin": neither the insertion nor the deletion was reported as a
    // change.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"begin"}));
    type("y");
    EXPECT_STREQ(box->getText(), "y") << "the surface view's text reaches the field";
}

TEST_F(EditBoxTest, TheFieldIsDrawnWhileShown)
{
    EditBox* box = makeBox();
    box->setFontColor(Color3B(10, 20, 30));
    EditBoxFieldView* field = drawn(box);
    ASSERT_NE(field, nullptr);
    // A frame runs before each look at the drawn field in this test, so nothing is claimed about
    // the time between an input and the next frame.
    frame();
    EXPECT_FALSE(field->isVisible());

    tap(300, 300);
    frame();
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->getDisplay()->getString(), "phone") << "the placeholder while empty";
    // The placeholder keeps its grey; the font colour set above is only for text that was typed.
    EXPECT_EQ(field->getDisplay()->getColor(), Color3B::GRAY);
    EXPECT_TRUE(field->getCaret()->isVisible());
    // With no text the caret stands at the start of the line. Adding the width of "ab" to this
    // value gives the place expected after typing.
    const float emptyCaretX = field->getCaret()->getPositionX();
    type("ab");
    frame();
    EXPECT_EQ(field->getDisplay()->getString(), "ab");
    EXPECT_EQ(field->getDisplay()->getColor(), Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(field->getCaret()->getPositionX(), emptyCaretX + field->getDisplay()->getContentSize().width)
        << "the caret stands after the text";
    // The text starts 5 in from the left edge and sits at half of the box's height of 40.
    EXPECT_EQ(field->getDisplay()->getPosition(), Vec2(5, 20));

    // The flag changes in the middle of an edit, and the text already typed has to be masked too:
    // two letters become two circles (U+25CF, three bytes each in UTF-8).
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    frame();
    EXPECT_EQ(field->getDisplay()->getString(), "\xE2\x97\x8F\xE2\x97\x8F");
    key(SDLK_RETURN);
    frame();
    EXPECT_FALSE(field->isVisible());
}

TEST_F(EditBoxTest, MaximumLengthCountsTheFieldsCharacters)
{
    EditBox* box = makeBox();
    // The limit counts UTF-16 units, not bytes: a Chinese character of three bytes counts as 1, a
    // character beyond the basic plane as 2.
    box->setMaxLength(11);
    EXPECT_EQ(box->getMaxLength(), 11);
    tap(300, 300);
    type("1380013800");  // 10
    type("中");           // one character of three bytes: 11
    EXPECT_STREQ(box->getText(), "1380013800中");
    // Drops the entries of the accepted text, so that the check below sees only what the refused
    // one might report.
    delegate.log.clear();
    type("1");
    EXPECT_STREQ(box->getText(), "1380013800中") << "the twelfth is refused";
    EXPECT_TRUE(delegate.log.empty()) << "a refused change is not reported";
    // One backspace removes the whole character with its three bytes and brings the count back to
    // 10.
    key(SDLK_BACKSPACE);
    EXPECT_STREQ(box->getText(), "1380013800");
    // 10 + 3 is over 11. The text is not cut to the one digit that would fit, which the next
    // checks depend on: the count is still 10.
    type("123");
    EXPECT_STREQ(box->getText(), "1380013800") << "a paste that does not fit is refused whole";
    type("\xF0\x9F\x98\x80");  // beyond the basic plane: two units, 12 in all
    EXPECT_STREQ(box->getText(), "1380013800");
    // 10 + 1 is exactly the limit, so this is accepted and shows that the refusals before left the
    // field usable.
    type("1");
    EXPECT_STREQ(box->getText(), "13800138001");
    key(SDLK_RETURN);
}

TEST_F(EditBoxTest, PasswordShowsOneCirclePerByte)
{
    EditBox* box = makeBox();
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    Label* text = idleLabels(box)[0];
    Label* placeholder = idleLabels(box)[1];
    // Opens and closes the edit without typing, to see which label an empty password leaves
    // showing.
    tap(300, 300);
    key(SDLK_RETURN);
    EXPECT_TRUE(placeholder->isVisible()) << "an empty password shows the placeholder";
    EXPECT_FALSE(text->isVisible());
    tap(300, 300);
    // The accented letter takes two bytes in UTF-8, so the two characters make three circles.
    // Plain ASCII could not tell counting bytes from counting characters.
    type("aé");
    key(SDLK_RETURN);
    EXPECT_STREQ(box->getText(), "aé");
    EXPECT_EQ(text->getString(), "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
}

TEST_F(EditBoxTest, LeavingTheScreenOrAnotherBoxEndsTheEdit)
{
    EditBox* first = makeBox(300);
    EditBox* second = makeBox(200);
    // Marks the second box before any event, so its entries carry "2:" and the order across both
    // boxes can be read from one log.
    delegate.second = second;
    tap(300, 300);
    type("a");
    // The touch on the game ends the first edit before the tap opens the second.
    tap(300, 200);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"begin", "changed:a", "end", "return", "2:begin"}));
    EXPECT_TRUE(surface->isKeyboardShown()) << "the keyboard is up for the second box";
    type("b");
    EXPECT_STREQ(first->getText(), "a");
    EXPECT_STREQ(second->getText(), "b");

    delegate.log.clear();
    // Leaving the scene while editing ends the edit with both callbacks, closes the keyboard and
    // clears the responder. The scene may have held the last reference, so the pointer is not used
    // after this.
    second->removeFromParent();
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"2:end", "2:return"}));
    EXPECT_FALSE(surface->isKeyboardShown());
    EXPECT_EQ(surface->getTextFieldResponder(), nullptr);
}

TEST_F(EditBoxTest, AnotherBoxChosenWhileTheKeyboardIsUpLiftsTheViewForItself)
{
    EditBox* high = makeBox(300);
    // The box reaches down to y 0, and lowered by 4 to -4. A lift of 4 therefore brings it up to a
    // strip whose top is at 0; the high box starts at 280 and stays clear.
    EditBox* low = makeBox(20);  // its rectangle lowered by 4 meets the desktop keyboard's strip
    delegate.second = low;
    tap(300, 300);
    frame();
    EXPECT_EQ(surface->getFrame().origin.y, 0.0f) << "the high box is clear of the keyboard";
    // Chosen from code, the low box takes the keyboard while it is up.
    low->touchDownAction(low, extension::Control::EventType::TOUCH_UP_INSIDE);
    // The new edit begins before the old one ends. After a tap the order is the other way round,
    // because the touch itself has already closed the first edit.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"begin", "2:begin", "end", "return"}));
    EXPECT_TRUE(surface->isKeyboardShown());
    // Nothing has moved yet at this point; the lift comes with the next frame.
    EXPECT_EQ(surface->getFrame().origin.y, 0.0f);
    frame();  // the last show notice comes again, with the low box in edit state
    EXPECT_FLOAT_EQ(low->getAdjustHeight(), 4.0f);
    EXPECT_FLOAT_EQ(surface->getFrame().origin.y, -4.0f);
    // Only the box that the keyboard covers gets a height to adjust by.
    EXPECT_FLOAT_EQ(high->getAdjustHeight(), 0.0f);
    key(SDLK_RETURN);
    EXPECT_EQ(surface->getFrame().origin.y, 0.0f) << "the hide notice lowers the view again";
}

TEST_F(EditBoxTest, KeyboardNoticesLiftOnlyForTheBoxBeingEdited)
{
    EditBox* box = makeBox(100);  // world rectangle (200, 80)-(400, 120)
    IMEKeyboardNotificationInfo info;
    info.duration = 0.25f;
    // The keyboard's top is at 90. The box's bottom edge of 80, lowered by 4, is at 76, so the
    // overlap is 90 - 76 = 14.
    info.end = Rect(0, 0, 1136, 90);
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    // The overlap is worked out and kept even for a box that is not being edited; only moving the
    // view depends on the edit.
    EXPECT_FLOAT_EQ(box->getAdjustHeight(), 90 - 76);
    EXPECT_EQ(surface->getFrame().origin.y, 0.0f) << "not being edited: the view stays";

    tap(300, 100);
    // The same notice as before, but now the box is being edited, so the 14 is applied. A negative
    // origin means the view has moved up.
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    EXPECT_FLOAT_EQ(surface->getFrame().origin.y, -14.0f);
    info.end = Rect(0, 0, 1136, 40);  // clear of the box lowered by 4
    // With the top at 40 the keyboard is below 76 and covers nothing. Such a notice neither resets
    // the stored height nor lowers the view; that is left to the hide notice.
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    EXPECT_FLOAT_EQ(box->getAdjustHeight(), 14) << "kept from before";
    EXPECT_FLOAT_EQ(surface->getFrame().origin.y, -14.0f);
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
    EXPECT_EQ(surface->getFrame().origin.y, 0.0f);
    // Lifts the view once more, so that the return key below has something to bring back down.
    info.end = Rect(0, 0, 1136, 90);
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    EXPECT_FLOAT_EQ(surface->getFrame().origin.y, -14.0f);
    key(SDLK_RETURN);  // editing ends first, then the keyboard's hide notice arrives
    EXPECT_EQ(surface->getFrame().origin.y, 0.0f) << "any box may lower the view";
}

TEST_F(EditBoxTest, TheFieldSitsOverTheBoxAndFollowsIt)
{
    Node* holder = Node::create();
    scene->addChild(holder);
    EditBox* box = makeBox(300, holder);
    // World rectangle (200, 280)-(400, 320): its top-left corner is 320 points below the
    // top of the 640-point surface.
    EXPECT_EQ(field(box)->getFrame(), Rect(200, 320, 200, 40));
    // Moves the parent and not the box, so the box's own position does not change and the field
    // has to follow the world rectangle.
    holder->setPosition(Vec2(100, -50));
    frame();
    EXPECT_EQ(field(box)->getFrame().origin, Vec2(200, 320)) << "followed every 0.1 s, not every frame";
    // These frames must together use up the 0.1 s interval; with much shorter frames the loop
    // would need more rounds.
    for (int i = 0; i < 8; i++)
        frame();
    // The world rectangle is now (300, 230)-(500, 270), and its top edge lies 640 - 270 = 370
    // below the top of the surface.
    EXPECT_EQ(field(box)->getFrame(), Rect(300, 370, 200, 40));
}

TEST_F(EditBoxTest, TextReadOutAndIdleWidth)
{
    EditBox* box = makeBox();
    tap(300, 300);
    // The literal is split before the b because a hex escape takes in all hex digits that follow,
    // and b is one. The three bytes are U+FFFC in UTF-8.
    type("a\xEF\xBF\xBC" "b");
    EXPECT_STREQ(box->getText(), "ab") << "object replacement characters are dropped";
    std::string wide(80, 'W');
    type(wide);
    key(SDLK_RETURN);
    Label* text = idleLabels(box)[0];
    // 200 less a margin of 5 on each side is 190, however wide the 80 letters would run.
    EXPECT_EQ(text->getDimensions().width, 190) << "wrapped or clipped to the box less its margins";
    EXPECT_EQ(text->getPosition(), Vec2(5, 20));
}

TEST_F(EditBoxTest, ABoxDestroyedWhileEditingLetsTheKeyboardGoQuietly)
{
    EditBox* box = EditBox::create(Size(200, 40), Scale9Sprite::create());  // held by the pool alone
    box->setDelegate(&delegate);
    // The box is in no scene, so a tap could not reach it; the edit is opened by calling the
    // action directly.
    box->touchDownAction(box, extension::Control::EventType::TOUCH_UP_INSIDE);
    ASSERT_TRUE(surface->isKeyboardShown());
    // Throws away "begin", so that any callback sent during destruction would show up in the log.
    delegate.log.clear();
    PoolManager::getInstance()->getCurrentPool()->clear();
    // Destruction makes no callbacks, unlike removal from the parent, which reports "end" and
    // "return".
    EXPECT_TRUE(delegate.log.empty());
    EXPECT_EQ(surface->getTextFieldResponder(), nullptr);
    EXPECT_FALSE(surface->isKeyboardShown());
    // The platform field has to leave the surface together with its box, or later input could
    // reach a freed field.
    EXPECT_TRUE(surface->getSubviews().empty());
    type("x");  // reaches nothing
}

TEST_F(EditBoxTest, SeededTypedBytesKeepTheLimitAndNeverBreakTheBox)
{
    // The fixed seed makes each run type the same bytes, so a failing step number can be reached
    // again.
    std::mt19937 random(1234);
    // The first round checks the limit of 11. The second has no limit and masks the text, so a
    // long and partly invalid string goes through the password path.
    for (int maxLength : {11, -1}) {
        EditBox* box = makeBox();
        box->setMaxLength(maxLength);
        if (maxLength < 0)
            box->setInputFlag(EditBox::InputFlag::PASSWORD);
        tap(300, 300);
        ASSERT_TRUE(field(box)->isFirstResponder());
        for (int i = 0; i < 1500; i++) {
            // About one step in ten deletes, so the text also shrinks and backspace meets broken
            // sequences.
            const unsigned pick = random() % 10;
            if (pick == 0) {
                key(SDLK_BACKSPACE);
            } else {
                // Any bytes at all, as a broken input method might send them.
                std::string bytes(1 + random() % 6, '\0');
                // Values run from 1 to 255. Zero is left out because type() would end the piece
                // there.
                for (char& c : bytes)
                    c = static_cast<char>(1 + random() % 255);
                type(bytes);
            }
            if (maxLength >= 0) {
                ASSERT_LE(field(box)->getLength(), static_cast<size_t>(maxLength)) << "step " << i;
            }
            // Random bytes may happen to form the replacement character, also across two events,
            // and it must not appear in the text read out.
            ASSERT_EQ(std::string(box->getText()).find("\xEF\xBF\xBC"), std::string::npos);
            // Draws at steps 0, 100, 200 and so on, which puts broken text through the labels
            // without paying for a frame at each step.
            if (i % 100 == 0)
                frame();
        }
        key(SDLK_RETURN);
        frame();
        // The next round puts its box in the same place, so this one has to go before the tap.
        box->removeFromParent();
    }
}

TEST_F(EditBoxTest, CreateTakesTheStateBackgrounds)
{
    Scale9Sprite* pressed = Scale9Sprite::create();
    Scale9Sprite* disabled = Scale9Sprite::create();
    EditBox* box = EditBox::create(Size(100, 30), Scale9Sprite::create(), pressed, disabled);
    ASSERT_NE(box, nullptr);
    // The sprites are compared as pointers: the box must hand back the very ones it was given,
    // each under its own state.
    EXPECT_EQ(box->getBackgroundSpriteForState(e2d::extension::Control::State::HIGH_LIGHTED), pressed);
    EXPECT_EQ(box->getBackgroundSpriteForState(e2d::extension::Control::State::DISABLED), disabled);
    EXPECT_FALSE(box->getZoomOnTouchDown());
    // The normal background is required; without it there is no box at all.
    EXPECT_EQ(EditBox::create(Size(100, 30), nullptr), nullptr);
    EXPECT_STREQ(box->getText(), "");
}
