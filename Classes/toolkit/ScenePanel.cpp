/*
 * Runs a scene-file panel from loading to closing. The loader's calls fill the slots of members()
 * by name, and the end of the load checks them for the strict styles. Entering the scene registers
 * the touch listener, whose phases turn the touch into a point, give it to the shared ZBButton
 * manager and then to the panel's hook. A timelined panel also becomes its animation manager's
 * delegate, so that the end of "fadeout" reaches fadedOut().
 */
#include "toolkit/ScenePanel.h"

#include <cstring>
#include <functional>

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Touch.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr float kBackdropFadeSeconds = 0.2f;

scenebuilder::SBAnimationManager* timelinesOf(e2d::Node* panel)
{
    return dynamic_cast<scenebuilder::SBAnimationManager*>(panel->getUserObject());
}

} // namespace

bool PanelTouches::touchBegan(e2d::Touch* touch, e2d::Event* event)
{
    const TouchAt t = phase(touch, event);
    // Returning false also keeps this touch's later phases away, so those do not ask claimsTouch()
    // again.
    if (!claimsTouch(t))
        return false;
    ZBButton::getInstance()->touchesBegin(t.point);
    panelTouchBegan(t);
    return true;
}

void PanelTouches::touchMoved(e2d::Touch* touch, e2d::Event* event)
{
    const TouchAt t = phase(touch, event);
    ZBButton::getInstance()->touchesMoved(t.point);
    panelTouchMoved(t);
}

void PanelTouches::touchEnded(e2d::Touch* touch, e2d::Event* event)
{
    const TouchAt t = phase(touch, event);
    if (releasesButtons(t))
        ZBButton::getInstance()->touchesEnd(t.point);
    else
        ZBButton::getInstance()->touchesCancel(t.point);
    panelTouchEnded(t);
}

void PanelTouches::touchCancelled(e2d::Touch* touch, e2d::Event* event)
{
    const TouchAt t = phase(touch, event);
    ZBButton::getInstance()->touchesCancel(t.point);
    panelTouchCancelled(t);
}

void PanelTouches::listenToPanelTouches(bool swallow)
{
    using std::placeholders::_1;
    using std::placeholders::_2;
    screens::listenToTouches(_panel, _listener, swallow, std::bind(&PanelTouches::touchBegan, this, _1, _2),
        std::bind(&PanelTouches::touchMoved, this, _1, _2), std::bind(&PanelTouches::touchEnded, this, _1, _2),
        std::bind(&PanelTouches::touchCancelled, this, _1, _2));
}

void PanelTouches::swallowTouches(bool swallow)
{
    // Before the first onEnter() there is no listener and the request is lost: onEnter() registers
    // with _swallows, which stays unchanged here.
    if (_listener)
        _listener->setSwallowTouches(swallow);
}

e2d::Vec2 PanelTouches::touchPoint(e2d::Touch* touch) const { return buttontouches::point(*_panel, touch, _space); }

void ScenePanel::onEnter()
{
    e2d::Node::onEnter();
    listenToPanelTouches(_swallows);
    if (_style != Style::Timelined)
        return;
    listenToTimelines();
    if (bg_mask)
        fadeIn(bg_mask);
}

bool ScenePanel::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign(_owner, members(), name, node, _style == Style::Lenient);
}

void ScenePanel::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    if (_style == Style::Timelined || _style == Style::Bound)
        scenemembers::requireAll(_owner, members());
}

void ScenePanel::completedAnimationSequenceNamed(const char* name)
{
    if (name && std::strcmp(name, "fadeout") == 0)
        fadedOut();
}

void ScenePanel::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void ScenePanel::listenToTimelines()
{
    if (auto* timelines = timelinesOf(this))
        timelines->setDelegate(this);
}

void ScenePanel::visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags)
{
    // The qualified call draws the plain layer; an unqualified visit() would come back into this
    // method.
    _fade.visit(this, renderer, [&] { e2d::Layer::visit(renderer, parentTransform, parentFlags); });
}

bool ScenePanel::fadesWhole(const char* timeline)
{
    auto* timelines = timelinesOf(this);
    return timelines && timeline && timelines->animates(this, timeline, "opacity");
}

void ScenePanel::fadeIn(e2d::Node* backdrop)
{
    const auto* timelines = timelinesOf(this);
    // A backdrop at half opacity inside a panel at half would show at about a quarter, so it gets
    // no fade of its own when the root has one.
    if (timelines && fadesWhole(timelines->getRunningSequenceName()))
        return;
    // FadeTo starts from the present opacity, so without the zero a full backdrop would have
    // nothing to fade.
    backdrop->setOpacity(0);
    backdrop->runAction(e2d::FadeTo::create(kBackdropFadeSeconds, 255));
}

void ScenePanel::fadeOut(e2d::Node* backdrop)
{
    if (fadesWhole("fadeout"))
        return;
    backdrop->runAction(e2d::FadeTo::create(kBackdropFadeSeconds, 0));
}

// The panel must already be the delegate, which onEnter() arranges for Timelined alone, or
// fadedOut() does not follow.
void ScenePanel::playFadeout()
{
    if (auto* timelines = timelinesOf(this))
        timelines->runAnimationsForSequenceNamed("fadeout");
}
