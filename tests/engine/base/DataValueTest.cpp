/*
 * Pins down how Data holds a byte buffer and how Value holds one tagged value, converts it and
 * prints it. The Data test hands one buffer from object to object by copy and by move, so each
 * step starts from the state the last one left. The Value tests are mostly tables of input and
 * expected result, followed by a chain of copies, moves and assignments on the same few objects.
 * In both types a moved-from object is read again on purpose: it must be null, not merely
 * unspecified.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/Data.h"
#include "base/Value.h"

using namespace e2d;

TEST(DataTest, CopyMoveAndEmpty)
{
    Data empty;
    EXPECT_TRUE(empty.isNull());
    Data copyOfEmpty(empty);
    EXPECT_TRUE(copyOfEmpty.isNull());
    EXPECT_TRUE(Data::Null.isNull());

    const unsigned char bytes[] = {1, 2, 3};
    Data d;
    d.copy(bytes, 3);
    ASSERT_EQ(d.getSize(), 3);
    EXPECT_EQ(memcmp(d.getBytes(), bytes, 3), 0);

    Data copied(d);
    EXPECT_NE(copied.getBytes(), d.getBytes());
    EXPECT_EQ(copied.getSize(), 3);

    Data moved(std::move(d));
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(moved.getSize(), 3);

    Data assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(moved.isNull());
    EXPECT_EQ(assigned.getBytes()[2], 3);

    Data copyAssigned;
    copyAssigned = assigned;
    EXPECT_EQ(copyAssigned.getSize(), 3);

    // A size of zero or below empties the object instead of keeping the old bytes, so after this
    // call the earlier three are gone.
    assigned.copy(bytes, 0);
    EXPECT_TRUE(assigned.isNull());
    assigned.copy(bytes, -4);
    EXPECT_TRUE(assigned.isNull());

    unsigned char* owned = static_cast<unsigned char*>(malloc(2));
    Data fast;
    // No copy is made: the pointer read back is the one passed in, and the test leaves the block
    // to the object from here on.
    fast.fastSet(owned, 2);
    EXPECT_EQ(fast.getBytes(), owned);
}

TEST(ValueTest, TextsOfEachType)
{
    struct Case { Value v; const char* text; };
    // Floats print with 7 decimals and doubles with 16, and a byte prints as its character, so 65
    // gives "A". Containers, a null pointer and an unset value all give empty text.
    const Case cases[] = {
        {Value(1.5f), "1.5000000"},
        {Value(1.5), "1.5000000000000000"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(static_cast<unsigned char>(65)), "A"},
        {Value(-42), "-42"},
        {Value("text"), "text"},
        {Value(static_cast<const char*>(nullptr)), ""},
        {Value(), ""},
        {Value(ValueVector{Value(1)}), ""},
        {Value(ValueMap{{"a", Value(1)}}), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.v.asString(), c.text);
}

TEST(ValueTest, ScalarConversions)
{
    EXPECT_EQ(Value(3.9f).asInt(), 3);
    EXPECT_EQ(Value(-3.9f).asInt(), -3);
    EXPECT_EQ(Value("12abc").asInt(), 12);
    EXPECT_EQ(Value(true).asInt(), 1);
    EXPECT_EQ(Value(static_cast<unsigned char>(200)).asInt(), 200);
    // Narrowing to a byte keeps the value modulo 256: 300 - 256 = 44, 258.7 loses its fraction and
    // gives 258 - 256 = 2, and 513 - 512 = 1.
    EXPECT_EQ(Value(300).asByte(), 44);
    EXPECT_EQ(Value(258.7).asByte(), 2);
    EXPECT_EQ(Value("513").asByte(), 1);
    EXPECT_EQ(Value(ValueVector()).asInt(), 0);
    EXPECT_FLOAT_EQ(Value("1.123456789").asFloat(), 1.1234567f);
    // Text is read to seven decimals only, even for a double: the digits 89 at the end are
    // dropped.
    EXPECT_DOUBLE_EQ(Value("0.123456789").asDouble(), 0.1234567);
    EXPECT_FLOAT_EQ(Value(true).asFloat(), 1.0f);
    EXPECT_DOUBLE_EQ(Value(7).asDouble(), 7.0);

    struct BoolCase { Value v; bool expected; };
    // Of the texts here only "0" and "false" are false; "no" and even empty text are true. Numbers
    // are false at zero, and unset values and maps are false.
    const BoolCase bools[] = {
        {Value("0"), false}, {Value("false"), false}, {Value("no"), true}, {Value(""), true},
        {Value(0), false}, {Value(2), true}, {Value(0.0f), false}, {Value(0.5), true},
        {Value(), false}, {Value(ValueMap()), false},
    };
    for (const BoolCase& c : bools) EXPECT_EQ(c.v.asBool(), c.expected) << c.v.asString();
}

TEST(ValueTest, CopyMoveAndSelfAssignment)
{
    ValueMap inner{{"n", Value(1)}};
    Value a(ValueVector{Value(inner), Value("x")});
    Value b(a);
    b.asValueVector()[1] = "changed";
    EXPECT_EQ(a.asValueVector()[1].asString(), "x") << "copies are deep";

    Value& self = a;
    // An assignment that cleared its target before reading the source would lose both elements
    // here.
    a = self;
    EXPECT_EQ(a.getType(), Value::Type::VECTOR);
    EXPECT_EQ(a.asValueVector().size(), 2u);

    Value moved(std::move(a));
    EXPECT_EQ(a.getType(), Value::Type::NONE);
    EXPECT_EQ(moved.asValueVector()[0].asValueMap().at("n").asInt(), 1);

    Value target(5);
    target = std::move(moved);
    EXPECT_TRUE(moved.isNull());
    EXPECT_EQ(target.getType(), Value::Type::VECTOR);

    target = 2.5f;
    EXPECT_EQ(target.getType(), Value::Type::FLOAT);
    target.reset(Value::Type::MAP);
    EXPECT_TRUE(target.asValueMap().empty());
    target.clear();
    EXPECT_TRUE(target.isNull());
}

TEST(ValueTest, DescriptionOfNestedContainers)
{
    Value v(ValueVector{Value(1), Value(2)});
    EXPECT_EQ(v.getDescription(), "\n[\n\t0: 1\n\t1: 2\n]\n");

    Value nested(ValueVector{Value(ValueVector{Value(true)})});
    // A container inside a container starts with its own line break, which is why "0: " ends its
    // line, and its brackets and entries sit one tab deeper.
    EXPECT_EQ(nested.getDescription(), "\n[\n\t0: \n\t[\n\t\t0: true\n\t]\n]\n");

    Value m(ValueMap{{"k", Value("v")}});
    EXPECT_EQ(m.getDescription(), "\n{\n\tk: v\n}\n");

    Value im(ValueMapIntKey{{7, Value(1)}});
    EXPECT_EQ(im.getDescription(), "\n{\n\t7: 1\n}\n");
    EXPECT_EQ(Value(3).getDescription(), "\n3\n");
}
