/*
 * Gives the battle code one place to report its events to. OnlineSenders::get returns the
 * installed sender or, without one, the shared recorder. The recorder sends nothing: each method
 * turns its name and arguments into a line of text, which record stores and passes to onCall.
 */
#include "versus/OnlineSenders.h"

#include <cstdio>

#include "base/LegacyArray.h"

namespace {
OnlineSenders* gInstalled = nullptr;

// A null list is recorded as 0, the same as an empty one.
double countOf(e2d::__Array* array) { return array ? static_cast<double>(array->count()) : 0.0; }
} // namespace

OnlineSenders* OnlineSenders::get() { return gInstalled ? gInstalled : RecordingOnlineSenders::shared(); }

// Only the pointer is kept, so the sender must stay alive while installed; installing null brings
// the recorder back.
void OnlineSenders::install(OnlineSenders* senders) { gInstalled = senders; }

RecordingOnlineSenders* RecordingOnlineSenders::shared()
{
    // Built on first use and kept until the program ends, so get never returns null.
    static RecordingOnlineSenders recorder;
    return &recorder;
}

// Spawn 12 slowed for 1.5 at scale 0.5 gives "bulletSlowSelector 12 1.5 0.5". Nine significant
// digits tell any two floats apart, so 0.1f reads 0.100000001; an integer of ten digits or more
// may lose its last ones.
void RecordingOnlineSenders::record(const char* name, std::initializer_list<double> args)
{
    std::string line = name;
    char number[32];
    for (double arg : args) {
        std::snprintf(number, sizeof number, " %.9g", arg);
        line += number;
    }
    // Stored before onCall runs, so the callback already finds the line in the list.
    _calls.push_back(line);
    if (onCall)
        onCall(line);
}

void RecordingOnlineSenders::addMonsterSelector(int monsterId, int spawnNumber)
{
    record("addMonsterSelector", {double(monsterId), double(spawnNumber)});
}

// Recorded under the same name as the shorter overload; only the third number tells them apart.
void RecordingOnlineSenders::addMonsterSelector(int monsterId, int spawnNumber, int vsType)
{
    record("addMonsterSelector", {double(monsterId), double(spawnNumber), double(vsType)});
}

void RecordingOnlineSenders::monsterDieSelector(int spawnNumber)
{
    record("monsterDieSelector", {double(spawnNumber)});
}

void RecordingOnlineSenders::bulletFireSelector(int bulletId, int bulletUdid, float cannonAngle)
{
    record("bulletFireSelector", {double(bulletId), double(bulletUdid), double(cannonAngle)});
}

void RecordingOnlineSenders::bulletHitMonsterSelector(
    int spawnNumber, float attack, int bulletId, float monsterX, float monsterY)
{
    record("bulletHitMonsterSelector",
        {double(spawnNumber), double(attack), double(bulletId), double(monsterX), double(monsterY)});
}

void RecordingOnlineSenders::bulletSlowSelector(int spawnNumber, float slowTime, float slowScale)
{
    record("bulletSlowSelector", {double(spawnNumber), double(slowTime), double(slowScale)});
}

void RecordingOnlineSenders::bulletFrozenSelector(int spawnNumber)
{
    record("bulletFrozenSelector", {double(spawnNumber)});
}

void RecordingOnlineSenders::faceMask_HitFly_Skill(int spawnNumber, float landingX)
{
    record("faceMask_HitFly_Skill", {double(spawnNumber), double(landingX)});
}

void RecordingOnlineSenders::castFaceMaskSKillSelector(int skill)
{
    record("castFaceMaskSKillSelector", {double(skill)});
}

void RecordingOnlineSenders::monsterCharge(int spawnNumber) { record("monsterCharge", {double(spawnNumber)}); }

void RecordingOnlineSenders::monsterWizard_1Skill(int casterNumber, int targetNumber)
{
    record("monsterWizard_1Skill", {double(casterNumber), double(targetNumber)});
}

void RecordingOnlineSenders::monsterWizard_2Skill(int casterNumber, int targetNumber)
{
    record("monsterWizard_2Skill", {double(casterNumber), double(targetNumber)});
}

void RecordingOnlineSenders::faceMask_God_Ghost_Skill(int state)
{
    record("faceMask_God_Ghost_Skill", {double(state)});
}

// Only the number of monsters is recorded, not which ones they are; the chick list below is
// treated alike.
void RecordingOnlineSenders::faceMask_Fear_Skill(e2d::__Array* monsters)
{
    record("faceMask_Fear_Skill", {countOf(monsters)});
}

void RecordingOnlineSenders::faceMask_Add_Chick(e2d::__Array* chicks)
{
    record("faceMask_Add_Chick", {countOf(chicks)});
}

void RecordingOnlineSenders::sendUserSkillInfo(
    int skill1, int skill2, int skill3, int skill4, int faceMaskId, int faceMaskLevel)
{
    record("sendUserSkillInfo",
        {double(skill1), double(skill2), double(skill3), double(skill4), double(faceMaskId), double(faceMaskLevel)});
}

// Takes a monster id, not a slot: a send from the HUD's slot 2 is recorded as "putMonsterSelector
// 90106".
void RecordingOnlineSenders::putMonsterSelector(int monsterId) { record("putMonsterSelector", {double(monsterId)}); }

void RecordingOnlineSenders::moveCannonSelector(float angle) { record("moveCannonSelector", {double(angle)}); }

void RecordingOnlineSenders::sendResultInfo(int result) { record("sendResultInfo", {double(result)}); }
