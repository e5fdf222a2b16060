#pragma once
// MonsterWizard_1: casts a speed-up on other monsters.
#include <functional>
#include <vector>

#include "monsters/MonsterBase.h"

class GameScene;
class OnlineSenders;

class MonsterWizard_1 : public MonsterBase {
public:
    // ChargeTimer 5, isCanCastSelf true and IsOnBossShip false before init.
    static MonsterWizard_1* create();

    MonsterWizard_1() = default;
    ~MonsterWizard_1() override = default;
    bool init() override;

    GAME_FIELD(int, Stage)
    GAME_FIELD(float, ChargeTimer)
    GAME_FIELD(bool, IsOnBossShip)

public:
    bool isCanCastSelf = false; // the wizard may choose itself as its target

    // Stage 0 walks and counts down on screen, 1 waits until it may cast, 4 chooses and
    // casts, 2 stands through the cast.
    void move(float dt, e2d::Node* scene);
    void castSkillAddSpeed(e2d::Node* scene, e2d::Node* target);
};

// What the two wizard kinds share: the choice of a target, the blood bar and the cast's
// pictures.
namespace wizardcast {

constexpr float kCastStand = 1.0f;  // seconds of standing after a cast
constexpr float kSpellTimer = 0.8f; // the spell's own timer, overwritten by the step
constexpr float kFrameDelay = 0.05f;

// The stages both kinds step through.
enum Stage { kWalking = 0, kWaiting = 1, kStanding = 2, kChoosing = 4 };

// What the count is drawn from once a stand ends, and the animation the wizard walks on with.
struct Rest {
    const char* animation;
    float from;
    float to;
};

// A wizard kind's part in the stages.
struct Kind {
    // Whether the caster may choose itself.
    bool selfAllowed;
    // The speed wizard chooses a frame after its wait ends (in kChoosing), the heal wizard at once.
    bool choosesNextFrame;
    // On a mirrored field the heal wizard walks on whatever its state; the speed wizard stands
    // while it is not walking.
    bool mirrorWalksInAnyState;
    // Whether a monster carries this kind's spell already.
    bool (*underSpell)(MonsterBase* monster);
    // How the local field of an online battle reports the cast to the opponent, before it casts.
    void (OnlineSenders::*report)(int casterNumber, int targetNumber);
    void (*cast)(MonsterBase* wizard, e2d::Node* scene, MonsterBase* target);
    Rest (*rest)(MonsterBase* wizard);
};

// One frame of the stages: kWalking walks and counts down while on screen, kWaiting waits until
// it may cast, kChoosing chooses and casts, kStanding stands through the cast. Only the local
// side chooses: a mirrored field casts what the opponent reports.
void step(MonsterBase* wizard, int& stage, float& charge, float dt, e2d::Node* scene, const Kind& kind);

// A uniform number in [from, to).
float drawBetween(float from, float to);
// The monsters of the battle's array a spell may land on, in array order: no boss, no falling
// ice, no feared, dying, finished or frozen monster, none off screen and none `underSpell`
// says already carries this kind's spell; the caster itself only when `selfAllowed`.
std::vector<MonsterBase*> candidates(
    GameScene* battle, MonsterBase* caster, bool selfAllowed, const std::function<bool(MonsterBase*)>& underSpell);
// The k-th of n candidates, k = 1 + floor((n - 1) u); null without candidates.
MonsterBase* pickTarget(const std::vector<MonsterBase*>& from);
void removeBubbles(MonsterBase* monster);
// The blood bar at Blood / Maxblood, its background shown below 100 %; not while dying or finished.
void refreshBar(MonsterBase* wizard);
// The sheet's frames format % 1 ... format % N as a sprite on `holder` that plays them
// once (or forever) at 0.05 s each; a sprite that plays once removes itself at the end.
e2d::Sprite* playSheet(MonsterBase* holder, const char* plist, const char* format, int frames, bool forever);
// The caster's sheet of a cast and its anchor's height.
struct CastSheet {
    const char* plist;
    const char* format;
    int frames;
    float anchorY;
};
// The start of a cast: the spell's own timer; then, unless the target is missing or under the
// spell already, the target marked, the "castspell" animation, the target's speech bubbles gone,
// the caster's words when it `speaks` and the sheet played once at its feet. The target, or null
// when nothing is cast.
MonsterBase* startCast(MonsterBase* wizard, float& charge, e2d::Node* targetNode, bool (*underSpell)(MonsterBase*),
    void (*mark)(MonsterBase*), bool speaks, const CastSheet& sheet);
// The whole images format % 1 ... format % N, each one frame, played forever.
e2d::Sprite* playImages(MonsterBase* holder, const char* format, int frames);

} // namespace wizardcast
