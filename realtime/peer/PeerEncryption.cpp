#include "realtime/peer/PeerBase.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/peer/Encryption.h"
#include <cstring>

namespace Relay { namespace Realtime { namespace Internal {

using namespace Common;

namespace { const unsigned char CLIENT_KEY = 1; }

bool PeerBase::establishEncryption()
{
	return opExchangeKeysForEncryption();
}

bool PeerBase::opExchangeKeysForEncryption()
{
	unsigned char* privateKey = nullptr;
	unsigned char* publicKey = nullptr;
	int privateSize = 0, publicSize = 0;
	if(!Encryption::makeKeyPair(&privateKey, &privateSize, &publicKey, &publicSize))
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"failed: no key pair could be made");
		return false;
	}
	if(mPrivateKey)
		std::memset(mPrivateKey, 0, static_cast<size_t>(mPrivateKeyLength));
	MemoryManagement::deallocateArray(mPrivateKey);
	mPrivateKey = privateKey;
	mPrivateKeyLength = privateSize;
	mIsEncryptionAvailable = false;
	Dictionary<unsigned char, Object> parameters;
	parameters.getHashtable().put(CLIENT_KEY, ValueObject<unsigned char const*>(publicKey, static_cast<short>(publicSize)));
	MemoryManagement::deallocateArray(publicKey);
	OperationRequest request(0, parameters);
	return opCustom(&request, true, 0, false, MessageType::INTERNAL_OPERATION);
}

void PeerBase::deriveSharedKey(OperationResponse const* response)
{
	if(response->getReturnCode() != 0)
	{
		mListener.onStatusChanged(StatusCode::ENCRYPTION_FAILED);
		return;
	}
	ValueObject<unsigned char*> serverKey(response->getParameterForCode(CLIENT_KEY));
	int size = serverKey.getDataAddress() ? serverKey.getSizes()[0] : 0;
	if(!serverKey.getDataAddress() || size > Encryption::PRIME_SIZE || !mPrivateKey)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"establishing encryption keys failed. Server's public key is NULL or has an unexpected size. Keysize is %d", size);
		mListener.onStatusChanged(StatusCode::ENCRYPTION_FAILED);
		return;
	}
	unsigned char* secret = MemoryManagement::allocateArray<unsigned char>(Encryption::SECRET_KEY_SIZE);
	if(!Encryption::deriveSecret(mPrivateKey, mPrivateKeyLength, *serverKey.getDataAddress(), size, secret))
	{
		MemoryManagement::deallocateArray(secret);
		RL_LOG(mLogger, DebugLevel::ERRORS, L"establishing encryption keys failed. Server's public key is out of range");
		mListener.onStatusChanged(StatusCode::ENCRYPTION_FAILED);
		return;
	}
	if(mSecretKey)
		std::memset(mSecretKey, 0, Encryption::SECRET_KEY_SIZE);
	MemoryManagement::deallocateArray(mSecretKey);
	mSecretKey = secret;
	mIsEncryptionAvailable = true;
	mListener.onStatusChanged(StatusCode::ENCRYPTION_ESTABLISHED);
}

unsigned char* PeerBase::encryptPayload(unsigned char const* plain, int size, int* cipherSize) const
{
	unsigned char* out = nullptr;
	if(!mSecretKey)
		return nullptr;
	Encryption::encrypt(plain, size, mSecretKey, &out, cipherSize);
	return out;
}

unsigned char* PeerBase::decryptPayload(unsigned char const* cipher, int size, int* plainSize) const
{
	unsigned char* out = nullptr;
	if(!mSecretKey)
		return nullptr;
	Encryption::decrypt(cipher, size, mSecretKey, &out, plainSize);
	return out;
}

} } }
