// The store platform's sign-in sheet over the running screen, against the stand-in's sign-in
// service and account bridge: what it says, what it keeps, and the launch after it.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "AccountsFixture.h"
#include "accounts/UserCentreProtocol.h"
#include "data/GameSettings.h"
#include "harness/CapturedOutput.h"
#include "linux/PPSDKManager_Linux.h"
#include "linux/StorePlatformClient.h"
#include "linux/StorePlatformProtocol.h"
#include "linux/StoreSignInReplies.h"
#include "linux/StoreSignInSheet.h"
#include "screens/Cartoon_startLayer.h"
#include "toolkit/PresentedScreen.h"
#include "toolkit/ScreenSupport.h"

namespace {

using Outcome = StorePlatformClient::SheetOutcome;
using usercentreserver::Fault;

// Reads in binary so that the bytes stay as stored. A file that cannot be opened gives an empty
// string, in which no secret would ever be found, so the caller first asserts that the file
// exists.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts lines, not occurrences, since each comparison adds 0 or 1: for the part "a", the text "a
// a" followed by a line "ba" gives 2.
int linesWith(const std::string& text, const std::string& part)
{
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.find(part) != std::string::npos;
    return count;
}

// Counts the touches that reach the screen beneath the sheet.
class TouchedLayer : public e2d::Layer {
public:
    // The layer is autoreleased, so the caller must add it to a node for it to live on.
    static TouchedLayer* make()
    {
        auto* layer = new TouchedLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void onEnter() override
    {
        e2d::Layer::onEnter();
        auto* listener = e2d::EventListenerTouchOneByOne::create();
        // Counts and claims the touch in one step: the first touch makes the count 1, and 1 > 0
        // returns true.
        listener->onTouchBegan = [this](e2d::Touch*, e2d::Event*) { return ++touches > 0; };
        // Scene-graph priority offers a touch to the node drawn on top first. The count therefore
        // rises only when nothing above this layer has swallowed the touch.
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    int touches = 0;
};

// A test calls launch() to start the platform client, then works the returned sheet through its
// fields and by taps at screen positions. What happened is read from the sheet's message, the
// captured log, the server's recorded requests, the user id and the session file. Calling reset()
// and then launch() again stands for a restart of the game, as the session file is left in place.
class StoreSignInSheetTest : public accountstest::AccountsFixture {
protected:
    // The environment is cleared before purge(), so that no setting read earlier carries over. The
    // session file must go too: one left by another test would sign in by itself and no sheet
    // would come up. followScenes() comes last, when the client is already reset.
    void SetUp() override
    {
        AccountsFixture::SetUp();
        unsetenv("E2D_STORE_SIGNIN_TOKEN");
        unsetenv("E2D_STORE_SIGNIN_SHEET");
        GameSettings::purge();
        PPSDKManager_Linux::getInstance()->reset();
        std::filesystem::remove(StorePlatformClient::sessionPath());
        server->addStoreAccount("ann", "s3cret", "Ann", "101");
        StoreSignInSheet::followScenes();
    }
    // Following stops first, so that no sheet is put up while the client is being reset. The base
    // class is taken down last, the reverse of SetUp().
    void TearDown() override
    {
        StoreSignInSheet::stopFollowing();
        PPSDKManager_Linux::getInstance()->reset();
        std::filesystem::remove(StorePlatformClient::sessionPath());
        unsetenv("E2D_STORE_SIGNIN_SHEET");
        GameSettings::purge();
        AccountsFixture::TearDown();
    }

    // A launch: the platform's set-up, the bridge's answer to a token it delivers, then the
    // first frame; the sheet it shows, if any.
    e2d::RefPtr<StoreSignInSheet> launch()
    {
        PPSDKManager_Linux::getInstance()->initSDK();
        settle();
        frame();
        // The reference lets a test go on reading the sheet after it has left its scene. It is
        // null when no sheet came up, which some tests expect.
        return e2d::RefPtr<StoreSignInSheet>(StoreSignInSheet::shown());
    }
    // Sends a touch at a position instead of pressing a known button, so whatever lies on top at
    // that point receives it. The tests of what reaches the screen beneath depend on this.
    void tapAt(const e2d::Vec2& at)
    {
        touch("begin", at.x, at.y);
        touch("end", at.x, at.y);
    }
    // Taps the sheet's sign-in and waits for the answer.
    void signIn(StoreSignInSheet* sheet)
    {
        tapAt(sheet->signInButtonCentre());
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run.
        ASSERT_TRUE(main.runUntil([] { return !StoreSignInSheet::isWaiting(); }));
        frame();
    }
    static bool sessionKept() { return std::filesystem::exists(StorePlatformClient::sessionPath()); }
    // Null while signed out, so a test that goes on to compare the text first checks that there is
    // one.
    static const char* userId() { return PPSDKManager_Linux::getInstance()->GetUserIDSel(); }
};

TEST(StoreSignInReplies, OnlyASignedInObjectWithAPrintableTokenGivesOne)
{
    using Reply = storeplatform::SignInReply::Outcome;
    // A token counts only with the result "signedIn", and it must be a non-empty string of
    // printable ASCII without spaces. Member order and extra members do not matter. A refusal
    // stays a refusal even with a token beside it, and "st-3" is dropped. A signed-in object
    // inside an array is not accepted.
    const struct {
        const char* body;
        Reply outcome;
        const char* token;
    } cases[] = {
        {R"({"result":"signedIn","token":"st-1"})", Reply::Token, "st-1"},
        {R"({"token":"st-2","result":"signedIn","extra":[1]})", Reply::Token, "st-2"},
        {R"({"result":"refused","token":"st-3"})", Reply::Refused, ""},
        {R"({"result":"signedIn"})", Reply::Unreadable, ""},
        {R"({"result":"signedIn","token":""})", Reply::Unreadable, ""},
        {R"({"result":"signedIn","token":"two words"})", Reply::Unreadable, ""},
        {R"({"result":"signedIn","token":"\u00e9"})", Reply::Unreadable, ""},
        {R"({"result":"signedIn","token":7})", Reply::Unreadable, ""},
        {R"({"result":"ok","token":"st-4"})", Reply::Unreadable, ""},
        {R"({"result":1})", Reply::Unreadable, ""},
        {R"([{"result":"signedIn","token":"st-5"}])", Reply::Unreadable, ""},
        {R"({"result":{"a":{"b":1}}})", Reply::Unreadable, ""},
        {"<html>busy</html>", Reply::Unreadable, ""},
        {"", Reply::Unreadable, ""},
    };
    for (const auto& c : cases) {
        const storeplatform::SignInReply reply = storeplatform::readSignInReply(c.body, std::strlen(c.body));
        EXPECT_EQ(reply.outcome, c.outcome) << c.body;
        EXPECT_EQ(reply.token, c.token) << c.body;
        // The reason is filled in exactly when the reply is unreadable; a plain refusal leaves it
        // empty.
        EXPECT_EQ(reply.why.empty(), c.outcome != Reply::Unreadable) << c.body;
    }
    // One byte over the limit and otherwise well formed, so the length alone makes this reply
    // unreadable.
    const std::string longToken(storeplatform::kMaxTokenBytes + 1, 'a');
    const std::string body = R"({"result":"signedIn","token":")" + longToken + "\"}";
    EXPECT_EQ(storeplatform::readSignInReply(body.data(), body.size()).outcome, Reply::Unreadable);
    // A quote typed into the account must be escaped, or it would end the JSON string early: a"b
    // is sent as a\"b.
    EXPECT_EQ(storeplatform::signInBody("a\"b", "p"), R"({"account":"a\"b","password":"p"})");
}

TEST_F(StoreSignInSheetTest, AnAccountSignInIsConfirmedKeptSealedAndTheNextLaunchSignsInByItself)
{
    e2d::RefPtr<StoreSignInSheet> sheet = launch();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getParent(), static_cast<e2d::Node*>(scene));
    EXPECT_EQ(userId(), nullptr);
    type(sheet->accountField(), "ann");
    type(sheet->passwordField(), "s3cret");
    // Capturing starts after the typing and covers the press and the answer. The log is used below
    // as failure text and is then searched for the token and the password.
    e2dtest::CapturedOutput output;
    signIn(sheet.get());
    const std::string log = output.take();

    ASSERT_NE(userId(), nullptr) << log;
    EXPECT_STREQ(userId(), "101");
    EXPECT_STREQ(PPSDKManager_Linux::getInstance()->GetUserNameSel(), "Ann");
    // The sheet says it for a moment, its buttons still, then goes.
    EXPECT_EQ(StoreSignInSheet::shown(), sheet.get());
    EXPECT_TRUE(sheet->saysSignedIn());
    EXPECT_EQ(sheet->message(), "登录成功");
    // Both buttons are pressed while the sheet shows its success message. The checks below prove
    // that the first press sent no second request and that the second did not undo the sign-in.
    tapAt(sheet->signInButtonCentre());
    tapAt(sheet->cancelButtonCentre());
    // 0.9 seconds and then 0.2 more bracket the sheet's stay: it must still be up at 0.9 and gone
    // by 1.1.
    frames(0.9f);
    EXPECT_EQ(StoreSignInSheet::shown(), sheet.get());
    frames(0.2f);
    EXPECT_EQ(StoreSignInSheet::shown(), nullptr);
    EXPECT_EQ(sheet->getParent(), nullptr);
    // One more frame gives the scene following a chance to bring up a new sheet, which must not
    // happen once signed in.
    frame();
    EXPECT_EQ(StoreSignInSheet::shown(), nullptr) << "no sheet asks again";
    EXPECT_STREQ(userId(), "101") << "a press on the saying sheet changes nothing";
    ASSERT_EQ(server->issuedTokens().size(), 1u);
    const std::string token = server->issuedTokens()[0];
    ASSERT_EQ(sent(storeplatform::kSignInPath).size(), 1u);
    EXPECT_EQ(sent(storeplatform::kSignInPath)[0].body, R"({"account":"ann","password":"s3cret"})");
    ASSERT_EQ(sent(usercentre::kBridgeLoginPath).size(), 1u);
    // The token the sign-in service issued goes on to the account bridge unchanged as sid. The
    // user id comes only after the bridge has confirmed it.
    EXPECT_EQ(sent(usercentre::kBridgeLoginPath)[0].query, "sid=" + token);
    for (const std::string& secret : {token, std::string("s3cret")})
        EXPECT_EQ(log.find(secret), std::string::npos) << log;

    // Kept for the owner only, and not as it was typed or answered.
    ASSERT_TRUE(sessionKept());
    struct stat info { };
    ASSERT_EQ(stat(StorePlatformClient::sessionPath().c_str(), &info), 0);
    // The mask drops the file-type bits that st_mode also carries. What remains must be read and
    // write for the owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string stored = fileBytes(StorePlatformClient::sessionPath());
    for (const std::string& secret : {token, std::string("s3cret"), std::string("ann")})
        EXPECT_EQ(stored.find(secret), std::string::npos);

    // The next launch: no sheet, the same token confirmed again.
    PPSDKManager_Linux::getInstance()->reset();
    EXPECT_EQ(launch().get(), nullptr);
    EXPECT_STREQ(userId(), "101");
    ASSERT_EQ(sent(usercentre::kBridgeLoginPath).size(), 2u);
    EXPECT_EQ(sent(usercentre::kBridgeLoginPath)[1].query, "sid=" + token);
    // Still the single request of the first launch: the kept token goes straight to the bridge and
    // the password is not sent again.
    EXPECT_EQ(sent(storeplatform::kSignInPath).size(), 1u);
}

TEST_F(StoreSignInSheetTest, BadInputSaysSoOnTheSheetAndInTheLogAndKeepsNothing)
{
    // The bridge knows this token but gives it a status one above the confirmed one, so the
    // refusal comes from the status and not from an unknown token.
    server->addBridgeToken("unconfirmed", usercentre::kBridgeStatusConfirmed + 1, "Bo", "102");
    // Each row pairs what the player is told, through outcome, with what the log says, through
    // logLine. Only the last row names a faultPath; the others leave it null, which puts their
    // fault on the sign-in service.
    const struct {
        const char* what;
        const char* account;
        const char* password;
        const char* token;
        Fault fault;
        const char* platformUrl; // another address of the sign-in service; null: the server's
        Outcome outcome;
        const char* logLine;
        const char* faultPath = nullptr; // null: the sign-in service's
    } cases[] = {
        {"a wrong password", "ann", "wrong", "", Fault::None, nullptr, Outcome::Refused, "was refused"},
        {"an unknown account", "bo", "s3cret", "", Fault::None, nullptr, Outcome::Refused, "was refused"},
        {"no server", "ann", "s3cret", "", Fault::None, "http://127.0.0.1:1/", Outcome::Unreachable,
            "cannot be reached"},
        {"a slow server", "ann", "s3cret", "", Fault::HoldReply, nullptr, Outcome::TooSlow, "did not answer within"},
        {"an answer that is no JSON", "ann", "s3cret", "", Fault::NotJson, nullptr, Outcome::Unreadable,
            "cannot be used"},
        {"an array", "ann", "s3cret", "", Fault::Array, nullptr, Outcome::Unreadable, "cannot be used"},
        {"an empty object", "ann", "s3cret", "", Fault::EmptyObject, nullptr, Outcome::Unreadable, "cannot be used"},
        {"an oversized answer", "ann", "s3cret", "", Fault::OversizedBody, nullptr, Outcome::Unreadable,
            "cannot be used"},
        {"a malformed token", "", "", "two words", Fault::None, nullptr, Outcome::Unreadable, "is malformed"},
        {"a token the bridge refuses", "", "", "unconfirmed", Fault::None, nullptr, Outcome::NotConfirmed,
            "was not confirmed"},
        {"an oversized answer of the account bridge", "", "", "unconfirmed", Fault::OversizedBody, nullptr,
            Outcome::NotConfirmed, "the account bridge's answer was refused as too large (over 262144 bytes)",
            usercentre::kBridgeLoginPath},
    };
    // One launch and one sheet serve all the rows, so each failure must also leave the sheet ready
    // for another try.
    e2d::RefPtr<StoreSignInSheet> sheet = launch();
    ASSERT_NE(sheet, nullptr);
    for (const auto& c : cases) {
        // Only the held reply is meant to run out of time: a short limit for every case made a
        // loaded machine's slow answers fail as too slow.
        StorePlatformClient::getInstance()->setSignInTimeoutMsForTesting(
            c.fault == Fault::HoldReply ? 300 : StorePlatformClient::kSignInTimeoutMs);
        server->setFault(c.faultPath ? c.faultPath : storeplatform::kSignInPath, c.fault);
        if (c.platformUrl)
            setenv("E2D_STORE_PLATFORM_URL", c.platformUrl, 1);
        // All three fields are typed afresh in each row, so that an account or token from the row
        // before cannot decide this one.
        type(sheet->accountField(), c.account);
        type(sheet->passwordField(), c.password);
        type(sheet->tokenField(), c.token);
        e2dtest::CapturedOutput output;
        signIn(sheet.get());
        const std::string log = output.take();
        // The held answer is let go, the faults are cleared and the service address that a row may
        // have replaced is put back, so that the next row starts from a working server.
        server->releaseHeldReplies();
        server->clearFaults();
        server.pointSettingsHere();

        EXPECT_EQ(sheet->message(), StorePlatformClient::describe(c.outcome)) << c.what;
        // Exactly one line: a failure that goes unlogged and one logged twice both fail here.
        EXPECT_EQ(linesWith(log, c.logLine), 1) << c.what << ":\n" << log;
        EXPECT_EQ(log.find("s3cret"), std::string::npos) << c.what;
        EXPECT_EQ(StoreSignInSheet::shown(), sheet.get()) << c.what;
        // A failed try is not a cancel: the client goes on waiting for a sign-in and the sheet
        // stays up.
        EXPECT_TRUE(StorePlatformClient::getInstance()->isAwaitingSignIn()) << c.what;
        EXPECT_EQ(userId(), nullptr) << c.what;
        EXPECT_FALSE(sessionKept()) << c.what;
    }
    // After all that the sheet still signs in.
    type(sheet->accountField(), "ann");
    type(sheet->passwordField(), "s3cret");
    // The field still holds the last row's "unconfirmed" token, so it is typed over before the
    // account is tried.
    type(sheet->tokenField(), "");
    signIn(sheet.get());
    EXPECT_STREQ(userId(), "101");
    EXPECT_TRUE(sessionKept());
}

TEST_F(StoreSignInSheetTest, TheSheetTakesEveryTouchFollowsTheScenesAndACancelPlaysOnSignedOut)
{
    // This layer is added before the launch, so the sheet comes up above it. A count of 0 then
    // shows that the sheet takes taps on its button and elsewhere alike.
    auto* beneath = TouchedLayer::make();
    scene->addChild(beneath);
    e2d::RefPtr<StoreSignInSheet> sheet = launch();
    ASSERT_NE(sheet, nullptr);
    tapAt(e2d::Vec2(100, 100));
    tapAt(sheet->signInButtonCentre()); // nothing typed: nothing sent
    EXPECT_EQ(beneath->touches, 0);
    EXPECT_EQ(sheet->message(), "请输入账号和密码，或者令牌");
    EXPECT_TRUE(sent(storeplatform::kSignInPath).empty());

    // A new screen: a sheet comes up on it with what was typed and said.
    type(sheet->accountField(), "ann");
    type(sheet->passwordField(), "s3");
    e2d::Scene* next = e2d::Scene::create();
    // The new scene is not running as soon as this returns, so frames are run before looking for
    // the sheet on it.
    director->replaceScene(next);
    frame();
    frame();
    EXPECT_EQ(sheet->getParent(), nullptr);
    // The sheet on the new scene is fetched again, as the one held so far has lost its parent. The
    // fields and the message are then compared with what was left on the old one.
    sheet = StoreSignInSheet::shown();
    ASSERT_NE(sheet.get(), nullptr);
    EXPECT_EQ(sheet->getParent(), static_cast<e2d::Node*>(next));
    EXPECT_STREQ(sheet->accountField()->getText(), "ann");
    EXPECT_STREQ(sheet->passwordField()->getText(), "s3");
    EXPECT_EQ(sheet->message(), "请输入账号和密码，或者令牌");

    e2dtest::CapturedOutput output;
    tapAt(sheet->cancelButtonCentre());
    frame();
    // A second cancel, after the button has already cancelled, must do nothing. The count of one
    // log line below covers both.
    StorePlatformClient::getInstance()->cancelSignIn();
    const std::string log = output.take();
    EXPECT_EQ(StoreSignInSheet::shown(), nullptr);
    EXPECT_EQ(sheet->getParent(), nullptr);
    EXPECT_FALSE(StorePlatformClient::getInstance()->isAwaitingSignIn());
    EXPECT_EQ(linesWith(log, "store platform: the sign-in was cancelled; playing signed out"), 1) << log;
    EXPECT_EQ(userId(), nullptr);
    EXPECT_FALSE(sessionKept());
}

// Two launches in one test. The first has the sheet switched off and no token, and the game starts
// signed out without waiting. The second has a token in the settings, which the bridge confirms as
// user 103.
TEST_F(StoreSignInSheetTest, WithTheSheetTurnedOffOrATokenSetNoSheetAsks)
{
    setenv("E2D_STORE_SIGNIN_SHEET", "0", 1);
    GameSettings::purge();
    EXPECT_EQ(launch().get(), nullptr);
    EXPECT_FALSE(StorePlatformClient::getInstance()->isAwaitingSignIn());
    EXPECT_EQ(userId(), nullptr);

    unsetenv("E2D_STORE_SIGNIN_SHEET");
    server->addBridgeToken("tok-set", usercentre::kBridgeStatusConfirmed, "Cy", "103");
    setenv("E2D_STORE_SIGNIN_TOKEN", "tok-set", 1);
    // The settings are purged after the environment has changed and the client is reset, so that
    // the second launch reads the new token and not the state of the first.
    GameSettings::purge();
    PPSDKManager_Linux::getInstance()->reset();
    EXPECT_EQ(launch().get(), nullptr);
    EXPECT_STREQ(userId(), "103");
    // A token of the settings is the player's own: the client keeps no copy of it.
    EXPECT_FALSE(sessionKept());
    // TearDown() clears the sheet's variable but not this one, so the test removes it itself.
    unsetenv("E2D_STORE_SIGNIN_TOKEN");
}

} // namespace

// The sheet opened at a first launch over the opening comic: the comic's timeline waits under
// it, so each page still comes in turn after 取消, and the cancel's tap does not end the comic.
TEST_F(StoreSignInSheetTest, TheOpeningComicWaitsUnderTheSheetAndShowsEveryPageAfterIt)
{
    int loadingScenes = 0;
    // Stands in for the scene that follows the comic. The count tells whether the comic was ended,
    // and the empty scene spares the test the real loading.
    Cartoon_startLayer::setLoadingSceneMaker([&loadingScenes]() -> e2d::Scene* {
        ++loadingScenes;
        return e2d::Scene::create();
    });
    auto* comic = dynamic_cast<Cartoon_startLayer*>(screens::openScreenFile("Cartoon_start2.sbi"));
    ASSERT_NE(comic, nullptr);
    scene->addChild(comic);
    std::vector<e2d::Node*> pages;
    // Pages are recognised by being fully transparent, which works only now, before the comic has
    // run a frame. Children are visited in order, so pages[0] is the first to be shown.
    for (e2d::Node* child : comic->getChildren())
        if (child->getOpacity() == 0)
            pages.push_back(child);
    ASSERT_EQ(pages.size(), 3u) << "the first frame shows no page yet";
    // The page a player reads: the last one fully drawn with none coming in over it.
    auto pageOnTop = [&pages]() {
        // Walks from the last page to the first and stops at the first one that is not fully
        // hidden. Opacities 255, 255, 0 give page 2, while 255, 120, 0 give 0, because the second
        // page is still fading in over the first.
        for (int n = static_cast<int>(pages.size()) - 1; n >= 0; --n) {
            if (pages[n]->getOpacity() == 255)
                return n + 1;
            if (pages[n]->getOpacity() > 0)
                return 0;
        }
        return 0;
    };

    e2d::RefPtr<StoreSignInSheet> sheet = launch();
    ASSERT_NE(sheet, nullptr);
    // Longer than the 7 seconds in which all three pages appear further down, so a timeline
    // running under the sheet would have shown them by now.
    frames(12.0f);
    // Up to 40 of 255 is allowed, not exactly 0, as the first page may have begun to fade in
    // before the sheet came up.
    EXPECT_LE(pages[0]->getOpacity(), 40) << "the first page has not come in beneath the sheet";
    EXPECT_EQ(pages[1]->getOpacity(), 0);
    EXPECT_EQ(pages[2]->getOpacity(), 0);

    tapAt(sheet->cancelButtonCentre());
    frame();
    ASSERT_EQ(StoreSignInSheet::shown(), nullptr);
    std::vector<int> seen;
    // 420 frames, which is 7 seconds at 60 frames a second.
    for (int n = 0; n < 60 * 7; ++n) {
        frame();
        const int page = pageOnTop();
        // Records a page only when it differs from the last one and skips the 0 of a fade, so 1,
        // 1, 0, 2, 2 becomes 1, 2. A page left out or shown again would change the list.
        if (page != 0 && (seen.empty() || seen.back() != page))
            seen.push_back(page);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(loadingScenes, 0) << "the tap on 取消 was the sheet's";
    EXPECT_EQ(comic->getParent(), static_cast<e2d::Node*>(scene));
    // The maker refers to loadingScenes, a local of this test, so it is taken out before that
    // variable goes.
    Cartoon_startLayer::setLoadingSceneMaker(nullptr);
}
