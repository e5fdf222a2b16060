// The not-enough prompt read from the pack: the pictures and buttons of each kind, the endless
// route once level 2-3 on easy is cleared, and where each button leads.
#include <string>

#include "2d/Layer.h"
#include "LevelMapFixture.h"
#include "data/GameConfig.h"
#include "data/MainTaskItemInfo.h"
#include "data/tables/ShopRows.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MenuScene_1.h"
#include "meta/NotEnoughSpr.h"
#include "screens/Banner_Up.h"
#include "toolkit/ScreenSupport.h"

namespace {

using levelmaptest::LevelMapFixture;
using levelmaptest::RouteFixture;

// Opens the prompt of "not_enough.sbi" for one kind of shortage after another, taps its buttons
// and checks who holds the button registrations afterwards. Nearly every test goes through open(),
// which puts the prompt on a node and moves the buttons to it. The test then steps frames past the
// fade-out and reads count(), the opened() log and buttonsTaken. The host is a recording node in
// the opener's place, made anew for each test, so its buttonsTaken starts afresh. The last test
// opens no prompt and reads the reward tables behind the prompt's words.
class NotEnoughTest : public LevelMapFixture {
protected:
    void SetUp() override
    {
        // Has to run before the host is added, since the scene is used right after it.
        LevelMapFixture::SetUp();
        host = RouteFixture::make("host");
        scene->addChild(host);
    }
    // The opening protocol: kind and LastNode, z-order 12, added, the buttons handed over, centred.
    NotEnoughSpr* open(int kind, e2d::Node* on, e2d::Node* lastNode)
    {
        // The cast gives null both for a file that did not load and for a root of another class.
        // EXPECT is used because ASSERT cannot leave a function that returns a value; callers
        // assert on the returned pointer.
        auto* prompt = dynamic_cast<NotEnoughSpr*>(screens::openScreenFile("not_enough.sbi"));
        EXPECT_NE(prompt, nullptr);
        if (!prompt)
            return nullptr;
        // Kind and last node are set before addChild, so they are in place when the prompt enters
        // the scene.
        prompt->setBoxID(kind);
        prompt->setLastNode(lastNode);
        prompt->setLocalZOrder(12);
        on->addChild(prompt);
        buttons()->changeLayer(on, prompt);
        prompt->setPosition(e2d::Vec2(568, 320));
        frame();
        return prompt;
    }
    // Looks at direct children alone, so a prompt opened deeper in the tree is not counted.
    static int count(e2d::Node* parent)
    {
        int n = 0;
        for (e2d::Node* child : parent->getChildren())
            n += dynamic_cast<NotEnoughSpr*>(child) ? 1 : 0;
        return n;
    }

    RouteFixture* host = nullptr;
};

TEST_F(NotEnoughTest, EachKindShowsItsTitleAndRegistersItsButtons)
{
    // Over a screen that is not a shop: the gold purchase shortage (3), which turns a shop
    // beneath to its first page, has no route there and shows none; no diamond shortage has one
    // anywhere, since no shop page sells diamonds.
    struct Case {
        int kind;
        bool cleared23;
        // Null for a kind that sets no picture: the title then still shows what the scene file
        // holds.
        const char* title;
        // Registered buttons, the close included: 1 is the close alone, 2 adds the shop or the
        // endless button, 3 has both.
        int buttons;
        bool endless;
        // Picture of the shop button, or null where that button must be hidden.
        const char* route;
    };
    // The gold kinds 1, 3 and 6 come both before and after the clear. Energy and diamonds come
    // with the level cleared, which shows that the clear alone gives them no endless button. Kind
    // 3 once cleared counts 2: the close and the endless button, without a shop route.
    const Case cases[] = {
        {1, false, "notenough_gold.png", 2, false, "button_113.png"},
        {1, true, "notenough_gold.png", 3, true, "button_113.png"},
        {2, true, "notenough_energy.png", 2, false, "button_113.png"},
        {3, false, "notenough_gold.png", 1, false, nullptr},
        {3, true, "notenough_gold.png", 2, true, nullptr},
        {4, true, "notenough_diamond.png", 1, false, nullptr},
        {5, true, "notenough_diamond.png", 1, false, nullptr},
        {6, false, "notenough_gold.png", 2, false, "button_113.png"},
        {6, true, "notenough_gold.png", 3, true, "button_113.png"},
        {7, true, "notenough_diamond.png", 1, false, nullptr},
        {10, true, "notenough_diamond.png", 1, false, nullptr},
        {8, true, nullptr, 0, false, nullptr},
        {0, true, nullptr, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        // Written for every row, with 0 as well: the uncleared row of kind 3 follows a cleared one
        // and would otherwise inherit its endless button.
        setCleared(231, c.cleared23 ? 1 : 0);
        NotEnoughSpr* prompt = open(c.kind, host, host);
        ASSERT_NE(prompt, nullptr) << c.kind;
        if (c.title) {
            EXPECT_TRUE(shows(prompt->titleSpr, c.title)) << c.kind;
        } else {
            EXPECT_TRUE(shows(prompt->titleSpr, "notenough_energy.png")) << "the scene file's picture, " << c.kind;
        }
        EXPECT_EQ(registeredButtons(), c.buttons) << c.kind;
        EXPECT_FALSE(prompt->btn4->isVisible()) << c.kind;
        EXPECT_EQ(prompt->btn3->isVisible(), c.endless) << c.kind;
        EXPECT_EQ(isRegistered(prompt->btn3), c.endless) << c.kind;
        // A diamond shortage says where diamonds come from; no other says anything of the kind.
        const bool diamonds = c.title && std::string(c.title) == "notenough_diamond.png";
        EXPECT_EQ(prompt->whereFromWords() != nullptr, diamonds) << c.kind;
        // EXPECT does not stop the test, so the pointer is tested again before it is used.
        if (diamonds && prompt->whereFromWords()) {
            EXPECT_TRUE(shows(prompt->whereFromWords(), "notenough_diamond_from.png")) << c.kind;
            // Y grows upwards: the words stand below the title and above the close button.
            EXPECT_LT(prompt->whereFromWords()->getPositionY(), prompt->titleSpr->getPositionY()) << c.kind;
            EXPECT_GT(prompt->whereFromWords()->getPositionY(), prompt->btn1->getPositionY()) << c.kind;
        }
        // The two kinds without a title are held to the count of 0 registered buttons; nothing is
        // asked of their shop button's visibility.
        if (c.title) {
            EXPECT_EQ(prompt->btn2->isVisible(), c.route != nullptr) << c.kind;
            EXPECT_EQ(isRegistered(prompt->btn2), c.route != nullptr) << c.kind;
        }
        if (c.route) {
            EXPECT_TRUE(shows(prompt->btn2, c.route)) << c.kind;
        }
        // With the endless route the two buttons take the places pos1 and pos2. This holds for
        // kind 3 too, whose shop button is hidden but still moved.
        if (c.endless) {
            EXPECT_TRUE(shows(prompt->btn3, "button_111.png"));
            EXPECT_EQ(prompt->btn2->getPosition(), prompt->pos1->getPosition());
            EXPECT_EQ(prompt->btn3->getPosition(), prompt->pos2->getPosition());
        } else if (c.route) {
            EXPECT_NE(prompt->btn2->getPosition(), prompt->pos1->getPosition()) << c.kind;
        } else if (c.title) {
            EXPECT_FLOAT_EQ(prompt->btn1->getPositionX(), 0.5f * prompt->getContentSize().width)
                << "the close stands alone in the middle, " << c.kind;
        }
        // The prompt is pulled out without its close, so the registrations are dropped by hand and
        // the next row counts from none.
        prompt->removeFromParentAndCleanup(true);
        buttons()->removeAllbutton();
    }
}

TEST_F(NotEnoughTest, ClosingOverTheMapGivesTheButtonsToTheMapAndItsBanner)
{
    auto* map = dynamic_cast<CheckPointChooseLayer*>(screens::openScreenFile("map.sbi"));
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    frame();
    NotEnoughSpr* prompt = open(NotEnoughSpr::kStrength, map, map);
    ASSERT_NE(prompt, nullptr);
    auto* banner = dynamic_cast<BannerUp_Layer1*>(map->getBanner());
    ASSERT_NE(banner, nullptr);
    // The banner's button must be off while the prompt is up, or finding it registered at the end
    // would prove nothing.
    EXPECT_FALSE(isRegistered(banner->gotoShop));
    tap(prompt->btn1);
    EXPECT_EQ(prompt->getCloseMode(), NotEnoughSpr::kHandBack);
    EXPECT_EQ(count(map), 1) << "the fade-out plays first";
    frames(0.3f);
    EXPECT_EQ(count(map), 0);
    EXPECT_TRUE(isRegistered(banner->gotoShop));
}

// The diamond shortages have no shop route: no page sells diamonds.
TEST_F(NotEnoughTest, TheShopButtonOpensTheShopBesideThePromptWhichThenLeaves)
{
    for (int kind : {1, 2, 6}) {
        // The log of opened screens is shared between the passes; cleared, a count of 1 belongs to
        // this kind.
        RouteFixture::opened().clear();
        NotEnoughSpr* prompt = open(kind, host, host);
        ASSERT_NE(prompt, nullptr);
        tap(prompt->btn2);
        EXPECT_EQ(opened("ShopLayer"), 1) << kind;
        RouteFixture* shop = nullptr;
        // The shop is a RouteFixture child of the host and the prompt is not, so the cast tells
        // them apart.
        for (e2d::Node* child : host->getChildren())
            if (auto* route = dynamic_cast<RouteFixture*>(child))
                shop = route;
        ASSERT_NE(shop, nullptr) << kind;
        EXPECT_EQ(shop->buttonsTaken, 1) << kind;
        frames(0.3f);
        EXPECT_EQ(count(host), 0) << kind;
        EXPECT_EQ(host->buttonsTaken, 0) << "nothing comes back to the opener, " << kind;
        // Leaves the host without a shop, so the next pass cannot pick up this one.
        shop->removeFromParentAndCleanup(true);
    }
}

TEST_F(NotEnoughTest, ThePurchaseShortagesRouteOnlyOverAShop)
{
    for (int kind : {NotEnoughSpr::kShopGold, NotEnoughSpr::kShopDiamond}) {
        NotEnoughSpr* prompt = open(kind, host, host);
        ASSERT_NE(prompt, nullptr);
        EXPECT_FALSE(prompt->btn2->isVisible()) << "no way to a shop is offered over another screen, " << kind;
        tap(prompt->btn2);
        frames(0.3f);
        EXPECT_EQ(opened("ShopLayer"), 0) << "no second shop, " << kind;
        EXPECT_EQ(count(host), 1) << "the hidden button does nothing, " << kind;
        tap(prompt->btn1);
        frames(0.3f);
        EXPECT_EQ(count(host), 0) << "the close still works, " << kind;
    }
    // One host serves both passes: one hand-back for each of the two closes.
    EXPECT_EQ(host->buttonsTaken, 2);
}

TEST_F(NotEnoughTest, TheEndlessRouteReplacesTheSceneWithAMenuAndOpensTheModesOverIt)
{
    setCleared(231);
    NotEnoughSpr* prompt = open(NotEnoughSpr::kUpgradeGold, host, host);
    ASSERT_NE(prompt, nullptr);
    tap(prompt->btn3);
    auto* menu = runningRoot<MenuScene_1>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->getIsAddBanner());
    frames(0.3f);
    // The modes open with a delay after the scene change: not yet after 0.3, but there after 0.15
    // more.
    EXPECT_EQ(opened("EndlessPointChooseLayer"), 0);
    frames(0.15f);
    EXPECT_EQ(opened("EndlessPointChooseLayer"), 1);
    RouteFixture* modes = nullptr;
    for (e2d::Node* child : menu->getChildren())
        if (auto* route = dynamic_cast<RouteFixture*>(child))
            modes = route;
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->buttonsTaken, 1);
}

TEST_F(NotEnoughTest, TheCloseOnlyKindHandsTheButtonsBackAtOnce)
{
    RouteFixture* detail = RouteFixture::make("MaskDetailedInfo");
    scene->addChild(detail);
    NotEnoughSpr* prompt = open(NotEnoughSpr::kDiamondCloseOnly, detail, detail);
    ASSERT_NE(prompt, nullptr);
    tap(prompt->btn1);
    // No frames are stepped between the tap and this check, unlike the closes that fade out first.
    EXPECT_EQ(count(detail), 0) << "no fade-out";
    EXPECT_EQ(detail->buttonsTaken, 1) << "the screen beneath gets its buttons back";
}

} // namespace

namespace {

// The diamond shortages' words say diamonds come from the tasks and the daily login rewards: the
// game's tables hold such rewards.
TEST_F(NotEnoughTest, TheTasksAndTheLoginCalendarDoPayDiamondsAsTheShortageSays)
{
    int loginDays = 0;
    // The two tables number the diamond reward differently: type 3 for a login day here, type 4
    // for a task below. Each comparison adds 0 or 1 to the sum.
    for (const tables::DailyRewardRow& day : tables::kDailyRewardRows)
        loginDays += day.type == 3;
    EXPECT_GT(loginDays, 0) << "a login day that pays diamonds";
    int tasks = 0;
    e2d::DictElement* element = nullptr;
    e2d::__Dictionary* table = GameConfig::getInstance()->getMainTaskInfoDic();
    ASSERT_NE(table, nullptr);
    E2DDICT_FOREACH(table, element)
    if (auto* task = dynamic_cast<MainTaskItemInfo*>(element->getObject()))
        tasks += task->getTaskRewardType() == 4;
    EXPECT_GT(tasks, 0) << "a task that pays diamonds";
}

} // namespace
