/*
 * A command is filled by init and the setters, then drawn in three steps: preBatchDraw, batchDraw,
 * postBatchDraw. The middle step relies on the buffers and state bound by the first, and the last
 * undoes them. Buffers, program state and palette are borrowed, so they must outlive the drawing.
 */
#pragma once
// An indexed mesh with its own buffers and render state. Consecutive mesh commands of
// equal material share the state set-up.
#include <GLES2/gl2.h>
#include <cstdint>
#include <sys/types.h>

#include "math/Mat4.h"
#include "math/Vec4.h"
#include "renderer/RenderCommand.h"
#include "renderer/RenderTypes.h"

namespace e2d {

class GLProgramState;

class MeshCommand : public RenderCommand {
public:
    MeshCommand();
    ~MeshCommand() override;

    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, BlendFunc blendType,
              GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive, GLenum indexFormat, ssize_t indexCount,
              const Mat4& mv);

    void setCullFaceEnabled(bool enable) { _cullFaceEnabled = enable; }
    void setCullFace(GLenum cullFace) { _cullFace = cullFace; }
    void setDepthTestEnabled(bool enable) { _depthTestEnabled = enable; }
    void setDepthWriteEnabled(bool enable) { _depthWriteEnabled = enable; }
    void setDisplayColor(const Vec4& color) { _displayColor = color; }
    // Keeps the pointer without copying; it has no effect while the palette size is 0.
    void setMatrixPalette(const Vec4* matrixPalette) { _matrixPalette = matrixPalette; }
    void setMatrixPaletteSize(int size) { _matrixPaletteSize = size; }
    void genMaterialID(GLuint texID, void* glProgramState, void* mesh, const BlendFunc& blend);

    uint32_t getMaterialID() const { return _materialID; }

    void preBatchDraw();
    void batchDraw();
    void postBatchDraw();

protected:
    void buildVAO();
    void releaseVAO();
    void applyRenderState();
    void restoreRenderState();

    GLuint _textureID = 0;
    // Not retained here. When null, batchDraw returns without drawing.
    GLProgramState* _glProgramState = nullptr;
    BlendFunc _blendType;
    Vec4 _displayColor;
    const Vec4* _matrixPalette = nullptr;
    // Counts Vec4 entries, not matrices: a size of 6 uploads 24 floats.
    int _matrixPaletteSize = 0;
    uint32_t _materialID = 0;
    // Zero means no VAO exists, and drawing then binds the two buffers itself.
    GLuint _vao = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLenum _primitive = GL_TRIANGLES;
    GLenum _indexFormat = GL_UNSIGNED_SHORT;
    ssize_t _indexCount = 0;
    bool _cullFaceEnabled = false;
    GLenum _cullFace = GL_BACK;
    bool _depthTestEnabled = false;
    bool _depthWriteEnabled = false;
    Mat4 _mv;
};

}  // namespace e2d
