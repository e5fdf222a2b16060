#pragma once
// What a battle trace tells of one field from frame to frame: the monsters that appear in its
// list (id, spawn number, place) and the shots that appear in its list; asked for, also the
// blood a monster loses ("hit") and the monsters that leave the list ("gone"). Lines carry the
// field's name (and spawns the monster's type and sent mark: 1 sent by the other player to
// this field, 2 to the other's) when it has one, so that two fields of one scene share a trace.
#include <string>
#include <vector>

#include "base/RefPtr.h"

namespace battletrace {
class Writer;
}
namespace e2d {
class Node;
}
class GameScene;

class BattleWatch {
public:
    // `field` empty: the lines carry no field name.
    explicit BattleWatch(const std::string& field = std::string(), bool bloodAndLeaving = false);

    // Writes what changed in the field's lists since the last call (the first call reports
    // everything in them).
    void observe(GameScene* battle, battletrace::Writer& trace);

private:
    struct Seen {
        e2d::RefPtr<e2d::Node> node;
        float blood;
    };

    std::string _field;
    bool _bloodAndLeaving;
    std::vector<Seen> _monsters;
    std::vector<e2d::RefPtr<e2d::Node>> _shots;
};
