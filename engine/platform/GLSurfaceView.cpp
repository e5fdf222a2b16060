/*
 * Works out where the picture sits on the surface and keeps the list of text fields shown over it.
 * frameOfShape is pure arithmetic, reached through getFrameRect with the surface's current pixel
 * size. The field list holds plain pointers and is kept in step with each field's own _superview,
 * so adding, removing and destruction update both sides.
 */
#include "platform/GLSurfaceView.h"

#include <algorithm>
#include <cmath>

#include "platform/CustomTextField.h"

namespace e2d {

Rect GLSurfaceView::frameOfShape(int width, int height, const Size& shape)
{
    const Rect whole(0, 0, static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0)));
    // Written as !(x > 0), the shape tests also turn away NaN, so the division below has a
    // positive divisor.
    if (width <= 0 || height <= 0 || !(shape.width > 0) || !(shape.height > 0))
        return whole;
    const double aspect = static_cast<double>(shape.width) / shape.height;
    const int tallest = std::min(height, static_cast<int>(std::floor(width / aspect)));
    // A height of the shape's whole proportions (every 40th for 1136 x 640) always fits, so
    // the search ends within that many rows; past it, the plain largest rectangle.
    for (int h = tallest; h > 0 && h > tallest - 256; --h) {
        // Rounding the width up keeps h / scale at or below the shape's height; the 1e-9 stops
        // float noise on a whole product from adding a pixel. For 1136 x 640 on 1000 x 700,
        // tallest is 563, w is ceil(999.325) = 1000, and 563 / (1000 / 1136) = 639.57 rounds up to
        // 640, so the frame is 1000 x 563 at (0, 68.5).
        const int w = static_cast<int>(std::ceil(h * aspect - 1e-9));
        if (w > width || w <= 0)
            continue;
        // The fixed-width policy's own arithmetic, in floats as it does it.
        const float scale = static_cast<float>(w) / shape.width;
        if (std::ceil(static_cast<float>(h) / scale) != shape.height)
            continue;
        return Rect((width - w) * 0.5f, (height - h) * 0.5f, static_cast<float>(w), static_cast<float>(h));
    }
    // On a sliver of a surface tallest can be 0; the frame still gets at least one pixel each way.
    const int h = std::max(tallest, 1);
    const int w = std::min(width, std::max(1, static_cast<int>(std::lround(h * aspect))));
    return Rect((width - w) * 0.5f, (height - h) * 0.5f, static_cast<float>(w), static_cast<float>(h));
}

GLSurfaceView::~GLSurfaceView()
{
    for (CustomTextField* field : _subviews) field->_superview = nullptr;
}

void GLSurfaceView::addSubview(CustomTextField* field)
{
    // A field already here is left alone, which keeps the list free of duplicates.
    if (!field || field->getSuperview() == this) return;
    field->removeFromSuperview();
    field->_superview = this;
    _subviews.push_back(field);
}

void GLSurfaceView::removeSubview(CustomTextField* field)
{
    auto found = std::find(_subviews.begin(), _subviews.end(), field);
    if (found == _subviews.end()) return;
    // Erased before the field is told, so a nested call for the same field finds nothing and
    // returns.
    _subviews.erase(found);
    if (field->getSuperview() == this) field->removeFromSuperview();
}

void GLSurfaceView::handleTouchesAfterKeyboardShow()
{
    for (CustomTextField* field : _subviews) {
        if (field->isFirstResponder()) {
            // Resigning may change _subviews, so the loop is left at once instead of advancing an
            // iterator that may be stale.
            field->resignFirstResponder();
            return;
        }
    }
}

} // namespace e2d
