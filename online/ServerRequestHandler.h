#pragma once
// RealtimeListenerHandler: the online battle's one session with the realtime game server. It
// owns the room peer, connects it, services it once a frame from 0.2 s after connecting, joins
// "publicRoom" once connected, moves both players of an accepted invitation into the private
// room named after the inviter's phone number, and raises and receives the 23 game events.
//
// The screens never hold the session: they and the session meet in GameConfig's ready state,
// lost-connection flag, result state and the two phone numbers, which the screens poll in their
// ticks. Ready states: 0 lobby, 1 invitation sent, 2 invitation received, 3 being answered,
// 4 accepted, 5 both in the private room, 6 readiness screen open, 8 the opponent's levels
// received (7 is never used). Result states: 0 none, 1 under way, 2 own defeat reported,
// 11 lost, 12 won, 13 both lost.
//
// The opponent's events are outside data: a receipt checks every value before it queues
// anything and drops a bad event with a log line (never with a phone number in it). An event
// is taken only where the game uses it: the load handshake and the levels while both players
// are in the private room (ready states 5, 6, 8), the battle events during a match (ready
// state 8; the records for the fields only until the match is decided, the mirror's only while
// the mirror replays), each queue up to a bound.
//
// Once both players are in the private room the opponent is the other actor of the join that
// showed the two of them: game events from any other actor are dropped, and a leave ends the
// match only when it names the opponent or its actor list no longer holds it. While answering
// an invitation the inviter is the actor that raised it. Every log line that the other side or
// the server can repeat at will goes through the drop log: once a kind a second, with the count.
#include <cstddef>
#include <memory>

#include "versus/OnlineDropLog.h"

#include "base/Ref.h"
#include "realtime/lite/LitePeer.h"
#include "realtime/peer/RealtimeListener.h"
#include "versus/OnlineSenders.h"
#include "versus/OnlineSession.h"

namespace e2d {
class __Array;
}

class RealtimeListenerHandler : public e2d::Ref,
                                public Relay::Realtime::RealtimeListener,
                                public OnlineSenders,
                                public OnlineSession {
public:
    // The session of the process: made on the first call, retained once, never released.
    static RealtimeListenerHandler* getInstance();
    // Makes the session the game's senders and the screens' session.
    static void install();
    ~RealtimeListenerHandler() override;

    // Drops any connection (its status 1025 arrives inside this call), connects to the
    // realtime server of the settings and services the peer every frame from 0.2 s on.
    void connect() override;
    // Drops the connection (1025 arrives inside) and stops servicing.
    void disconnect() override;
    // The scheduled per-frame call: sends what is queued and delivers what arrived.
    void updateService(float delta);

    void debugReturn(Relay::Common::DebugLevel::DebugLevel level, Relay::Common::JString const& line) override;
    void onOperationResponse(Relay::Realtime::OperationResponse const& response) override;
    void onStatusChanged(int statusCode) override;
    void onEvent(Relay::Realtime::EventData const& event) override;

    // The invited player's answer (event 21); agreeing also moves it to the inviter's room.
    void agreePVPInvite() override;
    void refusePVPInvite() override;
    void letPVPInviteLapse() override;
    void answerBusy(const std::string& invitingNumber) override;
    bool canSend() const override { return _connected; }

    // The game events' senders; each raises one event for the other players of the room.
    void loadEndSelector();
    void sendUserSkillInfo(int skill1, int skill2, int skill3, int skill4, int faceMaskId, int faceMaskLevel) override;
    void addMonsterSelector(int monsterId, int spawnNumber) override;
    void addMonsterSelector(int monsterId, int spawnNumber, int vsType) override;
    void bulletFireSelector(int bulletId, int bulletUdid, float cannonAngle) override;
    // The monster's y is not sent.
    void bulletHitMonsterSelector(int spawnNumber, float attack, int bulletId, float monsterX, float monsterY) override;
    void monsterDieSelector(int spawnNumber) override;
    void monsterCharge(int spawnNumber) override;
    void monsterWizard_1Skill(int casterNumber, int targetNumber) override;
    void monsterWizard_2Skill(int casterNumber, int targetNumber) override;
    void castFaceMaskSKillSelector(int skill) override;
    void bulletSlowSelector(int spawnNumber, float slowTime, float slowScale) override;
    void bulletFrozenSelector(int spawnNumber) override;
    void faceMask_God_Ghost_Skill(int state) override;
    // HitMonsterObj arrays, walked in order up to the first null; null sends an empty list.
    void faceMask_Fear_Skill(e2d::__Array* monsters) override;
    void faceMask_HitFly_Skill(int spawnNumber, float landingX) override;
    void faceMask_Add_Chick(e2d::__Array* chicks) override;
    void putMonsterSelector(int monsterId) override;
    void moveCannonSelector(float angle) override;
    void sendResultInfo(int result) override;
    // The invitation (event 20): the inviting and the invited player's numbers.
    void sendSelfPhoneNum(const char* inviting, const char* invited) override;

    Relay::Lite::LitePeer& getPeer() { return *peer; }
    // Room events delivered so far, game events or not (tests wait on it).
    long getReceivedEventCount() const { return _receivedEvents; }
    // The players in the room as the last join or leave event listed them; 0 once the
    // connection is dropped or made anew (a test of two game processes waits on it).
    int getRoomActorCount() const { return _roomActors; }

    // Game events taken in one service call at most; the rest of that call's are dropped.
    static constexpr int kMaxEventsPerFrame = 256;
    // Records one queue of the opponent's (or the list of monsters it sent) holds at most.
    static constexpr int kMaxQueuedRecords = 4096;

protected:
    RealtimeListenerHandler();

private:
    // The readers and handlers of the game events, by code (GameEventReceipt.cpp).
    struct Receipt;

    // Kinds of the drop log's lines; the event code is added to those of one event.
    enum LogKind {
        kRefusedKinds = 0,
        kMalformedKinds = 256,
        kStrangerKinds = 512,
        kNoTableKinds = 768,
        kFrameOverflowKind = 1024,
        kStrangerLeaveKind = 1025,
        kOpponentLeaveKind = 1026,
    };

    void raise(unsigned char code, Relay::Common::Hashtable const& data);
    // Event 21 with an answer that is no agreement, to the inviter's number.
    void decline(int answer, const char* invitingNumber);
    // `sender` is the actor that raised the event (0 when the server named none).
    void receive(unsigned char code, Relay::Common::Hashtable const& data, int sender);
    // Whether a leave of `leaver` (0 if none is named) with that actor list (null when the event
    // has none) is the opponent's.
    bool opponentLeft(int leaver, const Relay::Common::Object* actors) const;
    // Forgets the actors of the room being left or lost.
    void forgetRoom();
    // Whether a well-formed event is taken in the present states, with `records` more records
    // for `queue` (null for an event that queues nothing).
    bool admitted(unsigned char code, e2d::__Array* queue = nullptr, std::size_t records = 0);

    std::unique_ptr<Relay::Lite::LitePeer> peer;
    long _receivedEvents = 0;
    int _roomActors = 0;
    // This session's actor in its room, from the join's answer; the opponent's (or, while an
    // invitation is answered, the inviter's); 0 while not known.
    int _ownActor = 0;
    int _opponentActor = 0;
    int _eventsThisFrame = 0;
    // From the server's confirmation of a connection to its drop or the next connect.
    bool _connected = false;
    OnlineDropLog _dropLog;
};
