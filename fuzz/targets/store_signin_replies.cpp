// The store platform's answers to the sign-in sheet.
#include "FuzzTarget.h"
#include "linux/StoreSignInReplies.h"

E2D_FUZZ_TARGET(store_signin_replies)
{
    storeplatform::readSignInReply(reinterpret_cast<const char*>(data), size);
    return 0;
}
