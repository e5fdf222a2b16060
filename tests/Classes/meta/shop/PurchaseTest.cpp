// Paying and crediting in whole numbers over the saved balances.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "../../data/userdata/TempFolders.h"
#include "data/UserData.h"
#include "meta/Purchase.h"

namespace {

// Checks the purchase functions against gold and diamond balances written into the UserData
// singleton, which the tests share and the fixture initialises again before each one. A test
// stores its balances first, calls purchase, then reads the outcome back through purchase::balance
// or the UserData getters. The cases sit at the edges: equal and one short, fractional, negative
// and NaN prices, unknown currencies and the INT_MAX ceiling.
class PurchaseTest : public ::testing::Test {
protected:
    // The folders member is constructed before SetUp runs, so init comes after the temporary
    // folders are set up.
    void SetUp() override { UserData::getInstance()->init(); }
    static UserData* data() { return UserData::getInstance(); }
    TempFolders folders{"shop-purchase"};
};

TEST_F(PurchaseTest, PaysFromTheBalanceOfThePriceCurrency)
{
    struct Case {
        const char* what;
        int currency;
        int held;
        double price;
        bool paid;
        int after;
    };
    // In a refused row the last number repeats the held one: 687 diamonds against 688 must stay
    // 687, while 700 pays and leaves 12.
    const Case cases[] = {
        {"an equal balance pays and leaves 0", purchase::kGold, 100000, 100000, true, 0},
        {"one short pays nothing", purchase::kGold, 99999, 100000, false, 99999},
        {"diamonds", purchase::kDiamond, 700, 688, true, 12},
        {"diamonds one short", purchase::kDiamond, 687, 688, false, 687},
        // Through float 20 000 001 reads as 20 000 000: the purchase would lose a coin.
        {"above 2^24 no coin is lost", purchase::kGold, 20000001, 100000, true, 19900001},
        {"near the largest balance", purchase::kGold, INT_MAX, 1, true, INT_MAX - 1},
        {"a free good", purchase::kDiamond, 0, 0, true, 0},
        {"a stored negative balance pays nothing", purchase::kGold, -50, 0, false, -50},
        {"a fractional price is refused", purchase::kGold, 1000, 0.5, false, 1000},
        {"a negative price is refused", purchase::kDiamond, 1000, -30, false, 1000},
        {"a price past every balance is refused", purchase::kGold, INT_MAX, 1e12, false, INT_MAX},
        {"not a number is refused", purchase::kGold, 1000, std::nan(""), false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool gold = c.currency == purchase::kGold;
        // The currency not under test holds 5, so a payment taken from the wrong balance shows in
        // the last check.
        data()->setUserMoney(gold ? c.held : 5);
        data()->setUserDiamond(gold ? 5 : c.held);
        // canPay has to be asked before pay: once 100000 has paid 100000, the balance of 0 would
        // give another answer.
        EXPECT_EQ(purchase::canPay(c.currency, c.price), c.paid);
        EXPECT_EQ(purchase::pay(c.currency, c.price), c.paid);
        EXPECT_EQ(purchase::balance(c.currency), c.after);
        // The other currency is never touched.
        EXPECT_EQ(gold ? data()->getUserDiamond() : data()->getUserMoney(), 5);
    }
}

// The one comparison every price of the game passes (gold, diamonds, strength): at the price,
// one below and one above it, and at the ends of what a holding can be.
TEST_F(PurchaseTest, AHoldingCoversAPriceFromThePriceUp)
{
    // The negative rows rule out a bare held >= price: -5 against -10 and 10 against -1 would both
    // pass it, yet neither covers.
    const struct {
        long long held, price;
        bool covers;
    } cases[] = {
        {16, 16, true},
        {15, 16, false},
        {17, 16, true},
        {0, 0, true},
        {0, 1, false},
        {1, 0, true},
        {INT_MAX, INT_MAX, true},
        {INT_MAX - 1, INT_MAX, false},
        {-1, 0, false},
        {-5, -10, false},
        {10, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(purchase::covers(c.held, c.price), c.covers) << c.held << " against " << c.price;
}

TEST_F(PurchaseTest, AnUnknownCurrencyPaysNothingAndChangesNothing)
{
    data()->setUserMoney(500);
    data()->setUserDiamond(500);
    EXPECT_EQ(purchase::balance(1), -1);
    // Even a price of 0 is refused here, though it is payable in a known currency.
    EXPECT_FALSE(purchase::canPay(1, 0));
    EXPECT_FALSE(purchase::pay(4, 10));
    EXPECT_FALSE(purchase::credit(6, 10));
    EXPECT_EQ(data()->getUserMoney(), 500);
    EXPECT_EQ(data()->getUserDiamond(), 500);
}

TEST_F(PurchaseTest, CreditsAddExactlyAndHoldAtTheLargestBalance)
{
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; a sum made through float
    // would end in 16877216.
    data()->setUserMoney(16777217);
    EXPECT_TRUE(purchase::credit(purchase::kGold, 100000));
    EXPECT_EQ(data()->getUserMoney(), 16877217);

    // Only 10 fit below the ceiling, so a credit of 100 still succeeds and the other 90 are
    // dropped.
    data()->setUserDiamond(INT_MAX - 10);
    EXPECT_TRUE(purchase::credit(purchase::kDiamond, 100));
    EXPECT_EQ(data()->getUserDiamond(), INT_MAX);

    EXPECT_FALSE(purchase::credit(purchase::kGold, 2.5));
    EXPECT_EQ(data()->getUserMoney(), 16877217);

    // credited works on the balance passed in, not the stored one.
    EXPECT_EQ(purchase::credited(-20, 30), 10);
    EXPECT_EQ(purchase::credited(INT_MAX, INT_MAX), INT_MAX);
}

} // namespace
