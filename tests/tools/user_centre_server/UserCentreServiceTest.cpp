// The user-centre stand-in: its endpoints, its state and its faulty replies, asked with a
// plain HTTP client.
#include <gtest/gtest.h>

#include <string>

#include "harness/UserCentreServer.h"

namespace {

using usercentreserver::Fault;

class UserCentreServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        http.reset(new httplib::Client("127.0.0.1", std::stoi(server.baseUrl().substr(17))));
        http->set_read_timeout(5, 0);
    }

    // The reply's body, or "<no reply>".
    std::string post(const std::string& path, const std::string& body, const char* type = "text/plain")
    {
        // The status is not looked at, so the text of a refusal is compared like any other reply.
        // A result without a response, as when the server closes the connection or the read times
        // out, becomes "<no reply>".
        auto res = http->Post(("/" + path).c_str(), body, type);
        return res ? res->body : "<no reply>";
    }
    // The target may carry a query, which the caller writes already percent-encoded.
    std::string get(const std::string& target)
    {
        auto res = http->Get(("/" + target).c_str());
        return res ? res->body : "<no reply>";
    }

    e2dtest::UserCentreServer server;
    std::unique_ptr<httplib::Client> http;
};

TEST_F(UserCentreServiceTest, AccountsFriendsAndCards)
{
    const std::string digest = "5eb65d433a752f20d1da4eb86c784c8a"; // MD5 of "secret"
    const std::string icon = server.baseUrl() + "icons/96x96.png";
    // One story told in order. Registering without a name uses the number as the name. The
    // endpoints with and without "WC" share their state: a friendship made by WCAddFriend is
    // "already" there for AddFriend, even asked from the other side. WeChat ids count up from
    // 90000001 and belong to the openid, so "pp_7" gets its first id again after "pp_8" has taken
    // the next.
    const struct {
        const char* path;
        std::string body;
        std::string reply;
    } steps[] = {
        {"Reg.ashx", R"({"PhoneNum":"111","Pword":")" + digest + "\"}",
            R"({"Flags":"0","Name":"111","Icon":")" + icon + "\"}"},
        {"Reg.ashx", R"({"PhoneNum":"111","Pword":"x"})", R"({"Flags":"1"})"}, // taken
        {"Reg.ashx", R"({"PhoneNum":"","Pword":"x"})", R"({"Flags":"1"})"},
        {"Login.ashx", R"({"PhoneNum":"111","Pword":")" + digest + "\"}",
            R"({"Flags":"0","Name":"111","Icon":")" + icon + "\"}"},
        {"Login.ashx", R"({"PhoneNum":"111","Pword":"wrong"})", R"({"Flags":"1"})"},
        {"Login.ashx", R"({"PhoneNum":"999","Pword":")" + digest + "\"}", R"({"Flags":"1"})"},
        {"Reg.ashx", R"({"PhoneNum":"222","Pword":"d"})", R"({"Flags":"0","Name":"222","Icon":")" + icon + "\"}"},
        {"WCAddFriend.ashx", R"({"PhoneNum":"111","FriendsPhoneNum":"222"})", R"({"Flags":"0"})"},
        {"AddFriend.ashx", R"({"FriendsPhoneNum":"111","PhoneNum":"222"})", R"({"Flags":"1"})"}, // already
        {"WCAddFriend.ashx", R"({"PhoneNum":"111","FriendsPhoneNum":"111"})", R"({"Flags":"1"})"},
        {"WCAddFriend.ashx", R"({"PhoneNum":"111","FriendsPhoneNum":"404"})", R"({"Flags":"1"})"},
        {"WCGetFriends.ashx", R"({"PhoneNum":"222"})",
            R"({"Flags":"0","friendsInfo":[{"Name":"111","PhoneNum":"111","Icon":")" + icon + "\"}]}"},
        {"GetFriends.ashx", R"({"PhoneNum":"404"})", R"({"Flags":"1","friendsInfo":[]})"},
        {"WCGetUserInfo.ashx", R"({"PhoneNum":"222"})",
            R"({"Flags":"0","Icon":")" + icon + R"(","Name":"222","PhoneNum":"222"})"},
        {"WCGetUserInfo.ashx", R"({"PhoneNum":"404"})", R"({"Flags":"1"})"},
        {"LoginWeChat.ashx", R"({"openid":"pp_7","nickname":"Seven","headimgurl":""})",
            R"({"Flags":"0","WCID":"90000001"})"},
        {"LoginWeChat.ashx", R"({"openid":"pp_8","nickname":"Eight"})", R"({"Flags":"0","WCID":"90000002"})"},
        {"LoginWeChat.ashx", R"({"openid":"pp_7","nickname":"Seven again"})", R"({"Flags":"0","WCID":"90000001"})"},
        {"LoginWeChat.ashx", R"({"nickname":"nobody"})", R"({"Flags":"1"})"},
        {"SendSms.ashx", R"({"PhoneNum":"333"})", ""}, // the code is checked below
        {"Login.ashx", "not json", "the body is no JSON object"},
    };
    for (const auto& s : steps) {
        const std::string reply = post(s.path, s.body);
        // An empty expected reply means the row is not compared, because the code in the reply is
        // not known beforehand.
        if (!s.reply.empty()) {
            EXPECT_EQ(reply, s.reply) << s.path << " " << s.body;
        }
    }
    // Befriending oneself or an unknown number was refused above, and neither may leave an entry
    // here.
    EXPECT_EQ(server->friendsOf("111"), std::vector<std::string>{"222"});
    // A WeChat account is found under its generated id as other users are under their number, and
    // signing in again replaces its name.
    EXPECT_EQ(server->user("90000001").name, "Seven again");
    EXPECT_EQ(server->weChatIdOf("pp_8"), "90000002");
    const std::string code = server->smsCodeOf("333");
    EXPECT_EQ(code.size(), 6u);
    EXPECT_NE(server->requestsTo("SendSms.ashx").size(), 0u);
    // Every request is kept as it came.
    const auto recorded = server->requests();
    // Refused requests count as well, even the one that is no JSON, so the record holds one entry
    // for each row. The check is fatal because the lines below index into it.
    ASSERT_EQ(recorded.size(), std::size(steps));
    EXPECT_EQ(recorded[0].body, steps[0].body);
    EXPECT_EQ(recorded[0].contentType, "text/plain");
}

// Two players made ahead for a match between two game processes: their sign-ins get the ids
// given (a generated id never takes one of them) and each finds the other among its friends.
TEST_F(UserCentreServiceTest, WeChatAccountsMadeAheadKeepTheirIdsAndFriends)
{
    server->addWeChatUser("pp_1", "90000001", "Ann");
    // The ids are text: as a number "000000" would lose its zeros and no longer match.
    server->addWeChatUser("pp_2", "000000", "Bo");
    EXPECT_TRUE(server->makeFriends("90000001", "000000"));
    EXPECT_TRUE(server->makeFriends("000000", "90000001")); // already: not listed twice
    EXPECT_FALSE(server->makeFriends("90000001", "90000001"));
    EXPECT_FALSE(server->makeFriends("90000001", "404"));
    const std::string icon = server.baseUrl() + "icons/96x96.png";
    // "pp_3" is new and signs in before "pp_1" does. The first id to generate would be 90000001,
    // but that is set aside for "pp_1", so it must get 90000002.
    const struct {
        const char* path;
        std::string body;
        std::string reply;
    } steps[] = {
        {"LoginWeChat.ashx", R"({"openid":"pp_2","nickname":"Bo"})", R"({"Flags":"0","WCID":"000000"})"},
        {"LoginWeChat.ashx", R"({"openid":"pp_3","nickname":"Cy"})", R"({"Flags":"0","WCID":"90000002"})"},
        {"LoginWeChat.ashx", R"({"openid":"pp_1","nickname":"Ann"})", R"({"Flags":"0","WCID":"90000001"})"},
        {"WCGetFriends.ashx", R"({"PhoneNum":"90000001"})",
            R"({"Flags":"0","friendsInfo":[{"Name":"Bo","PhoneNum":"000000","Icon":")" + icon + "\"}]}"},
        {"WCGetFriends.ashx", R"({"PhoneNum":"000000"})",
            R"({"Flags":"0","friendsInfo":[{"Name":"Ann","PhoneNum":"90000001","Icon":")" + icon + "\"}]}"},
        {"WCGetUserInfo.ashx", R"({"PhoneNum":"000000"})",
            R"({"Flags":"0","Icon":")" + icon + R"(","Name":"Bo","PhoneNum":"000000"})"},
    };
    for (const auto& s : steps)
        EXPECT_EQ(post(s.path, s.body), s.reply) << s.path << " " << s.body;
}

TEST_F(UserCentreServiceTest, TheBridgeAndTheIcons)
{
    // The ampersand tests the decoding: sent as %26 it belongs to the token, while a bare one
    // would end the parameter. The record further down keeps the query undecoded, as it was sent.
    server->addBridgeToken("t&1", 1, "Ann", "123");
    EXPECT_EQ(get("ppLogin.ashx?sid=t%261"), R"({"status":1,"username":"Ann","userid":"123"})");
    EXPECT_EQ(get("ppLogin.ashx?sid=other"), R"({"status":0,"username":"","userid":""})");
    EXPECT_EQ(server->requestsTo("ppLogin.ashx")[0].query, "sid=t%261");
    EXPECT_EQ(get("adact.ashx?appId=900000001&mac=02:00:00:00:00:00&ifa="), "ok");

    const std::string png = get("icons/40x20.png");
    EXPECT_EQ(png, usercentreserver::UserCentreService::pngImage(40, 20));
    // A PNG file begins with one byte that is no text, followed by these three letters.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The fault is set for "icons" as a whole, without a size or file name, and the second one set
    // below takes the place of the first.
    server->setFault("icons", Fault::NotAnImage);
    EXPECT_EQ(get("icons/40x20.png"), "this is not a picture");
    server->setFault("icons", Fault::OversizedBody);
    // 2u << 20 is 2 MiB, 2097152 bytes.
    EXPECT_GT(get("icons/40x20.png").size(), 2u << 20);
}

TEST_F(UserCentreServiceTest, FaultsSpoilOnlyTheReply)
{
    server->addUser("111", "secret", "Ann");
    server->addUser("222", "secret", "Bo");
    post("WCAddFriend.ashx", R"({"PhoneNum":"111","FriendsPhoneNum":"222"})");
    const std::string friends = R"({"PhoneNum":"111"})";
    // Some faults alter the true reply and others replace it. FlagsTwo and NameNotText keep the
    // remaining fields, and DuplicateFriends lists the only friend twice. FlagsNumber gives its
    // fixed text even though nobody has the number "1".
    const struct {
        const char* path;
        Fault fault;
        std::string body;
        std::string reply;
    } table[] = {
        {"WCGetFriends.ashx", Fault::NotJson, friends, "<html>busy</html>"},
        {"WCGetFriends.ashx", Fault::Array, friends, R"([{"Flags":"0"}])"},
        {"WCGetFriends.ashx", Fault::EmptyObject, friends, "{}"},
        {"WCGetUserInfo.ashx", Fault::FlagsTwo, R"({"PhoneNum":"222"})",
            R"({"Flags":"2","Icon":")" + server->user("222").icon + R"(","Name":"Bo","PhoneNum":"222"})"},
        {"Login.ashx", Fault::FlagsNumber, R"({"PhoneNum":"1","Pword":""})", R"({"Flags":0})"},
        {"WCGetFriends.ashx", Fault::NameNotText, friends,
            R"({"Flags":"0","friendsInfo":[{"Name":7,"PhoneNum":"222","Icon":")" + server->user("222").icon + "\"}]}"},
        {"LoginWeChat.ashx", Fault::WeChatIdNotText, R"({"openid":"o"})", R"({"Flags":"0","WCID":12345})"},
        {"WCGetFriends.ashx", Fault::FriendsNotArray, friends, R"({"Flags":"0","friendsInfo":{"Name":"x"}})"},
        {"WCGetFriends.ashx", Fault::DuplicateFriends, friends,
            R"({"Flags":"0","friendsInfo":[{"Name":"Bo","PhoneNum":"222","Icon":")" + server->user("222").icon +
                R"("},{"Name":"Bo","PhoneNum":"222","Icon":")" + server->user("222").icon + "\"}]}"},
        {"Reg.ashx", Fault::CloseConnection, R"({"PhoneNum":"333","Pword":""})", "<no reply>"},
    };
    for (const auto& c : table) {
        server->setFault(c.path, c.fault);
        EXPECT_EQ(post(c.path, c.body), c.reply) << c.path << " " << static_cast<int>(c.fault);
        // Several rows use the same endpoint, so each starts without the fault of the row before.
        server->clearFaults();
    }
    // The row that closed the connection gave the client nothing, yet its request was carried out
    // first: a fault touches the reply and not the state.
    EXPECT_TRUE(server->hasUser("333")); // the spoilt registration still registered
    server->setFault("Login.ashx", Fault::OversizedBody);
    EXPECT_GT(post("Login.ashx", "{}").size(), 256u * 1024u);
}

TEST_F(UserCentreServiceTest, AHeldReplyWaitsForItsRelease)
{
    server->setFault("Login.ashx", Fault::HoldReply);
    // 0 s and 200000 microseconds, in place of the fixture's 5 s: the reply never comes while it
    // is held, so this is the time the test spends waiting.
    http->set_read_timeout(0, 200000);
    EXPECT_EQ(post("Login.ashx", "{}"), "<no reply>"); // the client gave up
    // Lets the held reply go before the fixture takes the server down.
    server->releaseHeldReplies();
}

} // namespace
