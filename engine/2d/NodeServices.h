#pragma once
// Where nodes reach the director's services (its scheduler and action manager, the event
// dispatcher, renderer, matrix stack, window size) and the program states. Each call tolerates a missing service, so
// nodes also work before the director exists and in tests that run without it.
#include "2d/Node.h"

namespace e2d {
namespace nodeservices {

Scheduler* directorScheduler();
ActionManager* directorActionManager();
EventDispatcher* directorEventDispatcher();
Renderer* directorRenderer();
Size directorWinSize();

void retain(EventDispatcher* dispatcher);
void release(EventDispatcher* dispatcher);

void removeEventListenersForTarget(EventDispatcher* dispatcher, Node* target);
void pauseEventListenersForTarget(EventDispatcher* dispatcher, Node* target);
void resumeEventListenersForTarget(EventDispatcher* dispatcher, Node* target);
void setDirtyForNode(EventDispatcher* dispatcher, Node* node);

// The director's model-view stack around a node's visit.
void pushModelView(const Mat4& modelView);
void popModelView();
Mat4 currentModelView();

void retain(GLProgramState* state);
void release(GLProgramState* state);
GLProgram* programOf(const GLProgramState* state);
GLProgramState* programStateFor(GLProgram* program);

Vec2 touchLocation(const Touch* touch);

// The device's accelerometer switch and sampling interval.
void setDeviceAccelerometerEnabled(bool enabled);
void setDeviceAccelerometerInterval(float interval);

} // namespace nodeservices
} // namespace e2d
