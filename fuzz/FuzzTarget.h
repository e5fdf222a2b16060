#pragma once
// One reader of outside bytes driven by arbitrary input. Each target file is built two
// ways: alone into a libFuzzer binary (E2D_FUZZ_LIBFUZZER set: the macro names the entry
// libFuzzer calls), and with every other target into the regression runner, which feeds
// each target every file of its regression corpus (fuzz/corpus/<name>/).
#include <cstddef>
#include <cstdint>

namespace e2dfuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

// Registers a target with the regression runner (defined there).
struct Registration {
    Registration(const char* name, Entry entry);
};

// The entry of a registered target, or null (the regression runner's, for tests of a target).
Entry registeredEntry(const char* name);

} // namespace e2dfuzz

#ifdef E2D_FUZZ_LIBFUZZER
#define E2D_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
#define E2D_FUZZ_TARGET(name)                                                                                          \
    static int e2dFuzz_##name(const uint8_t* data, size_t size);                                                       \
    static const e2dfuzz::Registration e2dFuzzRegistration_##name(#name, &e2dFuzz_##name);                             \
    static int e2dFuzz_##name(const uint8_t* data, size_t size)
#endif
