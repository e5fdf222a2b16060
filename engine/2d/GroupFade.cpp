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
    // The picture has the viewport's pixels, so that it is drawn back one to one.
    const Size design = director->getWinSize();
    const int wide = static_cast<int>(std::lround(design.width * view->getScaleX()));
    const int high = static_cast<int>(std::lround(design.height * view->getScaleY()));
    if (wide <= 0 || high <= 0)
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
    _coverageOn.func = [] { GL::setCoverageAlpha(true); };
    renderer->addCommand(&_coverageOn);
    drawWhole();
    _coverageOff.init(0);
    _coverageOff.func = [] { GL::setCoverageAlpha(false); };
    renderer->addCommand(&_coverageOff);
    _target->end();

    Sprite* picture = _target->getSprite();
    const Size size = picture->getContentSize();
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setPosition(Vec2(design.width / 2, design.height / 2));
    picture->setScaleX(size.width > 0 ? design.width / size.width : 1);
    picture->setScaleY(size.height > 0 ? design.height / size.height : 1);
    picture->setOpacityModifyRGB(true);
    picture->setOpacity(opacity);
    picture->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    return true;
}

} // namespace e2d
