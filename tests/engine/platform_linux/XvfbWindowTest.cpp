// A real X window on a virtual display: what the X server shows in the window is what the
// director drew, and a click the desktop gives the window its focus with is a touch. Each test
// runs itself again under xvfb-run, whose screen is kept in a file (-fbdir); the first compares
// that screen with the frame the surface presented last.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/EventListenerTouch.h"
#include "harness/BuiltProgram.h"
#include "platform/GLView.h"
#include "platform/linux/DisplayLoop.h"
#include "platform/linux/SDLSurfaceView.h"

// Last: the X headers' macros (None, Bool, Status) would rename the engine's own words.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

using namespace e2d;

namespace {

const char* kFbDirVariable = "E2D_TEST_XVFB_FBDIR";
const int kWidth = 1136;
const int kHeight = 640;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The screen as RGB rows, top row first, from the X window dump Xvfb keeps; empty with a
// message when the dump is not a 32-bit true-colour picture of the expected size.
std::vector<unsigned char> readScreen(const std::string& path, std::string& error)
{
    const std::string bytes = readAll(path);
    auto field = [&](size_t index) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + index * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    };
    if (bytes.size() < 100) {
        error = "dump shorter than its header";
        return {};
    }
    const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), ncolors = field(19);
    const uint32_t masks[3] = {field(14), field(15), field(16)};
    if (field(1) != 7 || width != kWidth || height != kHeight || bitsPerPixel != 32 || bytesPerLine < width * 4) {
        error = "unexpected dump format";
        return {};
    }
    const uint64_t start = uint64_t(headerSize) + uint64_t(ncolors) * 12;
    if (start + uint64_t(bytesPerLine) * height > bytes.size()) {
        error = "dump shorter than its pixels";
        return {};
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(size_t(width) * height * 3);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + start + y * bytesPerLine + x * 4;
            const uint32_t pixel = byteOrder == 0
                                       ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
                                       : uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
            for (uint32_t mask : masks) {
                uint32_t value = pixel & mask;
                for (uint32_t m = mask; m && !(m & 1); m >>= 1) value >>= 1;
                rgb.push_back(static_cast<unsigned char>(value));
            }
        }
    return rgb;
}

// Inside the virtual display: draws a few frames of a known picture in a real window.
void drawAndCompare(const std::string& fbdir)
{
    SDLSurfaceView* surface = SDLSurfaceView::create(Rect(0, 0, kWidth, kHeight));
    ASSERT_NE(surface, nullptr);
    surface->retain();
    EXPECT_STREQ(surface->getVideoDriver(), "x11");
    Director* director = Director::getInstance();
    GLView* view = GLView::createWithEAGLView(surface);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FIXED_WIDTH);
    Scene* scene = Scene::create();
    // Three colours in unequal parts, so that a shifted or flipped picture cannot match.
    scene->addChild(LayerColor::create(Color4B(200, 30, 40, 255), kWidth, kHeight));
    auto* band = LayerColor::create(Color4B(20, 180, 60, 255), 300, 200);
    band->setPosition(100, 50);
    scene->addChild(band);
    auto* corner = LayerColor::create(Color4B(30, 40, 220, 255), 136, 140);
    corner->setPosition(1000, 500);
    scene->addChild(corner);
    director->runWithScene(scene);
    director->startAnimation();
    surface->setCaptureFrames(true);
    {
        DisplayLoop loop(surface);
        loop.setPaced(false);
        loop.setRefreshLimit(6);
        loop.run();
    }
    ASSERT_TRUE(surface->hasCapturedFrame());
    ASSERT_EQ(surface->getCapturedWidth(), kWidth);
    const std::vector<unsigned char> drawn = surface->getCapturedPixels();
    // Asking where the pointer is waits for the server's answer on the window's connection,
    // so every frame presented before has been put on the screen by then.
    int pointerX = 0, pointerY = 0;
    SDL_GetGlobalMouseState(&pointerX, &pointerY);
    std::string error;
    const std::vector<unsigned char> screen = readScreen(fbdir + "/Xvfb_screen0", error);
    director->end();
    director->mainLoop();
    PoolManager::getInstance()->getCurrentPool()->clear();
    surface->release();
    ASSERT_FALSE(screen.empty()) << error;
    size_t differing = 0, firstDiffering = 0;
    for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i)
        for (int c = 0; c < 3; ++c)
            if (screen[i * 3 + c] != drawn[i * 4 + c] && differing++ == 0) firstDiffering = i;
    EXPECT_EQ(differing, 0u) << "first at " << firstDiffering % kWidth << "," << firstDiffering / kWidth;
    // The picture itself: the band sits 50 design units above the bottom edge.
    const size_t bandPixel = (size_t(kHeight - 60) * kWidth + 110) * 3;
    EXPECT_EQ(screen[bandPixel + 1], 180);
    EXPECT_EQ(screen[0], 200);
}

// Inside the virtual display: the desktop gives the window its focus with a click, as a desktop
// that focuses on click does, and the click is a touch like any other. The desktop's events
// come from a connection of the test's own, all sent before the window reads any of them, so
// the press is read at once after the focus.
void clickThatFocuses()
{
    SDLSurfaceView* surface = SDLSurfaceView::create(Rect(0, 0, kWidth, kHeight));
    ASSERT_NE(surface, nullptr);
    surface->retain();
    ASSERT_STREQ(surface->getVideoDriver(), "x11");
    Director* director = Director::getInstance();
    GLView* view = GLView::createWithEAGLView(surface);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FIXED_WIDTH);
    Scene* scene = Scene::create();
    std::string phases;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&phases](Touch*, Event*) {
        phases += 'b';
        return true;
    };
    listener->onTouchEnded = [&phases](Touch*, Event*) { phases += 'e'; };
    listener->onTouchCancelled = [&phases](Touch*, Event*) { phases += 'c'; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    director->runWithScene(scene);
    director->drawScene();
    director->drawScene();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        surface->handleEvent(event);

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GetWindowFromID(surface->getWindowId()), &info)) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    const Window window = info.info.x11.window;
    Display* desktop = XOpenDisplay(nullptr);
    ASSERT_NE(desktop, nullptr);
    auto pointerEvent = [&](int type, unsigned state, int x = 200) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.window = window;
        e.xbutton.root = DefaultRootWindow(desktop);
        e.xbutton.x = x;
        e.xbutton.y = 100;
        e.xbutton.state = state;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        return e;
    };
    XEvent motion = pointerEvent(MotionNotify, 0);
    XEvent focus{};
    focus.xfocus.type = FocusIn;
    focus.xfocus.window = window;
    focus.xfocus.mode = NotifyNormal;
    focus.xfocus.detail = NotifyNonlinear;
    XEvent press = pointerEvent(ButtonPress, 0);
    XEvent release = pointerEvent(ButtonRelease, Button1Mask);
    XSendEvent(desktop, window, False, PointerMotionMask, &motion);
    XSendEvent(desktop, window, False, FocusChangeMask, &focus);
    XSendEvent(desktop, window, False, ButtonPressMask, &press);
    XSendEvent(desktop, window, False, ButtonReleaseMask, &release);
    // The events come in order: a move elsewhere says the others have been read.
    XEvent last = pointerEvent(MotionNotify, 0, 300);
    XSendEvent(desktop, window, False, PointerMotionMask, &last);
    XSync(desktop, False);
    bool read = false;
    while (!read && SDL_WaitEventTimeout(&event, 5000)) {
        surface->handleEvent(event);
        read = event.type == SDL_MOUSEMOTION && event.motion.x == 300;
    }
    XCloseDisplay(desktop);
    director->end();
    director->mainLoop();
    PoolManager::getInstance()->getCurrentPool()->clear();
    surface->release();
    ASSERT_TRUE(read) << "the window's events never came";
    EXPECT_EQ(phases, "be") << "the click that focused the window is one touch";
}

// Runs the named test of this binary again inside xvfb-run, with its screen kept in a folder.
void runUnderXvfb(const std::string& test)
{
    E2D_REQUIRE_COMMAND("xvfb-run");
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    const std::string dir = std::string(E2D_BINARY_DIR) + "/xvfb_window_test";
    std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
    const std::string log = dir + "/run.log";
    std::ostringstream cmd;
    cmd << "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " << kFbDirVariable << "='" << dir << "' "
        << "xvfb-run -a -s '-screen 0 " << kWidth << "x" << kHeight << "x24 -fbdir " << dir << "' '" << self
        << "' --gtest_filter=XvfbWindow." << test << " >'" << log << "' 2>&1";
    const int status = std::system(cmd.str().c_str());
    const std::string output = readAll(log);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(XvfbWindow, TheScreenShowsWhatTheDirectorDrew)
{
    if (const char* fbdir = std::getenv(kFbDirVariable)) {
        drawAndCompare(fbdir);
        return;
    }
    runUnderXvfb("TheScreenShowsWhatTheDirectorDrew");
}

TEST(XvfbWindow, TheClickThatFocusesTheWindowIsATouch)
{
    if (std::getenv(kFbDirVariable)) {
        clickThatFocuses();
        return;
    }
    runUnderXvfb("TheClickThatFocusesTheWindowIsATouch");
}

} // namespace
