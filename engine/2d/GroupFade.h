#pragma once
// Fades a node and everything it holds as one picture: what the node visits is drawn into an
// offscreen picture of the window, which is then drawn at the fade's opacity. Faded part by
// part instead, every part lets through what lies beneath the parts under it: the words of a
// half-faded panel stand over the panel's see-through plate and over what shows through it.
#include <cstdint>
#include <functional>

#include "base/RefPtr.h"
#include "renderer/CustomCommand.h"

namespace e2d {

class RenderTexture;
class Renderer;

class GroupFade {
public:
    GroupFade();
    ~GroupFade();
    GroupFade(const GroupFade&) = delete;
    GroupFade& operator=(const GroupFade&) = delete;

    // Queues what `drawWhole` visits into the picture, then the picture at `opacity`. False,
    // with nothing queued, when no view is attached or no offscreen target can be made: the
    // caller then draws as usual.
    bool visit(Renderer* renderer, uint8_t opacity, const std::function<void()>& drawWhole);

private:
    RefPtr<RenderTexture> _target;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    CustomCommand _coverageOn;
    CustomCommand _coverageOff;
    CustomCommand _flatOn;
    CustomCommand _flatOff;
};

} // namespace e2d
