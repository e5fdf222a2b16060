#pragma once
// Wave plans: one spawn record (CheckPointInfo) and the plan that holds the timed spawn list
// and the boss list of one battle (GameWaveInfo). The plan classes of every level and wave
// derive from GameWaveInfo and live in CheckPointInfo/.
#include "base/LegacyArray.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "data/tables/RecordProperty.h"

// One spawn: the monster id enters once the battle clock has passed RefreshTimer.
class CheckPointInfo : public e2d::Ref {
public:
    // A new autoreleased record with every field 0; init() is not called.
    static CheckPointInfo* create();

    GAME_FIELD(float, RefreshTimer)
    GAME_FIELD(int, MonsterID)
    GAME_FIELD(int, MonsterType)
    GAME_FIELD(float, AddPosX)
    GAME_FIELD(float, addPosY)

public:
    virtual bool init() { return true; }

protected:
    CheckPointInfo() = default;
};

// A wave plan: the spawn list in the order it was written (not necessarily by time) and
// the boss list (empty, or the one boss of a boss level). Both lists are null until init().
class GameWaveInfo : public e2d::Ref {
public:
    // A new autoreleased plan with two empty lists (plans built outside a plan class).
    static GameWaveInfo* create();

    GameWaveInfo() = default;
    ~GameWaveInfo() override;

    // Not retained for the caller.
    virtual e2d::__Array* getMonsterArray() const { return m_MonsterArray.get(); }
    // The array already held changes nothing; null drops the list.
    virtual void setMonsterArray(e2d::__Array* array) { m_MonsterArray.reset(array); }
    virtual e2d::__Array* getBossArray() const { return m_BossArray.get(); }
    virtual void setBossArray(e2d::__Array* array) { m_BossArray.reset(array); }

    // Fresh empty spawn and boss lists; always true.
    virtual bool init();

    // A new autoreleased record (time, id, type set in that order); the plan is not touched,
    // the caller appends the record where it belongs.
    CheckPointInfo* addmonster(int monsterId, float time, int type);

protected:
    e2d::RefPtr<e2d::__Array> m_MonsterArray;
    e2d::RefPtr<e2d::__Array> m_BossArray;
};
