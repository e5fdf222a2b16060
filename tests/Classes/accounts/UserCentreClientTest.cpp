// The requests as the services receive them, byte for byte, through the engine's client.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>

#include "accounts/ReplyWait.h"
#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreProtocol.h"
#include "accounts/UserCentreReplies.h"
#include "harness/CapturedOutput.h"
#include "harness/LoopbackHttp.h"
#include "harness/UserCentreServer.h"
#include "network/HttpClient.h"
#include "toolkit/MD5.h"

namespace {

using e2d::network::HttpClient;
using e2d::network::HttpResponse;

// Checks the user-centre client from both ends: first the JSON body builders as plain strings,
// then whole requests sent through the engine's HttpClient to a loopback server that records what
// arrives. The fixture starts the server, points the settings at it and gives the client a queue
// as its main-thread poster. A posted request's callback therefore runs only while the test pumps
// that queue with runUntil. Tests register users or tokens on the server first, send, wait for a
// flag the callback sets, and then compare what was recorded.
TEST(UserCentreBodies, CompactObjectsWithTheMembersInOrder)
{
    const std::string emptyDigest = "d41d8cd98f00b204e9800998ecf8427e";
    // The secret and UTF-8 rows below compute their expected digest with md5() itself. This fixed
    // digest is the check that does not lean on that function.
    EXPECT_EQ(md5(""), emptyDigest);
    const struct {
        std::string body;
        std::string expected;
    } table[] = {
        {usercentre::credentialsBody("13800000000", "secret"),
            R"({"PhoneNum":"13800000000","Pword":")" + md5("secret") + "\"}"},
        // Empty fields are sent as they are; the empty password still has a digest.
        {usercentre::credentialsBody("", ""), R"({"PhoneNum":"","Pword":")" + emptyDigest + "\"}"},
        // The digest is of the password's UTF-8 bytes.
        {usercentre::credentialsBody("1", "密码"),
            R"({"PhoneNum":"1","Pword":")" + md5("\xe5\xaf\x86\xe7\xa0\x81") + "\"}"},
        {usercentre::addFriendBody("111", "222"), R"({"PhoneNum":"111","FriendsPhoneNum":"222"})"},
        {usercentre::addFriendBody("111", ""), R"({"PhoneNum":"111","FriendsPhoneNum":""})"},
        {usercentre::phoneBody("a\"b\\c\n"), R"({"PhoneNum":"a\"b\\c\n"})"},
        {usercentre::storeUserInfoBody("123", "Ann \"the\" 玩家"),
            R"({"openid":"pp_123","nickname":"Ann \"the\" 玩家","sex":"","language":"","city":"","province":"",)"
            R"("country":"","headimgurl":"","privilege":"","unionid":""})"},
    };
    for (const auto& c : table)
        EXPECT_EQ(c.body, c.expected);
}

class UserCentreClientTest : public ::testing::Test {
protected:
    // The order matters: the settings can point at the server only once it runs, and the client
    // needs its poster before a test posts. If the server does not start, the ASSERT leaves SetUp
    // with client still null.
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.pointSettingsHere();
        client = HttpClient::getInstance();
        client->setMainThreadPoster(main.poster());
        client->setTimeoutsInMillisecondsForTesting(5000, 5000);
    }
    // The client is one instance for the whole process and posts to this fixture's queue.
    // Destroying it here comes before the members main and server are destroyed, and the next
    // SetUp configures a new one.
    void TearDown() override { HttpClient::destroyInstance(); }

    e2dtest::UserCentreServer server;
    e2dtest::MainThreadQueue main;
    HttpClient* client = nullptr;
};

TEST_F(UserCentreClientTest, PostsCarryTheBodyAndNoHeaderOfTheirOwn)
{
    server->addUser("13800000000", "secret", "Ann");
    EXPECT_EQ(usercentre::userCentreUrl(usercentre::kLoginPath), server.baseUrl() + "Login.ashx");
    const std::thread::id mainThread = std::this_thread::get_id();
    std::string tag, body;
    bool answered = false, onMain = false;
    const std::string sent = usercentre::credentialsBody("13800000000", "secret");
    // The path and the tag deliberately disagree: the login path goes out under the add-friend
    // tag. The checks below show that the path alone picks the address and that the tag comes back
    // unchanged with the answer.
    usercentre::post(usercentre::kLoginPath, usercentre::kTagAddFriend, sent, [&](HttpClient*, HttpResponse* r) {
        answered = true;
        onMain = std::this_thread::get_id() == mainThread;
        tag = r->getHttpRequest()->getTag();
        if (usercentre::hasBody(r))
            body.assign(r->getResponseData()->begin(), r->getResponseData()->end());
    });
    ASSERT_TRUE(main.runUntil([&] { return answered; }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(tag, "AddFriend");
    // Position 0 means the reply starts with this text; members after "Flags" are not compared. If
    // hasBody refused the answer, body is still empty and find gives npos, which fails here.
    EXPECT_EQ(body.find(R"({"Flags":"0")"), 0u) << body;

    const auto recorded = server->requestsTo("Login.ashx");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "POST");
    EXPECT_EQ(recorded[0].query, "");
    EXPECT_EQ(recorded[0].body, sent);
    // Only what the transport itself sends.
    const std::set<std::string> transport = {
        "Host", "Accept", "Content-Length", "Content-Type", "REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};
    // The check works one way: a listed header may be absent, but a name outside the set fails and
    // is printed with its value.
    for (const auto& [name, value] : recorded[0].headers)
        EXPECT_TRUE(transport.count(name)) << name << ": " << value;
}

// A request under a wait reaches its callback only while the wait is open: one closed before
// its answer is handed over is dropped with a line naming the request.
TEST_F(UserCentreClientTest, AnAnswerAfterItsWaitReachesNoCallback)
{
    server->addUser("13800000000", "secret", "Ann");
    const std::string body = usercentre::credentialsBody("13800000000", "secret");
    // A row may set closed only together with waited, because close() is called through the wait,
    // which is null in the first case.
    const struct {
        const char* what;
        bool waited, closed;
        bool reached;
    } cases[] = {
        {"no wait", false, false, true},
        {"a wait still open", true, false, true},
        {"a wait closed before the answer", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so take() returns only the lines that this case printed.
        e2dtest::CapturedOutput output;
        const std::shared_ptr<ReplyWait> wait = c.waited ? ReplyWait::open() : nullptr;
        bool reached = false, marked = false;
        usercentre::post(
            usercentre::kLoginPath, usercentre::kTagAddFriend, body,
            [&reached](HttpClient*, HttpResponse*) { reached = true; }, wait);
        // Answers are handed over on this thread only: the close comes before any of them.
        if (c.closed)
            wait->close();
        // One client thread answers in order: this one comes after the first.
        usercentre::post(usercentre::kLoginPath, usercentre::kTagAddFriend, body,
            [&marked](HttpClient*, HttpResponse*) { marked = true; });
        // Waiting for the marker, not for the first answer, lets the dropped case finish: its own
        // callback never runs, but by the time the marker arrives its answer has already been
        // dealt with.
        ASSERT_TRUE(main.runUntil([&] { return marked; }));
        EXPECT_EQ(reached, c.reached);
        const std::string lines = output.take();
        // Compares two truth values: the log line must be there exactly when the callback was not
        // reached. For the third case both sides are true, for the first two both are false.
        EXPECT_EQ(lines.find("user centre: the answer to \"Login.ashx\" came after its wait ended; ignored") !=
                std::string::npos,
            !c.reached)
            << lines;
    }
}

TEST_F(UserCentreClientTest, TheBridgeTokenArrivesWhole)
{
    const std::string token = "a b&c=d/é+%?#";
    const std::string url = usercentre::bridgeUrl(token);
    // Left bare, "&" would begin a new parameter, "#" would end the query and "+" may be read as a
    // space. The letter é is two bytes in UTF-8, so it becomes two escapes, %C3%A9.
    EXPECT_EQ(url, server.baseUrl() + "ppLogin.ashx?sid=a%20b%26c%3Dd%2F%C3%A9%2B%25%3F%23");
    server->addBridgeToken(token, usercentre::kBridgeStatusConfirmed, "Ann", "123");

    auto* request = new e2d::network::HttpRequest();
    request->setUrl(url.c_str());
    request->setRequestType(e2d::network::HttpRequest::Type::GET);
    // This call returns the response itself, so no callback is set and the main-thread queue is
    // not pumped. The RefPtr keeps the answer for the checks below, while release() gives up the
    // reference that came with new.
    e2d::RefPtr<HttpResponse> answer = client->sendSynchronously(request, usercentre::kBridgeTimeoutMs);
    request->release();
    ASSERT_TRUE(usercentre::hasBody(answer.get()));
    const auto verdict =
        usercentre::readBridgeVerdict(answer->getResponseData()->data(), answer->getResponseData()->size());
    EXPECT_TRUE(verdict.confirmed);
    EXPECT_EQ(verdict.userName, "Ann");
    EXPECT_EQ(verdict.userId, "123");
    ASSERT_EQ(server->requestsTo("ppLogin.ashx").size(), 1u);
    EXPECT_EQ(server->requestsTo("ppLogin.ashx")[0].method, "GET");
}

} // namespace
