#pragma once
// Where nodes reach the director's services (scheduler, event dispatcher, renderer, matrix
// stack, window size) and the program states. Each call tolerates a missing service, so
// nodes also work before the director exists and in tests that run without it.
#include "2d/Node.h"

namespace e2d {
namespace nodeservices {

Scheduler* directorScheduler();
ActionManager* directorActionManager();
EventDispatcher* directorEventDispatcher();
Renderer* directorRenderer();
Size directorWinSize();

void retain(Scheduler* scheduler);
void release(Scheduler* scheduler);
void retain(EventDispatcher* dispatcher);
void release(EventDispatcher* dispatcher);

void scheduleUpdate(Scheduler* scheduler, Node* target, int priority, bool paused);
void unscheduleUpdate(Scheduler* scheduler, Node* target);
void schedule(Scheduler* scheduler, SEL_SCHEDULE selector, Node* target, float interval, unsigned int repeat,
              float delay, bool paused);
void unschedule(Scheduler* scheduler, SEL_SCHEDULE selector, Node* target);
void unscheduleAllForTarget(Scheduler* scheduler, Node* target);
void pauseTarget(Scheduler* scheduler, Node* target);
void resumeTarget(Scheduler* scheduler, Node* target);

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

} // namespace nodeservices
} // namespace e2d
