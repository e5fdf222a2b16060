#include "renderer/QuadPieces.h"

#include <algorithm>

namespace e2d {

long drawQuadsInPieces(long first, long count, long indexedQuads)
{
    long draws = 0;
    // The quad the attribute pointers start at.
    long base = 0;
    for (long piece = first; piece < first + count; piece += kQuadsPerPiece, ++draws) {
        const long quads = std::min(kQuadsPerPiece, first + count - piece);
        if (piece + quads - base > indexedQuads) {
            base = piece;
            setQuadVertexAttribPointers(sizeof(V3F_C4B_T2F_Quad) * size_t(base));
        }
        const size_t indexOffset = sizeof(GLushort) * 6 * size_t(piece - base);
        glDrawElements(
            GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, reinterpret_cast<const GLvoid*>(indexOffset));
    }
    if (base != 0)
        setQuadVertexAttribPointers();
    return draws;
}

} // namespace e2d
