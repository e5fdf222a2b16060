/*
 * Keeps one V3F_C4B_T2F_Quad per particle and fills it in two separate passes. Texture coordinates
 * are written for the whole array when the texture, its rectangle or the array changes, while
 * colours and corner positions are written by updateQuadWithParticle for one particle at a time.
 * Both passes and draw share _quads, and _particleIdx ties them together: it selects the quad to
 * write and later tells draw how many quads from the front to submit. Quad memory comes from the C
 * allocator, so that setTotalParticles can grow it with realloc.
 */
#include "2d/ParticleSystemQuad.h"

#include "2d/Director.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace e2d {

ParticleSystemQuad* ParticleSystemQuad::create()
{
    // A failed init deletes the object here, because it has not been handed to autorelease yet and
    // nobody else could free it.
    ParticleSystemQuad* system = new ParticleSystemQuad();
    if (system->init()) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

// _quads comes from calloc or realloc, so it must go back through free and not delete[].
ParticleSystemQuad::~ParticleSystemQuad() { std::free(_quads); }

bool ParticleSystemQuad::initWithTotalParticles(int numberOfParticles)
{
    // The base class runs first because it settles _totalParticles, which sizes the quad array
    // below.
    if (!ParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    // A second initialisation replaces the array, so the previous one is released first; on the
    // first call the pointer is null and free does nothing.
    std::free(_quads);
    // At least one quad is requested, since calloc may return null for zero elements and that
    // would be taken for a failed allocation.
    _quads = static_cast<V3F_C4B_T2F_Quad*>(
        std::calloc(size_t(std::max(_totalParticles, 1)), sizeof(V3F_C4B_T2F_Quad)));
    if (!_quads) {
        log("ParticleSystemQuad: no memory for %d particles", _totalParticles);
        return false;
    }
    initTexCoordsWithRect(Rect(0, 0, 0, 0));
    setGLProgramState(
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

std::string ParticleSystemQuad::getDescription() const
{
    char buf[96];
    snprintf(buf, sizeof(buf), "<ParticleSystemQuad | Tag = %d, Total Particles = %d>", _tag, _totalParticles);
    return buf;
}

// Maps a rectangle given in points to texture coordinates and writes the same four corners into
// the first _totalParticles quads. With a content scale of 2 and a texture 256 pixels wide, x = 32
// and width = 64 become 64 and 128 pixels, so left is 64 / 256 = 0.25 and right is 0.25 + 128 /
// 256 = 0.75.
void ParticleSystemQuad::initTexCoordsWithRect(const Rect& pointRect)
{
    if (!_quads) return;
    const float scale = Director::getInstance()->getContentScaleFactor();
    Rect rect(pointRect.origin.x * scale, pointRect.origin.y * scale, pointRect.size.width * scale,
              pointRect.size.height * scale);
    float wide = pointRect.size.width, high = pointRect.size.height;
    if (_texture) {
        wide = float(_texture->getPixelsWide());
        high = float(_texture->getPixelsHigh());
    }
    // Without a size there is nothing to map; the coordinates stay zero.
    const float left = wide > 0 ? rect.origin.x / wide : 0;
    const float bottom = high > 0 ? rect.origin.y / high : 0;
    const float right = wide > 0 ? left + rect.size.width / wide : 0;
    const float top = high > 0 ? bottom + rect.size.height / high : 0;
    // Texture rows run downwards: the picture's top edge has the smaller v.
    const float vTop = bottom, vBottom = top;
    for (int i = 0; i < _totalParticles; ++i) {
        _quads[i].bl.texCoords = Tex2F(left, vBottom);
        _quads[i].br.texCoords = Tex2F(right, vBottom);
        _quads[i].tl.texCoords = Tex2F(left, vTop);
        _quads[i].tr.texCoords = Tex2F(right, vTop);
    }
}

// The base setter is skipped when the GL texture name is unchanged, but the coordinates are
// rewritten in either case because the rectangle may differ. The texture has to be set first, as
// the mapping divides by the pixel size of _texture.
void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect)
{
    if (!_texture || !texture || texture->getName() != _texture->getName()) ParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void ParticleSystemQuad::setTexture(Texture2D* texture)
{
    Size size = texture ? texture->getContentSize() : Size::ZERO;
    setTextureWithRect(texture, Rect(0, 0, size.width, size.height));
}

// Batch nodes are ignored: this class submits its quads through its own command.
void ParticleSystemQuad::setBatchNode(ParticleBatchNode*) {}

// Writes the quad at _particleIdx and does not advance that index itself, so the caller must keep
// it below the allocated quad count.
void ParticleSystemQuad::updateQuadWithParticle(sParticle* particle, const Vec2& newPosition)
{
    V3F_C4B_T2F_Quad* quad = &_quads[_particleIdx];
    Color4B color;
    const Color4F& c = particle->color;
    // With premultiplied alpha the colour channels are scaled by alpha too: red 1, green 0.5 and
    // alpha 0.5 give bytes 127, 63 and 127.
    if (_opacityModifyRGB)
        color = Color4B(GLubyte(c.r * c.a * 255), GLubyte(c.g * c.a * 255), GLubyte(c.b * c.a * 255),
                        GLubyte(c.a * 255));
    else
        color = Color4B(GLubyte(c.r * 255), GLubyte(c.g * 255), GLubyte(c.b * 255), GLubyte(c.a * 255));
    quad->bl.colors = quad->br.colors = quad->tl.colors = quad->tr.colors = color;

    const GLfloat size_2 = particle->size / 2;
    const float x = newPosition.x, y = newPosition.y;
    // The corners are turned around the particle's centre and then moved to its position. The
    // angle is in degrees and is negated, so positive values turn clockwise: at 90 degrees and
    // half size 10, the bottom left corner (-10, -10) lands on (-10, 10).
    if (particle->rotation) {
        const GLfloat x1 = -size_2, y1 = -size_2, x2 = size_2, y2 = size_2;
        const GLfloat r = -particle->rotation * 3.14159265358979323846f / 180.0f;
        const GLfloat cr = std::cos(r), sr = std::sin(r);
        quad->bl.vertices = Vec3(x1 * cr - y1 * sr + x, x1 * sr + y1 * cr + y, 0);
        quad->br.vertices = Vec3(x2 * cr - y1 * sr + x, x2 * sr + y1 * cr + y, 0);
        quad->tr.vertices = Vec3(x2 * cr - y2 * sr + x, x2 * sr + y2 * cr + y, 0);
        quad->tl.vertices = Vec3(x1 * cr - y2 * sr + x, x1 * sr + y2 * cr + y, 0);
    } else {
        quad->bl.vertices = Vec3(x - size_2, y - size_2, 0);
        quad->br.vertices = Vec3(x + size_2, y - size_2, 0);
        quad->tl.vertices = Vec3(x - size_2, y + size_2, 0);
        quad->tr.vertices = Vec3(x + size_2, y + size_2, 0);
    }
}

void ParticleSystemQuad::postStep() {}

// Capacity and visible total are separate. Shrinking changes only _totalParticles and keeps the
// memory, so going from 100 to 40 and back to 80 reallocates nothing.
void ParticleSystemQuad::setTotalParticles(int tp)
{
    tp = boundedTotal(tp);
    if (tp > _allocatedParticles) {
        // Each successful realloc is stored at once, because the old block is gone by then even if
        // the other request fails. On failure the totals stay as they were, and both arrays still
        // hold at least that many elements.
        void* particles = std::realloc(_particles, size_t(tp) * sizeof(sParticle));
        if (particles) _particles = static_cast<sParticle*>(particles);
        void* quads = std::realloc(_quads, size_t(tp) * sizeof(V3F_C4B_T2F_Quad));
        if (quads) _quads = static_cast<V3F_C4B_T2F_Quad*>(quads);
        if (!particles || !quads) {
            log("ParticleSystemQuad: no memory for %d particles", tp);
            return;
        }
        std::memset(static_cast<void*>(_particles), 0, size_t(tp) * sizeof(sParticle));
        // Clearing the quads also wipes their texture coordinates, which is why they are computed
        // again below.
        std::memset(static_cast<void*>(_quads), 0, size_t(tp) * sizeof(V3F_C4B_T2F_Quad));
        _allocatedParticles = tp;
        _totalParticles = tp;
        _particleCount = std::min(_particleCount, tp);
        Size size = _texture ? _texture->getContentSize() : Size::ZERO;
        initTexCoordsWithRect(Rect(0, 0, size.width, size.height));
    } else {
        _totalParticles = tp;
    }
    // A shrunk system may hold more live particles than it now shows.
    if (_particleCount > _totalParticles) _particleCount = _totalParticles;
    resetSystem();
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t)
{
    if (_particleIdx <= 0 || !_texture || !renderer) return;
    // The command is a member because the renderer is given its address, so it has to outlive this
    // call.
    _quadCommand.init(_globalZOrder, _texture->getName(), getGLProgramState(), _blendFunc, _quads, _particleIdx,
                      transform);
    renderer->addCommand(&_quadCommand);
}

}  // namespace e2d
