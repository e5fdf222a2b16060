// The largest single request for memory this process made since the last reset, whoever asked
// (the decoders' own libraries too): to show what a decoder allocates from a file's claims.
#pragma once

#include <cstddef>

namespace e2dtest {

void resetLargestAllocation();
size_t largestAllocation();

} // namespace e2dtest
