#include "renderer/QuadPieces.h"

#include <algorithm>

namespace e2d {

long drawQuadsInPieces(long first, long count)
{
    long draws = 0;
    for (long piece = first; piece < first + count; piece += kQuadsPerPiece, ++draws) {
        const long quads = std::min(kQuadsPerPiece, first + count - piece);
        if (piece != 0)
            setQuadVertexAttribPointers(sizeof(V3F_C4B_T2F_Quad) * size_t(piece));
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    }
    if (first != 0 || count > kQuadsPerPiece)
        setQuadVertexAttribPointers();
    return draws;
}

} // namespace e2d
