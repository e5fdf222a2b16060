// The whole binary's save store, settings and caches live in a temporary folder.
#include "../../SaveStoreSandbox.h"

namespace {
const auto* const kSandbox = ::testing::AddGlobalTestEnvironment(new SaveStoreSandbox("lobby-tests"));
}
