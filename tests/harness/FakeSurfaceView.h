#pragma once
// A drawing surface of a given pixel size that counts what the GL view asks of it.
#include "platform/GLSurfaceView.h"

namespace e2dtest {

class FakeSurfaceView : public e2d::GLSurfaceView {
public:
    FakeSurfaceView(int width, int height, float scale = 1.0f) : _width(width), _height(height), _scale(scale) {}

    void makeContextCurrent() override { ++contextCalls; }
    void swapBuffers() override { ++swaps; }
    bool becomeFirstResponder() override
    {
        keyboardOpen = true;
        return true;
    }
    bool resignFirstResponder() override
    {
        keyboardOpen = false;
        return true;
    }
    void removeFromSuperview() override { removed = true; }
    int getWidth() const override { return _width; }
    int getHeight() const override { return _height; }
    float getContentScaleFactor() const override { return _scale; }

    int contextCalls = 0;
    int swaps = 0;
    bool keyboardOpen = false;
    bool removed = false;

private:
    int _width;
    int _height;
    float _scale;
};

} // namespace e2dtest
