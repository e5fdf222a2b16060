/*
 * Passes each task event to the MainTaskManager and then to one optional listener, kept in a
 * function-local static that setListener replaces.
 */
#include "battle/BattleReports.h"

#include "meta/MainTaskManager.h"

namespace battlereports {

namespace {
std::function<void(float, int)>& listener()
{
    static std::function<void(float, int)> held;
    return held;
}
} // namespace

void taskProgress(float value, int udid)
{
    MainTaskManager::getInstance()->updateTaskProgressSelector(value, udid);
    if (listener())
        listener()(value, udid);
}

void setListener(std::function<void(float, int)> told) { listener() = std::move(told); }

} // namespace battlereports
