#pragma once
// Textured quads drawn with one program state, texture and blend function. Consecutive
// quad commands of equal material merge into one draw call.
#include <GLES2/gl2.h>
#include <cstdint>
#include <sys/types.h>

#include "math/Mat4.h"
#include "renderer/RenderCommand.h"
#include "renderer/RenderTypes.h"

namespace e2d {

class GLProgramState;

class QuadCommand : public RenderCommand {
public:
    QuadCommand();
    ~QuadCommand() override;

    // The quads are the caller's: they must stay alive until the frame has been rendered.
    void init(float globalOrder, GLuint textureID, GLProgramState* shader, const BlendFunc& blendType,
              V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& mv);

    // Texture, blend factors and program; 0 (never merged) for a state with user uniforms.
    void generateMaterialID();
    void useMaterial() const;

    uint32_t getMaterialID() const { return _materialID; }
    GLuint getTextureID() const { return _textureID; }
    V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
    ssize_t getQuadCount() const { return _quadsCount; }
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    BlendFunc getBlendType() const { return _blendType; }
    const Mat4& getModelView() const { return _mv; }

protected:
    uint32_t _materialID = 0;
    GLuint _textureID = 0;
    GLProgramState* _glProgramState = nullptr;
    BlendFunc _blendType;
    V3F_C4B_T2F_Quad* _quads = nullptr;
    ssize_t _quadsCount = 0;
    Mat4 _mv;
};

}  // namespace e2d
