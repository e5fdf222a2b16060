// The credential store standing in for the keychain, its mirror, the activation report and
// the reply reader of the account screens.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "AccountScreensFixture.h"
#include "accounts/StoryboardReplies.h"
#include "data/GameSettings.h"
#include "label/Label.h"

namespace accountscreens {
namespace {

// Covers the parts of the QLSDK_Linux bridge beside the screens: its stored values, the activation
// report and the two alerts, and also the storyboard reply reader, which needs no fixture. The
// fixture deletes the store's file before each test, so each begins with nothing saved. writeFile
// and readFile go to the path that the store itself reports, which lets a test damage or compare
// the file behind the bridge. keychain_Init is what puts the defaults in place; reads before it
// find no stored value.
class BridgeExtrasTest : public AccountScreensFixture {
protected:
    void SetUp() override
    {
        AccountScreensFixture::SetUp();
        std::remove(QLSDK_Linux::credentialStore().path().c_str());
    }
    static void writeFile(const std::string& text)
    {
        // The stream is a temporary, so it is closed at the end of this statement and the text is
        // in the file before the bridge reads it. Truncation removes whatever a previous case
        // left.
        std::ofstream(QLSDK_Linux::credentialStore().path(), std::ios::binary | std::ios::trunc) << text;
    }
    static std::string readFile()
    {
        std::ifstream in(QLSDK_Linux::credentialStore().path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(BridgeExtrasTest, TheMirrorGetsItsDefaultsOnceInAnOwnerOnlyFile)
{
    QLSDK_Linux* bridge = QLSDK_Linux::getInstance();
    // A key that is not stored reads as 0, just like a stored 0. In the loop below, therefore, it
    // is the keys that default to 2 that prove the defaults were written.
    EXPECT_EQ(bridge->get_Data_From_Keychain("UserMoney"), 0) << "never stored";
    bridge->keychain_Init();
    struct stat st { };
    ASSERT_EQ(stat(QLSDK_Linux::credentialStore().path().c_str(), &st), 0);
    // The mask leaves only the permission bits; 0600 is read and write for the owner and nothing
    // for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (int id = 1; id <= 21; ++id) {
        // Ids 5, 11 and 16 to 19 start at 2, and the other fifteen at 0.
        const bool two = id == 5 || id == 11 || (id >= 16 && id <= 19);
        const std::string key = "faceMask_" + std::to_string(id) + "_State";
        EXPECT_EQ(bridge->get_Data_From_Keychain(key.c_str()), two ? 2 : 0) << key;
    }
    // Both values differ from what the keys read so far, 0 and 2, so a second set-up that put the
    // defaults back would show in the file and in the two reads at the end.
    bridge->set_Data_To_Keychain("UserMoney", 1234);
    bridge->set_Data_To_Keychain("faceMask_5_State", 3);
    const std::string before = readFile();
    bridge->keychain_Init();
    EXPECT_EQ(readFile(), before) << "a second set-up writes nothing";
    EXPECT_EQ(bridge->get_Data_From_Keychain("UserMoney"), 1234);
    EXPECT_EQ(bridge->get_Data_From_Keychain("faceMask_5_State"), 3);
}

TEST_F(BridgeExtrasTest, ADamagedFileGivesTheDefaults)
{
    const std::string cases[] = {
        "UserMoney=5\n",                                                    // no service line
        "service=com.Quillon.Ombrix2\nUserMoney\n",                         // no "="
        "service=com.Quillon.Ombrix2\nUserMoney=5\x01\n",                   // a control byte
        "service=com.Quillon.Ombrix2\n" + std::string(20000, 'a') + "=1\n", // too large
    };
    QLSDK_Linux* bridge = QLSDK_Linux::getInstance();
    for (const auto& text : cases) {
        // keychain_Init repaired the file in the previous round, so each case has to damage it
        // again before the reads.
        writeFile(text);
        // The result is 0 and not 5 even where the line itself is well formed, as in the first
        // case: damage anywhere discards the whole file.
        EXPECT_EQ(bridge->get_Data_From_Keychain("UserMoney"), 0);
        bridge->keychain_Init();
        // This key is a telling choice because its default is 2: had nothing been written, it
        // would read 0.
        EXPECT_EQ(bridge->get_Data_From_Keychain("faceMask_16_State"), 2) << "the defaults replace the damaged file";
    }
    // Another service's lines are not this store's values.
    std::map<std::string, std::string> out;
    // A file for another service is well formed, so parse succeeds and simply yields no values;
    // that is different from damage.
    EXPECT_TRUE(AccountCredentialStore::parse("service=other\nUserMoney=9\n", "com.Quillon.Ombrix2", &out));
    EXPECT_TRUE(out.empty());
}

TEST_F(BridgeExtrasTest, TheActivationReportSendsTheHiddenValues)
{
    QLSDK_Linux::getInstance()->gameAct();
    // The report's arrival at the server is enough here. No callback is awaited, so the
    // main-thread queue is not pumped.
    ASSERT_TRUE(serverHolds("adact.ashx"));
    const auto sent = server->requestsTo("adact.ashx");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    // The query is compared as a whole, so the order of the parameters and the empty "ifa" at the
    // end are fixed too.
    EXPECT_EQ(sent[0].query,
        "appId=" + std::to_string(GameSettings::getInstance().number(GameSettings::Key::StoreAppId)) +
            "&mac=02:00:00:00:00:00&ifa=");
}

TEST_F(BridgeExtrasTest, TheTwoAlerts)
{
    QLSDK_Linux::getInstance()->showAlertView();
    auto* alert = dynamic_cast<AccountAlert*>(PresentedScreen::front());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "敬请期待");
    EXPECT_EQ(alert->message(), "此功能尚未开放");
    EXPECT_EQ(alert->buttonText(), "确定");
    // Drawn: the title, the message and the button's word.
    const struct {
        const char* label;
        const char* text;
    } shown[] = {{"title", "敬请期待"}, {"message", "此功能尚未开放"}, {"confirmText", "确定"}};
    for (const auto& s : shown) {
        // Looks up the drawn node by its name, because the accessors above give the alert's own
        // texts and do not show that a label carries them.
        auto* label = dynamic_cast<e2d::Label*>(alert->member(s.label));
        ASSERT_NE(label, nullptr) << s.label;
        EXPECT_EQ(label->getString(), s.text);
    }
    // The first alert has to go before the second is shown, so that front() can only find the new
    // one; the pointer is fetched again for the same reason.
    tapOn("confirm");
    EXPECT_EQ(PresentedScreen::front(), nullptr);
    QLSDK_Linux::getInstance()->showAlertViewResultTemp("赢了");
    alert = dynamic_cast<AccountAlert*>(PresentedScreen::front());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "结算结果");
    EXPECT_EQ(alert->message(), "赢了");
}

// This reader converts where the usercentre one refuses: "Flags" may be text or a number, so "2"
// and 2 both give 2. A missing flag counts as 0 and an unusable one, such as 0.5, null or "zero",
// as 1. A code given as text keeps its leading zeros, a numeric 42 becomes "42", and the
// 17-character text and the array give no code.
TEST(StoryboardReplies, MembersAreTakenByType)
{
    using Kind = storyboard::Reply::Kind;
    const struct {
        std::string body;
        Kind kind;
        int flags;
        bool hasCode;
        std::string code;
    } table[] = {
        {"", Kind::NotJson, 0, false, ""},
        {"{", Kind::NotJson, 0, false, ""},
        {"[1]", Kind::NotObject, 0, false, ""},
        {"\"text\"", Kind::NotObject, 0, false, ""},
        {"{}", Kind::Object, 0, false, ""},
        {R"({"Flags":0})", Kind::Object, 0, false, ""},
        {R"({"Flags":"0"})", Kind::Object, 0, false, ""},
        {R"({"Flags":"2"})", Kind::Object, 2, false, ""},
        {R"({"Flags":2})", Kind::Object, 2, false, ""},
        {R"({"Flags":"zero"})", Kind::Object, 1, false, ""},
        {R"({"Flags":0.5})", Kind::Object, 1, false, ""},
        {R"({"Flags":null})", Kind::Object, 1, false, ""},
        {R"({"SmsCode":"0042"})", Kind::Object, 0, true, "0042"},
        {R"({"SmsCode":42})", Kind::Object, 0, true, "42"},
        {R"({"SmsCode":"12345678901234567"})", Kind::Object, 0, false, ""},
        {R"({"SmsCode":[1]})", Kind::Object, 0, false, ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.body);
        const auto reply = storyboard::readReply(c.body.data(), c.body.size());
        EXPECT_EQ(reply.kind, c.kind);
        // For a reply that is no object only the kind is checked, so the other columns of those
        // rows have no effect.
        if (c.kind != Kind::Object)
            continue;
        EXPECT_EQ(reply.flags, c.flags);
        EXPECT_EQ(reply.hasSmsCode, c.hasCode);
        EXPECT_EQ(reply.smsCode, c.code);
    }
    std::string big = R"({"friendsInfo":[)";
    // Builds 300 elements: the bare number 7, then 299 identical objects. Unlike
    // usercentre::readFriends, this reader keeps a row for an element it cannot use and does not
    // drop repeats, so only the cap shortens the list.
    for (int i = 0; i < 300; ++i)
        big += i ? R"(,{"Name":"n","PhoneNum":1})" : R"(7)";
    big += "]}";
    const auto reply = storyboard::readReply(big.data(), big.size());
    ASSERT_EQ(reply.friends.size(), storyboard::kMaxFriendRows);
    EXPECT_EQ(reply.friends[0].name, "") << "an element that is no object shows empty texts";
    EXPECT_EQ(reply.friends[1].name, "n");
    EXPECT_EQ(reply.friends[1].phoneNum, "") << "a number is no phone text";
    const std::string huge(storyboard::kMaxReplyBytes + 1, ' ');
    EXPECT_EQ(storyboard::readReply(huge.data(), huge.size()).kind, Kind::NotJson);
}

} // namespace
} // namespace accountscreens
