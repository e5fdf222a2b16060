/*
 * Turns a percentage into a small vertex list and draws it with the sprite's texture and blend
 * function. setPercentage is what triggers the geometry: updateRadial or updateBar works in alpha
 * points, where (0, 0) is the picture's bottom left and (1, 1) its top right, and
 * setVertexFromAlphaPoint converts these through the sprite's quad. Changing the sprite, type or
 * direction only discards the list, and draw submits nothing until a different percentage builds a
 * new one. Callers should therefore set those, the midpoint and the change rate before the
 * percentage.
 */
#include "2d/ProgressTimer.h"

#include "2d/Sprite.h"
#include "base/Macros.h"
#include "math/MathBase.h"
#include "renderer/DirectorLink.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace e2d {

namespace {

// Bits 7 to 0: 0, 1, 0, 0, 1, 0, 1, 1 — the corners walked clockwise from top-right.
const char kProgressTextureCoords = 0x4b;
const int kProgressTextureCoordsCount = 4;

}  // namespace

ProgressTimer::ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sp)
{
    ProgressTimer* timer = new ProgressTimer();
    if (timer->initWithSprite(sp)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sp)
{
    setPercentage(0.0f);
    _vertexData = nullptr;
    _vertexDataCount = 0;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _type = Type::RADIAL;
    _reverseDirection = false;
    setMidpoint(Vec2(0.5f, 0.5f));
    setBarChangeRate(Vec2(1, 1));
    setSprite(sp);
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    return true;
}

ProgressTimer::~ProgressTimer() { freeVertexData(); }

// Resetting the count matters as much as the pointer: updateRadial compares it with the count it
// needs, which is at least 3, so zero forces a rebuild.
void ProgressTimer::freeVertexData()
{
    free(_vertexData);
    _vertexData = nullptr;
    _vertexDataCount = 0;
}

// Overwrites _vertexData without freeing it, so call it only when there is no list. On failure the
// count stays 0.
bool ProgressTimer::allocateVertexData(int count)
{
    _vertexData = static_cast<V2F_C4B_T2F*>(calloc(size_t(count), sizeof(V2F_C4B_T2F)));
    _vertexDataCount = _vertexData ? count : 0;
    return _vertexData != nullptr;
}

void ProgressTimer::setPercentage(float percentage)
{
    // The comparison uses the value before clamping: 150 on a timer already at 100 runs the update
    // again and ends at 100.
    if (_percentage == percentage) return;
    _percentage = clampf(percentage, 0, 100);
    updateProgress();
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (_sprite == sprite)
        return;
    _sprite = sprite;
    // The node takes the sprite's size, so that anchor and layout match the picture being drawn.
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
    freeVertexData();
}

void ProgressTimer::setType(Type type)
{
    if (type == _type) return;
    // updateBar reuses any list it finds without checking its length, so one built for the radial
    // layout must not survive the switch.
    freeVertexData();
    _type = type;
}

void ProgressTimer::setReverseProgress(bool reverse)
{
    if (_reverseDirection == reverse) return;
    _reverseDirection = reverse;
    // A forward bar has 4 vertices and a reversed one 8; keeping the short list would let
    // updateBar write past its end. The radial corners also change order.
    freeVertexData();
}

void ProgressTimer::setMidpoint(const Vec2& point) { _midpoint = Vec2(clampf(point.x, 0, 1), clampf(point.y, 0, 1)); }

void ProgressTimer::setAnchorPoint(const Vec2& anchorPoint) { Node::setAnchorPoint(anchorPoint); }

// The sprite holds the colour and getColor reads it back from there; the vertices carry only a
// copy. Without a sprite the call has no effect.
void ProgressTimer::setColor(const Color3B& color)
{
    if (!_sprite) return;
    _sprite->setColor(color);
    updateColor();
}

const Color3B& ProgressTimer::getColor() const { return _sprite ? _sprite->getColor() : Node::getColor(); }

void ProgressTimer::setOpacity(unsigned char opacity)
{
    if (!_sprite) return;
    _sprite->setOpacity(opacity);
    updateColor();
}

unsigned char ProgressTimer::getOpacity() const { return _sprite ? _sprite->getOpacity() : Node::getOpacity(); }

void ProgressTimer::updateColor()
{
    if (!_sprite || !_vertexData) return;
    // The sprite's top left colour is used for the whole list, so differing corner colours are not
    // reproduced.
    Color4B sc = _sprite->getQuad().tl.colors;
    for (int i = 0; i < _vertexDataCount; ++i) _vertexData[i].colors = sc;
}

// ---------------------------------------------------------------- geometry

Tex2F ProgressTimer::textureCoordFromAlphaPoint(Vec2 alpha) const
{
    if (!_sprite) return Tex2F(0, 0);
    const V3F_C4B_T2F_Quad& quad = _sprite->getQuad();
    // Only two opposite corners are needed. Since they are matched by position, v may fall from
    // bottom to top and still interpolate correctly.
    Vec2 min(quad.bl.texCoords.u, quad.bl.texCoords.v);
    Vec2 max(quad.tr.texCoords.u, quad.tr.texCoords.v);
    // A rotated sheet frame runs its picture's axes along the other texture axes.
    if (_sprite->isTextureRectRotated()) std::swap(alpha.x, alpha.y);
    return Tex2F(min.x * (1.f - alpha.x) + max.x * alpha.x, min.y * (1.f - alpha.y) + max.y * alpha.y);
}

// Interpolates between the quad's corners: with corners (0, 0) and (100, 50), the alpha point
// (0.5, 1) becomes (50, 50). Unlike the texture coordinates, positions need no axis swap for a
// rotated frame.
Vec2 ProgressTimer::vertexFromAlphaPoint(Vec2 alpha) const
{
    if (!_sprite) return Vec2::ZERO;
    const V3F_C4B_T2F_Quad& quad = _sprite->getQuad();
    Vec2 min(quad.bl.vertices.x, quad.bl.vertices.y);
    Vec2 max(quad.tr.vertices.x, quad.tr.vertices.y);
    return Vec2(min.x * (1.f - alpha.x) + max.x * alpha.x, min.y * (1.f - alpha.y) + max.y * alpha.y);
}

void ProgressTimer::setVertexFromAlphaPoint(int index, const Vec2& alpha)
{
    _vertexData[index].texCoords = textureCoordFromAlphaPoint(alpha);
    _vertexData[index].vertices = vertexFromAlphaPoint(alpha);
}

// Unpacks corner 0 to 3 as two bits, x before y. Forward reading starts at the low end: index 0
// takes bits 1 and 0, giving (1, 1), and index 1 takes bits 3 and 2, giving (1, 0). Reversed
// reading starts at bit 7 and gives (0, 1), (0, 0), (1, 0), (1, 1), the anticlockwise walk from
// top left.
Vec2 ProgressTimer::boundaryTexCoord(char index) const
{
    if (index < kProgressTextureCoordsCount) {
        if (_reverseDirection)
            return Vec2(float((kProgressTextureCoords >> (7 - (index << 1))) & 1),
                        float((kProgressTextureCoords >> (7 - ((index << 1) + 1))) & 1));
        return Vec2(float((kProgressTextureCoords >> ((index << 1) + 1)) & 1),
                    float((kProgressTextureCoords >> (index << 1)) & 1));
    }
    return Vec2::ZERO;
}

void ProgressTimer::updateProgress()
{
    if (_type == Type::RADIAL)
        updateRadial();
    else
        updateBar();
}

// Builds a triangle fan of midpoint, top point, the corners already passed and the point where the
// current ray meets the border. At 25 percent, forward and centred, the ray points right and hits
// (1, 0.5) on edge 1, so the fan has 4 vertices with (1, 1) as its only corner.
void ProgressTimer::updateRadial()
{
    if (!_sprite) return;
    const float alpha = _percentage / 100.f;
    const float angle = 2.f * float(M_PI) * (_reverseDirection ? alpha : 1.0f - alpha);

    const Vec2 topMid(_midpoint.x, 1.f);
    const Vec2 percentagePt = topMid.rotateByAngle(_midpoint, angle);

    int index = 0;
    Vec2 hit;
    // The two ends are set by hand, because at both of them the ray points straight up and could
    // not tell an empty pie from a full one.
    if (alpha == 0.f) {
        hit = topMid;
        index = 0;
    } else if (alpha == 1.f) {
        hit = topMid;
        index = 4;
    } else {
        float min_t = FLT_MAX;
        for (int i = 0; i <= kProgressTextureCoordsCount; ++i) {
            const int pIndex = (i + (kProgressTextureCoordsCount - 1)) % kProgressTextureCoordsCount;
            Vec2 edgePtA = boundaryTexCoord(char(i % kProgressTextureCoordsCount));
            Vec2 edgePtB = boundaryTexCoord(char(pIndex));
            // The top edge is split at the start: its right half first, its left half last.
            if (i == 0)
                edgePtB = edgePtA.lerp(edgePtB, 1 - _midpoint.x);
            else if (i == 4)
                edgePtA = edgePtA.lerp(edgePtB, 1 - _midpoint.x);
            float s = 0, t = 0;
            if (Vec2::isLineIntersect(edgePtA, edgePtB, _midpoint, percentagePt, &s, &t)) {
                // The nearest crossing ahead of the midpoint already picks the right full edge.
                // The two halves of the top edge lie on one line, however, so only s can tell
                // which of them was hit.
                if ((i == 0 || i == 4) && !(0.f <= s && s <= 1.f)) continue;
                if (t >= 0.f && t < min_t) {
                    min_t = t;
                    index = i;
                }
            }
        }
        hit = _midpoint + (percentagePt - _midpoint) * min_t;
    }

    bool sameIndexCount = true;
    // The count is the midpoint, the top point, the hit and one vertex per passed corner. While it
    // stays the same only the last vertex has to move.
    if (_vertexDataCount != index + 3) {
        sameIndexCount = false;
        freeVertexData();
    }
    if (!_vertexData && !allocateVertexData(index + 3)) return;
    // Fresh vertices are zeroed and thus fully transparent until they receive the sprite's colour.
    updateColor();
    if (!sameIndexCount) {
        setVertexFromAlphaPoint(0, _midpoint);
        setVertexFromAlphaPoint(1, topMid);
        for (int i = 0; i < index; ++i) setVertexFromAlphaPoint(i + 2, boundaryTexCoord(char(i)));
    }
    setVertexFromAlphaPoint(_vertexDataCount - 1, hit);
}

// Computes the bar as a rectangle around the midpoint whose size follows the percentage on each
// axis by its change rate; rate 0 keeps the full extent. At 40 percent with rate (1, 0) and
// midpoint (0, 0.5), the half extent is (0.2, 0.5). This spans x from -0.2 to 0.2, and the shift
// below turns it into 0 to 0.4.
void ProgressTimer::updateBar()
{
    if (!_sprite) return;
    const float alpha = _percentage / 100.0f;
    Vec2 alphaOffset =
        Vec2(1.0f * (1.0f - _barChangeRate.x) + alpha * _barChangeRate.x,
             1.0f * (1.0f - _barChangeRate.y) + alpha * _barChangeRate.y) * 0.5f;
    Vec2 min = _midpoint - alphaOffset;
    Vec2 max = _midpoint + alphaOffset;
    // The bar slides inside the picture instead of being cut.
    if (min.x < 0.f) {
        max.x += -min.x;
        min.x = 0.f;
    }
    if (max.x > 1.f) {
        min.x -= max.x - 1.f;
        max.x = 1.f;
    }
    if (min.y < 0.f) {
        max.y += -min.y;
        min.y = 0.f;
    }
    if (max.y > 1.f) {
        min.y -= max.y - 1.f;
        max.y = 1.f;
    }

    // Top and bottom vertices alternate from left to right, as a triangle strip needs.
    if (!_reverseDirection) {
        if (!_vertexData && !allocateVertexData(4)) return;
        setVertexFromAlphaPoint(0, Vec2(min.x, max.y));
        setVertexFromAlphaPoint(1, Vec2(min.x, min.y));
        setVertexFromAlphaPoint(2, Vec2(max.x, max.y));
        setVertexFromAlphaPoint(3, Vec2(max.x, min.y));
    } else {
        // The reversed bar keeps the parts on either side of the rectangle: vertices 0 to 3 run
        // from the left border to min.x, 4 to 7 from max.x to the right border. The four outer
        // vertices never move, so they are written only once.
        if (!_vertexData) {
            if (!allocateVertexData(8)) return;
            setVertexFromAlphaPoint(0, Vec2(0, 1));
            setVertexFromAlphaPoint(1, Vec2(0, 0));
            setVertexFromAlphaPoint(6, Vec2(1, 1));
            setVertexFromAlphaPoint(7, Vec2(1, 0));
        }
        setVertexFromAlphaPoint(2, Vec2(min.x, max.y));
        setVertexFromAlphaPoint(3, Vec2(min.x, min.y));
        setVertexFromAlphaPoint(4, Vec2(max.x, max.y));
        setVertexFromAlphaPoint(5, Vec2(max.x, min.y));
    }
    updateColor();
}

// ---------------------------------------------------------------- drawing

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_vertexData || !_sprite || !renderer) return;
    _customCommand.init(_globalZOrder);
    // The transform is captured by value because the callback runs when the renderer executes the
    // command, after this call's arguments may be gone. The vertex list is read through this at
    // that moment.
    _customCommand.func = [this, transform, flags]() { onDraw(transform, flags); };
    renderer->addCommand(&_customCommand);
}

void ProgressTimer::onDraw(const Mat4& transform, uint32_t)
{
    GLProgram* program = getGLProgram();
    if (!program) return;
    program->use();
    program->setUniformsForBuiltins(transform);
    const BlendFunc& blend = _sprite->getBlendFunc();
    GL::blendFunc(blend.src, blend.dst);
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    GL::bindTexture2D(_sprite->getTexture() ? _sprite->getTexture()->getName() : 0);

    // With a buffer bound, GL would take the pointers below as offsets into it instead of
    // addresses in client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(V2F_C4B_T2F);
    const char* base = reinterpret_cast<const char*>(_vertexData);
    // The offsets follow the layout of V2F_C4B_T2F: 8 bytes of position, 4 of colour, then the
    // texture coordinates at 12.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride, base);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride, base + 12);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 8);

    if (_type == Type::RADIAL) {
        glDrawArrays(GL_TRIANGLE_FAN, 0, _vertexDataCount);
    } else if (!_reverseDirection) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, _vertexDataCount);
    } else {
        // Two draw calls are needed, since a single strip would also fill the gap between vertices
        // 3 and 4.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, _vertexDataCount / 2);
        glDrawArrays(GL_TRIANGLE_STRIP, 4, _vertexDataCount / 2);
    }
    if (Renderer* r = directorlink::renderer()) {
        r->addDrawnBatches(_type == Type::BAR && _reverseDirection ? 2 : 1);
        r->addDrawnVertices(_vertexDataCount);
    }
}

}  // namespace e2d
