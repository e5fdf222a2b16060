/*
 * Puts the user-centre service's routes on a loopback server and can point the game's settings at
 * it through three environment variables. The constructors install the routes, and start() gets
 * the port, so baseUrl() and pointSettingsHere() are of use only after it. Destruction stops the
 * server and then removes the variables, if this object set them.
 */
#include "harness/UserCentreServer.h"

#include <cstdlib>

#include "GatedServer.h"

namespace e2dtest {

namespace {
const char* const kUserCentreVariable = "E2D_USER_CENTRE_URL";
const char* const kBridgeVariable = "E2D_ACCOUNT_BRIDGE_URL";
const char* const kStorePlatformVariable = "E2D_STORE_PLATFORM_URL";
} // namespace

UserCentreServer::UserCentreServer(const usercentreserver::Limits& limits)
    : _server(new LoopbackHttpServer(std::unique_ptr<httplib::Server>(new usercentreserver::GatedServer())))
{
    _service.install(_server->routes(), limits);
}

UserCentreServer::UserCentreServer(const TestCertificates& certificates)
    : _server(new LoopbackHttpServer(certificates.certFile, certificates.keyFile))
{
    // With a certificate or key that did not load, no routes are installed and start() returns
    // false.
    if (_server->ok())
        _service.install(_server->routes());
}

UserCentreServer::~UserCentreServer()
{
    stop();
    if (_pointed) {
        // The variables are removed, not put back to a value they had before.
        unsetenv(kUserCentreVariable);
        unsetenv(kBridgeVariable);
        unsetenv(kStorePlatformVariable);
    }
}

bool UserCentreServer::start()
{
    if (!_server->start())
        return false;
    // The HTTPS server is of another class, so the cast gives null for it and the step is skipped.
    if (auto* gated = dynamic_cast<usercentreserver::GatedServer*>(&_server->routes()))
        gated->lengthenListenQueue();
    _service.setPublicBase(baseUrl());
    return true;
}

void UserCentreServer::stop()
{
    // A held reply would keep the server's thread from ending.
    _service.releaseHeldReplies();
    _server->stop();
}

std::string UserCentreServer::baseUrl() const { return _server->url("/"); }

void UserCentreServer::pointSettingsHere()
{
    setenv(kUserCentreVariable, baseUrl().c_str(), 1);
    setenv(kBridgeVariable, baseUrl().c_str(), 1);
    setenv(kStorePlatformVariable, baseUrl().c_str(), 1);
    _pointed = true;
}

} // namespace e2dtest
