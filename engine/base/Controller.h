#pragma once
// Game controllers: the list of known controllers and the connect/disconnect notices.
#include <functional>
#include <mutex>
#include <vector>

namespace e2d {

class Controller {
public:
    // Every controller the engine knows; empty at start-up.
    static std::vector<Controller*> s_allController;
};

// Turns the platform's controller connect and disconnect notices into two callbacks. The
// callbacks receive the platform's controller object.
class ControllerConnectionEventHandler {
public:
    typedef std::function<void(void* controller)> ConnectionCallback;

    static ControllerConnectionEventHandler* getInstance();
    static void destroyInstance();

    // Stores both callbacks and starts observing the notices.
    void observerConnection(const ConnectionCallback& connection, const ConnectionCallback& disconnection);

    // Entry points of the platform's notices; ignored until observed.
    void onControllerConnected(void* controller);
    void onControllerDisconnected(void* controller);

    bool isObserving() const { return _observing; }

private:
    ControllerConnectionEventHandler();
    ~ControllerConnectionEventHandler();

    ConnectionCallback callbackCopy(const ConnectionCallback& callback);

    mutable std::mutex _mutex;
    ConnectionCallback _connectionBlock;
    ConnectionCallback _disconnectionBlock;
    bool _observing;
};

} // namespace e2d
