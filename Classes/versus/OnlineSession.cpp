/*
 * Turns what the other side or the connection reports into changes of GameConfig's ready,
 * lost-connection and result states. The invitation, answer and room-join rules each act in the
 * one ready state that expects them, so an event out of turn changes nothing. News that has no
 * state in GameConfig waits in file-level flags, shared by whichever session is in use, until a
 * call reads and clears it. The scripted session logs its calls as lines and passes the other
 * side's moves through the same static rules.
 */
#include "versus/OnlineSession.h"

#include <algorithm>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "data/GameConfig.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/LostConnectLayer.h"

namespace {
OnlineSession* gInstalledSession = nullptr;
// Holds one answer: a second declined answer before the next read replaces the first.
int gDeclinedAnswer = 0;
bool gAwaitingOpponentLoading = false;
bool gOpponentLeftLoading = false;
bool gRoomOverfull = false;

// The own number; false when the player is not signed in.
bool ownNumber(std::string& number)
{
    e2d::__String* own = GameConfig::getInstance()->getSelfUserPhoneNum();
    if (!own)
        return false;
    number = own->getCString();
    return true;
}

// Sets the flag alone and leaves the ready state as it was; callers open the dialog themselves
// where one is due.
void setLost() { GameConfig::getInstance()->setGameLostConnectState(GameConfig::kConnectionLost); }
} // namespace

OnlineSession* OnlineSession::get() { return gInstalledSession ? gInstalledSession : ScriptedOnlineSession::shared(); }

// The pointer is kept as it is, so a session must be replaced or cleared here before it is
// destroyed, or get() would return a dangling pointer.
void OnlineSession::install(OnlineSession* session) { gInstalledSession = session; }

bool OnlineSession::takeInvitation(const std::string& invitingNumber, const std::string& invitedNumber)
{
    GameConfig* config = GameConfig::getInstance();
    std::string own;
    // All checks come before the first write, so an invitation that is not taken leaves the stored
    // opponent number and the ready state untouched.
    if (!ownNumber(own) || own != invitedNumber || config->getGameReadyState() != GameConfig::kInLobby)
        return false;
    config->setOtherUserPhoneNum(e2d::__String::create(invitingNumber));
    config->setGameReadyState(GameConfig::kInviteReceived);
    return true;
}

std::string OnlineSession::takeAnswer(const std::string& invitingNumber, int answer)
{
    GameConfig* config = GameConfig::getInstance();
    std::string own;
    if (!ownNumber(own) || own != invitingNumber || config->getGameReadyState() != GameConfig::kInviteSent)
        return std::string();
    if (answer == 1) {
        config->setGameReadyState(GameConfig::kAccepted);
        return own;
    }
    // Kept apart from GameConfig because the states set next are those of an idle lobby and no
    // longer tell why the invitation ended.
    gDeclinedAnswer = answer;
    config->setGameReadyState(GameConfig::kInLobby);
    config->setGameLostConnectState(GameConfig::kConnected);
    return std::string();
}

int OnlineSession::takeDeclinedAnswer()
{
    const int answer = gDeclinedAnswer;
    gDeclinedAnswer = 0;
    return answer;
}

bool OnlineSession::findsBusy(const std::string& invitingNumber, const std::string& invitedNumber)
{
    GameConfig* config = GameConfig::getInstance();
    std::string own;
    if (!ownNumber(own) || own != invitedNumber || invitingNumber == own ||
        config->getGameReadyState() == GameConfig::kInLobby)
        return false;
    // With the invitation of A under way, one from B gives true, while a repeated one from A gives
    // false, so A is not told that the player is busy with A's own invitation. With no other
    // number stored, any inviter counts as another.
    e2d::__String* other = config->getOtherUserPhoneNum();
    return !other || invitingNumber != other->getCString();
}

std::string OnlineSession::inviteeRoomName(const std::string& inviterNumber)
{
    std::string room = inviterNumber;
    room.erase(std::remove(room.begin(), room.end(), '"'), room.end());
    return room;
}

void OnlineSession::takeRoomJoin(int actorCount)
{
    GameConfig* config = GameConfig::getInstance();
    if (config->getGameReadyState() != GameConfig::kAccepted)
        return;
    // A count of 1 changes nothing: this player is in the room and the wait for the other one goes
    // on.
    if (actorCount == 2)
        config->setGameReadyState(GameConfig::kBothInRoom);
    else if (actorCount > 2)
        gRoomOverfull = true;
}

bool OnlineSession::takeRoomOverfull()
{
    const bool full = gRoomOverfull;
    gRoomOverfull = false;
    return full;
}

void OnlineSession::takeRoomLeave()
{
    const int ready = GameConfig::getInstance()->getGameReadyState();
    // No return is needed here: state 3 lies below kBothInRoom (5), so both tests below fail and
    // no dialog opens. A leave in state 4 passes all three tests without effect.
    if (ready == GameConfig::kAnswering)
        setLost();
    // Must come before the general case below, which also covers these states and would open the
    // dialog over the loading screen.
    if (ready >= GameConfig::kBothInRoom && ready < GameConfig::kOpponentLevels && gAwaitingOpponentLoading) {
        gOpponentLeftLoading = true;
        return;
    }
    if (ready >= GameConfig::kBothInRoom) {
        setLost();
        openLostConnectDialog();
    }
}

void OnlineSession::setAwaitingOpponentLoading(bool awaiting)
{
    gAwaitingOpponentLoading = awaiting;
    // Cleared on ending the wait as well as on starting it, so takeOpponentLeftLoading must be
    // read before the wait is switched off.
    gOpponentLeftLoading = false;
}

bool OnlineSession::takeOpponentLeftLoading()
{
    const bool left = gOpponentLeftLoading;
    gOpponentLeftLoading = false;
    return left;
}

void OnlineSession::takeDisconnect()
{
    // Unlike a room leave, this has no exception for the loading wait: a lost connection opens the
    // dialog there too.
    if (GameConfig::getInstance()->getGameReadyState() < GameConfig::kBothInRoom)
        return;
    setLost();
    openLostConnectDialog();
}

void OnlineSession::takeResult(int result)
{
    GameConfig* config = GameConfig::getInstance();
    // A result of 1 sets the loss whatever the result state is. Any other value is handled as the
    // opponent's defeat and counts in two states only; once the match is settled otherwise, it is
    // ignored.
    if (result == 1) {
        config->setGameResultState(GameConfig::kResultLost);
    } else if (config->getGameResultState() == GameConfig::kResultUnderWay) {
        GameConfig_Opponent::getInstance()->setDeadLine(0.1f);
    } else if (config->getGameResultState() == GameConfig::kResultOwnDefeatSent) {
        // The two defeat reports crossed: each side lost before it heard of the other's
        // defeat, so both panels must say "both lost", not "won".
        config->setGameResultState(GameConfig::kResultBothLost);
    }
}

bool OnlineSession::openLostConnectDialog()
{
    // The callers have set the lost flag before this runs, so a failure here loses the dialog but
    // not the flag.
    e2d::Scene* running = e2d::Director::getInstance()->getRunningScene();
    if (!running) {
        e2d::log("online: no running scene for the lost-connection dialog");
        return false;
    }
    auto* dialog = dynamic_cast<LostConnectLayer*>(screens::openScreenFile("lostConnectLayer.sbi"));
    if (!dialog)
        return false;
    ZBButton::getInstance()->changeLayer(nullptr, dialog);
    running->addChild(dialog);
    dialog->setLocalZOrder(10);
    return true;
}

ScriptedOnlineSession* ScriptedOnlineSession::shared()
{
    static ScriptedOnlineSession session;
    return &session;
}

void ScriptedOnlineSession::record(std::string line) { _calls.push_back(std::move(line)); }

void ScriptedOnlineSession::connect()
{
    record("connect");
    // Connecting while connected reports the old connection's end first, so in ready state 5 or
    // more a second connect sets the lost flag and opens the dialog.
    if (_connected)
        takeDisconnect();
    _connected = true;
}

void ScriptedOnlineSession::disconnect()
{
    record("disconnect");
    // The call is logged every time, but the status is raised only for an open connection, so a
    // second disconnect in a row adds a line and nothing more.
    if (_connected) {
        _connected = false;
        takeDisconnect();
    }
}

void ScriptedOnlineSession::sendSelfPhoneNum(const char* invitingNumber, const char* invitedNumber)
{
    // A null number is written as empty text, since building a std::string from a null pointer is
    // undefined.
    record(std::string("sendSelfPhoneNum ") + (invitingNumber ? invitingNumber : "") + " " +
        (invitedNumber ? invitedNumber : ""));
}

void ScriptedOnlineSession::agreePVPInvite()
{
    GameConfig* config = GameConfig::getInstance();
    config->setGameReadyState(GameConfig::kAccepted);
    record("agreePVPInvite");
    // The room is named after the number that takeInvitation stored, so the invitation must have
    // been taken before this call.
    e2d::__String* other = config->getOtherUserPhoneNum();
    record("joinRoom " + inviteeRoomName(other ? other->getCString() : ""));
}

void ScriptedOnlineSession::refusePVPInvite() { record("refusePVPInvite"); }

void ScriptedOnlineSession::letPVPInviteLapse() { record("letPVPInviteLapse"); }

void ScriptedOnlineSession::answerBusy(const std::string& invitingNumber) { record("answerBusy " + invitingNumber); }

bool ScriptedOnlineSession::receiveInvitation(const std::string& invitingNumber, const std::string& invitedNumber)
{
    if (takeInvitation(invitingNumber, invitedNumber))
        return true;
    // An invitation meant for another number fails both tests and is dropped without an answer.
    if (findsBusy(invitingNumber, invitedNumber))
        answerBusy(invitingNumber);
    return false;
}

void ScriptedOnlineSession::receiveAnswer(const std::string& invitingNumber, int answer)
{
    const std::string room = takeAnswer(invitingNumber, answer);
    if (!room.empty())
        record("joinRoom " + room);
}

void ScriptedOnlineSession::dropConnection()
{
    if (!_connected)
        return;
    // Logs no line, as the drop is not a call made by the screens.
    _connected = false;
    takeDisconnect();
}

void ScriptedOnlineSession::reset()
{
    // Resets this object only: GameConfig's states and the flags at the top of the file keep their
    // values.
    _calls.clear();
    _connected = false;
    _serverDown = false;
}
