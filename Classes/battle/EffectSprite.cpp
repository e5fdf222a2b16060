/*
 * Draws a sprite's quad once with its own program and once more for each entry in _effects. The
 * sprite holds a reference to each effect and releases it on destruction.
 */
#include "battle/EffectSprite.h"

#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

Effect::~Effect()
{
    if (_glprogramstate) _glprogramstate->release();
}

EffectSprite::EffectSprite() : _defaultEffect(nullptr) { _effects.reserve(2); }

EffectSprite::~EffectSprite()
{
    for (auto& entry : _effects) std::get<1>(entry)->release();
    if (_defaultEffect) _defaultEffect->release();
}

void EffectSprite::draw(e2d::Renderer* renderer, const e2d::Mat4& transform, uint32_t flags)
{
    if (!renderer) return;
    if (flags & FLAGS_TRANSFORM_DIRTY) _insideBounds = renderer->checkVisibility(transform, _contentSize);
    if (!_insideBounds) return;
    const GLuint texture = _texture ? _texture->getName() : 0;
    auto pass = [&](e2d::QuadCommand& command, e2d::GLProgramState* state) {
        command.init(_globalZOrder, texture, state, _blendFunc, &_quad, 1, transform);
        renderer->addCommand(&command);
    };
    auto it = _effects.begin();
    // The entries must be sorted by their first value, since this loop stops at the first one that
    // is not negative. Values -2, -1 and 3 are submitted as -2, -1, the sprite itself, then 3.
    for (; it != _effects.end() && std::get<0>(*it) < 0; ++it) pass(std::get<2>(*it), std::get<1>(*it)->getGLProgramState());
    pass(quadCommand(), getGLProgramState());
    for (; it != _effects.end(); ++it) pass(std::get<2>(*it), std::get<1>(*it)->getGLProgramState());
}
