#pragma once
// What the store platform's sign-in sheet and the platform's sign-in service say to each other
// (the user-centre stand-in serves it too and reads this header): one POST of a JSON object
// {"account", "password"} below the platform's address, answered by {"result": "signedIn",
// "token"} or {"result": "refused"}. The token is the one the account bridge confirms.
#include <cstddef>

namespace storeplatform {

constexpr const char* kSignInPath = "store/signin";

constexpr const char* kAccountMember = "account";
constexpr const char* kPasswordMember = "password";
constexpr const char* kResultMember = "result";
constexpr const char* kTokenMember = "token";
constexpr const char* kSignedIn = "signedIn";
constexpr const char* kRefused = "refused";

// Longer tokens are not the platform's.
constexpr std::size_t kMaxTokenBytes = 512;

} // namespace storeplatform
