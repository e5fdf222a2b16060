/*
 * Stages two drags of the cannon, each followed by a shot at two walking monsters. The script
 * calls shotAfterDrag when a drag is done.
 */
#include "tutorials/Guide_1.h"

#include "data/MonsterConfig.h"
#include "monsters/MonsterBase.h"

namespace {

constexpr int kMonsterId = 1102;
constexpr float kMonsterSpeed = 60.0f;
constexpr float kMonsterBlood = 10.0f;
// Monster 1 walks in from beyond the layer's edge, 370 points behind monster 2.
constexpr float kMonsterX[] = {1300.0f, 930.0f};

} // namespace

Guide_1::Guide_1()
{
    m_StartElevation = 40.6f;
    m_PersonRise = 23.0f;
    m_FirstWait = 2.0f;
}

void Guide_1::addMonsters()
{
    // Without the row no monster appears, yet the script still runs to its end.
    MonsterInfoDTO* row = monsterRow(kMonsterId);
    if (!row)
        return;
    for (float x : kMonsterX)
        if (MonsterBase* monster = makeMonster(row, kMonsterId, kMonsterSpeed, kMonsterBlood))
            placeMonster(monster, row, e2d::Vec2(x, monsterPos.y));
}

void Guide_1::shotAfterDrag()
{
    playShotAnimations("attack", true);
    cannonFire();
}

void Guide_1::runStep(float dt)
{
    // Script steps hold Guide_Base member pointers, so the derived method is cast; this is valid
    // because the script runs on a Guide_1.
    constexpr auto shot = static_cast<void (Guide_Base::*)()>(&Guide_1::shotAfterDrag);
    static constexpr ScriptStep kScript[] = {
        wait(1, 1.0f), drag(true, 200.0f, 2, 2.0f, shot), wait(3), drag(false, 160.0f, 4, 3.0f, shot), wait(kEndStep)};
    runScript(kScript, dt);
}
