#pragma once
// A node that collects filled polygons (with an optional outline and a soft edge) in a
// vertex buffer of its own and draws them all with one call through a custom command.
#include "2d/Node.h"
#include "2d/Vertex2D.h"
#include "renderer/CustomCommand.h"
#include "renderer/RenderTypes.h"

#include <GLES2/gl2.h>

namespace e2d {

class DrawNode : public Node {
public:
    static const int INITIAL_CAPACITY = 512;

    static DrawNode* create();

    ~DrawNode() override;
    bool init() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // Fewer than 3 vertices draw nothing.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void clear();

    void onDraw(const Mat4& transform, uint32_t flags);

    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    int getBufferCapacity() const { return _bufferCapacity; }
    int getBufferCount() const { return _bufferCount; }
    const V2F_C4B_T2F* getBuffer() const { return _buffer; }

protected:
    DrawNode() : _blendFunc(BlendFunc::ALPHA_PREMULTIPLIED) {}
    void ensureCapacity(int count);
    void setVertexPointers();

    GLuint _vao = 0;
    GLuint _vbo = 0;
    int _bufferCapacity = 0;
    GLsizei _bufferCount = 0;
    V2F_C4B_T2F* _buffer = nullptr;
    BlendFunc _blendFunc;
    CustomCommand _customCommand;
    bool _dirty = false;
};

}  // namespace e2d
