#pragma once
// A sprite that can draw extra passes of itself with other shader program states, before
// (negative order) and after (order 0 and above) its own quad. No effect is ever added in the
// game, so it draws exactly like a plain sprite.
#include <cstdint>
#include <tuple>
#include <vector>

#include "2d/Sprite.h"
#include "renderer/QuadCommand.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class GLProgramState;
}

// A reference-counted holder of one shader program state.
class Effect : public e2d::Ref {
public:
    e2d::GLProgramState* getGLProgramState() const { return _glprogramstate; }

protected:
    Effect() = default;
    ~Effect() override;
    e2d::GLProgramState* _glprogramstate = nullptr;
};

class EffectSprite : public e2d::Sprite {
public:
    E2D_CREATE_FUNC(EffectSprite)
    EffectSprite();
    ~EffectSprite() override;

    void draw(e2d::Renderer* renderer, const e2d::Mat4& transform, uint32_t flags) override;

private:
    std::vector<std::tuple<std::int64_t, Effect*, e2d::QuadCommand>> _effects;
    Effect* _defaultEffect;
};

E2D_SCREEN_LOADER(EffectSprite, SpriteLoader)
