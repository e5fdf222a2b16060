/*
 * Keeps an array of textured quads in memory and copies it to a GL vertex buffer when it is drawn.
 * Edits change the array and the quad count, and those that write quads set the dirty flag;
 * drawNumberOfQuads uploads when the flag is set and then clears it. The first draw that has quads
 * makes the GL buffers, so filling and resizing work without them. Drawing takes one of two paths:
 * through a vertex array object, or by binding the buffers and attributes each time.
 */
#include "renderer/TextureAtlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "renderer/Configuration.h"
#include "renderer/DirectorLink.h"
#include "renderer/GLExtensions.h"
#include "renderer/GLProgram.h"
#include "renderer/GLStateCache.h"
#include "renderer/QuadPieces.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace e2d {

namespace {
static_assert(TextureAtlas::kQuadsPerDraw == Renderer::VBO_SIZE, "an atlas draw splits where the batch buffer does");
static_assert(TextureAtlas::kQuadsPerDraw == kSharedIndexedQuads, "one draw reaches as far as the shared indices");

// The quads that have indices: one draw never reaches past them.
ssize_t indexedQuads(ssize_t capacity) { return std::min(capacity, TextureAtlas::kQuadsPerDraw); }

}  // namespace

TextureAtlas* TextureAtlas::createWithTexture(Texture2D* texture, ssize_t capacity) {
    TextureAtlas* atlas = new TextureAtlas();
    if (atlas->initWithTexture(texture, capacity)) {
        atlas->autorelease();
        return atlas;
    }
    delete atlas;
    return nullptr;
}

TextureAtlas::TextureAtlas() = default;

TextureAtlas::~TextureAtlas() {
    std::free(_quads);
    if (_vertexBuffer)
        glDeleteBuffers(1, &_vertexBuffer);
    if (_buffersMade)
        releaseSharedQuadIndices();
    if (Configuration::getInstance()->supportsShareableVAO() && _VAOname) {
        glext::deleteVertexArrays(1, &_VAOname);
        GL::bindVAO(0);
    }
}

bool TextureAtlas::initWithTexture(Texture2D* texture, ssize_t capacity) {
    if (capacity < 0) {
        log("TextureAtlas: capacity %zd is negative", capacity);
        return false;
    }
    _capacity = capacity;
    _totalQuads = 0;
    _texture = texture;

    // calloc may return null for a count of zero, so null is a failure only when the capacity is
    // above zero.
    _quads = static_cast<V3F_C4B_T2F_Quad*>(std::calloc(size_t(_capacity), sizeof(V3F_C4B_T2F_Quad)));
    if (!_quads && _capacity > 0) {
        _texture = nullptr;
        _capacity = 0;
        return false;
    }
    _dirty = true;
    return true;
}

// The index buffer is taken first because makeQuadVertexBuffer needs its name. Without vertex
// array support _VAOname stays 0 and each draw binds the buffers itself.
void TextureAtlas::makeBuffers()
{
    _indexBuffer = acquireSharedQuadIndices();
    const bool withVAO = Configuration::getInstance()->supportsShareableVAO();
    _vertexBuffer = makeQuadVertexBuffer(withVAO ? &_VAOname : nullptr, _indexBuffer, _quads, quadBytes());
    _buffersMade = true;
}

std::string TextureAtlas::getDescription() const {
    char text[64];
    std::snprintf(text, sizeof text, "<TextureAtlas | totalQuads = %d>", int(_totalQuads));
    return text;
}

GLsizeiptr TextureAtlas::quadBytes() const { return GLsizeiptr(sizeof(V3F_C4B_T2F_Quad) * size_t(_capacity)); }

void TextureAtlas::mapBuffers() { refillQuadVertexBuffer(_vertexBuffer, _quads, quadBytes()); }

void TextureAtlas::updateQuad(V3F_C4B_T2F_Quad* quad, ssize_t index) {
    if (!quad || index < 0 || index >= _capacity) return;
    // Writing past the count extends it: with 3 quads, index 5 makes the count 6, and quads 3 and
    // 4 are then drawn with whatever they hold.
    _totalQuads = std::max(_totalQuads, index + 1);
    _quads[index] = *quad;
    _dirty = true;
}

void TextureAtlas::insertQuad(V3F_C4B_T2F_Quad* quad, ssize_t index) {
    if (!quad || index < 0 || index > _totalQuads || _totalQuads >= _capacity) return;
    _totalQuads++;
    // With 5 quads and index 2 the count is now 6 and remaining is 3, so quads 2 to 4 move to 3 to
    // 5. The ranges overlap, which memmove allows and memcpy does not.
    const ssize_t remaining = _totalQuads - 1 - index;
    if (remaining > 0) std::memmove(&_quads[index + 1], &_quads[index], sizeof(_quads[0]) * size_t(remaining));
    _quads[index] = *quad;
    _dirty = true;
}

void TextureAtlas::removeQuadAtIndex(ssize_t index) {
    if (index < 0 || index >= _totalQuads) return;
    const ssize_t remaining = _totalQuads - 1 - index;
    if (remaining > 0) std::memmove(&_quads[index], &_quads[index + 1], sizeof(_quads[0]) * size_t(remaining));
    _totalQuads--;
    _dirty = true;
}

void TextureAtlas::removeAllQuads() { _totalQuads = 0; }

// The result is held between 0 and the capacity: at capacity 10 with 8 quads, an amount of 5 gives
// 10 and -9 gives 0.
void TextureAtlas::increaseTotalQuadsWith(ssize_t amount) {
    _totalQuads = std::min(_capacity, std::max<ssize_t>(0, _totalQuads + amount));
}

// The flag is set at the call, so a caller that keeps the pointer across a draw must set it again
// for later writes. resizeCapacity may move the array, after which an old pointer must not be
// used.
V3F_C4B_T2F_Quad* TextureAtlas::getQuads() {
    _dirty = true;
    return _quads;
}

void TextureAtlas::setTexture(Texture2D* texture) { _texture = texture; }

bool TextureAtlas::resizeCapacity(ssize_t newCapacity) {
    if (newCapacity == _capacity) return true;
    if (newCapacity < 0) {
        log("TextureAtlas: capacity %zd is negative", newCapacity);
        return false;
    }
    const ssize_t oldCapacity = _capacity;
    _totalQuads = std::min(_totalQuads, newCapacity);
    _capacity = newCapacity;

    auto grow = [](void* old, size_t oldCount, size_t newCount, size_t elementSize) -> void* {
        // realloc with a size of zero may free the block and return null, which would read as a
        // failure, so at least one byte is asked for.
        void* p = old ? std::realloc(old, (newCount * elementSize) != 0 ? newCount * elementSize : 1)
                      : std::calloc(newCount ? newCount : 1, elementSize);
        if (p && old && newCount > oldCount)
            std::memset(static_cast<char*>(p) + oldCount * elementSize, 0, (newCount - oldCount) * elementSize);
        return p;
    };
    void* quads = grow(_quads, size_t(oldCapacity), size_t(_capacity), sizeof(V3F_C4B_T2F_Quad));
    if (!quads) {
        // A failed realloc leaves the old block allocated, so it is freed here. With the capacity
        // at 0, later draws return early.
        std::free(_quads);
        _quads = nullptr;
        _capacity = _totalQuads = 0;
        return false;
    }
    _quads = static_cast<V3F_C4B_T2F_Quad*>(quads);
    // Unmade buffers are made at the new capacity by the first draw.
    if (_buffersMade)
        mapBuffers();
    _dirty = true;
    return true;
}

void TextureAtlas::drawQuads() { drawNumberOfQuads(_totalQuads, 0); }

void TextureAtlas::drawNumberOfQuads(ssize_t numberOfQuads, ssize_t start) {
    if (numberOfQuads <= 0 || start < 0) return;
    // Never read past the quads in the buffers.
    if (start + numberOfQuads > _capacity) numberOfQuads = _capacity - start;
    // At capacity 10, start 8 with 5 quads leaves 2 to draw; start 12 leaves -2 and nothing is
    // drawn.
    if (numberOfQuads <= 0) return;
    if (!_buffersMade)
        makeBuffers();
    GL::bindTexture2D(_texture ? _texture->getName() : 0);

    const bool useVAO = Configuration::getInstance()->supportsShareableVAO();
    if (useVAO) {
        if (_dirty) {
            // Upload every quad the draw reads: the first start + n. Fresh storage filled in
            // the same call: at the size of the last upload the driver refills the store it
            // has, where an empty new store (then mapped) is allocated and cleared each time.
            const size_t bytes = sizeof(_quads[0]) * size_t(start + numberOfQuads);
            glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), _quads, GL_DYNAMIC_DRAW);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            _dirty = false;
        }
        GL::bindVAO(_VAOname);
    } else {
        // Attribute pointers refer to the buffer bound at the moment they are set, so this one
        // stays bound until setQuadVertexAttribPointers has run.
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        if (_dirty) {
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(sizeof(_quads[0]) * size_t(start)),
                            GLsizeiptr(sizeof(_quads[0]) * size_t(numberOfQuads)), &_quads[start]);
            _dirty = false;
        }
        GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    }

    if (!useVAO)
        setQuadVertexAttribPointers();
    // Pieces past the indices point the attributes anew, at the bound vertex buffer.
    else if (start + numberOfQuads > indexedQuads(_capacity))
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // At capacity 20000 the limit passed is 10922 quads (65536 / 6), so a longer draw is split.
    // The returned number of draws is reported to the renderer below.
    const long draws = drawQuadsInPieces(start, numberOfQuads, indexedQuads(_capacity));

    if (useVAO) {
        GL::bindVAO(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (!useVAO)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (Renderer* renderer = directorlink::renderer()) {
        renderer->addDrawnBatches(draws);
        renderer->addDrawnVertices(numberOfQuads * 6);
    }
}

}  // namespace e2d
