#pragma once
// A panel whose scene file names it as the root's class, over a battle or a menu: it binds the
// file's named members, and while it is in the scene it takes every touch (nothing beneath
// reacts, unless the panel passes them on) and hands it to the buttons registered with
// ZBButton. A timelined panel opens as its backdrop fades in and closes on its file's
// "fadeout" timeline, whose end carries out the button's choice.
#include <vector>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ButtonTouches.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Sprite;
}

class ScenePanel : public e2d::Layer,
                   public scenebuilder::SBMemberVariableAssigner,
                   public ZBButtonDelegate,
                   public scenebuilder::SBAnimationManagerDelegate,
                   public scenebuilder::NodeLoaderListener {
public:
    // Timelined: every member must come with the file, the backdrop (where the members name
    // one) fades in, and the file's timelines report to the panel. Bound: every member must come
    // with the file; the backdrop and the timelines are left alone. Plain: a member may be
    // missing too. Lenient: as plain, and a member of another class is declined with a line
    // instead of stopping the program.
    enum class Style { Timelined, Bound, Plain, Lenient };
    // Where the buttons are given a touch: in the panel's own space, or where the screen has it.
    // The two agree while the panel lies unmoved and unscaled in an unmoved parent.
    using Touches = buttontouches::Space;

    void onEnter() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;
    // The end of "fadeout" runs fadedOut().
    void completedAnimationSequenceNamed(const char* name) override;
    // Empties ZBButton's registry.
    void removeButton() override;

    // The backdrop every panel's file names; a timelined panel's fades in as it enters.
    e2d::Sprite* bg_mask = nullptr;

protected:
    // `owner` names the class in the members' lines.
    ScenePanel(const char* owner, Style style, Touches touches = Touches::InPanel)
        : _owner(owner)
        , _style(style)
        , _touches(touches)
    {
    }

    // The class name of the members' lines, for the panel's own lines too.
    const char* owner() const { return _owner; }
    // The file's named members the class binds.
    virtual std::vector<scenemembers::Slot> members() = 0;
    // What the button's choice does once "fadeout" has played.
    virtual void fadedOut() { }

    // The screen beneath gets the touches too (by default the panel takes them all).
    void passTouchesOn() { _swallows = false; }
    // The point of the touch that the buttons are given.
    e2d::Vec2 touchPoint(e2d::Touch* touch) const;
    // The file's timelines report to the panel.
    void listenToTimelines();
    // The backdrop fades in from clear, or out to clear.
    static void fadeIn(e2d::Node* backdrop);
    static void fadeOut(e2d::Node* backdrop);
    void playFadeout();

private:
    const char* _owner;
    Style _style;
    Touches _touches;
    bool _swallows = true;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};
