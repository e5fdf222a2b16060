#pragma once
// The mirrored opponent field of an online battle (GameVSState 2): a second battle field, a
// hidden child of the local field that the HUD slides in on demand, driven only by what the
// opponent's device reports. Each running frame it turns its cannon towards the opponent's
// angle and replays the records the session queued in GameConfig_Opponent, in a fixed order,
// through the operations that make those effects on a normal field; then the battle steps as
// usual. It spawns nothing from its wave plan, raises no game event, reports no task progress,
// takes no touch and has no HUD. Records naming a monster it does not have do nothing.
//
// The records are the opponent's word: spawns and shots beyond what any real field holds are
// dropped (logged once a second), so a flood cannot grow the mirror without bound.
#include "battle/GameScene.h"
#include "versus/OnlineDropLog.h"

namespace e2d {
class Ref;
}
class CannonBall;
class MonsterBase;

class GameScene_Battle_2P : public GameScene {
public:
    // Null when the battle layer's set-up fails.
    static GameScene_Battle_2P* create();

    bool init() override;
    void update(float dt) override;
    // The player never aims or fires here: a touch is claimed and nothing else happens.
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    virtual int getWaveCount() const { return WaveCount; }
    virtual void setWaveCount(int count) { WaveCount = count; }

    // The monster of MonsterArray carrying the spawn number; null when there is none.
    MonsterBase* monsterNumbered(int udid) const;
    // The projectile that carries a replayed hit's attack into onHurt, by its kind; null for a
    // kind that has none. Autoreleased and never added to the field.
    static CannonBall* hitProjectile(int bulletId);

    // Spawns and chicks are dropped while this many monsters are on the mirror, shots (the
    // cannon still turns) while this many projectiles fly.
    static constexpr int kMaxMonsters = 500;
    static constexpr int kMaxProjectiles = 500;

protected:
    GameScene_Battle_2P() = default;

private:
    // State 1: the field, then the opponent's skill and face-mask levels; state 7 next.
    void setUpMirror();
    // State 13: the mask level record again, when a mask is worn.
    void refreshOpponentMask();
    // State 2, before the battle step.
    void easeCannon();
    void replayQueues();
    // False, with a line once a second, when the mirror holds `limit` of them already.
    bool roomFor(e2d::__Array* held, int limit, int kind, const char* what);

    // One record of each queue.
    void replaySpawn(e2d::Ref* record);
    void replayShot(e2d::Ref* record);
    void replayHit(e2d::Ref* record);
    void replayDeath(e2d::Ref* record);
    void replayCharge(e2d::Ref* record);
    void replaySpeedUp(e2d::Ref* record);
    void replayHealing(e2d::Ref* record);
    void replayFaceMaskSkill(e2d::Ref* record);
    void replayFreeze(e2d::Ref* record);
    void replaySlow(e2d::Ref* record);
    void replayGodGhost(e2d::Ref* record);
    void replayFear(e2d::Ref* record);
    void replayHitFly(e2d::Ref* record);
    void replayChick(e2d::Ref* record);
    // A wizard's cast on its target, both by their spawn numbers, then the wizard's stage 2.
    template <class Wizard> void replayCast(e2d::Ref* record, void (Wizard::*cast)(e2d::Node*, e2d::Node*));

    int WaveCount = 0;
    // The play field or its map could not be read: the mirror stands still for good.
    bool FieldMissing = false;
    OnlineDropLog _dropLog;
};
