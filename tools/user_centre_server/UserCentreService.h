#pragma once
// A stand-in for the maker's user centre and account bridge (and the store platform's
// sign-in service), served by cpp-httplib: the
// tests run it on 127.0.0.1 in-process, the user_centre_server program runs it for manual
// play. It keeps its users (id -> password digest, name, icon address), each user's friends
// in the order they were made, the WeChat-style accounts (openid -> a stable "WCID"), the
// bridge's tokens and the text-message codes it sent; it records every request as it
// arrived (the latest ones); and each endpoint can be switched to a faulty reply.
//
// Its clients may be hostile: a body is bounded in size (however it is sent) and nesting
// before it is parsed, the record of requests in count and each recorded body to a prefix,
// and each kind of state it keeps (users, friendships, codes, tokens) in entries and in the
// length of each text, past which a request is refused with a reason. Served by a
// GatedServer (plain HTTP), a client that does not send a whole request within the deadline
// is dropped and holds no worker meanwhile; over TLS the server's own read and idle
// time-outs apply.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace usercentreserver {

// How an endpoint answers. The endpoint still does its work (a registration registers);
// only the reply is spoiled.
enum class Fault {
    None,
    NotJson,          // text that is no JSON
    Array,            // a JSON array
    EmptyObject,      // {}
    FlagsTwo,         // the reply with "Flags" "2"
    FlagsNumber,      // the reply with "Flags" as the number 0
    NameNotText,      // every "Name" a number
    WeChatIdNotText,  // "WCID" a number
    FriendsNotArray,  // "friendsInfo" an object
    DuplicateFriends, // every friend listed twice
    CloseConnection,  // the connection ends before a whole reply
    HoldReply,        // no reply until releaseHeldReplies() (or the service ends)
    NotAnImage,       // an icon whose bytes are no image
    OversizedBody,    // a reply larger than the clients read (icons: larger than 2 MiB)
};

// One request as it arrived.
struct RecordedRequest {
    std::string method;
    std::string path;         // without the leading "/", e.g. "Login.ashx"
    std::string query;        // raw, as sent, without "?"
    std::string body;         // raw bytes, at most the first kRecordedBodyBytes of them
    std::size_t bodySize = 0; // the whole body's
    std::string contentType;  // the header as sent, empty when none
    std::vector<std::pair<std::string, std::string>> headers;
};

// A recorded body keeps this many bytes at most.
constexpr std::size_t kRecordedBodyBytes = 4096;

// What a client may send and how long it may take.
struct Limits {
    // A larger request body is refused (413) before it is read; the game's replies are bounded alike.
    std::size_t maxBodyBytes = 256u * 1024u;
    // The deepest nesting of arrays and objects a JSON body may have (the requests are flat).
    int maxNesting = 4;
    // The record keeps the latest requests only.
    std::size_t recordedRequests = 256;
    // Longest wait for the next bytes of a request.
    std::chrono::milliseconds readTimeout{5000};
    // Longest a request may take from its first byte to its last (served by a GatedServer).
    std::chrono::milliseconds requestTimeout{10000};
    // Longest wait for the next request on a kept-alive connection (whole seconds, at least 1).
    std::chrono::seconds idleTimeout{5};
    // Connections served at once.
    int workers = 64;
    // Entries of each kind of state a request can add to (users, friendships, text-message
    // codes, tokens), and the longest text it keeps.
    std::size_t maxEntriesPerKind = 10000;
    std::size_t maxTextBytes = 1024;
};

struct User {
    std::string passwordDigest; // empty for accounts made by the WeChat-style sign-in
    std::string name;
    std::string icon; // absolute address
};

class UserCentreService {
public:
    UserCentreService();
    ~UserCentreService();
    UserCentreService(const UserCentreService&) = delete;
    UserCentreService& operator=(const UserCentreService&) = delete;

    // Adds the routes of every endpoint (and the icons below "icons/") to the server, and sets
    // its size limits, time-outs and workers.
    void install(httplib::Server& server, const Limits& limits = Limits());
    // The address the server is reached at, with a trailing "/": the icon addresses of new
    // users are made from it.
    void setPublicBase(const std::string& base);
    std::string publicBase() const;

    // State. Ids are the account ids ("PhoneNum").
    void addUser(const std::string& id, const std::string& password, const std::string& name);
    bool hasUser(const std::string& id) const;
    User user(const std::string& id) const;
    std::vector<std::string> friendsOf(const std::string& id) const;
    // A WeChat-style account made ahead: the sign-in of that openid gets this id (any text,
    // "000000" too) instead of a new one, so that two players' ids are known beforehand.
    void addWeChatUser(const std::string& openid, const std::string& id, const std::string& name);
    // Each of two existing accounts in the other's friend list (once); false when either is
    // missing or they are the same.
    bool makeFriends(const std::string& id, const std::string& otherId);
    // The stable id given to an openid, empty when it never signed in.
    std::string weChatIdOf(const std::string& openid) const;
    // What the bridge answers for a token; an unknown token gets status 0 and no user.
    void addBridgeToken(const std::string& token, int status, const std::string& userName, const std::string& userId);
    // A store-platform account: its sign-in (the platform's sign-in service) answers a new
    // token each time, which the bridge confirms for that user's name and id.
    void addStoreAccount(
        const std::string& account, const std::string& password, const std::string& name, const std::string& userId);
    // The tokens the platform's sign-in gave out, in order.
    std::vector<std::string> issuedTokens() const;
    // The last code sent to a phone number, empty when none.
    std::string smsCodeOf(const std::string& phone) const;

    // Faults by path ("Login.ashx", ...; "icons" for every icon).
    void setFault(const std::string& path, Fault fault);
    void clearFaults();
    // Ends every held reply (they then answer normally); later holds hold again.
    void releaseHeldReplies();

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    void clearRequests();

    // The icon address of a picture of that size served by this service.
    std::string iconAddress(int width, int height) const;
    // A PNG of a head and shoulders on a plain colour; the sizes are clamped to 1..1024.
    static std::string pngImage(int width, int height);

private:
    struct Reply;
    Reply handle(const RecordedRequest& request);
    Reply handleJson(const RecordedRequest& request, const std::string& path);
    // A refusal when the state of that kind is full, else none.
    bool full(std::size_t entries, const char* kind, Reply& reply) const;
    Fault faultOf(const std::string& path) const;
    void hold(unsigned releasesSeen);
    std::string newWeChatId();

    mutable std::mutex _mutex;
    std::condition_variable _released;
    unsigned _releases = 0;
    bool _ending = false;
    std::string _base = "http://127.0.0.1/";
    std::map<std::string, User> _users;
    std::map<std::string, std::vector<std::string>> _friends;
    std::map<std::string, std::string> _weChatIds;
    struct BridgeEntry {
        int status;
        std::string userName, userId;
    };
    std::map<std::string, BridgeEntry> _tokens;
    std::map<std::string, std::string> _smsCodes;
    struct StoreAccount {
        std::string passwordDigest, name, userId;
    };
    std::map<std::string, StoreAccount> _storeAccounts;
    std::vector<std::string> _issuedTokens;
    std::size_t _friendships = 0;
    std::map<std::string, Fault> _faults;
    Limits _limits;
    std::vector<RecordedRequest> _requests;
    unsigned _nextWeChatId = 1;
    unsigned _nextSmsCode = 1;
};

} // namespace usercentreserver
