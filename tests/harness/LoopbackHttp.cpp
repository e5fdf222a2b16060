/*
 * Runs an httplib server on a thread of its own for a test, and carries callbacks from other
 * threads to the one that calls runUntil. start() binds before it starts the thread, so the port
 * is known by the time it returns, and url() gives a usable address only after that. In the queue,
 * a mutex guards what is posted and a condition variable wakes the waiting thread.
 */
#include "harness/LoopbackHttp.h"

#include <chrono>

namespace e2dtest {

LoopbackHttpServer::LoopbackHttpServer() : _server(new httplib::Server()) {}

LoopbackHttpServer::LoopbackHttpServer(const std::string& certFile, const std::string& keyFile)
    : _server(new httplib::SSLServer(certFile.c_str(), keyFile.c_str())), _tls(true)
{
}

LoopbackHttpServer::LoopbackHttpServer(std::unique_ptr<httplib::Server> server)
    : _server(std::move(server))
{
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

bool LoopbackHttpServer::start()
{
    if (!ok() || _thread.joinable()) return false;
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) return false;
    // Reset before the thread exists, so that a true left by an earlier run cannot end the wait
    // below too soon.
    _listenReturned = false;
    _thread = std::thread([this] {
        _server->listen_after_bind();
        _listenReturned = true;
    });
    // stop() only works once the accept loop runs: wait for it, or for a loop that ended.
    while (!_server->is_running() && !_listenReturned) std::this_thread::yield();
    return _server->is_running();
}

void LoopbackHttpServer::stop()
{
    if (!_thread.joinable()) return;
    _server->stop();
    _thread.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const
{
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + path;
}

MainThreadQueue::Poster MainThreadQueue::poster()
{
    return [this](const std::function<void()>& f) {
        std::lock_guard<std::mutex> lock(_m);
        _posted.push_back(f);
        _cv.notify_all();
    };
}

bool MainThreadQueue::runUntil(const std::function<bool()>& done)
{
    while (!done()) {
        std::deque<std::function<void()>> batch;
        {
            std::unique_lock<std::mutex> lock(_m);
            // The 30 seconds bound a single wait, not the whole call: each batch starts the time
            // again.
            if (!_cv.wait_for(lock, std::chrono::seconds(30), [&] { return !_posted.empty(); })) return false;
            batch.swap(_posted);
        }
        // Runs with the mutex released, so a callback may post again without a deadlock; what it
        // posts goes into the next batch.
        for (auto& f : batch) f();
    }
    return true;
}

}  // namespace e2dtest
