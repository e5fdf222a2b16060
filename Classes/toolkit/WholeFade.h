#pragma once
// The one way a pop-up fades: as one picture, at its root's own opacity, which the scene file's
// timelines (or a fade action) lower. Whatever the root holds keeps its own opacity and fades only
// through the picture, so no part of the pop-up is ever more opaque than the pop-up, and nothing
// beneath shows through one part while another is drawn over it. The root draws nothing itself.
#include <functional>

#include "2d/GroupFade.h"

namespace e2d {
class Node;
class Renderer;
}

class WholeFade {
public:
    // From the root's visit: while the root is neither whole nor clear it is drawn as one
    // picture, clear it is not drawn, whole it is drawn as usual.
    void visit(e2d::Node* root, e2d::Renderer* renderer, const std::function<void()>& visitAsUsual);

private:
    e2d::GroupFade _group;
};
