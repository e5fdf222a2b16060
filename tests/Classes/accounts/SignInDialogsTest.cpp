// The sign-in and registration dialogs over a lobby, against the user-centre stand-in.
#include "AccountsFixture.h"
#include "accounts/AccountAlert.h"
#include "accounts/TimedWait.h"
#include "accounts/UserCenterLoginLayer.h"
#include "accounts/UserCenterRegisterLayer.h"
#include "network/HttpClient.h"
#include "toolkit/LoadingMaskLayer.h"
#include "toolkit/MD5.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/PresentedScreen.h"
#include "versus/LostConnectLayer.h"

namespace {

using usercentreserver::Fault;

// These tests drive a dialog the way a player does: open it over the lobby, fill the fields,
// press, then let settle() run the exchange. The result is read from three places: the requests
// the server recorded, the sign-in state and id the client keeps, and the lobby's counters of
// friend-list requests and returned buttons.
class SignInDialogsTest : public accountstest::AccountsFixture {
protected:
    // Types the number and password that the tests register with the server as a valid account.
    // Returns null when the dialog did not open, so callers assert on it before use.
    UserCenterLoginLayer* openSignIn()
    {
        auto* dialog = openOverLobby<UserCenterLoginLayer>("user_login.sbi");
        if (dialog) {
            type(dialog->getPhoneEditBox(), "13800000000");
            type(dialog->getPasswordEditBox(), "secret");
        }
        return dialog;
    }
    static LostConnectLayer* noticeOn(e2d::Node* dialog) { return nodes::firstChildOf<LostConnectLayer>(dialog); }
};

TEST_F(SignInDialogsTest, ASignInWaitsOnceThenSignsInAndCloses)
{
    server->addUser("13800000000", "secret", "Ann");
    UserCenterLoginLayer* dialog = openSignIn();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getPhoneEditBox(), nullptr);
    EXPECT_EQ(dialog->getPhoneEditBox()->getMaxLength(), 11);
    EXPECT_EQ(dialog->getPasswordEditBox()->getMaxLength(), 20);
    EXPECT_TRUE(isRegistered(dialog->loginBtn));
    EXPECT_FALSE(isRegistered(dialog->fogetPwdBtn));

    tap(dialog->loginBtn);
    EXPECT_TRUE(dialog->isSending());
    // Tag 98 marks the waiting overlay. The other tests look for the same tag to see that a wait
    // has ended.
    auto waits = childrenTagged(dialog, 98);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_NE(dynamic_cast<LoadingMaskLayer*>(waits[0]), nullptr);
    EXPECT_EQ(waits[0]->getLocalZOrder(), 12);
    dialog->loginSelector(); // a second press while waiting sends nothing
    // The id kept is the field's text when the answer arrives.
    type(dialog->getPhoneEditBox(), "13800000001");

    settle();
    const auto logins = sent("Login.ashx");
    // Two presses, the tap and the direct loginSelector() call, must leave one request.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].method, "POST");
    // The body has the number as it stood at the press, ending in 0, while the id kept below ends
    // in 1. The request is therefore built at the press and the id read later. The password goes
    // out only as its MD5 digest.
    EXPECT_EQ(logins[0].body, R"({"PhoneNum":"13800000000","Pword":")" + md5("secret") + "\"}");
    EXPECT_EQ(ownId(), "13800000001");
    EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedIn);
    EXPECT_EQ(lobby->friendListRequests, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(lobby->buttonsTaken, 1); // handed back
}

TEST_F(SignInDialogsTest, ARefusalShowsTheNoticeWhoseButtonReturnsToTheDialog)
{
    // The first row signs in with "secret" while the server holds "other"; the second registers a
    // number that is already there. The two refusals share one notice class and differ in box type
    // and word picture.
    const struct {
        bool registration;
        int boxType;
        const char* word;
    } table[] = {{false, 2, "user_flame_3_word_1.png"}, {true, 1, "user_flame_3_word_2.png"}};
    for (const auto& c : table) {
        server->addUser("13800000000", "other", "Ann"); // wrong password, or the number is taken
        UserCentreDialog* dialog = nullptr;
        if (c.registration) {
            UserCenterLoginLayer* signIn = openSignIn();
            ASSERT_NE(signIn, nullptr);
            tap(signIn->registerBtn);
            EXPECT_EQ(signIn->getParent(), nullptr);
            // The sign-in dialog opens the registration dialog itself and hands nothing back, so
            // the new dialog is searched for among the lobby's children.
            for (e2d::Node* child : lobby->getChildren())
                if (auto* r = dynamic_cast<UserCenterRegisterLayer*>(child))
                    dialog = r;
            ASSERT_NE(dialog, nullptr);
            // This dialog did not come through openOverLobby, so it is added to kept here. The
            // test still reads it after backBtn has taken it off the lobby.
            kept.push_back(dialog);
            frame();
            type(dialog->getPhoneEditBox(), "13800000000");
            tap(dialog->registerBtn);
        } else {
            dialog = openSignIn();
            ASSERT_NE(dialog, nullptr);
            tap(static_cast<UserCenterLoginLayer*>(dialog)->loginBtn);
        }
        settle();
        EXPECT_FALSE(dialog->isSending());
        EXPECT_TRUE(childrenTagged(dialog, 98).empty());
        LostConnectLayer* notice = noticeOn(dialog);
        ASSERT_NE(notice, nullptr) << c.boxType;
        EXPECT_EQ(notice->getBoxType(), c.boxType);
        EXPECT_TRUE(shows(notice->wordSpr, c.word));
        // While the notice is up, the dialog's own buttons must not answer. They are registered
        // again once btn2 closes the notice, as checked below.
        EXPECT_EQ(registeredButtons(), 1); // only the notice's
        EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedOut);

        tap(notice->btn2);
        EXPECT_EQ(noticeOn(dialog), nullptr);
        EXPECT_TRUE(isRegistered(dialog->registerBtn));
        EXPECT_TRUE(isRegistered(dialog->backBtn));
        tap(dialog->backBtn);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
    // Counted over both rows: only the second one registers, so a sign-in that reached Reg.ashx
    // would show here.
    EXPECT_EQ(sent("Reg.ashx").size(), 1u);
}

// The dialog is opened directly, without passing through the sign-in dialog. One registration
// request must be enough to sign in, ask for the friend list and close.
TEST_F(SignInDialogsTest, ARegistrationSignsInAsASignInDoes)
{
    auto* dialog = openOverLobby<UserCenterRegisterLayer>("user_register.sbi");
    ASSERT_NE(dialog, nullptr);
    type(dialog->getPhoneEditBox(), "13900000000");
    type(dialog->getPasswordEditBox(), "");
    tap(dialog->registerBtn);
    settle();
    ASSERT_EQ(sent("Reg.ashx").size(), 1u);
    EXPECT_EQ(sent("Reg.ashx")[0].body, R"({"PhoneNum":"13900000000","Pword":"d41d8cd98f00b204e9800998ecf8427e"})");
    EXPECT_TRUE(server->hasUser("13900000000"));
    EXPECT_EQ(ownId(), "13900000000");
    EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedIn);
    EXPECT_EQ(lobby->friendListRequests, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// A reply the dialog cannot use ends the wait with the dialog as it was; a transfer that ends
// without a reply (cut, timed out, too large to read) says so, since the player sees only the
// overlay go.
TEST_F(SignInDialogsTest, EveryOtherAnswerEndsTheWaitAndNoReplyIsSaid)
{
    server->addUser("13800000000", "secret", "Ann");
    // A held reply meets the client's time-out within the test.
    e2d::network::HttpClient::getInstance()->setTimeoutsInMillisecondsForTesting(5000, 300);
    // The first five faults deliver an answer the dialog cannot use, and nothing is said. The last
    // three give no readable reply, and the alert must carry the words of kScreenRequest.
    const struct {
        Fault fault;
        const char* words; // null: nothing is said
    } cases[] = {{Fault::NotJson, nullptr}, {Fault::Array, nullptr}, {Fault::EmptyObject, nullptr},
        {Fault::FlagsTwo, nullptr}, {Fault::FlagsNumber, nullptr},
        {Fault::CloseConnection, accountwaits::kScreenRequest.words},
        {Fault::HoldReply, accountwaits::kScreenRequest.words},
        {Fault::OversizedBody, accountwaits::kScreenRequest.words}};
    // One dialog serves all the rows, so each fault must also leave it fit for the next press.
    UserCenterLoginLayer* dialog = openSignIn();
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        server->setFault("Login.ashx", c.fault);
        tap(dialog->loginBtn);
        // Without a request under way the checks after settle() would hold for nothing, so the row
        // stops here.
        ASSERT_TRUE(dialog->isSending());
        settle();
        EXPECT_FALSE(dialog->isSending());
        EXPECT_TRUE(childrenTagged(dialog, 98).empty());
        EXPECT_EQ(noticeOn(dialog), nullptr);
        EXPECT_EQ(dialog->getParent(), lobby);
        EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedOut);
        EXPECT_EQ(ownId(), "<none>");
        EXPECT_TRUE(isRegistered(dialog->loginBtn));
        // An alert is a presented screen and not a child of the dialog, so noticeOn() cannot find
        // it. Comparing the whole list also catches a second alert.
        std::vector<std::string> said;
        for (PresentedScreen* screen : PresentedScreen::presentedScreens())
            if (auto* alert = dynamic_cast<AccountAlert*>(screen))
                said.push_back(alert->message());
        EXPECT_EQ(said, c.words ? std::vector<std::string>{c.words} : std::vector<std::string>{});
        // Clears this row's alert, which the next row would otherwise count as its own.
        PresentedScreen::dismissAll();
        server->releaseHeldReplies();
    }
    EXPECT_EQ(lobby->friendListRequests, 0);
    // And the button still works.
    server->clearFaults();
    tap(dialog->loginBtn);
    settle();
    EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedIn);
}

TEST_F(SignInDialogsTest, AnAnswerAfterTheDialogClosedStillSignsInButTouchesNoScreen)
{
    server->addUser("13800000000", "secret", "Ann");
    UserCenterLoginLayer* dialog = openSignIn();
    ASSERT_NE(dialog, nullptr);
    // Keeps the object alive after it leaves the lobby, so the answer arrives for a closed dialog
    // and not a destroyed one.
    e2d::RefPtr<UserCenterLoginLayer> held(dialog);
    // Send and close follow each other with no settle() between them, so the answer comes after
    // the close.
    dialog->loginSelector();
    dialog->closeLayerSelector();
    EXPECT_EQ(lobby->buttonsTaken, 1);
    settle();
    EXPECT_EQ(ownId(), "13800000000");
    EXPECT_EQ(GameConfig::getInstance()->getUserCenterLoginState(), GameConfig::kSignedIn);
    // The account is signed in, yet the lobby is not asked for its friends. The button count also
    // stays at 1, as a late answer must not hand the buttons back twice.
    EXPECT_EQ(lobby->friendListRequests, 0);
    EXPECT_EQ(lobby->buttonsTaken, 1);
}

} // namespace
