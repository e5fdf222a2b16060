#pragma once
#include <array>

// A wait the player sits through for an answer or another player, with its limit and the words
// it ends with when that limit runs out first. The waits of the online screens are listed in
// versus/OnlineWaits.h, those of the account code below, so that none of them can end without
// a word.
struct TimedWait {
    // What is waited for, in the log and the tests.
    const char* name;
    float seconds;
    // What the player reads at its end: what happened and what to do.
    const char* words;
    // The word picture that shows those words in place of a notice; null for a notice.
    const char* picture;
};

// What a wait of the tables says at its end in a state other than the one its words are for
// (the sign-in's end when signed in but a list it asked for is missing): counted by that wait.
struct WaitEnd {
    const char* name;
    const TimedWait* of;
    const char* words;
};

// The countdown of one wait of the tables, counted in the frames' time. It can be started only
// from an entry of the tables, so a wait the player sits through cannot be written without its
// limit and its last words; a countdown in a screen of any other form is one the tables' guard
// test finds.
class WaitCountdown {
public:
    // From the entry's whole limit; or from `left` of it, for a wait that began earlier (the
    // answer time counts from the invitation's arrival), at most the whole limit.
    void start(const TimedWait& wait) { start(wait, wait.seconds); }
    void start(const TimedWait& wait, float left)
    {
        _wait = &wait;
        _left = left < wait.seconds ? left : wait.seconds;
    }
    void stop()
    {
        _wait = nullptr;
        _left = -1.0f;
    }
    // A frame's time off what is left.
    void advance(float dt)
    {
        if (_wait)
            _left -= dt;
    }
    bool running() const { return _wait != nullptr; }
    // Started, and nothing left.
    bool ranOut() const { return _wait && _left <= 0.0f; }
    // The entry, while running; else null.
    const TimedWait* wait() const { return _wait; }
    // Negative when not running.
    float secondsLeft() const { return _wait ? _left : -1.0f; }

private:
    const TimedWait* _wait = nullptr;
    float _left = -1.0f;
};

namespace accountwaits {
// A request of the account screens (the sign-in and registration dialogs and screens, the
// code, the friends, the ranking), counted from its press: at its end the screen says so and
// takes a press again.
inline constexpr TimedWait kScreenRequest{"an account screen's request", 30.0f, "网络请求超时", nullptr};
// The store platform's account bridge, asked for the signed-in store account: the sheet whose
// sign-in asked it says when it fails.
inline constexpr TimedWait kBridge{"the store platform's account bridge", 10.0f, "登录未能确认，请重新登录", nullptr};
// The store platform's sign-in service, asked by the sheet's account sign-in.
inline constexpr TimedWait kStoreSignIn{
    "the store platform's sign-in service", 10.0f, "商店平台没有及时回答，请稍后再试", nullptr};

// The waits of the account code, all counted in frames.
inline constexpr std::array<const TimedWait*, 3> kAll{&kScreenRequest, &kBridge, &kStoreSignIn};
} // namespace accountwaits
