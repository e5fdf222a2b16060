#pragma once
// The intrusive reference count every engine and game object lives by.
#include <cstdint>

namespace e2d {

class Ref;
class Node;
class Event;

// An object that can make a new autoreleased copy of itself.
class Clonable {
public:
    virtual Clonable* clone() const = 0;
    virtual ~Clonable() {}
};

// Reference-counted base object.
//
// Threading: the count is a plain integer and the autorelease pools have no lock, so
// retain(), release() and autorelease() must only be called on the main thread. Worker
// threads hand objects to the main thread with Scheduler::performFunctionInMainThread and
// never retain, release or autorelease themselves.
class Ref {
public:
    void retain();
    // Destroys the object when the count reaches 0. Releasing at count 0 is a caller error.
    void release();
    // Hands the object to the current pool, which releases it once at its next clear.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    virtual ~Ref();

    // Process-wide serial number, strictly increasing in construction order, never reused.
    unsigned int _ID;
    // Handles for an optional script engine; never set in this system.
    int _scriptID;
    void* _scriptObject;

protected:
    Ref();

protected:
    unsigned int _referenceCount;
};

typedef void (Ref::*SEL_CallFunc)();
typedef void (Ref::*SEL_CallFuncN)(Node*);
typedef void (Ref::*SEL_CallFuncND)(Node*, void*);
typedef void (Ref::*SEL_CallFuncO)(Ref*);
typedef void (Ref::*SEL_MenuHandler)(Ref*);
typedef void (Ref::*SEL_SCHEDULE)(float);

#define E2D_CALLFUNC_SELECTOR(_SELECTOR)    static_cast<e2d::SEL_CallFunc>(&_SELECTOR)
#define E2D_CALLFUNCN_SELECTOR(_SELECTOR)   static_cast<e2d::SEL_CallFuncN>(&_SELECTOR)
#define E2D_CALLFUNCND_SELECTOR(_SELECTOR)  static_cast<e2d::SEL_CallFuncND>(&_SELECTOR)
#define E2D_CALLFUNCO_SELECTOR(_SELECTOR)   static_cast<e2d::SEL_CallFuncO>(&_SELECTOR)
#define E2D_MENU_SELECTOR(_SELECTOR)        static_cast<e2d::SEL_MenuHandler>(&_SELECTOR)
#define E2D_SCHEDULE_SELECTOR(_SELECTOR)    static_cast<e2d::SEL_SCHEDULE>(&_SELECTOR)

} // namespace e2d
