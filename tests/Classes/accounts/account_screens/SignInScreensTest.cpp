// Sign-in and registration screens presented by the ranking screen, against the test server.
#include "AccountScreensFixture.h"
#include "accounts/LoginViewController.h"
#include "accounts/RankViewController.h"
#include "accounts/RegistrationViewController.h"
#include "rapidjson/document.h"
#include "toolkit/MD5.h"

namespace accountscreens {
namespace {

using usercentreserver::Fault;

// Bodies that do not parse, are no object, lack the name or hold something other than a string all
// give "<absent>". The object check comes first because looking up a member is allowed only on an
// object.
std::string member(const std::string& body, const char* name)
{
    rapidjson::Document doc;
    doc.Parse(body.data(), body.size());
    if (!doc.IsObject() || !doc.HasMember(name) || !doc[name].IsString())
        return "<absent>";
    return doc[name].GetString();
}

class SignInScreensTest : public AccountScreensFixture {
protected:
    // Every opener starts from the ranking, since the sign-in and registration buttons are in its
    // signed-out row. A signed-in user must be signed out before calling one.
    RankViewController* openRank()
    {
        QLSDK_Linux::getInstance()->openRankView(nullptr);
        return dynamic_cast<RankViewController*>(PresentedScreen::front());
    }
    // The result is a plain pointer to the presented screen. Tests that read it after it closes
    // take their own reference first.
    LoginViewController* openLogin()
    {
        openRank();
        tapOn("loginSelector");
        return dynamic_cast<LoginViewController*>(PresentedScreen::front());
    }
    RegistrationViewController* openRegistration()
    {
        openRank();
        tapOn("registrationSelector");
        return dynamic_cast<RegistrationViewController*>(PresentedScreen::front());
    }
};

TEST_F(SignInScreensTest, RepliesOfTheSignIn)
{
    const struct {
        Fault fault;
        bool signedIn;
        // Failures are told apart: a refusal in the flags says the sign-in failed, an unreadable
        // reply or a dropped connection reports a time-out, and an array ends without a word.
        std::string alert;
    } table[] = {
        {Fault::None, true, ""},
        {Fault::FlagsNumber, true, ""},
        {Fault::EmptyObject, true, ""}, // no "Flags" counts as success
        {Fault::FlagsTwo, false, "登录失败"},
        {Fault::NotJson, false, "网络请求超时"},
        {Fault::Array, false, ""},
        {Fault::CloseConnection, false, "网络请求超时"},
    };
    server->addUser("13800000000", "secret1", "Ann");
    for (const auto& c : table) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // Each row must start signed out and with empty fields, so the screens, the shared rank
        // info, the stored name and the stored digest are all cleared before the sign-in screen
        // opens.
        PresentedScreen::dismissAll();
        QL_RankInfo::destroyInstance();
        e2d::UserDefault::getInstance()->setStringForKey("USERNAME", "");
        QLSDK_Linux::credentialStore().remove("USERPASSWORD");
        server->setFault("Login.ashx", c.fault);
        server->clearRequests();
        LoginViewController* login = openLogin();
        ASSERT_NE(login, nullptr);
        // Success closes the screen, yet its lock, spinner and presented state are read
        // afterwards.
        e2d::RefPtr<LoginViewController> held(login);
        ASSERT_TRUE(typeInto("usernameField", "13800000000"));
        ASSERT_TRUE(typeInto("userpasswordField", "secret1"));
        tapOn("loginSelector");
        EXPECT_TRUE(login->isSpinning());
        // The lock is on while a request is out, so its release means the reply has been handled.
        ASSERT_TRUE(waitFor([&] { return !login->isLock(); }));
        const auto sent = server->requestsTo("Login.ashx");
        // Must stop the test on a mismatch, because the next lines read the first entry.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(member(sent[0].body, "PhoneNum"), "13800000000");
        EXPECT_EQ(member(sent[0].body, "Pword"), md5("secret1"));
        EXPECT_FALSE(login->isSpinning());
        EXPECT_EQ(alertMessage(), c.alert);
        QL_RankInfo* info = QL_RankInfo::getInstance();
        EXPECT_EQ(info->isSignedIn(), c.signedIn);
        EXPECT_EQ(login->isPresented(), !c.signedIn);
        if (c.signedIn) {
            // A success shows in three places: the stored name, the user data in memory and the
            // stored digest. The other branch checks that a failure fills neither of the first
            // two.
            EXPECT_EQ(e2d::UserDefault::getInstance()->getStringForKey("USERNAME"), "13800000000");
            EXPECT_EQ(info->userInfo("UserPhoneNum"), "13800000000");
            EXPECT_EQ(storyboard::rememberedDigest(), md5("secret1")) << "the digest, never the password";
            // The ranking screen asks for the friend list.
            ASSERT_TRUE(waitFor([&] { return requestsTo("GetFriends.ashx") == 1; }));
            EXPECT_EQ(member(server->requestsTo("GetFriends.ashx")[0].body, "PhoneNum"), "13800000000");
        } else {
            // A failed sign-in must not leave the number behind, or the next opening would fill it
            // in as remembered.
            EXPECT_EQ(e2d::UserDefault::getInstance()->getStringForKey("USERNAME"), "");
            EXPECT_TRUE(info->userInfoDic().empty());
            // The screen stays usable.
            closeAlert();
            server->setFault("Login.ashx", Fault::None);
            tapOn("loginSelector");
            // The fields still hold what was typed, so the same button sends again. The count is 2
            // because the failed request is still in the list; it also proves that the second one
            // really went out.
            ASSERT_TRUE(waitFor([&] { return !login->isLock() && requestsTo("Login.ashx") == 2; }));
        }
    }
}

TEST_F(SignInScreensTest, ChecksStopTheSignInSilently)
{
    const struct {
        // The rows sit on the limits: passwords of 6 and 20 characters pass, 5 and 21 do not.
        // Numbers need 11 digits and pass here when they begin with 13, 15 or 18; 12 and 23 are
        // refused, as are 10 or 12 digits.
        std::string phone, password;
        bool sent;
    } table[] = {
        {"13800000000", "12345", false},
        {"13800000000", std::string(21, 'a'), false},
        {"13800000000", "123456", true},
        {"13800000000", std::string(20, 'a'), true},
        {"15800000000", "123456", true},
        {"18800000000", "123456", true},
        {"12800000000", "123456", false},
        {"1380000000", "123456", false},
        {"138000000000", "123456", false},
        {"23800000000", "123456", false},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.phone + " / " + c.password);
        PresentedScreen::dismissAll();
        server->clearRequests();
        LoginViewController* login = openLogin();
        ASSERT_NE(login, nullptr);
        login->usernameField()->setText(c.phone);
        login->userpasswordField()->setText(c.password);
        tapOn("loginSelector");
        // Right after the tap, the lock tells whether the input passed the checks, before any
        // reply can matter.
        EXPECT_EQ(login->isLock(), c.sent);
        // Read before the wait: no user was added here, so an alert raised by the server's answer
        // must not be mistaken for one from the checks.
        EXPECT_EQ(alertMessage(), "");
        if (c.sent) {
            ASSERT_TRUE(waitFor([&] { return !login->isLock(); }));
        }
        // Counted after the wait, so that a request on its way has arrived.
        EXPECT_EQ(requestsTo("Login.ashx"), c.sent ? 1u : 0u);
    }
}

TEST_F(SignInScreensTest, OnlyDigitsReachThePhoneField)
{
    LoginViewController* login = openLogin();
    ASSERT_NE(login, nullptr);
    // A space is refused just like the dash below, even with digits around it, and each refusal
    // raises an alert that is closed before typing goes on.
    EXPECT_FALSE(typeInto("usernameField", "138 0000"));
    EXPECT_EQ(alertMessage(), "请输入数字");
    closeAlert();
    EXPECT_FALSE(typeInto("usernameField", "138-0000"));
    closeAlert();
    EXPECT_TRUE(typeInto("usernameField", "1380000"));
    EXPECT_EQ(login->usernameField()->text(), "1380000");
    // The digit rule belongs to the phone field alone; the password takes letters, spaces and
    // dashes without an alert.
    EXPECT_TRUE(typeInto("userpasswordField", "a b-c"));
    EXPECT_EQ(alertMessage(), "");

    PresentedScreen::dismissAll();
    RegistrationViewController* reg = openRegistration();
    ASSERT_NE(reg, nullptr);
    EXPECT_FALSE(typeInto("userNameTextField", "1a"));
    EXPECT_EQ(alertMessage(), "请输入数字");
    closeAlert();
    // The code field takes any characters. A wrong code is caught only when the registration
    // button is tapped.
    EXPECT_TRUE(typeInto("smsCheckTextField", "12 -3"));
    EXPECT_EQ(reg->smsCheckTextField()->text(), "12 -3");
}

TEST_F(SignInScreensTest, TwoTapsSendOneRequestAndAReplyAfterBackStillSignsIn)
{
    server->addUser("13800000000", "secret1", "Ann");
    // With the reply held, the second tap and the way back are sure to happen while the first
    // request is still out.
    server->setFault("Login.ashx", Fault::HoldReply);
    LoginViewController* login = openLogin();
    ASSERT_NE(login, nullptr);
    // Going back closes the screen before the reply comes, and its lock is still read after that.
    e2d::RefPtr<LoginViewController> held(login);
    login->usernameField()->setText("13800000000");
    login->userpasswordField()->setText("secret1");
    tapOn("loginSelector");
    // Finds the lock set by the first tap, so it sends nothing; the count of 1 below depends on
    // this.
    tapOn("loginSelector");
    tapOn("backToMainSelector");
    ASSERT_TRUE(serverHolds("Login.ashx"));
    EXPECT_FALSE(login->isPresented());
    server->releaseHeldReplies();
    // The reply is handled although the screen is gone: the lock opens, and the user is signed in
    // and remembered.
    ASSERT_TRUE(waitFor([&] { return !login->isLock(); }));
    EXPECT_EQ(requestsTo("Login.ashx"), 1u);
    EXPECT_TRUE(QL_RankInfo::getInstance()->isSignedIn());
    EXPECT_EQ(QL_RankInfo::getInstance()->userInfo("UserName"), "Ann");
    EXPECT_EQ(e2d::UserDefault::getInstance()->getStringForKey("USERNAME"), "13800000000");
}

TEST_F(SignInScreensTest, TheRememberedSignInFillsTheFieldsAndSendsTheStoredDigest)
{
    server->addUser("13800000000", "secret1", "Ann");
    // Name and digest must be stored before the screen opens, since it fills its fields from them
    // on opening.
    e2d::UserDefault::getInstance()->setStringForKey("USERNAME", "13800000000");
    QLSDK_Linux::credentialStore().write("USERPASSWORD", md5("secret1"));
    LoginViewController* login = openLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->usernameField()->text(), "13800000000");
    // Only a digest is stored, so there is no password to show and the field gets a fixed mask.
    EXPECT_EQ(login->userpasswordField()->text(), storyboard::kRememberedMask);
    tapOn("loginSelector");
    ASSERT_TRUE(waitFor([&] { return !login->isLock(); }));
    // The stored digest is sent as it is. Treating the mask as a typed password would send the
    // digest of the mask instead.
    EXPECT_EQ(member(server->requestsTo("Login.ashx")[0].body, "Pword"), md5("secret1"));
    EXPECT_TRUE(QL_RankInfo::getInstance()->isSignedIn());

    // Typing replaces the mask with what is typed.
    PresentedScreen::dismissAll();
    // Without this the ranking would show the user row, which has no button leading to the sign-in
    // screen.
    QL_RankInfo::getInstance()->setLogState("0");
    login = openLogin();
    ASSERT_TRUE(typeInto("userpasswordField", "other12"));
    // The first typed text drops the whole mask; it is not added to the end of it.
    EXPECT_EQ(login->userpasswordField()->text(), "other12");
}

TEST_F(SignInScreensTest, RegistrationNeedsTheCodeOfThePhoneNumber)
{
    RegistrationViewController* reg = openRegistration();
    ASSERT_NE(reg, nullptr);
    // The successful registration at the end closes the screen, which is still asked whether it is
    // presented.
    e2d::RefPtr<RegistrationViewController> held(reg);
    // A bad phone number asks for no code.
    reg->userNameTextField()->setText("1280000000");
    tapOn("getCAPTCHASelector");
    EXPECT_EQ(alertMessage(), "请输入正确的手机号码");
    closeAlert();
    EXPECT_EQ(requestsTo("SendSms.ashx"), 0u);

    reg->userNameTextField()->setText("13900000000");
    reg->userPasswardTextField()->setText("secret1");
    // No code yet.
    tapOn("registrationSelector");
    EXPECT_NE(alertMessage(), "");
    closeAlert();
    tapOn("getCAPTCHASelector");
    ASSERT_TRUE(waitFor([&] { return !reg->isLock(); }));
    ASSERT_EQ(requestsTo("SendSms.ashx"), 1u);
    EXPECT_EQ(member(server->requestsTo("SendSms.ashx")[0].body, "PhoneNum"), "13900000000");
    // The code is taken from the test server, where a player would read it from the message.
    const std::string code = server->smsCodeOf("13900000000");
    ASSERT_FALSE(code.empty());
    ASSERT_TRUE(reg->hasSmsCode());

    // A wrong code, then the right code for another phone number.
    reg->smsCheckTextField()->setText(code + "1");
    tapOn("registrationSelector");
    EXPECT_NE(alertMessage(), "");
    closeAlert();
    reg->smsCheckTextField()->setText(code);
    // The code counts only for the number it was requested for, so changing the number afterwards
    // makes a correct code useless.
    reg->userNameTextField()->setText("13900000001");
    tapOn("registrationSelector");
    EXPECT_NE(alertMessage(), "");
    closeAlert();
    // Both mistakes are caught in the screen itself, before anything is sent.
    EXPECT_EQ(requestsTo("Reg.ashx"), 0u);

    reg->userNameTextField()->setText("13900000000");
    tapOn("registrationSelector");
    ASSERT_TRUE(waitFor([&] { return !reg->isLock(); }));
    const auto sent = server->requestsTo("Reg.ashx");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.find(code), std::string::npos) << "the code is not sent";
    EXPECT_EQ(member(sent[0].body, "Pword"), md5("secret1"));
    EXPECT_TRUE(server->hasUser("13900000000"));
    EXPECT_TRUE(QL_RankInfo::getInstance()->isSignedIn());
    EXPECT_FALSE(reg->isPresented());
}

TEST_F(SignInScreensTest, RefusedRegistrationAndACodeReplyWithoutCode)
{
    // The number is taken from the start. Asking for a code still works for it; only the
    // registration itself is refused.
    server->addUser("13900000000", "secret1", "Ann");
    RegistrationViewController* reg = openRegistration();
    ASSERT_NE(reg, nullptr);
    reg->userNameTextField()->setText("13900000000");
    reg->userPasswardTextField()->setText("secret1");
    server->setFault("SendSms.ashx", Fault::EmptyObject);
    tapOn("getCAPTCHASelector");
    ASSERT_TRUE(waitFor([&] { return !reg->isLock(); }));
    // A reply without a code opens the lock but leaves the screen with no code, so it has to be
    // requested again.
    EXPECT_FALSE(reg->hasSmsCode());
    server->setFault("SendSms.ashx", Fault::None);
    tapOn("getCAPTCHASelector");
    ASSERT_TRUE(waitFor([&] { return !reg->isLock(); }));
    reg->smsCheckTextField()->setText(server->smsCodeOf("13900000000"));
    tapOn("registrationSelector");
    ASSERT_TRUE(waitFor([&] { return !reg->isLock(); }));
    EXPECT_EQ(alertMessage(), "注册失败"); // the number is taken
    EXPECT_FALSE(QL_RankInfo::getInstance()->isSignedIn());
    // After a refusal the screen stays open, so the player can try another number.
    EXPECT_TRUE(reg->isPresented());
}

} // namespace
} // namespace accountscreens
