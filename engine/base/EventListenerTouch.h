#pragma once
// The two touch listener kinds: one touch at a time with claiming and swallowing, or the
// whole list of touches at once.
#include <functional>
#include <vector>

#include "base/EventListener.h"

namespace e2d {

class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerTouchOneByOne* create();
    virtual ~EventListenerTouchOneByOne();

    // A swallowing listener that claims a touch keeps it from every listener behind it.
    void setSwallowTouches(bool needSwallow) { _needSwallow = needSwallow; }
    bool isSwallowTouches() const { return _needSwallow; }

    bool checkAvailable() override;
    EventListenerTouchOneByOne* clone() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Touches claimed in onTouchBegan and not yet ended or cancelled (not retained).
    std::vector<Touch*> _claimedTouches;

protected:
    EventListenerTouchOneByOne();
    bool init();

    bool _needSwallow;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerTouchAllAtOnce* create();
    virtual ~EventListenerTouchAllAtOnce();

    bool checkAvailable() override;
    EventListenerTouchAllAtOnce* clone() override;

    typedef std::function<void(const std::vector<Touch*>&, Event*)> TouchesCallback;
    TouchesCallback onTouchesBegan;
    TouchesCallback onTouchesMoved;
    TouchesCallback onTouchesEnded;
    TouchesCallback onTouchesCancelled;

protected:
    EventListenerTouchAllAtOnce();
    bool init();
};

} // namespace e2d
