#pragma once
// Turns one frame's render commands into GL draw calls: sorts them by global z, runs
// them, and merges consecutive quad commands of equal material into one draw.
#include <GLES2/gl2.h>
#include <cstdint>
#include <stack>
#include <sys/types.h>
#include <vector>

#include "math/Mat4.h"
#include "math/Size.h"
#include "renderer/RenderCommand.h"
#include "renderer/RenderTypes.h"

namespace e2d {

class QuadCommand;
class MeshCommand;
class GroupCommandManager;

// Commands of one queue, split by the sign of their global z.
class RenderQueue {
public:
    void push_back(RenderCommand* command);
    ssize_t size() const;
    // Negative z ascending, zero z in arrival order, positive z ascending.
    void sort();
    // Counts through the negative, zero and positive commands; null past the end.
    RenderCommand* operator[](ssize_t index) const;
    void clear();

protected:
    std::vector<RenderCommand*> _queueNegZ;
    std::vector<RenderCommand*> _queue0;
    std::vector<RenderCommand*> _queuePosZ;
};

class Renderer {
public:
    // Quads in the batch buffer: as many as 16-bit indices can address, 6 per quad.
    static constexpr int VBO_SIZE = 65536 / 6;
    static constexpr int INDEX_VBO_SIZE = VBO_SIZE * 6;
    static constexpr int DEFAULT_RENDER_QUEUE = 0;

    Renderer();
    ~Renderer();

    // Creates the GL buffers; needs a current context.
    void initGLView();

    void addCommand(RenderCommand* command);
    void addCommand(RenderCommand* command, int renderQueue);
    void pushGroup(int renderQueueID);
    void popGroup();
    int createRenderQueue();

    // Sorts, runs and forgets every command of the frame. `moreOfTheFrame`: commands queued
    // after the frame's first render, into the same target; the frame's counts add up.
    void render(bool moreOfTheFrame = false);
    void clean();

    ssize_t getDrawnBatches() const { return _drawnBatches; }
    void addDrawnBatches(ssize_t number) { _drawnBatches += number; }
    ssize_t getDrawnVertices() const { return _drawnVertices; }
    void addDrawnVertices(ssize_t number) { _drawnVertices += number; }
    bool isRendering() const { return _isRendering; }

    GroupCommandManager* getGroupCommandManager() const { return _groupCommandManager; }

    // A node that clips with the stencil asks for one while the frame's commands are queued;
    // the frame is then drawn where there is a stencil buffer. Forgotten with the commands.
    void requireDepthStencil() { _depthStencilRequired = true; }
    bool isDepthStencilRequired() const { return _depthStencilRequired; }

    // Whether a node of that content size under that transform reaches into the window.
    bool checkVisibility(const Mat4& transform, const Size& size);

protected:
    void setupBuffer();
    void drawBatchedQuads();
    void flush();
    void visitRenderQueue(const RenderQueue& queue);
    // Copies the quads with every vertex position moved into world coordinates.
    void copyToWorldCoordinates(
        const V3F_C4B_T2F_Quad* from, V3F_C4B_T2F_Quad* to, ssize_t quantity, const Mat4& modelView);

    std::stack<int> _commandGroupStack;
    std::vector<RenderQueue> _renderGroups;
    uint32_t _lastMaterialID = 0;
    MeshCommand* _lastBatchedMeshCommand = nullptr;
    std::vector<QuadCommand*> _batchedQuadCommands;
    std::vector<V3F_C4B_T2F_Quad> _quads;
    GLuint _quadVAO = 0;
    GLuint _vertexBuffer = 0;
    // The shared quad indices, taken by initGLView.
    GLuint _indexBuffer = 0;
    int _numQuads = 0;
    bool _glViewAssigned = false;
    ssize_t _drawnBatches = 0;
    ssize_t _drawnVertices = 0;
    bool _isRendering = false;
    bool _depthStencilRequired = false;
    GroupCommandManager* _groupCommandManager = nullptr;
};

}  // namespace e2d
