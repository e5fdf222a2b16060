/*
 * Defines the shared blend-factor pairs and the two helpers that describe quads to GL, one for the
 * vertex layout and one for the index pattern.
 */
#include "renderer/RenderTypes.h"

#include <cstddef>

namespace e2d {

const BlendFunc BlendFunc::DISABLE = {GL_ONE, GL_ZERO};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE = {GL_SRC_ALPHA, GL_ONE};
// The older name, set from the newer one.
const BlendFunc kE2DBlendFuncDisable = BlendFunc::DISABLE;

void setQuadVertexAttribPointers(size_t offset)
{
    // The stride is one vertex, not one quad: with offset 96 (quad 1) the colours start at byte 96
    // + 12 = 108.
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(
        0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<GLvoid*>(offset + offsetof(V3F_C4B_T2F, vertices)));
    glVertexAttribPointer(
        1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<GLvoid*>(offset + offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(
        2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<GLvoid*>(offset + offsetof(V3F_C4B_T2F, texCoords)));
}

// Quad 1 becomes 4, 5, 6, 7, 6, 5. The caller provides room for quadCount * 6 indices; past 16384
// quads the vertex numbers would wrap in 16 bits.
void fillQuadIndices(GLushort* indices, long quadCount) {
    for (long i = 0; i < quadCount; ++i) {
        indices[i * 6 + 0] = GLushort(i * 4 + 0);
        indices[i * 6 + 1] = GLushort(i * 4 + 1);
        indices[i * 6 + 2] = GLushort(i * 4 + 2);
        indices[i * 6 + 3] = GLushort(i * 4 + 3);
        indices[i * 6 + 4] = GLushort(i * 4 + 2);
        indices[i * 6 + 5] = GLushort(i * 4 + 1);
    }
}

}  // namespace e2d
