/*
 * Creates the focus sprite in two steps: an object whose init() fails is deleted and null
 * returned, one that succeeds is handed over autoreleased.
 */
#include "toolkit/QLObject.h"

#include "base/RefPtr.h"
#include "base/Scheduler.h"

QLObject* QLObject::create()
{
    auto* object = new QLObject();
    if (object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

QLObject::QLObject() : _mapPosition(0, 0), _objectScheduler(nullptr) {}

QLObject::~QLObject() = default;

bool QLObject::init() { return initWithFile("CloseNormal.png"); }

void QLObject::setScheduler(e2d::Scheduler* scheduler) { _objectScheduler = scheduler; }
