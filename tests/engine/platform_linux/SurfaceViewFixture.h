#pragma once
// A director on a real SDL surface (the offscreen driver: tests never open a window on a
// display), with a clock that moves one sixtieth of a second per reading.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "platform/GLView.h"
#include "platform/linux/SDLSurfaceView.h"

namespace e2dtest {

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

    e2d::Director* director = nullptr;
    e2d::SDLSurfaceView* surface = nullptr;
    e2d::GLView* view = nullptr;
    e2d::Scene* scene = nullptr;
    long long micros = 0;
};

} // namespace e2dtest
