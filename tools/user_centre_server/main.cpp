// Serves the user-centre stand-in on 127.0.0.1 for manual play and the two-process tests:
//   user_centre_server [--port N] [--cert FILE --key FILE] [--user ID PASSWORD NAME]...
//                      [--token TOKEN STATUS NAME USERID]... [--wechat-user OPENID ID NAME]...
//                      [--friends ID ID]... [--store-account ACCOUNT PASSWORD NAME USERID]...
// then point the game at it with E2D_USER_CENTRE_URL and E2D_ACCOUNT_BRIDGE_URL (or the
// settings file's userCentreUrl and accountBridgeUrl) set to the address it prints.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "GatedServer.h"
#include "UserCentreService.h"

namespace {

// Set by main before the handlers are installed, since a signal handler gets no argument through
// which to reach the server. It does not own the server; main's unique_ptr does.
httplib::Server* g_server = nullptr;

// Stopping the server makes listen_after_bind() in main return, so the process ends through main's
// own last steps and not inside the handler.
void stopOnSignal(int)
{
    if (g_server)
        g_server->stop();
}

// Returns the exit status for a bad command line, so that main can end with "return usage(...)";
// --help ignores it and returns 0.
int usage(const char* message)
{
    std::fprintf(stderr,
        "user_centre_server: %s\n"
        "usage: user_centre_server [--port N] [--cert FILE --key FILE] [--user ID PASSWORD NAME]...\n"
        "                          [--token TOKEN STATUS NAME USERID]... [--wechat-user OPENID ID NAME]...\n"
        "                          [--friends ID ID]... [--store-account ACCOUNT PASSWORD NAME USERID]...\n",
        message);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 8080;
    std::string cert, key;
    usercentreserver::UserCentreService service;
    struct SeedUser {
        std::string id, password, name;
    };
    std::vector<SeedUser> users;
    struct SeedWeChatUser {
        std::string openid, id, name;
    };
    std::vector<SeedWeChatUser> weChatUsers;
    std::vector<std::pair<std::string, std::string>> friends;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // True when n values follow the option at i: with argc 3 and "--port" at 1, need(1) holds
        // as 2 < 3. An option short of values fails its own branch and falls to the last else.
        auto need = [&](int n) { return i + n < argc; };
        if (a == "--port" && need(1)) {
            char* end = nullptr;
            const long p = std::strtol(argv[++i], &end, 10);
            if (!end || *end || p < 0 || p > 65535)
                return usage("the port is not a number from 0 to 65535");
            port = static_cast<int>(p);
        } else if (a == "--cert" && need(1)) {
            cert = argv[++i];
        } else if (a == "--key" && need(1)) {
            key = argv[++i];
        } else if (a == "--user" && need(3)) {
            // Kept until the port is bound, because a new user's icon address is made from the
            // public base. Tokens and store accounts hold no address and go to the service at
            // once.
            users.push_back({argv[i + 1], argv[i + 2], argv[i + 3]});
            i += 3;
        } else if (a == "--wechat-user" && need(3)) {
            weChatUsers.push_back({argv[i + 1], argv[i + 2], argv[i + 3]});
            i += 3;
        } else if (a == "--friends" && need(2)) {
            friends.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (a == "--token" && need(4)) {
            service.addBridgeToken(argv[i + 1], std::atoi(argv[i + 2]), argv[i + 3], argv[i + 4]);
            i += 4;
        } else if (a == "--store-account" && need(4)) {
            service.addStoreAccount(argv[i + 1], argv[i + 2], argv[i + 3], argv[i + 4]);
            i += 4;
        } else if (a == "--help") {
            usage("serves the user centre and the account bridge on 127.0.0.1");
            return 0;
        } else {
            return usage(("unknown or incomplete option " + a).c_str());
        }
    }
    // The choice of server below looks at cert alone, so a key without a certificate would
    // otherwise be ignored and plain HTTP served.
    if (cert.empty() != key.empty())
        return usage("--cert and --key go together");

    // Declared after the service, so it is destroyed first and its routes do not outlive the
    // service they call.
    std::unique_ptr<httplib::Server> server;
    if (cert.empty())
        server.reset(new usercentreserver::GatedServer());
    else
        server.reset(new httplib::SSLServer(cert.c_str(), key.c_str()));
    if (!server->is_valid()) {
        std::fprintf(stderr, "user_centre_server: the certificate or key does not load\n");
        return 1;
    }
    service.install(*server);
    // Both ways end in one value, the port or -1: bind_to_any_port returns the port the system
    // picked, bind_to_port only whether it succeeded.
    const int bound =
        port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "user_centre_server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // The cast gives null for the SSLServer, which skips this step.
    if (auto* gated = dynamic_cast<usercentreserver::GatedServer*>(server.get()))
        gated->lengthenListenQueue();
    const std::string base =
        std::string(cert.empty() ? "http" : "https") + "://127.0.0.1:" + std::to_string(bound) + "/";
    service.setPublicBase(base);
    for (const SeedUser& u : users)
        service.addUser(u.id, u.password, u.name);
    for (const SeedWeChatUser& u : weChatUsers)
        service.addWeChatUser(u.openid, u.id, u.name);
    // Comes after both kinds of account, as makeFriends needs the two to exist; the options may
    // thus stand in any order.
    for (const auto& pair : friends)
        if (!service.makeFriends(pair.first, pair.second)) {
            std::fprintf(stderr,
                "user_centre_server: --friends %s %s: two different accounts of --user or --wechat-user\n",
                pair.first.c_str(), pair.second.c_str());
            return 2;
        }
    std::printf("%s\n", base.c_str());
    // Output to a pipe is buffered, so without the flush a parent process waiting for the address
    // would not see it while the server runs.
    std::fflush(stdout);
    g_server = server.get();
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    server->listen_after_bind();
    service.releaseHeldReplies();
    return 0;
}
