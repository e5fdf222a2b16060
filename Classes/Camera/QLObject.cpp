/*
 * Creates an autoreleased sprite with a default picture that can own one reference to a scheduler.
 */
#include "Camera/QLObject.h"

#include "Camera/RetainedField.h"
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

QLObject::~QLObject()
{
    // Gives back the reference taken by setScheduler; null means none was set.
    if (_objectScheduler) _objectScheduler->release();
}

bool QLObject::init() { return initWithFile("CloseNormal.png"); }

void QLObject::setScheduler(e2d::Scheduler* scheduler) { assignRetained(_objectScheduler, scheduler); }
