/*
 * Queues render commands and plays them back in draw order. addCommand files a command in the
 * queue on top of the group stack; render sorts the queues, walks queue 0 and descends into
 * another where a group command names it. Quads are not drawn when met: their transformed vertices
 * gather in _quads until the buffer is full, a command of another type arrives or the walk ends.
 * Mesh runs stay open through _lastBatchedMeshCommand. Quads and an open mesh run are never
 * pending together, since each closes the other first, which preserves the order. Nothing is drawn
 * before initGLView.
 */
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "renderer/BatchCommand.h"
#include "renderer/Configuration.h"
#include "renderer/CustomCommand.h"
#include "renderer/DirectorLink.h"
#include "renderer/GLExtensions.h"
#include "renderer/GLProgram.h"
#include "renderer/GLStateCache.h"
#include "renderer/GroupCommand.h"
#include "renderer/MeshCommand.h"
#include "renderer/QuadCommand.h"
#include "renderer/QuadPieces.h"

namespace e2d {

// 10922 = 86 * 127, so a full buffer goes out in 86 draws without a short last piece.
static_assert(Renderer::VBO_SIZE % kQuadsPerPiece == 0, "a full batch buffer draws in whole pieces");
static_assert(Renderer::VBO_SIZE == kSharedIndexedQuads, "the shared indices cover the batch buffer");

namespace {
bool compareByGlobalOrder(RenderCommand* a, RenderCommand* b) { return a->getGlobalOrder() < b->getGlobalOrder(); }

} // namespace

// --- RenderQueue ---

void RenderQueue::push_back(RenderCommand* command) {
    // A NaN order fails both tests and lands among the zeros, which keeps it out of the sorts,
    // whose comparison needs ordered values.
    const float z = command->getGlobalOrder();
    if (z < 0)
        _queueNegZ.push_back(command);
    else if (z > 0)
        _queuePosZ.push_back(command);
    else
        _queue0.push_back(command);
}

ssize_t RenderQueue::size() const { return ssize_t(_queueNegZ.size() + _queue0.size() + _queuePosZ.size()); }

// std::sort is not stable, so commands sharing a non-zero order have no guaranteed order among
// themselves. The zero queue is left alone and so keeps arrival order.
void RenderQueue::sort() {
    std::sort(_queueNegZ.begin(), _queueNegZ.end(), compareByGlobalOrder);
    std::sort(_queuePosZ.begin(), _queuePosZ.end(), compareByGlobalOrder);
}

// With 2 negative and 3 zero commands, index 4 becomes 4 - 2 = 2 and answers _queue0[2].
RenderCommand* RenderQueue::operator[](ssize_t index) const {
    if (index < 0) return nullptr;
    size_t i = size_t(index);
    if (i < _queueNegZ.size()) return _queueNegZ[i];
    i -= _queueNegZ.size();
    if (i < _queue0.size()) return _queue0[i];
    i -= _queue0.size();
    if (i < _queuePosZ.size()) return _queuePosZ[i];
    return nullptr;
}

void RenderQueue::clear() {
    _queueNegZ.clear();
    _queue0.clear();
    _queuePosZ.clear();
}

// --- Renderer ---

Renderer::Renderer() {
    // Queue 0 and its entry on the stack exist from the start, so commands can be added before
    // there are GL buffers. _quads gets its full size here because copyToWorldCoordinates writes
    // into it by position.
    _groupCommandManager = new GroupCommandManager();
    _commandGroupStack.push(DEFAULT_RENDER_QUEUE);
    _renderGroups.emplace_back();
    _batchedQuadCommands.reserve(64);
    _quads.resize(VBO_SIZE);
}

Renderer::~Renderer() {
    _renderGroups.clear();
    _groupCommandManager->release();
    // GL objects exist only after initGLView; deleting them needs the context still current.
    if (_glViewAssigned) {
        glDeleteBuffers(1, &_vertexBuffer);
        releaseSharedQuadIndices();
        if (Configuration::getInstance()->supportsShareableVAO()) {
            glext::deleteVertexArrays(1, &_quadVAO);
            GL::bindVAO(0);
        }
    }
}

void Renderer::initGLView() {
    // Taken on the first call only, as the destructor gives back a single reference. It has to
    // precede setupBuffer, which records the index buffer in the vertex array object.
    if (!_glViewAssigned)
        _indexBuffer = acquireSharedQuadIndices();
    setupBuffer();
    _glViewAssigned = true;
}

void Renderer::setupBuffer() {
    const bool withVAO = Configuration::getInstance()->supportsShareableVAO();
    _vertexBuffer = makeQuadVertexBuffer(
        withVAO ? &_quadVAO : nullptr, _indexBuffer, _quads.data(), GLsizeiptr(sizeof(V3F_C4B_T2F_Quad) * VBO_SIZE));
}

void Renderer::addCommand(RenderCommand* command) { addCommand(command, _commandGroupStack.top()); }

// A null command or an unknown queue is dropped silently; the same happens to commands added after
// pushGroup was given an invalid id.
void Renderer::addCommand(RenderCommand* command, int renderQueue) {
    if (!command || renderQueue < 0 || size_t(renderQueue) >= _renderGroups.size()) return;
    _renderGroups[size_t(renderQueue)].push_back(command);
}

void Renderer::pushGroup(int renderQueueID) { _commandGroupStack.push(renderQueueID); }

void Renderer::popGroup() {
    // The default queue stays at the bottom.
    if (_commandGroupStack.size() > 1) _commandGroupStack.pop();
}

// Growing the vector can move the queues, and visitRenderQueue holds a reference to one while it
// runs commands, so a command must not create a queue from its execute.
int Renderer::createRenderQueue() {
    _renderGroups.emplace_back();
    return int(_renderGroups.size()) - 1;
}

void Renderer::render(bool moreOfTheFrame)
{
    _isRendering = true;
    // Without GL buffers the commands are still forgotten by clean below, not kept for a later
    // frame.
    if (_glViewAssigned) {
        if (!moreOfTheFrame) {
            _drawnBatches = _drawnVertices = 0;
            restartSoftwareFlushCount();
        }
        for (RenderQueue& queue : _renderGroups) queue.sort();
        // Only the default queue is walked directly; a queue that no group command names is
        // cleared undrawn.
        visitRenderQueue(_renderGroups[0]);
        flush();
    }
    clean();
    _isRendering = false;
}

// Empties the queues but does not remove them, so ids from createRenderQueue stay valid across
// frames. The command pointers are dropped, not deleted.
void Renderer::clean() {
    for (RenderQueue& queue : _renderGroups) queue.clear();
    _batchedQuadCommands.clear();
    _numQuads = 0;
    _lastMaterialID = 0;
    _lastBatchedMeshCommand = nullptr;
    _depthStencilRequired = false;
}

void Renderer::visitRenderQueue(const RenderQueue& queue) {
    const ssize_t size = queue.size();
    for (ssize_t index = 0; index < size; ++index) {
        RenderCommand* command = queue[index];
        switch (command->getType()) {
            case RenderCommand::Type::QUAD_COMMAND: {
                if (_lastBatchedMeshCommand) {
                    _lastBatchedMeshCommand->postBatchDraw();
                    _lastBatchedMeshCommand = nullptr;
                }
                auto* cmd = static_cast<QuadCommand*>(command);
                const ssize_t count = cmd->getQuadCount();
                if (count <= 0 || !cmd->getQuads()) break;
                // A command larger than the whole buffer has no room anywhere: only the
                // buffer's worth is drawn rather than writing past it.
                const ssize_t taken = std::min<ssize_t>(count, VBO_SIZE);
                if (taken < count)
                    log("Renderer: a quad command of %zd quads exceeds the batch buffer; drawing the first %d",
                        count, VBO_SIZE);
                // With 10900 quads waiting, a command of 30 would reach 10930, past 10922, so the
                // waiting ones are drawn first and the new command starts at 0.
                if (_numQuads + taken > VBO_SIZE) drawBatchedQuads();
                _batchedQuadCommands.push_back(cmd);
                // Transforming here is what lets commands with different model-view matrices share
                // one draw.
                copyToWorldCoordinates(cmd->getQuads(), _quads.data() + _numQuads, taken, cmd->getModelView());
                _numQuads += int(taken);
                break;
            }
            case RenderCommand::Type::CUSTOM_COMMAND:
                // The command issues its own GL calls: what was queued earlier must be drawn
                // first, and the material is forgotten so that the next quads bind theirs again.
                flush();
                static_cast<CustomCommand*>(command)->execute();
                break;
            case RenderCommand::Type::BATCH_COMMAND:
                flush();
                static_cast<BatchCommand*>(command)->execute();
                break;
            case RenderCommand::Type::GROUP_COMMAND: {
                flush();
                const int id = static_cast<GroupCommand*>(command)->getRenderQueueID();
                // Id 0 is refused, as the default queue would otherwise visit itself. No flush
                // follows the visit, so the group's last quads can still merge with those after
                // it.
                if (id > 0 && size_t(id) < _renderGroups.size()) visitRenderQueue(_renderGroups[size_t(id)]);
                break;
            }
            case RenderCommand::Type::MESH_COMMAND: {
                drawBatchedQuads();
                _lastMaterialID = 0;
                auto* cmd = static_cast<MeshCommand*>(command);
                // The first command of a run stays in _lastBatchedMeshCommand, so postBatchDraw
                // goes to the same command that had preBatchDraw.
                if (_lastBatchedMeshCommand && _lastBatchedMeshCommand->getMaterialID() == cmd->getMaterialID()) {
                    cmd->batchDraw();
                } else {
                    if (_lastBatchedMeshCommand) _lastBatchedMeshCommand->postBatchDraw();
                    cmd->preBatchDraw();
                    cmd->batchDraw();
                    _lastBatchedMeshCommand = cmd;
                }
                break;
            }
            default: break;
        }
    }
}

void Renderer::copyToWorldCoordinates(
    const V3F_C4B_T2F_Quad* from, V3F_C4B_T2F_Quad* to, ssize_t quantity, const Mat4& modelView)
{
    // One pass: each vertex is written once, already transformed, with the same arithmetic
    // as Mat4::transformPoint (so the same bits), rather than copied and then rewritten.
    const float* m = modelView.m;
    // The matrix is column-major with the translation in m[12] to m[14]. The fourth row is
    // ignored, so there is no perspective divide.
    auto place = [m](const V3F_C4B_T2F& in, V3F_C4B_T2F& out) {
        const float x = in.vertices.x, y = in.vertices.y, z = in.vertices.z;
        out.vertices.x = x * m[0] + y * m[4] + z * m[8] + 1.0f * m[12];
        out.vertices.y = x * m[1] + y * m[5] + z * m[9] + 1.0f * m[13];
        out.vertices.z = x * m[2] + y * m[6] + z * m[10] + 1.0f * m[14];
        out.colors = in.colors;
        out.texCoords = in.texCoords;
    };
    for (ssize_t i = 0; i < quantity; ++i) {
        place(from[i].tl, to[i].tl);
        place(from[i].bl, to[i].bl);
        place(from[i].tr, to[i].tr);
        place(from[i].br, to[i].br);
    }
}

void Renderer::drawBatchedQuads() {
    if (_numQuads <= 0 || _batchedQuadCommands.empty()) return;
    const bool useVAO = Configuration::getInstance()->supportsShareableVAO();
    const GLsizeiptr used = GLsizeiptr(sizeof(V3F_C4B_T2F_Quad)) * _numQuads;
    if (useVAO) {
        // Fresh storage filled in the same call: at the size of the last upload the driver
        // refills the store it has, where an empty new store (then mapped) is allocated and
        // cleared each time.
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, used, _quads.data(), GL_DYNAMIC_DRAW);
        // Stays bound for the draws.
        GL::bindVAO(_quadVAO);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, used, _quads.data(), GL_DYNAMIC_DRAW);
        // Without a vertex array object the attributes and the index buffer are context state, so
        // they are set again for each batch.
        GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        setQuadVertexAttribPointers();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    }

    // Runs of 10 and 20 quads in one material, then 5 in another, give draws of (0, 30) and (30,
    // 5).
    ssize_t start = 0, pending = 0;
    auto drawPending = [&]() {
        if (pending <= 0) return;
        // Counts GL calls, not materials: 300 quads add 3 (127 + 127 + 46).
        _drawnBatches += drawQuadsInPieces(start, pending, VBO_SIZE);
        _drawnVertices += pending * 6;
        start += pending;
        pending = 0;
    };
    for (QuadCommand* cmd : _batchedQuadCommands) {
        const uint32_t id = cmd->getMaterialID();
        if (id != _lastMaterialID || id == 0) {
            // The waiting quads belong to the previous material, so they must go out before
            // useMaterial changes the state.
            drawPending();
            cmd->useMaterial();
            _lastMaterialID = id;
        }
        // The same cap as in visitRenderQueue, so that start keeps matching where each command's
        // quads were copied.
        pending += std::min<ssize_t>(cmd->getQuadCount(), VBO_SIZE);
    }
    drawPending();

    if (useVAO) {
        GL::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    _batchedQuadCommands.clear();
    _numQuads = 0;
}

void Renderer::flush() {
    drawBatchedQuads();
    _lastMaterialID = 0;
    if (_lastBatchedMeshCommand) {
        _lastBatchedMeshCommand->postBatchDraw();
        _lastBatchedMeshCommand = nullptr;
    }
}

// Compares centres: the box is visible if its centre lies nearer the window's centre than both
// half extents together. In an 800 wide window, an unscaled node 100 wide at x = -60 gives |-10 -
// 400| - 50 = 360 < 400, visible; at x = -100 it gives exactly 400 and is out.
bool Renderer::checkVisibility(const Mat4& transform, const Size& size) {
    const Size screen = directorlink::winSize();
    const float hSizeX = size.width / 2, hSizeY = size.height / 2;
    Vec3 centre;
    transform.transformVector(hSizeX, hSizeY, 0.0f, 1.0f, &centre);
    centre.x -= screen.width / 2;
    centre.y -= screen.height / 2;
    // Half the width of the upright box around the transformed rectangle. The two diagonals
    // suffice: a 100 by 100 node turned 45 degrees gives 0 and about 70.7, and the larger counts.
    const float wshw = std::max(std::fabs(hSizeX * transform.m[0] + hSizeY * transform.m[4]),
                                std::fabs(hSizeX * transform.m[0] - hSizeY * transform.m[4]));
    const float wshh = std::max(std::fabs(hSizeX * transform.m[1] + hSizeY * transform.m[5]),
                                std::fabs(hSizeX * transform.m[1] - hSizeY * transform.m[5]));
    return std::fabs(centre.x) - wshw < screen.width / 2 && std::fabs(centre.y) - wshh < screen.height / 2;
}

}  // namespace e2d
