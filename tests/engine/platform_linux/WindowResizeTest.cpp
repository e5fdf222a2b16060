// The desktop window's own behaviour: a resize keeps the design resolution's policy and
// draws at once, a window framed to the design's shape shows all of it centred between bars,
// an uncovered window is drawn again, Escape is the back key, F11 toggles full screen.
#include "SurfaceViewFixture.h"

#include <vector>

#include "2d/EventDispatcher.h"
#include "2d/LayerColor.h"
#include "base/EventKeyboard.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"

using namespace e2d;

namespace {

class WindowResize : public e2dtest::SurfaceViewFixture {
protected:
    void SetUp() override
    {
        SurfaceViewFixture::SetUp();
        // Red over the whole design, a green 100-unit square in its bottom-left corner.
        scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 1136, 640));
        scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 100, 100));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* t, Event*) {
            touchedAt.push_back(t->getLocationInView());
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        director->drawScene();
        director->drawScene();
        surface->setCaptureFrames(true);
    }

    SDL_Window* window() const { return SDL_GetWindowFromID(surface->getWindowId()); }

    // The captured frame's pixel at (x, y) from its top-left corner.
    const unsigned char* captured(int x, int y) const
    {
        return &surface->getCapturedPixels()[(static_cast<size_t>(y) * surface->getCapturedWidth() + x) * 4];
    }

    void expectColour(int x, int y, int r, int g, int b, const char* what)
    {
        const unsigned char* p = captured(x, y);
        EXPECT_EQ(p[0], r) << what << " at " << x << "," << y;
        EXPECT_EQ(p[1], g) << what << " at " << x << "," << y;
        EXPECT_EQ(p[2], b) << what << " at " << x << "," << y;
    }

    std::vector<Vec2> touchedAt;
};

TEST_F(WindowResize, FrameFollowsTheWindowKeepingThePolicyAndDrawsAtOnce)
{
    const struct {
        int width, height;
        float designHeight; // fixed width: the design height follows the aspect
        int pressX, pressY; // window pixels, top left
        Vec2 design;        // where the press lands, design units from the top left
    } sizes[] = {
        {568, 320, 640, 284, 80, Vec2(568, 160)},
        {568, 400, 800, 284, 200, Vec2(568, 400)},
        {852, 480, 640, 426, 240, Vec2(568, 320)},
    };
    for (const auto& c : sizes) {
        const unsigned framesBefore = director->getTotalFrames();
        SDL_SetWindowSize(window(), c.width, c.height);
        pump();
        // The size change drew a frame by itself, at the new size.
        EXPECT_EQ(director->getTotalFrames(), framesBefore + 1) << c.width << "x" << c.height;
        EXPECT_EQ(view->getFrameSize().width, c.width);
        EXPECT_EQ(view->getFrameSize().height, c.height);
        EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::FIXED_WIDTH);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 1136);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.designHeight);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.width / 1136.0f);
        ASSERT_EQ(surface->getCapturedWidth(), c.width);
        ASSERT_EQ(surface->getCapturedHeight(), c.height);
        // The design's bottom-left square sits at the viewport's corner; the middle of the
        // picture is the red layer.
        const float scale = c.width / 1136.0f;
        const int viewportBottom = static_cast<int>(c.height - (c.height - c.designHeight * scale) / 2) - 1;
        if (c.designHeight * scale <= c.height + 0.5f) {
            expectColour(5, viewportBottom - 5, 0, 255, 0, "the green corner");
        }
        expectColour(c.width / 2, c.height / 2, 255, 0, 0, "the red middle");

        touchedAt.clear();
        push(mouseButton(SDL_MOUSEBUTTONDOWN, c.pressX, c.pressY));
        push(mouseButton(SDL_MOUSEBUTTONUP, c.pressX, c.pressY));
        pump();
        ASSERT_EQ(touchedAt.size(), 1u);
        EXPECT_NEAR(touchedAt[0].x, c.design.x, 0.01) << c.width << "x" << c.height;
        EXPECT_NEAR(touchedAt[0].y, c.design.y, 0.01) << c.width << "x" << c.height;
    }
}

TEST_F(WindowResize, AFramedWindowShowsTheWholeDesignCentredWithBarsAndMapsClicksThroughTheFrame)
{
    // Green squares in the design's four corners, over the red.
    for (const Vec2& at : {Vec2(1036, 0), Vec2(0, 540), Vec2(1036, 540)}) {
        auto* corner = LayerColor::create(Color4B(0, 255, 0, 255), 100, 100);
        corner->setPosition(at);
        scene->addChild(corner);
    }
    surface->setFrameShape(Size(1136, 640));
    const struct {
        int width, height;
        Rect frame; // from the bottom left
    } sizes[] = {
        // The offscreen driver's surface keeps the size it was made with (1136 x 640), so the
        // window shrinks only.
        {1136, 500, Rect(124, 0, 888, 500)},    // wider: bars at the sides
        {800, 600, Rect(0.5f, 75, 799, 450)},   // taller: bars above and below
        {1024, 640, Rect(0.5f, 32, 1023, 576)}, // a 16:10 screen
        {568, 320, Rect(0, 0, 568, 320)},       // the smallest, the design's own shape
        {1136, 640, Rect(0, 0, 1136, 640)},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        SDL_SetWindowSize(window(), c.width, c.height);
        pump();
        EXPECT_EQ(view->getFrameSize().width, c.frame.size.width);
        EXPECT_EQ(view->getFrameSize().height, c.frame.size.height);
        EXPECT_EQ(view->getFrameOrigin(), c.frame.origin);
        // The whole design height: nothing cut above, no empty band.
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 640);
        ASSERT_EQ(surface->getCapturedWidth(), c.width);
        ASSERT_EQ(surface->getCapturedHeight(), c.height);
        const float scale = c.frame.size.width / 1136.0f;
        const int left = static_cast<int>(c.frame.origin.x), top = static_cast<int>(c.frame.origin.y);
        const int right = left + static_cast<int>(1136 * scale) - 1, bottom = top + static_cast<int>(640 * scale) - 1;
        // The four corners of the design, inside the window, top left first.
        expectColour(left + 3, top + 3, 0, 255, 0, "the top-left corner");
        expectColour(right - 3, top + 3, 0, 255, 0, "the top-right corner");
        expectColour(left + 3, bottom - 3, 0, 255, 0, "the bottom-left corner");
        expectColour(right - 3, bottom - 3, 0, 255, 0, "the bottom-right corner");
        expectColour(c.width / 2, c.height / 2, 255, 0, 0, "the red middle");
        // The bars, where there are any, hold nothing.
        if (left > 1) {
            expectColour(0, c.height / 2, 0, 0, 0, "the left bar");
            expectColour(c.width - 1, c.height / 2, 0, 0, 0, "the right bar");
        }
        if (top > 1) {
            expectColour(c.width / 2, 0, 0, 0, 0, "the bar above");
            expectColour(c.width / 2, c.height - 1, 0, 0, 0, "the bar below");
        }

        // A click on the design's point (1000, 100) from the top left lands there.
        touchedAt.clear();
        const int x = static_cast<int>(c.frame.origin.x + 1000 * scale + 0.5f);
        const int y = static_cast<int>(c.frame.origin.y + 100 * scale + 0.5f);
        push(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
        push(mouseButton(SDL_MOUSEBUTTONUP, x, y));
        pump();
        ASSERT_EQ(touchedAt.size(), 1u);
        EXPECT_NEAR(touchedAt[0].x, 1000, 1 / scale);
        EXPECT_NEAR(touchedAt[0].y, 100, 1 / scale);
    }
}

TEST_F(WindowResize, AnUncoveredWindowIsDrawnAgainAtOnce)
{
    const unsigned framesBefore = director->getTotalFrames();
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = surface->getWindowId();
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(exposed);
    pump();
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);
    ASSERT_TRUE(surface->hasCapturedFrame());
    expectColour(568, 320, 255, 0, 0, "the red middle");
    // The size did not change: the design and frame stay.
    EXPECT_EQ(view->getFrameSize().width, 1136);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 640);
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint32 windowId, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

TEST_F(WindowResize, EscapeIsTheBackKeyAndF11TogglesFullScreen)
{
    std::vector<std::pair<EventKeyboard::KeyCode, bool>> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) { keys.push_back({code, true}); };
    listener->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { keys.push_back({code, false}); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    const Uint32 id = surface->getWindowId();
    push(key(SDL_KEYDOWN, SDLK_ESCAPE, id));
    push(key(SDL_KEYDOWN, SDLK_ESCAPE, id, true)); // held down: one press only
    push(key(SDL_KEYUP, SDLK_ESCAPE, id));
    push(key(SDL_KEYDOWN, SDLK_a, id)); // not the back key: no keyboard event
    pump();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::make_pair(EventKeyboard::KeyCode::KEY_BACK, true));
    EXPECT_EQ(keys[1], std::make_pair(EventKeyboard::KeyCode::KEY_BACK, false));

    EXPECT_FALSE(surface->isFullscreen());
    push(key(SDL_KEYDOWN, SDLK_F11, id));
    push(key(SDL_KEYUP, SDLK_F11, id));
    pump();
    EXPECT_TRUE(surface->isFullscreen());
    push(key(SDL_KEYDOWN, SDLK_F11, id));
    pump();
    EXPECT_FALSE(surface->isFullscreen());
    EXPECT_EQ(keys.size(), 2u) << "F11 is no key of the game";
}

TEST_F(WindowResize, TheWindowHasTheGamesTitleAndAMinimumSize)
{
    EXPECT_STREQ(SDL_GetWindowTitle(window()), "Cannon defence");
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window(), &w, &h);
    EXPECT_EQ(w, SDLSurfaceView::kMinimumWidth);
    EXPECT_EQ(h, SDLSurfaceView::kMinimumHeight);
    // The offscreen driver has no display to follow: the loop's timer paces it.
    EXPECT_FALSE(surface->isPacedByDisplay());
}

} // namespace
