/*
 * Checks, takes and adds amounts of gold and diamonds held in UserData. A price arrives as a
 * double, passes through wholeAmount, and is compared and subtracted as an integer from there on.
 * pay leaves every refusal to canPay, while credit makes its own checks before it writes.
 */
#include "meta/Purchase.h"

#include <climits>
#include <cmath>

#include "base/Log.h"
#include "data/UserData.h"

namespace purchase {

long long wholeAmount(double value)
{
    // 2.5 is refused because its floor is 2, while 0 passes. The INT_MAX bound lets pay cast its
    // result back to int without loss.
    if (!std::isfinite(value) || value < 0 || value > INT_MAX || std::floor(value) != value) {
        e2d::log("purchase: %g is not a whole amount from 0 to %d; refused", value, INT_MAX);
        return -1;
    }
    return static_cast<long long>(value);
}

int balance(int currency)
{
    UserData* data = UserData::getInstance();
    switch (currency) {
    case kGold: return data->getUserMoney();
    case kDiamond: return data->getUserDiamond();
    default: e2d::log("purchase: price type %d is neither gold (2) nor diamonds (3)", currency); return -1;
    }
}

namespace {

void setBalance(int currency, int value)
{
    UserData* data = UserData::getInstance();
    if (currency == kGold)
        data->setUserMoney(value);
    else if (currency == kDiamond)
        data->setUserDiamond(value);
}

} // namespace

bool covers(long long held, long long price) { return held >= 0 && price >= 0 && held >= price; }

bool canPay(int currency, double price)
{
    const long long cost = wholeAmount(price);
    if (cost < 0)
        return false;
    const int held = balance(currency);
    // balance has already logged an unknown currency, so only a negative stored value is logged
    // here.
    if (held < 0) {
        if (currency == kGold || currency == kDiamond)
            e2d::log(
                "purchase: the stored balance %d of price type %d is negative; nothing can be paid", held, currency);
        return false;
    }
    return covers(held, cost);
}

bool pay(int currency, double price)
{
    if (!canPay(currency, price))
        return false;
    // canPay has shown that the cost lies between 0 and the balance, so 500 held and a price of
    // 120 leave 380, never less than 0.
    setBalance(currency, static_cast<int>(balance(currency) - wholeAmount(price)));
    return true;
}

int credited(int balance, long long amount)
{
    // Added in 64 bits so that an overflow is seen before narrowing: 2147483000 + 1000 gives
    // 2147484000, which comes back as 2147483647.
    const long long sum = static_cast<long long>(balance) + amount;
    if (sum > INT_MAX) {
        e2d::log("purchase: %d + %lld passes the largest balance; held at %d", balance, amount, INT_MAX);
        return INT_MAX;
    }
    if (sum < INT_MIN)
        return INT_MIN;
    return static_cast<int>(sum);
}

bool credit(int currency, double amount)
{
    const long long whole = wholeAmount(amount);
    // Tested before the balance is read, since the -1 for an unknown currency would otherwise
    // enter the sum.
    if (whole < 0 || (currency != kGold && currency != kDiamond)) {
        if (whole >= 0)
            e2d::log("purchase: price type %d is neither gold (2) nor diamonds (3); nothing credited", currency);
        return false;
    }
    setBalance(currency, credited(balance(currency), whole));
    return true;
}

} // namespace purchase
