// Every wait the account screens arm, run out on the test's clock with the server holding its
// reply: each ends with its words at its limit, leaves nothing awaited, lets its button send
// again, and drops the reply that comes after it.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AccountScreenTaps.h"
#include "AccountsFixture.h"
#include "accounts/AccountAlert.h"
#include "accounts/AddFriendViewController.h"
#include "accounts/LoginViewController.h"
#include "accounts/QL_RankInfo.h"
#include "accounts/RankViewController.h"
#include "accounts/RegistrationViewController.h"
#include "accounts/TimedWait.h"
#include "accounts/UserCenterLoginLayer.h"
#include "accounts/UserCenterRegisterLayer.h"
#include "accounts/UserCentreProtocol.h"
#include "data/GameSettings.h"
#include "linux/PPSDKManager_Linux.h"
#include "linux/QLSDK_Linux.h"
#include "linux/StorePlatformClient.h"
#include "linux/StorePlatformProtocol.h"
#include "linux/StoreSignInSheet.h"
#include "toolkit/PresentedScreen.h"

namespace {

using accountscreens::alerts;
using accountscreens::tapOn;
using usercentreserver::Fault;

// Checks by table that a request left unanswered ends on its own and leaves its screen usable. The
// helpers open a screen and keep it in rank, screen, dialog or sheet, where a row's small
// functions find it: they arm the wait, tell whether it still runs and list what was said. One
// loop takes the rows through the same stages: reset, hold the reply, press, run frames past the
// limit, release the reply, press again. Sign-in records and the session file outlive a row, so
// the order of reset and cleanup matters.
class AccountWaitsTest : public accountstest::AccountsFixture {
protected:
    void SetUp() override
    {
        // The base goes first because it gives the client its usual time-outs, 5000 and 2000; the
        // longer one set next would be overwritten if it came earlier.
        AccountsFixture::SetUp();
        // A held reply waits for its release, not for the transfer's time-out of the tests.
        e2d::network::HttpClient::getInstance()->setTimeoutsInMillisecondsForTesting(5000, 60000);
        // A token in the environment would let initSDK start the bridge by itself, while the
        // sheet's rows need a launch with nobody signed in.
        unsetenv("E2D_STORE_SIGNIN_TOKEN");
        unsetenv("E2D_STORE_SIGNIN_SHEET");
        GameSettings::purge();
        PPSDKManager_Linux::getInstance()->reset();
        std::filesystem::remove(StorePlatformClient::sessionPath());
        QL_RankInfo::destroyInstance();
    }
    void TearDown() override
    {
        // The screens and the platform are put away while the HTTP client and the server still
        // exist; the base's TearDown, called last, destroys the one and stops the other.
        PresentedScreen::dismissAll();
        StoreSignInSheet::stopFollowing();
        PPSDKManager_Linux::getInstance()->reset();
        StorePlatformClient::getInstance()->reset();
        std::filesystem::remove(StorePlatformClient::sessionPath());
        GameSettings::purge();
        QL_RankInfo::destroyInstance();
        AccountsFixture::TearDown();
    }

    // Dismisses the alerts and leaves the other screens presented. It is needed before a tap,
    // since tapOn looks for its member in the front screen and would search the alert in place of
    // the screen below it.
    static void closeAlerts()
    {
        for (PresentedScreen* screen : PresentedScreen::presentedScreens())
            if (auto* alert = dynamic_cast<AccountAlert*>(screen))
                alert->dismiss();
    }
    // Null when the front screen is of another class or when there is none, because dynamic_cast
    // passes null through.
    template <class T> T* front() { return dynamic_cast<T*>(PresentedScreen::front()); }
    // The ranking, and the screen its button opens, held as the row's screen.
    template <class T> T* openFromRank(const char* button)
    {
        if (!openRank())
            return nullptr;
        // A failed assertion inside tapOn leaves only tapOn. The cast below then finds no T, and
        // the caller's own ASSERT_NE on the null result stops the row.
        tapOn(button);
        T* opened = front<T>();
        screen = opened;
        return opened;
    }
    RankViewController* openRank()
    {
        // Takes whatever screen the call put in front, so rank is null when that is not the
        // ranking.
        QLSDK_Linux::getInstance()->openRankView(nullptr);
        rank = front<RankViewController>();
        return rank.get();
    }
    // The dialog over the lobby with a number and a password typed.
    template <class T> T* openDialog(const char* file)
    {
        // The number and the password are those the loop gives Ann on the server, so a late
        // sign-in reply that was acted on would show in the login state.
        T* opened = openOverLobby<T>(file);
        if (opened) {
            type(opened->getPhoneEditBox(), "13800000000");
            type(opened->getPasswordEditBox(), "secret1");
        }
        return opened;
    }

    // The store's sign-in sheet of a launch with nobody signed in.
    bool openSheet()
    {
        // Following is switched on before the launch, and the sheet is looked up only after the
        // answers and a frame have run. Without a sheet the helper returns false, which the rows
        // assert on.
        StoreSignInSheet::followScenes();
        PPSDKManager_Linux::getInstance()->initSDK();
        settle();
        frame();
        sheet = StoreSignInSheet::shown();
        return sheet != nullptr;
    }
    void pressSheetSignIn()
    {
        // Needs the sheet that openSheet stored. Begin and end fall on the same point, which makes
        // a plain press.
        const e2d::Vec2 at = sheet->signInButtonCentre();
        touch("begin", at.x, at.y);
        touch("end", at.x, at.y);
    }

    // Counted references, so a row can still ask a screen for its state after it was dismissed.
    // The loop clears all four between rows.
    e2d::RefPtr<RankViewController> rank;
    e2d::RefPtr<PresentedScreen> screen;
    e2d::RefPtr<UserCentreDialog> dialog;
    e2d::RefPtr<StoreSignInSheet> sheet;
};

// One row per screen and request that arms a wait; every wait of the list has a row.
TEST_F(AccountWaitsTest, EveryWaitEndsAtItsLimitWithItsWordsAndTheScreenIsUsableAgain)
{
    // Either sign counts as waiting, so the wait is over only when the sending flag is down and no
    // child tagged 98 is left.
    const auto dialogWaits = [this] { return dialog->isSending() || !childrenTagged(dialog.get(), 98).empty(); };
    // Lock and spinner are asked of the sign-in and registration screens. For the add-friend
    // screen and the ranking, locked stays false and the number of awaited requests decides alone.
    // The row's arm must have stored a StoryboardScreen in screen before this is called.
    const auto storyboardWaits = [this] {
        auto* s = dynamic_cast<StoryboardScreen*>(screen.get());
        bool locked = false;
        if (auto* login = dynamic_cast<LoginViewController*>(s))
            locked = login->isLock() || login->isSpinning();
        if (auto* registration = dynamic_cast<RegistrationViewController*>(s))
            locked = registration->isLock() || registration->isSpinning();
        return locked || s->requestsAwaited() > 0;
    };
    // Two separate records tell of a sign-in: the screens opened from the ranking are checked
    // against QL_RankInfo, the dialogs over the lobby against GameConfig. The loop resets both.
    const auto qlSignedIn = [] { return QL_RankInfo::getInstance()->isSignedIn(); };
    const auto signedIn = [] { return GameConfig::getInstance()->getUserCenterLoginState() == GameConfig::kSignedIn; };
    const auto alertSaid = [] { return alerts(); };
    const auto sheetWaits = [] { return StoreSignInSheet::isWaiting(); };
    // The sheet says its words in its message line.
    const auto sheetSaid = [this](const TimedWait& wait) {
        // The returned function outlives this call and keeps only a reference to wait, so it must
        // be given an object that lasts, as the accountwaits constants do.
        return [this, &wait] {
            const std::string shown = sheet->message();
            // Any other message counts as nothing said, so the result compares like a list of
            // alerts: empty before the limit, one entry after it.
            return shown == wait.words ? std::vector<std::string>{shown} : std::vector<std::string>{};
        };
    };
    const auto platformSignedIn = [] { return PPSDKManager_Linux::getInstance()->GetUserIDSel() != nullptr; };
    const struct {
        const char* screen;
        const TimedWait* wait;
        const char* path;          // the endpoint whose reply is held
        std::function<void()> arm; // opens the screen and presses its button
        std::function<void()> pressAgain;
        std::function<bool()> waiting;
        std::function<std::vector<std::string>()> said;
        std::function<bool()> lateReplyActed;
    } rows[] = {
        {"the sign-in dialog", &accountwaits::kScreenRequest, usercentre::kLoginPath,
            [&] {
                dialog = openDialog<UserCenterLoginLayer>("user_login.sbi");
                ASSERT_NE(dialog, nullptr);
                tap(static_cast<UserCenterLoginLayer*>(dialog.get())->loginBtn);
            },
            [&] {
                auto* login = static_cast<UserCenterLoginLayer*>(dialog.get());
                // The end of the wait must have put the button back among the registered ones, not
                // just cleared the sending state.
                EXPECT_TRUE(isRegistered(login->loginBtn));
                tap(login->loginBtn);
            },
            dialogWaits, alertSaid, signedIn},
        {"the registration dialog", &accountwaits::kScreenRequest, usercentre::kRegisterPath,
            [&] {
                dialog = openDialog<UserCenterRegisterLayer>("user_register.sbi");
                ASSERT_NE(dialog, nullptr);
                tap(dialog->registerBtn);
            },
            [&] {
                EXPECT_TRUE(isRegistered(dialog->registerBtn));
                tap(dialog->registerBtn);
            },
            dialogWaits, alertSaid, signedIn},
        {"the sign-in screen", &accountwaits::kScreenRequest, usercentre::kLoginPath,
            [&] {
                // The name loginSelector is used on two screens: here it is the ranking's button
                // that opens the sign-in screen, and after the fields are filled it is that
                // screen's own button, which sends.
                auto* login = openFromRank<LoginViewController>("loginSelector");
                ASSERT_NE(login, nullptr);
                login->usernameField()->setText("13800000000");
                login->userpasswordField()->setText("secret1");
                tapOn("loginSelector");
            },
            [] { tapOn("loginSelector"); }, storyboardWaits, alertSaid, qlSignedIn},
        {"the registration screen's code", &accountwaits::kScreenRequest, usercentre::kSendSmsPath,
            [&] {
                auto* registration = openFromRank<RegistrationViewController>("registrationSelector");
                ASSERT_NE(registration, nullptr);
                registration->userNameTextField()->setText("13900000000");
                tapOn("getCAPTCHASelector");
            },
            [] { tapOn("getCAPTCHASelector"); }, storyboardWaits, alertSaid,
            // A code taken from the late reply would let this registration go.
            [&] {
                // The alert with the wait's words is still in front and has to go before tapOn can
                // reach the screen. The loop has already compared what was said, so alerts closed
                // or raised here do not disturb that check.
                closeAlerts();
                auto* registration = static_cast<RegistrationViewController*>(screen.get());
                // Shows that the server did issue a code. If the registration below is not sent,
                // the screen dropped the reply; it was not missing.
                EXPECT_FALSE(server->smsCodeOf("13900000000").empty());
                registration->userPasswardTextField()->setText("secret1");
                registration->smsCheckTextField()->setText(server->smsCodeOf("13900000000"));
                tapOn("registrationSelector");
                const bool sent = registration->isLock();
                closeAlerts();
                return sent;
            }},
        {"the registration screen", &accountwaits::kScreenRequest, usercentre::kRegisterPath,
            [&] {
                auto* registration = openFromRank<RegistrationViewController>("registrationSelector");
                ASSERT_NE(registration, nullptr);
                registration->userNameTextField()->setText("13900000000");
                registration->userPasswardTextField()->setText("secret1");
                tapOn("getCAPTCHASelector");
                // Only the registration endpoint is held in this row, so the code's request is
                // answered, and settle brings that answer in before the code is typed.
                settle();
                registration->smsCheckTextField()->setText(server->smsCodeOf("13900000000"));
                tapOn("registrationSelector");
            },
            [] { tapOn("registrationSelector"); }, storyboardWaits, alertSaid, qlSignedIn},
        {"the add-friend screen", &accountwaits::kScreenRequest, usercentre::kAddFriendPath,
            [&] {
                // Signs Ann in by hand, without a request. The number to add is Bo's, a user of
                // the server whom the loop does not make her friend, so a reply that was taken
                // would succeed and close the screen.
                QL_RankInfo::getInstance()->setLogState("1");
                QL_RankInfo::getInstance()->setUserInfoDic({{"UserPhoneNum", "13800000000"}});
                ASSERT_NE(openRank(), nullptr);
                rank->didSelectRow(1, 0);
                auto* add = front<AddFriendViewController>();
                ASSERT_NE(add, nullptr);
                screen = add;
                add->friendsPhoneNumber()->setText("13800000001");
                tapOn("sendFriendInviteSelector");
            },
            [] { tapOn("sendFriendInviteSelector"); }, storyboardWaits, alertSaid,
            [&] { return !screen->isPresented(); }},
        {"the ranking's friend list", &accountwaits::kScreenRequest, usercentre::kGetFriendsPath,
            [&] {
                QL_RankInfo::getInstance()->setLogState("1");
                QL_RankInfo::getInstance()->setUserInfoDic({{"UserPhoneNum", "13800000000"}});
                ASSERT_NE(openRank(), nullptr);
                // The ranking is itself the screen under test, so storyboardWaits is pointed at
                // it. The loop makes Cy a friend of Ann, which would fill the friend array if the
                // late reply were taken.
                screen = rank.get();
                rank->requestFriendList();
            },
            [&] { rank->requestFriendList(); }, storyboardWaits, alertSaid,
            [&] { return !QL_RankInfo::getInstance()->gameFriendsArray().empty(); }},
        {"the store sheet's account sign-in", &accountwaits::kStoreSignIn, storeplatform::kSignInPath,
            [&] {
                ASSERT_TRUE(openSheet());
                // Account and password match the store account the loop adds, so a reply in time
                // could have signed in.
                type(sheet->accountField(), "ann");
                type(sheet->passwordField(), "s3cret");
                pressSheetSignIn();
            },
            [&] { pressSheetSignIn(); }, sheetWaits, sheetSaid(accountwaits::kStoreSignIn), platformSignedIn},
        {"the store sheet's account bridge", &accountwaits::kBridge, usercentre::kBridgeLoginPath,
            [&] {
                ASSERT_TRUE(openSheet());
                // With a token in place of an account, the press goes to the bridge's endpoint,
                // the one this row holds.
                type(sheet->tokenField(), "tok-1");
                pressSheetSignIn();
            },
            [&] { pressSheetSignIn(); }, sheetWaits, sheetSaid(accountwaits::kBridge), platformSignedIn},
    };
    // Collects the addresses of the waits used, to compare with accountwaits::kAll at the end, so
    // the rows must point at the list's own objects and not at copies.
    std::set<const TimedWait*> covered;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.screen);
        covered.insert(row.wait);
        PresentedScreen::dismissAll();
        // Old faults go before this row's fault is set, so that only its endpoint holds a reply;
        // other requests, settle's among them, are still answered.
        server->clearFaults();
        QL_RankInfo::destroyInstance();
        GameConfig::getInstance()->setUserCenterLoginState(GameConfig::kSignedOut);
        server->addUser("13800000000", "secret1", "Ann");
        server->addUser("13800000001", "secret2", "Bo");
        server->addUser("13800000002", "secret3", "Cy");
        server->addBridgeToken("tok-1", usercentre::kBridgeStatusConfirmed, "Ann", "123");
        server->addStoreAccount("ann", "s3cret", "Ann", "101");
        server->makeFriends("13800000000", "13800000002");
        server->setFault(row.path, Fault::HoldReply);
        row.arm();
        // An ASSERT inside arm leaves only the lambda, so the loop has to ask for the failure here
        // and stop.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(row.waiting()) << "the press arms the wait";
        // Whatever the arming itself said is the base line, so the check after the limit sees just
        // what the wait added.
        const std::vector<std::string> before = row.said();

        // With a limit of 10 seconds this runs to 9.7, where the wait must still stand, and the
        // 0.5 after it to 10.2, where it must be over.
        frames(row.wait->seconds - 0.3f);
        EXPECT_TRUE(row.waiting()) << "not before its limit";
        EXPECT_EQ(row.said(), before);
        frames(0.5f);
        EXPECT_FALSE(row.waiting()) << "nothing awaited after its limit";
        std::vector<std::string> words = before;
        words.push_back(row.wait->words);
        EXPECT_EQ(row.said(), words) << "its words, once";

        // The held reply, released now, comes after the wait and acts on nothing.
        server->clearFaults();
        // The fault was cleared first, so the request sent again later is not held. The answer to
        // settle's own request comes behind the released one, so the late reply has run before the
        // checks.
        server->releaseHeldReplies();
        settle();
        EXPECT_EQ(row.said(), words) << "nothing said of the late reply";
        EXPECT_FALSE(row.lateReplyActed());

        // The same button sends again, and its answer is taken.
        const size_t sentBefore = sent(row.path).size();
        closeAlerts();
        frame();
        row.pressAgain();
        frame();
        settle();
        // Exactly one more request: a dead button and a button that sends twice both fail.
        EXPECT_EQ(sent(row.path).size(), sentBefore + 1) << "the button sends again";
        // What that answer asked in turn (a signed-in screen's friend list, the sheet's bridge)
        // ends before the next row.
        settle();
        EXPECT_FALSE(row.waiting());
        dialog = nullptr;
        screen = nullptr;
        rank = nullptr;
        // Set only by the two rows of the store sheet. Their second press can sign somebody in, so
        // the platform, the client and the session file are all put back.
        if (sheet) {
            // The next launch finds nobody signed in again.
            sheet->removeFromParent();
            StoreSignInSheet::stopFollowing();
            PPSDKManager_Linux::getInstance()->reset();
            StorePlatformClient::getInstance()->reset();
            std::filesystem::remove(StorePlatformClient::sessionPath());
        }
        sheet = nullptr;
    }
    // A wait added to kAll without a row fails here by name. The seven rows that share
    // kScreenRequest make a single entry in the set.
    for (const TimedWait* wait : accountwaits::kAll)
        EXPECT_GE(covered.count(wait), 1u) << "a wait of the list without its row: " << wait->name;
}

} // namespace
