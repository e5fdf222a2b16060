// benchmarks: the engine's benchmarks (see README.md beside this file). Sprites beside SDL2's
// renderer and SFML, a crowded battle frame, a headless level's speed, scene-file reads and a
// first launch of the game program;
// one JSON-lines record per measurement, a short table on standard output.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "2d/Director.h"
#include "BattleBench.h"
#include "BenchOptions.h"
#include "BenchReport.h"
#include "FillBench.h"
#include "LaunchBench.h"
#include "SceneBench.h"
#include "SpriteRace.h"
#include "base/AutoreleasePool.h"
#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "platform/GLView.h"
#include "platform/linux/FileUtilsLinux.h"
#include "platform/linux/SDLSurfaceView.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "shell/ScreenRegistry.h"

namespace {

bool isFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

int main(int argc, char** argv)
{
    bench::Options options = bench::defaultOptions(E2D_BENCH_RESOURCES, E2D_GAME_RESOURCES);
    options.gameProgram = E2D_GAME_PROGRAM;
    std::string error;
    if (!bench::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        if (error == "help") {
            std::fputs(bench::usage().c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "benchmarks: %s\n%s", error.c_str(), bench::usage().c_str());
        return 2;
    }
    for (const std::string& folder : {options.benchResources, options.gameResources})
        if (!isFolder(folder)) {
            std::fprintf(
                stderr, "benchmarks: no resource folder at %s (build the bench target first)\n", folder.c_str());
            return 1;
        }

    // The C library's allocator otherwise adapts its thresholds to what the process has freed
    // so far: the driver's large per-frame blocks were mapped and unmapped anew (with a page
    // fault per page touched) in whichever case ran first, which then cost up to ten times
    // the same case run later. Fixed thresholds start every case alike.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);

    // A save store of its own: the battles must not read or change the player's.
    char folder[] = "/tmp/bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("benchmarks: temporary folder");
        return 1;
    }
    setenv("XDG_DATA_HOME", (std::string(folder) + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (std::string(folder) + "/cache").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Shaders compile the same way every run: no cache from an earlier one.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    e2d::FileUtilsLinux::setBundleRoots({options.benchResources, options.gameResources});

    bench::Report report(options.out);
    if (!report.ok()) {
        std::fprintf(stderr, "benchmarks: cannot write the output file %s\n", options.out.c_str());
        return 2;
    }

    std::string notice, why;
    if (!e2d::SDLSurfaceView::startVideo(&notice, &why)) {
        std::fprintf(stderr, "benchmarks: %s\n", why.c_str());
        return 1;
    }
    const bool depthStencil = bench::wantsDepthStencil(options);
    const bool onWindow = bench::wantsDepthStencilOnWindow(options);
    e2d::SDLSurfaceView* surface = e2d::SDLSurfaceView::create(e2d::Rect(0, 0, 1136, 640),
        !depthStencil  ? 0u
            : onWindow ? e2d::SDLSurfaceView::kWindowDepth24Stencil8
                       : e2d::SDLSurfaceView::kDepthStencilOffscreen);
    if (!surface) {
        std::fprintf(stderr, "benchmarks: cannot open the window (see the lines above)\n");
        return 1;
    }
    surface->retain();
    SDL_GL_SetSwapInterval(0);
    e2d::Director* director = e2d::Director::getInstance();
    e2d::GLView* view = e2d::GLView::createWithEAGLView(surface);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(1136, 640, e2d::ResolutionPolicy::FIXED_WIDTH);
    director->setDisplayStats(false);
    screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
    UserData::getInstance();
    GameConfig::getInstance();

    report.setMachine(bench::readMachine(true));
    const bench::Machine& machine = report.machine();
    report.line("benchmarks: %u cores, %s, %s, llvmpipe threads %s, %s build%s; video driver %s, %s", machine.cores,
        machine.glRenderer.c_str(), machine.glVersion.c_str(), machine.llvmpipeThreads.c_str(),
        machine.buildType.c_str(), machine.scopedTimers ? ", scoped timers on" : "", surface->getVideoDriver(),
        !depthStencil  ? "no depth or stencil buffer"
            : onWindow ? "depth and stencil on the window itself"
                       : "the game's window (depth and stencil in an offscreen target for the frames that clip)");
    report.write(bench::Record("machine", "start")
                     .set("video_driver", surface->getVideoDriver())
                     .set("depth_stencil", depthStencil)
                     .set("depth_stencil_on_window", onWindow)
                     .set("sfml_built_in", bench::sfmlBuiltIn()));

    const std::vector<std::string> textures = {
        "bench_sprite_0.png", "bench_sprite_1.png", "bench_sprite_2.png", "bench_sprite_3.png"};
    for (const std::string& name : options.benchmarks) {
        if (name == "sprites")
            bench::runSpriteBenchmark(options, report, surface, textures);
        else if (name == "battle")
            bench::runBattleFrameBenchmark(options, report);
        else if (name == "fill")
            bench::runFillBenchmark(options, report);
        else if (name == "headless")
            bench::runHeadlessBenchmark(options, report);
        else if (name == "scene")
            bench::runSceneBenchmark(options, report);
        else if (name == "launch")
            bench::runLaunchBenchmark(options, report);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    report.line("benchmarks: records in %s", options.out.c_str());

    director->end();
    director->mainLoop();
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    surface->release();
    e2d::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
