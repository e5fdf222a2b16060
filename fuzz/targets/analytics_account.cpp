// The machine-id file the analytics account's device id is made from.
#include "FuzzTarget.h"
#include "linux/GameAnalyticsAccount.h"

#include <sstream>

E2D_FUZZ_TARGET(analytics_account)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    readMachineIdentity(in);
    return 0;
}
