/*
 * Checks the Object value type and its typed ValueObject views: null handling, printing, type
 * names, type checks, copying and equality. The tests build values from local arrays by passing a
 * type code, a custom type and, for arrays, sizes, then read them back as text, through a view, or
 * by casting the raw data pointer. They share no state, so their order doesn't matter.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "realtime/common/CustomType.h"
#include "realtime/common/Dictionary.h"
#include "realtime/common/Hashtable.h"
#include "realtime/common/ValueObject.h"
#include "TestBytes.h"

using namespace Relay::Common;
using rltest::narrow;

namespace {
std::string text(ToString const& o, bool withTypes = true) { return narrow(o.toString(withTypes)); }
}

TEST(Object, nullValue)
{
	Object o;
	EXPECT_EQ(o.getType(), TypeCode::NULLVALUE);
	EXPECT_EQ(o.getDimensions(), 0u);
	EXPECT_EQ(o.getSizes()[0], 0);
	EXPECT_EQ(o.getData(), nullptr);
	EXPECT_EQ(o.getCustomType(), 0);
	EXPECT_EQ(text(o, false), "NULL");
	EXPECT_EQ(text(o), "(NULL)NULL");
	// Two nulls compare unequal, so a null has to be recognised by its type code.
	EXPECT_FALSE(o == Object());
	int five = 5;
	// A null type with data, or data missing for a nonzero size, gives null.
	EXPECT_EQ(Object(&five, TypeCode::NULLVALUE, 0, true).getType(), TypeCode::NULLVALUE);
	EXPECT_EQ(Object(nullptr, TypeCode::INTEGER, 0, 5, true).getType(), TypeCode::NULLVALUE);
	EXPECT_EQ(Object(&five, TypeCode::INTEGER, 0, 0u, nullptr, true).getType(), TypeCode::NULLVALUE);
	// The custom type number is kept for CUSTOM and becomes 0 for INTEGER.
	EXPECT_EQ(Object(&five, TypeCode::CUSTOM, 9, true).getCustomType(), 9);
	EXPECT_EQ(Object(&five, TypeCode::INTEGER, 9, true).getCustomType(), 0);
}

TEST(Object, emptyArraysAreNeverEqual)
{
	// No data with a size of 0 is a real empty array that keeps its element type, unlike the size
	// of 5 in nullValue, which gave a null.
	Object empty(nullptr, TypeCode::INTEGER, 0, 0, true);
	EXPECT_EQ(empty.getType(), TypeCode::INTEGER);
	EXPECT_EQ(empty.getDimensions(), 1u);
	EXPECT_EQ(text(empty), "(int)[]");
	EXPECT_FALSE(empty == Object(empty));
}

TEST(Object, printing)
{
	int ints[] = {1, 2, 3};
	int square[2][2] = {{1, 2}, {3, 4}};
	// A multi-dimensional array is passed as pointers to its rows, with one length per dimension
	// in sizes, outermost first.
	int* rows[] = {square[0], square[1]};
	short sizes[] = {2, 2};
	struct { Object value; char const* typed; char const* plain; } cases[] = {
		{ValueObject<int>(5), "(int)5", "5"},
		{ValueObject<int const*>(ints, 3), "(int)[1, 2, 3]", "[1, 2, 3]"},
		{Object(rows, TypeCode::INTEGER, 0, 2u, sizes, true), "(int)[[1, 2], [3, 4]]", "[[1, 2], [3, 4]]"},
		{ValueObject<JString>(JString(L"ab")), "(JString)\"ab\"", "\"ab\""},
		{ValueObject<bool>(true), "(bool)true", "true"},
		{ValueObject<unsigned char>(7), "(uchar)7", "7"},
		{ValueObject<float>(1.5f), "(float)1.500000", "1.500000"},
		{ValueObject<long long>(-1), "(longlong)-1", "-1"},
		{Object(ints, 'Q', 0, true), "Error: unsupported type", "Error: unsupported type"},
	};
	for(auto& c : cases)
	{
		EXPECT_EQ(text(c.value), c.typed);
		EXPECT_EQ(text(c.value, false), c.plain);
	}
	// Elements of an object array have types of their own, so the prefix is printed per element as
	// well as for the array.
	Object objects[2] = {ValueObject<int>(5), ValueObject<JString>(JString(L"a"))};
	Object mixed(objects, TypeCode::OBJECT, 0, 2, true);
	EXPECT_EQ(text(mixed), "(Object)[(int)5, (JString)\"a\"]");
}

TEST(Object, typeNames)
{
	EXPECT_EQ(text(Object().typeToString(), false), "\"(Object)\"");
	EXPECT_EQ(narrow(ValueObject<int>(1).typeToString()), "(ValueObject<int>)");
	EXPECT_EQ(narrow(Hashtable().typeToString()), "(Hashtable)");
	EXPECT_EQ(narrow(JString().typeToString()), "(JString)");
	// Namespaces and spaces are dropped and a pointer star becomes [], so "JString const*" ends up
	// as "JStringconst[]".
	EXPECT_EQ(narrow(Helpers::TypeName::cutDemangled(L"Relay::Common::ValueObject<Relay::Common::JString const*>")),
		"ValueObject<JStringconst[]>");
	EXPECT_EQ(narrow(Helpers::TypeName::cutDemangled(L"struct A::B<int, E::F*>")), "B<int,F[]>");
}

TEST(Object, typedViewsCheckTheType)
{
	ValueObject<short> s(static_cast<short>(3));
	// Viewing a short as int gives a null view: reads return 0 and there is no address, rather
	// than a converted 3.
	ValueObject<int> fromShort(s);
	EXPECT_EQ(fromShort.getType(), TypeCode::NULLVALUE);
	EXPECT_EQ(fromShort.getDataCopy(), 0);
	EXPECT_EQ(fromShort.getDataAddress(), nullptr);
	EXPECT_EQ(ValueObject<float>(ValueObject<int>(4)).getDataCopy(), 0.0f);
	EXPECT_EQ(ValueObject<JString>(ValueObject<int>(4)).getDataCopy().length(), 0u);
	EXPECT_EQ(ValueObject<Hashtable>(ValueObject<int>(4)).getDataCopy().getSize(), 0u);

	int ints[] = {1, 2};
	ValueObject<int> view(9);
	view = ValueObject<float>(2.0f); // another code: unchanged
	EXPECT_EQ(view.getDataCopy(), 9);
	view = Object(ints, TypeCode::INTEGER, 0, 2, true); // same code, other dimensions: taken, then unreadable
	EXPECT_EQ(view.getDimensions(), 1u);
	EXPECT_EQ(view.getDataCopy(), 0);

	ValueObject<int const*> array(ints, 2);
	// getDataCopy on an array view allocates, and the caller frees the result with
	// deallocateArray.
	int const* copy = array.getDataCopy();
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy[1], 2);
	MemoryManagement::deallocateArray(const_cast<int*>(copy));
	EXPECT_EQ(*ValueObject<JString>(JString(L"x")).getDataAddress(), JString(L"x"));

	Hashtable tables[2];
	tables[1].put(static_cast<unsigned char>(1), 5);
	ValueObject<Hashtable*> records(tables, 2);
	// The cast picks the constructor that takes an Object and checks its type; without it the
	// view's own copy constructor would run.
	Hashtable* got = ValueObject<Hashtable*>(static_cast<Object const&>(records)).getDataCopy();
	ASSERT_NE(got, nullptr);
	EXPECT_TRUE(got[1] == tables[1]);
	MemoryManagement::deallocateArray(got);
	EXPECT_EQ(ValueObject<Hashtable*>(ValueObject<int>(1)).getDataCopy(), nullptr);
}

TEST(Object, deepCopiesOfNestedArrays)
{
	// Scalars, texts and tables, in two and three dimensions.
	int i3[2][2][2] = {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}};
	int* i3rows[2][2] = {{i3[0][0], i3[0][1]}, {i3[1][0], i3[1][1]}};
	int** i3top[2] = {i3rows[0], i3rows[1]};
	short sizes3[] = {2, 2, 2};
	Object cube(i3top, TypeCode::INTEGER, 0, 3u, sizes3, true);
	Object cubeCopy(cube);
	EXPECT_TRUE(cube == cubeCopy);
	// Overwrites the 8 in the copy. Had a pointer level been shared, the original would change too
	// and the two would still be equal.
	static_cast<int***>(const_cast<void*>(cubeCopy.getData()))[1][1][1] = 0;
	EXPECT_FALSE(cube == cubeCopy);

	JString texts[2][2] = {{L"a", L"b"}, {L"c", L"d"}};
	JString* textRows[] = {texts[0], texts[1]};
	short sizes2[] = {2, 2};
	Object grid(textRows, TypeCode::STRING, 0, 2u, sizes2, true);
	Object gridCopy;
	// Goes through assignment, where the cube above went through the copy constructor.
	gridCopy = grid;
	EXPECT_TRUE(grid == gridCopy);
	static_cast<JString**>(const_cast<void*>(gridCopy.getData()))[0][1] = L"z";
	EXPECT_FALSE(grid == gridCopy);
	EXPECT_EQ(text(grid, false), "[[\"a\", \"b\"], [\"c\", \"d\"]]");

	Hashtable tables[2][1];
	tables[1][0].put(static_cast<unsigned char>(1), 1);
	Hashtable* tableRows[] = {tables[0], tables[1]};
	short sizesT[] = {2, 1};
	Object tableGrid(tableRows, TypeCode::HASHTABLE, 0, 2u, sizesT, true);
	Object tableCopy(tableGrid);
	EXPECT_TRUE(tableGrid == tableCopy);
	static_cast<Hashtable**>(const_cast<void*>(tableCopy.getData()))[1][0].put(static_cast<unsigned char>(1), 2);
	EXPECT_FALSE(tableGrid == tableCopy);
}

TEST(Object, floatEquality)
{
	// Equality follows floating-point comparison, not bytes: a NaN differs from its own copy,
	// while 0.0 equals -0.0 despite the sign bit.
	EXPECT_FALSE(ValueObject<float>(std::nanf("")) == ValueObject<float>(std::nanf("")));
	ValueObject<double> nan(std::nan(""));
	EXPECT_FALSE(nan == Object(nan));
	EXPECT_TRUE(ValueObject<double>(0.0) == ValueObject<double>(-0.0));
	Object self(ValueObject<int>(1));
	const Object& same = self;
	// Self-assignment must not free the data before copying it, or the 1 would be lost.
	self = same;
	EXPECT_EQ(ValueObject<int>(self).getDataCopy(), 1);
}

TEST(Object, customTypesAreUnregistered)
{
	// Codes with no registered type answer false, nullptr or 0 rather than failing.
	EXPECT_FALSE(CustomTypeBase::checkType(255));
	EXPECT_FALSE(CustomTypeBase::checkType(1));
	EXPECT_EQ(CustomTypeBase::allocObject(1, 1), nullptr);
	EXPECT_EQ(CustomTypeBase::getSizeof(1), 0u);
}
