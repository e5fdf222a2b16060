/*
 * Builds main task records that are autoreleased, so a caller keeping one must retain it.
 */
#include "data/MainTaskItemInfo.h"

MainTaskItemInfo* MainTaskItemInfo::create()
{
    auto* task = new MainTaskItemInfo();
    if (!task->init()) {
        delete task;
        return nullptr;
    }
    task->autorelease();
    return task;
}

MainTaskItemInfo::~MainTaskItemInfo() = default;

bool MainTaskItemInfo::init() { return true; }
