// Every test of this binary runs with its save store in a temporary folder.
#include "../../SaveStoreSandbox.h"

namespace {
const auto* const kSandbox = ::testing::AddGlobalTestEnvironment(new SaveStoreSandbox("tabledata-tests"));
}
