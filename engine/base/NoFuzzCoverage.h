#pragma once
// Leaves a function out of the fuzzers' coverage: a reader's loop over every pixel or sample,
// whose counters and traced comparisons tell the fuzzer nothing about the bytes it was given but
// cost more than the loop's own work. Only clang builds the fuzzers.
#if defined(__clang__)
#define E2D_NO_FUZZ_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define E2D_NO_FUZZ_COVERAGE
#endif
