/*
 * Checks the binary format written by SerializerImplementation and read by
 * DeSerializerImplementation. encode turns a value into spaced hex and decode reads bytes into an
 * Object; workedEncodings supplies pairs of value and bytes to the both-ways, move and fuzz tests.
 * Further tests cover malformed input, values that can't be encoded and the size limits. The limit
 * test also reads the refusal lines that the library logs, through one listener shared by the
 * whole program, which clientLines empties at each call.
 */
#include "TestBytes.h"
#include "realtime/common/DeSerializer.h"
#include "realtime/common/Dictionary.h"
#include "realtime/common/Hashtable.h"
#include "realtime/common/Logger.h"
#include "realtime/common/Serializer.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace Relay::Common;
using Helpers::DeSerializerImplementation;
using Helpers::SerializerImplementation;
using rltest::hex;
using rltest::narrow;
using rltest::toHex;

namespace {
typedef unsigned char uchar;

std::string encode(Object const& v, bool typed = true)
{
	SerializerImplementation s;
	EXPECT_TRUE(s.pushObject(v, typed));
	return toHex(s.getData(), s.getDataOffset());
}

// Both results count: an unknown type byte makes pop return false while hasFailed stays false.
// Bytes left over after the value are not checked here.
bool decode(std::vector<uchar> const& bytes, Object& out)
{
	DeSerializerImplementation d(bytes.data(), static_cast<int>(bytes.size()));
	bool ok = d.pop(out);
	return ok && !d.hasFailed();
}

struct Worked { char const* name; Object value; char const* bytes; };

// The arrays and tables are locals, so the returned values must hold deep copies of them.
std::vector<Worked> workedEncodings()
{
	int ints[] = {1, 2};
	uchar bytes[] = {1, 2, 3};
	int square[2][2] = {{1, 2}, {3, 4}};
	int* rows[] = {square[0], square[1]};
	short sizes[] = {2, 2};
	Object objects[] = {ValueObject<int>(5), ValueObject<JString>(JString(L"a"))};
	Hashtable table;
	table.put(uchar(1), 5);
	Hashtable emptyTables[2];
	Dictionary<uchar, Object> anyValues;
	anyValues.getHashtable().put(uchar(1), 5);
	// One slot per nesting level holds the key type, the value type and the value's array
	// dimensions; here one level maps a byte to a one-dimensional int array.
	uchar keyTypes[] = {'b'}, valueTypes[] = {'i'};
	unsigned int dims[] = {1};
	DictionaryBase intArrays(keyTypes, valueTypes, dims);
	int seven = 7;
	intArrays.getHashtable().put(uchar(1), Object(&seven, TypeCode::INTEGER, 0, 1, true));
	// A value starts with its type byte, then its count and contents. Strings, arrays and tables
	// count in 16 bits, byte arrays in 32. An array names its element type once: the 2x2 array is
	// 79 00 02 79, then per row 00 02 69 and two ints, so the inner 79 isn't repeated. The
	// dictionary of any values has 00 as its value type, which makes the entry carry its own 69;
	// the dictionary of int arrays declares 79 69 and its entry still repeats the array header.
	return {
		{"bool", ValueObject<bool>(true), "6F 01"},
		{"byte", ValueObject<uchar>(7), "62 07"},
		{"short", ValueObject<short>(-2), "6B FF FE"},
		{"int", ValueObject<int>(5), "69 00 00 00 05"},
		{"long long", ValueObject<long long>(1), "6C 00 00 00 00 00 00 00 01"},
		{"float", ValueObject<float>(1.5f), "66 3F C0 00 00"},
		{"double", ValueObject<double>(1.5), "64 3F F8 00 00 00 00 00 00"},
		{"text", ValueObject<JString>(JString(L"abc")), "73 00 03 61 62 63"},
		{"empty text", ValueObject<JString>(JString()), "73 00 00"},
		{"byte array", ValueObject<uchar const*>(bytes, 3), "78 00 00 00 03 01 02 03"},
		{"int array", ValueObject<int const*>(ints, 2), "79 00 02 69 00 00 00 01 00 00 00 02"},
		{"2x2 int array", Object(rows, TypeCode::INTEGER, 0, 2u, sizes, true),
			"79 00 02 79 00 02 69 00 00 00 01 00 00 00 02 00 02 69 00 00 00 03 00 00 00 04"},
		{"object array", Object(objects, TypeCode::OBJECT, 0, 2, true), "7A 00 02 69 00 00 00 05 73 00 01 61"},
		{"table", ValueObject<Hashtable>(table), "68 00 01 62 01 69 00 00 00 05"},
		{"two empty tables", ValueObject<Hashtable const*>(emptyTables, 2), "79 00 02 68 00 00 00 00"},
		{"dictionary of any values", Object(&anyValues, TypeCode::DICTIONARY, 0, true), "44 62 00 00 01 01 69 00 00 00 05"},
		{"dictionary of int arrays", Object(&intArrays, TypeCode::DICTIONARY, 0, true),
			"44 62 79 69 00 01 01 79 00 01 69 00 00 00 07"},
	};
}
}

TEST(Wire, workedEncodingsBothWays)
{
	for(Worked const& w : workedEncodings())
	{
		EXPECT_EQ(encode(w.value), w.bytes) << w.name;
		Object back;
		EXPECT_TRUE(decode(hex(w.bytes), back)) << w.name;
		EXPECT_TRUE(back == w.value) << w.name << ": " << narrow(back.toString(true));
	}
	// Nulls and empty arrays do not compare equal, so they are checked here by bytes, type and
	// sizes instead of in the table.
	EXPECT_EQ(encode(Object()), "2A");
	Object null;
	EXPECT_TRUE(decode(hex("2A"), null));
	EXPECT_EQ(null.getType(), TypeCode::NULLVALUE);
	Object empty(nullptr, TypeCode::INTEGER, 0, 0, true);
	// The element type follows even a count of 0, which is how an empty int array keeps its type.
	EXPECT_EQ(encode(empty), "79 00 00 69");
	Object back;
	ASSERT_TRUE(decode(hex("79 00 00 69"), back));
	EXPECT_EQ(back.getType(), TypeCode::INTEGER);
	EXPECT_EQ(back.getDimensions(), 1u);
	EXPECT_EQ(back.getSizes()[0], 0);
}

TEST(Wire, untypedAndSizes)
{
	int ints[] = {1};
	EXPECT_EQ(encode(ValueObject<int>(5), false), "00 00 00 05");
	// Null and arrays keep their leading type byte in untyped form too; a single int loses it.
	EXPECT_EQ(encode(Object(), false), "2A");
	EXPECT_EQ(encode(ValueObject<int const*>(ints, 1), false), "79 00 01 69 00 00 00 01");
	EXPECT_EQ(encode(ValueObject<JString>(JString(L"\u00e9\U0001F600"))), "73 00 06 C3 A9 F0 9F 98 80");
	EXPECT_EQ(SerializerImplementation::encodedSize(ValueObject<int>(1), true), 5);
	// With no outer elements the 3 and the int type are not written, so the array reads back with
	// one dimension and element type ARRAY.
	short sizes[] = {0, 3};
	Object emptyOfArrays(nullptr, TypeCode::INTEGER, 0, 2u, sizes, true);
	EXPECT_EQ(encode(emptyOfArrays), "79 00 00 79");
	Object back;
	ASSERT_TRUE(decode(hex("79 00 00 79"), back));
	EXPECT_EQ(back.getType(), TypeCode::ARRAY);
	EXPECT_EQ(back.getDimensions(), 1u);
}

TEST(Wire, tablesWithNullsAndRepeatedKeys)
{
	Hashtable t;
	t.put(uchar(1), Object());
	EXPECT_EQ(encode(ValueObject<Hashtable>(t)), "68 00 01 62 01 2A");
	Object back;
	ASSERT_TRUE(decode(hex("68 00 01 62 01 2A"), back));
	Hashtable got = ValueObject<Hashtable>(back).getDataCopy();
	ASSERT_EQ(got.getSize(), 1u);
	// A stored null counts as an entry: getValue gives an Object of type NULLVALUE, not nullptr.
	ASSERT_NE(got.getValue(uchar(1)), nullptr);
	EXPECT_EQ(got.getValue(uchar(1))->getType(), TypeCode::NULLVALUE);

	ASSERT_TRUE(decode(hex("68 00 02 62 01 69 00 00 00 01 62 01 69 00 00 00 02"), back));
	got = ValueObject<Hashtable>(back).getDataCopy();
	ASSERT_EQ(got.getSize(), 1u);
	EXPECT_EQ(ValueObject<int>(got.getValue(uchar(1))).getDataCopy(), 2);

	// A null key drops its entry; an unknown key type leaves the key null too.
	ASSERT_TRUE(decode(hex("68 00 02 2A 69 00 00 00 01 62 02 69 00 00 00 02"), back));
	// The int under the null key is still consumed, or the reader would not reach key 2, the one
	// entry left.
	EXPECT_EQ(ValueObject<Hashtable>(back).getDataCopy().getSize(), 1u);
	std::vector<uchar> unknownKey = hex("68 00 01 51 62 01");
	DeSerializerImplementation d(unknownKey.data(), 6);
	Object misread;
	d.pop(misread);
	EXPECT_EQ(ValueObject<Hashtable>(misread).getDataCopy().getSize(), 0u);
}

TEST(Wire, aDictionaryOfNullsIsOneEntryHoweverManyItDeclares)
{
	// Five dictionaries of null keys and null values, each declaring 32767 entries in five
	// bytes: each is one entry of nothing (dropped, as a null key is), and the message is not
	// refused for the values it would make if every declared entry were read.
	std::string text = "7A 00 05";
	for(int n = 0; n < 5; ++n)
		text += " 44 2A 2A 7F FF";
	std::vector<uchar> bytes = hex(text.c_str());
	DeSerializerImplementation d(bytes.data(), static_cast<int>(bytes.size()));
	Object back;
	ASSERT_TRUE(d.pop(back));
	EXPECT_FALSE(d.hasFailed());
	// Entries whose key and value types are both null take no bytes, so after the five headers
	// nothing may remain.
	EXPECT_EQ(d.getRemaining(), 0);
	ASSERT_EQ(back.getType(), TypeCode::OBJECT);
	ASSERT_EQ(back.getSizes()[0], 5);
	for(int n = 0; n < 5; ++n)
	{
		Object const& entry = static_cast<Object const*>(back.getData())[n];
		ASSERT_EQ(entry.getType(), TypeCode::DICTIONARY) << n;
		EXPECT_EQ(static_cast<DictionaryBase const*>(entry.getData())->getHashtable().getSize(), 0u) << n;
	}
}

TEST(Wire, objectArrayWithByteArrayAndNull)
{
	Object back;
	ASSERT_TRUE(decode(hex("7A 00 02 78 00 00 00 02 09 08 2A"), back));
	ASSERT_EQ(back.getType(), TypeCode::OBJECT);
	ASSERT_EQ(back.getSizes()[0], 2);
	Object const* elements = static_cast<Object const*>(back.getData());
	EXPECT_EQ(elements[0].getType(), TypeCode::BYTE);
	EXPECT_EQ(elements[0].getDimensions(), 1u);
	EXPECT_EQ(elements[1].getType(), TypeCode::NULLVALUE);
}

TEST(Wire, nestedDictionariesRepeatTheirInnerType)
{
	// Level 0 maps a byte to a dictionary and level 1 a string to an int. inner starts one slot
	// further on in the same arrays, so its types match what outer declares.
	uchar keys[] = {'b', 's'}, values[] = {'D', 'i'};
	unsigned int dims[] = {0, 0};
	DictionaryBase outer(keys, values, dims);
	DictionaryBase inner(keys + 1, values + 1, dims + 1);
	inner.getHashtable().put(JString(L"a"), 1);
	outer.getHashtable().put(uchar(3), Object(&inner, TypeCode::DICTIONARY, 0, true));
	Object value(&outer, TypeCode::DICTIONARY, 0, true);
	std::string bytes = encode(value);
	// The header 44 62 44 73 69 names both levels. After the count 00 01 and key 03, the inner
	// value leaves out its 44 but repeats 73 69 before its own count, key and value.
	EXPECT_EQ(bytes, "44 62 44 73 69 00 01 03 73 69 00 01 00 01 61 00 00 00 01");
	Object back;
	ASSERT_TRUE(decode(hex(bytes.c_str()), back));
	EXPECT_TRUE(back == value);
	EXPECT_EQ(narrow(back.toString(true)), "(Dictionary<uchar, Dictionary<JString, int>>){3={\"a\"=1}}");
}

TEST(Wire, aMovedValueIsHandedOverWholeAndLeavesNull)
{
	for(Worked& w : workedEncodings())
	{
		Object moved(std::move(w.value));
		EXPECT_EQ(encode(moved), w.bytes) << w.name;
		EXPECT_EQ(w.value.getType(), TypeCode::NULLVALUE) << w.name;
		EXPECT_EQ(w.value.getData(), nullptr) << w.name;
		EXPECT_EQ(w.value.getDimensions(), 0u) << w.name;

		// Onto a value that holds data of its own, which is freed.
		Hashtable own;
		own.put(uchar(2), 3);
		Object target = ValueObject<Hashtable>(own);
		target = std::move(moved);
		EXPECT_EQ(encode(target), w.bytes) << w.name;
		EXPECT_EQ(moved.getType(), TypeCode::NULLVALUE) << w.name;
		// Moving a value onto itself must keep it, although a source distinct from the target
		// becomes null.
		Object& same = target;
		target = std::move(same);
		EXPECT_EQ(encode(target), w.bytes) << w.name;
	}
}

TEST(Wire, aValueCutOffInsideATableOrArrayLeavesTheTargetAsItWas)
{
	char const* cutOff[] = {
		"68 00 02 62 01 69 00 00 00 01 62", // a table inside its second entry
		"68 00 01 62 01 68 00 01 62 02 73 00", // a table inside a table inside it
		"79 00 02 68 00 01 62 01 2A 68 00", // an array of tables inside its second
		"7A 00 02 68 00 00 73 00 05 61", // an object array inside its text
		"79 00 02 79 00 01 69 00 00 00 01 79 00", // a 2-d array inside its second row
	};
	for(char const* bytes : cutOff)
	{
		// The 9 must survive, so a reader may hand over its result only once the value has been
		// read whole.
		Object value(ValueObject<int>(9));
		EXPECT_FALSE(decode(hex(bytes), value)) << bytes;
		EXPECT_EQ(encode(value), "69 00 00 00 09") << bytes;
	}
}

TEST(Wire, unencodableValuesFail)
{
	int five = 5;
	// An Object holding a single Object can't be encoded, and that failure must come out through a
	// table or array around it as well.
	Object single(ValueObject<int>(5));
	Object singleObject(&single, TypeCode::OBJECT, 0, true);
	SerializerImplementation s;
	EXPECT_FALSE(s.pushObject(singleObject, true));
	Hashtable holding;
	holding.put(uchar(1), singleObject);
	EXPECT_FALSE(s.pushObject(ValueObject<Hashtable>(holding), true));
	Object array[] = {singleObject};
	EXPECT_FALSE(s.pushObject(Object(array, TypeCode::OBJECT, 0, 1, true), true));
	EXPECT_FALSE(s.pushObject(Object(&five, 'Q', 0, true), true));
}

TEST(Wire, badInputIsRejected)
{
	// Counts are signed, so FF FF is -1. The huge array declares 32767 long longs with one byte
	// left, and 00 01 00 00 is 65536, more than the 16-bit sizes of an Object can hold. The jagged
	// case has rows of 1 and 2 ints, which can't be described by one length per dimension.
	struct { char const* name; char const* bytes; } cases[] = {
		{"truncated int", "69 00 00"},
		{"truncated text", "73 00 05 61 62"},
		{"negative text length", "73 FF FF"},
		{"negative array count", "79 FF FF 69"},
		{"huge array count", "79 7F FF 6C 00"},
		{"negative byte array length", "78 FF FF FF FF"},
		{"byte array beyond a 16-bit size", "78 00 01 00 00"},
		{"huge table count", "68 7F FF"},
		{"jagged array of arrays", "79 00 02 79 00 01 69 00 00 00 01 00 02 69 00 00 00 01 00 00 00 02"},
		{"arrays mixing types", "79 00 02 79 00 01 69 00 00 00 01 00 01 62 01"},
		{"array of object arrays", "79 00 01 7A 00 00"},
		{"truncated dictionary header", "44 62"},
		{"empty input", ""},
	};
	for(auto& c : cases)
	{
		Object out;
		EXPECT_FALSE(decode(hex(c.bytes), out)) << c.name;
		EXPECT_EQ(out.getType(), TypeCode::NULLVALUE) << c.name;
	}
	// Deep nesting stops at a bounded depth instead of recursing without end.
	std::vector<uchar> deep;
	// Five bytes per round, 68 00 01 62 01, open a table with one entry whose value is the next
	// table.
	for(int i=0; i<1000; ++i)
	{
		deep.push_back('h');
		deep.push_back(0);
		deep.push_back(1);
		deep.push_back('b');
		deep.push_back(1);
	}
	Object out;
	EXPECT_FALSE(decode(deep, out));
	// An unknown type byte fails without consuming anything more.
	std::vector<uchar> unknown = hex("51 01");
	DeSerializerImplementation d(unknown.data(), 2);
	EXPECT_FALSE(d.pop(out));
	EXPECT_FALSE(d.hasFailed());
	EXPECT_EQ(d.readByte(), 1);
}

TEST(Wire, boundedFuzzOfTheReader)
{
	std::vector<std::vector<uchar>> seeds;
	for(Worked const& w : workedEncodings())
		seeds.push_back(hex(w.bytes));
	// A fixed seed makes the runs repeatable; next drops the low 8 bits because they have short
	// cycles in a generator of this kind.
	unsigned state = 20240601;
	auto next = [&state] { state = state * 1664525u + 1013904223u; return state >> 8; };
	for(int iter=0; iter<4000; ++iter)
	{
		std::vector<uchar> bytes = seeds[next() % seeds.size()];
		int edits = 1 + static_cast<int>(next() % 4);
		for(int e=0; e<edits; ++e)
		{
			unsigned kind = next() % 4;
			// Edits overwrite a byte, cut the end off, insert a byte, or put in one of ten chosen
			// bytes. An earlier cut may have emptied the vector, and then only an insertion takes
			// effect, which avoids a modulo by zero.
			if(kind == 0 && !bytes.empty())
				bytes[next() % bytes.size()] = static_cast<uchar>(next());
			else if(kind == 1 && !bytes.empty())
				bytes.resize(next() % bytes.size());
			else if(kind == 2)
				bytes.insert(bytes.begin() + static_cast<long>(next() % (bytes.size() + 1)), static_cast<uchar>(next()));
			else if(!bytes.empty())
				bytes[next() % bytes.size()] = "yzhDsxc*\x7f\xff"[next() % 10];
		}
		// A fresh copy normally has no spare capacity, so a read past the end also leaves the
		// allocation; bytes may have room left after a cut.
		std::vector<uchar> exact(bytes);
		DeSerializerImplementation d(exact.empty() ? nullptr : exact.data(), static_cast<int>(exact.size()));
		Object out;
		if(d.pop(out) && !d.hasFailed())
		{
			// Whatever was read can be printed and copied.
			out.toString(true);
			Object copy(out);
			(void)copy;
		}
		EXPECT_LE(d.getRemaining(), static_cast<int>(exact.size()));
		EXPECT_GE(d.getRemaining(), 0);
	}
}

namespace {
struct Lines : BaseListener
{
	std::vector<std::wstring> lines;
	void debugReturn(DebugLevel::DebugLevel, JString const& text) override { lines.push_back(text.cstr()); }
	bool has(std::wstring const& part) const
	{
		for(auto const& l : lines)
			if(l.find(part) != std::wstring::npos)
				return true;
		return false;
	}
};

// The client-wide logger keeps its listener as long as the program lives.
Lines& clientLines()
{
	static Lines lines;
	Base::mLogger.setListener(lines);
	lines.lines.clear();
	return lines;
}

Hashtable tableOf(int entries)
{
	Hashtable table;
	// Values wrap past 255 but the int keys stay distinct, so the table has exactly the given
	// number of entries.
	for(int i = 0; i < entries; ++i)
		table.put(i, static_cast<uchar>(i));
	return table;
}

// Encodes and reads the value back, the reader's refusal line (if any) in the logger's lines.
bool roundTrip(Object const& value, Object& back)
{
	SerializerImplementation s;
	if(!s.pushObject(value, true))
		return false;
	// The reader is given the serializer's own buffer, so s has to outlive the pop.
	DeSerializerImplementation d(s.getData(), s.getDataOffset());
	return d.pop(back) && !d.hasFailed();
}
}

// Each length-limited kind of value at its longest encodes and reads back equal; one past, it
// is refused with a line. Strings count UTF-8 bytes, not characters; arrays and byte arrays
// count in a signed 16-bit number; a table or dictionary is read with at most 256 entries.
TEST(Wire, theLongestValueOfEachLimitedKindReadsBackAndOnePastIsRefusedWithALine)
{
	// 10922 characters of three bytes are 32766 bytes: one ASCII letter makes 32767, the longest
	// allowed, and one more wide character instead makes 32769.
	std::wstring wide(10922, L'\u4E2D');
	std::vector<uchar> bytes(32768, 0x5A);
	std::vector<int> ints(32768, 7);
	Dictionary<int, uchar> dictionary, bigDictionary;
	for(int i = 0; i < 256; ++i)
	{
		dictionary.getHashtable().put(i, static_cast<uchar>(i));
		bigDictionary.getHashtable().put(i, static_cast<uchar>(i));
	}
	bigDictionary.getHashtable().put(256, uchar(0));
	struct Case
	{
		char const* name;
		Object longest;
		// Built on demand, after clientLines has emptied the list, because making an oversized
		// array already logs its refusal.
		std::function<Object()> onePast;
		wchar_t const* line;
	};
	Case const cases[] = {
		{"ASCII string", ValueObject<JString>(JString(std::wstring(32767, L'a').c_str())),
			[] { return ValueObject<JString>(JString(std::wstring(32768, L'a').c_str())); }, L"a string of 32768 UTF-8 bytes"},
		{"string of three-byte characters", ValueObject<JString>(JString((wide + L"a").c_str())),
			[&] { return ValueObject<JString>(JString((wide + L"\u4E2D").c_str())); }, L"a string of 32769 UTF-8 bytes"},
		{"byte array", ValueObject<uchar const*>(bytes.data(), 32767),
			[&] { return Object(bytes.data(), TypeCode::BYTE, 0, 32768, true); }, L"an array of 32768 elements"},
		{"int array", ValueObject<int const*>(ints.data(), 32767),
			[&] { return Object(ints.data(), TypeCode::INTEGER, 0, 32768, true); }, L"an array of 32768 elements"},
		{"table", ValueObject<Hashtable>(tableOf(256)), [] { return ValueObject<Hashtable>(tableOf(257)); },
			L"table holds too many entries"},
		{"dictionary", Object(&dictionary, TypeCode::DICTIONARY, 0, true),
			[&] { return Object(&bigDictionary, TypeCode::DICTIONARY, 0, true); }, L"table holds too many entries"},
	};
	for(Case const& c : cases)
	{
		Lines& lines = clientLines();
		Object back;
		EXPECT_TRUE(roundTrip(c.longest, back)) << c.name;
		EXPECT_TRUE(back == c.longest) << c.name;
		EXPECT_TRUE(lines.lines.empty()) << c.name << ": " << (lines.lines.empty() ? "" : narrow(JString(lines.lines[0].c_str())));

		// Refused where its count is first taken: an array is made a null value, the rest are not
		// written or not read.
		Object past = c.onePast();
		Object pastBack;
		// The type is tested first because a null value would itself encode and read back without
		// trouble.
		EXPECT_TRUE(past.getType() == TypeCode::NULLVALUE || !roundTrip(past, pastBack)) << c.name;
		EXPECT_TRUE(lines.has(c.line)) << c.name;
	}
}
