/*
 * Runs a small realtime game server on its own thread, so that a client can be exercised over real
 * sockets. A poll loop takes connections, reads bytes, cuts them into pings and frames and hands
 * those to the handlers; answers gather in the client's output buffer and leave as the socket
 * accepts them. One mutex guards the state shared with the callers' threads, and the helpers
 * called from the loop expect it to be held already. Closing has two steps: dropClient empties the
 * entry at once, and sweep erases it from the map, so pointers to clients stay valid in between.
 */
#include "LoopbackServer.h"
#include "realtime/common/DeSerializer.h"
#include "realtime/common/Hashtable.h"
#include "realtime/common/Serializer.h"
#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

using namespace Relay::Common;

namespace rltest {

namespace {
typedef unsigned char uchar;

void putBig32(std::vector<uint8_t>& out, uint32_t v)
{
	// Highest byte first: 9 is written as 00 00 00 09, the order big32 reads back.
	out.push_back(static_cast<uint8_t>(v >> 24));
	out.push_back(static_cast<uint8_t>(v >> 16));
	out.push_back(static_cast<uint8_t>(v >> 8));
	out.push_back(static_cast<uint8_t>(v));
}

uint32_t big32(uint8_t const* p)
{
	// The first three bytes are widened before the shift; a plain uint8_t would be promoted to
	// int, and a first byte of 0x80 or more would run into the sign bit.
	return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The server's side of the key exchange and the payload cipher, straight on the crypto library.
const char* const PRIME_HEX =
	"FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD129024E088A67CC74020BBEA63B139B22514A08798E3404DD"
	"EF9519B3CD3A431B302B0A6DF25F14374FE1356D6D51C245E485B576625E7EC6F44C42E9A63A3620FFFFFFFFFFFFFFFF";

// Runs AES-256-CBC in either direction. The key must hold 32 bytes, and the result is empty when
// any step fails, for instance when the padding does not check out on decryption.
std::vector<uint8_t> aes(std::vector<uint8_t> const& key, uint8_t const* data, int size, bool encrypt)
{
	unsigned char iv[16] = {0};
	// Padding adds 1 to 16 bytes, so one extra block is always enough: 20 bytes of input encrypt
	// to 32, within the 36 reserved. The final resize cuts the buffer to what was really written.
	std::vector<uint8_t> out(static_cast<size_t>(size) + 16);
	int n = 0, last = 0;
	EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
	bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0)
		&& EVP_CipherUpdate(ctx, out.data(), &n, data, size) && EVP_CipherFinal_ex(ctx, out.data() + n, &last);
	EVP_CIPHER_CTX_free(ctx);
	out.resize(ok ? static_cast<size_t>(n + last) : 0);
	return out;
}

// Message header, code and the parameters written as key byte and typed value.
std::vector<uint8_t> message(uint8_t type, uint8_t code, std::vector<std::pair<uint8_t, Object>> const& parameters,
	bool isResponse = false, short returnCode = 0)
{
	Helpers::SerializerImplementation s;
	s.extendInternalBuffer(8);
	s.writeByte(0xF3);
	s.writeByte(type);
	s.writeByte(code);
	// Responses carry a return code and a '*' byte between the code and the parameter count;
	// events go straight to the count.
	if(isResponse)
	{
		s.writeInvertedData(&returnCode, 2);
		s.writeByte('*');
	}
	short count = static_cast<short>(parameters.size());
	s.writeInvertedData(&count, 2);
	for(auto const& p : parameters)
	{
		s.pushObject(ValueObject<uchar>(p.first), false);
		s.pushObject(p.second, true);
	}
	return std::vector<uint8_t>(s.getData(), s.getData() + s.getDataOffset());
}
}

LoopbackServer::LoopbackServer(int port)
{
	mListen = ::socket(AF_INET, SOCK_STREAM, 0);
	int one = 1;
	// Lets a fixed port be bound again while old connections on it are still in TIME_WAIT.
	setsockopt(mListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
	sockaddr_in a;
	std::memset(&a, 0, sizeof(a));
	a.sin_family = AF_INET;
	a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	a.sin_port = htons(static_cast<uint16_t>(port));
	socklen_t length = sizeof(a);
	bool bound = bind(mListen, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 && listen(mListen, kMaxOpenConnections) == 0;
	// Every connection waiting is taken at each round.
	fcntl(mListen, F_SETFL, fcntl(mListen, F_GETFL, 0) | O_NONBLOCK);
	// With port 0 the system picks one, so the real number is read back. After a failed bind or
	// listen mPort stays 0, which is how callers learn of it.
	if(bound && getsockname(mListen, reinterpret_cast<sockaddr*>(&a), &length) == 0)
		mPort = ntohs(a.sin_port);
	// Without the pipe the server still works: poll ignores a negative descriptor, and stopping
	// then waits for the poll time-out instead of the wake byte.
	if(pipe(mWake) != 0)
		mWake[0] = mWake[1] = -1;
	// Started last, because run uses the sockets, the pipe and the mutex at once.
	mThread = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer()
{
	{
		std::lock_guard<std::mutex> lock(mMutex);
		mStop = true;
	}
	// Ends a poll in progress at once; otherwise the thread would notice mStop only after up to 50
	// ms.
	if(mWake[1] >= 0)
		(void)!write(mWake[1], "x", 1);
	// The thread must be gone before the descriptors are closed, since it polls and reads them.
	// After the join nothing else runs here, so the clients are walked without the lock.
	mThread.join();
	for(auto& entry : mClients)
		if(entry.second.fd >= 0)
			::close(entry.second.fd);
	::close(mListen);
	::close(mWake[0]);
	::close(mWake[1]);
}

std::wstring LoopbackServer::address() const
{
	return L"127.0.0.1:" + std::to_wstring(mPort);
}

// Called with the mutex held, and so is the caller's clock: that function must not call a locking
// method of this server, or it would deadlock.
int64_t LoopbackServer::now() const
{
	if(mClock)
		return mClock();
	return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gives null for a number never used or already swept. A non-null result may still be closed, so
// callers that use the socket check fd as well.
LoopbackServer::Client* LoopbackServer::client(int index)
{
	auto it = mClients.find(index);
	return it == mClients.end() ? nullptr : &it->second;
}

// Needs the mutex held, as mActivity is compared under it in waitForActivity.
void LoopbackServer::touch()
{
	++mActivity;
	mCondition.notify_all();
}

void LoopbackServer::waitForActivity()
{
	std::unique_lock<std::mutex> lock(mMutex);
	// Comparing counters rather than waiting for a bare signal means that activity between two
	// calls is not missed: the next call then returns at once.
	mCondition.wait_for(lock, std::chrono::milliseconds(20), [this] { return mActivity != mSeenActivity; });
	mSeenActivity = mActivity;
}

// The step and the condition run without the lock, so both may call the public methods. Quiet
// rounds last 20 ms each, so 400 of them wait about 8 seconds; busy rounds end sooner.
bool LoopbackServer::pumpUntil(std::function<void()> const& step, std::function<bool()> const& done, int rounds)
{
	for(int i=0; i<rounds; ++i)
	{
		if(done())
			return true;
		step();
		waitForActivity();
	}
	// The last step may have been the one that fulfilled the condition.
	return done();
}

void LoopbackServer::run()
{
	for(;;)
	{
		// The descriptors are collected under the lock but polled without it, so callers can use
		// the server meanwhile. Owners run parallel to fds: -2 is the wake pipe, -1 the listener,
		// and 0 or more a connection number.
		std::vector<pollfd> fds;
		std::vector<int> owners;
		{
			std::lock_guard<std::mutex> lock(mMutex);
			if(mStop)
				return;
			fds.push_back({mWake[0], POLLIN, 0});
			owners.push_back(-2);
			fds.push_back({mListen, POLLIN, 0});
			owners.push_back(-1);
			for(auto const& entry : mClients)
				if(entry.second.fd >= 0)
				{
					short events = POLLIN;
					// Held output must not ask for POLLOUT: a writable socket would make poll
					// return immediately and the loop spin.
					if(!entry.second.out.empty() && !mHoldOutput)
						events |= POLLOUT;
					fds.push_back({entry.second.fd, events, 0});
					owners.push_back(entry.first);
				}
		}
		// The 50 ms limit makes idle connections get swept, and output added or released by other
		// threads get noticed, even when no socket stirs.
		int ready = poll(fds.data(), fds.size(), 50);
		std::lock_guard<std::mutex> lock(mMutex);
		if(mStop)
			return;
		if(ready <= 0)
		{
			sweep();
			continue;
		}
		for(size_t k=0; k<fds.size(); ++k)
		{
			if(!fds[k].revents)
				continue;
			if(owners[k] == -2)
			{
				char b[16];
				(void)!read(mWake[0], b, sizeof(b));
			}
			else if(owners[k] == -1)
				acceptClient();
			else if(Client* c = client(owners[k]))
			{
				// The connection may have been closed while poll ran, or by acceptClient earlier
				// in this round. Its fd is then -1, and the result of the old descriptor must not
				// be applied.
				if(c->fd != fds[k].fd)
					continue;
				if(fds[k].revents & POLLOUT)
					flush(owners[k]);
				// Hang-ups and errors go through the read path too, where recv reports them and
				// the client is dropped.
				if(fds[k].revents & (POLLIN | POLLHUP | POLLERR))
					readClient(owners[k]);
			}
		}
		sweep();
	}
}

// Dropping only marks entries, so the first loop can walk the map while dropping; the second
// erases. A drop may push a client already passed over its bound by the leave event, and the next
// sweep takes that one.
void LoopbackServer::sweep()
{
	// A client that does not read what it is sent, or completes nothing within the time-out,
	// is not kept on memory without end; output held on purpose stays.
	int64_t time = now();
	for(auto& entry : mClients)
	{
		Client& c = entry.second;
		if(c.fd < 0)
			continue;
		// The limit itself is still allowed: with 30000 ms, a client silent for exactly 30000
		// stays and one silent for 30001 goes.
		if(c.overflow || (!mHoldOutput && c.out.size() > kMaxPendingBytes) || time - c.lastUnit > mIdleTimeoutMs)
			dropClient(entry.first);
	}
	for(auto it = mClients.begin(); it != mClients.end();)
		it = it->second.fd < 0 ? mClients.erase(it) : std::next(it);
}

void LoopbackServer::acceptClient()
{
	for(int fd; (fd = accept(mListen, nullptr, nullptr)) >= 0;)
		takeClient(fd);
}

void LoopbackServer::takeClient(int fd)
{
	int open = 0;
	// Closed entries stay in the map until the sweep, so the map's size would count too many.
	for(auto const& entry : mClients)
		open += entry.second.fd >= 0 ? 1 : 0;
	// A newcomer always finds room: holders that only ping go first, then the oldest.
	if(open >= kMaxOpenConnections && !dropLongestPinging())
		dropOldest();
	fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
	int one = 1;
	setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
	// Numbers start at 0 and are not reused, so map order is arrival order, which dropOldest
	// relies on.
	Client& c = mClients[mConnections++];
	c.fd = fd;
	c.lastUnit = c.lastTraffic = now();
	touch();
}

bool LoopbackServer::dropLongestPinging()
{
	int64_t time = now();
	int oldest = -1;
	int64_t oldestTraffic = 0;
	for(auto const& entry : mClients)
	{
		Client const& c = entry.second;
		// With a time-out of 30000 and clients whose last traffic was 40000, 35000 and 20000 ms
		// ago, the third is skipped and the first is dropped.
		if(c.fd < 0 || time - c.lastTraffic <= mIdleTimeoutMs)
			continue;
		if(oldest < 0 || c.lastTraffic < oldestTraffic)
		{
			oldest = entry.first;
			oldestTraffic = c.lastTraffic;
		}
	}
	if(oldest < 0)
		return false;
	dropClient(oldest);
	return true;
}

void LoopbackServer::dropOldest()
{
	// Connections are numbered in the order they came.
	for(auto const& entry : mClients)
		if(entry.second.fd >= 0)
		{
			dropClient(entry.first);
			return;
		}
}

void LoopbackServer::readClient(int index)
{
	uint8_t buffer[4096];
	// Units are taken out as the bytes come, so what waits is at most one unfinished unit; a
	// client that sends without pause gets its share of a round and waits for the next.
	for(size_t read = 0; read < kReadPerRound;)
	{
		Client* c = client(index);
		if(!c || c->fd < 0)
			return;
		ssize_t n = recv(c->fd, buffer, sizeof(buffer), 0);
		// Zero means the peer closed its side; EAGAIN or EWOULDBLOCK only means that nothing more
		// is waiting.
		if(n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
		{
			dropClient(index);
			return;
		}
		if(n < 0)
			break;
		read += static_cast<size_t>(n);
		c->in.insert(c->in.end(), buffer, buffer + n);
		if(!takeUnits(index))
			return;
	}
	touch();
}

bool LoopbackServer::takeUnits(int index)
{
	for(;;)
	{
		Client* cl = client(index);
		if(!cl || cl->fd < 0)
			return false;
		if(cl->in.empty())
			return true;
		size_t need;
		// A ping is 5 bytes. A frame is 0xFB, four length bytes and two more header bytes, and its
		// length counts all 7 of them: FB 00 00 00 09 00 01 F3 00 holds a message of two bytes.
		if(cl->in[0] == 0xF0)
			need = 5;
		else if(cl->in[0] == 0xFB)
		{
			if(cl->in.size() < 7)
				return true;
			need = big32(cl->in.data() + 1);
			// Checked before the body arrives, so a huge announced length never makes the buffer
			// grow towards it. A length below 7 could not even cover the header.
			if(need < 7 || need > kMaxFrameBytes)
			{
				dropClient(index);
				return false;
			}
		}
		else
		{
			dropClient(index);
			return false;
		}
		if(cl->in.size() < need)
			return true;
		// The unit is copied out before it is erased, so the handler works on bytes that do not
		// move with the input buffer.
		std::vector<uint8_t> unit(cl->in.begin(), cl->in.begin() + static_cast<long>(need));
		cl->in.erase(cl->in.begin(), cl->in.begin() + static_cast<long>(need));
		// Only whole units renew the time, so trickling single bytes of a frame does not keep a
		// connection alive. Pings renew lastUnit but not lastTraffic, which dropLongestPinging
		// looks at.
		cl->lastUnit = now();
		if(unit[0] != 0xF0)
			cl->lastTraffic = cl->lastUnit;
		record(cl->units, cl->recordedBytes, unit);
		handleUnit(index, unit);
	}
}

void LoopbackServer::handleUnit(int index, std::vector<uint8_t> const& unit)
{
	if(unit[0] == 0xF0)
	{
		if(!mAnswerPings)
			return;
		// The answer is 9 bytes: 0xF0, the server clock, then the four bytes the client sent,
		// unchanged. With the clock at 5000 it begins F0 00 00 13 88.
		std::vector<uint8_t> reply = {0xF0};
		putBig32(reply, static_cast<uint32_t>(mServerClock));
		reply.insert(reply.end(), unit.begin() + 1, unit.begin() + 5);
		Client* c = client(index);
		if(!c || c->fd < 0)
			return;
		c->out.insert(c->out.end(), reply.begin(), reply.end());
		++mPingsAnswered;
		flush(index);
		return;
	}
	uint8_t const* msg = unit.data() + 7;
	int size = static_cast<int>(unit.size()) - 7;
	if(size < 2 || msg[0] != 0xF3)
		return;
	// The high bit of the type byte marks an encrypted payload and the other seven give the type,
	// so 0x82 is an encrypted operation. Messages of other types get no answer.
	uint8_t type = msg[1] & 0x7F;
	bool encrypted = (msg[1] & 0x80) != 0;
	if(type == 0)
		sendMessage(index, {0xF3, 0x01});
	else if(type == 6 && !encrypted)
		handleKeyExchange(index, msg + 2, size - 2);
	else if(type == 2 && !encrypted)
		handleOperation(index, msg + 2, size - 2, false);
	else if(type == 2)
	{
		Client* c = client(index);
		if(!c || c->key.empty())
			return;
		// The two leading bytes are never encrypted. A payload that does not decrypt is recorded
		// as an empty entry.
		std::vector<uint8_t> plain = aes(c->key, msg + 2, size - 2, false);
		record(c->plain, c->plainBytes, plain);
		handleOperation(index, plain.data(), static_cast<int>(plain.size()), true);
	}
}

// Diffie-Hellman: the client's public number comes in parameter 1, the server's goes back under
// the same key, and both ends derive the cipher key from the shared secret. A request that cannot
// be read, or lacks the key, is answered with return code -1.
void LoopbackServer::handleKeyExchange(int index, uint8_t const* payload, int size)
{
	Helpers::DeSerializerImplementation in(payload, size);
	uchar code = in.readByte();
	short count = in.readShort();
	Object clientKey;
	for(short i=0; i<count && !in.hasFailed(); ++i)
	{
		Object key, value;
		in.popByte(key);
		in.pop(value);
		if(ValueObject<uchar>(key).getDataCopy() == 1)
			clientKey = value;
	}
	ValueObject<uchar*> bytes(clientKey);
	if(in.hasFailed() || code != 0 || !bytes.getDataAddress())
	{
		sendMessage(index, message(7, 0, {}, true, -1));
		return;
	}
	BIGNUM* p = nullptr;
	BN_hex2bn(&p, PRIME_HEX);
	BIGNUM* g = BN_new();
	// The generator and the prime must match the client's, or the two ends compute different
	// secrets.
	BN_set_word(g, 22);
	BIGNUM* priv = BN_new();
	BN_rand(priv, 160, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
	BIGNUM* pub = BN_new();
	BIGNUM* peer = BN_bin2bn(*bytes.getDataAddress(), bytes.getSizes()[0], nullptr);
	BIGNUM* secret = BN_new();
	BN_CTX* ctx = BN_CTX_new();
	BN_mod_exp(pub, g, priv, p, ctx);
	BN_mod_exp(secret, peer, priv, p, ctx);
	// BN_num_bytes leaves out leading zero bytes, so the hash covers the shortest form of the
	// secret; the client has to hash the same form to get the same key.
	std::vector<uint8_t> secretBytes(static_cast<size_t>(BN_num_bytes(secret)));
	BN_bn2bin(secret, secretBytes.data());
	// The key is in place before the answer goes out, so the client's first encrypted operation
	// can already be read. The answer itself is sent plain.
	if(Client* c = client(index))
	{
		c->key.assign(32, 0);
		SHA256(secretBytes.data(), secretBytes.size(), c->key.data());
	}
	std::vector<uint8_t> publicBytes(static_cast<size_t>(BN_num_bytes(pub)));
	BN_bn2bin(pub, publicBytes.data());
	// The public number is below the 96-byte prime, so filling up to 97 bytes always adds at least
	// one zero in front, which leaves its value unchanged.
	if(mOversizedKeys)
		publicBytes.insert(publicBytes.begin(), static_cast<size_t>(97) - publicBytes.size(), 0);
	Object answer(publicBytes.data(), 'b', 0, static_cast<int>(publicBytes.size()), true);
	sendMessage(index, message(7, 0, {{1, answer}}, true));
	BN_free(p); BN_free(g); BN_free(priv); BN_free(pub); BN_free(peer); BN_free(secret); BN_CTX_free(ctx);
}

// Join, leave and raise event are told apart by code; another code is answered with return code
// -2, encrypted if the request was. Parameters that fail to parse are dropped without an answer.
void LoopbackServer::handleOperation(int index, uint8_t const* payload, int size, bool encrypted)
{
	Helpers::DeSerializerImplementation in(payload, size);
	uchar code = in.readByte();
	short count = in.readShort();
	Hashtable parameters;
	for(short i=0; i<count && !in.hasFailed(); ++i)
	{
		Object key, value;
		in.popByte(key);
		in.pop(value);
		parameters.putImplementation(key, value);
	}
	Client* joinerState = client(index);
	if(in.hasFailed() || !joinerState)
		return;
	Client& c = *joinerState;
	if(code == 255)
	{
		JString room = ValueObject<JString>(parameters.getValue(uchar(255))).getDataCopy();
		std::string name;
		for(unsigned i=0; i<room.length(); ++i)
			name += static_cast<char>(room.cstr()[i]);
		// Leaving comes before the new room is looked up, because it may erase the old room: a
		// sole player joining the same name again finds a new room and becomes actor 1.
		if(!c.room.empty())
			leaveRoom(index, false);
		Room& r = mRooms[name];
		Client& joiner = c;
		joiner.room = name;
		// Actor numbers start at 1 and are not reused while the room lasts: if 1 and 2 join and 1
		// leaves, the next player is 3.
		joiner.actor = ++r.nextActor;
		r.members.push_back(index);
		// The joiner learns its own number from this answer before the join event, which it
		// receives as well, arrives.
		sendMessage(index, message(3, 255, {{254, ValueObject<int>(joiner.actor)}}, true));
		std::vector<int> actors;
		// Members always have a map entry, since dropClient takes a client out of its room before
		// sweep erases it. The pointer therefore needs no check.
		for(int m : r.members)
			actors.push_back(client(m)->actor);
		Object list(actors.data(), 'i', 0, static_cast<int>(actors.size()), true);
		std::vector<uint8_t> event = message(4, 255, {{254, ValueObject<int>(joiner.actor)}, {252, list}});
		for(int m : r.members)
			sendMessage(m, event);
	}
	else if(code == 254)
		leaveRoom(index, true);
	else if(code == 253)
	{
		if(c.room.empty())
			return;
		uchar eventCode = ValueObject<uchar>(parameters.getValue(uchar(244))).getDataCopy();
		Object const* data = parameters.getValue(uchar(245));
		std::vector<uint8_t> event = message(4, eventCode, {{245, data ? *data : Object()}, {254, ValueObject<int>(c.actor)}});
		// Nothing in this loop drops a client; a full receiver is only flagged. The member list
		// thus stays unchanged while it is walked.
		for(int m : mRooms[c.room].members)
			if(m != index && mHoldEvents)
			{
				// Held events count as output waiting for their receiver.
				Client* receiver = client(m);
				receiver->heldEventBytes += event.size();
				// With 1,000,000 bytes held after this event and 50,000 waiting in the output, the
				// sum passes 1,048,576: the event is not kept and the sweep drops the receiver.
				if(receiver->heldEventBytes + receiver->out.size() > kMaxPendingBytes)
					receiver->overflow = true;
				else
					mHeldEvents.emplace_back(m, event);
			}
			else if(m != index)
				sendMessage(m, event);
	}
	else
		sendMessage(index, message(3, code, {}, true, -2), encrypted);
}

void LoopbackServer::leaveRoom(int index, bool answer)
{
	Client* state = client(index);
	if(!state)
		return;
	Client& c = *state;
	// The answer goes out even when the client is in no room.
	if(answer)
		sendMessage(index, message(3, 254, {}, true));
	if(c.room.empty())
		return;
	Room& r = mRooms[c.room];
	int actor = c.actor;
	r.members.erase(std::remove(r.members.begin(), r.members.end(), index), r.members.end());
	std::string room;
	// The name is moved to a local because the client must stop belonging to the room now, while
	// the erase below still needs it. The actor number is saved above for the same reason.
	room.swap(c.room);
	c.actor = 0;
	if(r.members.empty())
	{
		// An empty room keeps nothing; its name may come again as a new room.
		mRooms.erase(room);
		return;
	}
	std::vector<int> actors;
	for(int m : r.members)
		actors.push_back(client(m)->actor);
	Object list(actors.data(), 'i', 0, static_cast<int>(actors.size()), true);
	std::vector<uint8_t> event = message(4, 254, {{254, ValueObject<int>(actor)}, {252, list}});
	for(int m : r.members)
		sendMessage(m, event);
}

// Wraps a message in a frame and queues it. It flags a full client instead of dropping it, so
// callers can keep references and loop over members or held events.
void LoopbackServer::sendMessage(int index, std::vector<uint8_t> const& plainMessage, bool encrypted)
{
	Client* state = client(index);
	if(!state || state->fd < 0 || state->overflow)
		return;
	Client& c = *state;
	std::vector<uint8_t> msg = plainMessage;
	// The first two bytes stay readable and the rest is replaced by its ciphertext; type 3 becomes
	// 0x83. The length below is therefore taken after encryption.
	if(encrypted && !c.key.empty())
	{
		std::vector<uint8_t> cipher = aes(c.key, plainMessage.data() + 2, static_cast<int>(plainMessage.size()) - 2, true);
		msg.resize(2);
		msg[1] |= 0x80;
		msg.insert(msg.end(), cipher.begin(), cipher.end());
	}
	std::vector<uint8_t> frame = {0xFB};
	putBig32(frame, static_cast<uint32_t>(msg.size() + 7));
	frame.push_back(0x00);
	frame.push_back(0x01);
	frame.insert(frame.end(), msg.begin(), msg.end());
	// Output piles up no further than the bound; held output is the test's own doing.
	if(!mHoldOutput && c.out.size() + frame.size() > kMaxPendingBytes)
	{
		c.overflow = true;
		return;
	}
	c.out.insert(c.out.end(), frame.begin(), frame.end());
	flush(index);
}

void LoopbackServer::flush(int index)
{
	Client* c = client(index);
	if(mHoldOutput || !c || c->fd < 0 || c->out.empty())
		return;
	// A single send may take part of the buffer; the rest waits for POLLOUT. MSG_NOSIGNAL turns a
	// write to a closed peer into an error instead of a SIGPIPE that would end the process.
	ssize_t n = send(c->fd, c->out.data(), c->out.size(), MSG_NOSIGNAL);
	if(n > 0)
		c->out.erase(c->out.begin(), c->out.begin() + n);
	touch();
}

void LoopbackServer::dropClient(int index)
{
	Client* state = client(index);
	if(!state || state->fd < 0)
		return;
	Client& c = *state;
	::close(c.fd);
	// Marked closed before leaving the room, so a second drop returns at once and nothing is sent
	// to the closed socket.
	c.fd = -1;
	c.closed = true;
	leaveRoom(index, false);
	// Everything it held goes now; the entry itself at the end of the round.
	std::vector<uint8_t>().swap(c.in);
	// Swapping with an empty vector gives the memory back, where clear would keep the capacity
	// that storedBytes counts.
	std::vector<uint8_t>().swap(c.out);
	std::deque<std::vector<uint8_t>>().swap(c.units);
	std::deque<std::vector<uint8_t>>().swap(c.plain);
	c.recordedBytes = c.plainBytes = c.heldEventBytes = 0;
	mHeldEvents.erase(std::remove_if(mHeldEvents.begin(), mHeldEvents.end(),
						  [index](std::pair<int, std::vector<uint8_t>> const& held) { return held.first == index; }),
		mHeldEvents.end());
	touch();
}

void LoopbackServer::record(std::deque<std::vector<uint8_t>>& kept, size_t& bytes, std::vector<uint8_t> const& unit)
{
	kept.push_back(unit);
	bytes += unit.size();
	// The oldest units go first, and the newest stays whatever its size.
	while(kept.size() > kRecordedUnits || (bytes > kRecordedBytes && kept.size() > 1))
	{
		bytes -= kept.front().size();
		kept.pop_front();
	}
}

// Gives copies. Closing a connection empties its record, so a caller that wants the units must
// read them before that.
std::vector<std::vector<uint8_t>> LoopbackServer::received(int connection)
{
	std::lock_guard<std::mutex> lock(mMutex);
	Client* c = client(connection);
	if(!c)
		return {};
	return std::vector<std::vector<uint8_t>>(c->units.begin(), c->units.end());
}

int LoopbackServer::connectionCount()
{
	std::lock_guard<std::mutex> lock(mMutex);
	// Counts each connection ever taken, closed ones too; the latest has this count minus one as
	// its number.
	return mConnections;
}

int LoopbackServer::openConnectionCount()
{
	std::lock_guard<std::mutex> lock(mMutex);
	int open = 0;
	for(auto const& entry : mClients)
		open += entry.second.fd >= 0 ? 1 : 0;
	return open;
}

size_t LoopbackServer::storedBytes()
{
	std::lock_guard<std::mutex> lock(mMutex);
	size_t bytes = 0;
	for(auto const& entry : mClients)
	{
		Client const& c = entry.second;
		bytes += c.in.capacity() + c.out.capacity() + c.recordedBytes + c.plainBytes + c.heldEventBytes;
	}
	return bytes;
}

void LoopbackServer::setIdleTimeout(int milliseconds)
{
	std::lock_guard<std::mutex> lock(mMutex);
	mIdleTimeoutMs = milliseconds;
}

void LoopbackServer::setClock(std::function<int64_t()> clock)
{
	std::lock_guard<std::mutex> lock(mMutex);
	mClock = std::move(clock);
	// The new clock may start anywhere, so old stamps would make clients look far too old or too
	// young; all start afresh.
	for(auto& entry : mClients)
		entry.second.lastUnit = entry.second.lastTraffic = now();
}

int LoopbackServer::pingsAnswered()
{
	std::lock_guard<std::mutex> lock(mMutex);
	return mPingsAnswered;
}

void LoopbackServer::setAnswerPings(bool answer)
{
	// Unanswered pings still count as units, so the idle time-out does not close their sender.
	std::lock_guard<std::mutex> lock(mMutex);
	mAnswerPings = answer;
}

void LoopbackServer::setHoldOutput(bool hold)
{
	std::lock_guard<std::mutex> lock(mMutex);
	// Ending the hold sends nothing by itself: waiting output goes with the next flush, and the
	// bound on it applies again.
	mHoldOutput = hold;
}

int LoopbackServer::heldBytes(int connection)
{
	std::lock_guard<std::mutex> lock(mMutex);
	Client* c = client(connection);
	return c ? static_cast<int>(c->out.size()) : 0;
}

void LoopbackServer::releaseBytes(int connection, int count)
{
	std::lock_guard<std::mutex> lock(mMutex);
	Client* c = client(connection);
	// Sends past the hold, which flush would obey, and no more than is waiting: with 30 bytes
	// held, a count of 4 lets out the first 4, so a frame can be delivered in pieces.
	size_t n = c ? std::min(c->out.size(), static_cast<size_t>(count)) : 0;
	if(!c || c->fd < 0 || !n)
		return;
	ssize_t sent = send(c->fd, c->out.data(), n, MSG_NOSIGNAL);
	if(sent > 0)
		c->out.erase(c->out.begin(), c->out.begin() + sent);
	touch();
}

void LoopbackServer::closeConnection(int connection)
{
	std::lock_guard<std::mutex> lock(mMutex);
	dropClient(connection);
}

void LoopbackServer::setHoldEvents(bool hold)
{
	std::lock_guard<std::mutex> lock(mMutex);
	mHoldEvents = hold;
	if(hold)
		return;
	// Sending does not drop clients; a drop would remove entries from this very list while it is
	// being walked.
	for(auto const& held : mHeldEvents)
		sendMessage(held.first, held.second);
	mHeldEvents.clear();
	for(auto& entry : mClients)
		entry.second.heldEventBytes = 0;
	touch();
}

int LoopbackServer::closeRoom(std::string const& room)
{
	std::lock_guard<std::mutex> lock(mMutex);
	auto it = mRooms.find(room);
	if(it == mRooms.end())
		return 0;
	// Dropping a player takes it out of the members.
	std::vector<int> members = it->second.members;
	// Dropping the last member erases the room and invalidates the iterator, so only the copy is
	// used from here on.
	for(int m : members)
		dropClient(m);
	return static_cast<int>(members.size());
}

void LoopbackServer::sendRaw(int connection, std::vector<uint8_t> const& bytes)
{
	std::lock_guard<std::mutex> lock(mMutex);
	Client* c = client(connection);
	if(!c || c->fd < 0)
		return;
	// The bytes go in as given, without frame or encryption, so malformed input can be sent too.
	// They queue behind earlier output and obey the hold.
	c->out.insert(c->out.end(), bytes.begin(), bytes.end());
	flush(connection);
}

}

namespace rltest {

void LoopbackServer::setOversizedKeys(bool oversized)
{
	std::lock_guard<std::mutex> lock(mMutex);
	mOversizedKeys = oversized;
}

std::vector<std::vector<uint8_t>> LoopbackServer::decrypted(int connection)
{
	std::lock_guard<std::mutex> lock(mMutex);
	Client* c = client(connection);
	if(!c)
		return {};
	// Holds one entry per encrypted operation that arrived after a key was agreed, starting at the
	// operation code, with the oldest discarded past the record limits.
	return std::vector<std::vector<uint8_t>>(c->plain.begin(), c->plain.end());
}

}
