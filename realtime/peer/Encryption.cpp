/*
 * Does the cryptography of the payload encryption with OpenSSL: hashing, AES in both directions
 * and the two halves of a Diffie-Hellman exchange. makeKeyPair comes first and gives a private
 * exponent and the public key to send. deriveSecret later combines that exponent with the public
 * key of the other side and hashes the result into the 32-byte key that encrypt and decrypt take.
 * Nothing is kept between calls, so the caller holds the keys and releases the buffers it
 * receives.
 */
#include "realtime/peer/Encryption.h"
#include "realtime/common/MemoryManagement.h"
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <cstring>

namespace Relay { namespace Realtime { namespace Internal {

using namespace Common;

namespace {
// The 768-bit group of RFC 2409, section 6.1; generator 22.
const unsigned char PRIME[Encryption::PRIME_SIZE] = {
	0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC9, 0x0F, 0xDA, 0xA2, 0x21, 0x68, 0xC2, 0x34,
	0xC4, 0xC6, 0x62, 0x8B, 0x80, 0xDC, 0x1C, 0xD1, 0x29, 0x02, 0x4E, 0x08, 0x8A, 0x67, 0xCC, 0x74,
	0x02, 0x0B, 0xBE, 0xA6, 0x3B, 0x13, 0x9B, 0x22, 0x51, 0x4A, 0x08, 0x79, 0x8E, 0x34, 0x04, 0xDD,
	0xEF, 0x95, 0x19, 0xB3, 0xCD, 0x3A, 0x43, 0x1B, 0x30, 0x2B, 0x0A, 0x6D, 0xF2, 0x5F, 0x14, 0x37,
	0x4F, 0xE1, 0x35, 0x6D, 0x6D, 0x51, 0xC2, 0x45, 0xE4, 0x85, 0xB5, 0x76, 0x62, 0x5E, 0x7E, 0xC6,
	0xF4, 0x4C, 0x42, 0xE9, 0xA6, 0x3A, 0x36, 0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const unsigned long GENERATOR = 22;

// Gives the shortest big-endian form, so the length varies with the value. Zero has no bytes at
// all: size is then 0, but one byte is still allocated so that the pointer is valid.
unsigned char* toBytes(BIGNUM const* n, int* size)
{
	*size = BN_num_bytes(n);
	unsigned char* bytes = MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(*size > 0 ? *size : 1));
	BN_bn2bin(n, bytes);
	return bytes;
}
}

unsigned char const* Encryption::prime()
{
	return PRIME;
}

// hash must have room for 32 bytes.
void Encryption::calculateSHA256Hash(unsigned char const* data, int size, unsigned char* hash)
{
	// A negative size is hashed as empty input; cast to size_t it would become a huge length.
	SHA256(data, static_cast<size_t>(size > 0 ? size : 0), hash);
}

int Encryption::encrypt(unsigned char const* data, int size, unsigned char const* key, unsigned char** out, int* outSize)
{
	return doCipher(0, data, size, key, out, outSize);
}

int Encryption::decrypt(unsigned char const* data, int size, unsigned char const* key, unsigned char** out, int* outSize)
{
	return doCipher(1, data, size, key, out, outSize);
}

// Operation 0 encrypts and 1 decrypts. The result is 1 on success and 0 on failure, and after a
// failure out is null, so there is nothing to release.
int Encryption::doCipher(unsigned int operation, unsigned char const* data, int size, unsigned char const* key,
	unsigned char** out, int* outSize)
{
	*out = nullptr;
	*outSize = 0;
	// Padded CBC data is a whole number of 16-byte blocks and at least one, so other sizes are
	// refused before decrypting. Encrypting accepts size 0, which gives one block of padding.
	if(size < 0 || (operation == 1 && (size == 0 || size % 16)))
		return 0;
	unsigned char iv[16] = {0};
	EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
	if(!ctx)
		return 0;
	// Padding adds 1 to 16 bytes: 20 bytes need (20 / 16 + 1) * 16 = 32, and 16 bytes need 32 as
	// well, because a full block is added.
	int capacity = operation == 0 ? (size / 16 + 1) * 16 : size;
	unsigned char* buffer = MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(capacity));
	int written = 0, last = 0;
	// The chain stops at the first step that fails. The final step writes behind the bytes of the
	// update step and, when decrypting, checks the padding, so a wrong key usually shows up there.
	int ok = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv, operation == 0 ? 1 : 0)
		&& EVP_CipherUpdate(ctx, buffer, &written, data, size)
		&& EVP_CipherFinal_ex(ctx, buffer + written, &last);
	EVP_CIPHER_CTX_free(ctx);
	if(!ok)
	{
		MemoryManagement::deallocateArray(buffer);
		return 0;
	}
	*out = buffer;
	// Decrypted: the content without its padding.
	*outSize = written + last;
	return 1;
}

bool Encryption::makeKeyPair(unsigned char** privateKey, int* privateSize, unsigned char** publicKey, int* publicSize)
{
	*privateKey = *publicKey = nullptr;
	BIGNUM* p = BN_bin2bn(PRIME, PRIME_SIZE, nullptr);
	BIGNUM* g = BN_new();
	BIGNUM* priv = BN_new();
	BIGNUM* pub = BN_new();
	BN_CTX* ctx = BN_CTX_new();
	// The pointers are tested before the arithmetic uses them. A zero exponent is refused because
	// it would give the public key 1, which deriveSecret rejects on the other side.
	bool ok = p && g && priv && pub && ctx && BN_set_word(g, GENERATOR)
		&& BN_priv_rand(priv, PRIVATE_KEY_BITS, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) && !BN_is_zero(priv)
		&& BN_mod_exp(pub, g, priv, p, ctx);
	if(ok)
	{
		*privateKey = toBytes(priv, privateSize);
		*publicKey = toBytes(pub, publicSize);
	}
	// This cleanup serves success and failure alike, since the OpenSSL free functions accept null
	// for a number that could not be created.
	BN_clear_free(priv);
	BN_free(pub);
	BN_free(g);
	BN_free(p);
	BN_CTX_free(ctx);
	return ok;
}

bool Encryption::deriveSecret(unsigned char const* privateKey, int privateSize, unsigned char const* peerPublic, int peerSize,
	unsigned char* key)
{
	BIGNUM* p = BN_bin2bn(PRIME, PRIME_SIZE, nullptr);
	BIGNUM* priv = BN_bin2bn(privateKey, privateSize, nullptr);
	BIGNUM* peer = BN_bin2bn(peerPublic, peerSize, nullptr);
	// Becomes prime-1 below, the exclusive upper bound for the public key of the other side.
	BIGNUM* limit = BN_dup(p);
	BIGNUM* secret = BN_new();
	BN_CTX* ctx = BN_CTX_new();
	// Keys of 0, 1 and prime-1 (or beyond) would give a secret anyone can guess.
	bool ok = p && priv && peer && limit && secret && ctx && BN_sub_word(limit, 1)
		&& BN_cmp(peer, BN_value_one()) > 0 && BN_cmp(peer, limit) < 0
		&& BN_mod_exp(secret, peer, priv, p, ctx);
	if(ok)
	{
		int size = 0;
		unsigned char* bytes = toBytes(secret, &size);
		// toBytes drops leading zero bytes, so the other side must hash the secret in the same
		// shortest form to arrive at the same key.
		calculateSHA256Hash(bytes, size, key);
		std::memset(bytes, 0, static_cast<size_t>(size));
		MemoryManagement::deallocateArray(bytes);
	}
	BN_clear_free(secret);
	BN_clear_free(priv);
	BN_free(peer);
	BN_free(limit);
	BN_free(p);
	BN_CTX_free(ctx);
	return ok;
}

} } }
