#pragma once
// Paying a price from the player's gold or diamonds and crediting goods, in whole numbers.
// Balances are ints in the store; the tables give prices and amounts as floats that always
// hold whole values. Arithmetic through float loses units above 2^24 (16 777 216), so every
// price is turned into an integer once and balances never pass through float.

namespace purchase {

// A screen whose rows open a purchase (the shop, the in-battle auto-aim purchase). Every
// purchase, paid or refused, ends by asking the screen that opened it to rebuild its list at
// the position it is scrolled to, so that prices, owned marks and counts are current.
class ListScreen {
public:
    virtual ~ListScreen() = default;
    virtual void refreshAfterPurchase() = 0;
};

// The currencies of a price (the tables' price type codes).
enum Currency { kGold = 2, kDiamond = 3 };

// The integer value of a table price or amount; -1 (logged) when it is negative, not finite,
// not whole or above the largest balance.
long long wholeAmount(double value);

// The balance of the currency; -1 (logged) for a code that is not a currency.
int balance(int currency);

// The one comparison of what is held with a price, for every price of the game (gold, diamonds,
// strength): holding exactly the price pays; a negative holding pays nothing.
bool covers(long long held, long long price);

// True when the balance of the currency covers the price. False for a price that is not a whole
// amount, an unknown currency and a stored negative balance.
bool canPay(int currency, double price);

// Takes the price from the balance when it is covered and answers true; changes nothing and
// answers false otherwise (the same cases as canPay).
bool pay(int currency, double price);

// balance + amount, held at the largest int (logged) instead of wrapping.
int credited(int balance, long long amount);

// Adds a whole amount to the gold or diamond balance; false (nothing changes) for an amount
// that is not whole or an unknown currency.
bool credit(int currency, double amount);

} // namespace purchase
