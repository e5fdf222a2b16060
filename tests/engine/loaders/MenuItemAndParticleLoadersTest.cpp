// Loaders of image menu items and particle emitters.
#include "LoaderTestSupport.h"

#include <GLES2/gl2.h>

#include "2d/MenuItemImage.h"
#include "2d/ParticleSystemQuad.h"

using namespace e2d;
using e2dtest::Outcome;
namespace prop = scenewriter::prop;
namespace props = e2dtest::props;

namespace {

// Adds nothing to the shared fixture. Deriving from it gives these tests a suite name of their
// own.
class MenuItemAndParticleLoadersTest : public e2dtest::LoadersTest {};

// The casts here are unchecked, so a check may call item() or emitter() only on a node built from
// the matching class name in its own row. A mismatch would be undefined behaviour, not a failed
// test.
MenuItemImage* item(Node* n) { return static_cast<MenuItemImage*>(n); }
ParticleSystem* emitter(Node* n) { return static_cast<ParticleSystem*>(n); }

} // namespace

TEST_F(MenuItemAndParticleLoadersTest, ImageItemFramesAndFlags)
{
    // A row gives the class name, one property, the expected outcome and a check of the node, or
    // nullptr where the outcome alone matters. A picture that cannot be loaded still counts as
    // Applied: with missing.png the disabled image just stays null. The property name decides
    // acceptance, so hoverSpriteFrame is Logged although img.png loads. An unknown check property
    // is Custom instead.
    expectRows({
        {"E2DMenuItemImage", prop::check("isEnabled", false), Outcome::Applied,
         [](Node* n) { return !item(n)->isEnabled(); }},
        {"E2DMenuItemImage", prop::spriteFrame("normalSpriteFrame", "", "img.png"), Outcome::Applied,
         [](Node* n) { return item(n)->getNormalImage() != nullptr; }},
        {"E2DMenuItemImage", prop::spriteFrame("selectedSpriteFrame", "", "img.png"), Outcome::Applied,
         [](Node* n) { return item(n)->getSelectedImage() != nullptr; }},
        {"E2DMenuItemImage", prop::spriteFrame("disabledSpriteFrame", "", "missing.png"), Outcome::Applied,
         [](Node* n) { return item(n)->getDisabledImage() == nullptr; }},
        {"E2DMenuItemImage", prop::spriteFrame("hoverSpriteFrame", "", "img.png"), Outcome::Logged, nullptr},
        {"E2DMenuItemImage", prop::block("block", "", 0), Outcome::Applied, nullptr},
        {"E2DMenuItemImage", prop::check("isTouchEnabled", true), Outcome::Custom, nullptr},
    });
}

TEST_F(MenuItemAndParticleLoadersTest, EmitterParameters)
{
    // What becomes of an unknown name depends on the kind of property: the float "wobble" and the
    // integer "seed" are Custom, while the labelled "positionType" and the value-with-variance
    // "spin" are Logged. A floatVar record fills two fields, so speed 30, 5 must give speed 30 and
    // variance 5. The checks compare floats with == because numbers such as 0.5 and 0.25 have an
    // exact binary form.
    expectRows({
        {"E2DParticleSystemQuad", props::labeled("emitterMode", 1), Outcome::Applied,
         [](Node* n) { return emitter(n)->getEmitterMode() == ParticleSystem::Mode::RADIUS; }},
        {"E2DParticleSystemQuad", props::labeled("positionType", 1), Outcome::Logged, nullptr},
        {"E2DParticleSystemQuad", prop::point("posVar", 3, 4), Outcome::Applied,
         [](Node* n) { return emitter(n)->getPosVar() == Vec2(3, 4); }},
        {"E2DParticleSystemQuad", prop::point("gravity", 0, -10), Outcome::Applied,
         [](Node* n) { return emitter(n)->getGravity() == Vec2(0, -10); }},
        {"E2DParticleSystemQuad", prop::floating("emissionRate", 12), Outcome::Applied,
         [](Node* n) { return emitter(n)->getEmissionRate() == 12; }},
        {"E2DParticleSystemQuad", prop::floating("duration", 2), Outcome::Applied,
         [](Node* n) { return emitter(n)->getDuration() == 2; }},
        {"E2DParticleSystemQuad", prop::floating("wobble", 2), Outcome::Custom, nullptr},
        {"E2DParticleSystemQuad", prop::integer("totalParticles", 40), Outcome::Applied,
         [](Node* n) { return emitter(n)->getTotalParticles() == 40; }},
        {"E2DParticleSystemQuad", prop::integer("tag", 5), Outcome::Applied, [](Node* n) { return n->getTag() == 5; }},
        {"E2DParticleSystemQuad", prop::integer("seed", 5), Outcome::Custom, nullptr},
        {"E2DParticleSystemQuad", props::floatVar("speed", 30, 5), Outcome::Applied,
         [](Node* n) { return emitter(n)->getSpeed() == 30 && emitter(n)->getSpeedVar() == 5; }},
        {"E2DParticleSystemQuad", props::floatVar("life", 2, 0.5f), Outcome::Applied,
         [](Node* n) { return emitter(n)->getLife() == 2 && emitter(n)->getLifeVar() == 0.5f; }},
        {"E2DParticleSystemQuad", props::floatVar("rotatePerSecond", 9, 1), Outcome::Applied,
         [](Node* n) { return emitter(n)->getRotatePerSecond() == 9 && emitter(n)->getRotatePerSecondVar() == 1; }},
        {"E2DParticleSystemQuad", props::floatVar("spin", 1, 1), Outcome::Logged, nullptr},
        {"E2DParticleSystemQuad", props::color4Var("startColor", 0.5f, 0.25f), Outcome::Applied,
         [](Node* n) { return emitter(n)->getStartColor().r == 0.5f && emitter(n)->getStartColorVar().r == 0.25f; }},
        {"E2DParticleSystemQuad", props::color4Var("endColor", 1, 0), Outcome::Applied,
         [](Node* n) { return emitter(n)->getEndColor().g == 1; }},
        {"E2DParticleSystemQuad", props::blend("blendFunc", 1, 0), Outcome::Applied,
         [](Node* n) { return emitter(n)->getBlendFunc() == BlendFunc{1, 0}; }},
    });
}

// The blend function depends on the order of the records. A texture that loads replaces whatever
// blend was set before it, and a blend record that follows the texture has the last word.
TEST_F(MenuItemAndParticleLoadersTest, LoadedTextureMakesTheEmitterAdditive)
{
    // Source colour times its alpha is added to the full destination colour, so overlapping
    // particles brighten.
    const BlendFunc additive{GL_SRC_ALPHA, GL_ONE};
    const struct {
        const char* name;
        // A vector keeps the records in written order, which is the very thing the first two cases
        // vary. The third shows that a failed load leaves the earlier blend {1, 0} alone.
        std::vector<scenewriter::PropertyRecord> props;
        bool textured;
        BlendFunc blend;
    } cases[] = {
        {"texture after blend", {props::blend("blendFunc", 1, 0), props::texture("texture", "img.png")}, true, additive},
        {"blend after texture", {props::texture("texture", "img.png"), props::blend("blendFunc", 1, 0)}, true,
         BlendFunc{1, 0}},
        {"texture that does not load", {props::blend("blendFunc", 1, 0), props::texture("texture", "missing.png")},
         false, BlendFunc{1, 0}},
    };
    for (const auto& c : cases) {
        Node* node = read(e2dtest::documentOf(e2dtest::nodeOf("E2DParticleSystemQuad", c.props)));
        // The lines below call methods on the node, so a null one has to end the test here.
        ASSERT_NE(node, nullptr) << c.name;
        // Comparing two booleans lets one line serve the loaded and the failed texture alike.
        EXPECT_EQ(emitter(node)->getTexture() != nullptr, c.textured) << c.name;
        EXPECT_EQ(emitter(node)->getBlendFunc(), c.blend) << c.name;
    }
}
