/*
 * Applies an emitter's typed properties to a particle system. Each handler compares the property
 * name with the few it knows, calls the matching setter, and hands other names to the NodeLoader
 * version, so ordinary node properties still work. Parameters that come with a variance are driven
 * by a table, and the colour pairs are handled by name. The handlers cast the node without a
 * check, relying on createNode having made it a ParticleSystemQuad.
 */
#include "scenebuilder/ParticleSystemQuadLoader.h"

#include "2d/ParticleSystemQuad.h"
#include "scenebuilder/LoaderSupport.h"

using e2d::ParticleSystem;
using e2d::ParticleSystemQuad;

namespace scenebuilder {

namespace {

// A parameter and its variance, set from the pair a FloatVar property carries.
struct FloatVarSetter {
    // Compared with the property name from the file, so it has to keep the file's spelling.
    const char* name;
    void (ParticleSystem::*value)(float);
    void (ParticleSystem::*variance)(float);
};

// A new parameter with a variance needs just one more row here, with the value setter before the
// variance setter. Swapping the two would compile, since both have the same type, but would
// exchange the numbers.
const FloatVarSetter kFloatVarSetters[] = {
    {"life", &ParticleSystem::setLife, &ParticleSystem::setLifeVar},
    {"startSize", &ParticleSystem::setStartSize, &ParticleSystem::setStartSizeVar},
    {"endSize", &ParticleSystem::setEndSize, &ParticleSystem::setEndSizeVar},
    {"startSpin", &ParticleSystem::setStartSpin, &ParticleSystem::setStartSpinVar},
    {"endSpin", &ParticleSystem::setEndSpin, &ParticleSystem::setEndSpinVar},
    {"angle", &ParticleSystem::setAngle, &ParticleSystem::setAngleVar},
    {"speed", &ParticleSystem::setSpeed, &ParticleSystem::setSpeedVar},
    {"tangentialAccel", &ParticleSystem::setTangentialAccel, &ParticleSystem::setTangentialAccelVar},
    {"radialAccel", &ParticleSystem::setRadialAccel, &ParticleSystem::setRadialAccelVar},
    {"startRadius", &ParticleSystem::setStartRadius, &ParticleSystem::setStartRadiusVar},
    {"endRadius", &ParticleSystem::setEndRadius, &ParticleSystem::setEndRadiusVar},
    {"rotatePerSecond", &ParticleSystem::setRotatePerSecond, &ParticleSystem::setRotatePerSecondVar},
};

} // namespace

ParticleSystemQuadLoader* ParticleSystemQuadLoader::loader()
{
    return newAutoreleasedLoader<ParticleSystemQuadLoader>();
}

// The static casts in the handlers below depend on this type; a subclass that creates something
// else must still derive it from ParticleSystemQuad.
e2d::Node* ParticleSystemQuadLoader::createNode(e2d::Node*, SBReader*) { return ParticleSystemQuad::create(); }

void ParticleSystemQuadLoader::onHandlePropTypeIntegerLabeled(e2d::Node* node, e2d::Node* parent,
                                                              const char* propertyName, int integerLabeled,
                                                              SBReader* reader)
{
    // The file's number is cast directly to the enum, so the numeric values of Mode are part of
    // the file format and must not be reordered.
    if (propertyIs(propertyName, "emitterMode"))
        static_cast<ParticleSystem*>(node)->setEmitterMode(static_cast<ParticleSystem::Mode>(integerLabeled));
    else
        NodeLoader::onHandlePropTypeIntegerLabeled(node, parent, propertyName, integerLabeled, reader);
}

void ParticleSystemQuadLoader::onHandlePropTypePoint(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                     e2d::Vec2 point, SBReader* reader)
{
    ParticleSystem* emitter = static_cast<ParticleSystem*>(node);
    // Both are points but mean different things: posVar is a spread around the emitter's position,
    // gravity a direction with strength.
    if (propertyIs(propertyName, "posVar"))
        emitter->setPosVar(point);
    else if (propertyIs(propertyName, "gravity"))
        emitter->setGravity(point);
    else
        NodeLoader::onHandlePropTypePoint(node, parent, propertyName, point, reader);
}

void ParticleSystemQuadLoader::onHandlePropTypeFloat(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                     float value, SBReader* reader)
{
    ParticleSystem* emitter = static_cast<ParticleSystem*>(node);
    if (propertyIs(propertyName, "emissionRate"))
        emitter->setEmissionRate(value);
    else if (propertyIs(propertyName, "duration"))
        emitter->setDuration(value);
    else
        NodeLoader::onHandlePropTypeFloat(node, parent, propertyName, value, reader);
}

void ParticleSystemQuadLoader::onHandlePropTypeInteger(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                       int integer, SBReader* reader)
{
    // Cast to the quad class, not to ParticleSystem as for most setters here, so the call is
    // looked up in ParticleSystemQuad first.
    if (propertyIs(propertyName, "totalParticles"))
        static_cast<ParticleSystemQuad*>(node)->setTotalParticles(integer);
    else
        NodeLoader::onHandlePropTypeInteger(node, parent, propertyName, integer, reader);
}

void ParticleSystemQuadLoader::onHandlePropTypeFloatVar(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                        float* floatVar, SBReader* reader)
{
    ParticleSystem* emitter = static_cast<ParticleSystem*>(node);
    // A linear search is enough for a table this short. For example, "speed" with {100, 20} calls
    // setSpeed(100) and then setSpeedVar(20).
    for (const FloatVarSetter& setter : kFloatVarSetters) {
        if (propertyIs(propertyName, setter.name)) {
            (emitter->*setter.value)(floatVar[0]);
            (emitter->*setter.variance)(floatVar[1]);
            // Leaves as soon as a row matches, so the base handler below sees only names that are
            // not in the table.
            return;
        }
    }
    NodeLoader::onHandlePropTypeFloatVar(node, parent, propertyName, floatVar, reader);
}

void ParticleSystemQuadLoader::onHandlePropTypeColor4FVar(e2d::Node* node, e2d::Node* parent,
                                                          const char* propertyName, e2d::Color4F* colorVar,
                                                          SBReader* reader)
{
    ParticleSystem* emitter = static_cast<ParticleSystem*>(node);
    // Element 0 is the colour and element 1 its variance, the same order as in the float pairs.
    if (propertyIs(propertyName, "startColor")) {
        emitter->setStartColor(colorVar[0]);
        emitter->setStartColorVar(colorVar[1]);
    } else if (propertyIs(propertyName, "endColor")) {
        emitter->setEndColor(colorVar[0]);
        emitter->setEndColorVar(colorVar[1]);
    } else {
        NodeLoader::onHandlePropTypeColor4FVar(node, parent, propertyName, colorVar, reader);
    }
}

void ParticleSystemQuadLoader::onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                         e2d::BlendFunc blendFunc, SBReader* reader)
{
    if (propertyIs(propertyName, "blendFunc"))
        static_cast<ParticleSystem*>(node)->setBlendFunc(blendFunc);
    else
        NodeLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
}

void ParticleSystemQuadLoader::onHandlePropTypeTexture(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                       e2d::Texture2D* texture, SBReader* reader)
{
    // A null texture still counts as handled: it is passed to the emitter and does not fall
    // through to the base handler.
    if (propertyIs(propertyName, "texture")) {
        ParticleSystemQuad* emitter = static_cast<ParticleSystemQuad*>(node);
        emitter->setTexture(texture);
        // Blending is changed here as well as by the blendFunc property, so the order of the two
        // properties in the file matters: the one handled later has the last word.
        if (texture != nullptr)
            emitter->setBlendAdditive(true);
    } else {
        NodeLoader::onHandlePropTypeTexture(node, parent, propertyName, texture, reader);
    }
}

} // namespace scenebuilder
