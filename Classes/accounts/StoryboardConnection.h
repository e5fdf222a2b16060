#pragma once
// The account screens' requests: a POST to the user centre with a 30-second time-out, the
// body a pretty-printed JSON object of texts, one connection per request. The reply bytes
// are gathered and handed over at the end of the transfer, on the main thread.
#include <functional>
#include <map>
#include <string>

#include "accounts/ReplyWait.h"
#include "accounts/TimedWait.h"

namespace storyboard {

constexpr int kRequestTimeoutSeconds = static_cast<int>(accountwaits::kScreenRequest.seconds);

// {"name": "value", ...} pretty-printed.
std::string prettyBody(const std::map<std::string, std::string>& members);

// `done` gets false on a transport failure, else the reply's bytes; nothing once the wait has
// closed.
void post(const char* path, const std::string& body, ReplyWaitRef wait,
    std::function<void(bool ok, const std::string& bytes)> done);

} // namespace storyboard
