// The reply reader: what each kind of reply yields, and what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "accounts/UserCentreProtocol.h"
#include "accounts/UserCentreReplies.h"

namespace {

using usercentre::Flags;

// Feeds raw reply texts to the usercentre readers and checks what each yields: the flag, the WCID,
// the friend list, the user card and the bridge verdict. The readers take a pointer and a length
// and need no server, so the tests are tables whose rows do not depend on each other. The tables
// share one rule: a value counts only in its expected JSON type, and a wrong type is treated as
// missing, not converted. Output arguments are seeded or created anew per row, so a value left
// from an earlier row cannot pass.
Flags flagsOf(const std::string& text) { return usercentre::readFlags(text.data(), text.size()); }

// Just two texts have a meaning of their own, "0" for Success and "1" for Refused. Ignored takes
// the rest: another text, another type, a missing member, a root that is no object, and text that
// does not parse.
TEST(UserCentreReplies, FlagsAreComparedAsText)
{
    const struct {
        const char* reply;
        Flags flags;
    } table[] = {
        {R"({"Flags":"0"})", Flags::Success},
        {R"({"Flags":"1","Name":"x"})", Flags::Refused},
        {R"({"Flags":"2"})", Flags::Ignored},
        {R"({"Flags":0})", Flags::Ignored}, // a number is not the text "0"
        {R"({"Flags":"00"})", Flags::Ignored},
        {R"({"Flags":null})", Flags::Ignored},
        {R"({})", Flags::Ignored},
        {R"([])", Flags::Ignored},
        {R"(["0"])", Flags::Ignored},
        {R"("0")", Flags::Ignored},
        {"", Flags::Ignored},
        {"<html>busy</html>", Flags::Ignored},
        {R"({"Flags":"0")", Flags::Ignored}, // cut short
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]", Flags::Ignored},
    };
    for (const auto& c : table)
        EXPECT_EQ(flagsOf(c.reply), c.flags) << c.reply;
    // A reply beyond the size bound is not read, however good its start.
    std::string big = R"({"Flags":"0","padding":")" + std::string(usercentre::kMaxReplyBytes, 'x') + "\"}";
    EXPECT_EQ(flagsOf(big), Flags::Ignored);
}

// The first two rows show that the order of the members does not matter. An empty id counts as no
// id, even in a successful reply.
TEST(UserCentreReplies, WeChatIdOnlyFromASuccessfulReplyAsText)
{
    const struct {
        const char* reply;
        const char* id; // null: none
    } table[] = {
        {R"({"Flags":"0","WCID":"90000001"})", "90000001"},
        {R"({"WCID":"90000001","Flags":"0"})", "90000001"},
        {R"({"Flags":"0","WCID":90000001})", nullptr},
        {R"({"Flags":"0","WCID":""})", nullptr},
        {R"({"Flags":"0"})", nullptr},
        {R"({"Flags":"1","WCID":"90000001"})", nullptr},
        {R"({"Flags":"2","WCID":"90000001"})", nullptr},
    };
    for (const auto& c : table) {
        // The seed shows whether the reader wrote to its output: when it returns false, the
        // caller's string must still read "before".
        std::string id = "before";
        const std::string reply = c.reply;
        EXPECT_EQ(usercentre::readWeChatId(reply.data(), reply.size(), &id), c.id != nullptr) << c.reply;
        EXPECT_EQ(id, c.id ? c.id : "before") << c.reply;
    }
}

TEST(UserCentreReplies, FriendListsAreTypedCappedAndWithoutRepeats)
{
    // Seven elements yield three friends. The second "111" is dropped and the first kept; the
    // entries with no number, with a numeric one and the bare string are skipped. A wrong type in
    // Name or Icon only blanks that field, so 222 and 444 stay.
    const std::string reply = R"({"friendsInfo":[
        {"Name":"Ann","PhoneNum":"111","Icon":"http://h/1.png"},
        {"Name":7,"PhoneNum":"222","Icon":"http://h/2.png"},
        {"Name":"Repeat","PhoneNum":"111","Icon":"x"},
        {"Name":"No id"},
        {"Name":"Number id","PhoneNum":333},
        "not an object",
        {"Name":"Bo","PhoneNum":"444","Icon":["x"]}]})";
    const auto friends = usercentre::readFriends(reply.data(), reply.size());
    // Fatal, because the lines below index the list up to 2.
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[0].name, "Ann");
    EXPECT_EQ(friends[0].icon, "http://h/1.png");
    EXPECT_EQ(friends[1].phoneNum, "222");
    EXPECT_EQ(friends[1].name, ""); // not a text: left out, not made into one
    EXPECT_EQ(friends[2].phoneNum, "444");
    EXPECT_EQ(friends[2].icon, "");

    // "Flags" is not consulted; anything but an array is no list.
    for (const char* none : {R"({"Flags":"1","friendsInfo":{"Name":"x"}})", R"({"friendsInfo":"111"})",
             R"({"Flags":"0"})", R"({"friendsInfo":[]})", "[]", "not json"}) {
        const std::string text = none;
        EXPECT_TRUE(usercentre::readFriends(text.data(), text.size()).empty()) << none;
    }

    // Every entry gets its own number, counting from 0, so the removal of repeats cannot shorten
    // the list and only the cap does. The last one kept is kMaxFriends - 1, which shows that the
    // cap keeps the front of the list.
    std::string many = R"({"friendsInfo":[)";
    for (size_t i = 0; i < usercentre::kMaxFriends + 20; ++i)
        many += (i ? "," : "") + std::string(R"({"PhoneNum":")") + std::to_string(i) + "\"}";
    many += "]}";
    const auto capped = usercentre::readFriends(many.data(), many.size());
    ASSERT_EQ(capped.size(), usercentre::kMaxFriends);
    EXPECT_EQ(capped.back().phoneNum, std::to_string(usercentre::kMaxFriends - 1));
}

// The phone number is the id that a card cannot do without: as a number it makes the whole read
// fail. A name of the wrong type only comes back empty, and the card is still read.
TEST(UserCentreReplies, UserCardsNeedSuccessAndAnId)
{
    const struct {
        const char* reply;
        bool read;
        const char* name;
    } table[] = {
        {R"({"Flags":"0","Icon":"http://h/i.png","Name":"Cy","PhoneNum":"555"})", true, "Cy"},
        {R"({"Flags":"0","Icon":"http://h/i.png","Name":5,"PhoneNum":"555"})", true, ""},
        {R"({"Flags":"0","Name":"Cy","PhoneNum":555})", false, ""},
        {R"({"Flags":"1","Name":"Cy","PhoneNum":"555"})", false, ""},
    };
    for (const auto& c : table) {
        usercentre::UserRecord user;
        const std::string reply = c.reply;
        EXPECT_EQ(usercentre::readUserInfo(reply.data(), reply.size(), &user), c.read) << c.reply;
        // After a failed read the record is not examined, so the name column of those rows has no
        // effect.
        if (c.read) {
            EXPECT_EQ(user.name, c.name);
            EXPECT_EQ(user.phoneNum, "555");
        }
    }
}

// Confirmation needs three things at once: the status as a number equal to the constant, a name
// that is text, and an id made of digits only. The name and id are filled independently of the
// verdict: a status one too high still yields "Ann" and "123", while the id "12a" comes back empty
// instead of being cut to "12".
TEST(UserCentreReplies, TheBridgeConfirmsOnlyItsOwnStatusWithNameAndDigits)
{
    const int ok = usercentre::kBridgeStatusConfirmed;
    const struct {
        std::string reply;
        bool confirmed;
        const char* name;
        const char* id;
    } table[] = {
        {R"({"status":)" + std::to_string(ok) + R"(,"username":"Ann \"A\"","userid":"123"})", true, "Ann \"A\"", "123"},
        {R"({"status":)" + std::to_string(ok + 1) + R"(,"username":"Ann","userid":"123"})", false, "Ann", "123"},
        {R"({"status":"1","username":"Ann","userid":"123"})", false, "Ann", "123"},
        {R"({"username":"Ann","userid":"123"})", false, "Ann", "123"},
        {R"({"status":)" + std::to_string(ok) + R"(,"username":"Ann","userid":123})", false, "Ann", ""},
        {R"({"status":)" + std::to_string(ok) + R"(,"username":"Ann","userid":"12a"})", false, "Ann", ""},
        {R"({"status":)" + std::to_string(ok) + R"(,"username":"Ann","userid":""})", false, "Ann", ""},
        {R"({"status":)" + std::to_string(ok) + R"(,"username":null,"userid":"123"})", false, "", "123"},
        {std::to_string(ok), false, "", ""}, // a fragment carries no verdict
        {"", false, "", ""},
    };
    for (const auto& c : table) {
        const usercentre::BridgeVerdict v = usercentre::readBridgeVerdict(c.reply.data(), c.reply.size());
        EXPECT_EQ(v.confirmed, c.confirmed) << c.reply;
        EXPECT_EQ(v.userName, c.name) << c.reply;
        EXPECT_EQ(v.userId, c.id) << c.reply;
    }
}

} // namespace
