#pragma once
// A plain TCP connection to a server on 127.0.0.1, for tests that play a client sending what
// it likes and reading what comes back. Every wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace e2dtest {

class RawConnection {
public:
    explicit RawConnection(int port)
    {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_fd >= 0 && ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(_fd);
            _fd = -1;
        }
    }
    ~RawConnection()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool open() const { return _fd >= 0; }
    bool send(const std::string& bytes) const
    {
        return _fd >= 0 && ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Whether the server has said or done anything (bytes or the end) within the bound.
    bool answeredWithin(int milliseconds) const
    {
        pollfd p{_fd, POLLIN, 0};
        return ::poll(&p, 1, milliseconds) > 0;
    }
    // Everything until the server closes the connection, read for at most the bound; false
    // when the connection was still open at the end.
    bool readToEnd(std::string* bytes, int milliseconds = 20000) const
    {
        char buffer[4096];
        for (int waited = 0; waited < milliseconds; waited += 100) {
            if (!answeredWithin(100))
                continue;
            const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return true;
            bytes->append(buffer, static_cast<size_t>(n));
        }
        return false;
    }

private:
    int _fd = -1;
};

} // namespace e2dtest
