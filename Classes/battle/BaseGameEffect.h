#pragma once
// The base of the battle's one-shot effects: a 150 x 150 node, anchored at its centre, that
// builds its children and starts its actions while it is created, and most often takes
// itself out of its parent when they are over. Callers place it, add it and forget it.
#include <string>
#include <utility>
#include <vector>

#include "2d/Action.h"
#include "2d/Node.h"
#include "base/RefPtr.h"
#include "math/Vec2.h"

namespace e2d {
class Action;
class FiniteTimeAction;
class Animation;
class Sprite;
}

// The actions an effect starts while it is built, held until it enters the running scene.
// The action manager keeps every node that has actions alive, so an effect that is made
// and never added would otherwise never be freed; held here, they go with it.
class EffectActions {
public:
    // Runs the action on the target (the owner or a node of its tree) at once when the
    // owner is running, else when it enters.
    void run(e2d::Node* owner, e2d::Node* target, e2d::Action* action);
    // The owner entered: every held action starts.
    void start(e2d::Node* owner);
    void clear() { _held.clear(); }

private:
    // A null node is the owner itself, which must not hold itself.
    std::vector<std::pair<e2d::RefPtr<e2d::Node>, e2d::RefPtr<e2d::Action>>> _held;
};

class BaseGameEffect : public e2d::Node {
public:
    static BaseGameEffect* create();

    // Node::init, 150 x 150, anchor (0.5, 0.5), then showAnimate().
    bool init() override;
    // Builds the children and runs the actions; nothing here.
    virtual void showAnimate();
    virtual void showAnimate(char* text);
    // Builds the effect around a sprite of the image; for the effects that show a caller's
    // image, nothing here.
    virtual void initWithFile(const char* file);
    using e2d::Node::setPosition;
    void setPosition(const e2d::Vec2& position) override;
    // The end of a self-removing effect: out of the parent, its actions and the children's
    // stopped.
    void executeEvent();

    void onEnter() override;

    // What a frame animation is built from: the sheet folder + name + ".plist" (and
    // ".png"), frames prefix + n + ".png" for n from first to last.
    struct Sheet {
        const char* folder;
        const char* name;
        const char* prefix;
        int first;
        int last;
        float delay;
        bool restore;
        // Loads the sheet's texture before its frames.
        bool preload = true;
    };
    // The animation of the sheet's frames; a frame or a sheet that is missing is skipped
    // (logged once per file). Null when no frame is left.
    static e2d::Animation* sheetAnimation(const Sheet& sheet);
    // The animation of whole images, one frame each; a missing image is skipped (logged once
    // per file). Null when no frame is left.
    static e2d::Animation* imageAnimation(const std::vector<std::string>& images, float delay, bool restore);
    // A sprite of the image, or null with one log line per missing file.
    static e2d::Sprite* imageSprite(const char* file);
    // Tells once per file name that an effect's file or frame is missing.
    static void reportMissing(const std::string& file);
    // Forgets which files were reported (a new run reports them again).
    static void forgetReportedFiles();

    // The draws of the effects' random spread, from the game's stream.
    // rand() x 4.656613e-10 in single precision.
    static float randomFraction();
    // (s x rand()) mod n, truncating, s being +1 when another rand() mod 10 is 0 to 5 and -1
    // otherwise: -(n - 1) to n - 1.
    static int signedDraw(int n);
    // rand() mod 10 > 5: true four times in ten.
    static bool pick();
    // rand() as an int.
    static int randomDraw();

    // The effect's own actions and those of its tree go through here (see EffectActions).
    void play(e2d::Node* target, e2d::Action* action) { _actions.run(this, target, action); }
    void play(e2d::Action* action) { _actions.run(this, this, action); }
    // Stops the effect's actions, the running and the held ones.
    void stopEffectActions();
    // Sequence(DelayTime(seconds), CallFunc(executeEvent)) on the effect itself. Callbacks
    // hold the effect by a plain pointer: a held action must not keep it alive, and a
    // running one has the action manager's reference.
    void removeAfter(float seconds);
    // The last step of a child's sequence that ends its effect: the child's parent, while it
    // has one, runs executeEvent (the child may outlive an effect taken out without cleanup).
    static e2d::FiniteTimeAction* endParentEffect();

protected:
    BaseGameEffect() = default;

private:
    EffectActions _actions;
};
