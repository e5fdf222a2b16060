#pragma once
// Reads the store platform's answer to a sign-in. The answer is outside data: its size and
// nesting are bounded before parsing, only a JSON object is read, and a token must be printable
// ASCII of bounded length. Nothing is logged here: the caller writes the one line a sign-in gets.
#include <cstddef>
#include <string>

namespace storeplatform {

// Larger answers are not read.
constexpr std::size_t kMaxSignInReplyBytes = 16u * 1024u;

struct SignInReply {
    enum class Outcome {
        Token,      // signed in: `token` holds it
        Refused,    // the account or password was refused
        Unreadable, // anything else: `why` says what
    };
    Outcome outcome = Outcome::Unreadable;
    std::string token;
    std::string why;
};

SignInReply readSignInReply(const char* body, std::size_t size);

// The request's body: {"account": ..., "password": ...}, written compactly.
std::string signInBody(const std::string& account, const std::string& password);

// 1 to kMaxTokenBytes characters from '!' to '~'.
bool validToken(const std::string& token);

} // namespace storeplatform
