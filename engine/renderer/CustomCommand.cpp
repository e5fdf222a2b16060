/*
 * Runs a stored callback when executed; a command whose func is empty does nothing.
 */
#include "renderer/CustomCommand.h"

namespace e2d {

CustomCommand::CustomCommand() { _type = RenderCommand::Type::CUSTOM_COMMAND; }

CustomCommand::~CustomCommand() = default;

void CustomCommand::init(float globalOrder) { _globalOrder = globalOrder; }

void CustomCommand::execute() {
    if (func) func();
}

}  // namespace e2d
