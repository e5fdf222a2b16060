#pragma once
// The plan data as tools/wave_plans/generate.py read it (PlanData.inc, written with the
// classes), and small helpers over compiled plans for the plan tests.
#include <cstddef>
#include <string>
#include <vector>

#include "waves/GameWaveInfo.h"

namespace wavetest {

enum class PlanState {
    Written,  // records (possibly derived) in a data file
    Empty,    // declared empty: no records by design
    ToAuthor, // no data yet: compiled empty, listed as still to author
};

struct PlanRecordText {
    int id;
    const char* time; // the shortest text of the single-precision time
};

struct PlanDataEntry {
    const char* name; // the class name, or FireManEscort_<difficulty>
    PlanState state;
    int bossId; // 0: no boss record
    const PlanRecordText* records;
    int count;
};

extern const PlanDataEntry kPlanData[];
extern const std::size_t kPlanDataCount;

// The entry of a name, or null.
const PlanDataEntry* findPlanData(const std::string& name);

// The shortest decimal text that reads back as the same float ("2.0" for 2).
std::string shortestText(float value);

// A record's fields, in list order.
struct RecordView {
    int id;
    float time;
    int type;
    float addPosX;
    float addPosY;
};
std::vector<RecordView> recordsOf(e2d::__Array* list);

// A new autoreleased plan of a class name, from the generated class table; null if unknown.
GameWaveInfo* createPlanNamed(const std::string& name);

} // namespace wavetest
