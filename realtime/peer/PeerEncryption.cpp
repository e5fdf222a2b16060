#include "realtime/peer/PeerBase.h"

namespace Relay { namespace Realtime { namespace Internal {

using namespace Common;

bool PeerBase::establishEncryption()
{
	return opExchangeKeysForEncryption();
}

bool PeerBase::opExchangeKeysForEncryption()
{
	RL_LOG(mLogger, DebugLevel::ERRORS, L"failed: key exchange is not available");
	return false;
}

void PeerBase::deriveSharedKey(OperationResponse const*)
{
}

unsigned char* PeerBase::encryptPayload(unsigned char const*, int, int*) const
{
	return nullptr;
}

unsigned char* PeerBase::decryptPayload(unsigned char const*, int, int*) const
{
	return nullptr;
}

} } }
