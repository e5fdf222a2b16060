#pragma once
// A draw callback run in the command's place in the frame.
#include <functional>

#include "renderer/RenderCommand.h"

namespace e2d {

class CustomCommand : public RenderCommand {
public:
    CustomCommand();
    ~CustomCommand() override;

    void init(float globalOrder);
    void execute();

    std::function<void()> func;
};

}  // namespace e2d
