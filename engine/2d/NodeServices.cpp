/*
 * Forwards calls from node code to the director's services, an event dispatcher, a program state
 * or the device's accelerometer, keeping those lookups in one place. The functions store nothing
 * between calls. Those that look up a service ask the Director singleton each time, while those
 * handed a dispatcher or a program state test that pointer first and do nothing, or return null,
 * when it is null. The matrix functions share the director's model-view stack, so pushes and pops
 * must pair up.
 */
#include "2d/NodeServices.h"

#include "2d/AccelerometerDispatcher.h"
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "base/Scheduler.h"
#include "base/Touch.h"
#include "renderer/GLProgramState.h"

namespace e2d {
namespace nodeservices {

Scheduler* directorScheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* directorActionManager() { return Director::getInstance()->getActionManager(); }
EventDispatcher* directorEventDispatcher() { return Director::getInstance()->getEventDispatcher(); }
Renderer* directorRenderer() { return Director::getInstance()->getRenderer(); }
Size directorWinSize() { return Director::getInstance()->getWinSize(); }

void retain(EventDispatcher* dispatcher)
{
    if (dispatcher)
        dispatcher->retain();
}

void release(EventDispatcher* dispatcher)
{
    if (dispatcher)
        dispatcher->release();
}

void removeEventListenersForTarget(EventDispatcher* dispatcher, Node* target)
{
    if (dispatcher)
        dispatcher->removeEventListenersForTarget(target, false);
}

void pauseEventListenersForTarget(EventDispatcher* dispatcher, Node* target)
{
    if (dispatcher)
        dispatcher->pauseEventListenersForTarget(target, false);
}

void resumeEventListenersForTarget(EventDispatcher* dispatcher, Node* target)
{
    if (dispatcher)
        dispatcher->resumeEventListenersForTarget(target, false);
}

void setDirtyForNode(EventDispatcher* dispatcher, Node* node)
{
    if (dispatcher)
        dispatcher->setDirtyForNode(node);
}

// Pushing before loading makes the load overwrite only the new top entry, so one matching
// popModelView brings the caller's matrix back.
void pushModelView(const Mat4& modelView)
{
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
}

void popModelView() { Director::getInstance()->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW); }

// Returns a copy, so later pushes and pops do not change what the caller holds.
Mat4 currentModelView() { return Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW); }

void retain(GLProgramState* state)
{
    if (state)
        state->retain();
}

void release(GLProgramState* state)
{
    if (state)
        state->release();
}

// A null state gives a null program, which programStateFor in turn maps back to a null state.
GLProgram* programOf(const GLProgramState* state) { return state ? state->getGLProgram() : nullptr; }

GLProgramState* programStateFor(GLProgram* program)
{
    return program ? GLProgramState::getOrCreateWithGLProgram(program) : nullptr;
}

// The touch must not be null, because it is dereferenced directly.
Vec2 touchLocation(const Touch* touch) { return touch->getLocation(); }

void setDeviceAccelerometerEnabled(bool enabled)
{
    AccelerometerDispatcher::sharedAccelerometerDispatcher()->setAccelerometerEnabled(enabled);
}

void setDeviceAccelerometerInterval(float interval)
{
    AccelerometerDispatcher::sharedAccelerometerDispatcher()->setAccelerometerInterval(interval);
}

} // namespace nodeservices
} // namespace e2d
