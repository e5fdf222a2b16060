// The replies the account screens read.
#include "FuzzTarget.h"
#include "accounts/StoryboardReplies.h"

E2D_FUZZ_TARGET(storyboard_replies)
{
    storyboard::readReply(reinterpret_cast<const char*>(data), size);
    return 0;
}
