#pragma once
// A director on a fake surface over the headless GL context, with a hand-driven clock;
// screens of the engine and the game are opened and driven through it. Each test ends the
// director, so the next one starts with a fresh one.
#include <gtest/gtest.h>

#include "2d/Director.h"
#include "base/AutoreleasePool.h"
#include "harness/FakeSurfaceView.h"
#include "harness/HeadlessGL.h"
#include "harness/Pixels.h"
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

    // One frame of `step` seconds drawn into a target of the window's size and read back; the
    // small target is bound again after it. The software rasterizer's cost is the pixels it
    // fills and every frame clears the whole target, so the frames no one reads run on the small
    // one. The fresh target is first filled with `fill`: whatever the frame leaves uncleared shows.
    PixelBuffer drawnInWindow(float step, const RGBA& fill)
    {
        EXPECT_TRUE(bindWindowTarget());
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glClearColor(fill.r / 255.0f, fill.g / 255.0f, fill.b / 255.0f, fill.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        director->runFrame(step, true);
        PixelBuffer pixels = PixelBuffer::readFramebuffer(0, 0, surface->getWidth(), surface->getHeight());
        EXPECT_TRUE(HeadlessGL::shared()->bindTarget(64, 64));
        director->setViewport();
        return pixels;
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
