/*
 * Puts a gate in front of httplib's server, so that a worker thread is taken up only by a request
 * that has arrived whole. Accepted sockets go into _waiting, where the single gate thread polls
 * them, gathers their bytes and lets judge decide whether a request is complete, unfinished or
 * refused. Complete ones move to _ready; a worker runs httplib's processing on the gathered bytes
 * and hands a kept connection back through wait. _mutex guards the maps, queue and limits, and a
 * socket is either in _waiting, in _ready or with one worker, never in two of them.
 */
#include "GatedServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace usercentreserver {

namespace {

// Bytes of a refused request read and thrown away before its connection is closed, so that
// the client sees the refusal instead of a reset.
constexpr std::size_t kMostDrained = 8u << 20;
// ... until it stops sending this long.
constexpr auto kDrainQuiet = std::chrono::milliseconds(100);
// The poll returns at least this often, even without traffic, so that timeouts are checked; a
// connection may thus outlive its limit by about this much.
constexpr int kLongestPollMs = 100;

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Strips only spaces and tabs, and turns a text of nothing else into an empty one.
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A request's bytes for the workers, then writes to the socket within a deadline.
class GatheredStream : public httplib::Stream {
public:
    // The request is kept by reference, so the string must outlive the stream. The deadline starts
    // here, before the handler runs, so the time the handler takes also counts against the time
    // for writing.
    GatheredStream(int socket, const std::string& request, std::chrono::milliseconds writeTime)
        : _socket(socket)
        , _request(request)
        , _deadline(std::chrono::steady_clock::now() + writeTime)
    {
    }
    bool is_readable() const override { return _read < _request.size(); }
    bool is_writable() const override { return waitWritable(); }
    ssize_t read(char* ptr, size_t size) override
    {
        // Once the request is used up, n is 0 and the reader sees the end of the stream; the
        // socket itself is never read here.
        const size_t n = std::min(size, _request.size() - _read);
        std::memcpy(ptr, _request.data() + _read, n);
        _read += n;
        return static_cast<ssize_t>(n);
    }
    // Returns either the full size or -1. The socket does not block, so a full send buffer sends
    // the loop back to waitWritable, and the shared deadline ends it when the client stops
    // reading. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that could end
    // the process.
    ssize_t write(const char* ptr, size_t size) override
    {
        size_t done = 0;
        while (done < size) {
            if (!waitWritable())
                return -1;
            const ssize_t n = ::send(_socket, ptr + done, size - done, MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return -1;
            done += n > 0 ? static_cast<size_t>(n) : 0;
        }
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(false, ip, port); }
    socket_t socket() const override { return _socket; }

private:
    bool waitWritable() const
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(_deadline - std::chrono::steady_clock::now()).count();
        pollfd p{_socket, POLLOUT, 0};
        return left > 0 && ::poll(&p, 1, static_cast<int>(left)) > 0 && (p.revents & POLLOUT);
    }
    // Only IPv4 addresses are filled in; in other cases ip and port keep what the caller put
    // there.
    void address(bool remote, std::string& ip, int& port) const
    {
        sockaddr_in a{};
        socklen_t length = sizeof(a);
        const int rc = remote ? getpeername(_socket, reinterpret_cast<sockaddr*>(&a), &length)
                              : getsockname(_socket, reinterpret_cast<sockaddr*>(&a), &length);
        char text[INET_ADDRSTRLEN] = {};
        if (rc == 0 && a.sin_family == AF_INET && inet_ntop(AF_INET, &a.sin_addr, text, sizeof(text))) {
            ip = text;
            port = ntohs(a.sin_port);
        }
    }

    int _socket;
    const std::string& _request;
    size_t _read = 0;
    std::chrono::steady_clock::time_point _deadline;
};

} // namespace

GatedServer::GatedServer(const GateLimits& limits)
    : _limits(limits)
{
    // Without a pipe the server still works: poll skips negative descriptors, and the gate then
    // notices new sockets when its timeout runs out.
    if (pipe(_wake) != 0)
        _wake[0] = _wake[1] = -1;
    // Both ends must not block: gate() reads until the pipe is empty, and a writer facing a full
    // pipe can drop its byte, since a wake is pending already.
    for (int fd : _wake)
        if (fd >= 0)
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    // The accepting loop's own tasks only hand connections over.
    new_task_queue = [] { return new httplib::ThreadPool(2); };
    _gate = std::thread([this] { gate(); });
    for (int n = 0; n < std::max(1, limits.workers); ++n)
        _workers.emplace_back([this] { work(); });
}

GatedServer::~GatedServer()
{
    // The order matters: accepting stops first, then _ending is set under the lock so that no
    // sleeping worker misses it, then both kinds of thread are woken and joined. Only after that
    // can the remaining sockets and the pipe be closed without a lock, as none of these threads
    // uses them any more.
    stop();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _ending = true;
    }
    _work.notify_all();
    if (_wake[1] >= 0)
        (void)!::write(_wake[1], "x", 1);
    _gate.join();
    for (std::thread& t : _workers)
        t.join();
    for (auto& entry : _waiting)
        closeSocket(entry.first);
    for (Ready& r : _ready)
        closeSocket(r.socket);
    for (int fd : _wake)
        if (fd >= 0)
            ::close(fd);
}

// The new limits hold from the gate's next round, which takes its own copy. A smaller number of
// workers ends none of them, so the stored count keeps the larger value.
void GatedServer::setGateLimits(const GateLimits& limits)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const int workers = _limits.workers;
    _limits = limits;
    // The workers are made once; more are added when asked for.
    for (int n = workers; n < limits.workers; ++n)
        _workers.emplace_back([this] { work(); });
    _limits.workers = std::max(workers, limits.workers);
}

void GatedServer::lengthenListenQueue()
{
    // Listening again on the bound socket only changes its queue.
    const socket_t bound = svr_sock_;
    if (bound != INVALID_SOCKET)
        ::listen(bound, SOMAXCONN);
}

std::size_t GatedServer::waitingConnections()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _waiting.size();
}

// httplib calls this for each accepted connection. Instead of serving and closing it here, the
// socket is handed to the gate and the task is free again. It must not block, because the gate
// reads each socket until nothing is left and would otherwise hang on one client.
bool GatedServer::process_and_close_socket(socket_t sock)
{
    fcntl(sock, F_SETFL, fcntl(sock, F_GETFL, 0) | O_NONBLOCK);
    wait(sock, std::string());
    return true;
}

// Takes a new connection, or one a worker has finished with, and gives it a fresh record. `rest`
// holds bytes that came after the last request; they may already be a whole request, so they are
// marked fresh to be judged without new data. With no rest, `started` stays unset and the idle
// timeout applies.
void GatedServer::wait(int socket, std::string rest)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_ending) {
            closeSocket(socket);
            return;
        }
        Waiting& w = _waiting[socket];
        w = Waiting();
        w.lastByte = Clock::now();
        if (!rest.empty()) {
            w.bytes.swap(rest);
            w.started = w.lastByte;
            w.fresh = true;
        }
    }
    // Wakes the poll, whose list of sockets was made before this one was added.
    if (_wake[1] >= 0)
        (void)!::write(_wake[1], "x", 1);
}

void GatedServer::closeSocket(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

// Sends the reply and closes only the writing side, so the client gets the reply and its end while
// the gate goes on reading what is still being sent.
void GatedServer::refuse(int socket, int status, const std::string& why)
{
    const char* reason = status == 413 ? "Payload Too Large"
        : status == 431                ? "Request Header Fields Too Large"
                                       : "Bad Request";
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reason +
        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(why.size()) +
        "\r\nConnection: close\r\n\r\n" + why;
    // The socket buffer of a fresh connection takes a reply this small at once.
    (void)!::send(socket, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::shutdown(socket, SHUT_WR);
}

// Reads the gathered bytes and gives one of three answers: a refusal with its status, a length
// when the first request is whole, or neither when more bytes are needed. It is called with _mutex
// held, and its notes in w.parsed and w.bodyBytes let the next call go on after the chunks already
// checked.
GatedServer::Verdict GatedServer::judge(Waiting& w) const
{
    Verdict v;
    const std::string& b = w.bytes;
    const size_t headerEnd = b.find("\r\n\r\n");
    // Headers count with their closing empty line. They are refused as soon as the bytes without
    // an end exceed the limit, so a client cannot make the buffer grow by never ending them.
    if (headerEnd == std::string::npos || headerEnd + 4 > _limits.maxHeaderBytes) {
        if (headerEnd != std::string::npos || b.size() > _limits.maxHeaderBytes) {
            v.refusal = 431;
            v.why = "the request's headers are larger than " + std::to_string(_limits.maxHeaderBytes) + " bytes";
        }
        return v;
    }
    const size_t bodyStart = headerEnd + 4;
    bool chunked = false;
    bool hasLength = false;
    unsigned long long length = 0;
    // Starts after the request line and stops before the empty line, so a request without headers
    // skips the loop.
    for (size_t at = b.find("\r\n") + 2; at < bodyStart - 2;) {
        const size_t end = b.find("\r\n", at);
        const std::string line = b.substr(at, end - at);
        at = end + 2;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = lower(trimmed(line.substr(0, colon)));
        const std::string value = trimmed(line.substr(colon + 1));
        if (name == "transfer-encoding" && lower(value).find("chunked") != std::string::npos) {
            chunked = true;
        } else if (name == "content-length") {
            // Eighteen digits always fit in 64 bits, so with this check stoull cannot throw,
            // neither for an empty value nor for one out of range.
            if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos) {
                v.refusal = 400;
                v.why = "the Content-Length is no number";
                return v;
            }
            hasLength = true;
            length = std::stoull(value);
        }
    }
    const std::string tooLarge = "the body is larger than " + std::to_string(_limits.maxBodyBytes) + " bytes";
    if (chunked) {
        // Each chunk: its size in hex (and extensions), CRLF, the bytes, CRLF; size 0 ends them.
        for (;;) {
            // parsed counts from the start of the body to the first chunk not yet checked. For
            // "5", CRLF, "hello", CRLF it becomes 3 + 5 + 2 = 10, and the next call starts there.
            const size_t at = bodyStart + w.parsed;
            const size_t lineEnd = b.find("\r\n", at);
            if (lineEnd == std::string::npos || lineEnd - at > 1024) {
                if (b.size() - at > 1024 || (lineEnd != std::string::npos)) {
                    v.refusal = 400;
                    v.why = "a chunk's size line is longer than 1024 bytes";
                }
                return v;
            }
            const std::string line = b.substr(at, lineEnd - at);
            const std::string digits = trimmed(line.substr(0, line.find(';')));
            // Fifteen hex digits stay below 2 to the power of 60, so the conversion cannot
            // overflow.
            if (digits.empty() || digits.size() > 15 ||
                digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                v.refusal = 400;
                v.why = "a chunk's size is no hexadecimal number";
                return v;
            }
            const size_t size = static_cast<size_t>(std::stoull(digits, nullptr, 16));
            if (size == 0) {
                // Trailer lines, then an empty line.
                const size_t end = b.compare(lineEnd, 4, "\r\n\r\n") == 0 ? lineEnd : b.find("\r\n\r\n", lineEnd);
                if (end == std::string::npos) {
                    if (b.size() - lineEnd > _limits.maxHeaderBytes) {
                        v.refusal = 431;
                        v.why = "the request's trailers are larger than " + std::to_string(_limits.maxHeaderBytes) +
                            " bytes";
                    }
                    return v;
                }
                v.length = end + 4;
                return v;
            }
            // Refused from the size line alone, before the chunk's bytes arrive. The size is
            // compared by itself first, which keeps the sum after it from overflowing.
            if (size > _limits.maxBodyBytes || w.bodyBytes + size > _limits.maxBodyBytes) {
                v.refusal = 413;
                v.why = tooLarge;
                return v;
            }
            const size_t next = lineEnd + 2 + size + 2;
            if (b.size() < next)
                return v;
            if (b.compare(next - 2, 2, "\r\n") != 0) {
                v.refusal = 400;
                v.why = "a chunk does not end where its size says";
                return v;
            }
            // Noted only when the chunk is there in full; an unfinished one is looked at again
            // from its size line.
            w.bodyBytes += size;
            w.parsed = next - bodyStart;
        }
    }
    if (hasLength && length > _limits.maxBodyBytes) {
        v.refusal = 413;
        v.why = tooLarge;
        return v;
    }
    // Without a Content-Length the length is 0, so the request is whole once its headers are.
    const size_t whole = bodyStart + static_cast<size_t>(length);
    if (b.size() >= whole)
        v.length = whole;
    return v;
}

// The gate thread's loop: list the sockets under the lock, poll without it so that wait can add
// more, then take the lock again to read, judge and time out each one.
void GatedServer::gate()
{
    std::vector<char> buffer(64u << 10);
    for (;;) {
        std::vector<pollfd> fds;
        int timeout = kLongestPollMs;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_ending)
                return;
            fds.push_back({_wake[0], POLLIN, 0});
            for (const auto& entry : _waiting)
                fds.push_back({entry.first, POLLIN, 0});
            // Bytes left over from an earlier request cause no event on the socket, so a fresh
            // entry makes the poll return at once.
            for (const auto& entry : _waiting)
                if (entry.second.fresh)
                    timeout = 0;
        }
        ::poll(fds.data(), fds.size(), timeout);
        std::unique_lock<std::mutex> lock(_mutex);
        if (_ending)
            return;
        if (fds[0].revents)
            while (::read(_wake[0], buffer.data(), buffer.size()) > 0) { }
        const Clock::time_point now = Clock::now();
        // Twice the limits leaves room for the chunks' size lines. A body cut into very small
        // chunks can still pass this and gets a 413, though its own bytes are within maxBodyBytes.
        const GateLimits limits = _limits;
        // The raw bytes of one request: its headers, its body and the chunks' own lines.
        const size_t mostBytes = limits.maxHeaderBytes * 2 + limits.maxBodyBytes * 2;
        std::vector<int> closing;
        for (size_t k = 1; k < fds.size(); ++k) {
            auto it = _waiting.find(fds[k].fd);
            if (it == _waiting.end())
                continue;
            Waiting& w = it->second;
            bool ended = false;
            if (fds[k].revents) {
                // Reads until the socket has no more, the peer has closed, or the request is over
                // its limit. The buffer is shared by all connections, so each piece is copied out
                // or, when draining, only counted.
                for (;;) {
                    const ssize_t n = ::recv(fds[k].fd, buffer.data(), buffer.size(), 0);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                        ended = true;
                        break;
                    }
                    if (n < 0)
                        break;
                    w.lastByte = now;
                    if (w.started == Clock::time_point())
                        w.started = now;
                    if (w.draining) {
                        w.drained += static_cast<size_t>(n);
                        ended = w.drained > kMostDrained;
                        if (ended)
                            break;
                        continue;
                    }
                    w.bytes.append(buffer.data(), static_cast<size_t>(n));
                    w.fresh = true;
                    if (w.bytes.size() > mostBytes)
                        break;
                }
            }
            if (!ended && w.fresh && !w.draining) {
                w.fresh = false;
                const Verdict v = judge(w);
                if (v.refusal || w.bytes.size() > mostBytes) {
                    refuse(fds[k].fd, v.refusal ? v.refusal : 413,
                        v.refusal ? v.why : "the request is larger than " + std::to_string(mostBytes) + " bytes");
                    // From here on the connection is only read and thrown away; the swap gives the
                    // memory back, which clear() need not do.
                    w.draining = true;
                    std::string().swap(w.bytes);
                    w.drainStarted = w.lastByte = now;
                } else if (v.length) {
                    // The bytes are copied before the erase, which ends the life of w, and
                    // `continue` skips the timeout check that would read it. Bytes of a following
                    // request travel with this one, so they are judged only after it has been
                    // answered.
                    Ready r{fds[k].fd, w.bytes.substr(0, v.length), w.bytes.substr(v.length)};
                    _waiting.erase(it);
                    _ready.push_back(std::move(r));
                    _work.notify_one();
                    continue;
                }
            }
            // Three clocks: a refused connection ends after a short quiet or readTimeout in all;
            // one that has sent nothing may idle for idleTimeout; a begun request must be whole
            // within requestTimeout and never pause longer than readTimeout. The second limit
            // alone would let a slow trickle of bytes hold a connection for ever.
            const bool late = w.draining ? now - w.drainStarted > limits.readTimeout || now - w.lastByte > kDrainQuiet
                : w.started == Clock::time_point()
                ? now - w.lastByte > limits.idleTimeout
                : now - w.started > limits.requestTimeout || now - w.lastByte > limits.readTimeout;
            if (ended || late)
                closing.push_back(fds[k].fd);
        }
        // Record and socket go under the same lock, so a new connection given the same descriptor
        // number cannot meet the old record.
        for (int fd : closing) {
            _waiting.erase(fd);
            closeSocket(fd);
        }
        // Entries made fresh by a worker since the poll began are judged on the next round.
    }
}

// Each worker takes the oldest ready request and serves it without the lock, so slow handlers hold
// up neither the gate nor each other here. On ending it returns at once, and requests still queued
// are closed by the destructor.
void GatedServer::work()
{
    for (;;) {
        Ready r;
        std::chrono::milliseconds writeTime;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _work.wait(lock, [this] { return _ending || !_ready.empty(); });
            if (_ending)
                return;
            r = std::move(_ready.front());
            _ready.pop_front();
            writeTime = _limits.requestTimeout;
        }
        GatheredStream stream(r.socket, r.request, writeTime);
        bool closed = false;
        const bool ok = process_request(stream, false, closed, [](httplib::Request&) {});
        // The connection is kept only if the request succeeded, neither side asked to close and
        // the server still runs. After wait the socket belongs to the gate again, so the worker
        // must not touch it any more.
        if (ok && !closed && is_running())
            wait(r.socket, std::move(r.rest));
        else
            closeSocket(r.socket);
    }
}

} // namespace usercentreserver
