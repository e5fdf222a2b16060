/*
 * Keeps a pointer to a run of quads with the state that draws them, and boils that state down to
 * one integer so that the renderer can compare neighbours cheaply. init rehashes only when the
 * texture, blend factors or program state differ from the last call; useMaterial later binds what
 * init stored.
 */
#include "renderer/QuadCommand.h"

#include <xxhash.h>

#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"

namespace e2d {

QuadCommand::QuadCommand() : _blendType(BlendFunc::DISABLE) { _type = RenderCommand::Type::QUAD_COMMAND; }

QuadCommand::~QuadCommand() = default;

void QuadCommand::init(float globalOrder, GLuint textureID, GLProgramState* shader, const BlendFunc& blendType,
                       V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& mv) {
    _globalOrder = globalOrder;
    _quads = quads;
    _quadsCount = quadCount;
    _mv = mv;
    if (_textureID != textureID || _blendType.src != blendType.src || _blendType.dst != blendType.dst ||
        _glProgramState != shader) {
        _textureID = textureID;
        _blendType = blendType;
        _glProgramState = shader;
        generateMaterialID();
    }
}

void QuadCommand::generateMaterialID() {
    // Uniform values are not part of the hash, so such a state gets 0, which makes the renderer
    // apply it for this command alone.
    if (!_glProgramState || _glProgramState->getUniformCount() > 0) {
        _materialID = 0;
        return;
    }
    const uint32_t key[4] = {_glProgramState->getGLProgram()->getProgram(), _textureID, _blendType.src, _blendType.dst};
    _materialID = XXH32(key, sizeof(key), 0);
}

void QuadCommand::useMaterial() const {
    GL::bindTexture2D(_textureID);
    GL::blendFunc(_blendType.src, _blendType.dst);
    if (_glProgramState) _glProgramState->apply(_mv);
}

}  // namespace e2d
