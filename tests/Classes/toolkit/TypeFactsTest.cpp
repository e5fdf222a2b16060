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

// A class of two bases, whose second base sits past the first: a cast to it moves the pointer.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Badge : Square, Listener { };
struct BigBadge : Badge { };

// The kept cast answers as dynamic_cast does, for the class asked, a class derived from it,
// a sibling, a class of two bases and no object at all, and the second time alike.
TEST(TypeFactsTest, CastAnswersAsTheDynamicCastForEveryClass)
{
    Square square;
    Circle circle;
    Badge badge;
    BigBadge bigBadge;
    Shape* const shapes[] = {&square, &circle, &badge, &bigBadge, nullptr};
    for (int round = 0; round < 2; ++round) {
        for (Shape* shape : shapes) {
            EXPECT_EQ(typefacts::cast<Square>(shape), dynamic_cast<Square*>(shape)) << round;
            EXPECT_EQ(typefacts::cast<Circle>(shape), dynamic_cast<Circle*>(shape)) << round;
            EXPECT_EQ(typefacts::cast<Badge>(shape), dynamic_cast<Badge*>(shape)) << round;
        }
        EXPECT_EQ(typefacts::cast<BigBadge>(static_cast<Shape*>(&bigBadge)), &bigBadge);
        Listener* heard = &bigBadge;
        EXPECT_EQ(typefacts::cast<Badge>(heard), static_cast<Badge*>(&bigBadge));
        EXPECT_NE(static_cast<void*>(heard), static_cast<void*>(&bigBadge));
    }
}

} // namespace
