#pragma once
// A realtime game server for tests, on a thread, listening on 127.0.0.1 at a free port (or the
// one asked for).
// It answers the init message and pings, and runs rooms: join (255), leave (254, also a
// closed socket) and raise event (253), passed on to the other players of the room.
// One thread serves every connection without blocking on any, so a slow client or a half-sent
// frame holds nobody else up; a frame larger than the client's limit ends its connection, so
// does more output waiting than a client reads, and so does a connection that completes no
// unit within the idle time-out (the client pings every two seconds when it has nothing to
// say); a connection past the bound takes the place of the one that has sent nothing but pings
// for longest, beyond the idle time-out, or else of the oldest, so that whatever the holders
// send a newcomer is served; each connection's record keeps its latest units only, and a
// closed connection leaves nothing behind.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rltest {

class LoopbackServer
{
public:
	// As the client: a larger frame is no realtime server's.
	static constexpr uint32_t kMaxFrameBytes = 1u << 20;
	static constexpr int kMaxOpenConnections = 256;
	// Bytes waiting for a client that does not read them, past which it is dropped.
	static constexpr size_t kMaxPendingBytes = 1u << 20;
	// Units (and decrypted payloads) kept per connection, and their bytes at most.
	static constexpr size_t kRecordedUnits = 4096;
	static constexpr size_t kRecordedBytes = 1u << 20;
	// Bytes read from one connection in one round before the others get their turn.
	static constexpr size_t kReadPerRound = 256u << 10;
	static constexpr int kDefaultIdleTimeoutMs = 30000;

	explicit LoopbackServer(int port = 0);
	~LoopbackServer();
	LoopbackServer(LoopbackServer const&) = delete;
	LoopbackServer& operator=(LoopbackServer const&) = delete;

	// 0 when the port could not be taken.
	int port() const { return mPort; }
	std::wstring address() const;

	// The units received from a client, in order (the latest kRecordedUnits): whole frames and
	// 5-byte pings.
	std::vector<std::vector<uint8_t>> received(int connection);
	int connectionCount();
	// Connections not yet closed.
	int openConnectionCount();
	// Bytes the open connections hold: input, output, records and held events.
	size_t storedBytes();

	// A connection that completes no unit for this long is closed.
	void setIdleTimeout(int milliseconds);
	// Milliseconds of a clock of the caller's for the time-out (a steady clock by default).
	void setClock(std::function<int64_t()> now);
	int pingsAnswered();

	void setAnswerPings(bool answer);
	// Holds everything the server writes until releaseBytes lets it out.
	void setHoldOutput(bool hold);
	void releaseBytes(int connection, int count);
	int heldBytes(int connection);
	void closeConnection(int connection);
	// Closes the connection of every player in the room; answers how many.
	int closeRoom(std::string const& room);
	// Keeps the raised events it would pass on (pings and answers still go) until the hold
	// ends, then passes them on in order.
	void setHoldEvents(bool hold);
	void sendRaw(int connection, std::vector<uint8_t> const& bytes);
	// Key exchange: answer with a public key one byte too long.
	void setOversizedKeys(bool oversized);
	// The plain payloads of the encrypted operations a client sent.
	std::vector<std::vector<uint8_t>> decrypted(int connection);

	// Waits, bounded, until the server thread has done something since the last call.
	void waitForActivity();
	// Repeats step (servicing the peers) until done holds; false when it never did.
	bool pumpUntil(std::function<void()> const& step, std::function<bool()> const& done, int rounds = 400);

private:
	struct Client
	{
		int fd = -1;
		int64_t lastUnit = 0;
		// The last unit other than a ping: pings alone keep a connection only while there is room.
		int64_t lastTraffic = 0;
		// Output past the bound was refused: the connection ends at the end of the round.
		bool overflow = false;
		size_t heldEventBytes = 0;
		size_t recordedBytes = 0;
		size_t plainBytes = 0;
		std::vector<uint8_t> in;
		std::vector<uint8_t> out;
		std::deque<std::vector<uint8_t>> units;
		std::string room;
		int actor = 0;
		bool closed = false;
		std::vector<uint8_t> key;
		std::deque<std::vector<uint8_t>> plain;
	};
	struct Room
	{
		int nextActor = 0;
		std::vector<int> members;
	};

	void run();
	void acceptClient();
	void takeClient(int fd);
	// Closes the open connection whose last unit other than a ping is the oldest, when that is
	// older than the idle time-out; false when there is none.
	bool dropLongestPinging();
	// Closes the open connection that came first.
	void dropOldest();
	void readClient(int index);
	// Handles the whole units that came; false when the connection ended.
	bool takeUnits(int index);
	static void record(std::deque<std::vector<uint8_t>>& kept, size_t& bytes, std::vector<uint8_t> const& unit);
	void handleUnit(int index, std::vector<uint8_t> const& unit);
	void handleOperation(int index, uint8_t const* message, int size, bool encrypted);
	void handleKeyExchange(int index, uint8_t const* payload, int size);
	void leaveRoom(int index, bool answer);
	void sendMessage(int index, std::vector<uint8_t> const& message, bool encrypted = false);
	void flush(int index);
	void dropClient(int index);
	void sweep();
	Client* client(int index);
	void touch();
	int64_t now() const;

	int mListen = -1;
	int mPort = 0;
	int mWake[2] = {-1, -1};
	std::thread mThread;
	std::mutex mMutex;
	std::condition_variable mCondition;
	uint64_t mActivity = 0;
	uint64_t mSeenActivity = 0;
	bool mStop = false;
	bool mAnswerPings = true;
	bool mHoldOutput = false;
	bool mHoldEvents = false;
	// Held events: the receiving connection and the message.
	std::vector<std::pair<int, std::vector<uint8_t>>> mHeldEvents;
	bool mOversizedKeys = false;
	int mPingsAnswered = 0;
	int mServerClock = 5000;
	int mIdleTimeoutMs = kDefaultIdleTimeoutMs;
	std::function<int64_t()> mClock;
	// By connection number, in the order they came; closed ones are removed each round.
	std::map<int, Client> mClients;
	int mConnections = 0;
	std::map<std::string, Room> mRooms;
};

}
