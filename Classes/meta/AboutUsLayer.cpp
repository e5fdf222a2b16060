/*
 * Wires the about page's back button and closes the page, handing the buttons to the parent before
 * the page leaves the tree.
 */
#include "meta/AboutUsLayer.h"

#include "2d/Sprite.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/ScreenSupport.h"

std::vector<scenemembers::Slot> AboutUsLayer::members() { return {scenemembers::slot("quitBtn", quitBtn)}; }

void AboutUsLayer::addButton()
{
    screens::registerButton(
        quitBtn, [this] { moveoutLayerAction(); }, "back_12.png", "back_11.png");
}

void AboutUsLayer::moveoutLayerAction()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    // Removal may drop the last reference while this method still runs.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}
