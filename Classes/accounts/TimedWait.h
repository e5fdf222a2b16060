#pragma once
// A wait the player sits through for an answer or another player, with its limit and the words
// it ends with when that limit runs out first. The waits of the online and account screens are
// listed in one place (versus/OnlineWaits.h), so that none of them can end without a word.
struct TimedWait {
    // What is waited for, in the log and the tests.
    const char* name;
    float seconds;
    // What the player reads at its end: what happened and what to do.
    const char* words;
    // The word picture that shows those words in place of a notice; null for a notice.
    const char* picture;
};

namespace accountwaits {
// A request of the account screens (sign-in, registration, friends, ranking): its transfer's
// own limit, after which the screen says so.
inline constexpr TimedWait kScreenRequest{"an account screen's request", 30.0f, "网络请求超时", nullptr};
// The store platform's account bridge, asked for the signed-in store account: the sign-in that
// asked it says when it fails.
inline constexpr TimedWait kBridge{"the store platform's account bridge", 10.0f, "登录失败", nullptr};
} // namespace accountwaits
