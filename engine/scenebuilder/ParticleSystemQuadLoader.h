/*
 * Declares a loader that supplies its own node class and overrides handlers only for the property
 * kinds an emitter uses. Reading is left to the base class: no parse method is overridden, so
 * values arrive here already typed. Names a handler does not know go on to NodeLoader.
 */
#pragma once
// Loader of particle emitters: mode, rates, gravity, every parameter with its variance,
// colours, blending and texture (a texture that loads makes the emitter blend additively).
#include "scenebuilder/NodeLoader.h"

namespace scenebuilder {

class ParticleSystemQuadLoader : public NodeLoader {
public:
    // Hides NodeLoader::loader(), so it must be called through this class to get a particle
    // loader.
    static ParticleSystemQuadLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeIntegerLabeled(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                        int integerLabeled, SBReader* reader) override;
    void onHandlePropTypePoint(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Vec2 point,
                               SBReader* reader) override;
    void onHandlePropTypeFloat(e2d::Node* node, e2d::Node* parent, const char* propertyName, float value,
                               SBReader* reader) override;
    void onHandlePropTypeInteger(e2d::Node* node, e2d::Node* parent, const char* propertyName, int integer,
                                 SBReader* reader) override;
    // Expects two floats, the value and then the variance.
    void onHandlePropTypeFloatVar(e2d::Node* node, e2d::Node* parent, const char* propertyName, float* floatVar,
                                  SBReader* reader) override;
    void onHandlePropTypeColor4FVar(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                    e2d::Color4F* colorVar, SBReader* reader) override;
    void onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                   e2d::BlendFunc blendFunc, SBReader* reader) override;
    // Accepts null, which leaves the blending as it was.
    void onHandlePropTypeTexture(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                 e2d::Texture2D* texture, SBReader* reader) override;
};

} // namespace scenebuilder
