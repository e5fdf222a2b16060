// What the opponent's game events do on this device: most append a record to a queue of
// GameConfig_Opponent that the mirror field replays; a few move GameConfig's ready and result
// states. Every value is checked before anything is queued (GameEventReader).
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
const float kFieldRight = 2272.0f;
const float kFieldBottom = -640.0f;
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
const int kSentOverType = 1000;

bool hasMonsterRow(int id)
{
    e2d::__Dictionary* table = GameConfig::getInstance()->getMonsterDtoDic();
    return table && table->objectForKey(std::to_string(id));
}

int tableLevels(e2d::__Array* table) { return table ? static_cast<int>(table->count()) : 0; }

// The face mask and its level must exist; mask 0 (none) has only level 0.
bool knownFaceMask(int id, int level)
{
    if (id == 0)
        return level == 0;
    e2d::__Dictionary* masks = GameConfig::getInstance()->getFaceMaskInfoDic();
    auto* mask = masks ? dynamic_cast<FaceMaskInfoDTO*>(masks->objectForKey(std::to_string(id))) : nullptr;
    e2d::__Dictionary* levels = mask ? mask->getFaceMaskLevelDic() : nullptr;
    return levels && levels->objectForKey(std::to_string(level));
}

int spawnNumber(GameEventReader& reader, unsigned char key = MonsterInfo::MONSTERUDID)
{
    return reader.integer(key, 0, kMaxEventNumber, "monster number");
}

// The queue of a match; null (the event dropped with a log line) before the first match.
e2d::__Array* matchQueue(GameEventReader& reader, e2d::__Array* queue)
{
    if (!queue)
        reader.reject("no match has started");
    return queue;
}

HitMonsterObj* monsterRecord(int number)
{
    HitMonsterObj* record = HitMonsterObj::create();
    if (record)
        record->setMonsterUDID(number);
    return record;
}

} // namespace

void RealtimeListenerHandler::receive(unsigned char code, Hashtable const& data)
{
    GameConfig* config = GameConfig::getInstance();
    GameConfig_Opponent* opponent = GameConfig_Opponent::getInstance();
    GameEventReader reader(code, data);

    switch (code) {
    case GameEventCode::LOAD_END: {
        reader.integer(LoadEndInfo::VALUE, LoadEndInfo::LOADED, LoadEndInfo::LOADED, "load end");
        if (reader.accept() && admitted(code))
            config->setGameReadyState(GameConfig::kOpponentLevels);
        break;
    }
    case GameEventCode::SEND_USER_SKILL_INFO: {
        const int skill1 =
            reader.integer(PlayerSkillInfo::SKILL_1_LEVEL, 0, tableLevels(config->getSkill1Array()), "skill 1 level");
        const int skill2 =
            reader.integer(PlayerSkillInfo::SKILL_2_LEVEL, 0, tableLevels(config->getSkill2Array()), "skill 2 level");
        const int skill3 =
            reader.integer(PlayerSkillInfo::SKILL_3_LEVEL, 0, tableLevels(config->getSkill3Array()), "skill 3 level");
        const int skill4 =
            reader.integer(PlayerSkillInfo::SKILL_4_LEVEL, 0, tableLevels(config->getSkill4Array()), "skill 4 level");
        const int mask = reader.integer(PlayerSkillInfo::FACEMASKID, 0, kMaxEventNumber, "face mask");
        const int maskLevel = reader.integer(PlayerSkillInfo::FACEMASKLEVEL, 0, kMaxEventNumber, "face-mask level");
        if (reader.good() && !knownFaceMask(mask, maskLevel))
            reader.reject(
                "face mask " + std::to_string(mask) + " at level " + std::to_string(maskLevel) + " does not exist");
        if (!reader.accept() || !admitted(code))
            break;
        config->resetGameData();
        opponent->resetGameData();
        e2d::logDebug("SEND_USER_SKILL_INFO收到广播:%d", code);
        e2d::logDebug("data:%d,%d,%d,%d,%d,%d ", skill1, skill2, skill3, skill4, maskLevel, mask);
        opponent->setSkill1Level(skill1);
        opponent->setSkill2Level(skill2);
        opponent->setSkill3Level(skill3);
        opponent->setSkill4Level(skill4);
        opponent->setFaceMaskLevel(maskLevel);
        opponent->setFaceMaskID(mask);
        config->setGameReadyState(GameConfig::kOpponentLevels);
        break;
    }
    case GameEventCode::ADD_MONSTER: {
        const int id = reader.integer(MonsterInfo::MONSTERID, 0, kMaxEventNumber, "monster id");
        const int number = spawnNumber(reader);
        const int vsType = reader.integer(MonsterInfo::VS_TYPE, 0, kSentOverType, "vs type");
        if (reader.good() && vsType != 0 && vsType != kSentOverType)
            reader.reject("vs type " + std::to_string(vsType) + " is neither 0 nor 1000");
        if (reader.good() && !hasMonsterRow(id))
            reader.reject("monster " + std::to_string(id) + " has no table row");
        e2d::__Array* queue = matchQueue(reader, opponent->getRefreshMonsterArray());
        if (!reader.accept() || !admitted(code, queue, 1))
            break;
        if (RefreshMonsterObj* record = RefreshMonsterObj::create()) {
            record->setMonsterID(id);
            record->setMonsterUDID(number);
            record->setVsType(vsType);
            queue->addObject(record);
        }
        break;
    }
    case GameEventCode::BULLET_FIRE: {
        const int number = reader.integer(BulletInfo::BULLETUDID, 0, kMaxEventNumber, "shot number");
        const int kind = reader.integer(BulletInfo::BULLETID, kFirstBulletKind, kLastBulletKind, "projectile kind");
        const float angle = reader.real(BulletInfo::CONNONANGLE, -kMaxAngle, kMaxAngle, "cannon angle");
        e2d::__Array* queue = matchQueue(reader, opponent->getReceiveFireBulletArray());
        if (!reader.accept() || !admitted(code, queue, 1))
            break;
        if (BulletFireObj* record = BulletFireObj::create()) {
            record->setBulletUDID(number);
            record->setBulletID(kind);
            record->setCannonAngle(angle);
            queue->addObject(record);
        }
        break;
    }
    case GameEventCode::BULLET_HIT_MONSTER: {
        const float attack = reader.real(MonsterInfo::MONSTERBLOOD, 0.0f, kMaxAttack, "attack");
        const int number = spawnNumber(reader);
        const int kind =
            reader.integer(MonsterInfo::HIT_BULLET_ID, kFirstBulletKind, kLastBulletKind, "projectile kind");
        const float x = reader.real(MonsterInfo::MONSTER_POSX, kFieldLeft, kFieldRight, "monster x");
        e2d::__Array* queue = matchQueue(reader, opponent->getHitMonsterArray());
        if (!reader.accept() || !admitted(code, queue, 1))
            break;
        if (HitMonsterObj* record = monsterRecord(number)) {
            record->setHitBlood(attack);
            record->setBulletID(kind);
            record->setMonsterPosX(x);
            queue->addObject(record);
        }
        break;
    }
    case GameEventCode::MONSTER_DIE:
    case GameEventCode::MONSTER_CHARGE:
    case GameEventCode::BULLET_FROZEN: {
        const int number = spawnNumber(reader);
        e2d::__Array* queue = matchQueue(reader,
            code == GameEventCode::MONSTER_DIE          ? opponent->getDeadMonsterArray()
                : code == GameEventCode::MONSTER_CHARGE ? opponent->getMonsterChargeSkillArray()
                                                        : opponent->getBulletFrozenMonsterArray());
        if (!reader.accept() || !admitted(code, queue, 1))
            break;
        if (HitMonsterObj* record = monsterRecord(number))
            queue->addObject(record);
        break;
    }
    case GameEventCode::MONSTER_WIZARD_1_SKILL:
    case GameEventCode::MONSTER_WIZARD_2_SKILL: {
        const int wizard = spawnNumber(reader);
        const int target = spawnNumber(reader, MonsterInfo::HIT_BULLET_ID);
        e2d::__Array* queue = matchQueue(reader,
            code == GameEventCode::MONSTER_WIZARD_1_SKILL ? opponent->getMonsterWizard_1SkillArray()
                                                          : opponent->getMonsterWizard_2SkillArray());
        if (!reader.accept() || !admitted(code, queue, 1))
            break;
        if (HitMonsterObj* record = monsterRecord(wizard)) {
            record->setBulletID(target);
            queue->addObject(record);
        }
        break;
    }
    case GameEventCode::CAST_FACEMASK_SKILL:
    case GameEventCode::FACEMASK_GOD_GHOST: {
        const bool skill = code == GameEventCode::CAST_FACEMASK_SKILL;
        // Skills 10 and 11; powers of modes 1 and 2.
        const int value = skill ? reader.integer(BulletInfo::BULLETID, 10, 11, "face-mask skill")
                                : reader.integer(BulletInfo::BULLETID, 1, 2, "face-mask power mode");
        e2d::__Array* queue =
            matchQueue(reader, skill ? opponent->getFaceMaskSkillArray() : opponent->getFaceMaskGodGhostArray());
        if (!reader.accept() || !admitted(code, queue, 1))
            break;
        if (BulletFireObj* record = BulletFireObj::create()) {
            record->setBulletID(value);
            queue->addObject(record);
        }
        break;
    }
    case GameEventCode::BULLET_SLOW: {
        const int number = spawnNumber(reader);
        const float seconds = reader.real(MonsterInfo::BULLET_SLOW_TIMER, 0.0f, kMaxSlowSeconds, "slow time");
        const float ratio = reader.real(MonsterInfo::BULLET_SLOW_SCALE, 0.0f, 1.0f, "slow ratio");
        e2d::__Array* queue = matchQueue(reader, opponent->getBulletSlowMonsterArray());
        if (!reader.accept() || !admitted(code, queue, 1))
            break;
        if (HitMonsterObj* record = monsterRecord(number)) {
            record->setSlowTimer(seconds);
            record->setSlowScale(ratio);
            queue->addObject(record);
        }
        break;
    }
    case GameEventCode::FACEMASK_FEAR:
    case GameEventCode::FACEMASK_ADD_CHICK: {
        const bool chicks = code == GameEventCode::FACEMASK_ADD_CHICK;
        int count = 0;
        const Hashtable* tables = reader.tables(MonsterInfo::MONSTERID, kMaxListedMonsters, &count, "monster list");
        std::vector<e2d::RefPtr<HitMonsterObj>> records;
        for (int i = 0; i < count && reader.good(); ++i) {
            GameEventReader item(code, tables[i]);
            const int number = spawnNumber(item);
            const float x = chicks ? item.real(MonsterInfo::MONSTER_POSX, kFieldLeft, kFieldRight, "chick x") : 0.0f;
            const float y = chicks ? item.real(MonsterInfo::MONSTER_POSY, kFieldBottom, kFieldTop, "chick y") : 0.0f;
            if (!item.good()) {
                reader.reject("monster " + std::to_string(i + 1) + " of the list: " + item.why());
                break;
            }
            if (HitMonsterObj* record = monsterRecord(number)) {
                record->setMonsterPosX(x);
                record->setMonsterPosY(y);
                records.emplace_back(record);
            }
        }
        e2d::__Array* queue =
            matchQueue(reader, chicks ? opponent->getFaceMaskAddChickArray() : opponent->getFaceMaskFearArray());
        if (!reader.accept() || !admitted(code, queue, records.size()))
            break;
        for (const e2d::RefPtr<HitMonsterObj>& record : records)
            queue->addObject(record.get());
        break;
    }
    case GameEventCode::FACEMASK_HIT_FLY: {
        const int number = spawnNumber(reader);
        const float x = reader.real(MonsterInfo::MONSTER_POSX, kFieldLeft, kFieldRight, "landing x");
        e2d::__Array* queue = matchQueue(reader, opponent->getFaceMaskHitFlyArray());
        if (!reader.accept() || !admitted(code, queue, 1))
            break;
        // The mirror field reads the landing x from the hit blood.
        if (HitMonsterObj* record = monsterRecord(number)) {
            record->setHitBlood(x);
            queue->addObject(record);
        }
        break;
    }
    case GameEventCode::PUT_MONSTER: {
        const int id = reader.integer(MonsterInfo::MONSTERID, 0, kMaxEventNumber, "monster id");
        if (reader.good() && !hasMonsterRow(id))
            reader.reject("monster " + std::to_string(id) + " has no table row");
        e2d::__Array* queue = matchQueue(reader, config->getVsGamePutMonsterArray());
        if (!reader.accept() || !admitted(code, queue, 1))
            break;
        if (RefreshMonsterObj* record = RefreshMonsterObj::create()) {
            record->setMonsterID(id);
            queue->addObject(record);
        }
        break;
    }
    case GameEventCode::MOVE_CANNON: {
        const float angle = reader.real(BulletInfo::CONNONANGLE, -kMaxAngle, kMaxAngle, "cannon angle");
        if (reader.accept() && admitted(code))
            opponent->setCannonAngle(angle);
        break;
    }
    case GameEventCode::RESULT_INFO: {
        const int result = reader.integer(GameStateInfo::RESULTSTATE, 1, 2, "result");
        if (!reader.accept() || !admitted(code))
            break;
        takeResult(result);
        break;
    }
    case GameEventCode::SEND_INVITE: {
        if (!config->getSelfUserPhoneNum())
            break;
        const std::string inviting =
            reader.text(MatchPersonSys::SERVER_PHONENUM, kMaxPhoneNumberBytes, "inviting number");
        const std::string invited =
            reader.text(MatchPersonSys::CLIENT_PHONENUM, kMaxPhoneNumberBytes, "invited number");
        if (!reader.accept())
            break;
        takeInvitation(inviting, invited);
        break;
    }
    case GameEventCode::REPLY_INVITE: {
        if (!config->getSelfUserPhoneNum())
            break;
        const std::string inviting =
            reader.text(MatchPersonSys::SERVER_PHONENUM, kMaxPhoneNumberBytes, "inviting number");
        const int answer = reader.integer(MatchPersonSys::REPLAY_INVITE_STATE, 1, 2, "answer");
        if (!reader.accept())
            break;
        const std::string room = takeAnswer(inviting, answer);
        if (!room.empty()) {
            peer->opLeave();
            peer->opJoin(Relay::Common::JString(room.c_str()), Hashtable(), Hashtable(), false);
        }
        break;
    }
    case GameEventCode::LOAD_END_QUERY: {
        reader.integer(LoadEndInfo::VALUE, LoadEndInfo::LOADED, LoadEndInfo::LOADED, "load end");
        if (reader.accept() && admitted(code))
            loadEndSelector();
        break;
    }
    default:
        // 22 and anything unknown change nothing.
        break;
    }
}

bool RealtimeListenerHandler::admitted(unsigned char code, e2d::__Array* queue, std::size_t records)
{
    const GameConfig* config = GameConfig::getInstance();
    const int ready = config->getGameReadyState();
    const int result = config->getGameResultState();
    const bool handshake = code == GameEventCode::LOAD_END || code == GameEventCode::SEND_USER_SKILL_INFO ||
        code == GameEventCode::LOAD_END_QUERY;
    // The monsters sent to this field are spawned only while no one has lost; the mirror goes
    // on replaying while this player waits for the answer to its own defeat.
    const bool undecided = code == GameEventCode::PUT_MONSTER ? result == 1 : result == 1 || result == 2;
    std::string why;
    if (handshake) {
        if (ready != GameConfig::kBothInRoom && ready != GameConfig::kReadinessOpen &&
            ready != GameConfig::kOpponentLevels)
            why = "not in the private room (ready state " + std::to_string(ready) + ")";
    } else if (ready != GameConfig::kOpponentLevels) {
        why = "no match is under way (ready state " + std::to_string(ready) + ")";
    } else if (queue && !undecided) {
        why = "the match is decided (result state " + std::to_string(result) + ")";
    } else if (queue && code != GameEventCode::PUT_MONSTER && GameConfig_Opponent::getInstance()->isMirrorStopped()) {
        why = "the opponent's field no longer replays";
    } else if (queue &&
        static_cast<std::size_t>(queue->count()) + records > static_cast<std::size_t>(kMaxQueuedRecords)) {
        why = "its queue holds " + std::to_string(queue->count()) + " records";
    }
    if (why.empty())
        return true;
    if (_dropLog.shouldLog(code))
        e2d::log("online: game event %d dropped: %s; more such drops this second are not logged", code, why.c_str());
    return false;
}
