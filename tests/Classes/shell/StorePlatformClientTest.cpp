// The store platform's account client stand-in: set up, started, signed in only by a setting.
#include "linux/StorePlatformClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../data/userdata/TempFolders.h"
#include "data/GameSettings.h"

namespace {

// Plays the bridge: begins the sign-in when ready, confirms every token.
class Bridge : public StorePlatformClientDelegate {
public:
    void storeClientDidBecomeReady() override
    {
        calls.push_back("ready");
        StorePlatformClient::getInstance()->beginSignIn();
    }
    void storeClientDidSignIn(const std::string& token, const std::function<void(int)>& completion) override
    {
        calls.push_back("signed in " + token);
        completion(1);
    }
    void storeClientDidSignOut() override { calls.push_back("signed out"); }
    std::vector<std::string> calls;
};

class StorePlatformClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSettings::purge();
        StorePlatformClient::getInstance()->reset();
    }
    void TearDown() override
    {
        unsetenv("E2D_STORE_SIGNIN_TOKEN");
        StorePlatformClient::getInstance()->reset();
        GameSettings::purge();
    }
    TempFolders folders{"store-client"};
    Bridge bridge;
};

TEST_F(StorePlatformClientTest, NotSignedInWithoutAToken)
{
    StorePlatformClient* client = StorePlatformClient::getInstance();
    EXPECT_FALSE(client->start());  // before set-up
    client->setUp(&bridge, 1234, "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(client->start());
    EXPECT_TRUE(client->isStarted());
    EXPECT_EQ(client->appId(), 1234);
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"ready"});
    EXPECT_EQ(client->lastCompletion(), -1);
}

TEST_F(StorePlatformClientTest, ATokenSettingSignsInAndTheCompletionIsKept)
{
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok-42", 1);
    StorePlatformClient* client = StorePlatformClient::getInstance();
    client->setUp(&bridge, 1, "");
    client->start();
    EXPECT_TRUE(client->isSignedIn());
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"ready", "signed in tok-42"}));
    EXPECT_EQ(client->lastCompletion(), 1);
}

TEST_F(StorePlatformClientTest, SignInBeforeStartDoesNothing)
{
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok", 1);
    StorePlatformClient* client = StorePlatformClient::getInstance();
    client->setUp(&bridge, 1, "");
    client->beginSignIn();
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_TRUE(bridge.calls.empty());
}

TEST_F(StorePlatformClientTest, TheAccountScreenIsTheSignInSheetSignedInOrNot)
{
    StorePlatformClient* client = StorePlatformClient::getInstance();
    client->setUp(&bridge, 1, "");
    client->showAccountCentre();
    EXPECT_FALSE(client->isAwaitingSignIn()) << "before start";
    for (const char* token : {"", "tok-7"}) {
        client->reset();
        if (*token)
            setenv("E2D_STORE_SIGNIN_TOKEN", token, 1);
        client->setUp(&bridge, 1, "");
        client->start();
        ASSERT_EQ(client->isSignedIn(), *token != 0);
        client->cancelSignIn();
        client->showAccountCentre();
        EXPECT_TRUE(client->isAwaitingSignIn()) << token;
        EXPECT_EQ(client->accountCentreShows(), 1) << token;
        // Closing the sheet keeps who is signed in.
        client->cancelSignIn();
        EXPECT_FALSE(client->isAwaitingSignIn()) << token;
        EXPECT_EQ(client->isSignedIn(), *token != 0) << token;
    }
}

} // namespace
