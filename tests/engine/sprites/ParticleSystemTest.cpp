/*
 * Checks a particle emitter by stepping update() by hand and reading its counters, particles and
 * quads. An update emits what is due at the emission rate, and new particles already age and move
 * in that same update. Most tests start from steady(), which adds no randomness, so the expected
 * numbers can be worked out by hand. Only the last test draws.
 */
#include "SpriteTestSupport.h"

#include "2d/ParticleSystemQuad.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include <cstdlib>
#include <cstring>

using namespace e2d;

namespace {

class ParticleSystemTest : public e2dtest::SpriteFixture {
protected:
    // Gravity mode, no randomness, living long, emitting forever.
    static ParticleSystemQuad* steady(float rate, float life = 10)
    {
        ParticleSystemQuad* p = ParticleSystemQuad::create();
        p->setEmissionRate(rate);
        p->setLife(life);
        p->setDuration(ParticleSystem::DURATION_INFINITY);
        p->setStartSize(4);
        p->setEndSize(8);
        p->setStartColor(Color4F(1, 1, 1, 1));
        p->setEndColor(Color4F(1, 1, 1, 1));
        return p;
    }
};

}  // namespace

TEST_F(ParticleSystemTest, EmissionFollowsTheRateAndStopsWhenFull)
{
    ParticleSystemQuad* p = steady(10);
    EXPECT_EQ(p->getTotalParticles(), 150);
    EXPECT_EQ(p->getDescription(), "<ParticleSystemQuad | Tag = -1, Total Particles = 150>");
    // At rate 10 one particle is due every 0.1 s: 0.35 s gives 3 and leaves 0.05 s in the counter.
    p->update(0.35f);
    EXPECT_EQ(p->getParticleCount(), 3u);
    EXPECT_NEAR(p->getEmissionCounter(), 0.05f, 1e-5);

    // Full: the counter does not advance, so no burst when the particles die.
    ParticleSystemQuad* full = steady(10, 1);
    full->setTotalParticles(2);
    full->update(0.25f);  // born and aged in the same update: 0.75 s left
    EXPECT_EQ(full->getParticleCount(), 2u);
    // With both slots taken the counter stays at 0.05. Life falls from 0.75 to 0.45 s here and
    // runs out in the next update; after that 0.05 + 0.01 is still short of 0.1, so nothing is
    // born. A counter that ran on would release two at once.
    full->update(0.3f);
    EXPECT_NEAR(full->getEmissionCounter(), 0.05f, 1e-5);
    full->update(0.5f);
    EXPECT_NEAR(full->getEmissionCounter(), 0.05f, 1e-5);
    EXPECT_EQ(full->getParticleCount(), 0u);
    full->update(0.01f);
    EXPECT_EQ(full->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, DurationEndsEmission)
{
    struct Case {
        float duration;
        float steps[3];
        bool activeAfter[3];
        float elapsedAfterLast;
    };
    // Emission ends when the elapsed time exceeds the duration, so exactly 2 s is still active and
    // 2.1 s is not. Stopping sets the elapsed time to the duration: 2.1 reads back as 2, and 0.2
    // as 0.
    const Case cases[] = {
        {2, {1.5f, 0.5f, 0.1f}, {true, true, false}, 2},
        {0, {0.2f, 0.2f, 0.2f}, {false, false, false}, 0},  // stops after the first emitting update
    };
    for (const Case& c : cases) {
        ParticleSystemQuad* p = steady(10);
        p->setDuration(c.duration);
        for (int i = 0; i < 3; ++i) {
            p->update(c.steps[i]);
            EXPECT_EQ(p->isActive(), c.activeAfter[i]) << c.duration << " step " << i;
        }
        EXPECT_FLOAT_EQ(p->getElapsed(), c.elapsedAfterLast);
    }
    ParticleSystemQuad* once = steady(10);
    once->setDuration(0);
    // Even a zero duration gives one update's worth: 0.25 s at rate 10 makes 2 particles, and the
    // second update adds none.
    once->update(0.25f);
    EXPECT_EQ(once->getParticleCount(), 2u);
    once->update(0.25f);
    EXPECT_EQ(once->getParticleCount(), 2u);
    once->resetSystem();
    EXPECT_TRUE(once->isActive());
}

TEST_F(ParticleSystemTest, ParticlesMoveAgeAndDie)
{
    ParticleSystemQuad* p = steady(10);
    p->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    p->setAngle(90);
    p->setSpeed(50);
    p->setRotationIsDir(true);
    p->update(0.15f);
    ASSERT_EQ(p->getParticleCount(), 1u);
    // The rotation is the direction of travel with its sign turned: angle 90 gives -90.
    EXPECT_FLOAT_EQ(p->getParticles()[0].rotation, -90);
    p->update(1);
    EXPECT_FLOAT_EQ(p->getParticles()[0].size, 4);  // end size -1: stays at the start size
    EXPECT_NEAR(p->getParticles()[0].pos.y, 50 * 1.15f, 1e-3);  // it moved in its first update too

    // The death of particle 0 of 3 moves particle 2 into its slot.
    ParticleSystemQuad* three = steady(10, 10);
    three->update(0.35f);
    ASSERT_EQ(three->getParticleCount(), 3u);
    // Writes into the read-only array to arrange a death: 0.001 s of life is used up by the 0.01 s
    // step. Size 77 marks particle 2, and deltaSize 0 keeps the update from changing that mark.
    sParticle* raw = const_cast<sParticle*>(three->getParticles());
    raw[0].timeToLive = 0.001f;
    raw[2].size = 77;
    raw[2].deltaSize = 0;
    three->setEmissionRate(0);
    three->update(0.01f);
    EXPECT_EQ(three->getParticleCount(), 2u);
    // The last particle fills the gap, so the order of particles is not kept and an index does not
    // stay with one particle.
    EXPECT_FLOAT_EQ(three->getParticles()[0].size, 77);
}

TEST_F(ParticleSystemTest, FreeParticlesStayInTheWorldGroupedOnesFollow)
{
    struct Case {
        ParticleSystem::PositionType type;
        float quadCentreX;  // after the emitter moved by +10
    };
    // Quads are in the emitter's own space. A free particle born at 0 must be written at -10 once
    // the emitter has moved by +10, to stay where it was; a grouped one keeps 0 and travels along.
    for (const Case& c : {Case{ParticleSystem::PositionType::FREE, -10}, Case{ParticleSystem::PositionType::GROUPED, 0}}) {
        ParticleSystemQuad* p = steady(10);
        p->setPositionType(c.type);
        p->update(0.15f);
        p->setPosition(10, 0);
        // Writes the quads for the new position, and is too short for a birth: 0.05 + 0.01 s is
        // less than 0.1.
        p->update(0.01f);
        const V3F_C4B_T2F_Quad& q = p->getQuads()[0];
        EXPECT_NEAR((q.bl.vertices.x + q.br.vertices.x) / 2, c.quadCentreX, 1e-3) << int(c.type);
    }
}

TEST_F(ParticleSystemTest, SeededRandomnessRepeats)
{
    // Seeds the generator, runs one second in 30 steps and returns the raw bytes of the live
    // quads. Equal bytes need the same random numbers used in the same order, so the seed is set
    // before the system is created.
    auto run = []() {
        std::srand(1234);
        ParticleSystemQuad* p = ParticleSystemQuad::create();
        p->setEmissionRate(50);
        p->setLife(1);
        p->setLifeVar(0.5f);
        p->setDuration(ParticleSystem::DURATION_INFINITY);
        p->setPosVar(Vec2(10, 10));
        p->setSpeed(20);
        p->setSpeedVar(10);
        p->setAngleVar(180);
        p->setStartSize(3);
        p->setStartSizeVar(2);
        p->setEndSize(1);
        p->setStartColor(Color4F(1, 0.5f, 0.2f, 1));
        p->setStartColorVar(Color4F(0.2f, 0.2f, 0.2f, 0));
        p->setStartSpinVar(90);
        p->setEmitterMode(ParticleSystem::Mode::GRAVITY);
        for (int i = 0; i < 30; ++i) p->update(1 / 30.f);
        return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(p->getQuads()),
                                    reinterpret_cast<const uint8_t*>(p->getQuads() + p->getParticleIndex()));
    };
    std::vector<uint8_t> first = run(), second = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    // Radius mode draws its end radius too.
    std::srand(5);
    ParticleSystemQuad* radial = ParticleSystemQuad::create();
    radial->setEmitterMode(ParticleSystem::Mode::RADIUS);
    radial->setEmissionRate(10);
    radial->setLife(2);
    radial->setDuration(-1);
    radial->setStartRadius(10);
    radial->setEndRadius(ParticleSystem::START_RADIUS_EQUAL_TO_END_RADIUS);
    radial->setAngle(0);
    radial->update(0.15f);
    radial->update(0.5f);
    const Vec2& pos = radial->getParticles()[0].pos;
    // The end radius equals the start radius, so the particle is still 10 from the centre after
    // the 0.5 s step.
    EXPECT_NEAR(pos.length(), 10, 1e-3);
}

TEST_F(ParticleSystemTest, CountsAreBoundedByWhatOneDrawShows)
{
    ParticleSystemQuad* p = ParticleSystemQuad::create();
    p->setTotalParticles(2000000000);  // as a scene file may ask
    // The request is cut to the limit, which has to stay equal to the renderer's buffer size
    // checked next. A negative count becomes 0, and the system can still grow again from there.
    EXPECT_EQ(p->getTotalParticles(), ParticleSystem::MAX_TOTAL_PARTICLES);
    EXPECT_EQ(ParticleSystem::MAX_TOTAL_PARTICLES, Renderer::VBO_SIZE);
    p->setTotalParticles(-5);
    EXPECT_EQ(p->getTotalParticles(), 0);
    p->setTotalParticles(20);
    EXPECT_EQ(p->getTotalParticles(), 20);
}

TEST_F(ParticleSystemTest, BlendFollowsTheTexture)
{
    writeSolidImage("dot.png", 4, 4);
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage("dot.png");
    ParticleSystemQuad* p = ParticleSystemQuad::create();
    p->setTexture(texture);
    // Compared as truth values, since loading decides whether the texture is premultiplied; the
    // check holds either way.
    EXPECT_EQ(p->getBlendFunc() == BlendFunc::ALPHA_PREMULTIPLIED, texture->hasPremultipliedAlpha());
    EXPECT_EQ(p->isOpacityModifyRGB(), texture->hasPremultipliedAlpha());
    p->setBlendAdditive(true);
    EXPECT_TRUE(p->isBlendAdditive());
    EXPECT_EQ(p->getBlendFunc(), BlendFunc::ADDITIVE);
    p->setBlendAdditive(false);
    EXPECT_FALSE(p->isBlendAdditive());
    // v runs downwards: the top of the quad reads 0 and the bottom 1. These coordinates are in
    // place before any particle is born.
    EXPECT_EQ(p->getQuads()[0].tr.texCoords.u, 1.0f);
    EXPECT_EQ(p->getQuads()[0].tr.texCoords.v, 0.0f);
    EXPECT_EQ(p->getQuads()[0].bl.texCoords.v, 1.0f);
}

TEST_F(ParticleSystemTest, DrawsTheLiveParticles)
{
    director->setProjection(Director::Projection::_2D);
    writeSolidImage("dot.png", 4, 4, e2dtest::RGBA{255, 0, 0, 255});
    ParticleSystemQuad* p = steady(10);
    p->setStartColor(Color4F(1, 1, 1, 1));
    p->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    p->setStartSize(10);
    p->setTexture(Director::getInstance()->getTextureCache()->addImage("dot.png"));
    p->setPosition(32, 32);
    Renderer* renderer = director->getRenderer();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    p->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);  // no particle yet: nothing drawn
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 0);
    p->update(0.15f);
    p->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    renderer->render();
    auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    // The particle is 10 wide around 32, so it covers 27 to 37 and x = 45 stays black.
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(32, 32), e2dtest::RGBA{255, 0, 0, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(45, 32), e2dtest::RGBA{0, 0, 0, 255}));
}
