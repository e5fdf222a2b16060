/*
 * Draws an indexed mesh from buffers the caller supplies, either through a VAO or by binding the
 * buffers directly. Material state is set before the draw and undone after it, while colour,
 * matrix palette and transform are applied with each draw call. The VAO is created lazily and
 * belongs to the command, which deletes it on destruction.
 */
#include "renderer/MeshCommand.h"

#include <xxhash.h>

#include "renderer/Configuration.h"
#include "renderer/DirectorLink.h"
#include "renderer/GLExtensions.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace e2d {

MeshCommand::MeshCommand() : _blendType(BlendFunc::DISABLE) { _type = RenderCommand::Type::MESH_COMMAND; }

MeshCommand::~MeshCommand() { releaseVAO(); }

void MeshCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, BlendFunc blendType,
                       GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive, GLenum indexFormat,
                       ssize_t indexCount, const Mat4& mv) {
    _globalOrder = globalOrder;
    _textureID = textureID;
    _glProgramState = glProgramState;
    _blendType = blendType;
    _vertexBuffer = vertexBuffer;
    _indexBuffer = indexBuffer;
    _primitive = primitive;
    _indexFormat = indexFormat;
    _indexCount = indexCount;
    _mv = mv;
}

void MeshCommand::genMaterialID(GLuint texID, void* glProgramState, void* mesh, const BlendFunc& blend) {
    struct {
        GLuint texture;
        void* state;
        void* mesh;
        GLenum src, dst;
    } key = {texID, glProgramState, mesh, blend.src, blend.dst};
    _materialID = XXH32(&key, sizeof(key), 0);
}

void MeshCommand::applyRenderState() {
    if (_cullFaceEnabled) {
        glEnable(GL_CULL_FACE);
        glCullFace(_cullFace);
    }
    if (_depthTestEnabled) glEnable(GL_DEPTH_TEST);
    if (_depthWriteEnabled) glDepthMask(GL_TRUE);
}

// Undoes only what the same flags switched on, so they must not change between preBatchDraw and
// postBatchDraw. Culling, depth test and depth writes end up off for whatever is drawn next.
void MeshCommand::restoreRenderState() {
    if (_cullFaceEnabled) glDisable(GL_CULL_FACE);
    if (_depthTestEnabled) glDisable(GL_DEPTH_TEST);
    if (_depthWriteEnabled) glDepthMask(GL_FALSE);
}

void MeshCommand::preBatchDraw() {
    applyRenderState();
    GL::bindTexture2D(_textureID);
    GL::blendFunc(_blendType.src, _blendType.dst);
    // The VAO is built at the first draw that finds none, when the buffers and program state are
    // already set.
    if (Configuration::getInstance()->supportsShareableVAO() && _vao == 0) buildVAO();
    if (_vao) {
        GL::bindVAO(_vao);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        if (_glProgramState) _glProgramState->applyAttributes(true);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    }
}

void MeshCommand::batchDraw() {
    if (!_glProgramState) return;
    _glProgramState->setUniformVec4("u_color", _displayColor);
    if (_matrixPaletteSize && _matrixPalette) {
        const Vec4* palette = _matrixPalette;
        const int rows = _matrixPaletteSize;
        // The lambda captures the pointer, not the vectors, so the palette must still be alive
        // when applyUniforms runs below.
        _glProgramState->setUniformCallback("u_matrixPalette", [palette, rows](GLProgram*, Uniform* uniform) {
            glUniform4fv(uniform->location, rows, reinterpret_cast<const float*>(palette));
        });
    }
    _glProgramState->applyGLProgram(_mv);
    _glProgramState->applyUniforms();
    // With an element buffer bound, the null pointer is a byte offset: drawing starts at the first
    // index.
    glDrawElements(_primitive, GLsizei(_indexCount), _indexFormat, nullptr);
    if (Renderer* renderer = directorlink::renderer()) {
        renderer->addDrawnBatches(1);
        // Counts indices rather than distinct vertices: a quad drawn as two triangles adds 6, not
        // 4.
        renderer->addDrawnVertices(_indexCount);
    }
}

void MeshCommand::postBatchDraw() {
    restoreRenderState();
    if (_vao) {
        GL::bindVAO(0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

void MeshCommand::buildVAO() {
    releaseVAO();
    glext::genVertexArrays(1, &_vao);
    GL::bindVAO(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const uint32_t flags = _glProgramState ? _glProgramState->getVertexAttribsFlags() : 0;
    // Each set bit enables the attribute of that index: flags of 5 (binary 101) enable attributes
    // 0 and 2.
    for (GLuint i = 0; i < 32; ++i)
        if (flags & (1u << i)) glEnableVertexAttribArray(i);
    if (_glProgramState) _glProgramState->applyAttributes(false);
    // The element buffer binding is stored in the VAO, so it is made while the VAO is bound.
    // Unbinding the VAO comes first afterwards; clearing the element buffer before that would wipe
    // the binding from the VAO.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void MeshCommand::releaseVAO() {
    if (_vao) {
        glext::deleteVertexArrays(1, &_vao);
        _vao = 0;
        GL::bindVAO(0);
    }
}

}  // namespace e2d
