// The edit box on Linux: the engine's own field, fed through the text-input dispatcher, with
// the delegate order of an edit, the length limit, password masking and the keyboard notices.
#include "engine/events/DispatcherFixture.h"

#include <string>
#include <vector>

#include "base/IMEDispatcher.h"
#include "extension/EditBox.h"
#include "extension/EditBoxImplLinux.h"
#include "extension/Scale9Sprite.h"
#include "label/Label.h"

using namespace e2d;
using e2d::extension::EditBox;
using e2d::extension::EditBoxDelegate;
using e2d::extension::EditBoxImplLinux;
using e2d::extension::Scale9Sprite;

namespace {

struct Recorder : EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox* box) override { log.push_back(name(box) + "begin"); }
    void editBoxEditingDidEnd(EditBox* box) override { log.push_back(name(box) + "end"); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override
    {
        log.push_back(name(box) + "changed:" + text);
    }
    void editBoxReturn(EditBox* box) override { log.push_back(name(box) + "return"); }
    std::string name(EditBox* box) { return box == second ? "2:" : ""; }
    std::vector<std::string> log;
    EditBox* second = nullptr;
};

class EditBoxTest : public e2dtest::DispatcherFixture {
protected:
    void SetUp() override
    {
        DispatcherFixture::SetUp();
        director->setProjection(Director::Projection::_2D);
    }
    void TearDown() override
    {
        EditBoxImplLinux::setKeyboardMoveHandler(nullptr);
        DispatcherFixture::TearDown();
    }
    // A 200 × 40 box centred on scene (300, y).
    EditBox* makeBox(float y = 300)
    {
        EditBox* box = EditBox::create(Size(200, 40), Scale9Sprite::create());
        box->setPosition(Vec2(300, y));
        box->setDelegate(&delegate);
        box->setPlaceHolder("phone");
        scene->addChild(box);
        return box;
    }
    void tap(float x, float y)
    {
        touches("begin", {1}, x, 640 - y);
        touches("end", {1}, x, 640 - y);
    }
    void type(const std::string& text) { IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size()); }
    void backspace() { IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); }
    // The idle labels: the text, then the placeholder.
    std::vector<Label*> idleLabels(EditBox* box)
    {
        std::vector<Label*> labels;
        for (Node* child : box->getChildren())
            if (child->getLocalZOrder() == 9999)
                labels.push_back(static_cast<Label*>(child));
        return labels;
    }

    Recorder delegate;
};

} // namespace

TEST_F(EditBoxTest, AnEditFromTapToReturn)
{
    EditBox* box = makeBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(idleLabels(box).size(), 2u);
    Label* text = idleLabels(box)[0];
    Label* placeholder = idleLabels(box)[1];
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->getString(), "phone");
    EXPECT_EQ(box->getContentSize(), Size(200, 40));

    tap(300, 300);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(surface->keyboardOpen);
    EXPECT_FALSE(placeholder->isVisible());
    type("1");
    type("38");
    backspace();
    EXPECT_STREQ(box->getText(), "13");
    type("\n");
    EXPECT_EQ(delegate.log,
              (std::vector<std::string>{"begin", "changed:1", "changed:138", "changed:13", "end", "return"}));
    EXPECT_FALSE(surface->keyboardOpen);
    EXPECT_TRUE(text->isVisible());
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(text->getString(), "13");

    delegate.log.clear();
    type("9");  // the keyboard is closed: nothing reaches the box
    EXPECT_STREQ(box->getText(), "13");
    EXPECT_TRUE(delegate.log.empty());
}

TEST_F(EditBoxTest, MaximumLengthCountsTheFieldsCharacters)
{
    EditBox* box = makeBox();
    box->setMaxLength(11);
    EXPECT_EQ(box->getMaxLength(), 11);
    tap(300, 300);
    type("1380013800");  // 10
    type("中");           // one character of three bytes: 11
    EXPECT_STREQ(box->getText(), "1380013800中");
    delegate.log.clear();
    type("1");
    EXPECT_STREQ(box->getText(), "1380013800中") << "the twelfth is refused";
    EXPECT_TRUE(delegate.log.empty()) << "a refused change is not reported";
    backspace();
    EXPECT_STREQ(box->getText(), "1380013800");
    type("123");
    EXPECT_STREQ(box->getText(), "1380013800") << "a paste that does not fit is refused whole";
    type("\xF0\x9F\x98\x80");  // beyond the basic plane: two units, 12 in all
    EXPECT_STREQ(box->getText(), "1380013800");
    type("\n");
}

TEST_F(EditBoxTest, PasswordShowsOneCirclePerByte)
{
    EditBox* box = makeBox();
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    Label* text = idleLabels(box)[0];
    Label* placeholder = idleLabels(box)[1];
    tap(300, 300);
    type("\n");
    EXPECT_TRUE(placeholder->isVisible()) << "an empty password shows the placeholder";
    EXPECT_FALSE(text->isVisible());
    tap(300, 300);
    type("aé");
    type("\n");
    EXPECT_STREQ(box->getText(), "aé");
    EXPECT_EQ(text->getString(), "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
}

TEST_F(EditBoxTest, LeavingTheScreenOrAnotherBoxEndsTheEdit)
{
    EditBox* first = makeBox(300);
    EditBox* second = makeBox(200);
    delegate.second = second;
    tap(300, 300);
    type("a");
    tap(300, 200);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"begin", "changed:a", "end", "return", "2:begin"}));
    EXPECT_TRUE(surface->keyboardOpen) << "the keyboard stays up for the second box";
    type("b");
    EXPECT_STREQ(first->getText(), "a");
    EXPECT_STREQ(second->getText(), "b");

    delegate.log.clear();
    second->removeFromParent();
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"2:end", "2:return"}));
    EXPECT_FALSE(surface->keyboardOpen);
}

TEST_F(EditBoxTest, KeyboardNoticesLiftOnlyForTheBoxBeingEdited)
{
    std::vector<float> moves;
    EditBoxImplLinux::setKeyboardMoveHandler([&moves](float, float distance) { moves.push_back(distance); });
    EditBox* box = makeBox(100);  // world rectangle (200, 80)-(400, 120)
    IMEKeyboardNotificationInfo info;
    info.duration = 0.25f;
    info.end = Rect(0, 0, 1136, 90);
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    EXPECT_FLOAT_EQ(box->getAdjustHeight(), 90 - 76);
    EXPECT_TRUE(moves.empty()) << "not being edited: the view stays";

    tap(300, 100);
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    EXPECT_EQ(moves, (std::vector<float>{14}));
    info.end = Rect(0, 0, 1136, 40);  // clear of the box lowered by 4
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    EXPECT_FLOAT_EQ(box->getAdjustHeight(), 14) << "kept from before";
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
    EXPECT_EQ(moves, (std::vector<float>{14, -14}));
    type("\n");
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
    EXPECT_EQ(moves, (std::vector<float>{14, -14, -14})) << "any box may lower the view";
}

TEST_F(EditBoxTest, TextReadOutAndIdleWidth)
{
    EditBox* box = makeBox();
    tap(300, 300);
    type("a\xEF\xBF\xBC" "b");
    EXPECT_STREQ(box->getText(), "ab") << "object replacement characters are dropped";
    std::string wide(80, 'W');
    type(wide);
    type("\n");
    Label* text = idleLabels(box)[0];
    EXPECT_EQ(text->getDimensions().width, 190) << "wrapped or clipped to the box less its margins";
    EXPECT_EQ(text->getPosition(), Vec2(5, 20));
}

TEST_F(EditBoxTest, CreateTakesTheStateBackgrounds)
{
    Scale9Sprite* pressed = Scale9Sprite::create();
    Scale9Sprite* disabled = Scale9Sprite::create();
    EditBox* box = EditBox::create(Size(100, 30), Scale9Sprite::create(), pressed, disabled);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getBackgroundSpriteForState(e2d::extension::Control::State::HIGH_LIGHTED), pressed);
    EXPECT_EQ(box->getBackgroundSpriteForState(e2d::extension::Control::State::DISABLED), disabled);
    EXPECT_FALSE(box->getZoomOnTouchDown());
    EXPECT_EQ(EditBox::create(Size(100, 30), nullptr), nullptr);
    EXPECT_STREQ(box->getText(), "");
}
