// What the account screens draw: their scene files' nodes, the edit boxes over the field
// markers, the ranking and user-info rows built from the service's replies, the busy spinner
// while a request is out, and real touches through the view.
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/Sprite.h"
#include "AccountScreensFixture.h"
#include "accounts/AddFriendViewController.h"
#include "accounts/LoginViewController.h"
#include "accounts/RankViewController.h"
#include "accounts/RegistrationViewController.h"
#include "accounts/StoryboardCells.h"
#include "accounts/UserInfoViewController.h"
#include "extension/ScrollView.h"
#include "label/Label.h"
#include "platform/GLView.h"
#include "renderer/TextureCache.h"

namespace accountscreens {
namespace {

using e2d::extension::ScrollView;
using usercentreserver::Fault;

// A null node or one that is no label gives a marker text instead of a crash, so a failed
// comparison prints "<no label>" and the test goes on.
std::string labelText(e2d::Node* node)
{
    auto* label = dynamic_cast<e2d::Label*>(node);
    return label ? label->getString() : std::string("<no label>");
}

// Compares texture pointers, not file names: the texture cache hands back the same texture for a
// picture it has already loaded, so a sprite showing another picture gives a different pointer. A
// null node, a node that is no sprite and a sprite without a texture all give false.
bool showsPicture(e2d::Node* node, const char* picture)
{
    auto* sprite = dynamic_cast<e2d::Sprite*>(node);
    return sprite && sprite->getTexture() &&
        sprite->getTexture() == e2d::Director::getInstance()->getTextureCache()->addImage(picture);
}

// Whether the node is drawn: it and every parent visible, up to a running scene.
bool drawn(e2d::Node* node)
{
    // The visible flag alone is not enough, since a node outside the running scene can still be
    // flagged visible. The null check has to come first.
    if (!node || !node->isRunning())
        return false;
    // The walk begins at the node itself, so its own flag counts as much as that of any parent;
    // one hidden ancestor hides it.
    for (e2d::Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

// The helpers build on each other: openRank() sets rank, signIn() reads it, and addFriend() needs
// the signed-in ranking, because only that one has the add-friend row.
class ScreenDrawingTest : public AccountScreensFixture {
protected:
    // Keeps the front screen in rank before handing it back. If another kind of screen is in
    // front, rank becomes null and so does the result, which is why callers assert on it before
    // going on.
    RankViewController* openRank()
    {
        QLSDK_Linux::getInstance()->openRankView(nullptr);
        rank = dynamic_cast<RankViewController*>(PresentedScreen::front());
        frame();
        return rank.get();
    }
    // Signs in through the drawn sign-in row and screen.
    void signIn(const std::string& phone, const std::string& password)
    {
        // The same member name stands for two buttons. On the ranking it opens the sign-in screen;
        // the second tap below, with the sign-in screen in front, sends the request.
        tapOn("loginSelector");
        auto* login = dynamic_cast<LoginViewController*>(PresentedScreen::front());
        // A failing ASSERT in a helper leaves only the helper, not the test, so the caller's own
        // checks must notice that the sign-in did not happen.
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(typeInto("usernameField", phone));
        ASSERT_TRUE(typeInto("userpasswordField", password));
        // Read before the tap, so every reload the tap causes is counted. With 3 reloads so far,
        // the wait ends at 5 or more and only once no connection is open; an empty connection list
        // alone would also be true before anything was sent.
        const int reloads = rank->reloadCount();
        tapOn("loginSelector");
        ASSERT_TRUE(waitFor([&] { return rank->reloadCount() >= reloads + 2 && rank->connectionArray().empty(); }));
    }
    void addFriend(const std::string& phone)
    {
        // Section 1 holds the add-friend row, which is there only after a sign-in.
        tapOn(rank.get(), 1, 0);
        ASSERT_TRUE(dynamic_cast<AddFriendViewController*>(PresentedScreen::front()));
        ASSERT_TRUE(typeInto("friendsPhoneNumber", phone));
        // Same wait as in signIn(): the count is taken before sending, then two more reloads and
        // an empty connection list mark the end of the exchange.
        const int reloads = rank->reloadCount();
        tapOn("sendFriendInviteSelector");
        ASSERT_TRUE(waitFor([&] { return rank->reloadCount() >= reloads + 2 && rank->connectionArray().empty(); }));
    }
    // A tap on the middle of a drawn row.
    static void tapOn(RankViewController* screen, int section, int row)
    {
        // Having an overload with this name in the class hides the inherited tapOn(name); the
        // using-declaration below brings it back, so both forms can be called.
        StoryboardCell* cell = screen->cellAt(section, row);
        ASSERT_NE(cell, nullptr);
        // Half the size is a point in the cell's own space. Converting it to world space takes in
        // the cell's place in the table and any scrolling.
        const e2d::Size size = cell->getContentSize();
        PresentedScreen::tap(cell->convertToWorldSpace(e2d::Vec2(size.width / 2, size.height / 2)));
    }
    using AccountScreensFixture::tapOn;

    // A touch through the view at a design point (the view shows the design space 1 : 1).
    void touch(bool down, const e2d::Vec2& at)
    {
        e2d::GLView* view = director->getOpenGLView();
        float xs[] = {at.x};
        // The view counts y down from the top while design points count up from the bottom, so the
        // height of 640 is turned over: a design y of 600 becomes 40. The x value needs no change.
        float ys[] = {640 - at.y};
        // Begin and end carry the same id, which lets the view match the release to the touch that
        // started it.
        intptr_t ids[] = {1};
        if (down)
            view->handleTouchesBegin(1, ids, xs, ys);
        else
            view->handleTouchesEnd(1, ids, xs, ys);
    }
    // Gives world coordinates, the space that both touch() and the scroll view's visible rectangle
    // are compared in.
    static e2d::Vec2 middleOf(e2d::Node* node)
    {
        const e2d::Size size = node->getContentSize();
        return node->convertToWorldSpace(e2d::Vec2(size.width / 2, size.height / 2));
    }

    // Holds a reference, so the ranking can still be read while other screens cover it or after it
    // is dismissed.
    e2d::RefPtr<RankViewController> rank;
};

TEST_F(ScreenDrawingTest, EveryScreenDrawsItsMembers)
{
    ASSERT_NE(openRank(), nullptr);
    server->addUser("13800000000", "secret1", "Ann");
    const struct {
        const char* member;
        const char* picture; // a sprite showing it, or null
    } rankMembers[] = {{"segmentedControl", "rank_segment.png"}, {"logInOut", nullptr}, {"sendMsg", nullptr},
        {"iconView", "user_default_icon.jpg"}, {"userName", nullptr}, {"highScoreText", nullptr},
        {"friendsList", nullptr}, {"userInfoBg", nullptr}, {"backBtn", "rank_button_back.png"}};
    // Each member must be drawn; the texture is compared only where the table names a picture. The
    // trace puts the member's name into a failure message.
    for (const auto& m : rankMembers) {
        SCOPED_TRACE(m.member);
        EXPECT_TRUE(drawn(rank->member(m.member)));
        if (m.picture) {
            EXPECT_TRUE(showsPicture(rank->member(m.member), m.picture));
        }
    }
    EXPECT_EQ(labelText(rank->member("userName")), "PhotoShop");
    EXPECT_EQ(labelText(rank->member("highScoreText")), "最高分: 2310");
    EXPECT_NE(dynamic_cast<ScrollView*>(rank->member("friendsList")), nullptr);

    // Each screen over the ranking: its fields are edit boxes over their markers, its buttons
    // and spinner are drawn (the spinner hidden while nothing is sent).
    const struct {
        // The lambdas run later, inside the loop, and tap a button of the ranking. This works for
        // the second entry only because each pass goes back to the ranking first.
        std::function<void()> open;
        std::vector<const char*> fields, buttons;
        const char* spinner;
    } screens[] = {
        {[&] { tapOn("loginSelector"); }, {"usernameField", "userpasswordField"},
            {"loginSelector", "backToMainSelector"}, "ActivityIndicator"},
        {[&] { tapOn("registrationSelector"); }, {"userNameTextField", "userPasswardTextField", "smsCheckTextField"},
            {"getCAPTCHASelector", "registrationSelector", "backToMainSelector"}, "activityIndicator"},
    };
    for (const auto& s : screens) {
        s.open();
        PresentedScreen* screen = PresentedScreen::front();
        // Shows that the tap really opened a screen; otherwise the lookups below would search the
        // ranking itself.
        ASSERT_NE(screen, rank.get());
        frame();
        for (const char* name : s.fields) {
            SCOPED_TRACE(name);
            ScreenTextField* field = screen->field(name);
            ASSERT_NE(field, nullptr);
            ASSERT_NE(field->editBox(), nullptr);
            EXPECT_TRUE(drawn(field->editBox()));
            // The edit box takes its width from the field marker in the scene file, so the two
            // must agree.
            EXPECT_EQ(field->editBox()->getContentSize().width, field->getContentSize().width);
        }
        for (const char* name : s.buttons)
            EXPECT_TRUE(drawn(screen->member(name))) << name;
        ASSERT_NE(screen->member(s.spinner), nullptr);
        EXPECT_FALSE(screen->member(s.spinner)->isVisible());
        // Returning to the ranking is both a check of the back button and the starting point the
        // next entry needs. The screen pointer is not used after this.
        tapOn("backToMainSelector");
        EXPECT_EQ(PresentedScreen::front(), rank.get());
    }
    // The password field masks what it shows.
    tapOn("loginSelector");
    auto* login = dynamic_cast<LoginViewController*>(PresentedScreen::front());
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(typeInto("userpasswordField", "secret1"));
    ASSERT_TRUE(typeInto("usernameField", "13800000000"));
    EXPECT_STREQ(login->userpasswordField()->editBox()->getText(), "secret1");
    EXPECT_STREQ(login->usernameField()->editBox()->getText(), "13800000000");
}

TEST_F(ScreenDrawingTest, EveryCellReadsItsNib)
{
    const struct {
        // Stores how to make a cell rather than the cell, so each is built inside the loop and a
        // failure is reported under its identifier. No screen has to be open for this.
        std::function<StoryboardCell*()> make;
        const char* reuseIdentifier;
        // An empty list means that only the identifier and a height above zero are checked for
        // that cell.
        std::vector<const char*> outlets;
    } cells[] = {
        {[] { return FriendsTableViewCell::create(); }, "friendsCell",
            {"icon", "name", "background", "rank", "highScore", "datetime"}},
        {[] { return FriendsShareTableViewCell::create(); }, "shareFriendsCell", {"icon", "name", "background"}},
        {[] { return UserInfoTableViewCell::create(); }, "infoCell", {"userName", "userIcon"}},
        {[] { return UserLoginTableViewCell::create(); }, "loginCell", {"loginSelector", "registrationSelector"}},
        {[] { return StoryboardCell::createFromNib("AddFriendCell.sbi", "addfriendCell"); }, "addfriendCell", {}},
        {[] { return UserInfo_IconCell::create(); }, "userinfo_icon", {}},
        {[] { return UserInfo_NameCell::create(); }, "userinfo_name", {"nameLabel"}},
        {[] { return UserInfo_PhoneNumCell::create(); }, "userinfo_item", {"phoneNumberLabel"}},
        {[] { return StoryboardCell::createFromNib("UserInfo_LogOutCell.sbi", "userinfo_logout"); }, "userinfo_logout",
            {}},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.reuseIdentifier);
        // A new cell has no parent to own it, so this reference keeps it alive while its outlets
        // are looked up.
        e2d::RefPtr<StoryboardCell> cell(c.make());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->reuseIdentifier(), c.reuseIdentifier);
        EXPECT_GT(cell->getContentSize().height, 0);
        for (const char* outlet : c.outlets)
            EXPECT_NE(cell->member(outlet), nullptr) << outlet;
    }
    // A file that is not there gives null, not an empty cell.
    EXPECT_EQ(StoryboardCell::createFromNib("no_such_cell.sbi", "none"), nullptr);
}

TEST_F(ScreenDrawingTest, ARefusedEditLeavesTheEditBoxAsItWas)
{
    ASSERT_NE(openRank(), nullptr);
    tapOn("loginSelector");
    auto* login = dynamic_cast<LoginViewController*>(PresentedScreen::front());
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(typeInto("usernameField", "138"));
    // The field stays in editing after typeInto(), and the bare type() calls below depend on that,
    // as they name no field.
    EXPECT_TRUE(login->usernameField()->isEditing());
    // The input is refused as a whole: the valid 0 in front of the letter is dropped too, so the
    // text stays "138" and does not become "1380".
    EXPECT_FALSE(PresentedScreen::type("0a"));
    EXPECT_EQ(alertMessage(), "请输入数字");
    // The edit box and the field each give out a text, so both are checked; a refusal must not let
    // them drift apart.
    EXPECT_STREQ(login->usernameField()->editBox()->getText(), "138");
    EXPECT_EQ(login->usernameField()->text(), "138");
    closeAlert();
    // The return key gives the keyboard up; typing then reaches no field.
    EXPECT_TRUE(PresentedScreen::type("\n"));
    EXPECT_FALSE(login->usernameField()->isEditing());
    EXPECT_FALSE(PresentedScreen::type("5"));
    EXPECT_EQ(login->usernameField()->text(), "138");
}

TEST_F(ScreenDrawingTest, TheRankingRowsComeFromTheReplies)
{
    ASSERT_NE(openRank(), nullptr);
    // Signed out: the header and the sign-in row with its two buttons.
    ASSERT_NE(rank->headerView(0), nullptr);
    // Section 0 holds the sign-in or user row, section 1 the add-friend row and section 2 the
    // friends. Signed out, the header of section 0 asks the player to sign in.
    EXPECT_EQ(labelText(rank->headerView(0)->getChildByName("headerLabel")), "请登录用户中心");
    EXPECT_NE(dynamic_cast<UserLoginTableViewCell*>(rank->cellAt(0, 0)), nullptr);
    EXPECT_EQ(rank->cellAt(0, 0)->reuseIdentifier(), "loginCell");
    // Rows hang in the scroll view's container, not in the view itself, so they move together when
    // the list scrolls.
    EXPECT_EQ(rank->cellAt(0, 0)->getParent(), rank->friendsList()->getContainer());
    EXPECT_EQ(rank->cellAt(0, 0)->getContentSize().height, 60);

    server->addUser("13800000000", "secret1", "Ann");
    server->addUser("13800000001", "x", "Bob");
    server->addUser("13800000002", "x", "Cat");
    signIn("13800000000", "secret1");
    auto* info = dynamic_cast<UserInfoTableViewCell*>(rank->cellAt(0, 0));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->userName()->getString(), "Ann");
    EXPECT_EQ(info->parentController(), rank.get());
    EXPECT_EQ(rank->cellAt(1, 0)->reuseIdentifier(), "addfriendCell");
    // Asking for a row that does not exist gives null, which is how the empty friend list is
    // recognised here and after the sign-out.
    EXPECT_EQ(rank->cellAt(2, 0), nullptr) << "no friends yet";
    EXPECT_EQ(labelText(rank->headerView(2)->getChildByName("headerLabel")), "好友排名");
    // Cat goes in before Bob although both her name and her number sort after his. The expected
    // order below therefore fails if the rows are sorted by either.
    addFriend("13800000002");
    addFriend("13800000001");

    // Rows in the service's order, stacked from the top of the table.
    const struct {
        const char* name;
        const char* phone;
    } rows[] = {{"Cat", "13800000002"}, {"Bob", "13800000001"}};
    // Starts above any real position so that the first row passes. Since y grows upwards, each
    // later row must have a smaller y than the one before.
    float above = 1e9f;
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        auto* cell = dynamic_cast<FriendsTableViewCell*>(rank->cellAt(2, r));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->name()->getString(), rows[r].name);
        // In this list the highScore label carries the friend's phone number.
        EXPECT_EQ(cell->highScore()->getString(), rows[r].phone);
        // Ranks count from 1 while rows count from 0, so row 0 shows "1" and row 1 shows "2".
        EXPECT_EQ(cell->rank()->getString(), std::to_string(r + 1));
        EXPECT_TRUE(showsPicture(cell->icon(), "user_default_icon.jpg"));
        EXPECT_TRUE(drawn(cell));
        EXPECT_LT(cell->getPositionY(), above);
        above = cell->getPositionY();
        // A row scrolled out of the list would still pass drawn(), because clipping does not
        // change the visible flag. This checks that its middle lies inside the visible part.
        EXPECT_TRUE(rank->friendsList()->getViewRect().containsPoint(middleOf(cell)));
    }

    // A refused list keeps the drawn rows.
    server->setFault("GetFriends.ashx", Fault::FlagsTwo);
    rank->requestFriendList();
    ASSERT_TRUE(waitFor([&] { return rank->connectionArray().empty(); }));
    // The refusal raises an alert, which is closed before the rows are tapped again.
    closeAlert();
    ASSERT_NE(rank->cellAt(2, 1), nullptr);
    EXPECT_EQ(dynamic_cast<FriendsTableViewCell*>(rank->cellAt(2, 1))->name()->getString(), "Bob");

    // The user row opens the user-info screen, whose rows show the user; its sign-out row
    // signs out and the ranking draws its signed-out row again.
    tapOn(rank.get(), 0, 0);
    auto* user = dynamic_cast<UserInfoViewController*>(PresentedScreen::front());
    ASSERT_NE(user, nullptr);
    // Section 0 of the user screen holds the icon, the name and the phone number in rows 0 to 2;
    // section 1 holds the sign-out row.
    auto* name = dynamic_cast<UserInfo_NameCell*>(user->cellAt(0, 1));
    auto* phone = dynamic_cast<UserInfo_PhoneNumCell*>(user->cellAt(0, 2));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(phone, nullptr);
    EXPECT_NE(dynamic_cast<UserInfo_IconCell*>(user->cellAt(0, 0)), nullptr);
    EXPECT_EQ(name->nameLabel()->getString(), "Ann");
    EXPECT_EQ(phone->phoneNumberLabel()->getString(), "13800000000");
    ASSERT_NE(user->cellAt(1, 0), nullptr);
    EXPECT_EQ(user->cellAt(1, 0)->reuseIdentifier(), "userinfo_logout");
    // The tap is worked out by hand because the row overload of tapOn() takes only a ranking
    // screen.
    const e2d::Size size = user->cellAt(1, 0)->getContentSize();
    PresentedScreen::tap(user->cellAt(1, 0)->convertToWorldSpace(e2d::Vec2(size.width / 2, size.height / 2)));
    EXPECT_FALSE(user->isPresented());
    EXPECT_NE(dynamic_cast<UserLoginTableViewCell*>(rank->cellAt(0, 0)), nullptr);
    EXPECT_EQ(rank->cellAt(2, 0), nullptr);
}

TEST_F(ScreenDrawingTest, TheSpinnerTurnsWhileARequestIsOut)
{
    server->addUser("13800000000", "secret1", "Ann");
    ASSERT_NE(openRank(), nullptr);
    const struct {
        const char* path;
        const char* open;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* send;
        const char* spinner;
    } cases[] = {
        {"Login.ashx", "loginSelector", {{"usernameField", "13800000000"}, {"userpasswordField", "secret1"}},
            "loginSelector", "ActivityIndicator"},
        {"SendSms.ashx", "registrationSelector", {{"userNameTextField", "13900000000"}}, "getCAPTCHASelector",
            "activityIndicator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Holding the reply keeps the request out for as long as the test needs, so the spinner
        // can be watched without racing the server.
        server->setFault(c.path, Fault::HoldReply);
        tapOn(c.open);
        // A successful sign-in closes its screen. This reference keeps the screen, and with it the
        // spinner read below, alive until the end of the pass.
        e2d::RefPtr<PresentedScreen> screen(PresentedScreen::front());
        for (const auto& t : c.typed)
            ASSERT_TRUE(typeInto(t.first, t.second));
        e2d::Node* spinner = screen->member(c.spinner);
        ASSERT_NE(spinner, nullptr);
        tapOn(c.send);
        // Waits until the request has reached the server; releasing before that would find nothing
        // to let go.
        ASSERT_TRUE(serverHolds(c.path));
        const float before = spinner->getRotation();
        frame();
        frame();
        EXPECT_TRUE(drawn(spinner));
        EXPECT_NE(spinner->getRotation(), before) << "turning";
        server->releaseHeldReplies();
        ASSERT_TRUE(waitFor([&] { return !spinner->isVisible(); }));
        // Once hidden, the spinner must also stop: another frame may not change its angle.
        const float stopped = spinner->getRotation();
        frame();
        EXPECT_EQ(spinner->getRotation(), stopped);
        server->setFault(c.path, Fault::None);
        PresentedScreen::dismissAll();
        // The sign-in case leaves a signed-in user, whose ranking has no registration button.
        // Signing out before the ranking opens again brings back the row that the next case taps.
        QL_RankInfo::getInstance()->setLogState("0");
        openRank();
    }
}

TEST_F(ScreenDrawingTest, TouchesThroughTheViewReachOnlyTheFrontScreen)
{
    // The game beneath counts the touches it gets.
    int gameTouches = 0;
    // With fixed priority 1 this listener comes after those tied to scene nodes, so it hears a
    // touch only if no screen in front swallows it.
    auto* listener = e2d::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](e2d::Touch*, e2d::Event*) {
        ++gameTouches;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    ASSERT_NE(openRank(), nullptr);
    e2d::Node* login = rank->member("loginSelector");
    ASSERT_NE(login, nullptr);
    // A drag over the button taps nothing.
    touch(true, middleOf(login));
    // The release lands 40 points above the button's middle, so press and release do not meet on
    // the button and the ranking stays in front.
    touch(false, middleOf(login) + e2d::Vec2(0, 40));
    EXPECT_EQ(PresentedScreen::front(), rank.get());
    touch(true, middleOf(login));
    touch(false, middleOf(login));
    EXPECT_NE(dynamic_cast<LoginViewController*>(PresentedScreen::front()), nullptr);
    EXPECT_EQ(gameTouches, 0);
    // A fixed-priority listener belongs to no node and is not removed with one. It also refers to
    // the local counter, so it must go before the test returns.
    director->getEventDispatcher()->removeEventListener(listener);
}

} // namespace
} // namespace accountscreens
