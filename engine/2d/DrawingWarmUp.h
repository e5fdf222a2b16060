#pragma once
// A software rasteriser compiles a shader of its own for every program, blend, texture kind,
// target and stencil state at the first draw that needs it: tens of milliseconds each, taken
// by the first frame of a screen that meets it (a battle's opening under its iris meets
// dozens, a new player's first screens all of them). The warm-up draws each combination the
// engine's nodes use once, in steps of one draw, as many a frame as the frame's budget allows,
// as nodes of no area at the centre of the screen: they pass the renderer's culling and set the
// state, and touch no pixel. The steps that clip are drawn into the window's offscreen
// depth-stencil target, as a clipping frame is.
#include <vector>

#include "base/RefPtr.h"

namespace e2d {

class Node;
class Texture2D;

class DrawingWarmUp {
public:
    // Every step, or of `parts` shares of them (every parts-th step from the part-th) the one.
    explicit DrawingWarmUp(size_t part = 0, size_t parts = 1);
    ~DrawingWarmUp();
    DrawingWarmUp(const DrawingWarmUp&) = delete;
    DrawingWarmUp& operator=(const DrawingWarmUp&) = delete;

    // The nodes of the next step, to be visited and drawn on their own (null once every step was
    // handed out). Made at the first call: needs a current context.
    Node* nextStep();
    // Whether the next step clips, and so draws into the offscreen target. The steps that clip
    // come after the others.
    bool nextStepClips();
    bool done() const { return _made && _next >= _steps.size(); }
    size_t stepCount() const { return _steps.size(); }

private:
    void make();

    bool _made = false;
    size_t _part;
    size_t _parts;
    size_t _next = 0;
    std::vector<RefPtr<Texture2D>> _textures;
    struct Step {
        RefPtr<Node> node;
        bool clips;
    };
    std::vector<Step> _steps;
};

} // namespace e2d
