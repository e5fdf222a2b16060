#pragma once
// Digest and cipher of the payload encryption, and the key-exchange group arithmetic.
namespace Relay { namespace Realtime { namespace Internal {

class Encryption
{
public:
	static const int SECRET_KEY_SIZE = 32;
	static const int PRIME_SIZE = 96;
	static const int PRIVATE_KEY_BITS = 160;

	static void calculateSHA256Hash(unsigned char const* data, int size, unsigned char* hash);
	// AES-256-CBC, zero IV, PKCS#7 padding; the output comes from the client's allocator.
	static int encrypt(unsigned char const* data, int size, unsigned char const* key, unsigned char** out, int* outSize);
	static int decrypt(unsigned char const* data, int size, unsigned char const* key, unsigned char** out, int* outSize);

	// A fresh private exponent from a secure source and its public key, both big-endian
	// without leading zero bytes. False when the random source or the arithmetic fails.
	static bool makeKeyPair(unsigned char** privateKey, int* privateSize, unsigned char** publicKey, int* publicSize);
	// SHA-256 of (peerPublic ^ privateKey mod prime) into key; false for a key outside 2 .. prime-2.
	static bool deriveSecret(unsigned char const* privateKey, int privateSize, unsigned char const* peerPublic, int peerSize,
		unsigned char* key);
	static unsigned char const* prime();
private:
	static int doCipher(unsigned int operation, unsigned char const* data, int size, unsigned char const* key,
		unsigned char** out, int* outSize);
};

} } }
