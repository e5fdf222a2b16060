// Loaders of the two label kinds and of the control button, and the default library's names.
#include "LoaderTestSupport.h"

#include <typeinfo>

#include "extension/ControlButton.h"
#include "scenebuilder/ControlButtonLoader.h"
#include "extension/Scale9Sprite.h"
#include "label/Label.h"

using namespace e2d;
using e2d::extension::Control;
using e2d::extension::ControlButton;
using e2d::extension::Scale9Sprite;
using e2dtest::Outcome;
namespace prop = scenewriter::prop;
namespace props = e2dtest::props;
using State = Control::State;

namespace {

class LabelAndButtonLoadersTest : public e2dtest::LoadersTest {};

// These casts are unchecked, so they are valid just in rows whose class name makes a node of that
// kind.
Label* label(Node* n) { return static_cast<Label*>(n); }
ControlButton* button(Node* n) { return static_cast<ControlButton*>(n); }

} // namespace

TEST_F(LabelAndButtonLoadersTest, DefaultLibraryHasTheFourteenClassNames)
{
    const char* names[] = {"E2DNode",        "E2DLayer",         "E2DLayerColor",    "E2DLayerGradient",
                           "E2DSprite",      "E2DLabelBMFont",   "E2DLabelTTF",      "E2DScale9Sprite",
                           "E2DScrollView",  "SBFile",           "E2DMenu",          "E2DMenuItemImage",
                           "E2DControlButton", "E2DParticleSystemQuad"};
    // Both the fixture's own library and the shared instance are checked. With 14 distinct names
    // all found and a size of 14, neither can hold a further name. A loader that another test
    // registered on the shared instance in the same process would break the size check.
    for (scenebuilder::NodeLoaderLibrary* lib :
         {library, scenebuilder::NodeLoaderLibrary::getInstance()}) {
        EXPECT_EQ(lib->size(), 14u);
        for (const char* name : names)
            EXPECT_NE(lib->getNodeLoader(name), nullptr) << name;
        // The two base loaders have no node of their own and no name.
        EXPECT_EQ(lib->getNodeLoader("E2DMenuItem"), nullptr);
        EXPECT_EQ(lib->getNodeLoader("E2DControl"), nullptr);
    }
    for (const char* name : {"E2DLabelBMFont", "E2DLabelTTF"}) {
        Node* node = read(e2dtest::documentOf(e2dtest::nodeOf(name)));
        ASSERT_NE(node, nullptr);
        // Compares the exact class, so a subclass of Label would fail; both names lead to the same
        // class. typeid throws on a dereferenced null pointer, which the assertion above prevents.
        EXPECT_EQ(typeid(*node), typeid(Label)) << name;
    }
    Node* node = read(e2dtest::documentOf(e2dtest::nodeOf("E2DControlButton")));
    EXPECT_NE(dynamic_cast<ControlButton*>(node), nullptr);
}

TEST_F(LabelAndButtonLoadersTest, LabelProperties)
{
    // Each row is read as a scene of one node with one property. A name the loader knows counts as
    // Applied even when its value is of no use: a missing fnt file leaves the font path empty but
    // logs no unexpected property. Dimensions are cut to whole numbers no smaller than 0, so (-5,
    // 20.7) becomes (0, 20). An unknown name ends as Custom for a float such as kerning, but as
    // Logged for the font, scaled float and labelled integer kinds. Where the check is null, only
    // the log and the custom properties are looked at.
    expectRows({
        {"E2DLabelBMFont", prop::text("string", "hi"), Outcome::Applied,
         [](Node* n) { return label(n)->getString() == "hi"; }},
        {"E2DLabelBMFont", prop::color3("color", 1, 2, 3), Outcome::Applied,
         [](Node* n) { return n->getColor() == Color3B(1, 2, 3); }},
        {"E2DLabelBMFont", prop::byte("opacity", 50), Outcome::Applied, [](Node* n) { return n->getOpacity() == 50; }},
        {"E2DLabelBMFont", props::blend("blendFunc", 1, 1), Outcome::Applied,
         [](Node* n) { return label(n)->getBlendFunc() == BlendFunc{1, 1}; }},
        {"E2DLabelBMFont", props::fntFile("fntFile", "missing.fnt"), Outcome::Applied,
         [](Node* n) { return label(n)->getBMFontFilePath().empty(); }},
        {"E2DLabelBMFont", props::fontTTF("fontName", "Arial"), Outcome::Logged, nullptr},
        {"E2DLabelTTF", props::fontTTF("fontName", "Courier"), Outcome::Applied,
         [](Node* n) { return label(n)->getSystemFontName() == "Courier"; }},
        {"E2DLabelTTF", props::floatScale("fontSize", 31), Outcome::Applied,
         [](Node* n) { return label(n)->getSystemFontSize() == 31; }},
        {"E2DLabelTTF", props::floatScale("otherSize", 31), Outcome::Logged, nullptr},
        {"E2DLabelTTF", props::labeled("horizontalAlignment", 2), Outcome::Applied,
         [](Node* n) { return label(n)->getTextAlignment() == TextHAlignment::RIGHT; }},
        {"E2DLabelTTF", props::labeled("verticalAlignment", 1), Outcome::Applied,
         [](Node* n) { return label(n)->getVerticalAlignment() == TextVAlignment::CENTER; }},
        {"E2DLabelTTF", props::labeled("lineBreak", 1), Outcome::Logged, nullptr},
        {"E2DLabelTTF", prop::size("dimensions", -5, 20.7f), Outcome::Applied,
         [](Node* n) { return label(n)->getDimensions() == Size(0, 20); }},
        {"E2DLabelTTF", prop::size("contentSize", 10, 10), Outcome::Applied, nullptr},
        {"E2DLabelTTF", prop::text("string", "你好"), Outcome::Applied,
         [](Node* n) { return label(n)->getString() == "你好"; }},
        {"E2DLabelTTF", props::blend("blendFunc", 1, 0), Outcome::Applied,
         [](Node* n) { return label(n)->getBlendFunc() == BlendFunc{1, 0}; }},
        {"E2DLabelTTF", prop::floating("kerning", 2), Outcome::Custom, nullptr},
    });

    // Alignments set one after the other keep each other.
    Node* node = read(e2dtest::documentOf(e2dtest::nodeOf(
        "E2DLabelTTF", {props::labeled("horizontalAlignment", 1), props::labeled("verticalAlignment", 2)})));
    // Both properties are in one file, vertical last. A setter that wrote both alignments would
    // put the horizontal one back to its default; instead 1 stays CENTER and 2 becomes BOTTOM.
    EXPECT_EQ(label(node)->getTextAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(label(node)->getVerticalAlignment(), TextVAlignment::BOTTOM);
}

TEST_F(LabelAndButtonLoadersTest, ControlButtonPerStateProperties)
{
    // The number after the bar picks the state: 1 is NORMAL, 2 HIGH_LIGHTED and 3 DISABLED.
    // title|4 matches no state the loader handles and becomes a custom property, while titleTTF
    // and titleTTFSize without a number are logged. The spelling preferedSize is the name the
    // loader matches, so it must stay although the getter is called getPreferredSize.
    expectRows({
        {"E2DControlButton", prop::check("enabled", false), Outcome::Applied,
         [](Node* n) { return button(n)->getState() == State::DISABLED; }},
        {"E2DControlButton", prop::check("selected", true), Outcome::Applied,
         [](Node* n) { return button(n)->isSelected(); }},
        {"E2DControlButton", prop::check("zoomOnTouchDown", false), Outcome::Applied,
         [](Node* n) { return !button(n)->getZoomOnTouchDown(); }},
        {"E2DControlButton", prop::check("isTouchEnabled", false), Outcome::Custom, nullptr},
        {"E2DControlButton", prop::string("title|3", "off"), Outcome::Applied,
         [](Node* n) {
             return button(n)->getTitleForState(State::DISABLED) == "off" &&
                    button(n)->getTitleForState(State::HIGH_LIGHTED) == "";
         }},
        {"E2DControlButton", prop::string("title|1", "on"), Outcome::Applied,
         [](Node* n) { return button(n)->getCurrentTitle() == "on"; }},
        {"E2DControlButton", prop::string("title|4", "x"), Outcome::Custom, nullptr},
        {"E2DControlButton", props::fontTTF("titleTTF|2", "Courier"), Outcome::Applied,
         [](Node* n) { return button(n)->getTitleTTFForState(State::HIGH_LIGHTED) == "Courier"; }},
        {"E2DControlButton", props::fontTTF("titleTTF", "Courier"), Outcome::Logged, nullptr},
        {"E2DControlButton", props::floatScale("titleTTFSize|1", 22), Outcome::Applied,
         [](Node* n) { return button(n)->getTitleTTFSizeForState(State::NORMAL) == 22; }},
        {"E2DControlButton", props::floatScale("titleTTFSize", 22), Outcome::Logged, nullptr},
        {"E2DControlButton", prop::color3("titleColor|2", 1, 2, 3), Outcome::Applied,
         [](Node* n) { return button(n)->getTitleColorForState(State::HIGH_LIGHTED) == Color3B(1, 2, 3); }},
        {"E2DControlButton", prop::spriteFrame("backgroundSpriteFrame|1", "", "img.png"), Outcome::Applied,
         [](Node* n) {
             // The 8 by 8 size is that of img.png, which the LoadersTest fixture writes before
             // each test, so it shows that the picture was really loaded.
             Scale9Sprite* bg = button(n)->getBackgroundSpriteForState(State::NORMAL);
             return bg != nullptr && bg->getOriginalSize() == Size(8, 8);
         }},
        {"E2DControlButton", prop::spriteFrame("backgroundSpriteFrame|2", "", "missing.png"), Outcome::Applied,
         [](Node* n) {
             // With no picture to load, the highlighted state gets no sprite of its own and reads
             // the same as the normal one. The comparison also holds if both are null.
             return button(n)->getBackgroundSpriteForState(State::HIGH_LIGHTED) ==
                    button(n)->getBackgroundSpriteForState(State::NORMAL);
         }},
        {"E2DControlButton", prop::point("labelAnchorPoint", 0, 1), Outcome::Applied,
         [](Node* n) { return button(n)->getLabelAnchorPoint() == Vec2(0, 1); }},
        {"E2DControlButton", prop::size("preferedSize", 90, 30), Outcome::Applied,
         [](Node* n) { return button(n)->getPreferredSize() == Size(90, 30) && n->getContentSize() == Size(90, 30); }},
    });
}

TEST_F(LabelAndButtonLoadersTest, ControlBlockRegistersTheHandler)
{
    // The reader resolves a control block only through a selector resolver, which nothing
    // implements; the loader's part is the registration, checked here on a record.
    struct Probe : scenebuilder::ControlButtonLoader {
        void apply(Node* node, scenebuilder::BlockControlData* data)
        {
            // The handler gets null for its second and last arguments, so the registration must
            // work from the node and the record alone.
            onHandlePropTypeBlockControl(node, nullptr, "e2dControl", data, nullptr);
        }
    };
    struct Target : Ref {
        void pressed(Ref*, Control::EventType e) { events.push_back(static_cast<int>(e)); }
        std::vector<int> events;
    } target;
    ControlButton* b = ControlButton::create();
    Probe* probe = new Probe();
    // The mask 32 | 1 = 33 subscribes one selector to two events.
    scenebuilder::BlockControlData data{E2D_CONTROL_SELECTOR(Target::pressed), &target, 32 | 1};
    probe->apply(b, &data);
    // The loader is let go before the events are sent, so the registration must not depend on it.
    probe->release();
    // Sending 33 raises both events in one call. The handler runs once per set bit, lowest first,
    // and gets the single bit each time: 1, then 32, not 33.
    b->sendActionsForControlEvents(static_cast<Control::EventType>(33));
    EXPECT_EQ(target.events, (std::vector<int>{1, 32}));
}
