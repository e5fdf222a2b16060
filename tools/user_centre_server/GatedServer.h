#pragma once
// An HTTP server whose workers only ever see whole requests. One gate thread waits on every
// connection at once and gathers each request's bytes; a request that is not whole within
// its deadline, whose body (sent with a length or in chunks) passes the bound, or that does
// not start within the idle time-out of a kept-alive connection ends its connection there.
// So clients that send slowly hold no worker, and a normal request is answered beside them.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace usercentreserver {

struct GateLimits {
    std::size_t maxBodyBytes = 256u * 1024u;
    // The request line and headers.
    std::size_t maxHeaderBytes = 64u * 1024u;
    // From a request's first byte to its last.
    std::chrono::milliseconds requestTimeout{10000};
    // Longest wait for the next bytes of a request.
    std::chrono::milliseconds readTimeout{5000};
    // Longest wait for the first byte of a request.
    std::chrono::milliseconds idleTimeout{5000};
    int workers = 8;
};

class GatedServer : public httplib::Server {
public:
    explicit GatedServer(const GateLimits& limits = GateLimits());
    ~GatedServer() override;
    GatedServer(const GatedServer&) = delete;
    GatedServer& operator=(const GatedServer&) = delete;

    void setGateLimits(const GateLimits& limits);
    // The server listens with a queue of five: connections that come faster would wait for
    // their handshake to be tried again. Call once bound.
    void lengthenListenQueue();
    // Connections the gate is waiting on (for tests).
    std::size_t waitingConnections();

private:
    using Clock = std::chrono::steady_clock;
    struct Waiting {
        std::string bytes;           // what came of the request so far (and any that follows it)
        Clock::time_point started{}; // its first byte; unset while none came
        Clock::time_point lastByte{};
        bool fresh = false; // bytes came that were not judged yet
        // Chunked bodies are followed as they come.
        std::size_t parsed = 0;
        std::size_t bodyBytes = 0;
        // Refused: what still comes is read and dropped for a while.
        bool draining = false;
        std::size_t drained = 0;
        Clock::time_point drainStarted{};
    };
    struct Ready {
        int socket;
        std::string request;
        std::string rest;
    };

    // Called by the accepting loop for each new connection: the gate takes it.
    bool process_and_close_socket(socket_t sock) override;
    void gate();
    void work();
    void wait(int socket, std::string rest);
    // The request's length when it is whole, 0 while more must come, or a refusal status.
    struct Verdict {
        std::size_t length = 0;
        int refusal = 0;
        std::string why;
    };
    Verdict judge(Waiting& w) const;
    void refuse(int socket, int status, const std::string& why);
    static void closeSocket(int socket);

    std::mutex _mutex;
    GateLimits _limits;
    std::map<int, Waiting> _waiting;
    std::deque<Ready> _ready;
    std::condition_variable _work;
    bool _ending = false;
    int _wake[2] = {-1, -1};
    std::thread _gate;
    std::vector<std::thread> _workers;
};

} // namespace usercentreserver
