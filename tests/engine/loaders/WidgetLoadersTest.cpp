// Loaders of the nine-patch sprite and the scroll view.
#include "LoaderTestSupport.h"

#include "extension/Scale9Sprite.h"
#include "extension/ScrollView.h"

using namespace e2d;
using e2d::extension::Scale9Sprite;
using e2d::extension::ScrollView;
using e2dtest::Outcome;
namespace prop = scenewriter::prop;
namespace props = e2dtest::props;

namespace {

// Empty on purpose of naming: the tests use the shared fixture's helpers under their own suite
// name.
class WidgetLoadersTest : public e2dtest::LoadersTest {};

// Unchecked downcasts: nine() fits nodes read as E2DScale9Sprite and view() those read as
// E2DScrollView.
Scale9Sprite* nine(Node* n) { return static_cast<Scale9Sprite*>(n); }
ScrollView* view(Node* n) { return static_cast<ScrollView*>(n); }

} // namespace

TEST_F(WidgetLoadersTest, NinePatchSizeComesFromThePreferredSize)
{
    // The key is spelt "preferedSize" in the document, while the getter is getPreferredSize();
    // correcting the key would make it another property. It sets the preferred and the content
    // size together, whereas a contentSize record is Dropped and leaves the node at zero. Without
    // a preferred size, img.png supplies an original size of 8 by 8. A missing picture is still
    // Applied but leaves the sprite with no children. The four insets use different numbers, so a
    // value read from the wrong side shows up.
    expectRows({
        {"E2DScale9Sprite", prop::size("contentSize", 100, 50), Outcome::Dropped,
         [](Node* n) { return n->getContentSize() == Size::ZERO; }},
        {"E2DScale9Sprite", prop::size("preferedSize", 200, 80), Outcome::Applied,
         [](Node* n) { return nine(n)->getPreferredSize() == Size(200, 80) && n->getContentSize() == Size(200, 80); }},
        {"E2DScale9Sprite", prop::size("dimensions", 1, 1), Outcome::Logged, nullptr},
        {"E2DScale9Sprite", prop::spriteFrame("spriteFrame", "", "img.png"), Outcome::Applied,
         [](Node* n) { return nine(n)->getOriginalSize() == Size(8, 8); }},
        {"E2DScale9Sprite", prop::spriteFrame("spriteFrame", "", "missing.png"), Outcome::Applied,
         [](Node* n) { return n->getChildrenCount() == 0; }},
        {"E2DScale9Sprite", props::blend("blendFunc", 1, 1), Outcome::Dropped, nullptr},
        {"E2DScale9Sprite", prop::floating("insetLeft", 2), Outcome::Applied,
         [](Node* n) { return nine(n)->getInsetLeft() == 2; }},
        {"E2DScale9Sprite", prop::floating("insetTop", 3), Outcome::Applied,
         [](Node* n) { return nine(n)->getInsetTop() == 3; }},
        {"E2DScale9Sprite", prop::floating("insetRight", 4), Outcome::Applied,
         [](Node* n) { return nine(n)->getInsetRight() == 4; }},
        {"E2DScale9Sprite", prop::floating("insetBottom", 5), Outcome::Applied,
         [](Node* n) { return nine(n)->getInsetBottom() == 5; }},
        {"E2DScale9Sprite", prop::floating("insetMiddle", 3), Outcome::Custom, nullptr},
        {"E2DScale9Sprite", prop::color3("color", 1, 2, 3), Outcome::Applied, nullptr},
        {"E2DScale9Sprite", prop::byte("opacity", 4), Outcome::Applied, nullptr},
    });

    // The sprite's frame, its preferred size and the file's anchor point together.
    Node* node = read(e2dtest::documentOf(e2dtest::nodeOf(
        "E2DScale9Sprite", {prop::spriteFrame("spriteFrame", "", "img.png"), prop::size("contentSize", 100, 50),
                            prop::size("preferedSize", 200, 80), prop::color3("color", 10, 20, 30)})));
    // Three sizes compete here: 8 by 8 from the picture, 100 by 50 from contentSize and 200 by 80.
    // The preferred size must win.
    EXPECT_EQ(node->getContentSize(), Size(200, 80));
    // No anchorPoint record was given, so this is the anchor a loaded sprite gets by default.
    EXPECT_EQ(node->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
    Node* anchored = read(e2dtest::documentOf(e2dtest::nodeOf("E2DScale9Sprite", {prop::point("anchorPoint", 1, 1)})));
    // An anchor in the document takes the place of that zero default.
    EXPECT_EQ(anchored->getAnchorPoint(), Vec2(1, 1));
}

TEST_F(WidgetLoadersTest, ScrollViewWindowFlagsAndContainer)
{
    // For a scroll view contentSize means the visible window, not the scrolled area. One "scale"
    // number goes to both axes. An isTouchEnabled record is Custom and has no effect on the view
    // itself, which stays touchable even when the record says false.
    expectRows({
        {"E2DScrollView", prop::size("contentSize", 300, 120), Outcome::Applied,
         [](Node* n) {
             // The second half makes sure the window size was not passed on to the container.
             return view(n)->getViewSize() == Size(300, 120) && view(n)->getContainer()->getContentSize() != Size(300, 120);
         }},
        {"E2DScrollView", prop::check("clipsToBounds", false), Outcome::Applied,
         [](Node* n) { return !view(n)->isClippingToBounds(); }},
        {"E2DScrollView", prop::check("bounces", false), Outcome::Applied,
         [](Node* n) { return !view(n)->isBounceable(); }},
        {"E2DScrollView", prop::check("isTouchEnabled", false), Outcome::Custom,
         [](Node* n) { return view(n)->isTouchEnabled(); }},
        {"E2DScrollView", prop::floating("scale", 2), Outcome::Applied,
         [](Node* n) { return n->getScaleX() == 2 && n->getScaleY() == 2; }},
        {"E2DScrollView", prop::floating("speed", 2), Outcome::Custom, nullptr},
        {"E2DScrollView", props::labeled("direction", 1), Outcome::Applied,
         [](Node* n) { return view(n)->getDirection() == ScrollView::Direction::VERTICAL; }},
        {"E2DScrollView", props::labeled("paging", 1), Outcome::Logged, nullptr},
        {"E2DScrollView", prop::sbFile("container", "missing.sbi"), Outcome::Applied,
         [](Node* n) { return view(n)->getContainer() != nullptr; }},
        {"E2DScrollView", prop::sbFile("content", "missing.sbi"), Outcome::Logged, nullptr},
    });

    // An embedded document becomes the container, and the insets follow its size.
    std::vector<uint8_t> inner = scenewriter::writeDocument(
        e2dtest::documentOf(e2dtest::nodeOf("E2DLayer", {prop::size("contentSize", 640, 900)})));
    // The inner document must be on disk before the outer one is read, since the outer one refers
    // to it by file name. Without it the size checks below would test nothing, hence the ASSERT.
    ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/list.sbi", inner));
    Node* node = read(e2dtest::documentOf(e2dtest::nodeOf(
        "E2DScrollView", {prop::size("contentSize", 200, 300), prop::sbFile("container", "list.sbi")})));
    ScrollView* v = view(node);
    // A null container would crash the checks that follow.
    ASSERT_NE(v->getContainer(), nullptr);
    // The size comes from the embedded root layer, not from the 200 by 300 window.
    EXPECT_EQ(v->getContainer()->getContentSize(), Size(640, 900));
    EXPECT_EQ(v->getContainer()->getParent(), v);
    EXPECT_EQ(v->getContainer()->getAnchorPoint(), Vec2::ZERO);
    // The lowest offset is window size minus container size, here (-440, -600). At that offset the
    // container's right edge lies at -440 + 640 = 200, exactly the window's right edge, and its
    // top at -600 + 900 = 300.
    EXPECT_EQ(v->minContainerOffset(), Vec2(200 - 640, 300 - 900));
    // Taking in a larger container must not stretch the window.
    EXPECT_EQ(v->getViewSize(), Size(200, 300));
}
