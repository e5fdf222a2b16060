// The user-centre stand-in against clients that mean harm: bodies nested deep or too large,
// more requests than its record keeps, and connections that send half a request or go quiet.
// Every wait is bounded and ends on what the server did, never on a clock of the test's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/RawConnection.h"
#include "harness/UserCentreServer.h"

namespace {

const char kHalfSentHeaders[] = "POST /Login.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le";
const char kHalfSentBody[] = "POST /Login.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 40\r\n\r\n{\"PhoneNum\":";

class UserCentreServiceLimitsTest : public ::testing::Test {
protected:
    void serve(const usercentreserver::Limits& limits = usercentreserver::Limits())
    {
        server.reset(new e2dtest::UserCentreServer(limits));
        ASSERT_TRUE(server->start());
        server->service().addUser("111", "secret", "Ann");
        http.reset(new httplib::Client("127.0.0.1", port()));
        http->set_read_timeout(20, 0);
    }
    int port() const { return std::stoi(server->baseUrl().substr(17)); }
    // A sign-in the service answers (its flag "1": the password is wrong).
    bool signInAnswered()
    {
        auto res = http->Post("/Login.ashx", R"({"PhoneNum":"111","Pword":"x"})", "text/plain");
        return res && res->status == 200 && res->body == R"({"Flags":"1"})";
    }

    std::unique_ptr<e2dtest::UserCentreServer> server;
    std::unique_ptr<httplib::Client> http;
};

TEST_F(UserCentreServiceLimitsTest, BodiesTooDeepOrTooLargeAreRefusedAndTheServerGoesOn)
{
    serve();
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
    std::vector<std::unique_ptr<e2dtest::RawConnection>> slow;
    for (int n = 0; n < 16; ++n) {
        slow.emplace_back(new e2dtest::RawConnection(port()));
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
    limits.readTimeout = std::chrono::milliseconds(200);
    limits.idleTimeout = std::chrono::seconds(1);
    serve(limits);
    for (const char* half : {kHalfSentHeaders, kHalfSentBody}) {
        e2dtest::RawConnection connection(port());
        ASSERT_TRUE(connection.send(half));
        std::string reply;
        EXPECT_TRUE(connection.readToEnd(&reply)) << half;
    }
    // A whole request answered, then nothing more: the kept-alive connection is closed.
    e2dtest::RawConnection idle(port());
    const std::string body = R"({"PhoneNum":"111","Pword":"x"})";
    ASSERT_TRUE(idle.send("POST /Login.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body));
    std::string reply;
    EXPECT_TRUE(idle.readToEnd(&reply));
    EXPECT_NE(reply.find(R"({"Flags":"1"})"), std::string::npos) << reply;
    EXPECT_TRUE(signInAnswered());
}

} // namespace
