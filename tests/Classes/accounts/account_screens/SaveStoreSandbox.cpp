// The whole binary's save store, settings, data folder and caches live in a temporary folder.
#include "../../SaveStoreSandbox.h"

namespace {
const auto* const kSandbox = ::testing::AddGlobalTestEnvironment(new SaveStoreSandbox("account-screens-tests"));
}
