#pragma once
// A node that runs a function when the renderer reaches its draw: what a test reads there is
// the GL state a node in its place draws under.
#include <functional>
#include <utility>

#include "2d/Node.h"
#include "renderer/CustomCommand.h"
#include "renderer/Renderer.h"

namespace e2dtest {

class DrawProbe : public e2d::Node {
public:
    static DrawProbe* create(std::function<void()> atDraw)
    {
        auto* probe = new DrawProbe();
        probe->init();
        probe->_atDraw = std::move(atDraw);
        probe->autorelease();
        return probe;
    }
    void draw(e2d::Renderer* renderer, const e2d::Mat4&, uint32_t) override
    {
        _command.init(_globalZOrder);
        _command.func = _atDraw;
        renderer->addCommand(&_command);
    }

private:
    std::function<void()> _atDraw;
    e2d::CustomCommand _command;
};

} // namespace e2dtest
