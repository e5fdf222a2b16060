// The senders of the game events: each builds its table with the keys in a fixed order and
// raises it unreliably on channel 0 with no caching, no target actors and the default groups,
// so the event goes to the other players of the room only.
#include <vector>

#include "GameEventKeys.h"
#include "ServerRequestHandler.h"
#include "base/LegacyArray.h"
#include "versus/HitMonsterObj.h"

using Relay::Common::Hashtable;

namespace {

// One table per record of the array, in order, up to the first null entry.
template <class Fill> std::vector<Hashtable> monsterTables(e2d::__Array* monsters, Fill fill)
{
    std::vector<Hashtable> tables;
    // A null array gives no tables, so the two senders that use this still raise their event, with
    // a list of length 0.
    if (!monsters)
        return tables;
    for (ssize_t i = 0; i < monsters->count(); ++i) {
        auto* record = dynamic_cast<HitMonsterObj*>(monsters->getObjectAtIndex(i));
        // The cast gives null for a null entry and for an object of another class alike, and both
        // end the list: records A, null, B give one table, for A.
        if (!record)
            break;
        tables.emplace_back();
        // The table is already in the vector when it is filled, so `fill` has to write through its
        // reference; a lambda taking the table by value would leave the sent one empty.
        fill(tables.back(), record);
    }
    return tables;
}

// Serves events whose whole content is one integer. The key alone says what the integer is, so it
// must be the one the receiver reads for that event code.
Hashtable oneInt(unsigned char key, int value)
{
    Hashtable data;
    data.put(key, value);
    return data;
}

} // namespace

// The common way out for the senders here and for the invitation answers in
// ServerRequestHandler.cpp. It does not test `_connected` and hands nothing back, so a caller
// cannot learn from it whether the event went out.
void RealtimeListenerHandler::raise(unsigned char code, Hashtable const& data)
{
    peer->opRaiseEvent(false, data, code, 0, 0, nullptr, 0, 0, 0);
}

void RealtimeListenerHandler::loadEndSelector()
{
    raise(GameEventCode::LOAD_END, oneInt(LoadEndInfo::VALUE, LoadEndInfo::LOADED));
}

void RealtimeListenerHandler::sendUserSkillInfo(
    int skill1, int skill2, int skill3, int skill4, int faceMaskId, int faceMaskLevel)
{
    Hashtable data;
    data.put(PlayerSkillInfo::SKILL_1_LEVEL, skill1);
    data.put(PlayerSkillInfo::SKILL_2_LEVEL, skill2);
    data.put(PlayerSkillInfo::SKILL_3_LEVEL, skill3);
    data.put(PlayerSkillInfo::SKILL_4_LEVEL, skill4);
    data.put(PlayerSkillInfo::FACEMASKID, faceMaskId);
    data.put(PlayerSkillInfo::FACEMASKLEVEL, faceMaskLevel);
    raise(GameEventCode::SEND_USER_SKILL_INFO, data);
}

// Passes 0 as the type, so the table has the same three keys whichever overload is called.
void RealtimeListenerHandler::addMonsterSelector(int monsterId, int spawnNumber)
{
    addMonsterSelector(monsterId, spawnNumber, 0);
}

void RealtimeListenerHandler::addMonsterSelector(int monsterId, int spawnNumber, int vsType)
{
    Hashtable data;
    data.put(MonsterInfo::MONSTERID, monsterId);
    // The hit, death, charge and slow events name a monster by this same key, so the number given
    // here has to be the one used for it later.
    data.put(MonsterInfo::MONSTERUDID, spawnNumber);
    data.put(MonsterInfo::VS_TYPE, vsType);
    raise(GameEventCode::ADD_MONSTER, data);
}

void RealtimeListenerHandler::bulletFireSelector(int bulletId, int bulletUdid, float cannonAngle)
{
    Hashtable data;
    data.put(BulletInfo::BULLETID, bulletId);
    data.put(BulletInfo::BULLETUDID, bulletUdid);
    data.put(BulletInfo::CONNONANGLE, cannonAngle);
    raise(GameEventCode::BULLET_FIRE, data);
}

void RealtimeListenerHandler::bulletHitMonsterSelector(
    int spawnNumber, float attack, int bulletId, float monsterX, float)
{
    Hashtable data;
    data.put(MonsterInfo::MONSTERUDID, spawnNumber);
    // The key speaks of blood, but the value under it is the attack passed in, as a float.
    data.put(MonsterInfo::MONSTERBLOOD, attack);
    data.put(MonsterInfo::HIT_BULLET_ID, bulletId);
    data.put(MonsterInfo::MONSTER_POSX, monsterX);
    raise(GameEventCode::BULLET_HIT_MONSTER, data);
}

void RealtimeListenerHandler::monsterDieSelector(int spawnNumber)
{
    raise(GameEventCode::MONSTER_DIE, oneInt(MonsterInfo::MONSTERUDID, spawnNumber));
}

void RealtimeListenerHandler::monsterCharge(int spawnNumber)
{
    raise(GameEventCode::MONSTER_CHARGE, oneInt(MonsterInfo::MONSTERUDID, spawnNumber));
}

void RealtimeListenerHandler::monsterWizard_1Skill(int casterNumber, int targetNumber)
{
    Hashtable data;
    data.put(MonsterInfo::MONSTERUDID, casterNumber);
    // HIT_BULLET_ID holds the target's number here, not a bullet's, while MONSTERUDID holds the
    // caster's.
    data.put(MonsterInfo::HIT_BULLET_ID, targetNumber);
    raise(GameEventCode::MONSTER_WIZARD_1_SKILL, data);
}

// The table is laid out just as in monsterWizard_1Skill, so only the event code tells the two
// skills apart.
void RealtimeListenerHandler::monsterWizard_2Skill(int casterNumber, int targetNumber)
{
    Hashtable data;
    data.put(MonsterInfo::MONSTERUDID, casterNumber);
    data.put(MonsterInfo::HIT_BULLET_ID, targetNumber);
    raise(GameEventCode::MONSTER_WIZARD_2_SKILL, data);
}

// BULLETID carries the skill here and the state in faceMask_God_Ghost_Skill, so a reader has to go
// by the event code before reading it.
void RealtimeListenerHandler::castFaceMaskSKillSelector(int skill)
{
    raise(GameEventCode::CAST_FACEMASK_SKILL, oneInt(BulletInfo::BULLETID, skill));
}

void RealtimeListenerHandler::bulletSlowSelector(int spawnNumber, float slowTime, float slowScale)
{
    Hashtable data;
    data.put(MonsterInfo::MONSTERUDID, spawnNumber);
    data.put(MonsterInfo::BULLET_SLOW_TIMER, slowTime);
    data.put(MonsterInfo::BULLET_SLOW_SCALE, slowScale);
    raise(GameEventCode::BULLET_SLOW, data);
}

void RealtimeListenerHandler::bulletFrozenSelector(int spawnNumber)
{
    raise(GameEventCode::BULLET_FROZEN, oneInt(MonsterInfo::MONSTERUDID, spawnNumber));
}

void RealtimeListenerHandler::faceMask_God_Ghost_Skill(int state)
{
    raise(GameEventCode::FACEMASK_GOD_GHOST, oneInt(BulletInfo::BULLETID, state));
}

void RealtimeListenerHandler::faceMask_Fear_Skill(e2d::__Array* monsters)
{
    // Declared before `data`, the vector outlives it, so the pointer given to `put` stays good
    // until the event has been raised.
    const std::vector<Hashtable> tables = monsterTables(monsters,
        [](Hashtable& table, HitMonsterObj* record) { table.put(MonsterInfo::MONSTERUDID, record->getMonsterUDID()); });
    Hashtable data;
    // MONSTERID holds a list of tables here, where addMonsterSelector puts a plain integer under
    // it. Three monsters give three tables of one key each.
    data.put(MonsterInfo::MONSTERID, tables.data(), static_cast<short>(tables.size()));
    raise(GameEventCode::FACEMASK_FEAR, data);
}

void RealtimeListenerHandler::faceMask_HitFly_Skill(int spawnNumber, float landingX)
{
    Hashtable data;
    data.put(MonsterInfo::MONSTERUDID, spawnNumber);
    data.put(MonsterInfo::MONSTER_POSX, landingX);
    raise(GameEventCode::FACEMASK_HIT_FLY, data);
}

void RealtimeListenerHandler::faceMask_Add_Chick(e2d::__Array* chicks)
{
    // Each table holds the number and both coordinates, so two chicks give a list of two tables
    // with three keys each.
    const std::vector<Hashtable> tables = monsterTables(chicks, [](Hashtable& table, HitMonsterObj* record) {
        table.put(MonsterInfo::MONSTERUDID, record->getMonsterUDID());
        table.put(MonsterInfo::MONSTER_POSX, record->getMonsterPosX());
        table.put(MonsterInfo::MONSTER_POSY, record->getMonsterPosY());
    });
    Hashtable data;
    data.put(MonsterInfo::MONSTERID, tables.data(), static_cast<short>(tables.size()));
    raise(GameEventCode::FACEMASK_ADD_CHICK, data);
}

void RealtimeListenerHandler::putMonsterSelector(int monsterId)
{
    raise(GameEventCode::PUT_MONSTER, oneInt(MonsterInfo::MONSTERID, monsterId));
}

void RealtimeListenerHandler::moveCannonSelector(float angle)
{
    Hashtable data;
    // The table is built by hand because oneInt takes an int and would cut an angle of 45.5 down
    // to 45.
    data.put(BulletInfo::CONNONANGLE, angle);
    raise(GameEventCode::MOVE_CANNON, data);
}

void RealtimeListenerHandler::sendResultInfo(int result)
{
    raise(GameEventCode::RESULT_INFO, oneInt(GameStateInfo::RESULTSTATE, result));
}

void RealtimeListenerHandler::sendSelfPhoneNum(const char* inviting, const char* invited)
{
    Hashtable data;
    // A null number is sent as an empty string, so both keys are present in any case. The answers
    // to an invitation name the inviter under the same SERVER_PHONENUM key.
    data.put(MatchPersonSys::SERVER_PHONENUM, inviting ? inviting : "");
    data.put(MatchPersonSys::CLIENT_PHONENUM, invited ? invited : "");
    raise(GameEventCode::SEND_INVITE, data);
}
