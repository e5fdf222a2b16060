// A local HTTP(S) server for client tests, bound to 127.0.0.1 only, and the test's main
// thread that a client hands its callbacks to from its worker thread.
#pragma once

#include <httplib.h>

// The resolver's headers (pulled in by the server library) define DELETE as a macro.
#ifdef DELETE
#undef DELETE
#endif

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace e2dtest {

// Serves on a thread of its own, on a free port of 127.0.0.1. Routes go on routes() before
// start(); stop() (or the destructor) ends the server and joins its thread.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    // HTTPS with a PEM certificate and key; ok() is false when they do not load.
    LoopbackHttpServer(const std::string& certFile, const std::string& keyFile);
    // Plain HTTP on a server of the caller's kind.
    explicit LoopbackHttpServer(std::unique_ptr<httplib::Server> server);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool ok() const { return _server->is_valid(); }
    httplib::Server& routes() { return *_server; }

    // Binds and serves; returns once the server accepts, false when it cannot bind or serve.
    bool start();
    void stop();

    int port() const { return _port; }
    // "http://127.0.0.1:PORT" (https for a TLS server) followed by `path`.
    std::string url(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> _server;
    bool _tls = false;
    int _port = -1;
    std::thread _thread;
    std::atomic<bool> _listenReturned{false};
};

// What a client's worker thread posts is queued here and run on the test's thread by
// runUntil, in the order posted, as a frame loop would run it.
class MainThreadQueue {
public:
    using Poster = std::function<void(const std::function<void()>&)>;

    // The poster to give the client; it may outlive no MainThreadQueue.
    Poster poster();

    // Runs what is posted until `done` holds. Each wait is bounded so that a broken client
    // fails the test instead of hanging it; false then. No test relies on how long it takes.
    bool runUntil(const std::function<bool()>& done);

private:
    std::mutex _m;
    std::condition_variable _cv;
    std::deque<std::function<void()>> _posted;
};

}  // namespace e2dtest
