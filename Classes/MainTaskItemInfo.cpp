/*
 * Builds an autoreleased task record; the destructor gives up the reference held in m_TaskPNGName.
 */
#include "MainTaskItemInfo.h"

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

MainTaskItemInfo::~MainTaskItemInfo() { E2D_SAFE_RELEASE(m_TaskPNGName); }

bool MainTaskItemInfo::init() { return true; }
