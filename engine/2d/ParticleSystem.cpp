/*
 * Runs the particle simulation: each update emits new particles, ages and moves the live ones, and
 * hands each survivor's position to updateQuadWithParticle. The live particles fill the front of
 * one allocated array, with _particleCount marking its end; births append there and deaths fill
 * the gap from the end. initWithTotalParticles must succeed before particles are added, as it
 * makes that array. Updates are scheduled between onEnter and onExit. Both drawing hooks are empty
 * here, so a subclass has to supply the visible output.
 */
#include "2d/ParticleSystem.h"

#include "base/Log.h"
#include "base/Macros.h"
#include "math/MathBase.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace e2d {

namespace {

// r in [0, 1] from the C library's generator, as the float nearest to rand() / RAND_MAX.
inline float random01() { return float(std::rand()) * 4.6566128752457969e-10f; }
// R in [-1, 1].
inline float randomMinus1To1() { return 2.0f * random01() - 1.0f; }

// base + var * R for each channel, kept in [0, 1]; the draws go r, g, b, a.
Color4F randomColor(const Color4F& base, const Color4F& var)
{
    Color4F c;
    c.r = clampf(base.r + var.r * randomMinus1To1(), 0, 1);
    c.g = clampf(base.g + var.g * randomMinus1To1(), 0, 1);
    c.b = clampf(base.b + var.b * randomMinus1To1(), 0, 1);
    c.a = clampf(base.a + var.a * randomMinus1To1(), 0, 1);
    return c;
}

const float kPi = 3.14159265358979323846f;

}  // namespace

const int ParticleSystem::MAX_TOTAL_PARTICLES = Renderer::VBO_SIZE;

ParticleSystem::ParticleSystem() : _blendFunc(BlendFunc::ALPHA_PREMULTIPLIED) {}

ParticleSystem::~ParticleSystem()
{
    std::free(_particles);
    _particles = nullptr;
}

bool ParticleSystem::init() { return initWithTotalParticles(150); }

int ParticleSystem::boundedTotal(int requested)
{
    if (requested < 0) {
        log("ParticleSystem: %d particles is not a count; using 0", requested);
        return 0;
    }
    if (requested > MAX_TOTAL_PARTICLES) {
        log("ParticleSystem: %d particles is more than one draw can show; using %d", requested, MAX_TOTAL_PARTICLES);
        return MAX_TOTAL_PARTICLES;
    }
    return requested;
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles)
{
    numberOfParticles = boundedTotal(numberOfParticles);
    _totalParticles = numberOfParticles;
    std::free(_particles);
    // Asks for at least one element, because calloc of zero may return null, which would look like
    // a failed allocation for a system of 0 particles.
    _particles = static_cast<sParticle*>(std::calloc(size_t(std::max(numberOfParticles, 1)), sizeof(sParticle)));
    if (!_particles) return false;
    _allocatedParticles = numberOfParticles;
    _isActive = true;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    _positionType = PositionType::FREE;
    _emitterMode = Mode::GRAVITY;
    _isAutoRemoveOnFinish = false;
    return true;
}

void ParticleSystem::setScaleX(float newScaleX) { Node::setScaleX(newScaleX); }
void ParticleSystem::setScaleY(float newScaleY) { Node::setScaleY(newScaleY); }
void ParticleSystem::setScale(float s) { Node::setScale(s); }
void ParticleSystem::setRotation(float newRotation) { Node::setRotation(newRotation); }

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

bool ParticleSystem::addParticle()
{
    if (isFull()) return false;
    // The slot is filled before the count grows to include it.
    initParticle(&_particles[_particleCount]);
    ++_particleCount;
    return true;
}

// Sets up a particle from the emitter's base values, each spread by its variance times a draw in
// [-1, 1]. The draws happen in a fixed order, so moving one changes what a seeded run produces.
void ParticleSystem::initParticle(sParticle* particle)
{
    particle->timeToLive = _life + _lifeVar * randomMinus1To1();
    particle->timeToLive = std::max(0.0f, particle->timeToLive);

    particle->pos.x = _sourcePosition.x + _posVar.x * randomMinus1To1();
    particle->pos.y = _sourcePosition.y + _posVar.y * randomMinus1To1();

    const Color4F start = randomColor(_startColor, _startColorVar);
    const Color4F end = randomColor(_endColor, _endColorVar);
    particle->color = start;
    // A lifetime of 0 makes the divisions below infinite or NaN, but update subtracts dt and drops
    // such a particle before it applies any of these rates.
    const float ttl = particle->timeToLive;
    particle->deltaColor.r = (end.r - start.r) / ttl;
    particle->deltaColor.g = (end.g - start.g) / ttl;
    particle->deltaColor.b = (end.b - start.b) / ttl;
    particle->deltaColor.a = (end.a - start.a) / ttl;

    float startS = _startSize + _startSizeVar * randomMinus1To1();
    startS = std::max(0.0f, startS);
    particle->size = startS;
    // This case skips one random draw as well as the size change.
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        particle->deltaSize = 0;
    } else {
        float endS = _endSize + _endSizeVar * randomMinus1To1();
        endS = std::max(0.0f, endS);
        particle->deltaSize = (endS - startS) / ttl;
    }

    float startA = _startSpin + _startSpinVar * randomMinus1To1();
    float endA = _endSpin + _endSpinVar * randomMinus1To1();
    particle->rotation = startA;
    particle->deltaRotation = (endA - startA) / ttl;

    // Remembers where the emitter was at birth, in world space or in the parent's space, so update
    // can cancel its later movement. A grouped particle needs no such record.
    if (_positionType == PositionType::FREE)
        particle->startPos = convertToWorldSpace(Vec2::ZERO);
    else if (_positionType == PositionType::RELATIVE)
        particle->startPos = _position;

    const float a = (_angle + _angleVar * randomMinus1To1()) * kPi / 180.0f;

    if (_emitterMode == Mode::GRAVITY) {
        // The angle is already in radians: 90 degrees at speed 60 gives a velocity of about (0,
        // 60).
        Vec2 v(std::cos(a), std::sin(a));
        float s = modeA.speed + modeA.speedVar * randomMinus1To1();
        particle->modeA.dir = v * s;
        particle->modeA.radialAccel = modeA.radialAccel + modeA.radialAccelVar * randomMinus1To1();
        particle->modeA.tangentialAccel = modeA.tangentialAccel + modeA.tangentialAccelVar * randomMinus1To1();
        // Replaces the start spin with the heading. The negation turns a counterclockwise angle
        // into the clockwise degrees that nodes use, so a velocity of (0, 60) gives -90.
        if (modeA.rotationIsDir)
            particle->rotation = -std::atan2(particle->modeA.dir.y, particle->modeA.dir.x) * 180.0f / kPi;
    } else {
        float startRadius = modeB.startRadius + modeB.startRadiusVar * randomMinus1To1();
        float endRadius = modeB.endRadius + modeB.endRadiusVar * randomMinus1To1();
        particle->modeB.radius = startRadius;
        // Tests the configured end radius, not the randomized one, so the variance cannot hide the
        // marker value.
        if (modeB.endRadius == START_RADIUS_EQUAL_TO_END_RADIUS)
            particle->modeB.deltaRadius = 0;
        else
            particle->modeB.deltaRadius = (endRadius - startRadius) / ttl;
        particle->modeB.angle = a;
        particle->modeB.degreesPerSecond =
            (modeB.rotatePerSecond + modeB.rotatePerSecondVar * randomMinus1To1()) * kPi / 180.0f;
    }
}

// Ends emission only; live particles go on until their time runs out.
void ParticleSystem::stopSystem()
{
    _isActive = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem()
{
    _isActive = true;
    _elapsed = 0;
    // The dead particles keep their slots until the next update's ageing loop. As emission comes
    // before that loop, a full system emits again one update later.
    for (int i = 0; i < _particleCount; ++i) _particles[i].timeToLive = 0;
}

// Emission comes before ageing, so a particle born in this call is also aged and moved by the full
// dt.
void ParticleSystem::update(float dt)
{
    if (_isActive && _emissionRate != 0) {
        // Seconds per particle. At 10 particles a second this is 0.1, so a dt of 0.25 from an
        // empty counter emits two and carries about 0.05 over.
        const float rate = 1.0f / _emissionRate;
        // A full system does not store up emission time.
        if (_particleCount < _totalParticles) {
            _emitCounter += dt;
            while (_particleCount < _totalParticles && _emitCounter > rate) {
                addParticle();
                _emitCounter -= rate;
            }
        }
        // The clock advances only while the system is active with a nonzero emission rate, so a
        // rate of 0 never reaches the end of the duration.
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }

    _particleIdx = 0;
    Vec2 currentPosition = Vec2::ZERO;
    if (_positionType == PositionType::FREE)
        currentPosition = convertToWorldSpace(Vec2::ZERO);
    else if (_positionType == PositionType::RELATIVE)
        currentPosition = _position;

    while (_particleIdx < _particleCount) {
        sParticle* p = &_particles[_particleIdx];
        p->timeToLive -= dt;
        if (p->timeToLive > 0) {
            if (_emitterMode == Mode::GRAVITY) {
                Vec2 radial = Vec2::ZERO;
                // At the exact origin there is no outward direction, so both radial and tangential
                // pull stay zero there.
                if (p->pos.x != 0 || p->pos.y != 0) radial = p->pos.getNormalized();
                // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
                Vec2 tangential(-radial.y, radial.x);
                radial = radial * p->modeA.radialAccel;
                tangential = tangential * p->modeA.tangentialAccel;
                Vec2 tmp = (radial + tangential + modeA.gravity) * dt;
                // The velocity changes first, and the position then moves by the new velocity.
                p->modeA.dir = p->modeA.dir + tmp;
                p->pos = p->pos + p->modeA.dir * dt;
            } else {
                p->modeB.angle += p->modeB.degreesPerSecond * dt;
                p->modeB.radius += p->modeB.deltaRadius * dt;
                // The position is set outright from angle and radius, so the spawn position has no
                // effect in this mode. Angle 0 with radius 50 gives (-50, 0).
                p->pos.x = -std::cos(p->modeB.angle) * p->modeB.radius;
                p->pos.y = -std::sin(p->modeB.angle) * p->modeB.radius;
            }
            p->color.r += p->deltaColor.r * dt;
            p->color.g += p->deltaColor.g * dt;
            p->color.b += p->deltaColor.b * dt;
            p->color.a += p->deltaColor.a * dt;
            p->size = std::max(0.0f, p->size + p->deltaSize * dt);
            p->rotation += p->deltaRotation * dt;

            Vec2 newPos;
            // Takes off the emitter's movement since birth. On an unscaled, unrotated node that
            // went from x 10 to x 30, a particle at 5 is placed at -15, which is still 15 in the
            // world.
            if (_positionType == PositionType::FREE || _positionType == PositionType::RELATIVE)
                newPos = p->pos - (currentPosition - p->startPos);
            else
                newPos = p->pos;
            updateQuadWithParticle(p, newPos);
            ++_particleIdx;
        } else {
            // The last live particle takes the dead one's slot (order is not kept).
            if (_particleIdx != _particleCount - 1) _particles[_particleIdx] = _particles[_particleCount - 1];
            // The index does not advance, so the particle just moved into this slot is handled
            // next, in the same update.
            --_particleCount;
            if (_particleCount == 0 && _isAutoRemoveOnFinish) {
                unscheduleUpdate();
                // The parent may hold the last reference to this system, so the method returns
                // without touching a member again, and postStep is skipped.
                if (_parent) _parent->removeChild(this, true);
                return;
            }
        }
    }

    // Hidden systems keep simulating but skip this step.
    if (_visible) postStep();
}

// Recomputes positions without ageing, for instance after the emitter moved. Particles whose time
// is already 0 are still dropped.
void ParticleSystem::updateWithNoTime() { update(0.0f); }

void ParticleSystem::updateQuadWithParticle(sParticle*, const Vec2&) {}

void ParticleSystem::postStep() {}

// A system allocated for 150 and asked for 200 stays at 150. Lowering the total removes no live
// particles; update emits again once enough have died.
void ParticleSystem::setTotalParticles(int totalParticles)
{
    // The base keeps its allocation: it never holds more than it allocated.
    _totalParticles = std::min(boundedTotal(totalParticles), _allocatedParticles);
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    if (_texture == texture)
        return;
    // Stored first, because updateBlendFunc reads the texture's alpha format from it.
    _texture = texture;
    updateBlendFunc();
}

void ParticleSystem::setBlendFunc(const BlendFunc& blendFunc)
{
    if (_blendFunc == blendFunc) return;
    _blendFunc = blendFunc;
    updateBlendFunc();
}

// Matches the default blend to the texture's alpha format. Premultiplied pixels keep it and let
// opacity scale the colour too; other pixels switch to the non-premultiplied blend. Any other
// blend is left as chosen, and without a texture nothing changes.
void ParticleSystem::updateBlendFunc()
{
    if (!_texture) return;
    const bool premultiplied = _texture->hasPremultipliedAlpha();
    _opacityModifyRGB = false;
    if (_blendFunc == BlendFunc::ALPHA_PREMULTIPLIED) {
        if (premultiplied)
            _opacityModifyRGB = true;
        else
            _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

bool ParticleSystem::isBlendAdditive() const { return _blendFunc == BlendFunc::ADDITIVE; }

void ParticleSystem::setBlendAdditive(bool additive)
{
    if (additive) {
        _blendFunc = BlendFunc::ADDITIVE;
    } else if (_texture && !_texture->hasPremultipliedAlpha()) {
        // A missing texture is treated like a premultiplied one and takes the branch below.
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    } else {
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    }
}

}  // namespace e2d
