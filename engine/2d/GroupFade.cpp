#include "2d/GroupFade.h"

#include <cmath>

#include "2d/Director.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "platform/GLView.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace e2d {

GroupFade::GroupFade() = default;
GroupFade::~GroupFade() = default;

bool GroupFade::visit(Renderer* renderer, uint8_t opacity, const std::function<void()>& drawWhole)
{
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view)
        return false;
    // The picture has the window's pixels up to the viewport's far corner, and is drawn into
    // through the screen's own viewport: what clips by the scissor clips there as on the screen,
    // and the picture is drawn back one to one.
    // The viewport in whole pixels, as the screen's is set (GLView::setViewPortInPoints).
    const Rect port = view->getViewPortRect();
    const Size design = director->getWinSize();
    const int left = static_cast<int>(port.origin.x), bottom = static_cast<int>(port.origin.y);
    const int portWide = static_cast<int>(design.width * view->getScaleX());
    const int portHigh = static_cast<int>(design.height * view->getScaleY());
    const int wide = left + portWide, high = bottom + portHigh;
    if (portWide <= 0 || portHigh <= 0 || design.width <= 0 || design.height <= 0)
        return false;
    if (!_target || wide != _pixelsWide || high != _pixelsHigh) {
        const float scale = director->getContentScaleFactor();
        RenderTexture* target = RenderTexture::create(static_cast<int>(wide / scale), static_cast<int>(high / scale));
        if (!target)
            return false;
        _target = target;
        _pixelsWide = wide;
        _pixelsHigh = high;
        // The projection stays the screen's: the picture holds exactly what the viewport would.
        _target->setKeepMatrix(true);
    }
    _target->beginWithClear(0, 0, 0, 0);
    // Drawn over a clear picture, each part's coverage adds up in the picture's alpha, and its
    // colours come out premultiplied: the picture then lies over the screen as the parts would.
    _coverageOn.init(0);
    _coverageOn.func = [director] {
        GL::setCoverageAlpha(true);
        director->setViewport();
    };
    renderer->addCommand(&_coverageOn);
    drawWhole();
    _coverageOff.init(0);
    _coverageOff.func = [] { GL::setCoverageAlpha(false); };
    renderer->addCommand(&_coverageOff);
    _target->end();

    // Laid over the window's pixels from its corner: the viewport shows the part it drew.
    Sprite* picture = _target->getSprite();
    const Size size = picture->getContentSize();
    const float sx = portWide / design.width, sy = portHigh / design.height;
    picture->setAnchorPoint(Vec2::ZERO);
    picture->setPosition(Vec2(-left / sx, -bottom / sy));
    picture->setScaleX(size.width > 0 ? wide / sx / size.width : 1);
    picture->setScaleY(size.height > 0 ? high / sy / size.height : 1);
    picture->setOpacityModifyRGB(true);
    picture->setOpacity(opacity);
    // Laid back through a flat projection of the design area: the screen's own (the default
    // perspective) maps the design plane a little larger than the viewport about its centre, so
    // the picture, already drawn through it, would be enlarged twice, and its texels taken one
    // pixel off towards the window's sides, where an edge's soft pixels then read as its inner ones.
    Mat4 flat;
    Mat4::createOrthographicOffCenter(0, design.width, 0, design.height, -1024, 1024, &flat);
    _flatOn.init(0);
    _flatOn.func = [director, flat] {
        director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, flat);
    };
    renderer->addCommand(&_flatOn);
    picture->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    _flatOff.init(0);
    _flatOff.func = [director] { director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION); };
    renderer->addCommand(&_flatOff);
    return true;
}

} // namespace e2d
