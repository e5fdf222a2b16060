// The user-centre stand-in against clients that mean harm: bodies nested deep or too large
// (with a length or in chunks), more requests or state than it keeps, and connections that
// send half a request, trickle it or go quiet.
// Every wait is bounded and ends on what the server did, never on a clock of the test's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "harness/RawConnection.h"
#include "harness/UserCentreServer.h"

namespace {

const char kHalfSentHeaders[] = "POST /Login.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le";
// Announces 40 body bytes but carries only 12, so the server is still owed 28. The text above
// breaks off inside a header name, so there not even the headers are complete. Together they stop
// a reader at both stages of a request.
const char kHalfSentBody[] = "POST /Login.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 40\r\n\r\n{\"PhoneNum\":";

class UserCentreServiceLimitsTest : public ::testing::Test {
protected:
    // Limits are passed at construction, so a test fills them in before this call. User "111"
    // exists from the start and counts as one entry wherever users are bounded.
    void serve(const usercentreserver::Limits& limits = usercentreserver::Limits())
    {
        server.reset(new e2dtest::UserCentreServer(limits));
        ASSERT_TRUE(server->start());
        server->service().addUser("111", "secret", "Ann");
        http.reset(new httplib::Client("127.0.0.1", port()));
        // Bounds each sign-in at 20 s of silence. Tests that hold slow connections open set the
        // server's time-outs to 120 s, so a server stuck behind one of them fails the sign-in
        // instead of outlasting it.
        http->set_read_timeout(20, 0);
    }
    int port() const { return std::stoi(server->baseUrl().substr(17)); }
    // A sign-in the service answers (its flag "1": the password is wrong).
    bool signInAnswered()
    {
        // The password is wrong on purpose: the exact reply shows that the request was parsed and
        // the user looked up, while no state changes between the steps of a test.
        auto res = http->Post("/Login.ashx", R"({"PhoneNum":"111","Pword":"x"})", "text/plain");
        return res && res->status == 200 && res->body == R"({"Flags":"1"})";
    }

    // Declared before the client, so it is destroyed after it: the client is gone before its
    // server goes.
    std::unique_ptr<e2dtest::UserCentreServer> server;
    std::unique_ptr<httplib::Client> http;
};

TEST_F(UserCentreServiceLimitsTest, BodiesTooDeepOrTooLargeAreRefusedAndTheServerGoesOn)
{
    serve();
    // The hundred thousand brackets are far below the 256 KiB bound, so that body must fail as 400
    // and not as 413. In the 200 case the depth counts the array too: outer object, "a", the array
    // of "b" and the object inside it make four. The last body is 300 * 1024 + 15 = 307215 bytes,
    // above 262144.
    const struct {
        const char* name;
        std::string body;
        int status;
    } cases[] = {
        {"nested a hundred thousand deep", std::string(100000, '['), 400},
        {"objects nested five deep", R"({"a":{"b":{"c":{"d":{"e":1}}}}})", 400},
        {"four deep, as deep as a request may be", R"({"PhoneNum":"111","a":{"b":[{"c":1}]}})", 200},
        {"larger than a request may be", "{\"PhoneNum\":\"" + std::string(300 * 1024, '1') + "\"}", 413},
    };
    for (const auto& c : cases) {
        auto res = http->Post("/Login.ashx", c.body, "text/plain");
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name;
        EXPECT_TRUE(signInAnswered()) << c.name;
    }
    // Neither refused body reached the record.
    for (const usercentreserver::RecordedRequest& r : server->service().requests())
        EXPECT_LE(r.body.size(), 256u * 1024u);
}

TEST_F(UserCentreServiceLimitsTest, TheRecordKeepsOnlyTheLatestRequests)
{
    usercentreserver::Limits limits;
    limits.recordedRequests = 5;
    serve(limits);
    // Each Post waits for its reply, so the requests arrive in order 0 to 11. With room for 5,
    // numbers 0 to 6 are pushed out and 7 to 11 stay, oldest first.
    for (int n = 0; n < 12; ++n)
        http->Post("/SendSms.ashx", "{\"PhoneNum\":\"" + std::to_string(n) + "\"}", "text/plain");
    const std::vector<usercentreserver::RecordedRequest> kept = server->service().requests();
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept.front().body, R"({"PhoneNum":"7"})");
    EXPECT_EQ(kept.back().body, R"({"PhoneNum":"11"})");
}

TEST_F(UserCentreServiceLimitsTest, HalfSentRequestsDoNotHoldOffOtherClients)
{
    usercentreserver::Limits limits;
    // Long enough that none of them times out while the test runs.
    limits.readTimeout = std::chrono::seconds(120);
    serve(limits);
    // Holds the connections open until the test ends; were one destroyed in the loop, the server
    // would no longer have a slow client to wait for.
    std::vector<std::unique_ptr<e2dtest::RawConnection>> slow;
    for (int n = 0; n < 16; ++n) {
        slow.emplace_back(new e2dtest::RawConnection(port()));
        // Odd numbers stop within the headers and even ones within the body, eight of each.
        ASSERT_TRUE(slow.back()->send(n % 2 ? kHalfSentHeaders : kHalfSentBody));
    }
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(signInAnswered()) << "request " << n;
    for (const auto& connection : slow)
        EXPECT_FALSE(connection->answeredWithin(0)) << "a half-sent request is still waited for";
}

TEST_F(UserCentreServiceLimitsTest, AClientThatStopsSendingOrStaysIdleIsDropped)
{
    usercentreserver::Limits limits;
    // The read time-out applies while a request is unfinished, the idle one after an answered
    // request. They are set apart so that the two halves of this test each meet their own limit.
    limits.readTimeout = std::chrono::milliseconds(200);
    limits.idleTimeout = std::chrono::seconds(1);
    serve(limits);
    for (const char* half : {kHalfSentHeaders, kHalfSentBody}) {
        e2dtest::RawConnection connection(port());
        ASSERT_TRUE(connection.send(half));
        std::string reply;
        // Only the end of the connection is required here; whether an error reply comes before it
        // is left open.
        EXPECT_TRUE(connection.readToEnd(&reply)) << half;
    }
    // A whole request answered, then nothing more: the kept-alive connection is closed.
    e2dtest::RawConnection idle(port());
    const std::string body = R"({"PhoneNum":"111","Pword":"x"})";
    // A complete request with its true length of 30 bytes and no "Connection: close", so HTTP/1.1
    // keeps the connection open and the end seen below has to come from the server.
    ASSERT_TRUE(idle.send("POST /Login.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body));
    std::string reply;
    EXPECT_TRUE(idle.readToEnd(&reply));
    EXPECT_NE(reply.find(R"({"Flags":"1"})"), std::string::npos) << reply;
    EXPECT_TRUE(signInAnswered());
}

// A chunked request of `total` body bytes in chunks of `chunk`.
std::string chunkedRequest(size_t total, size_t chunk)
{
    std::string r =
        "POST /Login.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    // The last chunk takes what is left: a total of 10 in chunks of 4 gives 4, 4 and 2. The chunk
    // size must be above zero, since the loop advances by it.
    for (size_t sent = 0; sent < total; sent += chunk) {
        const size_t n = std::min(chunk, total - sent);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", n);
        // Chunk sizes are written in hexadecimal, so 4096 becomes "1000". The content is blanks
        // alone, which is never a JSON object: within the size bound such a body can only be
        // answered 400.
        r += size + std::string(n, ' ') + "\r\n";
    }
    return r + "0\r\n\r\n";
}

TEST_F(UserCentreServiceLimitsTest, BodiesPastTheBoundAreRefusedHoweverSentAndTheRecordKeepsAPrefix)
{
    serve();
    // 200015 bytes in all, below the 256 KiB body bound, so this request is read whole and refused
    // for its field instead.
    const std::string longNumber = "{\"PhoneNum\":\"" + std::string(200 * 1000, '1') + "\"}";
    // 300 KiB makes 75 chunks of 4096 bytes or 307200 chunks of one byte, so the bound has to
    // count body bytes across chunks of any size. The announced 64 MiB comes with a single byte of
    // body, so its 413 has to follow from the header alone.
    const struct {
        const char* name;
        std::string request;
        const char* answer;
    } cases[] = {
        {"chunked, past the bound", chunkedRequest(300u << 10, 4096), "HTTP/1.1 413"},
        {"chunked in one-byte chunks, past the bound", chunkedRequest(300u << 10, 1), "HTTP/1.1 413"},
        {"a length announced past the bound",
            "POST /Login.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 67108864\r\n\r\n{", "HTTP/1.1 413"},
        {"chunked, within the bound but no JSON", chunkedRequest(100u << 10, 4096), "HTTP/1.1 400"},
        {"a phone number longer than any",
            "POST /SendSms.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(longNumber.size()) +
                "\r\nConnection: close\r\n\r\n" + longNumber,
            "PhoneNum is longer than 1024 bytes"},
    };
    for (const auto& c : cases) {
        e2dtest::RawConnection connection(port());
        ASSERT_TRUE(connection.send(c.request)) << c.name;
        std::string reply;
        EXPECT_TRUE(connection.readToEnd(&reply)) << c.name;
        EXPECT_NE(reply.find(c.answer), std::string::npos) << c.name << ": " << reply.substr(0, 200);
        EXPECT_TRUE(signInAnswered()) << c.name;
    }
    // A sender of chunks without end is cut off; what it sent is not kept.
    {
        e2dtest::RawConnection endless(port());
        std::string chunk = "POST /Login.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
        bool cut = false;
        // The first round sends the headers and later ones 64 KiB each (hexadecimal 10000). Four
        // chunks reach the 256 KiB bound exactly and the fifth passes it; the count of rounds only
        // keeps the test finite.
        for (int n = 0; n < 1024 && !cut; ++n) {
            cut = !endless.send(chunk);
            chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
        }
        std::string reply;
        // A refused send already proves the cut. If every send was taken, the connection must
        // still come to its end when read.
        EXPECT_TRUE(cut || endless.readToEnd(&reply));
    }
    EXPECT_TRUE(signInAnswered());
    // Makes sure the long request was really met in the record; without it the loop could pass
    // having compared nothing.
    bool sawLong = false;
    for (const usercentreserver::RecordedRequest& r : server->service().requests()) {
        EXPECT_LE(r.body.size(), usercentreserver::kRecordedBodyBytes);
        // bodySize holds the full 200015 bytes although the body itself is cut to a prefix, and so
        // it identifies the request.
        if (r.bodySize == longNumber.size()) {
            sawLong = true;
            EXPECT_EQ(r.body, longNumber.substr(0, usercentreserver::kRecordedBodyBytes));
        }
    }
    EXPECT_TRUE(sawLong);
    // An empty code means none was stored: the refused number left no state behind.
    EXPECT_EQ(server->service().smsCodeOf(std::string(200 * 1000, '1')), "");
}

TEST_F(UserCentreServiceLimitsTest, EachKindOfStateIsBoundedWithAReason)
{
    usercentreserver::Limits limits;
    limits.maxEntriesPerKind = 3;
    serve(limits); // "111" is one user already
    // The rows build on each other, so their order matters. Codes, users and friendships are
    // counted apart, each up to 3. A WeChat sign-in makes a user, so it meets the same bound as
    // registration. The friendship of "222" with "111" is the one made from the other side, so it
    // is answered as known and not as a fourth.
    const struct {
        const char* path;
        std::string body;
        int status;
        const char* answer;
    } cases[] = {
        {"/SendSms.ashx", R"({"PhoneNum":"1"})", 200, "SmsCode"},
        {"/SendSms.ashx", R"({"PhoneNum":"2"})", 200, "SmsCode"},
        {"/SendSms.ashx", R"({"PhoneNum":"3"})", 200, "SmsCode"},
        {"/SendSms.ashx", R"({"PhoneNum":"4"})", 507, "the stand-in keeps at most 3 text-message codes"},
        {"/SendSms.ashx", R"({"PhoneNum":"2"})", 200, "SmsCode"}, // a number it keeps already
        {"/Reg.ashx", R"({"PhoneNum":"222","Pword":"p"})", 200, R"("Flags":"0")"},
        {"/Reg.ashx", R"({"PhoneNum":"333","Pword":"p"})", 200, R"("Flags":"0")"},
        {"/Reg.ashx", R"({"PhoneNum":"444","Pword":"p"})", 507, "the stand-in keeps at most 3 users"},
        {"/AddFriend.ashx", R"({"PhoneNum":"111","FriendsPhoneNum":"222"})", 200, R"("Flags":"0")"},
        {"/AddFriend.ashx", R"({"PhoneNum":"111","FriendsPhoneNum":"333"})", 200, R"("Flags":"0")"},
        {"/AddFriend.ashx", R"({"PhoneNum":"222","FriendsPhoneNum":"333"})", 200, R"("Flags":"0")"},
        {"/AddFriend.ashx", R"({"PhoneNum":"222","FriendsPhoneNum":"111"})", 200, R"("Flags":"1")"}, // known
        {"/LoginWeChat.ashx", R"({"openid":"o1"})", 507, "the stand-in keeps at most 3 users"},
    };
    for (const auto& c : cases) {
        auto res = http->Post(c.path, c.body, "text/plain");
        ASSERT_TRUE(res) << c.path << " " << c.body;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.body;
        EXPECT_NE(res->body.find(c.answer), std::string::npos) << c.path << " " << c.body << ": " << res->body;
    }
    // Asking for the friends of numbers nobody has keeps nothing: the friendships stay full
    // as they were, and the friends of "111" as made.
    for (int n = 0; n < 50; ++n)
        http->Post("/GetFriends.ashx", "{\"PhoneNum\":\"x" + std::to_string(n) + "\"}", "text/plain");
    EXPECT_EQ(server->service().friendsOf("111"), (std::vector<std::string>{"222", "333"}));
    EXPECT_TRUE(server->service().friendsOf("x1").empty());
}

TEST_F(UserCentreServiceLimitsTest, ANormalRequestIsAnsweredBesideTwoHundredSlowClients)
{
    usercentreserver::Limits limits;
    // Long enough that none of them is dropped while the test runs.
    limits.readTimeout = std::chrono::seconds(120);
    // Raised along with the read time-out, because the deadline for a whole request would
    // otherwise end these connections by itself.
    limits.requestTimeout = std::chrono::seconds(120);
    serve(limits);
    std::vector<std::unique_ptr<e2dtest::RawConnection>> slow;
    for (int n = 0; n < 200; ++n) {
        slow.emplace_back(new e2dtest::RawConnection(port()));
        ASSERT_TRUE(slow.back()->send(n % 2 ? kHalfSentHeaders : kHalfSentBody));
    }
    // Every one of them sends a little more, as one that sends a byte a second does.
    for (const auto& connection : slow)
        ASSERT_TRUE(connection->send(" "));
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(signInAnswered()) << "request " << n;
    for (const auto& connection : slow)
        EXPECT_FALSE(connection->answeredWithin(0)) << "a slow request is still waited for";
}

TEST_F(UserCentreServiceLimitsTest, ARequestNotWholeWithinTheDeadlineEndsItsConnection)
{
    usercentreserver::Limits limits;
    limits.requestTimeout = std::chrono::milliseconds(300);
    limits.readTimeout = std::chrono::seconds(60);
    serve(limits);
    // A byte at a time, each well within the read time-out: the whole-request deadline ends it.
    const std::string request = std::string(kHalfSentBody) + std::string(400, ' ');
    e2dtest::RawConnection trickler(port());
    size_t sent = 0;
    bool closed = false;
    for (; sent < request.size() && !closed; ++sent) {
        // The end may show as a failed send or as something arriving to be read, so either one
        // stops the loop. The 50 ms wait also sets the pace of the trickle.
        closed = !trickler.send(request.substr(sent, 1)) || trickler.answeredWithin(50);
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(sent, request.size()) << "it was cut off before its request was whole";
    EXPECT_TRUE(signInAnswered());
}

} // namespace
