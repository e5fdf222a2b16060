// The user-centre, account-bridge and store sign-in stand-in served on 127.0.0.1 for a test, over HTTP or
// over HTTPS with a certificate of the run-time test authority.
#pragma once

#include <memory>
#include <string>

#include "UserCentreService.h"
#include "harness/LoopbackHttp.h"
#include "harness/TestCertificates.h"

namespace e2dtest {

class UserCentreServer {
public:
    explicit UserCentreServer(const usercentreserver::Limits& limits = usercentreserver::Limits());
    // HTTPS with the certificate and key of `certificates`.
    explicit UserCentreServer(const TestCertificates& certificates);
    ~UserCentreServer();
    UserCentreServer(const UserCentreServer&) = delete;
    UserCentreServer& operator=(const UserCentreServer&) = delete;

    // Serves on a free port; false when it cannot.
    bool start();
    void stop();

    // "http(s)://127.0.0.1:PORT/": the base address of both services.
    std::string baseUrl() const;
    // Points the game's settings at this server (the user centre, the account bridge and the
    // store platform's sign-in service) through their environment variables; the destructor
    // takes them away again.
    void pointSettingsHere();

    usercentreserver::UserCentreService& service() { return _service; }
    usercentreserver::UserCentreService* operator->() { return &_service; }

private:
    usercentreserver::UserCentreService _service;
    std::unique_ptr<LoopbackHttpServer> _server;
    bool _pointed = false;
};

} // namespace e2dtest
