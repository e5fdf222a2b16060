#pragma once
// A panel whose scene file names it as the root's class, over a battle or a menu: it binds the
// file's named members, and while it is in the scene it takes every touch (nothing beneath
// reacts) and hands it to the buttons registered with ZBButton. A timelined panel opens as its
// backdrop fades in and closes on its file's "fadeout" timeline, whose end carries out the
// button's choice.
#include <vector>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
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
    // Timelined: every member must come with the file, the backdrop fades in, and the file's
    // timelines report to the panel. Plain: a member may be missing, and the backdrop and the
    // timelines are left alone.
    enum class Style { Timelined, Plain };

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
    // `owner` names the class in the members' fatal lines.
    ScenePanel(const char* owner, Style style)
        : _owner(owner)
        , _style(style)
    {
    }

    // The file's named members the class binds.
    virtual std::vector<scenemembers::Slot> members() = 0;
    // What the button's choice does once "fadeout" has played.
    virtual void fadedOut() { }

    // The backdrop fades in from clear.
    static void fadeIn(e2d::Node* backdrop);
    void playFadeout();

private:
    const char* _owner;
    Style _style;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};
