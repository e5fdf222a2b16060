/*
 * Passes controller connect and disconnect notices to callbacks registered on a single handler
 * object, which is created on first use. Notices do nothing until observerConnection() has stored
 * the callbacks. Each notice copies its callback under the mutex and runs the copy after releasing
 * it.
 */
#include "base/Controller.h"

#include "base/Log.h"

namespace e2d {

std::vector<Controller*> Controller::s_allController;

namespace {
ControllerConnectionEventHandler* s_connectionHandler = nullptr;
}

ControllerConnectionEventHandler::ControllerConnectionEventHandler() : _observing(false) {}

ControllerConnectionEventHandler::~ControllerConnectionEventHandler() {}

ControllerConnectionEventHandler* ControllerConnectionEventHandler::getInstance()
{
    if (!s_connectionHandler) s_connectionHandler = new ControllerConnectionEventHandler();
    return s_connectionHandler;
}

void ControllerConnectionEventHandler::destroyInstance()
{
    // The registered callbacks go with the object; the next getInstance() makes one that observes
    // nothing.
    delete s_connectionHandler;
    s_connectionHandler = nullptr;
}

void ControllerConnectionEventHandler::observerConnection(const ConnectionCallback& connection,
                                                          const ConnectionCallback& disconnection)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Both callbacks are replaced together under the lock, so a later registration overrides the
    // earlier one.
    _connectionBlock = connection;
    _disconnectionBlock = disconnection;
    _observing = true;
}

ControllerConnectionEventHandler::ConnectionCallback ControllerConnectionEventHandler::callbackCopy(
    const ConnectionCallback& callback)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // The argument refers to a member, so the copy has to be made while the lock is held. Before
    // registration the result is empty.
    return _observing ? callback : ConnectionCallback();
}

void ControllerConnectionEventHandler::onControllerConnected(void* controller)
{
    ConnectionCallback callback = callbackCopy(_connectionBlock);
    // An empty callback would end the program: skip it with a log line.
    if (!callback) {
        if (_observing) log("Controller: connect notice without a callback; ignored");
        return;
    }
    // The lock is free here, so the callback may itself call observerConnection().
    callback(controller);
}

void ControllerConnectionEventHandler::onControllerDisconnected(void* controller)
{
    ConnectionCallback callback = callbackCopy(_disconnectionBlock);
    if (!callback) {
        if (_observing) log("Controller: disconnect notice without a callback; ignored");
        return;
    }
    callback(controller);
}

} // namespace e2d
