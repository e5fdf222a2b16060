/*
 * Declares a render command that keeps the state for one atlas draw between init and execute.
 */
#pragma once
// A whole texture atlas drawn in one call.
#include <GLES2/gl2.h>

#include "math/Mat4.h"
#include "renderer/RenderCommand.h"
#include "renderer/RenderTypes.h"

namespace e2d {

class GLProgram;
class TextureAtlas;

class BatchCommand : public RenderCommand {
public:
    BatchCommand();
    ~BatchCommand() override;

    void init(float globalOrder, GLProgram* shader, BlendFunc blendType, TextureAtlas* textureAtlas,
              const Mat4& modelViewTransform);
    void execute();

protected:
    GLuint _textureID = 0;
    // Not owned: the shader and the atlas must outlive the command's last execute.
    GLProgram* _shader = nullptr;
    BlendFunc _blendType;
    TextureAtlas* _textureAtlas = nullptr;
    Mat4 _mv;
};

}  // namespace e2d
