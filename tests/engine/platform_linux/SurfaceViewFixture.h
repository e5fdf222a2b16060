#pragma once
// A director on a real SDL surface (the offscreen driver: tests never open a window on a
// display), with a clock that moves one sixtieth of a second per reading.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/IMEDelegate.h"
#include "platform/GLView.h"
#include "platform/linux/SDLSurfaceView.h"

namespace e2dtest {

// An engine text delegate that records what reaches it.
class TextReceiver : public e2d::IMEDelegate {
public:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    // As a text field does: editing opens the keyboard, ending it closes it.
    void didAttachWithIME() override { e2d::Director::getInstance()->getOpenGLView()->setIMEKeyboardState(true); }
    void didDetachWithIME() override { e2d::Director::getInstance()->getOpenGLView()->setIMEKeyboardState(false); }
    void insertText(const char* text, size_t len) override { typed.append(text, len); }
    void deleteBackward() override { ++deletes; }
    void keyboardWillShow(e2d::IMEKeyboardNotificationInfo& info) override
    {
        ++willShow;
        lastShow = info;
    }
    void keyboardDidShow(e2d::IMEKeyboardNotificationInfo&) override { ++shown; }
    void keyboardWillHide(e2d::IMEKeyboardNotificationInfo&) override { ++willHide; }
    void keyboardDidHide(e2d::IMEKeyboardNotificationInfo&) override { ++hidden; }
    std::string typed;
    int deletes = 0;
    int willShow = 0;
    int shown = 0;
    int willHide = 0;
    int hidden = 0;
    e2d::IMEKeyboardNotificationInfo lastShow{};
};

class SurfaceViewFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    void SetUp() override
    {
        surface = e2d::SDLSurfaceView::create(e2d::Rect(0, 0, 1136, 640));
        ASSERT_NE(surface, nullptr);
        surface->retain();
        director = e2d::Director::getInstance();
        director->setClock([this](e2d::DirectorTime* now) {
            micros += 16667;
            now->seconds = 1000 + micros / 1000000;
            now->microseconds = micros % 1000000;
            return true;
        });
        view = e2d::GLView::createWithEAGLView(surface);
        director->setOpenGLView(view);
        view->setDesignResolutionSize(1136, 640, e2d::ResolutionPolicy::FIXED_WIDTH);
        scene = e2d::Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override
    {
        director->setClock(nullptr);
        // Ending purges the director: it is not touched afterwards.
        director->end();
        director->mainLoop();
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
        if (surface) surface->release();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Hands every queued event to the surface.
    void pump()
    {
        SDL_Event e;
        while (SDL_PollEvent(&e)) surface->handleEvent(e);
    }
    // A left-button press or release at a point of the window (the fixture's unless named).
    SDL_Event mouseButton(Uint32 type, int x, int y, e2d::SDLSurfaceView* target = nullptr)
    {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = (target ? target : surface)->getWindowId();
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    e2d::Director* director = nullptr;
    e2d::SDLSurfaceView* surface = nullptr;
    e2d::GLView* view = nullptr;
    e2d::Scene* scene = nullptr;
    long long micros = 0;
};

} // namespace e2dtest
