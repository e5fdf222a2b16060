/*
 * Looks up the plan table and the class table by exact name, flattens a plan's record list into
 * plain values, and prints a float as short text that reads back equal. The table is included
 * inside the namespace, so its symbols belong to wavetest. Both lookups scan in order and give
 * null for an unknown name.
 */
#include "PlanData.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "waves/CheckPointInfo/WavePlans.h"

namespace wavetest {

#include "PlanData.inc"

const std::size_t kPlanDataCount = sizeof(kPlanData) / sizeof(kPlanData[0]);

const PlanDataEntry* findPlanData(const std::string& name)
{
    for (std::size_t i = 0; i < kPlanDataCount; ++i) {
        if (name == kPlanData[i].name)
            return &kPlanData[i];
    }
    return nullptr;
}

std::string shortestText(float value)
{
    // Positional text only: "%g" turns 10 into "1e+01" at one digit.
    char text[64];
    // For 286 the first two tries give "3e+02" and "2.9e+02", both refused for their exponent;
    // three digits give "286", which reads back equal and gains ".0" below.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (!std::strchr(text, 'e') && std::strtof(text, nullptr) == value)
            break;
    }
    std::string out = text;
    if (out.find_first_of(".e") == std::string::npos)
        out += ".0";
    return out;
}

std::vector<RecordView> recordsOf(e2d::__Array* list)
{
    std::vector<RecordView> out;
    if (!list)
        return out;
    for (e2d::Ref* object : *list) {
        auto* r = static_cast<CheckPointInfo*>(object);
        out.push_back({r->getMonsterID(), r->getRefreshTimer(), r->getMonsterType(), r->getAddPosX(), r->getaddPosY()});
    }
    return out;
}

GameWaveInfo* createPlanNamed(const std::string& name)
{
    for (std::size_t i = 0; i < waveplans::kPlanClassCount; ++i) {
        if (name == waveplans::kPlanClasses[i].name)
            return waveplans::kPlanClasses[i].create();
    }
    return nullptr;
}

} // namespace wavetest
