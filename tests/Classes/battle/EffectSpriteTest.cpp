// The effect sprite, which no code gives an effect, draws exactly like a plain sprite.
#include "battle/EffectSprite.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "../toolkit/ToolkitFixture.h"
#include "harness/Pixels.h"
#include "renderer/Renderer.h"

namespace {

using e2d::Mat4;
using e2d::Node;

class EffectSpriteTest : public toolkittest::ToolkitFixture {
protected:
    // Draws the sprite alone into a cleared target and reads the corner that holds it.
    e2dtest::PixelBuffer drawn(e2d::Sprite* sprite)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        sprite->visit(director->getRenderer(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        director->getRenderer()->render();
        return e2dtest::PixelBuffer::readFramebuffer(0, 0, 48, 48);
    }
};

TEST_F(EffectSpriteTest, DrawsLikeAPlainSprite)
{
    director->setProjection(e2d::Director::Projection::_2D);
    std::vector<uint8_t> data(8 * 8 * 4);
    for (size_t i = 0; i < data.size(); i += 4) {
        data[i] = static_cast<uint8_t>(i * 3);
        data[i + 1] = 200;
        data[i + 2] = static_cast<uint8_t>(255 - i);
        data[i + 3] = 255;
    }
    e2dtest::PixelBuffer(8, 8, data).writePng(folder.write("pattern.png", std::string()));

    e2d::Sprite* plain = e2d::Sprite::create("pattern.png");
    EffectSprite* effect = EffectSprite::create();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->initWithFile("pattern.png"));
    for (e2d::Sprite* s : {static_cast<e2d::Sprite*>(plain), static_cast<e2d::Sprite*>(effect)}) {
        s->setPosition(20, 20);
        s->setScale(3);
        s->setRotation(15);
    }
    const e2dtest::PixelBuffer expected = drawn(plain);
    const e2dtest::PixelBuffer actual = drawn(effect);
    EXPECT_FALSE(e2dtest::pixelNear(expected.at(20, 20), e2dtest::RGBA{0, 0, 0, 255})) << "the sprite shows";
    int differing = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            if (!e2dtest::pixelNear(expected.at(x, y), actual.at(x, y))) ++differing;
    EXPECT_EQ(differing, 0);

    // Off the window it draws nothing, and keeps that answer until its transform changes.
    effect->setPosition(5000, 5000);
    effect->visit(director->getRenderer(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    EXPECT_FALSE(effect->isInsideBounds());
    effect->draw(director->getRenderer(), Mat4::IDENTITY, 0);
    EXPECT_FALSE(effect->isInsideBounds());
    director->getRenderer()->render();
}

} // namespace
