#pragma once
// A growable array of quads that share one texture, with its GL vertex buffer, drawn with the
// context's shared quad indices. Quads are in node space; the drawing command's matrix places them. The GL
// buffers are made at the first draw: most atlases of a battle (its damage numbers) are made and
// freed by the dozen a second, and an undrawn one needs none.
#include <GLES2/gl2.h>
#include <string>
#include <sys/types.h>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "renderer/RenderTypes.h"

namespace e2d {

class Texture2D;

class TextureAtlas : public Ref {
public:
    // Quads one draw call addresses with 16-bit indices; a larger atlas draws in several.
    static constexpr ssize_t kQuadsPerDraw = 65536 / 6;

    static TextureAtlas* createWithTexture(Texture2D* texture, ssize_t capacity);

    TextureAtlas();
    virtual ~TextureAtlas();
    virtual std::string getDescription() const;

    // False (an empty atlas) when the arrays cannot be allocated.
    bool initWithTexture(Texture2D* texture, ssize_t capacity);

    // The index must be below the capacity.
    void updateQuad(V3F_C4B_T2F_Quad* quad, ssize_t index);
    // The caller makes sure the atlas is not full.
    void insertQuad(V3F_C4B_T2F_Quad* quad, ssize_t index);
    void removeQuadAtIndex(ssize_t index);
    void removeAllQuads();
    void increaseTotalQuadsWith(ssize_t amount);
    bool resizeCapacity(ssize_t capacity);

    void drawQuads();
    void drawNumberOfQuads(ssize_t numberOfQuads, ssize_t start = 0);

    ssize_t getTotalQuads() const { return _totalQuads; }
    ssize_t getCapacity() const { return _capacity; }
    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture);
    // Marks the atlas dirty: the caller may write through the pointer.
    V3F_C4B_T2F_Quad* getQuads();
    bool isDirty() const { return _dirty; }
    void setDirty(bool dirty) { _dirty = dirty; }

protected:
    // The bytes of the quads of the whole capacity.
    GLsizeiptr quadBytes() const;
    void mapBuffers();
    void makeBuffers();

    GLuint _VAOname = 0;
    GLuint _vertexBuffer = 0;
    // The shared quad indices, taken with the buffers.
    GLuint _indexBuffer = 0;
    bool _buffersMade = false;
    bool _dirty = false;
    ssize_t _totalQuads = 0;
    ssize_t _capacity = 0;
    RefPtr<Texture2D> _texture;
    V3F_C4B_T2F_Quad* _quads = nullptr;
};

}  // namespace e2d
