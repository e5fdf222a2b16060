/*
 * Checks the encryption primitives on their own, then the key exchange and an encrypted operation
 * between a LitePeer and a loopback server. The first tests call Encryption directly and free the
 * buffers it returns. The fixture tests connect, establish encryption and wait for the statuses
 * that the Keys listener records, then inspect the raw frames and the decrypted payloads kept by
 * the server.
 */
#include <gtest/gtest.h>
#include <openssl/sha.h>
#include "LoopbackServer.h"
#include "realtime/common/Clock.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/lite/LitePeer.h"
#include "realtime/peer/Encryption.h"

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Realtime::Internal;
using namespace Relay::Lite;
using rltest::LoopbackServer;

namespace {
typedef unsigned char uchar;

struct Keys : RealtimeListener
{
	std::vector<int> statuses;
	std::vector<std::pair<int, int>> responses;
	void debugReturn(DebugLevel::DebugLevel, JString const&) override {}
	void onOperationResponse(OperationResponse const& r) override { responses.emplace_back(r.getOperationCode(), r.getReturnCode()); }
	void onStatusChanged(int s) override { statuses.push_back(s); }
	void onEvent(EventData const&) override {}
	bool has(int s) const { return std::find(statuses.begin(), statuses.end(), s) != statuses.end(); }
};
}

TEST(Encryption, cipherSizesAndRoundTrip)
{
	uchar key[32] = {1, 2, 3};
	uchar data[32] = {0};
	// Padding adds 1 to 16 bytes to fill a 16-byte block, so 15 becomes 16 while 16 becomes 32 and
	// an empty input still gives 16.
	struct { int size, cipher; } cases[] = {{16, 32}, {15, 16}, {0, 16}, {17, 32}, {32, 48}};
	for(auto& c : cases)
	{
		uchar* cipher = nullptr;
		int cipherSize = 0;
		Encryption::encrypt(data, c.size, key, &cipher, &cipherSize);
		ASSERT_NE(cipher, nullptr);
		EXPECT_EQ(cipherSize, c.cipher) << c.size;
		uchar* plain = nullptr;
		int plainSize = 0;
		Encryption::decrypt(cipher, cipherSize, key, &plain, &plainSize);
		ASSERT_NE(plain, nullptr);
		EXPECT_EQ(plainSize, c.size);
		MemoryManagement::deallocateArray(plain);
		uchar other[32] = {9};
		Encryption::decrypt(cipher, cipherSize, other, &plain, &plainSize);
		MemoryManagement::deallocateArray(plain); // a wrong key fails the padding check or yields noise
		MemoryManagement::deallocateArray(cipher);
	}
	uchar* none = nullptr;
	int noneSize = 0;
	Encryption::decrypt(data, 15, key, &none, &noneSize);
	EXPECT_EQ(none, nullptr);
}

TEST(Encryption, secretIsHashedWithoutLeadingZeros)
{
	// With a private exponent of 1 the secret is the peer's key itself.
	uchar one[] = {1};
	// Leading zero bytes are dropped before hashing: SHA-256 runs over 12 34, not 00 12 34.
	uchar peer[] = {0x00, 0x12, 0x34};
	uchar key[32], expected[32];
	ASSERT_TRUE(Encryption::deriveSecret(one, 1, peer, 3, key));
	uchar trimmed[] = {0x12, 0x34};
	SHA256(trimmed, 2, expected);
	EXPECT_EQ(std::memcmp(key, expected, 32), 0);
	uchar small[] = {1};
	// A peer key of 1, or of the prime itself, is refused: its powers modulo the prime are 1 or 0
	// whatever the private exponent.
	EXPECT_FALSE(Encryption::deriveSecret(one, 1, small, 1, key));
	EXPECT_FALSE(Encryption::deriveSecret(one, 1, Encryption::prime(), Encryption::PRIME_SIZE, key));

	uchar* priv = nullptr;
	uchar* pub = nullptr;
	int privSize = 0, pubSize = 0;
	ASSERT_TRUE(Encryption::makeKeyPair(&priv, &privSize, &pub, &pubSize));
	EXPECT_LE(privSize, 20);
	EXPECT_LE(pubSize, 96);
	EXPECT_NE(pub[0], 0);
	MemoryManagement::deallocateArray(priv);
	MemoryManagement::deallocateArray(pub);
}

class EncryptedPeer : public ::testing::Test
{
protected:
	bool pump(std::function<bool()> done) { return server.pumpUntil([&] { peer.service(); }, done); }
	void connect()
	{
		// A failed ASSERT in this helper leaves connect, not the test that called it.
		ASSERT_TRUE(peer.connect(JString(server.address().c_str())));
		ASSERT_TRUE(pump([&] { return listener.has(StatusCode::CONNECT); }));
	}
	// The peer is constructed with the listener, so it is declared last: it is then built after
	// the listener and destroyed before it.
	LoopbackServer server;
	Keys listener;
	LitePeer peer{listener, ConnectionProtocol::TCP};
};

TEST_F(EncryptedPeer, exchangeThenEncryptedOperationBothWays)
{
	EXPECT_FALSE(peer.establishEncryption()); // not connected
	connect();
	ASSERT_TRUE(peer.establishEncryption());
	ASSERT_TRUE(pump([&] { return listener.has(StatusCode::ENCRYPTION_ESTABLISHED); }));
	EXPECT_TRUE(peer.getIsEncryptionAvailable());
	// The request: internal operation 0 with one byte array under key 1.
	bool sawRequest = false;
	// After the 9 header bytes come the operation code, a 16-bit count, the key, the type 'x', a
	// 32-bit length and the array's bytes, which begin at index 18.
	for(auto const& u : server.received(0))
		if(u.size() > 9 && u[0] == 0xFB && u[8] == 0x06)
		{
			EXPECT_EQ(u[9], 0);
			EXPECT_EQ(u[10], 0);
			EXPECT_EQ(u[11], 1);
			EXPECT_EQ(u[12], 1);
			EXPECT_EQ(u[13], 'x');
			int length = (u[14] << 24) | (u[15] << 16) | (u[16] << 8) | u[17];
			EXPECT_LE(length, 96);
			EXPECT_EQ(u.size(), static_cast<size_t>(18 + length));
			sawRequest = true;
		}
	EXPECT_TRUE(sawRequest);

	Dictionary<uchar, Object> parameters;
	parameters.getHashtable().put(uchar(1), "secret");
	ASSERT_TRUE(peer.opCustom(OperationRequest(1, parameters), true, 0, true));
	ASSERT_TRUE(pump([&] { return !listener.responses.empty(); }));
	EXPECT_EQ(listener.responses.back(), std::make_pair(1, -2)); // answered encrypted, read back
	std::vector<uint8_t> frame;
	// 0x82 at index 8 marks the encrypted request here; behind the 9 plain bytes there are whole
	// 16-byte blocks.
	for(auto const& u : server.received(0))
		if(u.size() > 9 && u[0] == 0xFB && u[8] == 0x82)
			frame = u;
	ASSERT_FALSE(frame.empty());
	EXPECT_EQ((frame.size() - 9) % 16, 0u);
	ASSERT_EQ(server.decrypted(0).size(), 1u);
	// Operation code 1, count 00 01, key 1, then 's' with length 00 06 and the text: 13 bytes,
	// which pad to one block of 16.
	std::vector<uint8_t> expected = {1, 0, 1, 1, 's', 0, 6, 's', 'e', 'c', 'r', 'e', 't'};
	EXPECT_EQ(server.decrypted(0)[0], expected);

	// A new connection forgets the key.
	peer.disconnect();
	connect();
	EXPECT_FALSE(peer.getIsEncryptionAvailable());
	EXPECT_FALSE(peer.opCustom(OperationRequest(1, parameters), true, 0, true));
}

TEST_F(EncryptedPeer, oversizedServerKeyFails)
{
	server.setOversizedKeys(true);
	connect();
	// The call succeeds before the server's key has been judged; a bad one is reported later as a
	// status.
	ASSERT_TRUE(peer.establishEncryption());
	ASSERT_TRUE(pump([&] { return listener.has(StatusCode::ENCRYPTION_FAILED); }));
	EXPECT_FALSE(peer.getIsEncryptionAvailable());
	EXPECT_FALSE(listener.has(StatusCode::ENCRYPTION_ESTABLISHED));
}
