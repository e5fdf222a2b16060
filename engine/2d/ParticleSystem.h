/*
 * Declares the emitter's settings, the per-particle record and the hooks through which a subclass
 * draws. Settings are read when a particle is born, so changing most of them affects later
 * particles only, while gravity, the emitter mode and the position type are also read on each
 * update. A subclass initialises the system, sets its properties and receives each live particle
 * through updateQuadWithParticle, followed by postStep. The generated setters store their value
 * unchecked; only the particle total is bounded.
 */
#pragma once
// A node that emits, moves, ages and recolours up to a fixed number of particles each frame,
// in gravity or radius mode. Random draws take the C library's rand(), so a seeded srand()
// makes a run repeatable.
#include "2d/Node.h"
#include "2d/TextureProtocol.h"
#include "base/RefPtr.h"
#include "math/Color.h"

// A property read and written straight through one member: `getName() const`, `setName(value)`.
#define E2D_PARTICLE_PROPERTY(Type, Name, member) \
    Type get##Name() const { return member; }     \
    void set##Name(Type value) { member = value; }
#define E2D_PARTICLE_VIRTUAL_PROPERTY(Type, Name, member) \
    virtual Type get##Name() const { return member; }     \
    virtual void set##Name(Type value) { member = value; }

namespace e2d {

class ParticleBatchNode;
class Texture2D;

// The state of one particle. Both mode blocks are present side by side, but only the one for the
// emitter mode in use at birth is filled. Records are zeroed by calloc and moved by plain
// assignment when a dead particle's slot is refilled, so their place in the array is no lasting
// identity.
struct sParticle {
    // Offset from the emitter before its movement since birth is taken off.
    Vec2 pos;
    // The emitter's position at birth, set for free and relative particles only.
    Vec2 startPos;
    Color4F color;
    // Change per second, chosen so the end colour is reached as the lifetime runs out. The delta
    // fields for size and rotation work the same way.
    Color4F deltaColor;
    float size;
    float deltaSize;
    float rotation;
    float deltaRotation;
    // Seconds left; the particle is removed at the first update that brings this to 0 or below.
    float timeToLive;
    unsigned int atlasIndex;

    struct {
        // The velocity in units per second, so its length is the speed and not 1.
        Vec2 dir;
        float radialAccel;
        float tangentialAccel;
    } modeA;

    struct {
        float angle;
        // Holds radians per second despite the name, because initParticle converts the value
        // before storing it.
        float degreesPerSecond;
        float radius;
        float deltaRadius;
    } modeB;
};

class ParticleSystem : public Node, public TextureProtocol {
public:
    // Gravity mode integrates a velocity under accelerations; radius mode places particles on a
    // circle whose angle and radius change with time.
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // Free particles stay put in the world when the emitter moves, relative ones ignore only
    // changes to the emitter's own position, and grouped ones move along with it.
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };
    // For the duration: emit forever; for the end size / end radius: the same as the start.
    enum { DURATION_INFINITY = -1, START_SIZE_EQUAL_TO_END_SIZE = -1, START_RADIUS_EQUAL_TO_END_RADIUS = -1 };

    // A system shows at most what one quad command can draw; larger counts (a scene file
    // may ask for any) are cut to this.
    static const int MAX_TOTAL_PARTICLES;

    ~ParticleSystem() override;

    void setScaleX(float newScaleX) override;
    void setScaleY(float newScaleY) override;
    void setScale(float s) override;
    void setRotation(float newRotation) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void setOpacityModifyRGB(bool opacityModifyRGB) override { _opacityModifyRGB = opacityModifyRGB; }
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }
    bool init() override;

    // Called once per live particle in each update, even while the system is hidden. The position
    // passed already allows for the emitter's movement, so an override should use it instead of
    // the particle's pos.
    virtual void updateQuadWithParticle(sParticle* particle, const Vec2& newPosition);
    // Called after the particle loop when the system is visible, which is the point where the
    // whole frame's particles are ready.
    virtual void postStep();
    virtual void updateWithNoTime();
    virtual bool isAutoRemoveOnFinish() const { return _isAutoRemoveOnFinish; }
    // When set, update removes the system from its parent as the last particle dies. The check
    // happens only at a death, so a system that never held a particle is not removed.
    virtual void setAutoRemoveOnFinish(bool var) { _isAutoRemoveOnFinish = var; }

    // Gravity mode.
    virtual const Vec2& getGravity() { return modeA.gravity; }
    virtual void setGravity(const Vec2& g) { modeA.gravity = g; }
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, Speed, modeA.speed)
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, SpeedVar, modeA.speedVar)
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, TangentialAccel, modeA.tangentialAccel)
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, TangentialAccelVar, modeA.tangentialAccelVar)
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, RadialAccel, modeA.radialAccel)
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, RadialAccelVar, modeA.radialAccelVar)
    E2D_PARTICLE_VIRTUAL_PROPERTY(bool, RotationIsDir, modeA.rotationIsDir)
    // Radius mode.
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, StartRadius, modeB.startRadius)
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, StartRadiusVar, modeB.startRadiusVar)
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, EndRadius, modeB.endRadius)
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, EndRadiusVar, modeB.endRadiusVar)
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, RotatePerSecond, modeB.rotatePerSecond)
    E2D_PARTICLE_VIRTUAL_PROPERTY(float, RotatePerSecondVar, modeB.rotatePerSecondVar)

    virtual bool isActive() const { return _isActive; }
    virtual bool isBlendAdditive() const;
    virtual void setBlendAdditive(bool value);
    virtual ParticleBatchNode* getBatchNode() const { return nullptr; }
    // A particle system of this engine always renders itself.
    virtual void setBatchNode(ParticleBatchNode*) {}
    virtual int getTotalParticles() const { return _totalParticles; }
    virtual void setTotalParticles(int totalParticles);
    Texture2D* getTexture() const override { return _texture.get(); }
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    // Must run before particles are added. It replaces the particle array and puts the blend,
    // position type, emitter mode and auto-removal back to their defaults, so set those
    // afterwards.
    virtual bool initWithTotalParticles(int numberOfParticles);
    virtual void updateBlendFunc();

    // Restarts emission; the live particles die on the next update.
    void resetSystem();
    void stopSystem();
    bool isFull() const { return _particleCount == _totalParticles; }
    // Returns false without adding when the count equals the total.
    bool addParticle();
    void initParticle(sParticle* particle);

    unsigned int getParticleCount() const { return unsigned(_particleCount); }
    // The number of quads the last update filled.
    int getParticleIndex() const { return _particleIdx; }
    // Only the first getParticleCount() entries are live. The system owns the array, and
    // initWithTotalParticles frees it, so the pointer should not be kept across that call.
    const sParticle* getParticles() const { return _particles; }
    float getElapsed() const { return _elapsed; }
    // Seconds of emission time not yet turned into particles.
    float getEmissionCounter() const { return _emitCounter; }

    E2D_PARTICLE_PROPERTY(float, Duration, _duration)
    E2D_PARTICLE_PROPERTY(const Vec2&, SourcePosition, _sourcePosition)
    E2D_PARTICLE_PROPERTY(const Vec2&, PosVar, _posVar)
    E2D_PARTICLE_PROPERTY(float, Life, _life)
    E2D_PARTICLE_PROPERTY(float, LifeVar, _lifeVar)
    E2D_PARTICLE_PROPERTY(float, Angle, _angle)
    E2D_PARTICLE_PROPERTY(float, AngleVar, _angleVar)
    E2D_PARTICLE_PROPERTY(Mode, EmitterMode, _emitterMode)
    E2D_PARTICLE_PROPERTY(float, StartSize, _startSize)
    E2D_PARTICLE_PROPERTY(float, StartSizeVar, _startSizeVar)
    E2D_PARTICLE_PROPERTY(float, EndSize, _endSize)
    E2D_PARTICLE_PROPERTY(float, EndSizeVar, _endSizeVar)
    E2D_PARTICLE_PROPERTY(const Color4F&, StartColor, _startColor)
    E2D_PARTICLE_PROPERTY(const Color4F&, StartColorVar, _startColorVar)
    E2D_PARTICLE_PROPERTY(const Color4F&, EndColor, _endColor)
    E2D_PARTICLE_PROPERTY(const Color4F&, EndColorVar, _endColorVar)
    E2D_PARTICLE_PROPERTY(float, StartSpin, _startSpin)
    E2D_PARTICLE_PROPERTY(float, StartSpinVar, _startSpinVar)
    E2D_PARTICLE_PROPERTY(float, EndSpin, _endSpin)
    E2D_PARTICLE_PROPERTY(float, EndSpinVar, _endSpinVar)
    E2D_PARTICLE_PROPERTY(float, EmissionRate, _emissionRate)
    E2D_PARTICLE_PROPERTY(PositionType, PositionType, _positionType)

protected:
    // Protected, so a system is created through a subclass.
    ParticleSystem();
    // Cuts a requested count to the range from 0 to MAX_TOTAL_PARTICLES and logs when it had to
    // change it.
    static int boundedTotal(int requested);

    bool _isAutoRemoveOnFinish = false;
    float _elapsed = 0;

    // The emitter's gravity settings. Except for gravity itself, which acts on each update, they
    // are copied into a particle at birth with their variance applied.
    struct {
        Vec2 gravity;
        float speed = 0;
        float speedVar = 0;
        float tangentialAccel = 0;
        float tangentialAccelVar = 0;
        float radialAccel = 0;
        float radialAccelVar = 0;
        bool rotationIsDir = false;
    } modeA;

    struct {
        float startRadius = 0;
        float startRadiusVar = 0;
        float endRadius = 0;
        float endRadiusVar = 0;
        // In degrees per second here; initParticle turns it into radians for the particle.
        float rotatePerSecond = 0;
        float rotatePerSecondVar = 0;
    } modeB;

    sParticle* _particles = nullptr;
    float _emitCounter = 0;
    // Serves as the loop index during update and afterwards equals the number of particles handed
    // to updateQuadWithParticle.
    int _particleIdx = 0;
    ParticleBatchNode* _batchNode = nullptr;
    // The array's capacity as allocated, which setTotalParticles uses as its upper limit.
    int _allocatedParticles = 0;
    bool _isActive = true;
    // The live particles are the entries from 0 up to this count.
    int _particleCount = 0;
    // In seconds of emission; the default of 0 ends emission in the first emitting update with a
    // positive dt.
    float _duration = 0;
    Vec2 _sourcePosition;
    Vec2 _posVar;
    // In seconds. A life of 2 with a variance of 0.5 gives lifetimes from 1.5 to 2.5.
    float _life = 0;
    float _lifeVar = 0;
    // In degrees, counterclockwise from the positive x axis in gravity mode.
    float _angle = 0;
    float _angleVar = 0;
    Mode _emitterMode = Mode::GRAVITY;
    float _startSize = 0;
    float _startSizeVar = 0;
    float _endSize = 0;
    float _endSizeVar = 0;
    Color4F _startColor;
    Color4F _startColorVar;
    Color4F _endColor;
    Color4F _endColorVar;
    float _startSpin = 0;
    float _startSpinVar = 0;
    float _endSpin = 0;
    float _endSpinVar = 0;
    // Particles per second; 0 switches emission off.
    float _emissionRate = 0;
    int _totalParticles = 0;
    RefPtr<Texture2D> _texture;
    BlendFunc _blendFunc;
    bool _opacityModifyRGB = false;
    PositionType _positionType = PositionType::FREE;
};

}  // namespace e2d

#undef E2D_PARTICLE_PROPERTY
#undef E2D_PARTICLE_VIRTUAL_PROPERTY
