/*
 * Builds a horizontal scroll view inside a viewport node, places its container so that the chosen
 * page shows, and returns both with the page width.
 */
#include "meta/PageStrip.h"

#include "2d/Layer.h"

namespace pagestrip {

Strip open(e2d::Node* viewport, e2d::extension::ScrollViewDelegate* delegate, int page)
{
    Strip strip;
    if (!viewport)
        return strip;
    viewport->removeAllChildrenWithCleanup(true);
    strip.view = e2d::extension::ScrollView::create();
    viewport->addChild(strip.view.get());
    const e2d::Size size = viewport->getContentSize();
    strip.width = size.width;
    strip.view->setViewSize(size);
    strip.view->setAnchorPoint(e2d::Vec2(0, 1));
    strip.view->setDirection(e2d::extension::ScrollView::Direction::HORIZONTAL);
    strip.view->setDelegate(delegate);
    strip.view->setTouchEnabled(false);
    strip.pages = e2d::Layer::create();
    strip.view->setContainer(strip.pages.get());
    strip.view->setContentSize(e2d::Size(3 * size.width, size.height));
    // Each further page moves the strip one width to the left: at a width of 300, page 1 stands at
    // 0 and page 3 at -600.
    strip.pages->setPosition(e2d::Vec2((1 - page) * size.width, 0));
    return strip;
}

} // namespace pagestrip
