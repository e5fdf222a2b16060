// The game's random stream: reproducible from a seed, in range, scripted values first.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/GameRandom.h"

namespace {

// Takes values from the shared generator, so each call moves it on by n; scripted values still
// waiting would come out first.
std::vector<std::uint32_t> draw(int n)
{
    std::vector<std::uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(GameRandom::getInstance()->next());
    return v;
}

TEST(GameRandomTest, SameSeedSameStreamOtherSeedOtherStream)
{
    GameRandom* r = GameRandom::getInstance();
    // The generator outlives each test, and leftover scripted values would come before the seeded
    // ones.
    r->clearScript();
    r->seed(42);
    auto a = draw(64);
    r->seed(42);
    EXPECT_EQ(a, draw(64));
    r->seed(43);
    EXPECT_NE(a, draw(64));
}

TEST(GameRandomTest, RawValuesStayBelowTwoToThe31AndFractionsBelowOne)
{
    GameRandom* r = GameRandom::getInstance();
    r->clearScript();
    r->seed(7);
    for (int i = 0; i < 100000; ++i) {
        ASSERT_LT(r->next(), GameRandom::kRange);
        float f = r->fraction();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST(GameRandomTest, ScriptedValuesComeFirstThenTheStreamResumesWhereItWas)
{
    GameRandom* r = GameRandom::getInstance();
    r->clearScript();
    r->seed(9);
    auto plain = draw(3);
    r->seed(9);
    // The three values are used up by next, fraction and next in turn. They do not advance the
    // seeded stream, so the draw after them equals the first three values of seed 9.
    r->script({0, 0x7FFFFFFFu, 0x80000005u});
    EXPECT_EQ(r->scriptedLeft(), 3u);
    EXPECT_EQ(r->next(), 0u);
    EXPECT_FLOAT_EQ(r->fraction(), 0.99999994f);  // the top raw value rounds to 1 in single precision
    EXPECT_EQ(r->next(), 5u);                     // taken modulo 2^31
    EXPECT_EQ(draw(3), plain);
}

} // namespace
