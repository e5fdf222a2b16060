#pragma once
// What the online-battle screens ask of the session: connecting on every lobby entry, the
// invitation and its answer, and the disconnect on leaving. The screens never hold the session:
// they coordinate through GameConfig's ready state, lost-connection flag and the two phone
// numbers, which the session and the screens both write and the screens poll every frame.
//
// The session handler (online/) installs itself at start-up; until then, and in headless runs,
// a scripted stand-in takes every call and lets a test play the other side.
//
// The static rules below are what a received invitation, answer, room join, room leave or lost
// connection does to GameConfig; every implementation applies them, so they stay in one place.
#include <string>
#include <vector>

class OnlineSession {
public:
    virtual ~OnlineSession() = default;

    // The session in use: the installed one, else the process's stand-in.
    static OnlineSession* get();
    // Null restores the stand-in. Not owned.
    static void install(OnlineSession* session);

    // Drops any connection (its disconnect status arrives inside this call), connects anew and
    // joins "publicRoom" once connected; serviced every frame from 0.2 s on.
    virtual void connect() = 0;
    // Disconnects and stops servicing.
    virtual void disconnect() = 0;
    // Game event 20: the invitation, both numbers as UTF-8 text.
    virtual void sendSelfPhoneNum(const char* invitingNumber, const char* invitedNumber) = 0;
    // The invited player's answer (game event 21). Agreeing sets the ready state 4, raises the
    // answer 1, leaves the public room and joins the inviter's private room (its number with
    // every '"' removed); refusing raises the answer 2 and changes no state.
    virtual void agreePVPInvite() = 0;
    virtual void refusePVPInvite() = 0;
    // The answers that are no refusal, so that the inviter is told what happened: the answer
    // time ran out (3, to the other player's number), or an invitation came to a player busy
    // with another (4, to its inviting number). A receiver that knows only 1 and 2 takes either
    // as a refusal.
    virtual void letPVPInviteLapse() = 0;
    virtual void answerBusy(const std::string& invitingNumber) = 0;
    // Whether an event raised now reaches the server: it has confirmed the connection, which
    // has not dropped since. Raised before that, an event reaches nobody.
    virtual bool canSend() const = 0;

    // ---- The session's state rules on GameConfig ----

    // Event 21's answers.
    enum Answer { kAnswerAgreed = 1, kAnswerRefused = 2, kAnswerUnanswered = 3, kAnswerBusy = 4 };

    // The phone number that stands for a random opponent.
    static constexpr const char* kRandomOpponentNumber = "000000";
    static constexpr const char* kPublicRoomName = "publicRoom";

    // Event 20 received: taken only with the own number set, equal to the invited number, in
    // ready state 0 (the inviting number becomes the other player's, ready state 2). True when
    // taken.
    static bool takeInvitation(const std::string& invitingNumber, const std::string& invitedNumber);
    // An invitation not taken that is this player's (own number invited) from another player
    // than the one it is dealing with: its inviter is to hear that this player is busy.
    static bool findsBusy(const std::string& invitingNumber, const std::string& invitedNumber);
    // Event 21 received: taken only with the own number set, equal to the inviting number, in
    // ready state 1. The answer 1 sets the ready state 4 and the result is the private room the
    // inviter joins (its own number, unchanged); any other answer sets the ready state and the
    // lost flag 0. Empty when the answer is ignored or refused.
    static std::string takeAnswer(const std::string& invitingNumber, int answer);
    // The answer of the last taken event 21 that was no agreement, since the last call; 0 if none.
    static int takeDeclinedAnswer();
    // The private room the invited player joins: the inviter's number without any '"'.
    static std::string inviteeRoomName(const std::string& inviterNumber);
    // A room's join event listing `actorCount` actors: in ready state 4, two actors make it 5;
    // more than two mean the room is another match's, which the next call below reports.
    static void takeRoomJoin(int actorCount);
    // Whether a join in ready state 4 found the room holding more than two since the last call.
    static bool takeRoomOverfull();
    // A room's leave event: in ready state 3 the lost flag is set (no dialog); in 5 or more the
    // flag is set and the lost-connection dialog opens (once for every leave).
    static void takeRoomLeave();
    // While the match's loading screen waits for the opponent's levels (set from its handshake's
    // start to the field's opening or its end), the opponent's leave is that wait's end: the
    // opponent did not come to the match, which the loading screen says as its own time-out
    // does, so both players read the same account. No flag and no dialog then.
    static void setAwaitingOpponentLoading(bool awaiting);
    // Whether the opponent left during that wait, since the last call.
    static bool takeOpponentLeftLoading();
    // The disconnect status: in ready state 5 or more the flag is set and the dialog opens.
    static void takeDisconnect();
    // Event 19 received (1 the opponent saw this side's defeat, 2 the opponent's own defeat):
    // 1 makes the result state 11 (lost); 2 during the match (result state 1) sets the
    // opponent's dead line, and 2 after this side reported its own defeat (result state 2)
    // means the reports crossed: 13, both lost.
    static void takeResult(int result);
    // "lostConnectLayer.sbi" (box type 0) on the running scene at z-order 10, given the
    // buttons without taking them from the screen in front. False when it cannot be opened.
    static bool openLostConnectDialog();
};

// The stand-in: keeps each call as a line ("connect", "disconnect", "sendSelfPhoneNum A B",
// "agreePVPInvite", "joinRoom NAME", "refusePVPInvite", "letPVPInviteLapse", "answerBusy N") and plays the other side
// on demand through the shared rules.
class ScriptedOnlineSession : public OnlineSession {
public:
    static ScriptedOnlineSession* shared();

    void connect() override;
    void disconnect() override;
    void sendSelfPhoneNum(const char* invitingNumber, const char* invitedNumber) override;
    void agreePVPInvite() override;
    void refusePVPInvite() override;
    void letPVPInviteLapse() override;
    void answerBusy(const std::string& invitingNumber) override;

    // The other side's moves, as the real session would receive them.
    bool receiveInvitation(const std::string& invitingNumber, const std::string& invitedNumber);
    void receiveAnswer(const std::string& invitingNumber, int answer);
    void receiveRoomJoin(int actorCount) { takeRoomJoin(actorCount); }
    void receiveRoomLeave() { takeRoomLeave(); }
    void receiveResult(int result) { takeResult(result); }
    // The connection drops: the disconnect status, as the peer reports it.
    void dropConnection();

    bool isConnected() const { return _connected; }
    // The stand-in's server takes events unless a test has it down (reset brings it up).
    bool canSend() const override { return !_serverDown; }
    void setServerDown(bool down) { _serverDown = down; }
    const std::vector<std::string>& calls() const { return _calls; }
    // Forgets the calls and the connection.
    void reset();

private:
    void record(std::string line);

    std::vector<std::string> _calls;
    bool _connected = false;
    bool _serverDown = false;
};
