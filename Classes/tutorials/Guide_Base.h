#pragma once
// Guide_Base: the shared frame of the demonstration battles. A demonstration is a layer read
// from its scene file that builds a private field when it enters the scene (cannon, hero,
// pointing hand, dimming overlay, aim dots, landing marker and monsters from the monster
// table) and plays a timed script on its own tick, followed every frame by a projectile and
// monster pass of its own; no battle scene runs around it. Each demonstration derives this
// frame, sets its values in its constructor and writes its steps and its own pass rules.
//
// Virtual slots after the layer's: onAssignSBMemberVariable, then the four array pairs
// (getter before setter); the demonstrations' own operations follow.
//
// The hosts read `guideStep` to learn where the script is and write the value after its end
// value once they have seen it. The scheduler time scale that a drag step lowers is put back
// by the drag's end, or by the layer's leaving the scene in the middle of a drag.
#include <functional>
#include <vector>

#include "2d/Layer.h"
#include "base/LegacyArray.h"
#include "data/tables/RecordProperty.h"
#include "math/Vec2.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SceneMembers.h"

namespace e2d {
class ProgressTimer;
class Sprite;
}
namespace skel {
class SkeletonAnimation;
}
class Cannon;
class CannonBall;
class EffectSprite;
class Ground;
class MonsterBase;
class MonsterInfoDTO;

class Guide_Base : public e2d::Layer,
                   public scenebuilder::SBMemberVariableAssigner,
                   public scenebuilder::NodeLoaderListener {
public:
    // The hero skeleton's tag on `person`.
    static constexpr int kHeroSkeletonTag = 97;

    ~Guide_Base() override;
    // guideStep 0, content size 1136 x 852, the point, projectile and monster lists.
    bool init() override;
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node) override;
    // Every member must have come with the file.
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* loader) override;
    // Each entry builds the field and starts the script.
    void onEnter() override;
    void onExit() override;
    // What a drag shows while the hand is pressed: the mark under its finger and the hint to
    // hold; null before the first drag.
    e2d::Node* pressMark() const;
    e2d::Node* holdHint() const;

    GAME_FIELD_RETAIN(e2d::__Array*, PointArray)
    GAME_FIELD_RETAIN(e2d::__Array*, CannonBallArray)
    GAME_FIELD_RETAIN(e2d::__Array*, MonsterArray)
    GAME_FIELD_RETAIN(e2d::__Array*, RemoveBulletArray)

public:
    // Builds the field and schedules the tick (and the demonstration's own timers).
    void addCannonAndPerson();
    // One frame: the script's step, then the demonstration's pass.
    virtual void tick(float dt);
    // Turns the cannon by 0.2 of the delta within the elevation limits and redraws the dots
    // and the landing marker along the path a shot at that elevation flies.
    void moveCannon(float delta);
    // One shot; the frame's flies along the cannon's angle.
    virtual void cannonFire();
    // The skill shot of the demonstrations that show a skill; none here.
    virtual void cannonFireIce() { }
    // The hit explosion of "normal_bomb_eft_spr.plist" at the projectile, on its parent.
    void addNormalBombEffect(e2d::Node* projectile);
    using e2d::Node::removeFromParent;
    // Action callback: the node's parent removes it with clean-up.
    void removeFromParent(e2d::Node* node);
    // Lists the projectile for removal at the end of this pass, once.
    void addDiedBulletArray(e2d::Ref* projectile);

    // Where a shot leaves the barrel, in this layer's space (the layer's origin when the
    // cannon has no skeleton).
    e2d::Vec2 firePosition() const;
    // The aimed shot's angle (degrees from straight up) at the leftmost monster from the
    // start: the most downward whole angle from 135 to 8 whose path passes within 10 points
    // of it on both axes at one of 1999 steps of 0.01 s; the cannon's angle when none does.
    float aimAtLeftmostMonster(const e2d::Vec2& start);
    // The search itself, with the path's speed and its drift and pull.
    static bool searchAimAngle(const e2d::Vec2& start, const e2d::Vec2& target, const e2d::Vec2& speed,
        const e2d::Vec2& gravity, float& angle);

    // Scene-file members (weak: the layer's tree holds them).
    e2d::Sprite* cannonPoint = nullptr;
    e2d::Sprite* personPoint = nullptr;
    e2d::Sprite* monsterPoint = nullptr;
    e2d::Sprite* mineSprPoint = nullptr;
    e2d::Sprite* volcanno = nullptr;
    e2d::Sprite* volcannoFirePoint = nullptr;
    e2d::Sprite* flag = nullptr;
    EffectSprite* mountainsBG = nullptr;
    e2d::Layer* backLayer = nullptr;

    // The private field (weak: children of the layer).
    e2d::Sprite* maskSpr = nullptr;
    e2d::Sprite* person = nullptr;
    Cannon* cannon = nullptr;
    Ground* ground = nullptr;
    e2d::Sprite* handSpr = nullptr;
    e2d::Sprite* landingMark = nullptr;
    e2d::Vec2 handStartPos;
    // Its y is the monsters' ground line and the height the landing search aims at.
    e2d::Vec2 monsterPos;
    // The aiming preview's launch velocity, drift and pull, and the launch speeds.
    e2d::Vec2 shotVelocity;
    e2d::Vec2 shotGravity;
    e2d::Vec2 shotSpeed;

    // The demonstrated skill's slot point in this layer's space, and its cool-down sweep
    // (null in the demonstrations without a skill).
    e2d::Vec2 skillIconPos;
    e2d::ProgressTimer* clickCircle = nullptr;

    // The script: seconds left in a waiting step, then the step. The timer stays directly
    // before the step so that a step change sets both together.
    float stepTimer = 0.0f;
    int guideStep = 0;

    // The hero skeleton on `person`, or null.
    skel::SkeletonAnimation* heroSkeleton() const;
    // The monsters of the list, in order up to its first empty entry.
    std::vector<MonsterBase*> monsters() const;
    static std::vector<MonsterBase*> monstersOf(e2d::__Array* list);

protected:
    Guide_Base() = default;

    // The demonstration's name in fatal lines about its scene file.
    virtual const char* className() const = 0;
    // The nine members of every demonstration file; a demonstration appends its own.
    virtual std::vector<scenemembers::Slot> memberSlots();

    // ---- set-up hooks, in the order the set-up reaches them ----
    virtual void afterHero() { }
    virtual void afterShotConstants() { }
    virtual void afterAimDots() { }
    virtual void addMonsters() = 0;
    virtual void afterLandingMark() { }
    virtual void afterSchedule() { }

    // The script's step; the frame's pass follows it in tick.
    virtual void runStep(float dt) = 0;

    // One step of a demonstration's script. A wait runs its timer out; a drag moves the hand
    // and the cannon until the hand has gone its distance, then hides the hand. Either then
    // moves to `next` with `timer` (a wait with kKeepTimer leaves the timer as it stands) and
    // calls `onEnd`. An own step is the demonstration's ownStep.
    struct ScriptStep {
        enum class Kind { Wait, Drag, Own };
        Kind kind;
        int next;
        float timer;
        void (Guide_Base::*onEnd)();
        bool down;
        float distance;
    };
    static constexpr float kKeepTimer = -1.0f;
    static constexpr ScriptStep wait(int next, float timer = kKeepTimer, void (Guide_Base::*onEnd)() = nullptr)
    {
        return {ScriptStep::Kind::Wait, next, timer, onEnd, false, 0.0f};
    }
    static constexpr ScriptStep drag(
        bool down, float distance, int next, float timer, void (Guide_Base::*onEnd)() = nullptr)
    {
        return {ScriptStep::Kind::Drag, next, timer, onEnd, down, distance};
    }
    static constexpr ScriptStep ownStep() { return {ScriptStep::Kind::Own, 0, kKeepTimer, nullptr, false, 0.0f}; }
    // Runs the script's step at guideStep; past the script's end nothing happens.
    template <size_t N> void runScript(const ScriptStep (&script)[N], float dt) { runScript(script, N, dt); }
    void runScript(const ScriptStep* script, size_t count, float dt);
    virtual void runOwnStep(float dt) { (void)dt; }
    // The per-frame pass over projectiles and monsters; the frame's strikes each monster a
    // projectile touches and keeps every projectile that misses.
    virtual void battlePass(float dt);

    // ---- parts of the set-up ----
    // The cannon at its marker's base point in the field: z-order 10, scale 0.9, the
    // demonstration's start elevation.
    Cannon* addCannon(e2d::Node* field, const e2d::Vec2& base);
    // The hero's invisible body beside the cannon's base point, holding the hero skeleton
    // of the skin (tag 97) playing "idle".
    e2d::Sprite* addPerson(e2d::Node* field, const e2d::Vec2& base, const char* skin);
    // The hidden pointing hand at 0.6 and 0.5 of the layer, where the first drag starts.
    void addHand();
    // The flight's drift and pull and its launch speeds, over the content scale factor.
    void addShotConstants();
    // The dimming overlay, transparent, over the window's middle.
    void addMask();
    // The 19 hidden aim dots along the path the preview's velocity gives.
    void addAimDots();
    // A layer-space point of a marker: through its parent to the world, then into this layer.
    e2d::Vec2 layerPoint(e2d::Node* marker) const;
    // The monster-table row of the id; null (logged) when the table has none, and the
    // demonstration then goes without that monster.
    MonsterInfoDTO* monsterRow(int id) const;
    // A monster of the row with the demonstration's speed, blood and id, its skeleton from the
    // row, added to the field (the layer when none is given) at z-order 0; null (logged) when
    // it cannot be made.
    MonsterBase* makeMonster(MonsterInfoDTO* row, int monsterId, float speed, float blood, e2d::Node* field = nullptr);
    // Scales the monster by its row, places it and enters it in the list.
    void placeMonster(MonsterBase* monster, MonsterInfoDTO* row, const e2d::Vec2& position);
    // The row's height band: r = PosOffSetY + a draw × PosOffSetYRan; y on the ground line
    // plus r, raised by 210, 240 or 290 / csf (± 5 by a second draw) for bands 2 to 4. False
    // for any other band (no second draw): the monster then stays at the origin.
    bool bandedHeight(MonsterInfoDTO* row, float& offset, float& y) const;
    // Places the monster at x in its row's band (the origin outside bands 1 to 4) with the
    // z-order 30 - r, truncated, and enters it in the list.
    void placeBandedMonster(MonsterBase* monster, MonsterInfoDTO* row, float x);
    // One monster of a demonstration's line-up: the table row it is made from, the id it
    // carries, its own speed and blood, and its x.
    struct LineUpEntry {
        int row;
        int id;
        float speed;
        float blood;
        float x;
    };
    // Makes each entry's monster and places it at its x in its row's band; an entry whose row
    // or monster cannot be made is left out.
    template <size_t N> void lineUpBanded(const LineUpEntry (&entries)[N])
    {
        for (const LineUpEntry& entry : entries)
            lineUpBanded(entry);
    }
    void lineUpBanded(const LineUpEntry& entry);
    // The skill icon of the image over the slot's centre, lifted 12 / csf.
    void addSkillIcon(e2d::Sprite* slot, const char* image);
    // The radial cool-down sweep over the slot, at 0 %.
    e2d::ProgressTimer* addClickCircle(e2d::Sprite* slot);
    // Where the hand rests beside a skill slot's point.
    e2d::Vec2 handBeside(const e2d::Vec2& point) const;

    // ---- parts of the script ----
    // A waiting step: true when its timer has run out (the tick that moves on does not count
    // down), else the timer goes down by dt.
    bool waitOver(float dt);
    // A drag step of the hand by the distance, down or up: true once the hand has gone the
    // distance (tested before it moves). The first tick shows the hand, darkens the field
    // and slows the game to 0.2; every tick moves the hand and turns the cannon.
    bool dragHand(float dt, bool down, float distance);
    // The end common to every drag: the next step and its wait, the hand's new start, the
    // hand, dots and marker hidden, the overlay cleared and the time scale back to 1.
    void endDrag(int nextStep, float nextWait);
    // The hero's and the cannon's shot animations: the hero's once (then "idle" looping when
    // asked), the cannon's "Attack".
    void playShotAnimations(const char* heroAnimation, bool thenIdle);
    // The hand, when hidden, is shown resting beside the skill slot.
    void pointAtSkill();
    // The tap on the skill: the hand fades away, the skill shot leaves and the slot's sweep
    // runs its 10 s cool-down from full.
    void useSkill();
    // A ball of the attack, scale and z-order from the fire position, aimed at the leftmost
    // monster (the cannon turned to the aim) or along the cannon's angle.
    void fireBall(float attack, float scale, int z, bool aimed);
    // Shows the hand darkening the field in slow motion, as a drag's first tick does.
    void startSlowMotion();
    // Hides the dots and the marker, clears the overlay and restores the time scale.
    void stopSlowMotion();
    // The press that starts a drag and the release that ends it, as the battle's aim is played:
    // the hand pressed with a mark under its finger and the hint to hold; then the hand lifting.
    void showPress();
    void showRelease();
    // Where the hand's finger touches, in the layer's space.
    e2d::Vec2 fingertip() const;

    // ---- parts of the pass ----
    // The projectiles of the list in order, up to its first empty entry.
    std::vector<CannonBall*> projectiles() const;
    static std::vector<CannonBall*> projectilesOf(e2d::__Array* list);
    // Turns the splash box level against the projectile's spin.
    static void levelBlastArea(CannonBall* ball);
    // Strikes every monster of the list (the layer's monsters when none is given) that the
    // projectile touches (the walk goes on after a hit); the last one struck, or null.
    MonsterBase* strikeMonsters(
        CannonBall* ball, const std::function<void(MonsterBase*)>& strike, e2d::__Array* list = nullptr);
    // The splash of a projectile that struck: every other monster of the list its splash box
    // touches that is not in grass, not invincible, and neither finished nor dying.
    void splashMonsters(CannonBall* ball, MonsterBase* struck, const std::function<void(MonsterBase*)>& splash,
        e2d::__Array* list = nullptr);
    // The trail: a puff of the effect every 0.03 s, behind the projectile, in the field (the
    // layer when none is given).
    void leaveTrail(CannonBall* ball, float dt, int effectId, e2d::Node* field = nullptr);
    // One shot of the aimed demonstrations: it strikes what it touches (an ice shot freezes
    // them too, a stone or a monster in the air excepted), bursts (once, or at every strike),
    // splashes the others (ice freezes them instead), leaves its trail and, having struck
    // nothing this tick, bursts on the ground line once below it; each end lists it for
    // removal.
    void splashingShot(CannonBall* ball, float dt, bool oneBurst);
    // Removes the listed projectiles from the layer and the list.
    void removeListedProjectiles();
    // The monsters' half of the pass: blood bars, walking, the hook, the death bursts and the
    // removal of the last monster that died.
    void monsterPass(float dt);
    // The monster's blood bar shows its share of blood; its frame shows below full blood.
    static void showBlood(MonsterBase* monster);
    // The death burst at the middle of the monster's body, in the field.
    static void addDeathBurst(MonsterBase* monster, e2d::Node* field);
    // After a monster's walk, before its blood test.
    virtual void afterWalk(MonsterBase* monster, float dt)
    {
        (void)monster;
        (void)dt;
    }
    // A frozen monster counts its timer down and thaws at or below the threshold: it walks
    // again, its skeleton moves on ("escape" when afraid, else "move") and loses its ice.
    static void thawFrozen(MonsterBase* monster, float dt, float threshold);
    // The burst of 11 whole images "Effect_Bullet_Disappear_%d.png" at the node, scaled.
    void addDisappearEffect(e2d::Node* projectile, float scale);
    // A uniform fraction in [0, 1) from the game's stream.
    static float rand01();

    // The demonstration's values, set by its constructor.
    float m_StartElevation = 40.6f;
    float m_PersonRise = 23.0f;
    float m_FirstWait = 2.0f;

private:
    void addLandingMark();
};
