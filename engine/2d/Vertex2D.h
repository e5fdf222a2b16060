#pragma once
// The 20-byte vertex of untextured and cut-out geometry (draw nodes, progress timers):
// position (bytes 0-7), colour (8-11, normalised when fed to GL), texture coordinates (12-19).
#include "math/Color.h"
#include "math/Vec2.h"
#include "renderer/RenderTypes.h"

namespace e2d {

struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

static_assert(sizeof(V2F_C4B_T2F) == 20, "the vertex layout is fed to GL as is");

}  // namespace e2d
