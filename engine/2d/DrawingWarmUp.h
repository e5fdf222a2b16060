#pragma once
// A software rasteriser compiles a shader of its own for every program, blend, texture kind,
// target and stencil state at the first draw that needs it: tens of milliseconds each, taken
// by the first frame of a screen that meets it (a battle's opening under its iris meets
// dozens). The warm-up draws each combination the engine's nodes use once, a few steps a
// frame, as nodes of no area at the centre of the screen: they pass the renderer's culling
// and set the state, and touch no pixel. The steps that clip make their frames draw through
// the window's offscreen depth-stencil target, as clipping frames do.
#include <vector>

#include "base/RefPtr.h"

namespace e2d {

class Node;
class Texture2D;

class DrawingWarmUp {
public:
    DrawingWarmUp();
    ~DrawingWarmUp();
    DrawingWarmUp(const DrawingWarmUp&) = delete;
    DrawingWarmUp& operator=(const DrawingWarmUp&) = delete;

    // The nodes of the next step, to be visited after the running scene this frame (null once
    // every step was handed out). Made at the first call: needs a current context.
    Node* nextStep();
    bool done() const { return _made && _next >= _steps.size(); }
    size_t stepCount() const { return _steps.size(); }

private:
    void make();

    bool _made = false;
    size_t _next = 0;
    std::vector<RefPtr<Texture2D>> _textures;
    std::vector<RefPtr<Node>> _steps;
};

} // namespace e2d
