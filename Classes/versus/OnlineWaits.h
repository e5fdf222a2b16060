#pragma once
// Every wait that the online lobby, its dialogs and the match's loading arm, with its limit and
// its last words. The screens count them with WaitCountdown, which starts only from an entry
// here; the tests walk `kAll` and `kOtherEnds`, hold docs/online.md to them, and find a timer
// written by hand in the online code.
#include <array>

#include "accounts/TimedWait.h"

namespace onlinewaits {

// The sign-in from the own card, and the friend list it asks for: the wait overlay's limit.
// Still signed out at its end, the refused sign-in's notice shows ("登录失败").
inline constexpr TimedWait kSignIn{"the lobby's sign-in", 10.0f, "登录失败", "user_flame_3_word_1.png"};
// The sign-in's end when signed in but the friend list it asked for is still unanswered: said,
// and asked for once more. The sign-in's countdown counts it; it has no limit of its own.
inline constexpr WaitEnd kFriendList{"the friend list under the sign-in", &kSignIn, "刷新好友列表超时，正在重试"};
// An invitation received, under the answer dialog: unanswered, it is refused.
inline constexpr TimedWait kAnswer{"the answer to an invitation", 10.0f, "邀请已超时，已自动拒绝", nullptr};
// An invitation from a player neither list holds: the inviter's card is fetched before the
// answer dialog can name the inviter. No card by its end, or a reply that holds none, and the
// invitation is refused at once, so the inviter hears of it too; a card that comes in time
// opens the dialog with what is left of the answer time, which counts from the invitation's
// arrival as the inviter's own wait does.
inline constexpr TimedWait kInviterCard{
    "the inviter's card", 5.0f, "未能获取邀请者的资料，已自动拒绝，请对方稍后再邀请", nullptr};
static_assert(kInviterCard.seconds < kAnswer.seconds, "a card that comes in time leaves time to answer");
// Accepted: both players move to the private room. The other one not there at its end, the
// lobby takes the public room again.
inline constexpr TimedWait kMatchRoom{
    "the other player in the match room", 10.0f, "对方未能进入对战房间，请重新邀请", nullptr};
// An invitation sent to a friend, under its waiting sprite. Unanswered at its end, it is
// withdrawn: the lobby is open to invitations again, and a later agreement finds nobody. It
// outlasts the friend's answer time by the time a peer is given to reach a room, which covers
// the invitation's trip there and the agreement's trip back: an agreement made in time is
// never one the inviter has already withdrawn.
inline constexpr TimedWait kInvitation{
    "an invitation to a friend", kAnswer.seconds + kMatchRoom.seconds, "对方没有回应，请稍后再邀请", nullptr};
// The random search under its waiting sprite, the invitation's, which it lasts as long as:
// nobody can answer the random number.
inline constexpr TimedWait kRandomSearch{
    "the random search", kInvitation.seconds, "暂无对手，请邀请好友", "pvp_word_no_random.png"};
// The match's loading screen, for the opponent to have loaded (ready state 8): the other
// game's loading may meet a first launch's drawing warm-up. At its end this player goes back to
// the lobby.
inline constexpr TimedWait kOpponentLoading{
    "the opponent's loading of the match", 30.0f, "对方未能进入对战，请重新邀请", nullptr};

// The early ends of those waits, each with its words.
// No connection to the realtime server when an invitation was to go out: nothing was sent.
inline constexpr const char* kNoConnectionWords = "未能连接对战服务器，正在重新连接，请稍后再邀请";
// The friend refused the invitation (its own answer time running out is said as kInvitation's).
inline constexpr const char* kRefusedWords = "对方拒绝了你的邀请";
// The friend is busy with another invitation (its own, or one it is answering).
inline constexpr const char* kBusyWords = "对方正忙，请稍后再邀请";
// The match room holds more than the two players: this one is not of the match.
inline constexpr const char* kRoomFullWords = "对战房间已满，请重新邀请";

// The waits of the lobby, its dialogs and the match's loading, all counted in frames (the account screens' are
// accountwaits::kAll).
inline constexpr std::array<const TimedWait*, 7> kAll{
    &kSignIn, &kInvitation, &kRandomSearch, &kInviterCard, &kAnswer, &kMatchRoom, &kOpponentLoading};
// The ends of those waits that say something else in another state.
inline constexpr std::array<const WaitEnd*, 1> kOtherEnds{&kFriendList};

} // namespace onlinewaits
