#include "toolkit/ScenePanel.h"

#include <cstring>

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

void ScenePanel::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, _swallows, E2D_SCREEN_TOUCHES(ScenePanel));
    if (_style != Style::Timelined)
        return;
    listenToTimelines();
    if (bg_mask)
        fadeIn(bg_mask);
}

e2d::Vec2 ScenePanel::touchPoint(e2d::Touch* touch) const { return buttontouches::point(*this, touch, _touches); }

bool ScenePanel::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    buttontouches::began(*this, touch, _touches);
    return true;
}

void ScenePanel::onTouchMoved(e2d::Touch* touch, e2d::Event*) { buttontouches::moved(*this, touch, _touches); }

void ScenePanel::onTouchEnded(e2d::Touch* touch, e2d::Event*) { buttontouches::ended(*this, touch, _touches); }

void ScenePanel::onTouchCancelled(e2d::Touch*, e2d::Event*) { }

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

void ScenePanel::fadeIn(e2d::Node* backdrop)
{
    backdrop->setOpacity(0);
    backdrop->runAction(e2d::FadeTo::create(kBackdropFadeSeconds, 255));
}

void ScenePanel::fadeOut(e2d::Node* backdrop) { backdrop->runAction(e2d::FadeTo::create(kBackdropFadeSeconds, 0)); }

void ScenePanel::playFadeout()
{
    if (auto* timelines = timelinesOf(this))
        timelines->runAnimationsForSequenceNamed("fadeout");
}
