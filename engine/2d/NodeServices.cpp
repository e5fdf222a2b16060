#include "2d/NodeServices.h"

// The director, event dispatcher, renderer and program states are wired in here
// as they become available; until then each service is absent and its calls do nothing.

namespace e2d {
namespace nodeservices {

Scheduler* directorScheduler() { return nullptr; }
ActionManager* directorActionManager() { return nullptr; }
EventDispatcher* directorEventDispatcher() { return nullptr; }
Renderer* directorRenderer() { return nullptr; }
Size directorWinSize() { return Size::ZERO; }

void retain(EventDispatcher*) {}
void release(EventDispatcher*) {}

void removeEventListenersForTarget(EventDispatcher*, Node*) {}
void pauseEventListenersForTarget(EventDispatcher*, Node*) {}
void resumeEventListenersForTarget(EventDispatcher*, Node*) {}
void setDirtyForNode(EventDispatcher*, Node*) {}

void pushModelView(const Mat4&) {}
void popModelView() {}
Mat4 currentModelView() { return Mat4::IDENTITY; }

void retain(GLProgramState*) {}
void release(GLProgramState*) {}
GLProgram* programOf(const GLProgramState*) { return nullptr; }
GLProgramState* programStateFor(GLProgram*) { return nullptr; }

Vec2 touchLocation(const Touch*) { return Vec2::ZERO; }

} // namespace nodeservices
} // namespace e2d
