#include "renderer/QuadPieces.h"

#include "renderer/Configuration.h"
#include "renderer/GLExtensions.h"
#include "renderer/GLProgram.h"
#include "renderer/GLStateCache.h"

#include <algorithm>
#include <vector>

namespace e2d {

namespace {
// Quads drawn into the bound target since its binding or its last early flush. One context
// draws at a time, on the main thread, and a bind starts the count again.
long s_quadsSinceFlush = 0;
} // namespace

void restartSoftwareFlushCount() { s_quadsSinceFlush = 0; }

long quadsSinceSoftwareFlush() { return s_quadsSinceFlush; }

long drawQuadsInPieces(long first, long count, long indexedQuads)
{
    long draws = 0;
    // The quad the attribute pointers start at.
    long base = 0;
    const bool software = Configuration::getInstance()->rasterisesInSoftware();
    for (long piece = first; piece < first + count; piece += kQuadsPerPiece, ++draws) {
        const long quads = std::min(kQuadsPerPiece, first + count - piece);
        if (piece + quads - base > indexedQuads) {
            base = piece;
            setQuadVertexAttribPointers(sizeof(V3F_C4B_T2F_Quad) * size_t(base));
        }
        const size_t indexOffset = sizeof(GLushort) * 6 * size_t(piece - base);
        glDrawElements(
            GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, reinterpret_cast<const GLvoid*>(indexOffset));
        s_quadsSinceFlush += quads;
        if (software && s_quadsSinceFlush >= kQuadsPerSoftwareFlush) {
            glFlush();
            s_quadsSinceFlush = 0;
        }
    }
    if (base != 0)
        setQuadVertexAttribPointers();
    return draws;
}

namespace {
GLuint s_sharedIndices = 0;
long s_sharedIndexUsers = 0;
} // namespace

GLuint acquireSharedQuadIndices()
{
    if (s_sharedIndexUsers++ == 0) {
        std::vector<GLushort> indices(size_t(kSharedIndexedQuads) * 6);
        fillQuadIndices(indices.data(), kSharedIndexedQuads);
        glGenBuffers(1, &s_sharedIndices);
        // Bound outside any vertex array object: binding it inside one would tie the object to it.
        GL::bindVAO(0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_sharedIndices);
        glBufferData(
            GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sizeof(GLushort) * indices.size()), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    return s_sharedIndices;
}

void releaseSharedQuadIndices()
{
    if (s_sharedIndexUsers <= 0 || --s_sharedIndexUsers > 0)
        return;
    glDeleteBuffers(1, &s_sharedIndices);
    s_sharedIndices = 0;
}

GLuint makeQuadVertexBuffer(GLuint* vao, GLuint indices, const void* quads, GLsizeiptr bytes)
{
    GLuint buffer = 0;
    if (!vao) {
        glGenBuffers(1, &buffer);
        refillQuadVertexBuffer(buffer, quads, bytes);
        return buffer;
    }
    glext::genVertexArrays(1, vao);
    GL::bindVAO(*vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, quads, GL_DYNAMIC_DRAW);
    // Inside the fresh VAO: its own attribute state, not the cache's.
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    setQuadVertexAttribPointers();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    GL::bindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

void refillQuadVertexBuffer(GLuint buffer, const void* quads, GLsizeiptr bytes)
{
    GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, quads, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace e2d
