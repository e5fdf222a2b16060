// The thirty-day login rewards: the table, the drawing of the cells from the day counter and
// the claim-open flag, the claim, the close by parent and the main menu's opening rule (once
// a local calendar day; the claim open on a day later than the last claim's, whatever the
// clock did).
#include <cstdio>
#include <vector>

#include "OptionsFixture.h"
#include "base/LegacyDictionary.h"
#include "data/GameConfig.h"
#include "data/RewardRecords.h"
#include "label/Label.h"
#include "meta/LoginRewardLayer.h"
#include "meta/RewardItem.h"

namespace {

using optionstest::OptionsFixture;

constexpr int kDay = 86400;

class LoginRewardTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        data()->setRewardDayCount(1);
    }
    // The pop-up read from the pack and added to a plain screen that takes the buttons back.
    LoginRewardLayer* openOnPlainScreen(bool claimOpen)
    {
        screen = optionstest::HelpFixture::make();
        // The fixture's scene until a menu has replaced it.
        e2d::Scene* running = director->getRunningScene();
        (running ? running : scene)->addChild(screen);
        popup = dynamic_cast<LoginRewardLayer*>(screens::openScreenFile("login_reward.sbi"));
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return nullptr;
        popup->setClaimOpen(claimOpen);
        buttons()->changeLayer(screen, popup);
        screen->addChild(popup, 999);
        frame();
        return popup;
    }
    RewardItem* cell(int day) const
    {
        return popup && popup->itemLayer ? dynamic_cast<RewardItem*>(popup->itemLayer->getChildByTag(day)) : nullptr;
    }
    // "collected", "uncollected" or "none" (mark hidden).
    std::string mark(int day) const
    {
        RewardItem* c = cell(day);
        if (!c || !c->rewardStateSpr)
            return "?";
        if (!c->rewardStateSpr->isVisible())
            return "none";
        if (shows(c->rewardStateSpr, "login_collected.png"))
            return "collected";
        if (shows(c->rewardStateSpr, "login_uncollected.png"))
            return "uncollected";
        return "?";
    }
    void tapCell(int day) { tap(cell(day)); }
    // Nothing claimed nor shown yet, whatever the keys the login rewards keep.
    static void forgetClaims()
    {
        for (const char* key : {"loginrewardclaimday", "loginrewardopenday", "loginrewardclaimtime",
                 "loginrewardnextday", "loginrewardbehindsince"})
            e2d::UserDefault::getInstance()->setIntegerForKey(key, 0);
    }

    e2d::Node* screen = nullptr;
    LoginRewardLayer* popup = nullptr;
};

TEST_F(LoginRewardTest, TheTableHoldsTheThirtyDays)
{
    struct Row {
        int type, count;
    };
    const int gold = 2, diamonds = 3, mask = 5;
    const Row rows[30] = {{gold, 500}, {gold, 1000}, {mask, 3}, {gold, 1500}, {diamonds, 30}, {gold, 2000}, {mask, 5},
        {gold, 2500}, {gold, 3000}, {diamonds, 50}, {gold, 3500}, {gold, 3500}, {gold, 3500}, {gold, 3500},
        {diamonds, 100}, {gold, 4000}, {gold, 4000}, {gold, 4000}, {gold, 4000}, {diamonds, 150}, {gold, 4500},
        {gold, 4500}, {gold, 4500}, {gold, 4500}, {diamonds, 200}, {gold, 5000}, {gold, 5000}, {gold, 5000},
        {gold, 5000}, {diamonds, 300}};
    e2d::__Dictionary* table = GameConfig::getInstance()->getDailyRewardDic();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count(), 30);
    for (int day = 1; day <= 30; ++day) {
        SCOPED_TRACE(day);
        auto* row = dynamic_cast<DailyRewardInfo*>(table->objectForKey(std::to_string(day)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getRewardID(), day);
        EXPECT_EQ(row->getRewardType(), rows[day - 1].type);
        EXPECT_EQ(row->getRewardCount(), rows[day - 1].count);
    }
}

TEST_F(LoginRewardTest, TheCellsShowTheirRewards)
{
    ASSERT_NE(openOnPlainScreen(true), nullptr);
    int cells = 0;
    for (e2d::Node* child : popup->itemLayer->getChildren())
        cells += dynamic_cast<RewardItem*>(child) != nullptr;
    EXPECT_EQ(cells, 30);
    struct Case {
        int day;
        const char* icon;
        float iconScale;
        const char* count; // null: hidden
    };
    // The counter is 1: day 1 is today's, the later days show the plain gold or diamond icon.
    const Case cases[] = {{1, "upgrade_gold.png", 1, "500"}, {2, "login_gold.png", 1, "1000"},
        {3, "facemask_icon3.png", 0.5f, nullptr}, {5, "login_diamond.png", 1, "30"},
        {30, "login_diamond.png", 1, "300"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        RewardItem* item = cell(c.day);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(shows(item->iconSpr, c.icon));
        EXPECT_FLOAT_EQ(item->iconSpr->getScale(), c.iconScale);
        EXPECT_EQ(item->dayLab->getString(), std::to_string(c.day));
        EXPECT_EQ(item->countLab->isVisible(), c.count != nullptr);
        if (c.count) {
            EXPECT_EQ(item->countLab->getString(), c.count);
        }
    }
}

TEST_F(LoginRewardTest, WithTheClaimClosedNothingIsMarkedAndATapPaysNothing)
{
    ASSERT_NE(openOnPlainScreen(false), nullptr);
    for (int day = 1; day <= 30; ++day) {
        EXPECT_EQ(mark(day), "none") << day;
        EXPECT_TRUE(cell(day)->getIsLock()) << day;
    }
    const int money = data()->getUserMoney();
    tapCell(1);
    popup->getRewardSelector();
    EXPECT_EQ(data()->getUserMoney(), money);
    EXPECT_EQ(data()->getRewardDayCount(), 1);
}

TEST_F(LoginRewardTest, TodaysCellPaysOnceAndMovesTheCounterOn)
{
    data()->setRewardDayCount(4);
    data()->setLastOpenGameTime(clocks.wall - 3600);
    ASSERT_NE(openOnPlainScreen(true), nullptr);
    for (int day = 1; day <= 3; ++day)
        EXPECT_EQ(mark(day), "collected") << day;
    EXPECT_EQ(mark(4), "uncollected");
    EXPECT_FALSE(cell(4)->getIsLock());
    EXPECT_EQ(mark(5), "none");
    EXPECT_TRUE(cell(5)->getIsLock());

    const int money = data()->getUserMoney();
    clocks.wall += 7;
    tapCell(5);
    EXPECT_EQ(data()->getUserMoney(), money) << "a later day is locked";
    tapCell(4);
    EXPECT_EQ(data()->getUserMoney(), money + 1500);
    EXPECT_EQ(data()->getRewardDayCount(), 5);
    EXPECT_EQ(mark(4), "collected");
    EXPECT_EQ(data()->getLastOpenGameTime(), clocks.wall) << "the claim's second";
    EXPECT_EQ(mark(5), "none") << "the other cells are not redrawn";
    tapCell(4);
    tapCell(5);
    EXPECT_EQ(data()->getUserMoney(), money + 1500);
    EXPECT_EQ(data()->getRewardDayCount(), 5);
}

// The purses start apart and above nothing, so a reward paid into the wrong one, or set in
// place of added, shows.
TEST_F(LoginRewardTest, EachKindOfRewardIsPaid)
{
    struct Case {
        int day;
        int money, diamonds, mask3State; // what the day adds
    };
    const Case cases[] = {{3, 0, 0, 3}, {5, 0, 30, 1}, {30, 0, 300, 1}, {26, 5000, 0, 1}};
    const int moneyBefore = 1234, diamondsBefore = 56;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        data()->setUserMoney(moneyBefore);
        data()->setUserDiamond(diamondsBefore);
        data()->setFaceMaskState(3, UserData::kMaskUnowned);
        data()->setRewardDayCount(c.day);
        ASSERT_NE(openOnPlainScreen(true), nullptr);
        tapCell(c.day);
        EXPECT_EQ(data()->getUserMoney(), moneyBefore + c.money);
        EXPECT_EQ(data()->getUserDiamond(), diamondsBefore + c.diamonds);
        EXPECT_EQ(data()->getFaceMaskState(3), c.mask3State);
        EXPECT_EQ(data()->getRewardDayCount(), c.day + 1);
        screen->removeFromParentAndCleanup(true);
    }
}

TEST_F(LoginRewardTest, CountersOutsideTheDaysDrawWithoutAClaim)
{
    struct Case {
        int counter;
        const char* everyMark;
    };
    const Case cases[] = {{0, "none"}, {-3, "none"}, {31, "collected"}, {1000, "collected"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        data()->setRewardDayCount(c.counter);
        ASSERT_NE(openOnPlainScreen(true), nullptr);
        for (int day = 1; day <= 30; ++day) {
            EXPECT_EQ(mark(day), c.everyMark) << day;
            EXPECT_TRUE(cell(day)->getIsLock()) << day;
        }
        const int money = data()->getUserMoney();
        tapCell(1);
        tapCell(30);
        EXPECT_EQ(data()->getUserMoney(), money);
        EXPECT_EQ(data()->getRewardDayCount(), c.counter);
        screen->removeFromParentAndCleanup(true);
    }
}

TEST_F(LoginRewardTest, CloseGivesThePlainScreenItsButtons)
{
    ASSERT_NE(openOnPlainScreen(false), nullptr);
    EXPECT_EQ(registeredButtons(), 1);
    EXPECT_TRUE(isRegistered(popup->closeLayerBtn));
    frames(0.1f);
    EXPECT_LT(popup->bg_mask->getOpacity(), 255) << "the backdrop fades in";
    tap(popup->closeLayerBtn);
    EXPECT_EQ(nodes::firstChildOf<LoginRewardLayer>(screen), nullptr);
    EXPECT_EQ(static_cast<optionstest::HelpFixture*>(screen)->buttonsTaken, 1);
}

TEST_F(LoginRewardTest, TheMenuOpensItOnEntryOnceADayAndItsCloseGivesTheBannerItsButtons)
{
    ASSERT_NE(openMenu(), nullptr);
    popup = nodes::firstChildOf<LoginRewardLayer>(menu);
    ASSERT_NE(popup, nullptr) << "opened on the first entry";
    EXPECT_EQ(popup->getLocalZOrder(), 999);
    EXPECT_TRUE(popup->getClaimOpen());
    EXPECT_EQ(registeredButtons(), 1) << "the pop-up holds the buttons";
    EXPECT_EQ(mark(1), "uncollected");
    tap(popup->closeLayerBtn);
    EXPECT_EQ(nodes::firstChildOf<LoginRewardLayer>(menu), nullptr);
    expectMenuAndBannerButtons();

    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(nodes::firstChildOf<LoginRewardLayer>(menu), nullptr) << "not again on the same day, claimed or not";

    clocks.wall += kDay;
    ASSERT_NE(openMenu(), nullptr);
    popup = nodes::firstChildOf<LoginRewardLayer>(menu);
    ASSERT_NE(popup, nullptr) << "the next day";
    EXPECT_TRUE(popup->getClaimOpen());
    tapCell(1);
    EXPECT_EQ(data()->getRewardDayCount(), 2);
}

// A mask won as today's reward is new at once: the menu's mask badge shows while the reward
// is still open and after its close, not only from the next launch. A day that pays gold or
// diamonds lights no badge.
TEST_F(LoginRewardTest, AMaskWonAsTheRewardLightsTheMaskBadgeAtOnce)
{
    const struct {
        int day;
        bool badge;
    } cases[] = {{3, true}, {2, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        forgetClaims();
        for (int id = 1; id <= 21; ++id)
            if (data()->getFaceMaskState(id) == UserData::kMaskNew)
                data()->setFaceMaskState(id, UserData::kMaskUnowned);
        data()->setFaceMaskOpenState(2);
        data()->setRewardDayCount(c.day);
        ASSERT_NE(openMenu(), nullptr);
        ASSERT_NE(banner(), nullptr);
        ASSERT_NE(banner()->newMenuTag, nullptr);
        popup = nodes::firstChildOf<LoginRewardLayer>(menu);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(banner()->newMenuTag->isVisible()) << "no mask is new before the claim";
        tapCell(c.day);
        EXPECT_EQ(banner()->newMenuTag->isVisible(), c.badge) << "at once, under the open reward";
        tap(popup->closeLayerBtn);
        frame();
        EXPECT_EQ(banner()->newMenuTag->isVisible(), c.badge) << "after its close";
    }
}

TEST_F(LoginRewardTest, TheClaimIsOpenWhileNothingWasClaimedOnTheLocalDay)
{
    // 2023-11-14 22:13:20 UTC is 2023-11-15 in Shanghai (UTC+8): the day turns at 16:00 UTC.
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    clocks.wall = 1700000000;
    data()->setRewardDayCount(1);
    ASSERT_NE(openOnPlainScreen(true), nullptr);
    tapCell(1);
    EXPECT_FALSE(LoginRewardLayer::isClaimOpenToday());
    struct Case {
        int wall;
        bool open;
    };
    const Case cases[] = {{1700000000 + 3600, false}, {1700063999, false}, {1700064000, true}};
    for (const Case& c : cases) {
        clocks.wall = c.wall;
        EXPECT_EQ(LoginRewardLayer::isClaimOpenToday(), c.open) << c.wall;
    }
}

// Each step is an entry into the menu (a launch, or a return while running) at a wall-clock
// moment, in UTC; a pop-up that shows is claimed at once, and shows only when it can pay.
TEST_F(LoginRewardTest, NoDayIsPaidTwiceWhateverTheClockDid)
{
    const int dec31 = 1798718400; // 2026-12-31 12:00
    const int jan1 = 1798804800;  // 2027-01-01 12:00
    const int hour = 3600;
    struct Case {
        const char* name;
        std::vector<int> entries;
        int claims;
    };
    const Case cases[] = {
        {"to and fro over the year's turn, four launches", {dec31, jan1, dec31, jan1}, 2},
        {"to and fro, the earlier day first claimed later", {jan1, dec31, jan1, dec31}, 1},
        {"back a day while running, then the same day again", {jan1, jan1 - kDay, jan1 + hour}, 1},
        {"back a day, then the next day", {jan1, jan1 - kDay, jan1 + kDay}, 2},
        {"the same day twice", {dec31, dec31 + 5 * hour}, 1},
        {"a minute each side of midnight", {dec31 + 11 * hour + 59 * 60, dec31 + 12 * hour + 60}, 2},
        {"forward a day at a time", {dec31 - kDay, dec31, jan1, jan1 + kDay}, 4},
        {"forward days at once, then back", {dec31, jan1 + 3 * kDay, jan1, jan1 + 2 * kDay}, 2},
        {"back a year, then forward past the last claim", {jan1, dec31 - 365 * kDay, jan1 + kDay}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data()->setRewardDayCount(1);
        forgetClaims();
        for (const int wall : c.entries) {
            clocks.wall = wall;
            ASSERT_NE(openMenu(), nullptr);
            popup = nodes::firstChildOf<LoginRewardLayer>(menu);
            if (!popup)
                continue;
            EXPECT_TRUE(popup->getClaimOpen()) << "shown on a day it cannot pay: " << wall;
            tapCell(data()->getRewardDayCount());
            tap(popup->closeLayerBtn);
        }
        EXPECT_EQ(data()->getRewardDayCount() - 1, c.claims);
        // A moment of every day entered: none of them is open again.
        for (const int wall : c.entries) {
            clocks.wall = wall;
            EXPECT_FALSE(LoginRewardLayer::isClaimOpenToday()) << wall;
        }
    }
}

// Clock jumps over days of play: each step moves the wall clock and the uptime (a run moves
// both, a clock set or a jump one of them), launches or not (the clock guard's check), and
// enters the menu, claiming what the pop-up offers. A clock set ahead and put right shuts the
// reward for a day of running time at most; no jump of either clock or of the time zone pays a
// day sooner than the day's turn where it was claimed.
TEST_F(LoginRewardTest, ClockJumpsOpenNoDaySoonerAndAClockPutRightWaitsADayAtMost)
{
    const int dec31 = 1798718400; // 2026-12-31 12:00 UTC
    const int years = 3 * 365 * kDay;
    const int hour = 3600;
    struct Step {
        int wall, up; // moved by
        bool launch;
        const char* zone; // null: as it was
        bool claims;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool saysReopened;
    };
    const Case cases[] = {
        {"set ahead three years, claimed, put right: open after a day of running",
            {{0, 0, true, nullptr, true}, {years, 0, false, nullptr, true}, {-years, 0, true, nullptr, false},
                {23 * hour, 23 * hour, false, nullptr, false}, {hour, hour, false, nullptr, true},
                {hour, hour, true, nullptr, false}},
            true},
        {"put right over a launch, the wait counted over launches",
            {{years, 0, true, nullptr, true}, {-years + 600, 600, true, nullptr, false},
                {12 * hour, 12 * hour, true, nullptr, false}, {12 * hour, 12 * hour, true, nullptr, true}},
            true},
        {"put right, then the uptime alone jumps two days",
            {{years, 0, true, nullptr, true}, {-years, 0, true, nullptr, false}, {60, 2 * kDay, true, nullptr, false},
                {60, 2 * kDay, false, nullptr, false}},
            false},
        {"the uptime alone jumps a day after a claim",
            {{0, 0, true, nullptr, true}, {60, kDay, true, nullptr, false}, {60, kDay, false, nullptr, false}}, false},
        {"claimed at 23:30 UTC, the zone moved eight hours east",
            {{11 * hour + 1800, 0, true, nullptr, true}, {600, 600, false, "Asia/Shanghai", false},
                {1200, 1200, false, nullptr, true}},
            false},
        {"claimed in the east, the zone moved west and back",
            {{0, 0, true, "Asia/Shanghai", true}, {hour, hour, true, "America/Los_Angeles", false},
                {hour, hour, true, "Asia/Shanghai", false}, {10 * hour, 10 * hour, false, nullptr, true}},
            false},
        // Its clock past the claim's moment again before a day ran: that clock's next day pays.
        {"set back a day: nothing on the day claimed, its clock's next day pays",
            {{0, 0, true, nullptr, true}, {-kDay, 0, true, nullptr, false},
                {20 * hour, 20 * hour, true, nullptr, false}, {4 * hour + 60, 4 * hour + 60, false, nullptr, false},
                {12 * hour, 12 * hour, true, nullptr, true}},
            false},
        {"set back two days: the clock behind for a day of running, then open",
            {{0, 0, true, nullptr, true}, {-2 * kDay, 0, true, nullptr, false},
                {kDay - 60, kDay - 60, true, nullptr, false}, {120, 120, false, nullptr, true},
                {hour, hour, false, nullptr, false}},
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("TZ", "UTC", 1);
        tzset();
        data()->setRewardDayCount(1);
        forgetClaims();
        clocks.wall = dec31;
        clocks.up = 500;
        GameConfig::getInstance()->saveSystemTime();
        // Looked at once the log is read back: a failure said while it is captured is lost.
        std::vector<bool> open, claimed, shownShut;
        testing::internal::CaptureStdout();
        for (const Step& s : c.steps) {
            clocks.wall += s.wall;
            clocks.up += s.up;
            if (s.zone) {
                setenv("TZ", s.zone, 1);
                tzset();
            }
            if (s.launch)
                GameConfig::getInstance()->checkSystemTime();
            const int before = data()->getRewardDayCount();
            // Asked first: another pop-up of a new day may take the menu's entry.
            open.push_back(LoginRewardLayer::isClaimOpenToday());
            if (!openMenu())
                break;
            popup = nodes::firstChildOf<LoginRewardLayer>(menu);
            shownShut.push_back(popup && !popup->getClaimOpen());
            if (popup) {
                tapCell(before);
                tap(popup->closeLayerBtn);
            }
            claimed.push_back(data()->getRewardDayCount() > before);
        }
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_EQ(claimed.size(), c.steps.size()) << log;
        for (size_t n = 0; n < c.steps.size(); ++n) {
            EXPECT_EQ(open[n], c.steps[n].claims) << "step " << n + 1;
            EXPECT_EQ(claimed[n], c.steps[n].claims) << "step " << n + 1;
            EXPECT_FALSE(shownShut[n]) << "shown on a day it cannot pay, step " << n + 1;
        }
        EXPECT_EQ(log.find("e2d: login rewards: the clock has read before the last claim") != std::string::npos,
            c.saysReopened)
            << log;
    }
    setenv("TZ", "UTC", 1);
    tzset();
}

TEST_F(LoginRewardTest, TheMenuLeavesItForLaterWhenNothingIsLeftOrAnotherPopupOpens)
{
    data()->setRewardDayCount(31);
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(nodes::firstChildOf<LoginRewardLayer>(menu), nullptr) << "every day claimed";

    data()->setRewardDayCount(30);
    data()->setNewRoundUnlockState(2);
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(nodes::firstChildOf<LoginRewardLayer>(menu), nullptr) << "the round-two notice holds the buttons";
    ASSERT_NE(openMenu(), nullptr);
    popup = nodes::firstChildOf<LoginRewardLayer>(menu);
    ASSERT_NE(popup, nullptr) << "the next entry";
    EXPECT_EQ(mark(30), "uncollected");

    // Claimed on this day before the pop-up showed: it opens with the claim closed.
    clocks.wall += kDay;
    data()->setRewardDayCount(3);
    ASSERT_NE(openOnPlainScreen(true), nullptr);
    tapCell(3);
    clocks.wall += 60;
    ASSERT_NE(openMenu(), nullptr);
    popup = nodes::firstChildOf<LoginRewardLayer>(menu);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getClaimOpen());
    EXPECT_EQ(mark(4), "none");
}

} // namespace
