/*
 * Runs the live connection to the game server and decides which incoming events reach the game.
 * connect() schedules updateService, whose service calls drive the peer, and the peer reports back
 * through the on... callbacks. Once connected, the player joins the public room; accepting an
 * invitation moves them to a private one. The actor numbers learned from the join answer and the
 * join events then let onEvent tell the opponent from strangers. Game events that pass its checks
 * go on to `receive`, and dropped ones are reported through `_dropLog`.
 */
#include "ServerRequestHandler.h"

#include <string>

#include "2d/Director.h"
#include "GameEventKeys.h"
#include "base/Log.h"
#include "base/LogLevel.h"
#include "base/Scheduler.h"
#include "data/GameConfig.h"
#include "data/GameSettings.h"
#include "realtime/common/CharString.h"
#include "realtime/common/TypeCode.h"
#include "realtime/lite/LiteCodes.h"
#include "realtime/peer/StatusCode.h"

using Relay::Common::Hashtable;
using Relay::Common::JString;

namespace {

// The first service comes this long after connecting.
const float kFirstServiceDelay = 0.2f;
// Given to the scheduler as the repeat count, so the service goes on until it is unscheduled.
const unsigned int kForever = 4294967294u;

// A table's text for the log, with control characters shown as '?'.
std::string loggable(const Relay::Common::ToString& value)
{
    const Relay::Common::UTF8String utf8 = value.toString().UTF8Representation();
    std::string text(utf8.cstr(), utf8.length());
    // The cast matters where char is signed: without it the bytes of Chinese text would count as
    // negative, fall below 0x20 and all turn into '?'. As it is, a line feed (0x0A) is replaced
    // and a byte such as 0xE6 stays.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

// Serves the log only. An unlisted code gives null, and the caller then logs just the number.
const char* operationName(int code)
{
    switch (code) {
    case 248: return "OperationCode::CHANGE_GROUPS";
    case 251: return "OperationCode::GETPROPERTIES";
    case 252: return "OperationCode::SETPROPERTIES";
    case 253: return "OperationCode::RAISE_EV";
    case 254: return "1111离开房间";
    case 255: return "加入房间";
    default: return nullptr;
    }
}

// The actor an event or answer names (key 254); 0 when it names none.
int actorOf(const Hashtable& parameters)
{
    const Relay::Common::Object* actor = parameters.getValue(Relay::Lite::ParameterCode::ACTORNR);
    // The data pointer has no type of its own, so it may be read as an int only after these tests.
    // A list of integers has the same type but one dimension, and is turned away here.
    if (!actor || actor->getType() != Relay::Common::TypeCode::INTEGER || actor->getDimensions() != 0 ||
        !actor->getData())
        return 0;
    return *static_cast<const int*>(actor->getData());
}

// The event's list of the actors in the room; null when it has none.
const Relay::Common::Object* actorList(const Hashtable& parameters)
{
    const Relay::Common::Object* actors = parameters.getValue(Relay::Lite::EventKey::ACTORLIST);
    // Only the type and shape are checked. The list's data pointer may still be null, so the
    // functions that read the numbers test it themselves.
    if (!actors || actors->getType() != Relay::Common::TypeCode::INTEGER || actors->getDimensions() != 1)
        return nullptr;
    return actors;
}

// The one actor of a list of two that is not `own`; 0 when that is not clear.
int otherActor(const Relay::Common::Object& actors, int own)
{
    const int* listed = static_cast<const int*>(actors.getData());
    // With own actor 3, the lists {3, 5} and {5, 3} both give 5. The lists {3, 3} and {4, 5}, a
    // list of three, or an unknown own actor give 0.
    if (own == 0 || !listed || actors.getSizes()[0] != 2)
        return 0;
    if (listed[0] == own && listed[1] != own)
        return listed[1];
    if (listed[1] == own && listed[0] != own)
        return listed[0];
    return 0;
}

} // namespace

RealtimeListenerHandler* RealtimeListenerHandler::getInstance()
{
    static RealtimeListenerHandler* instance = nullptr;
    if (!instance) {
        instance = new RealtimeListenerHandler();
        instance->autorelease();
        // Makes up for the reference that `autorelease` will give up later, so the handler stays
        // alive for the static pointer.
        instance->retain();
    }
    return instance;
}

// Registers one and the same object for sending and for the session, so both work on the same peer
// and room state.
void RealtimeListenerHandler::install()
{
    OnlineSenders::install(getInstance());
    OnlineSession::install(getInstance());
}

// The peer gets this object as its listener, so its callbacks arrive in the methods below.
RealtimeListenerHandler::RealtimeListenerHandler()
    : peer(new Relay::Lite::LitePeer(*this, Relay::Realtime::ConnectionProtocol::TCP))
{
}

RealtimeListenerHandler::~RealtimeListenerHandler() = default;

void RealtimeListenerHandler::connect()
{
    e2d::Scheduler* scheduler = e2d::Director::getInstance()->getScheduler();
    // Makes a repeated call start afresh: the old schedule, connection and room state go before
    // the new ones are set up.
    scheduler->unschedule(E2D_SCHEDULE_SELECTOR(RealtimeListenerHandler::updateService), this);
    peer->disconnect();
    _connected = false;
    _roomActors = 0;
    forgetRoom();
    const GameSettings& settings = GameSettings::getInstance();
    // The peer takes host and port as one text: host "game" and port 4000 give "game:4000".
    const std::string address = settings.text(GameSettings::Key::RealtimeServerHost) + ":" +
        std::to_string(settings.number(GameSettings::Key::RealtimeServerPort));
    peer->connect(JString(address.c_str()));
    scheduler->schedule(
        E2D_SCHEDULE_SELECTOR(RealtimeListenerHandler::updateService), this, 0.0f, kForever, kFirstServiceDelay, false);
}

// Ends the service calls as well as the connection. The actor count and numbers are left as they
// are; connect() and the DISCONNECT status clear them.
void RealtimeListenerHandler::disconnect()
{
    peer->disconnect();
    _connected = false;
    e2d::Director::getInstance()->getScheduler()->unschedule(
        E2D_SCHEDULE_SELECTOR(RealtimeListenerHandler::updateService), this);
}

void RealtimeListenerHandler::updateService(float delta)
{
    _dropLog.advance(delta);
    // Cleared before the service call, which delivers the events that onEvent counts, so each
    // frame starts with its full allowance.
    _eventsThisFrame = 0;
    peer->service(true);
}

// A lower level is more severe, so `<=` takes in the errors too. For the rest, the log level is
// tested first so that the text is built only when it will be shown.
void RealtimeListenerHandler::debugReturn(Relay::Common::DebugLevel::DebugLevel level, JString const& line)
{
    // The client's errors and warnings are always told; its chatter is a debug listing.
    if (level <= Relay::Common::DebugLevel::WARNINGS)
        e2d::log("debugReturn%d,%s", level, loggable(line).c_str());
    else if (e2d::getLogLevel() == e2d::LogLevel::Debug)
        e2d::logDebug("debugReturn%d,%s", level, loggable(line).c_str());
}

// A failed join leaves `_ownActor` as it was, which is 0 after forgetRoom; otherActor then names
// no opponent.
void RealtimeListenerHandler::onOperationResponse(Relay::Realtime::OperationResponse const& response)
{
    // The client's operation and status chatter is a debug listing.
    e2d::logDebug("OperationResponse：%d", response.getOperationCode());
    if (const char* name = operationName(response.getOperationCode()))
        e2d::logDebug("%s", name);
    // The join's answer names this session's actor in the room.
    if (response.getOperationCode() == Relay::Lite::OperationCode::JOIN && response.getReturnCode() == 0)
        _ownActor = actorOf(response.getParameters());
}

void RealtimeListenerHandler::onStatusChanged(int statusCode)
{
    if (statusCode == Relay::Realtime::StatusCode::CONNECT) {
        e2d::logDebug("*Relay::Realtime::StatusCode::CONNECT");
        _connected = true;
        // The join waits for this status because it needs a working connection; connect() only
        // starts one.
        peer->opJoin(JString(kPublicRoomName), Hashtable(), Hashtable(), false);
    } else if (statusCode == Relay::Realtime::StatusCode::DISCONNECT) {
        e2d::log("断开");
        _connected = false;
        _roomActors = 0;
        forgetRoom();
        // Called last, so that it already finds the connection marked as down and the room
        // forgotten.
        takeDisconnect();
    }
    e2d::logDebug("***onStatusChanged:%d", statusCode);
}

// Takes the room's joins and leaves first, then filters game events by code, sender, data type and
// number per frame. The order counts: a join can set the opponent by whom later events are judged.
void RealtimeListenerHandler::onEvent(Relay::Realtime::EventData const& event)
{
    ++_receivedEvents;
    const int code = event.getCode();
    // Every event's raw line is a debug listing. The invitation and its answer carry phone
    // numbers, which never reach the log.
    if (code == GameEventCode::SEND_INVITE || code == GameEventCode::REPLY_INVITE)
        e2d::logDebug("收到广播:%d", code);
    else if (e2d::getLogLevel() == e2d::LogLevel::Debug)
        e2d::logDebug("收到广播:%d,%s", code, loggable(event.getParameters()).c_str());

    // The joining, leaving or raising actor.
    const int actor = actorOf(event.getParameters());
    const Relay::Common::Object* actors = actorList(event.getParameters());
    GameConfig* config = GameConfig::getInstance();
    // Done for both kinds of event before the handling below, so takeRoomJoin and takeRoomLeave
    // see the new count. An event without a list keeps the old one.
    if ((code == Relay::Lite::EventCode::JOIN || code == Relay::Lite::EventCode::LEAVE) && actors)
        _roomActors = actors->getSizes()[0];
    if (code == Relay::Lite::EventCode::JOIN) {
        if (actors) {
            // Read beforehand because takeRoomJoin may move the state on. The opponent is fixed
            // only at the step from accepted to both in the room, so later joins do not replace
            // it. With own actor 1 and the list {1, 2} it becomes 2.
            const int before = config->getGameReadyState();
            takeRoomJoin(actors->getSizes()[0]);
            if (before == GameConfig::kAccepted && config->getGameReadyState() == GameConfig::kBothInRoom)
                _opponentActor = otherActor(*actors, _ownActor);
        }
    } else if (code == Relay::Lite::EventCode::LEAVE) {
        const int ready = config->getGameReadyState();
        if (opponentLeft(actor, actors)) {
            if (ready >= GameConfig::kBothInRoom)
                _dropLog.log(kOpponentLeaveKind, "收到广播:" + std::to_string(code) + ",EventCode::LEAVE");
            // Runs in any ready state; only the log line above is kept to a running match.
            takeRoomLeave();
        } else if (ready == GameConfig::kAnswering || ready >= GameConfig::kBothInRoom) {
            _dropLog.log(kStrangerLeaveKind,
                "online: actor " + std::to_string(actor) + " left the room; the opponent, actor " +
                    std::to_string(_opponentActor) + ", is still in it");
        }
    }

    // Events without data or with a code outside FIRST to LAST are no game events, and end here
    // without a log line.
    const Relay::Common::Object* data = event.getParameters().getValue(Relay::Lite::EventKey::DATA);
    if (!data || code < GameEventCode::FIRST || code > GameEventCode::LAST)
        return;
    // In the private room only the opponent's events are the match's.
    if (_opponentActor != 0 && actor != _opponentActor && config->getGameReadyState() >= GameConfig::kBothInRoom) {
        // Adding the code gives each event code a kind of its own, so the drop log can tell them
        // apart. While the opponent is unknown (0), this check lets any actor's event through.
        _dropLog.log(kStrangerKinds + code,
            "online: game event " + std::to_string(code) + " dropped: it comes from actor " + std::to_string(actor) +
                ", not from the opponent, actor " + std::to_string(_opponentActor));
        return;
    }
    // The cast in the last line checks nothing itself, so anything but a single table has to be
    // stopped here, a list of tables included.
    if (data->getType() != Relay::Common::TypeCode::HASHTABLE || data->getDimensions() != 0 || !data->getData()) {
        _dropLog.log(
            kNoTableKinds + code, "online: game event " + std::to_string(code) + " dropped: its data is not a table");
        return;
    }
    // Counted only after the other checks, so a stranger's events use up none of the allowance.
    // With a limit of 3, events 1 to 3 are received, the 4th is logged and dropped, and the 5th is
    // dropped silently.
    if (++_eventsThisFrame > kMaxEventsPerFrame) {
        if (_eventsThisFrame == kMaxEventsPerFrame + 1)
            _dropLog.log(kFrameOverflowKind,
                "online: more than " + std::to_string(kMaxEventsPerFrame) +
                    " game events in one frame; the rest of this frame's are dropped");
        return;
    }
    receive(static_cast<unsigned char>(code), *static_cast<const Hashtable*>(data->getData()), actor);
}

bool RealtimeListenerHandler::opponentLeft(int leaver, const Relay::Common::Object* actors) const
{
    // Without a known opponent every leave is taken.
    if (_opponentActor == 0 || leaver == _opponentActor)
        return true;
    // Without a list nothing shows that the opponent is gone, and the leaver is known to be
    // someone else.
    if (!actors)
        return false;
    const int* listed = static_cast<const int*>(actors->getData());
    // The list can also show that the opponent left earlier. With opponent 2 and leaver 3, the
    // list {1, 2} means still here, while {1} means gone.
    for (short i = 0; listed && i < actors->getSizes()[0]; ++i)
        if (listed[i] == _opponentActor)
            return false;
    return true;
}

// Actor numbers hold for one room only, so they are dropped whenever the room is left or lost. 0
// stands for unknown.
void RealtimeListenerHandler::forgetRoom()
{
    _ownActor = 0;
    _opponentActor = 0;
}

void RealtimeListenerHandler::agreePVPInvite()
{
    GameConfig* config = GameConfig::getInstance();
    e2d::__String* other = config->getOtherUserPhoneNum();
    if (!other) {
        e2d::log("online: an answer to an invitation with no inviter; nothing is sent");
        return;
    }
    // Set before the join, because onEvent looks for this state when the join event of the private
    // room arrives.
    config->setGameReadyState(GameConfig::kAccepted);
    Hashtable answer;
    answer.put(MatchPersonSys::REPLAY_INVITE_STATE, 1);
    answer.put(MatchPersonSys::SERVER_PHONENUM, other->getCString());
    // Has to go out before opLeave: events reach only the players of the current room, and the
    // inviter is in this one.
    raise(GameEventCode::REPLY_INVITE, answer);
    forgetRoom();
    peer->opLeave();
    // The room's name is made from the inviter's number, so it need not be sent along with the
    // answer.
    peer->opJoin(JString(inviteeRoomName(other->getCString()).c_str()), Hashtable(), Hashtable(), false);
}

void RealtimeListenerHandler::refusePVPInvite()
{
    e2d::__String* other = GameConfig::getInstance()->getOtherUserPhoneNum();
    if (!other) {
        e2d::log("online: an answer to an invitation with no inviter; nothing is sent");
        return;
    }
    // Unlike an acceptance, this leaves the ready state and the room as they are.
    decline(kAnswerRefused, other->getCString());
}

void RealtimeListenerHandler::letPVPInviteLapse()
{
    e2d::__String* other = GameConfig::getInstance()->getOtherUserPhoneNum();
    if (!other) {
        e2d::log("online: an answer to an invitation with no inviter; nothing is sent");
        return;
    }
    // Differs from a refusal only in the answer code, which lets the inviter tell the two apart.
    decline(kAnswerUnanswered, other->getCString());
}

// Takes the number from the caller rather than from GameConfig, so the stored inviter is neither
// used nor changed.
void RealtimeListenerHandler::answerBusy(const std::string& invitingNumber)
{
    decline(kAnswerBusy, invitingNumber.c_str());
}

// Uses the same event and keys as an acceptance, which sends 1 as its state. The number tells the
// players of the room whose invitation is being answered.
void RealtimeListenerHandler::decline(int answer, const char* invitingNumber)
{
    Hashtable data;
    data.put(MatchPersonSys::REPLAY_INVITE_STATE, answer);
    data.put(MatchPersonSys::SERVER_PHONENUM, invitingNumber);
    raise(GameEventCode::REPLY_INVITE, data);
}
