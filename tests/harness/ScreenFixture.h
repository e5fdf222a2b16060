#pragma once
// A director on a fake surface over the headless GL context, with a hand-driven clock;
// screens of the engine and the game are opened and driven through it. Each test ends the
// director, so the next one starts with a fresh one.
#include <gtest/gtest.h>

#include "harness/FakeSurfaceView.h"
#include "harness/HeadlessGL.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "platform/GLView.h"

namespace e2dtest {

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* gl = HeadlessGL::shared();
        ASSERT_NE(gl, nullptr) << HeadlessGL::lastError();
        ASSERT_TRUE(gl->bindTarget(64, 64));
        director = e2d::Director::getInstance();
        director->setClock([this](e2d::DirectorTime* now) {
            if (clockFails) return false;
            now->seconds = seconds;
            now->microseconds = microseconds;
            return true;
        });
    }

    void TearDown() override
    {
        director->end();
        director->mainLoop();
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
        if (surface) surface->release();
    }

    // Attaches a view of the given frame with the game's design resolution.
    e2d::GLView* attachView(int w, int h, bool setDesign = true)
    {
        surface = new FakeSurfaceView(w, h);
        e2d::GLView* view = e2d::GLView::createWithEAGLView(surface);
        director->setOpenGLView(view);
        if (setDesign) view->setDesignResolutionSize(1136, 640, e2d::ResolutionPolicy::FIXED_WIDTH);
        return view;
    }

    // Attaches a view on a window of the given size framed as the desktop shell frames it:
    // the design's shape centred, bars on the other sides. The test binds a framebuffer of
    // the window's size (HeadlessGL::bindTarget) when it reads pixels.
    e2d::GLView* attachWindow(int w, int h)
    {
        surface = new FakeSurfaceView(w, h);
        surface->setFrameShape(e2d::Size(1136, 640));
        e2d::GLView* view = e2d::GLView::createWithEAGLView(surface);
        director->setOpenGLView(view);
        view->setDesignResolutionSize(1136, 640, e2d::ResolutionPolicy::FIXED_WIDTH);
        return view;
    }

    // Binds a framebuffer of the attached window's size to draw into. Binding sets the GL
    // viewport to the whole target; the view's own (the frame's) is put back.
    bool bindWindowTarget()
    {
        if (!surface || !HeadlessGL::shared()->bindTarget(surface->getWidth(), surface->getHeight()))
            return false;
        director->setViewport();
        return true;
    }

    void advance(long micros)
    {
        microseconds += micros;
        seconds += microseconds / 1000000;
        microseconds %= 1000000;
    }

    e2d::Director* director = nullptr;
    FakeSurfaceView* surface = nullptr;
    long seconds = 1000;
    long microseconds = 0;
    bool clockFails = false;
};

} // namespace e2dtest
