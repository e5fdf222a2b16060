#pragma once
// A panel whose scene file names it as the root's class, over a battle or a menu: it binds the
// file's named members, and while it is in the scene it takes every touch (nothing beneath
// reacts, unless the panel passes them on) through PanelTouches. A timelined panel opens as
// its backdrop fades in and closes on its file's "fadeout" timeline, whose end carries out the
// button's choice.
#include <vector>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ButtonTouches.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/WholeFade.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Sprite;
}

// The touch path of every panel, whatever node class it is (a layer, or a sprite a scene file
// roots): the panel's one listener runs the four phases here, each of which hands the touch to
// the buttons registered with ZBButton before the panel's own rules for that phase (the
// hooks). A panel cannot drop a phase: a press that is cancelled (the window lost, the touch
// taken away) is let go here as an ended one is.
class PanelTouches {
public:
    // Where the buttons are given a touch: in the panel's own space, or where the screen has it.
    // The two agree while the panel lies unmoved and unscaled in an unmoved parent.
    using Space = buttontouches::Space;
    // A phase of a touch as the panel's rules get it: the point is where the buttons took it.
    struct TouchAt {
        e2d::Touch* touch;
        e2d::Event* event;
        e2d::Vec2 point;
    };

    virtual ~PanelTouches() = default;

    bool touchBegan(e2d::Touch* touch, e2d::Event* event);
    void touchMoved(e2d::Touch* touch, e2d::Event* event);
    void touchEnded(e2d::Touch* touch, e2d::Event* event);
    void touchCancelled(e2d::Touch* touch, e2d::Event* event);

    // The point of the touch that the buttons are given.
    e2d::Vec2 touchPoint(e2d::Touch* touch) const;

protected:
    // `panel` is the node the touches are taken on (the deriving panel itself).
    PanelTouches(e2d::Node* panel, Space space)
        : _panel(panel)
        , _space(space)
    {
    }

    // Registers the panel's listener, once however often it enters; with `swallow` the touches
    // it claims reach nothing beneath.
    void listenToPanelTouches(bool swallow);
    // The touches the listener claims from now on reach nothing beneath, or everything.
    void swallowTouches(bool swallow);
    // Whether the panel takes a touch at all (one it declines reaches neither its buttons nor
    // its rules).
    virtual bool claimsTouch(const TouchAt&) { return true; }
    // Whether a release is a press of the buttons; one that is not (a swipe) lets them go.
    virtual bool releasesButtons(const TouchAt&) { return true; }
    // The panel's own rules, each after the buttons had the phase.
    virtual void panelTouchBegan(const TouchAt&) { }
    virtual void panelTouchMoved(const TouchAt&) { }
    virtual void panelTouchEnded(const TouchAt&) { }
    virtual void panelTouchCancelled(const TouchAt&) { }

private:
    TouchAt phase(e2d::Touch* touch, e2d::Event* event) const { return TouchAt{touch, event, touchPoint(touch)}; }

    e2d::Node* _panel;
    Space _space;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _listener;
};

class ScenePanel : public e2d::Layer,
                   public PanelTouches,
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

    void onEnter() override;
    // A panel whose root a timeline fades fades as one picture with everything it holds.
    void visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags) override;
    // The layer's handlers are the panel's four phases; a panel adds its rules in the hooks.
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) final { return touchBegan(touch, event); }
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) final { touchMoved(touch, event); }
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) final { touchEnded(touch, event); }
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) final { touchCancelled(touch, event); }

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
    ScenePanel(const char* owner, Style style, Space touches = Space::InPanel)
        : PanelTouches(this, touches)
        , _owner(owner)
        , _style(style)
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
    // The file's timelines report to the panel.
    void listenToTimelines();
    // The backdrop fades in from clear, or out to clear; not while the panel's own timeline (the
    // one running as it enters, "fadeout" as it closes) fades the panel, which fades it with the
    // panel as one picture.
    void fadeIn(e2d::Node* backdrop);
    void fadeOut(e2d::Node* backdrop);
    void playFadeout();

private:
    // Whether the named timeline of the panel's file fades the panel's root.
    bool fadesWhole(const char* timeline);

    const char* _owner;
    Style _style;
    bool _swallows = true;
    WholeFade _fade;
};
