/*
 * Records what one atlas draw needs, then issues it later. init must come before execute, which
 * does nothing without a shader or an atlas.
 */
#include "renderer/BatchCommand.h"

#include "renderer/GLProgram.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace e2d {

BatchCommand::BatchCommand() : _blendType(BlendFunc::DISABLE) { _type = RenderCommand::Type::BATCH_COMMAND; }

BatchCommand::~BatchCommand() = default;

void BatchCommand::init(float globalOrder, GLProgram* shader, BlendFunc blendType, TextureAtlas* textureAtlas,
                        const Mat4& modelViewTransform) {
    _globalOrder = globalOrder;
    _shader = shader;
    _blendType = blendType;
    _textureAtlas = textureAtlas;
    // The texture name is read now, so a texture swapped into the atlas before execute is not the
    // one bound.
    _textureID = textureAtlas && textureAtlas->getTexture() ? textureAtlas->getTexture()->getName() : 0;
    _mv = modelViewTransform;
}

void BatchCommand::execute() {
    if (!_shader || !_textureAtlas) return;
    // The program is made current first, since GL uniforms go to the current program.
    _shader->use();
    _shader->setUniformsForBuiltins(_mv);
    GL::bindTexture2D(_textureID);
    GL::blendFunc(_blendType.src, _blendType.dst);
    _textureAtlas->drawQuads();
}

}  // namespace e2d
