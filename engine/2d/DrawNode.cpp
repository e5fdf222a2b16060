/*
 * Turns each polygon into plain triangles on the CPU and replays them later from a GL buffer.
 * drawPolygon appends fill and edge vertices to a client-side array and sets the dirty flag, as
 * clear does when it empties the count. draw only queues a command; when the renderer runs it,
 * onDraw uploads the array if it is dirty and issues the draw call. init must have succeeded
 * first, since it makes the array and the GL objects the rest rely on.
 */
#include "2d/DrawNode.h"

#include "renderer/Configuration.h"
#include "renderer/DirectorLink.h"
#include "renderer/GLExtensions.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace e2d {

namespace {

// Turns the edge a quarter turn counter-clockwise and scales it to length 1: (4, 0) gives (0, 1).
// With y up, that points out of a polygon whose points run clockwise.
Vec2 perpNormal(const Vec2& v)
{
    Vec2 p(-v.y, v.x);
    float len = p.length();
    // A zero-length edge has no direction: it contributes none.
    return len > 0 ? p / len : Vec2::ZERO;
}

Color4B toBytes(const Color4F& c)
{
    // Clamping comes first because converting an out-of-range float to a byte is undefined; the
    // fraction is then cut off, so 0.5 gives 127.
    auto byte = [](float f) { return GLubyte(std::min(std::max(f, 0.0f), 1.0f) * 255.0f); };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

V2F_C4B_T2F vertex(const Vec2& pos, const Color4B& colour, const Vec2& tex)
{
    V2F_C4B_T2F v;
    v.vertices = pos;
    v.colors = colour;
    v.texCoords = Tex2F(tex.x, tex.y);
    return v;
}

bool useVAO() { return Configuration::getInstance()->supportsShareableVAO(); }

}  // namespace

DrawNode* DrawNode::create()
{
    DrawNode* node = new DrawNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

DrawNode::~DrawNode()
{
    std::free(_buffer);
    _buffer = nullptr;
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao && useVAO()) {
        glext::deleteVertexArrays(1, &_vao);
        GL::bindVAO(0);
    }
}

void DrawNode::ensureCapacity(int count)
{
    if (_bufferCount + count <= _bufferCapacity) return;
    // Doubles the capacity, or adds the whole request when that is larger: from 512, a request for
    // 30 more gives 1024, one for 600 gives 1112.
    int capacity = _bufferCapacity + std::max(_bufferCapacity, count);
    void* grown = std::realloc(_buffer, size_t(capacity) * sizeof(V2F_C4B_T2F));
    // A failed realloc leaves the old block valid, so buffer and capacity stay as they were;
    // callers must check for themselves that the room is there.
    if (!grown) return;
    _buffer = static_cast<V2F_C4B_T2F*>(grown);
    _bufferCapacity = capacity;
}

// The offsets follow the vertex layout: 8 bytes of position, 4 of colour, then the texture
// coordinates at 12. They are relative to the bound array buffer, so _vbo must be bound before
// this is called.
void DrawNode::setVertexPointers()
{
    const GLsizei stride = sizeof(V2F_C4B_T2F);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride, (GLvoid*)0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (GLvoid*)8);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride, (GLvoid*)12);
}

bool DrawNode::init()
{
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    setGLProgramState(
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR));
    ensureCapacity(INITIAL_CAPACITY);
    if (!_buffer) return false;
    if (useVAO()) {
        glext::genVertexArrays(1, &_vao);
        // Bound before the attribute setup below, so that the vertex array object records it and
        // onDraw need only bind the object again.
        GL::bindVAO(_vao);
    }
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(V2F_C4B_T2F) * size_t(_bufferCapacity)), _buffer,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    setVertexPointers();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (useVAO()) GL::bindVAO(0);
    _dirty = true;
    return true;
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!renderer) return;
    _customCommand.init(_globalZOrder);
    // The command runs after this call returns, so the transform is captured by value; the node is
    // captured as a bare pointer and must still exist then.
    _customCommand.func = [this, transform, flags]() { onDraw(transform, flags); };
    renderer->addCommand(&_customCommand);
}

void DrawNode::onDraw(const Mat4& transform, uint32_t)
{
    GLProgram* program = getGLProgram();
    if (!program) return;
    program->use();
    program->setUniformsForBuiltins(transform);
    GL::blendFunc(_blendFunc.src, _blendFunc.dst);
    if (_dirty) {
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        // Uploads the full capacity, not just the vertices in use, so the GL store also follows
        // any growth of the array.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(V2F_C4B_T2F) * size_t(_bufferCapacity)), _buffer,
                     GL_STREAM_DRAW);
        _dirty = false;
    }
    if (useVAO()) {
        GL::bindVAO(_vao);
    } else {
        // Without vertex array objects nothing remembers the attribute setup, so it is repeated
        // for each draw.
        GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        setVertexPointers();
    }
    glDrawArrays(GL_TRIANGLES, 0, _bufferCount);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (useVAO()) GL::bindVAO(0);
    if (Renderer* renderer = directorlink::renderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(_bufferCount);
    }
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor)
{
    if (!verts || count < 3) return;
    const bool outline = borderColor.a > 0.0f && borderWidth > 0.0f;
    // The fill takes count - 2 triangles and each edge two more, 3 * count - 2 in all: a square
    // needs 10 triangles, 30 vertices.
    const int vertexCount = 3 * (3 * count - 2);
    ensureCapacity(vertexCount);
    // Growth may have failed; the polygon is then dropped whole rather than written past the end.
    if (_bufferCount + vertexCount > _bufferCapacity) return;

    struct Extrude {
        Vec2 offset;
        Vec2 n;
    };
    std::vector<Extrude> extrude(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Adding count keeps the index from going negative: point 0 takes the last point as its
        // predecessor.
        Vec2 v0 = verts[(i - 1 + count) % count];
        Vec2 v1 = verts[i];
        Vec2 v2 = verts[(i + 1) % count];
        Vec2 n1 = perpNormal(v1 - v0);
        Vec2 n2 = perpNormal(v2 - v1);
        double dot = double(n1.x) * n2.x + double(n1.y) * n2.y;
        // Scales the sum of both normals so the offset lies one unit from each edge line. At a
        // right angle dot is 0 and k is 1, so (0, 1) and (1, 0) give (1, 1); on a straight run k
        // is 0.5 and the offset is the normal itself.
        double k = 1.0 / (dot + 1.0);
        // Opposite edges (a fold back) have no mitre.
        if (!std::isfinite(k)) k = 0.0;
        Vec2 offset(float((double(n1.x) + n2.x) * k), float((double(n1.y) + n2.y) * k));
        extrude[size_t(i)] = {offset, n2};
    }

    const float inset = outline ? 0.0f : 0.5f;
    const Color4B fill = toBytes(fillColor);
    const Color4B border = toBytes(borderColor);
    // Taken only after ensureCapacity, which may move the buffer.
    V2F_C4B_T2F* cursor = _buffer + _bufferCount;
    // A fan around the first point, which suits convex polygons.
    for (int i = 0; i < count - 2; ++i) {
        Vec2 a = verts[0] - extrude[0].offset * inset;
        Vec2 b = verts[i + 1] - extrude[size_t(i + 1)].offset * inset;
        Vec2 c = verts[i + 2] - extrude[size_t(i + 2)].offset * inset;
        *cursor++ = vertex(a, fill, Vec2::ZERO);
        *cursor++ = vertex(b, fill, Vec2::ZERO);
        *cursor++ = vertex(c, fill, Vec2::ZERO);
    }
    // The band reaches this far to both sides of the edge, so an outline is twice borderWidth
    // wide. Without one, the band has the fill's colour and starts where the inset fill ends.
    const float s = outline ? borderWidth : 0.5f;
    const Color4B edge = outline ? border : fill;
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % count;
        Vec2 v0 = verts[i], v1 = verts[j];
        Vec2 n0 = extrude[size_t(i)].n;
        Vec2 offset0 = extrude[size_t(i)].offset, offset1 = extrude[size_t(j)].offset;
        Vec2 inner0 = v0 - offset0 * s, inner1 = v1 - offset1 * s;
        Vec2 outer0 = v0 + offset0 * s, outer1 = v1 + offset1 * s;
        // The coordinate's length is 1 at both rims of an outline and 0 along its middle; without
        // an outline it runs from 0 inside to 1 outside.
        Vec2 innerTex = outline ? -n0 : Vec2::ZERO;
        *cursor++ = vertex(inner0, edge, innerTex);
        *cursor++ = vertex(inner1, edge, innerTex);
        *cursor++ = vertex(outer1, edge, n0);
        *cursor++ = vertex(inner0, edge, innerTex);
        *cursor++ = vertex(outer0, edge, n0);
        *cursor++ = vertex(outer1, edge, n0);
    }
    _bufferCount += vertexCount;
    _dirty = true;
}

void DrawNode::clear()
{
    _bufferCount = 0;
    _dirty = true;
}

}  // namespace e2d
