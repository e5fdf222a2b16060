#pragma once
// The 600 rows of the monster table, in build order, as plain data.
// MonsterRows.cpp is written by tools/monster_rows/generate.py; edit the generator, not it.
#include <cstddef>

namespace tables {

// Field order follows the row builder's parameters.
struct MonsterRow {
    int form;  // parameter count of the builder form: 22, 23, 25, 26 or 27
    int id;
    float blood;
    float speed;
    int type;
    float stiff;
    float anim;
    float bodyProportion, bodyScale, bodyHeight, bodyWidth, scale;
    bool canOvergo;
    float posOffsetY, posOffsetYRan;
    int heightLevel;
    bool airForce;
    float hitW, hitH;
    float zoneX, zoneY;
    const char* atlas;
    const char* json;
    bool canFear, canHitFly;
    float bloodAdd, speedAdd, stiffAdd;  // forms 25, 26, 27 (23 sets 0)
    const char* skin;                    // forms 23, 26, 27; may be null
    float cannonEnergy;                  // form 27 only
    // Non-null on the chapter-1 boss rows: their blood is 100 + 100 + this part, read as text.
    const char* bossBloodPart;
};

extern const MonsterRow kMonsterRows[];
extern const std::size_t kMonsterRowCount;

} // namespace tables
