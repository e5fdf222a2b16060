#pragma once
// Main-task progress from the battle. Every battle item reports through the battle layer's
// task function, which ends here: the event goes to the task manager, and a listener (a
// headless run's trace, a test) is told of it too.
#include <functional>

namespace battlereports {

// One event, value v for the task UDID: MainTaskManager::updateTaskProgressSelector, then the
// listener.
void taskProgress(float value, int udid);

// Told of each event after the task manager; an empty function removes it.
void setListener(std::function<void(float value, int udid)> listener);

} // namespace battlereports
