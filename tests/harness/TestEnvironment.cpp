// Compiled into every test binary (not through the harness library, whose unreferenced
// members the linker would drop): the process environment every test expects, set
// before main, and the sanitizers' defaults, which their runtimes read at start-up.
#include <cstdlib>

namespace {

// Read by this binary's sanitizer runtime through __asan_default_options below, and given to the
// programs the tests start (the game, the servers, the tools) through the environment: the
// journey's game allocates like the tests, and took a third longer with the runtime's defaults.
const char* const kAsanOptions =
    "intercept_tls_get_addr=0:allocator_release_to_os_interval_ms=-1:quarantine_size_mb=64:malloc_context_size=10";

struct TestEnvironment {
    TestEnvironment() {
        setenv("ASAN_OPTIONS", kAsanOptions, 0);
        // No sound card and no display here: OpenAL-soft and SDL must not look for them.
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The software rasteriser draws on the calling thread: the same pixels, one thread per
        // GL test instead of a pool. Its compiled shaders are kept in the build folder, not in
        // $HOME: compiling them again for each GL context was a third of a screen test's time.
        setenv("LP_NUM_THREADS", "0", 0);
        // A scene file the screen flow does not list, opened by the game or by a test, fails.
        setenv("E2D_SCREEN_FLOW_CHECK", "fail", 0);
#ifdef E2D_BINARY_DIR
        setenv("MESA_SHADER_CACHE_DIR", E2D_BINARY_DIR "/mesa-shader-cache", 0);
#else // the fuzz targets, built without the test paths, draw nothing
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#endif
    }
};

const TestEnvironment kEnvironment;

}  // namespace

extern "C" {

// The address sanitizer's tracking of dynamically loaded libraries' thread-local blocks
// records bogus ranges for one of the GL stack's libraries, and the leak checker then
// crashes reading them at exit ("Tracer caught signal 11"). Without that tracking those
// blocks are not scanned; what they hold belongs to system libraries on the leak list.
// The tests allocate and free many large buffers (images, textures, vertex data): returning freed
// pages to the system, a quarantine of the default 256 MB and 30-frame allocation stacks made up
// about a fifth of the test run's time. Freed memory still waits in a 64 MB quarantine, and a
// report's stacks keep their innermost ten frames.
const char* __asan_default_options() { return kAsanOptions; }

const char* __lsan_default_options() {
    return "suppressions=" E2D_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

}
