#pragma once
// GameConfig_Opponent: the mirrored opponent of an online battle. It holds what is known of the
// other player (its skill and face-mask levels, its cannon's angle, whether it has reported its
// defeat) and fourteen queues of the opponent's actions that arrived as game events; the mirror
// field replays and empties them once a frame. The queues are null until the first match's reset.
//
// The two devices number their shots alike without negotiating: before it reports a shot, the
// local field raises BulletUDID by one and sends the raised value.
#include "base/LegacyArray.h"
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"
#include "waves/GameWaveInfo.h"

class GameConfig_Opponent : public e2d::Ref {
public:
    // The one instance, made by create on the first call and kept for the process.
    static GameConfig_Opponent* getInstance();
    static GameConfig_Opponent* create();
    ~GameConfig_Opponent() override = default;

    // Every queue and the wave plan null, DeadLine 0; true.
    virtual bool init();

    GAME_FIELD(float, CannonAngleOffset)
    GAME_FIELD(float, CannonAngle)
    GAME_FIELD(int, Skill1Level)
    GAME_FIELD(int, Skill2Level)
    GAME_FIELD(int, Skill3Level)
    GAME_FIELD(int, Skill4Level)
    GAME_FIELD(int, FaceMaskID)
    GAME_FIELD(int, FaceMaskLevel)
    GAME_FIELD(int, RefreshMonsterUDID)
    GAME_FIELD(int, BulletUDID)
    GAME_FIELD_RETAIN(GameWaveInfo*, MonsterRefreshInfo)
    // Shots (BulletFireObj).
    GAME_FIELD_RETAIN(e2d::__Array*, ReceiveFireBulletArray)
    // Hits (HitMonsterObj).
    GAME_FIELD_RETAIN(e2d::__Array*, HitMonsterArray)
    // Spawns (RefreshMonsterObj).
    GAME_FIELD_RETAIN(e2d::__Array*, RefreshMonsterArray)
    // Face-mask skills 10 and 11 (BulletFireObj).
    GAME_FIELD_RETAIN(e2d::__Array*, FaceMaskSkillArray)
    // The rest hold HitMonsterObj, but the god-ghost powers (BulletFireObj with the mode).
    GAME_FIELD_RETAIN(e2d::__Array*, DeadMonsterArray)
    GAME_FIELD_RETAIN(e2d::__Array*, MonsterChargeSkillArray)
    GAME_FIELD_RETAIN(e2d::__Array*, MonsterWizard_1SkillArray)
    GAME_FIELD_RETAIN(e2d::__Array*, MonsterWizard_2SkillArray)
    GAME_FIELD_RETAIN(e2d::__Array*, BulletFrozenMonsterArray)
    GAME_FIELD_RETAIN(e2d::__Array*, BulletSlowMonsterArray)
    GAME_FIELD_RETAIN(e2d::__Array*, FaceMaskGodGhostArray)
    GAME_FIELD_RETAIN(e2d::__Array*, FaceMaskFearArray)
    // The x each monster is knocked to travels in the record's HitBlood.
    GAME_FIELD_RETAIN(e2d::__Array*, FaceMaskHitFlyArray)
    GAME_FIELD_RETAIN(e2d::__Array*, FaceMaskAddChickArray)
    // −1 during a match, 0 before the first; above 0 once the opponent has reported its defeat.
    GAME_FIELD(float, DeadLine)

    // A new match: every queue a new empty array (records not yet replayed are dropped), both
    // counters and the face mask 0, DeadLine −1, the mirror replaying. Skill levels and the
    // cannon angle stay.
    void resetGameData();

    // The mirror field has come to a state it never replays from (its defeat): the receipt
    // queues nothing more for it until the next match.
    void markMirrorStopped() { _mirrorStopped = true; }
    bool isMirrorStopped() const { return _mirrorStopped; }

protected:
    GameConfig_Opponent() = default;

private:
    bool _mirrorStopped = false;
};
