// What the opponent's game events do on this device: most append a record to a queue of
// GameConfig_Opponent that the mirror field replays; a few move GameConfig's ready and result
// states. Each code has its reader, which checks every value before anything is queued
// (GameEventReader), and its handler.
#include <string>
#include <vector>

#include "GameEventKeys.h"
#include "GameEventReader.h"
#include "ServerRequestHandler.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/LogLevel.h"
#include "base/RefPtr.h"
#include "data/FaceMaskInfo.h"
#include "data/GameConfig.h"
#include "versus/BulletFireObj.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/HitMonsterObj.h"
#include "versus/RefreshMonsterObj.h"

using Relay::Common::Hashtable;

namespace {

// Spawn and shot numbers count up from 1 within a match.
const int kMaxEventNumber = 10000000;
// The play field's coordinates, with a screen's width or height of margin on every side.
const float kFieldLeft = -1136.0f;
// 2272 is twice 1136: the screen's own width and one more as margin, to match the -1136 on the
// left.
const float kFieldRight = 2272.0f;
const float kFieldBottom = -640.0f;
// The height works the same way: from -640 to 1280 is three times 640, the screen with one height
// below it and one above.
const float kFieldTop = 1280.0f;
const float kMaxAngle = 360.0f;
const float kMaxAttack = 1000000.0f;
const float kMaxSlowSeconds = 60.0f;
// Projectile kinds.
const int kFirstBulletKind = 1;
const int kLastBulletKind = 26;
// The monsters one fear power or one brood of chicks can list.
const int kMaxListedMonsters = 200;
const unsigned int kMaxPhoneNumberBytes = 64;
// The only vs type besides 0 that a spawn may carry. It is also the upper bound of the integer
// read, which lets 1 to 999 through to a second test in readSpawn.
const int kSentOverType = 1000;

// The table is keyed by the id in decimal text, so id 12 is looked up as "12". A table that is not
// there counts as having no row, and the event is then refused.
bool hasMonsterRow(int id)
{
    e2d::__Dictionary* table = GameConfig::getInstance()->getMonsterDtoDic();
    return table && table->objectForKey(std::to_string(id));
}

// A missing table counts as zero levels. A skill then passes only at level 0, and the weapon,
// whose range becomes 1 to 0, does not pass at all.
int tableLevels(e2d::__Array* table) { return table ? static_cast<int>(table->count()) : 0; }

// The face mask and its level must exist; mask 0 (none) has only level 0.
bool knownFaceMask(int id, int level)
{
    if (id == 0)
        return level == 0;
    e2d::__Dictionary* masks = GameConfig::getInstance()->getFaceMaskInfoDic();
    // Each lookup hands null on to the next, so a missing table, an entry of another class and a
    // mask without levels all end in false, the same answer as an unknown level.
    auto* mask = masks ? dynamic_cast<FaceMaskInfoDTO*>(masks->objectForKey(std::to_string(id))) : nullptr;
    e2d::__Dictionary* levels = mask ? mask->getFaceMaskLevelDic() : nullptr;
    return levels && levels->objectForKey(std::to_string(level));
}

int spawnNumber(GameEventReader& reader, unsigned char key = MonsterInfo::MONSTERUDID)
{
    // The key can be chosen because a wizard's spell carries a second monster number under another
    // key; both must keep to the same range.
    return reader.integer(key, 0, kMaxEventNumber, "monster number");
}

// The queue of a match; null (the event dropped with a log line) before the first match.
e2d::__Array* matchQueue(GameEventReader& reader, e2d::__Array* queue)
{
    // The readers call this after their value checks, and reject() keeps the first reason, so an
    // event that is both malformed and too early is logged for its bad value.
    if (!queue)
        reader.reject("no match has started");
    return queue;
}

HitMonsterObj* monsterRecord(int number)
{
    // Only the number is set here; each caller adds the fields its own event carries and must
    // allow for a null record.
    HitMonsterObj* record = HitMonsterObj::create();
    if (record)
        record->setMonsterUDID(number);
    return record;
}

} // namespace

// Outside the unnamed namespace: the receipt table of the handler's class holds these types.
namespace gameeventreceipt {

// What a reader takes from an event's table before anything changes: the records for a queue,
// or the values its handler sets.
struct Reading {
    // Filled in by receive() before the reader runs. It is needed when an invitation is taken, to
    // remember which actor sent it.
    int sender = 0;
    // Null for an event that queues nothing.
    e2d::__Array* queue = nullptr;
    // The references keep the records alive between reading and queueing. If the event is refused
    // after reading, they are dropped together with the reading and nothing has reached a queue.
    std::vector<e2d::RefPtr<e2d::Ref>> records;
    // The meaning of a slot depends on the event. The levels event fills all six: skills 1 to 4 in
    // slots 0 to 3, the face mask in 4 and its level in 5. A result or an answer uses slot 0
    // alone.
    int values[6] = {};
    float angle = 0.0f;
    std::string texts[2];
};

using Reader = void (*)(GameEventReader&, Reading&);
using Handler = void (*)(RealtimeListenerHandler&, const Reading&);

} // namespace gameeventreceipt

namespace {

using gameeventreceipt::Handler;
using gameeventreceipt::Reader;
using gameeventreceipt::Reading;

// One record for the queue, once the whole event read well.
void queueOne(GameEventReader& reader, Reading& reading, e2d::Ref* record)
{
    // A null record is skipped without marking the event bad, so such an event is still accepted
    // but adds nothing to its queue.
    if (reader.good() && record)
        reading.records.emplace_back(record);
}

void readLoadEnd(GameEventReader& reader, Reading&)
{
    // Lowest and highest are the same, so only 999 passes. The value is not stored, since events 1
    // and 23 say all they have to say by arriving well formed.
    reader.integer(LoadEndInfo::VALUE, LoadEndInfo::LOADED, LoadEndInfo::LOADED, "load end");
}

void readLevels(GameEventReader& reader, Reading& reading)
{
    // The upper bounds come from this device's own skill tables. With 20 entries in a table, level
    // 20 passes and level 21 marks the event bad.
    GameConfig* config = GameConfig::getInstance();
    // The weapon has a level from 1 on, as the battle reads its table; the skills 0 while not
    // bought.
    reading.values[0] =
        reader.integer(PlayerSkillInfo::SKILL_1_LEVEL, 1, tableLevels(config->getSkill1Array()), "skill 1 level");
    reading.values[1] =
        reader.integer(PlayerSkillInfo::SKILL_2_LEVEL, 0, tableLevels(config->getSkill2Array()), "skill 2 level");
    reading.values[2] =
        reader.integer(PlayerSkillInfo::SKILL_3_LEVEL, 0, tableLevels(config->getSkill3Array()), "skill 3 level");
    reading.values[3] =
        reader.integer(PlayerSkillInfo::SKILL_4_LEVEL, 0, tableLevels(config->getSkill4Array()), "skill 4 level");
    // These two ranges are only coarse bounds; whether the mask has that level is settled by the
    // table lookup below.
    const int mask = reader.integer(PlayerSkillInfo::FACEMASKID, 0, kMaxEventNumber, "face mask");
    const int maskLevel = reader.integer(PlayerSkillInfo::FACEMASKLEVEL, 0, kMaxEventNumber, "face-mask level");
    // A failed read returns 0, which is also the valid "no mask" value, so the pair is looked up
    // only while the event is still good.
    if (reader.good() && !knownFaceMask(mask, maskLevel))
        reader.reject(
            "face mask " + std::to_string(mask) + " at level " + std::to_string(maskLevel) + " does not exist");
    reading.values[4] = mask;
    reading.values[5] = maskLevel;
}

void readSpawn(GameEventReader& reader, Reading& reading)
{
    const int id = reader.integer(MonsterInfo::MONSTERID, 0, kMaxEventNumber, "monster id");
    const int number = spawnNumber(reader);
    const int vsType = reader.integer(MonsterInfo::VS_TYPE, 0, kSentOverType, "vs type");
    // The read above admits 0 to 1000, but only the two ends have a meaning: 500 gets through the
    // read and is rejected here.
    if (reader.good() && vsType != 0 && vsType != kSentOverType)
        reader.reject("vs type " + std::to_string(vsType) + " is neither 0 nor 1000");
    if (reader.good() && !hasMonsterRow(id))
        reader.reject("monster " + std::to_string(id) + " has no table row");
    reading.queue = matchQueue(reader, GameConfig_Opponent::getInstance()->getRefreshMonsterArray());
    // A bad event stops before a record is made. Its zeroed values would otherwise look like a
    // real monster 0 with number 0.
    if (!reader.good())
        return;
    RefreshMonsterObj* record = RefreshMonsterObj::create();
    if (record) {
        record->setMonsterID(id);
        record->setMonsterUDID(number);
        record->setVsType(vsType);
    }
    queueOne(reader, reading, record);
}

void readShot(GameEventReader& reader, Reading& reading)
{
    const int number = reader.integer(BulletInfo::BULLETUDID, 0, kMaxEventNumber, "shot number");
    const int kind = reader.integer(BulletInfo::BULLETID, kFirstBulletKind, kLastBulletKind, "projectile kind");
    // A full turn either way is allowed, so -90 and 270 both pass and reach the record as sent,
    // without being brought to one form.
    const float angle = reader.real(BulletInfo::CONNONANGLE, -kMaxAngle, kMaxAngle, "cannon angle");
    reading.queue = matchQueue(reader, GameConfig_Opponent::getInstance()->getReceiveFireBulletArray());
    if (!reader.good())
        return;
    BulletFireObj* record = BulletFireObj::create();
    if (record) {
        record->setBulletUDID(number);
        record->setBulletID(kind);
        record->setCannonAngle(angle);
    }
    queueOne(reader, reading, record);
}

void readHit(GameEventReader& reader, Reading& reading)
{
    // The attack travels under the blood key and is stored as the record's hit blood. Zero is
    // accepted, while a negative attack marks the event bad.
    const float attack = reader.real(MonsterInfo::MONSTERBLOOD, 0.0f, kMaxAttack, "attack");
    const int number = spawnNumber(reader);
    const int kind = reader.integer(MonsterInfo::HIT_BULLET_ID, kFirstBulletKind, kLastBulletKind, "projectile kind");
    const float x = reader.real(MonsterInfo::MONSTER_POSX, kFieldLeft, kFieldRight, "monster x");
    reading.queue = matchQueue(reader, GameConfig_Opponent::getInstance()->getHitMonsterArray());
    if (!reader.good())
        return;
    HitMonsterObj* record = monsterRecord(number);
    if (record) {
        record->setHitBlood(attack);
        record->setBulletID(kind);
        record->setMonsterPosX(x);
    }
    queueOne(reader, reading, record);
}

// A record of one monster's number for the queue.
void readMonster(GameEventReader& reader, Reading& reading, e2d::__Array* queue)
{
    // Deaths, charges and freezes share this reader, since they carry the same single number and
    // differ only in the queue they go to.
    const int number = spawnNumber(reader);
    reading.queue = matchQueue(reader, queue);
    if (reader.good())
        queueOne(reader, reading, monsterRecord(number));
}

void readDeath(GameEventReader& reader, Reading& reading)
{
    readMonster(reader, reading, GameConfig_Opponent::getInstance()->getDeadMonsterArray());
}

void readCharge(GameEventReader& reader, Reading& reading)
{
    readMonster(reader, reading, GameConfig_Opponent::getInstance()->getMonsterChargeSkillArray());
}

void readFreeze(GameEventReader& reader, Reading& reading)
{
    readMonster(reader, reading, GameConfig_Opponent::getInstance()->getBulletFrozenMonsterArray());
}

// A wizard's spell: the target's number is kept in the bullet id.
void readSpell(GameEventReader& reader, Reading& reading, e2d::__Array* queue)
{
    const int wizard = spawnNumber(reader);
    // Both numbers have the same name in the log, so the key tells them apart: "key 2 (monster
    // number)" is the wizard and "key 4 (monster number)" the target.
    const int target = spawnNumber(reader, MonsterInfo::HIT_BULLET_ID);
    reading.queue = matchQueue(reader, queue);
    if (!reader.good())
        return;
    HitMonsterObj* record = monsterRecord(wizard);
    if (record)
        record->setBulletID(target);
    queueOne(reader, reading, record);
}

void readSpeedUp(GameEventReader& reader, Reading& reading)
{
    readSpell(reader, reading, GameConfig_Opponent::getInstance()->getMonsterWizard_1SkillArray());
}

void readHealing(GameEventReader& reader, Reading& reading)
{
    readSpell(reader, reading, GameConfig_Opponent::getInstance()->getMonsterWizard_2SkillArray());
}

// A face mask's skill or power mode, kept in the bullet id.
void readMaskValue(
    GameEventReader& reader, Reading& reading, int lowest, int highest, const char* what, e2d::__Array* queue)
{
    // The caller sets the bounds because the same key carries different things by event: a
    // projectile kind for a shot, a skill or a power mode here.
    const int value = reader.integer(BulletInfo::BULLETID, lowest, highest, what);
    reading.queue = matchQueue(reader, queue);
    if (!reader.good())
        return;
    BulletFireObj* record = BulletFireObj::create();
    if (record)
        record->setBulletID(value);
    queueOne(reader, reading, record);
}

void readMaskSkill(GameEventReader& reader, Reading& reading)
{
    // Only 10 and 11 pass. The same numbers are valid projectile kinds in a shot event, so the
    // record's meaning depends on the queue it sits in.
    readMaskValue(
        reader, reading, 10, 11, "face-mask skill", GameConfig_Opponent::getInstance()->getFaceMaskSkillArray());
}

void readGodGhost(GameEventReader& reader, Reading& reading)
{
    // Only modes 1 and 2 pass; a 10, good for the skill event, marks this one bad.
    readMaskValue(
        reader, reading, 1, 2, "face-mask power mode", GameConfig_Opponent::getInstance()->getFaceMaskGodGhostArray());
}

void readSlow(GameEventReader& reader, Reading& reading)
{
    const int number = spawnNumber(reader);
    const float seconds = reader.real(MonsterInfo::BULLET_SLOW_TIMER, 0.0f, kMaxSlowSeconds, "slow time");
    // The ratio may be anything from 0 to 1, both ends included: 0.5 passes, 1.5 does not. It has
    // its own field beside the time, so both must read well before a record is made.
    const float ratio = reader.real(MonsterInfo::BULLET_SLOW_SCALE, 0.0f, 1.0f, "slow ratio");
    reading.queue = matchQueue(reader, GameConfig_Opponent::getInstance()->getBulletSlowMonsterArray());
    if (!reader.good())
        return;
    HitMonsterObj* record = monsterRecord(number);
    if (record) {
        record->setSlowTimer(seconds);
        record->setSlowScale(ratio);
    }
    queueOne(reader, reading, record);
}

// The monsters a fear power frightened, or the chicks a brood put on the field (with their
// places): one record each, queued only when every one of them reads well.
void readMonsterList(GameEventReader& reader, Reading& reading, bool chicks, e2d::__Array* queue)
{
    int count = 0;
    // A missing or oversized list leaves the count at 0 and the event bad. An empty list also
    // skips the loop but stays good, so it is accepted and queues nothing.
    const Hashtable* tables = reader.tables(MonsterInfo::MONSTERID, kMaxListedMonsters, &count, "monster list");
    for (int i = 0; i < count && reader.good(); ++i) {
        // A reader is bound to one table, so each row gets its own. Its verdict has to be carried
        // over to the outer reader, the only one that is asked for acceptance.
        GameEventReader item(reader.code(), tables[i]);
        const int number = spawnNumber(item);
        // For a fear list the places are not read at all, so rows without them are still good and
        // their records carry 0 for x and y.
        const float x = chicks ? item.real(MonsterInfo::MONSTER_POSX, kFieldLeft, kFieldRight, "chick x") : 0.0f;
        const float y = chicks ? item.real(MonsterInfo::MONSTER_POSY, kFieldBottom, kFieldTop, "chick y") : 0.0f;
        if (!item.good()) {
            // Rows are counted from 1 in the log: if the third lacks its number, the reason reads
            // "monster 3 of the list: key 2 (monster number) is missing".
            reader.reject("monster " + std::to_string(i + 1) + " of the list: " + item.why());
            break;
        }
        if (HitMonsterObj* record = monsterRecord(number)) {
            record->setMonsterPosX(x);
            record->setMonsterPosY(y);
            // Records from the rows before a bad one may already be here. They go no further,
            // because receive() drops the whole event once the reader is bad.
            reading.records.emplace_back(record);
        }
    }
    // Here the queue is checked after the records are made; with no queue the event turns bad and
    // the records are let go with the reading.
    reading.queue = matchQueue(reader, queue);
}

void readFear(GameEventReader& reader, Reading& reading)
{
    readMonsterList(reader, reading, false, GameConfig_Opponent::getInstance()->getFaceMaskFearArray());
}

void readChicks(GameEventReader& reader, Reading& reading)
{
    readMonsterList(reader, reading, true, GameConfig_Opponent::getInstance()->getFaceMaskAddChickArray());
}

// The landing x travels in the hit blood, where the mirror field reads it.
void readHitFly(GameEventReader& reader, Reading& reading)
{
    const int number = spawnNumber(reader);
    const float x = reader.real(MonsterInfo::MONSTER_POSX, kFieldLeft, kFieldRight, "landing x");
    reading.queue = matchQueue(reader, GameConfig_Opponent::getInstance()->getFaceMaskHitFlyArray());
    if (!reader.good())
        return;
    HitMonsterObj* record = monsterRecord(number);
    // A landing place left of the field makes this hit blood negative, down to -1136, whereas a
    // record from readHit holds 0 to 1000000. Code that reads hit blood must know which queue the
    // record came from.
    if (record)
        record->setHitBlood(x);
    queueOne(reader, reading, record);
}

void readSentMonster(GameEventReader& reader, Reading& reading)
{
    const int id = reader.integer(MonsterInfo::MONSTERID, 0, kMaxEventNumber, "monster id");
    if (reader.good() && !hasMonsterRow(id))
        reader.reject("monster " + std::to_string(id) + " has no table row");
    // This queue belongs to GameConfig and not to the opponent's mirror, which is why admitted()
    // holds this event to a stricter result state and exempts it from the test for a stopped
    // mirror.
    reading.queue = matchQueue(reader, GameConfig::getInstance()->getVsGamePutMonsterArray());
    if (!reader.good())
        return;
    RefreshMonsterObj* record = RefreshMonsterObj::create();
    if (record)
        record->setMonsterID(id);
    queueOne(reader, reading, record);
}

void readCannonAngle(GameEventReader& reader, Reading& reading)
{
    // No queue is set, so admitted() asks only that a match is under way and passes over its tests
    // of the result, the mirror and the queue's length.
    reading.angle = reader.real(BulletInfo::CONNONANGLE, -kMaxAngle, kMaxAngle, "cannon angle");
}

void readResult(GameEventReader& reader, Reading& reading)
{
    // Only 1 and 2 pass. The 0 returned for a bad value is stored too, but receive() stops before
    // the handler can see it.
    reading.values[0] = reader.integer(GameStateInfo::RESULTSTATE, 1, 2, "result");
}

void readInvitation(GameEventReader& reader, Reading& reading)
{
    // If the first number is bad, the second read returns an empty text without replacing the
    // reason, so the log names the inviting number.
    reading.texts[0] = reader.text(MatchPersonSys::SERVER_PHONENUM, kMaxPhoneNumberBytes, "inviting number");
    reading.texts[1] = reader.text(MatchPersonSys::CLIENT_PHONENUM, kMaxPhoneNumberBytes, "invited number");
}

void readAnswer(GameEventReader& reader, Reading& reading)
{
    reading.texts[0] = reader.text(MatchPersonSys::SERVER_PHONENUM, kMaxPhoneNumberBytes, "inviting number");
    // The range holds only as long as these two constants are the lowest and highest answers; an
    // answer added outside them would be rejected here.
    reading.values[0] = reader.integer(
        MatchPersonSys::REPLAY_INVITE_STATE, OnlineSession::kAnswerAgreed, OnlineSession::kAnswerBusy, "answer");
}

void takeLoadEnd(RealtimeListenerHandler&, const Reading&)
{
    // This is the ready state that admitted() demands of battle events, so from here on they are
    // let through.
    GameConfig::getInstance()->setGameReadyState(GameConfig::kOpponentLevels);
}

// A match starts anew each time the levels arrive.
void takeLevels(RealtimeListenerHandler&, const Reading& reading)
{
    GameConfig* config = GameConfig::getInstance();
    GameConfig_Opponent* opponent = GameConfig_Opponent::getInstance();
    // Both resets come before the new values are set, so that the levels and the ready state
    // written below are not undone by them.
    config->resetGameData();
    opponent->resetGameData();
    const int* v = reading.values;
    e2d::logDebug("SEND_USER_SKILL_INFO收到广播:%d", GameEventCode::SEND_USER_SKILL_INFO);
    // The last two are the mask's level and then its id, so slot 5 is printed before slot 4.
    e2d::logDebug("data:%d,%d,%d,%d,%d,%d ", v[0], v[1], v[2], v[3], v[5], v[4]);
    opponent->setSkill1Level(v[0]);
    opponent->setSkill2Level(v[1]);
    opponent->setSkill3Level(v[2]);
    opponent->setSkill4Level(v[3]);
    opponent->setFaceMaskLevel(v[5]);
    opponent->setFaceMaskID(v[4]);
    // Set last, when the opponent's levels are in place, because this state opens the way for the
    // battle events that depend on them.
    config->setGameReadyState(GameConfig::kOpponentLevels);
}

void takeCannonAngle(RealtimeListenerHandler&, const Reading& reading)
{
    GameConfig_Opponent::getInstance()->setCannonAngle(reading.angle);
}

void takeResultReport(RealtimeListenerHandler&, const Reading& reading)
{
    OnlineSession::takeResult(reading.values[0]);
}

// Event 23 is checked like event 1 but leaves the ready state alone here; it only sets off the
// session's own load-end step.
void takeLoadEndQuery(RealtimeListenerHandler& session, const Reading&) { session.loadEndSelector(); }

} // namespace

// What receiving an event takes: the gate before anything is read, the reader, and the handler
// (none: the records go to the reading's queue).
struct RealtimeListenerHandler::Receipt {
    // The two gates act at different moments in receive(): the own number is tested before
    // anything is read, the states after reading, since that test needs the queue and the number
    // of records.
    enum Gate {
        // Taken only in the states that use it (`admitted`).
        States,
        // Taken only with the own number set, in the public room's states the rules check.
        OwnNumber,
    };

    unsigned char code;
    Gate gate;
    Reader read;
    // With a handler set, receive() returns right after calling it, so records gathered by the
    // reader of such an event would not be queued.
    Handler take;

    // Null for a code with no entry; receive() then ignores the event without a log line.
    static const Receipt* of(unsigned char code);

    // The inviter of a taken invitation is the actor whose leave ends the answering.
    static void takeInvitation(RealtimeListenerHandler& session, const Reading& reading)
    {
        // The busy test runs only when the invitation was not taken, so one invitation cannot be
        // both taken and answered as busy. When neither holds, it is passed over without a reply.
        if (OnlineSession::takeInvitation(reading.texts[0], reading.texts[1]))
            session._opponentActor = reading.sender;
        else if (OnlineSession::findsBusy(reading.texts[0], reading.texts[1]))
            session.answerBusy(reading.texts[0]);
    }
    static void takeAnswer(RealtimeListenerHandler& session, const Reading& reading)
    {
        const std::string room = OnlineSession::takeAnswer(reading.texts[0], reading.values[0]);
        // An empty name means there is no room to go to, so the player stays in the present one.
        if (room.empty())
            return;
        // The old room is forgotten and left before the join is requested; asking in the other
        // order would request the new room while still in the old one.
        session.forgetRoom();
        session.peer->opLeave();
        session.peer->opJoin(Relay::Common::JString(room.c_str()), Hashtable(), Hashtable(), false);
    }
};

const RealtimeListenerHandler::Receipt* RealtimeListenerHandler::Receipt::of(unsigned char code)
{
    // 22 changes nothing, so it has no entry.
    static const Receipt receipts[] = {
        {GameEventCode::LOAD_END, States, readLoadEnd, takeLoadEnd},
        {GameEventCode::SEND_USER_SKILL_INFO, States, readLevels, takeLevels},
        {GameEventCode::ADD_MONSTER, States, readSpawn, nullptr},
        {GameEventCode::BULLET_FIRE, States, readShot, nullptr},
        {GameEventCode::BULLET_HIT_MONSTER, States, readHit, nullptr},
        {GameEventCode::MONSTER_DIE, States, readDeath, nullptr},
        {GameEventCode::MONSTER_CHARGE, States, readCharge, nullptr},
        {GameEventCode::MONSTER_WIZARD_1_SKILL, States, readSpeedUp, nullptr},
        {GameEventCode::MONSTER_WIZARD_2_SKILL, States, readHealing, nullptr},
        {GameEventCode::CAST_FACEMASK_SKILL, States, readMaskSkill, nullptr},
        {GameEventCode::BULLET_SLOW, States, readSlow, nullptr},
        {GameEventCode::BULLET_FROZEN, States, readFreeze, nullptr},
        {GameEventCode::FACEMASK_GOD_GHOST, States, readGodGhost, nullptr},
        {GameEventCode::FACEMASK_FEAR, States, readFear, nullptr},
        {GameEventCode::FACEMASK_HIT_FLY, States, readHitFly, nullptr},
        {GameEventCode::FACEMASK_ADD_CHICK, States, readChicks, nullptr},
        {GameEventCode::PUT_MONSTER, States, readSentMonster, nullptr},
        {GameEventCode::MOVE_CANNON, States, readCannonAngle, takeCannonAngle},
        {GameEventCode::RESULT_INFO, States, readResult, takeResultReport},
        {GameEventCode::SEND_INVITE, OwnNumber, readInvitation, takeInvitation},
        {GameEventCode::REPLY_INVITE, OwnNumber, readAnswer, takeAnswer},
        {GameEventCode::LOAD_END_QUERY, States, readLoadEnd, takeLoadEndQuery},
    };
    // The first match wins, so a code must have one entry only; a second entry for it would not be
    // reached.
    for (const Receipt& receipt : receipts)
        if (receipt.code == code)
            return &receipt;
    return nullptr;
}

void RealtimeListenerHandler::receive(unsigned char code, Hashtable const& data, int sender)
{
    // An event passes through lookup, number gate, reader, acceptance and state gate before its
    // handler or its queue. The readers only fill the local reading, so an event dropped at any of
    // these steps leaves the match as it was.
    const Receipt* receipt = Receipt::of(code);
    if (!receipt)
        return;
    // Without an own number, invitations and answers are dropped unread and unlogged.
    if (receipt->gate == Receipt::OwnNumber && !GameConfig::getInstance()->getSelfUserPhoneNum())
        return;
    GameEventReader reader(code, data);
    Reading reading;
    reading.sender = sender;
    receipt->read(reader, reading);
    // The code is added to a base kind, so malformed lines of one event are paced separately from
    // those of another.
    if (!reader.accept(_dropLog, kMalformedKinds + code))
        return;
    // Invitations and answers skip this test, as they do not depend on a match being under way;
    // their handlers apply the room's rules instead.
    if (receipt->gate == Receipt::States && !admitted(code, reading.queue, reading.records.size()))
        return;
    if (receipt->take) {
        receipt->take(*this, reading);
        return;
    }
    // The queue cannot be null here: the readers of all entries without a handler go through
    // matchQueue(), which marks the event bad when there is none. A new entry without a handler
    // must do the same.
    for (const e2d::RefPtr<e2d::Ref>& record : reading.records)
        reading.queue->addObject(record.get());
}

bool RealtimeListenerHandler::admitted(unsigned char code, e2d::__Array* queue, std::size_t records)
{
    const GameConfig* config = GameConfig::getInstance();
    const int ready = config->getGameReadyState();
    const int result = config->getGameResultState();
    // These three events prepare a match, so they cannot be held to the ready state that they help
    // to bring about.
    const bool handshake = code == GameEventCode::LOAD_END || code == GameEventCode::SEND_USER_SKILL_INFO ||
        code == GameEventCode::LOAD_END_QUERY;
    // The monsters sent to this field are spawned only while no one has lost; the mirror goes
    // on replaying while this player waits for the answer to its own defeat.
    const bool undecided = code == GameEventCode::PUT_MONSTER ? result == 1 : result == 1 || result == 2;
    std::string why;
    // The tests form one chain, so the log gives the first that fails. The state a match runs in
    // is among the three allowed here, so levels can arrive again during a match and start it
    // anew.
    if (handshake) {
        if (ready != GameConfig::kBothInRoom && ready != GameConfig::kReadinessOpen &&
            ready != GameConfig::kOpponentLevels)
            why = "not in the private room (ready state " + std::to_string(ready) + ")";
    } else if (ready != GameConfig::kOpponentLevels) {
        why = "no match is under way (ready state " + std::to_string(ready) + ")";
    } else if (queue && !undecided) {
        // With a result state of 2, a hit for the mirror is still queued while a monster sent to
        // this field is refused. Cannon moves and result reports have no queue and are not stopped
        // by this test.
        why = "the match is decided (result state " + std::to_string(result) + ")";
    } else if (queue && code != GameEventCode::PUT_MONSTER && GameConfig_Opponent::getInstance()->isMirrorStopped()) {
        why = "the opponent's field no longer replays";
    } else if (queue &&
        static_cast<std::size_t>(queue->count()) + records > static_cast<std::size_t>(kMaxQueuedRecords)) {
        // The waiting records and the new ones are counted together, so a list is taken whole or
        // not at all: with 5 places left, a list of 5 is queued and one of 6 is refused entirely.
        why = "its queue holds " + std::to_string(queue->count()) + " records";
    }
    if (why.empty())
        return true;
    // Refusals have a base kind of their own, so a run of events that come at the wrong time does
    // not use up the pace of the malformed lines.
    _dropLog.log(kRefusedKinds + code, "online: game event " + std::to_string(code) + " dropped: " + why);
    return false;
}
