// The Linux application shell: makes the application object, opens the game window (or an
// offscreen surface where no display exists) and drives the frame loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppDelegate.h"
#include "linux/AppController.h"
#include "base/Director.h"
#include "base/Log.h"
#include "platform/Application.h"
#include "platform/GLView.h"
#include "platform/linux/DisplayLoop.h"
#include "platform/linux/SDLSurfaceView.h"
#include "platform/linux/ScreenshotWriter.h"

namespace {

struct Options {
    long frames = -1;  // -1: run until the window closes
    std::string screenshot;
};

bool parseOptions(int argc, char** argv, Options& opt)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 0) {
                std::fprintf(stderr, "game: --frames needs a whole number\n");
                return false;
            }
            opt.frames = n;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            opt.screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: game [--frames N] [--screenshot FILE.png]\n");
            std::exit(0);
        } else {
            std::fprintf(stderr, "game: unknown option %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options opt;
    if (!parseOptions(argc, argv, opt)) return 2;

    const bool headless = !e2d::SDLSurfaceView::hasDisplay();
    // No display: stop by itself after a bounded run.
    if (headless && opt.frames < 0) opt.frames = 120;

    e2d::SDLSurfaceView* surface = e2d::SDLSurfaceView::create(e2d::GLSurfaceView::getMainScreenBounds());
    if (!surface) {
        std::fprintf(stderr, "game: cannot open the game's surface\n");
        return 1;
    }
    surface->retain();
    std::printf("game: video driver %s, surface %dx%d\n", surface->getVideoDriver(), surface->getWidth(),
                surface->getHeight());

    long refreshes = 0;
    bool wrote = true;
    {
        AppDelegate app;
        e2d::DisplayLoop loop(surface);
        loop.setRefreshLimit(opt.frames);
        loop.setPaced(!headless);
        // Every presented frame is kept, so the last one drawn is there when the loop ends.
        surface->setCaptureFrames(!opt.screenshot.empty());
        if (!AppController::didFinishLaunching(surface)) {
            surface->release();
            return 1;
        }
        refreshes = loop.run();
        if (!opt.screenshot.empty()) {
            wrote = surface->hasCapturedFrame() &&
                    e2d::writePngRGBA(opt.screenshot, surface->getCapturedWidth(), surface->getCapturedHeight(),
                                      surface->getCapturedPixels());
            if (wrote) std::printf("game: wrote %s\n", opt.screenshot.c_str());
            else std::fprintf(stderr, "game: no frame written to %s\n", opt.screenshot.c_str());
        }
        surface->release();
        e2d::Director::getInstance()->end();
        e2d::Director::getInstance()->mainLoop();
    }
    std::printf("game: ran %ld frames\n", refreshes);
    return wrote ? 0 : 1;
}
