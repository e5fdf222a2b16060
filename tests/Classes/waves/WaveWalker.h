#pragma once
// Test helper: consumes a wave plan the way the battle's spawner must, so that plan tests and
// spawner tests can compare against one reference.
//
// Each frame the battle clock (a float, from 0) first grows by the frame's delta. Then the
// whole spawn list is walked in list order and every record whose time is strictly below
// the clock spawns, in that order; the spawned records leave the list only after the walk.
// Once the spawn list is empty and the field is clear, the first boss record spawns (its time
// is never read) and leaves the boss list; with both lists empty and the field clear, the
// level is cleared.
//
// Header-only: include it from any test folder as "../waves/WaveWalker.h".
#include <vector>

#include "base/LegacyArray.h"
#include "base/RefPtr.h"
#include "waves/GameWaveInfo.h"

namespace wavetest {

struct Spawn {
    int frame;   // 1 for the first frame
    float clock; // the battle clock of that frame
    int monsterId;
    int type;
    float time; // the record's RefreshTimer
};

struct WaveFrame {
    std::vector<Spawn> spawns; // in spawn order
    int bossId = 0;            // the boss spawned this frame, or 0
    bool cleared = false;      // both lists empty and the field clear after this frame
};

class WaveWalker {
public:
    explicit WaveWalker(GameWaveInfo* plan)
        : _plan(plan)
    {
    }

    // One running frame. fieldClear says whether no monster (other than ice blocks) is alive
    // when the boss step runs.
    WaveFrame step(float delta, bool fieldClear = true)
    {
        WaveFrame frame;
        ++_frame;
        _clock += delta;
        e2d::__Array* monsters = _plan->getMonsterArray();
        std::vector<e2d::Ref*> spawned;
        for (e2d::Ref* object : *monsters) {
            auto* record = static_cast<CheckPointInfo*>(object);
            if (_clock > record->getRefreshTimer()) {
                frame.spawns.push_back(
                    {_frame, _clock, record->getMonsterID(), record->getMonsterType(), record->getRefreshTimer()});
                spawned.push_back(object);
            }
        }
        for (e2d::Ref* object : spawned)
            monsters->removeObject(object);
        if (monsters->count() > 0 || !fieldClear)
            return frame;
        e2d::__Array* bosses = _plan->getBossArray();
        if (bosses->count() > 0) {
            frame.bossId = static_cast<CheckPointInfo*>(bosses->getObjectAtIndex(0))->getMonsterID();
            bosses->removeObjectAtIndex(0);
            return frame;
        }
        frame.cleared = true;
        return frame;
    }

    // Frames of one delta until the spawn list is empty (or maxFrames have run): every spawn.
    std::vector<Spawn> runUntilEmpty(float delta, int maxFrames)
    {
        std::vector<Spawn> all;
        for (int i = 0; i < maxFrames && _plan->getMonsterArray()->count() > 0; ++i) {
            WaveFrame frame = step(delta, false);
            all.insert(all.end(), frame.spawns.begin(), frame.spawns.end());
        }
        return all;
    }

    float clock() const { return _clock; }
    int frame() const { return _frame; }
    GameWaveInfo* plan() const { return _plan.get(); }

private:
    e2d::RefPtr<GameWaveInfo> _plan;
    float _clock = 0;
    int _frame = 0;
};

} // namespace wavetest
