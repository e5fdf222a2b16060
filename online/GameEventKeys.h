#pragma once
// The game events of an online battle: their codes and the one-byte keys of their data tables.
// One byte value serves in several groups; the event code tells which constant a key stands for.

namespace GameEventCode {
const unsigned char LOAD_END = 1;
const unsigned char SEND_USER_SKILL_INFO = 2;
const unsigned char ADD_MONSTER = 3;
const unsigned char BULLET_FIRE = 4;
const unsigned char BULLET_HIT_MONSTER = 5;
const unsigned char MONSTER_DIE = 6;
const unsigned char MONSTER_CHARGE = 7;
const unsigned char MONSTER_WIZARD_1_SKILL = 8;
const unsigned char MONSTER_WIZARD_2_SKILL = 9;
const unsigned char CAST_FACEMASK_SKILL = 10;
const unsigned char BULLET_SLOW = 11;
const unsigned char BULLET_FROZEN = 12;
const unsigned char FACEMASK_GOD_GHOST = 13;
const unsigned char FACEMASK_FEAR = 14;
const unsigned char FACEMASK_HIT_FLY = 15;
const unsigned char FACEMASK_ADD_CHICK = 16;
const unsigned char PUT_MONSTER = 17;
const unsigned char MOVE_CANNON = 18;
const unsigned char RESULT_INFO = 19;
const unsigned char SEND_INVITE = 20;
const unsigned char REPLY_INVITE = 21;
// Never raised; received, they change nothing (23 only asks for a LOAD_END answer).
const unsigned char UNUSED = 22;
const unsigned char LOAD_END_QUERY = 23;
const unsigned char FIRST = LOAD_END;
const unsigned char LAST = LOAD_END_QUERY;
} // namespace GameEventCode

// The only key of events 1 and 23, and the value it carries.
namespace LoadEndInfo {
const unsigned char VALUE = 1;
const int LOADED = 999;
} // namespace LoadEndInfo

namespace PlayerSkillInfo {
const unsigned char SKILL_1_LEVEL = 1;
const unsigned char SKILL_2_LEVEL = 2;
const unsigned char SKILL_3_LEVEL = 3;
const unsigned char SKILL_4_LEVEL = 4;
const unsigned char FACEMASKID = 5;
const unsigned char FACEMASKLEVEL = 6;
} // namespace PlayerSkillInfo

namespace MonsterInfo {
const unsigned char MONSTERID = 1;
const unsigned char MONSTERUDID = 2;
const unsigned char MONSTERBLOOD = 3;
const unsigned char HIT_BULLET_ID = 4;
const unsigned char MONSTER_POSX = 5;
const unsigned char MONSTER_POSY = 6;
const unsigned char BULLET_SLOW_SCALE = 7;
const unsigned char BULLET_SLOW_TIMER = 8;
const unsigned char VS_TYPE = 9;
} // namespace MonsterInfo

namespace BulletInfo {
const unsigned char BULLETID = 1;
const unsigned char BULLETUDID = 2;
const unsigned char CONNONANGLE = 3;
} // namespace BulletInfo

namespace GameStateInfo {
const unsigned char RESULTSTATE = 1;
} // namespace GameStateInfo

namespace MatchPersonSys {
const unsigned char SERVER_PHONENUM = 1;
const unsigned char CLIENT_PHONENUM = 2;
const unsigned char REPLAY_INVITE_STATE = 3;
} // namespace MatchPersonSys
