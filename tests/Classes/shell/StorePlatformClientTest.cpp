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
    // Begins the sign-in from inside the ready callback, so a single start() runs through to the
    // sign-in when a token is set.
    void storeClientDidBecomeReady() override
    {
        calls.push_back("ready");
        StorePlatformClient::getInstance()->beginSignIn();
    }
    void storeClientDidSignIn(const std::string& token, const std::function<void(int)>& completion) override
    {
        calls.push_back("signed in " + token);
        // Answers before returning, so with this bridge the client is already signed in when
        // start() comes back.
        completion(1);
    }
    void storeClientDidSignOut() override { calls.push_back("signed out"); }
    std::vector<std::string> calls;
};

// Plays a bridge whose confirmations come later: keeps every completion it is handed.
class LaterBridge : public StorePlatformClientDelegate {
public:
    void storeClientDidBecomeReady() override { StorePlatformClient::getInstance()->beginSignIn(); }
    // Only stores what it is given; completions[n] belongs to tokens[n], and the test picks the
    // moment and order of the answers by index.
    void storeClientDidSignIn(const std::string& token, const std::function<void(int)>& completion) override
    {
        tokens.push_back(token);
        completions.push_back(completion);
    }
    void storeClientDidSignOut() override { }
    std::vector<std::string> tokens;
    std::vector<std::function<void(int)>> completions;
};

// The client is one shared instance, so each test starts and ends with a reset. The one in
// TearDown runs before the bridge member is destroyed, while the delegate pointer given to setUp
// is still good.
class StorePlatformClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSettings::purge();
        StorePlatformClient::getInstance()->reset();
    }
    void TearDown() override
    {
        // The environment belongs to the whole process: a token left set here would sign in the
        // next test too.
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
    // The bridge did call beginSignIn when it became ready, but with no token set no sign-in
    // reaches the delegate.
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"ready"});
    // -1 is what lastCompletion gives as long as no completion has been called.
    EXPECT_EQ(client->lastCompletion(), -1);
}

TEST_F(StorePlatformClientTest, ATokenSettingSignsInAndTheCompletionIsKept)
{
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok-42", 1);
    StorePlatformClient* client = StorePlatformClient::getInstance();
    client->setUp(&bridge, 1, "");
    client->start();
    EXPECT_TRUE(client->isSignedIn());
    // The order matters: ready comes first, and the sign-in is its consequence.
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"ready", "signed in tok-42"}));
    EXPECT_EQ(client->lastCompletion(), 1);
}

TEST_F(StorePlatformClientTest, SignInBeforeStartDoesNothing)
{
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok", 1);
    StorePlatformClient* client = StorePlatformClient::getInstance();
    client->setUp(&bridge, 1, "");
    // The token is set and the delegate is known, so the missing start() is the only thing that
    // holds the sign-in back.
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
    // The pass without a token must come first: the variable is not unset between passes, so the
    // other order would leave tok-7 in force for both.
    for (const char* token : {"", "tok-7"}) {
        client->reset();
        if (*token)
            setenv("E2D_STORE_SIGNIN_TOKEN", token, 1);
        client->setUp(&bridge, 1, "");
        client->start();
        ASSERT_EQ(client->isSignedIn(), *token != 0);
        // Puts away any sheet already waiting, so that the true below can only come from
        // showAccountCentre.
        client->cancelSignIn();
        client->showAccountCentre();
        EXPECT_TRUE(client->isAwaitingSignIn()) << token;
        // Reads 1 on both passes because reset() also clears the count; a count carried over would
        // make it 2 on the second.
        EXPECT_EQ(client->accountCentreShows(), 1) << token;
        // Closing the sheet keeps who is signed in.
        client->cancelSignIn();
        EXPECT_FALSE(client->isAwaitingSignIn()) << token;
        EXPECT_EQ(client->isSignedIn(), *token != 0) << token;
    }
}

// The delegate answers after the call; only its answer to the last token handed over counts,
// once, and an unconfirmed one leaves the player to the sheet.
TEST_F(StorePlatformClientTest, AConfirmationThatComesLaterCountsOnlyForTheLastToken)
{
    using Outcome = StorePlatformClient::SheetOutcome;
    const struct {
        const char* what;
        bool confirm; // else the delegate says it did not
        bool signedIn;
        Outcome outcome;
    } cases[] = {
        {"confirmed", true, true, Outcome::SignedIn},
        {"not confirmed", false, false, Outcome::NotConfirmed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StorePlatformClient* client = StorePlatformClient::getInstance();
        client->reset();
        // Declared inside the loop, as is outcomes, which the callbacks capture by reference. The
        // reset at the end of the pass comes before either is destroyed.
        LaterBridge later;
        setenv("E2D_STORE_SIGNIN_TOKEN", "tok-launch", 1);
        client->setUp(&later, 1, "");
        client->start();
        ASSERT_EQ(later.tokens, std::vector<std::string>{"tok-launch"});
        EXPECT_TRUE(client->isConfirming());
        EXPECT_FALSE(client->isSignedIn());
        EXPECT_FALSE(client->isAwaitingSignIn()) << "no sheet while the token is awaited";

        // A newer sign-in takes the place of the launch's.
        std::vector<Outcome> outcomes;
        // A sign-in from the sheet may displace the launch's unanswered one, and its token goes to
        // the delegate as the second entry.
        client->signInWithToken("tok-sheet", [&outcomes](Outcome o) { outcomes.push_back(o); });
        ASSERT_EQ(later.tokens.size(), 2u);
        // A further one may not displace the sheet's: it is told Busy at once and its token is not
        // handed over, so completions[1] still belongs to tok-sheet.
        client->signInWithToken("tok-third", [&outcomes](Outcome o) { outcomes.push_back(o); });
        EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Busy}) << "the sheet waits for its answer";
        // Answers tok-launch, which tok-sheet has displaced. Nothing may change: not signed in, no
        // value kept, still confirming.
        later.completions[0](1);
        EXPECT_FALSE(client->isSignedIn()) << "the older token's answer counts for nothing";
        EXPECT_EQ(client->lastCompletion(), -1);
        EXPECT_TRUE(client->isConfirming());

        // Drops the Busy outcome, so that the list below holds only what tok-sheet's own callback
        // reports.
        outcomes.clear();
        if (c.confirm)
            later.completions[1](1);
        else
            client->signInNotConfirmed();
        EXPECT_FALSE(client->isConfirming());
        EXPECT_EQ(client->isSignedIn(), c.signedIn);
        // A refusal through signInNotConfirmed carries no number, so the value stays at -1; only
        // the confirmed pass leaves the 1 it was called with.
        EXPECT_EQ(client->lastCompletion(), c.confirm ? 1 : -1);
        EXPECT_EQ(outcomes, std::vector<Outcome>{c.outcome});
        // A second answer changes nothing.
        later.completions[1](1);
        client->signInNotConfirmed();
        EXPECT_EQ(client->isSignedIn(), c.signedIn);
        EXPECT_EQ(outcomes.size(), 1u);

        // After a reset a kept completion reaches nothing.
        client->reset();
        // The delegate still holds this function and may call it at any time, so it has to be
        // callable after a reset without effect. On the confirmed pass the kept value has also
        // gone from 1 back to -1.
        later.completions[1](1);
        EXPECT_FALSE(client->isSignedIn());
        EXPECT_EQ(client->lastCompletion(), -1);
    }
}

TEST_F(StorePlatformClientTest, AnUnconfirmedLaunchTokenLeavesThePlayerToTheSheet)
{
    StorePlatformClient* client = StorePlatformClient::getInstance();
    LaterBridge later;
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok-launch", 1);
    client->setUp(&later, 1, "");
    client->start();
    // While the launch token awaits its answer no sheet is up; the refusal on the next line is
    // what brings it.
    EXPECT_FALSE(client->isAwaitingSignIn());
    client->signInNotConfirmed();
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_TRUE(client->isAwaitingSignIn());
    EXPECT_EQ(client->lastCompletion(), -1);
}

} // namespace
