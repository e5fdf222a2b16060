#include "SurfaceViewFixture.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "2d/EventDispatcher.h"
#include "2d/LayerColor.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "base/EventListenerTouch.h"
#include "base/IMEDelegate.h"
#include "base/Touch.h"
#include "platform/DirectorCaller.h"
#include "platform/linux/DisplayLoop.h"
#include "platform/linux/ScreenshotWriter.h"

using namespace e2d;

namespace {

class SurfaceView : public e2dtest::SurfaceViewFixture {
protected:
    // Records the touch phases with their design-space locations.
    void listen()
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* t, Event*) {
            seen.push_back({'b', t->getLocationInView(), t->getLocation()});
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) { seen.push_back({'m', t->getLocationInView(), t->getLocation()}); };
        listener->onTouchEnded = [this](Touch* t, Event*) { seen.push_back({'e', t->getLocationInView(), t->getLocation()}); };
        listener->onTouchCancelled = [this](Touch* t, Event*) {
            seen.push_back({'c', t->getLocationInView(), t->getLocation()});
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        // The scene starts running, and its listener with it (the first tick has no time).
        director->drawScene();
        director->drawScene();
        ASSERT_TRUE(scene->isRunning());
    }

    SDL_Event mouseMotion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = surface->getWindowId();
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }

    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }


    struct Seen {
        char phase;
        Vec2 at;  // design units, origin top left
        Vec2 gl;  // design units, origin bottom left
    };

    // Both points are exact: the bottom-left point is the view point flipped, so that a touch
    // that moved some design points has moved as many in the scene.
    void expectSeen(const std::vector<Seen>& expected)
    {
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(seen[i].phase, expected[i].phase) << i;
            EXPECT_FLOAT_EQ(seen[i].at.x, expected[i].at.x) << i;
            EXPECT_FLOAT_EQ(seen[i].at.y, expected[i].at.y) << i;
            EXPECT_FLOAT_EQ(seen[i].gl.x, expected[i].at.x) << i;
            EXPECT_FLOAT_EQ(seen[i].gl.y, 640.0f - expected[i].at.y) << i;
        }
    }
    std::vector<Seen> seen;
};

bool readPng(const std::string& path, int& w, int& h, std::vector<unsigned char>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

} // namespace

TEST_F(SurfaceView, OffscreenSurfaceHasTheRequestedPixelSize)
{
    EXPECT_STREQ(surface->getVideoDriver(), "offscreen");
    EXPECT_EQ(surface->getWidth(), 1136);
    EXPECT_EQ(surface->getHeight(), 640);
    EXPECT_FLOAT_EQ(surface->getContentScaleFactor(), 1.0f);
    EXPECT_EQ(view->getFrameSize().width, 1136);
}

TEST_F(SurfaceView, DepthFormatGivesTheBuffersItNames)
{
    // The window's own framebuffer. The default has neither: its frames that clip are drawn
    // offscreen, where both are (DepthStencilFrameTest).
    struct Case {
        const char* name;
        unsigned format;
        bool depth;
        int stencil;
    } cases[] = {{"default", SDLSurfaceView::kDepthStencilOffscreen, false, 0}, {"none", 0, false, 0},
        {"window depth 24 stencil 8", SDLSurfaceView::kWindowDepth24Stencil8, true, 8},
        {"depth 16", SDLSurfaceView::kDepth16, true, 0}, {"depth 24", SDLSurfaceView::kDepth24, true, 0}};
    EXPECT_EQ(surface->getDepthFormat(), SDLSurfaceView::kDepthStencilOffscreen);
    for (const Case& c : cases) {
        SDLSurfaceView* other = SDLSurfaceView::create(Rect(0, 0, 64, 64), c.format);
        ASSERT_NE(other, nullptr) << c.name;
        other->retain();
        other->makeContextCurrent();
        GLint depthBits = -1, stencilBits = -1;
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        EXPECT_EQ(depthBits > 0, c.depth) << c.name << ": " << depthBits;
        EXPECT_EQ(stencilBits, c.stencil) << c.name;
        EXPECT_EQ(other->getDepthFormat(), c.format) << c.name;
        EXPECT_EQ(other->drawsDepthStencilOffscreen(), c.format == SDLSurfaceView::kDepthStencilOffscreen) << c.name;
        other->release();
    }
    // A format that is not one of them makes no surface.
    EXPECT_EQ(SDLSurfaceView::create(Rect(0, 0, 64, 64), 0x1234), nullptr);
    surface->makeContextCurrent();
}

TEST_F(SurfaceView, MouseIsOneTouchInDesignCoordinates)
{
    listen();
    push(mouseMotion(5, 5));  // no button: no touch
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40));
    push(mouseMotion(200, 140));
    push(mouseButton(SDL_MOUSEBUTTONUP, 300, 640 - 1));
    pump();
    expectSeen({{'b', Vec2(100, 40), {}}, {'m', Vec2(200, 140), {}}, {'e', Vec2(300, 639), {}}});
}

// The press timings of the mouse: down and up in one poll or across polls make one touch each,
// and a press whose release never came (it went to another window) does not swallow the next.
TEST_F(SurfaceView, EveryMousePressIsATouchWhateverTheTimeBetweenDownAndUp)
{
    listen();
    const struct {
        const char* name;
        std::vector<std::pair<Uint32, int>> events; // type, x; a 0 type pumps
        std::string phases;
    } cases[] = {
        {"down and up in one poll", {{SDL_MOUSEBUTTONDOWN, 10}, {SDL_MOUSEBUTTONUP, 10}, {0, 0}}, "be"},
        {"across two polls", {{SDL_MOUSEBUTTONDOWN, 10}, {0, 0}, {SDL_MOUSEBUTTONUP, 10}, {0, 0}}, "be"},
        {"a release lost",
            {{SDL_MOUSEBUTTONDOWN, 10}, {0, 0}, {SDL_MOUSEBUTTONDOWN, 20}, {SDL_MOUSEBUTTONUP, 20}, {0, 0}}, "bcbe"},
        {"a release twice", {{SDL_MOUSEBUTTONDOWN, 10}, {SDL_MOUSEBUTTONUP, 10}, {SDL_MOUSEBUTTONUP, 10}, {0, 0}},
            "be"},
    };
    for (const auto& c : cases) {
        seen.clear();
        for (const auto& [type, x] : c.events) {
            if (type == 0)
                pump();
            else
                push(mouseButton(type, x, 40));
        }
        std::string phases;
        for (const Seen& s : seen)
            phases += s.phase;
        EXPECT_EQ(phases, c.phases) << c.name;
        if (!seen.empty()) {
            EXPECT_EQ(seen.back().at, Vec2(static_cast<float>(c.events[c.events.size() - 2].second), 40)) << c.name;
        }
    }
}

// A press under way when the window stops seeing it (the focus goes to another window, the
// pointer leaves, the window is minimised or hidden) is cancelled there and then: the button
// lets go without firing, a release that still comes fires nothing, and the next press fires
// once. A menu item stands for a button; a listener before it records the phases.
TEST_F(SurfaceView, APressCutOffByTheWindowIsCancelledAndTheNextPressFiresOnce)
{
    int fires = 0;
    auto* item = MenuItem::create([&fires](Ref*) { ++fires; });
    item->setContentSize(Size(200, 100));
    item->setPosition(100, 600); // view x 0 to 200, y -10 to 90
    auto* menu = Menu::create(item, nullptr);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    auto* recorder = EventListenerTouchOneByOne::create();
    recorder->onTouchBegan = [this](Touch*, Event*) {
        seen.push_back({'b', {}, {}});
        return true;
    };
    recorder->onTouchEnded = [this](Touch*, Event*) { seen.push_back({'e', {}, {}}); };
    recorder->onTouchCancelled = [this](Touch*, Event*) { seen.push_back({'c', {}, {}}); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(recorder, -1);
    director->drawScene();
    director->drawScene();
    ASSERT_TRUE(menu->isRunning());

    enum Kind { DOWN, UP, FINGER_DOWN, FINGER_UP, WINDOW, OTHER_WINDOW, LET_GO };
    struct Step {
        Kind kind;
        int arg = 0; // a finger's id, a window event
    };
    const struct {
        const char* name;
        std::vector<Step> steps; // every step is pumped at once
        std::string phases;
        int fires;
    } cases[] = {
        {"a press that ends normally", {{DOWN}, {UP}}, "be", 1},
        {"focus lost mid-press",
            {{DOWN}, {WINDOW, SDL_WINDOWEVENT_FOCUS_LOST}, {LET_GO}, {WINDOW, SDL_WINDOWEVENT_FOCUS_GAINED}, {DOWN},
                {UP}},
            "bcbe", 1},
        {"focus lost mid-press, its release still comes",
            {{DOWN}, {WINDOW, SDL_WINDOWEVENT_FOCUS_LOST}, {UP}, {WINDOW, SDL_WINDOWEVENT_FOCUS_GAINED}, {DOWN}, {UP}},
            "bcbe", 1},
        {"window left mid-press",
            {{DOWN}, {WINDOW, SDL_WINDOWEVENT_LEAVE}, {LET_GO}, {WINDOW, SDL_WINDOWEVENT_ENTER}, {DOWN}, {UP}}, "bcbe",
            1},
        {"minimised mid-press",
            {{DOWN}, {WINDOW, SDL_WINDOWEVENT_MINIMIZED}, {LET_GO}, {WINDOW, SDL_WINDOWEVENT_RESTORED}, {DOWN}, {UP}},
            "bcbe", 1},
        {"hidden mid-press",
            {{DOWN}, {WINDOW, SDL_WINDOWEVENT_HIDDEN}, {LET_GO}, {WINDOW, SDL_WINDOWEVENT_SHOWN}, {DOWN}, {UP}}, "bcbe",
            1},
        // The release went to the other window: SDL still counts the button held, so of the
        // next press it passes on the release alone.
        {"focus lost mid-press, the next press a release alone",
            {{DOWN}, {WINDOW, SDL_WINDOWEVENT_FOCUS_LOST}, {LET_GO}, {WINDOW, SDL_WINDOWEVENT_LEAVE},
                {WINDOW, SDL_WINDOWEVENT_FOCUS_GAINED}, {WINDOW, SDL_WINDOWEVENT_ENTER}, {UP}},
            "bcbe", 1},
        {"minimised mid-press, the next press a release alone",
            {{DOWN}, {WINDOW, SDL_WINDOWEVENT_MINIMIZED}, {LET_GO}, {WINDOW, SDL_WINDOWEVENT_RESTORED}, {UP}}, "bcbe",
            1},
        {"a release alone with no press cut off", {{UP}}, "", 0},
        {"focus lost with nothing pressed",
            {{WINDOW, SDL_WINDOWEVENT_FOCUS_LOST}, {WINDOW, SDL_WINDOWEVENT_FOCUS_GAINED}, {DOWN}, {UP}}, "be", 1},
        {"another window's focus lost", {{DOWN}, {OTHER_WINDOW, SDL_WINDOWEVENT_FOCUS_LOST}, {UP}}, "be", 1},
        {"a finger when the focus goes",
            {{FINGER_DOWN, 7}, {WINDOW, SDL_WINDOWEVENT_FOCUS_LOST}, {LET_GO}, {FINGER_UP, 7},
                {WINDOW, SDL_WINDOWEVENT_FOCUS_GAINED}, {FINGER_DOWN, 8}, {FINGER_UP, 8}},
            "bcbe", 1},
        {"a finger when the window is minimised",
            {{FINGER_DOWN, 7}, {WINDOW, SDL_WINDOWEVENT_MINIMIZED}, {LET_GO}, {WINDOW, SDL_WINDOWEVENT_RESTORED},
                {FINGER_DOWN, 8}, {FINGER_UP, 8}},
            "bcbe", 1},
        // The pointer is the mouse's: a finger keeps its touch when it leaves.
        {"a finger when the pointer leaves", {{FINGER_DOWN, 7}, {WINDOW, SDL_WINDOWEVENT_LEAVE}, {FINGER_UP, 7}}, "be",
            1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        fires = 0;
        for (const Step& step : c.steps) {
            SDL_Event e{};
            switch (step.kind) {
            case DOWN:
            case UP: e = mouseButton(step.kind == DOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, 100, 40); break;
            case FINGER_DOWN:
            case FINGER_UP:
                e = finger(step.kind == FINGER_DOWN ? SDL_FINGERDOWN : SDL_FINGERUP, step.arg, 100.0f / 1136.0f,
                    40.0f / 640.0f);
                break;
            case WINDOW:
            case OTHER_WINDOW:
                e.type = SDL_WINDOWEVENT;
                e.window.windowID = step.kind == WINDOW ? surface->getWindowId() : surface->getWindowId() + 1000;
                e.window.event = static_cast<Uint8>(step.arg);
                break;
            case LET_GO: EXPECT_FALSE(item->isSelected()) << "the button lets go at once"; continue;
            }
            push(e);
            pump();
        }
        std::string phases;
        for (const Seen& s : seen)
            phases += s.phase;
        EXPECT_EQ(phases, c.phases);
        EXPECT_EQ(fires, c.fires);
        EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(SurfaceView, FingersAreTouchesAtFractionsOfTheSurface)
{
    listen();
    push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    push(finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
    push(finger(SDL_FINGERUP, 7, 0.75f, 1.0f));
    pump();
    expectSeen({{'b', Vec2(568, 160), {}}, {'m', Vec2(852, 320), {}}, {'e', Vec2(852, 640), {}}});
}

// Surfaces whose size differs from the design: a press at a pixel lands at the design point
// the GL view's scale and viewport give, for the mouse and for a finger alike.
TEST_F(SurfaceView, TouchesOnOtherFrameSizesLandAtTheirDesignPoints)
{
    const struct {
        const char* name;
        int width, height;
        ResolutionPolicy policy;
        int pixelX, pixelY;
        Vec2 design;  // top left origin
    } cases[] = {
        // Scale 960 / 1136, design height 758, viewport y -0.2817: the centre is the design centre.
        {"fixed width, smaller", 960, 640, ResolutionPolicy::FIXED_WIDTH, 480, 320, Vec2(568, 379)},
        {"fixed width, larger", 2048, 1536, ResolutionPolicy::FIXED_WIDTH, 1024, 768, Vec2(568, 426)},
        // Scale 1, viewport x -88: the surface's corner is 88 design units in.
        {"cover", 960, 640, ResolutionPolicy::COVER, 0, 0, Vec2(88, 0)},
        // Scale 960 / 1136, viewport y 49.577: the top band is above the design area.
        {"contain", 960, 640, ResolutionPolicy::CONTAIN, 480, 320, Vec2(568, 320)},
    };
    listen();
    for (const auto& c : cases) {
        SDLSurfaceView* other = SDLSurfaceView::create(Rect(0, 0, c.width, c.height));
        ASSERT_NE(other, nullptr) << c.name;
        GLView* otherView = GLView::createWithEAGLView(other);
        director->setOpenGLView(otherView);
        otherView->setDesignResolutionSize(1136, 640, c.policy);
        seen.clear();
        push(mouseButton(SDL_MOUSEBUTTONDOWN, c.pixelX, c.pixelY, other));
        push(mouseButton(SDL_MOUSEBUTTONUP, c.pixelX, c.pixelY, other));
        push(finger(SDL_FINGERDOWN, 3, static_cast<float>(c.pixelX) / c.width,
                    static_cast<float>(c.pixelY) / c.height));
        push(finger(SDL_FINGERUP, 3, static_cast<float>(c.pixelX) / c.width,
                    static_cast<float>(c.pixelY) / c.height));
        SDL_Event e;
        while (SDL_PollEvent(&e)) other->handleEvent(e);
        ASSERT_EQ(seen.size(), 4u) << c.name;
        for (const Seen& s : seen) {
            EXPECT_NEAR(s.at.x, c.design.x, 0.01) << c.name << " " << s.phase;
            EXPECT_NEAR(s.at.y, c.design.y, 0.01) << c.name << " " << s.phase;
        }
    }
    director->setOpenGLView(view);
}

TEST_F(SurfaceView, TypedTextReachesTheAttachedDelegate)
{
    e2dtest::TextReceiver receiver;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = surface->getWindowId();
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "a");
    push(text);  // nobody editing yet: dropped
    pump();
    ASSERT_TRUE(receiver.attachWithIME());
    EXPECT_TRUE(surface->isKeyboardShown());
    EXPECT_EQ(receiver.shown, 1);
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "\xE4\xBD\xA0\xE5\xA5\xBD");
    push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = surface->getWindowId();
    key.key.keysym.sym = SDLK_BACKSPACE;
    push(key);
    pump();
    EXPECT_EQ(receiver.typed, "\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(receiver.deletes, 1);
    ASSERT_TRUE(receiver.detachWithIME());
    EXPECT_FALSE(surface->isKeyboardShown());
    EXPECT_EQ(receiver.hidden, 1);
}

TEST_F(SurfaceView, LoopDrawsBoundedFramesAndTheScreenshotIsWhatWasDrawn)
{
    auto* layer = LayerColor::create(Color4B(255, 0, 0, 255), 1136, 640);
    scene->addChild(layer);
    director->startAnimation();
    surface->setCaptureFrames(true);
    DisplayLoop loop(surface);
    loop.setPaced(false);
    loop.setRefreshLimit(10);
    EXPECT_EQ(loop.run(), 10);
    EXPECT_GE(director->getTotalFrames(), 8u);
    ASSERT_TRUE(surface->hasCapturedFrame());

    const std::string path = std::string(E2D_BINARY_DIR) + "/platform_linux_shot.png";
    ASSERT_TRUE(writePngRGBA(path, surface->getCapturedWidth(), surface->getCapturedHeight(),
                             surface->getCapturedPixels()));
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(readPng(path, w, h, rgba));
    EXPECT_EQ(w, 1136);
    EXPECT_EQ(h, 640);
    EXPECT_EQ(rgba, surface->getCapturedPixels());
    for (int y : {0, 320, 639})
        for (int x : {0, 568, 1135}) {
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            EXPECT_EQ(p[0], 255) << x << "," << y;
            EXPECT_EQ(p[1], 0) << x << "," << y;
            EXPECT_EQ(p[2], 0) << x << "," << y;
        }
    std::remove(path.c_str());
}

// A dim over a half-clear picture leaves the frame's alpha below one: the window asks for no alpha
// and the capture is opaque, as the screen shows it, so nothing reads as see-through.
TEST_F(SurfaceView, TheFrameAndItsCaptureAreOpaqueUnderADim)
{
    scene->addChild(LayerColor::create(Color4B(200, 40, 40, 128), 1136, 640));
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 150), 1136, 640));
    director->startAnimation();
    surface->setCaptureFrames(true);
    DisplayLoop loop(surface);
    loop.setPaced(false);
    loop.setRefreshLimit(3);
    loop.run();
    ASSERT_TRUE(surface->hasCapturedFrame());
    GLint alphaBits = -1;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    EXPECT_EQ(alphaBits, 0);
    const std::vector<unsigned char>& rgba = surface->getCapturedPixels();
    for (size_t i = 3; i < rgba.size(); i += 4)
        ASSERT_EQ(rgba[i], 255) << "pixel " << i / 4;
    EXPECT_GT(rgba[0], rgba[1]); // the red picture still shows, dimmed, under the dim
}

TEST_F(SurfaceView, EndingTheDirectorStopsTheLoop)
{
    director->startAnimation();
    DisplayLoop loop(surface);
    loop.setPaced(false);
    loop.setRefreshLimit(1000);
    ASSERT_TRUE(loop.refresh());
    director->end();
    EXPECT_TRUE(loop.refresh());  // this refresh purges the director
    director = Director::getInstance();  // the ended one is gone
    EXPECT_FALSE(loop.refresh());
}

TEST(ScreenshotWriter, RejectsMismatchedSizesAndUnwritablePaths)
{
    std::vector<unsigned char> pixels(4 * 4 * 4, 7);
    EXPECT_FALSE(writePngRGBA("/nonexistent-dir/x.png", 4, 4, pixels));
    EXPECT_FALSE(writePngRGBA(std::string(E2D_BINARY_DIR) + "/never.png", 5, 4, pixels));
    EXPECT_FALSE(writePngRGBA(std::string(E2D_BINARY_DIR) + "/never.png", 0, 0, {}));
}
