#pragma once
// A realtime server for tests that answers the init message, sends a prefix once and then a
// pattern without end, as fast as the client takes it, until the client goes.
#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rltest {

// Sends `prefix`, then `pattern` over and over, as fast as the client takes it, once the init
// message came; with no pattern it keeps the connection open and silent after the prefix.
class FloodServer
{
public:
	explicit FloodServer(std::vector<uint8_t> pattern, std::vector<uint8_t> prefix = {})
		: mPattern(std::move(pattern)), mPrefix(std::move(prefix))
	{
		mListen = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in a{};
		a.sin_family = AF_INET;
		a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t length = sizeof(a);
		if(bind(mListen, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 && listen(mListen, 1) == 0 && getsockname(mListen, reinterpret_cast<sockaddr*>(&a), &length) == 0)
			mPort = ntohs(a.sin_port);
		mThread = std::thread([this] { run(); });
	}
	~FloodServer()
	{
		mStop = true;
		::shutdown(mListen, SHUT_RDWR);
		int c = mClient.load();
		if(c >= 0)
			::shutdown(c, SHUT_RDWR);
		mThread.join();
		if(c >= 0)
			::close(c);
		::close(mListen);
	}
	int port() const { return mPort; }
	std::wstring address() const { return L"127.0.0.1:" + std::to_wstring(mPort); }
	bool ended() const { return mEnded; }
	// The init response has gone and the flood has begun.
	bool flooding() const { return mFlooding; }

	// Bytes the client's end has taken in (acknowledged), read or not: what was written less
	// what still waits in this end's send queue. The count written is read first, so the
	// answer never runs ahead of the client.
	uint64_t delivered() const
	{
		uint64_t written = mWritten.load();
		int c = mClient.load();
		int unacknowledged = 0;
		if(c < 0 || ioctl(c, SIOCOUTQ, &unacknowledged) != 0 || static_cast<uint64_t>(unacknowledged) > written)
			return 0;
		return written - static_cast<uint64_t>(unacknowledged);
	}

	// Waits, bounded, until the client's end holds at least `bytes` beyond the `read` it has
	// read, so the client's next read is known to find them; false when it never did.
	bool waitUntilWaiting(uint64_t read, uint64_t bytes, std::chrono::milliseconds timeout)
	{
		auto deadline = std::chrono::steady_clock::now() + timeout;
		std::unique_lock<std::mutex> lock(mMutex);
		while(delivered() < read + bytes)
		{
			if(mEnded || std::chrono::steady_clock::now() > deadline)
				return false;
			// Acknowledgements come without a word from the writer: look again now and then.
			mWrote.wait_for(lock, std::chrono::milliseconds(5));
		}
		return true;
	}

private:
	// Waits until the client took everything or is gone. The writes do not block, so the count
	// written is up to date whenever the client's end is full.
	bool writeAll(int c, std::vector<uint8_t> const& bytes)
	{
		for(size_t off = 0; off < bytes.size() && !mStop;)
		{
			ssize_t n = send(c, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL | MSG_DONTWAIT);
			if(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
			{
				pollfd p{c, POLLOUT, 0};
				::poll(&p, 1, 100);
				continue;
			}
			if(n <= 0)
				return false;
			off += static_cast<size_t>(n);
			mWritten += static_cast<uint64_t>(n);
			mWrote.notify_all();
		}
		return !mStop;
	}
	void run()
	{
		int c = accept(mListen, nullptr, nullptr);
		if(c < 0)
			return;
		mClient = c;
		// The init frame is 48 bytes; then the init response, then the flood.
		std::vector<uint8_t> init(48);
		size_t got = 0;
		while(got < init.size())
		{
			ssize_t n = recv(c, init.data() + got, init.size() - got, 0);
			if(n <= 0)
				break;
			got += static_cast<size_t>(n);
		}
		std::vector<uint8_t> const initResponse = {0xFB, 0x00, 0x00, 0x00, 0x09, 0x00, 0x01, 0xF3, 0x01};
		bool ok = writeAll(c, initResponse) && writeAll(c, mPrefix);
		std::vector<uint8_t> burst;
		while(!mPattern.empty() && burst.size() < 64 * 1024)
			burst.insert(burst.end(), mPattern.begin(), mPattern.end());
		mFlooding = ok;
		while(ok && !mStop && burst.empty())
		{
			pollfd p{c, POLLIN, 100};
			::poll(&p, 1, 100);
		}
		while(ok && !mStop)
			ok = writeAll(c, burst);
		mEnded = true;
		mWrote.notify_all();
	}

	std::vector<uint8_t> mPattern;
	std::vector<uint8_t> mPrefix;
	int mListen = -1;
	int mPort = 0;
	std::atomic<int> mClient{-1};
	std::atomic<uint64_t> mWritten{0};
	std::atomic<bool> mStop{false};
	std::atomic<bool> mFlooding{false};
	std::atomic<bool> mEnded{false};
	std::mutex mMutex;
	std::condition_variable mWrote;
	std::thread mThread;
};

} // namespace rltest
