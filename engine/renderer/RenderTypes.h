#pragma once
// The vertex layout every textured quad uses, and blend-factor pairs.
#include <GLES2/gl2.h>
#include <cstddef>

#include "math/Color.h"
#include "math/Vec3.h"

namespace e2d {

struct Tex2F {
    Tex2F() : u(0.0f), v(0.0f) {}
    Tex2F(float uu, float vv) : u(uu), v(vv) {}
    GLfloat u;
    GLfloat v;
};

// 24 bytes: position (0-11), colour (12-15, normalised when fed to GL), texture coordinates (16-23).
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// Top-left, bottom-left, top-right, bottom-right; drawn as triangles (0, 1, 2) and (3, 2, 1).
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

static_assert(sizeof(V3F_C4B_T2F) == 24, "the vertex layout is fed to GL as is");
static_assert(sizeof(V3F_C4B_T2F_Quad) == 96, "a quad is four vertices");

// Points attributes 0 (position), 1 (colour) and 2 (texture coordinates) at an array of
// V3F_C4B_T2F starting `offset` bytes into the bound vertex buffer.
void setQuadVertexAttribPointers(size_t offset = 0);
// Six indices per quad: 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1.
void fillQuadIndices(GLushort* indices, long quadCount);

struct BlendFunc {
    GLenum src;
    GLenum dst;

    // Blending off.
    static const BlendFunc DISABLE;
    // For textures with premultiplied alpha.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;

    bool operator==(const BlendFunc& a) const { return src == a.src && dst == a.dst; }
    bool operator!=(const BlendFunc& a) const { return !(*this == a); }
    bool operator<(const BlendFunc& a) const { return src < a.src || (src == a.src && dst < a.dst); }
};

// Older name of BlendFunc::DISABLE.
extern const BlendFunc kE2DBlendFuncDisable;

}  // namespace e2d
