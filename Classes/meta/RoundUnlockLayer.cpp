/*
 * Shows the notice and takes it away again. Entry starts the "fadein" timeline if the layer
 * carries an animation manager. Closing drops the buttons and runs one sequence on the layer: a
 * short wait, the fade, a wait as long as the fade, and the hand-back to the parent.
 */
#include "meta/RoundUnlockLayer.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "meta/MenuPopupSupport.h"
#include "scenebuilder/SBAnimationManager.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr float kFadeSeconds = 0.8f;

// Every node gets its own fade, so the result does not depend on opacity passing from parent to
// child. The node must not be null.
void fadeTree(e2d::Node* node)
{
    node->runAction(e2d::FadeTo::create(kFadeSeconds, 0));
    for (e2d::Node* child : node->getChildren())
        fadeTree(child);
}

} // namespace

bool RoundUnlockLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    setBoxID(0);
    return true;
}

void RoundUnlockLayer::onEnter()
{
    ScenePanel::onEnter();
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->runAnimationsForSequenceNamed("fadein");
}

std::vector<scenemembers::Slot> RoundUnlockLayer::members() { return {scenemembers::slot("closeBtn", closeBtn)}; }

void RoundUnlockLayer::addButton()
{
    if (!closeBtn)
        return;
    ZBButton::getInstance()->addButton(closeBtn, e2d::CallFunc::create([this] { closeLayerSelector(); }), nullptr,
        nullptr, e2d::__String::create("round_2_unlock_button_2.png"),
        e2d::__String::create("round_2_unlock_button_1.png"));
}

void RoundUnlockLayer::closeLayerSelector()
{
    // Dropped first, so that a second press cannot start another closing sequence.
    removeButton();
    // fadeOutSelector only starts the fades and returns, so the second delay waits for them; the
    // close comes 0.2 + 0.8 = 1.0 s after the press.
    runAction(e2d::Sequence::create(e2d::DelayTime::create(0.2f),
        e2d::CallFuncN::create([this](e2d::Node* self) { fadeOutSelector(self); }),
        e2d::DelayTime::create(kFadeSeconds), e2d::CallFunc::create([this] { menupopup::closeOntoParent(this); }),
        nullptr));
}

void RoundUnlockLayer::fadeOutSelector(e2d::Node*)
{
    if (e2d::Node* picture = getChildByTag(kFadeTag))
        fadeTree(picture);
}
