// Loaders of layers, colour and gradient layers, menus and sprites.
#include "LoaderTestSupport.h"

#include <typeinfo>

#include "2d/LayerColor.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"

using namespace e2d;
using e2dtest::LoaderRow;
using e2dtest::Outcome;
namespace prop = scenewriter::prop;
namespace props = e2dtest::props;

namespace {

class LayerAndSpriteLoadersTest : public e2dtest::LoadersTest {};

// The casts are unchecked; layer also serves the rows of colour layers, whose class derives from
// Layer.
Layer* layer(Node* n) { return static_cast<Layer*>(n); }
LayerGradient* gradient(Node* n) { return static_cast<LayerGradient*>(n); }
Sprite* sprite(Node* n) { return static_cast<Sprite*>(n); }

} // namespace

TEST_F(LayerAndSpriteLoadersTest, EachClassNameMakesItsNode)
{
    // Each predicate compares the exact class, since these types derive from one another: a
    // LayerGradient is also a LayerColor and a Layer, so a dynamic_cast would let a wrong loader
    // pass. The menu row also wants a zero content size when the file gives none.
    const struct {
        const char* name;
        std::function<bool(Node*)> made;
    } made[] = {
        {"E2DNode", [](Node* n) { return typeid(*n) == typeid(Node); }},
        {"E2DLayer", [](Node* n) { return typeid(*n) == typeid(Layer); }},
        {"E2DLayerColor", [](Node* n) { return typeid(*n) == typeid(LayerColor); }},
        {"E2DLayerGradient", [](Node* n) { return typeid(*n) == typeid(LayerGradient); }},
        {"E2DSprite", [](Node* n) { return typeid(*n) == typeid(Sprite); }},
        {"E2DMenu", [](Node* n) { return typeid(*n) == typeid(Menu) && n->getContentSize() == Size::ZERO; }},
    };
    // Each class is read from its own file, holding one node without properties, so the result
    // shows what the loader makes by default.
    for (const auto& m : made) {
        Node* node = read(e2dtest::documentOf(e2dtest::nodeOf(m.name)));
        // The predicates dereference the node, so a null one must end the test first.
        ASSERT_NE(node, nullptr) << m.name;
        EXPECT_TRUE(m.made(node)) << m.name;
    }
}

TEST_F(LayerAndSpriteLoadersTest, LayerFamilyProperties)
{
    // The same name can end differently along the class chain. color is logged on E2DLayer,
    // applied on E2DLayerColor, and logged again on E2DLayerGradient, which takes startColor and
    // endColor instead. isMouseEnabled and isKeyboardEnabled are dropped quietly in the layer and
    // menu rows, while E2DNode keeps isMouseEnabled as a custom property. expectRow tests Applied
    // and Dropped alike, as neither logged nor custom, so it takes a check to tell them apart,
    // like the one that sees the keyboard still off.
    expectRows({
        {"E2DLayer", prop::check("isTouchEnabled", true), Outcome::Applied,
         [](Node* n) { return layer(n)->isTouchEnabled(); }},
        {"E2DLayer", prop::check("isAccelerometerEnabled", true), Outcome::Applied,
         [](Node* n) { return layer(n)->isAccelerometerEnabled(); }},
        {"E2DLayer", prop::check("isMouseEnabled", true), Outcome::Dropped, nullptr},
        {"E2DLayer", prop::check("isKeyboardEnabled", true), Outcome::Dropped,
         [](Node* n) { return !layer(n)->isKeyboardEnabled(); }},
        {"E2DLayer", prop::check("isSomethingElse", true), Outcome::Custom, nullptr},
        {"E2DLayer", prop::check("visible", false), Outcome::Applied, [](Node* n) { return !n->isVisible(); }},
        {"E2DLayer", prop::color3("color", 1, 2, 3), Outcome::Logged, nullptr},
        {"E2DLayerColor", prop::color3("color", 1, 2, 3), Outcome::Applied,
         [](Node* n) { return n->getColor() == Color3B(1, 2, 3); }},
        {"E2DLayerColor", prop::byte("opacity", 7), Outcome::Applied, [](Node* n) { return n->getOpacity() == 7; }},
        {"E2DLayerColor", props::blend("blendFunc", 1, 0), Outcome::Applied,
         [](Node* n) { return static_cast<LayerColor*>(n)->getBlendFunc() == BlendFunc{1, 0}; }},
        {"E2DLayerColor", prop::check("isKeyboardEnabled", true), Outcome::Dropped, nullptr},
        {"E2DLayerColor", prop::check("isTouchEnabled", true), Outcome::Applied,
         [](Node* n) { return layer(n)->isTouchEnabled(); }},
        {"E2DLayerGradient", prop::color3("startColor", 9, 8, 7), Outcome::Applied,
         [](Node* n) { return gradient(n)->getStartColor() == Color3B(9, 8, 7); }},
        {"E2DLayerGradient", prop::color3("endColor", 6, 5, 4), Outcome::Applied,
         [](Node* n) { return gradient(n)->getEndColor() == Color3B(6, 5, 4); }},
        {"E2DLayerGradient", prop::byte("startOpacity", 10), Outcome::Applied,
         [](Node* n) { return gradient(n)->getStartOpacity() == 10; }},
        {"E2DLayerGradient", prop::byte("endOpacity", 20), Outcome::Applied,
         [](Node* n) { return gradient(n)->getEndOpacity() == 20; }},
        {"E2DLayerGradient", prop::point("vector", 1, 0), Outcome::Applied,
         [](Node* n) { return gradient(n)->getVector() == Vec2(1, 0); }},
        {"E2DLayerGradient", props::blend("blendFunc", 1, 1), Outcome::Applied,
         [](Node* n) { return gradient(n)->getBlendFunc() == BlendFunc{1, 1}; }},
        {"E2DLayerGradient", prop::color3("color", 1, 2, 3), Outcome::Logged, nullptr},
        {"E2DLayerGradient", prop::byte("opacity", 1), Outcome::Logged, nullptr},
        {"E2DLayerGradient", prop::check("isMouseEnabled", true), Outcome::Dropped, nullptr},
        {"E2DMenu", prop::size("contentSize", 30, 40), Outcome::Applied,
         [](Node* n) { return n->getContentSize() == Size(30, 40); }},
        {"E2DMenu", prop::check("isKeyboardEnabled", true), Outcome::Dropped, nullptr},
        {"E2DNode", prop::byte("opacity", 3), Outcome::Logged, nullptr},
        {"E2DNode", prop::check("isMouseEnabled", true), Outcome::Custom, nullptr},
    });
}

TEST_F(LayerAndSpriteLoadersTest, SpriteProperties)
{
    // img.png is the 8 by 8 picture from the fixture, so its size shows that the frame was set. A
    // missing picture still counts as Applied, because the name displayFrame is known, and leaves
    // the sprite at size zero. The flip row uses different values for the two axes, so swapped
    // ones would be noticed. For names the loader does not know, the kind decides: the check
    // isTouchEnabled becomes a custom property, while the sprite frame called frame is logged.
    expectRows({
        {"E2DSprite", prop::spriteFrame("displayFrame", "", "img.png"), Outcome::Applied,
         [](Node* n) { return n->getContentSize() == Size(8, 8); }},
        {"E2DSprite", prop::spriteFrame("displayFrame", "", "missing.png"), Outcome::Applied,
         [](Node* n) { return n->getContentSize() == Size::ZERO; }},
        {"E2DSprite", props::flip("flip", true, false), Outcome::Applied,
         [](Node* n) { return sprite(n)->isFlippedX() && !sprite(n)->isFlippedY(); }},
        {"E2DSprite", prop::color3("color", 4, 5, 6), Outcome::Applied,
         [](Node* n) { return n->getColor() == Color3B(4, 5, 6); }},
        {"E2DSprite", prop::byte("opacity", 9), Outcome::Applied, [](Node* n) { return n->getOpacity() == 9; }},
        {"E2DSprite", props::blend("blendFunc", 1, 1), Outcome::Applied,
         [](Node* n) { return sprite(n)->getBlendFunc() == BlendFunc{1, 1}; }},
        {"E2DSprite", prop::check("isTouchEnabled", true), Outcome::Custom, nullptr},
        {"E2DSprite", prop::spriteFrame("frame", "", "img.png"), Outcome::Logged, nullptr},
    });
}
