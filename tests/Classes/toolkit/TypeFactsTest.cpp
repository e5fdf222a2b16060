#include "toolkit/TypeFacts.h"

#include <gtest/gtest.h>

namespace {

struct Shape {
    virtual ~Shape() = default;
};
struct Square : Shape { };
struct Circle : Shape { };

int finds = 0;

// Two finds of one signature and one Facts type: each must keep answers of its own.
int corners(Shape* s)
{
    ++finds;
    return dynamic_cast<Square*>(s) ? 4 : 0;
}
int isRound(Shape* s)
{
    ++finds;
    return dynamic_cast<Circle*>(s) ? 1 : 0;
}

TEST(TypeFactsTest, AnswersAreKeptPerFindAndPerDynamicType)
{
    Square square;
    Circle circle;
    finds = 0;
    EXPECT_EQ(4, (typefacts::byType<int, corners>(static_cast<Shape*>(&square))));
    EXPECT_EQ(0, (typefacts::byType<int, isRound>(static_cast<Shape*>(&square))));
    EXPECT_EQ(0, (typefacts::byType<int, corners>(static_cast<Shape*>(&circle))));
    EXPECT_EQ(1, (typefacts::byType<int, isRound>(static_cast<Shape*>(&circle))));
    EXPECT_EQ(4, finds);
    // Asked again, every answer comes from what was kept.
    EXPECT_EQ(4, (typefacts::byType<int, corners>(static_cast<Shape*>(&square))));
    EXPECT_EQ(1, (typefacts::byType<int, isRound>(static_cast<Shape*>(&circle))));
    EXPECT_EQ(4, finds);
}

} // namespace
