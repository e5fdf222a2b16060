#include "TestBytes.h"
#include "realtime/common/Dictionary.h"
#include "realtime/common/FifoQueue.h"
#include "realtime/common/Hashtable.h"
#include <gtest/gtest.h>

using namespace Relay::Common;
using rltest::narrow;

namespace {
typedef unsigned char uchar;

// An element that counts how often elements are copied, moved and left alive.
struct Counted
{
	static int copies, moves, alive;
	int value;
	explicit Counted(int v)
		: value(v) { ++alive; }
	Counted(Counted const& o)
		: value(o.value)
	{
		++copies;
		++alive;
	}
	Counted(Counted&& o) noexcept
		: value(o.value)
	{
		o.value = -1;
		++moves;
		++alive;
	}
	Counted& operator=(Counted const&) = delete;
	~Counted() { --alive; }
	static void reset() { copies = moves = alive = 0; }
};
int Counted::copies = 0;
int Counted::moves = 0;
int Counted::alive = 0;

// A Counted the vector can print, as its own printing needs.
struct CountedText : Counted, ToString
{
	explicit CountedText(int v)
		: Counted(v) { }
	JString& toString(JString& out, bool = false) const override { return out += value; }
	using ToString::toString;
};
}

TEST(Hashtable, putKeepsInsertionOrderAndReplacesInPlace)
{
	Hashtable t;
	EXPECT_EQ(narrow(t.toString(true)), "{}");
	EXPECT_TRUE(t == Hashtable());
	t.put(uchar(1), 5);
	EXPECT_EQ(narrow(t.toString(true)), "{(uchar)1=(int)5}");
	t.put(uchar(2), "x");
	t.put(uchar(1), 6.5f);
	t.put(1, 7); // an int key is another key than a byte key
	EXPECT_EQ(t.getSize(), 3u);
	EXPECT_EQ(narrow(t.toString(true)), "{(uchar)1=(float)6.500000, (uchar)2=(JString)\"x\", (int)1=(int)7}");
	EXPECT_EQ(narrow(t.toString(false)), "{1=6.500000, 2=\"x\", 1=7}");
	EXPECT_EQ(t.getValue(uchar(9)), nullptr);
	EXPECT_EQ(t.getValue(Object()), nullptr);
	t.put(Object(), 1); // a null key is dropped
	EXPECT_EQ(t.getSize(), 3u);
	ASSERT_NE(t.getValue(uchar(2)), nullptr);
	EXPECT_EQ(ValueObject<JString>(t.getValue(uchar(2))).getDataCopy(), JString(L"x"));
}

TEST(Hashtable, equality)
{
	Hashtable a, b;
	a.put(uchar(1), 1);
	a.put(uchar(2), 2);
	b.put(uchar(2), 2);
	b.put(uchar(1), 1);
	EXPECT_TRUE(a == b);
	b.put(uchar(1), 3);
	EXPECT_TRUE(a != b);
	Hashtable withNull;
	withNull.put(uchar(1), Object());
	EXPECT_FALSE(withNull == Hashtable(withNull));
	Hashtable records[2];
	records[0].put(uchar(3), 4);
	Hashtable holder;
	holder.put(uchar(5), records, 2);
	EXPECT_EQ(narrow(holder.toString(true)), "{(uchar)5=(Hashtable)[{(uchar)3=(int)4}, {}]}");
}

TEST(JVector, growsByItsIncrementAndRemoves)
{
	JVector<int> v(40, 10);
	for(int i=0; i<40; ++i)
		v.addElement(i);
	EXPECT_EQ(v.getCapacity(), 40u);
	v.addElement(40);
	EXPECT_EQ(v.getCapacity(), 50u);
	for(int i=41; i<51; ++i)
		v.addElement(i);
	EXPECT_EQ(v.getCapacity(), 60u);
	v.removeElementAt(v.getSize() - 1);
	EXPECT_EQ(v.getSize(), 50u);
	v.removeElementAt(0);
	EXPECT_EQ(v[0], 1);
	EXPECT_EQ(v[48], 49);
	EXPECT_EQ(v.getIndexOf(49), 48u);
	EXPECT_EQ(v.getIndexOf(1000), static_cast<unsigned>(-1));
	EXPECT_EQ(v[1000], 0); // out of bounds: reported, never touches storage
	JVector<int> copy;
	copy = v;
	EXPECT_EQ(copy.getSize(), 49u);
	v.removeAllElements();
	EXPECT_EQ(v.getSize(), 0u);
	EXPECT_EQ(v.getCapacity(), 60u);

	JVector<Object> objects;
	objects.addElement(ValueObject<int>(1));
	objects.addElement(ValueObject<JString>(JString(L"a")));
	EXPECT_EQ(narrow(objects.toString(true)), "[1, \"a\"]");
}

TEST(JVector, addingOwnElementWhileGrowing)
{
	JVector<JString> v(1, 1);
	v.addElement(L"abc");
	v.addElement(v[0]);
	EXPECT_EQ(v[1], JString(L"abc"));
}

TEST(JVector, growingMovesTheElementsInsteadOfCopyingThem)
{
	// A decoded table grows by its increment as its entries come: copying every entry it holds
	// at each growth copied each nested value again and again.
	Counted::reset();
	{
		JVector<CountedText> v(1, 1);
		for(int i = 0; i < 100; ++i)
			v.addElement(CountedText(i));
		EXPECT_EQ(v.getSize(), 100u);
		EXPECT_EQ(v.getCapacity(), 100u);
		EXPECT_EQ(Counted::copies, 0);
		CountedText first(-2);
		v.addElement(first); // an lvalue is still copied
		EXPECT_EQ(Counted::copies, 1);
		EXPECT_EQ(Counted::alive, 102);
	}
	EXPECT_EQ(Counted::alive, 0);

	JVector<Object> tables(1, 1);
	for(int i = 0; i < 30; ++i)
	{
		Hashtable t;
		t.put(uchar(1), i);
		tables.addElement(ValueObject<Hashtable>(t));
	}
	for(int i = 0; i < 30; ++i)
		EXPECT_EQ(ValueObject<int>(ValueObject<Hashtable>(tables[i]).getDataCopy().getValue(uchar(1))).getDataCopy(), i);
}

TEST(Dictionary, typesAndPrinting)
{
	Dictionary<uchar, Object> d;
	d.getHashtable().put(uchar(1), 5);
	EXPECT_EQ(narrow(d.typeToString()), "(Dictionary<uchar, Object>)");
	EXPECT_EQ(narrow(d.toString(true)), "{1=5}");
	Dictionary<uchar, Object> e(d);
	EXPECT_TRUE(d == e);

	uchar keys[] = {'b', 's'}, values[] = {'D', 'z'};
	unsigned int dims[] = {0, 0};
	EXPECT_EQ(narrow(DictionaryBase(keys, values, dims).typeToString()), "(Dictionary<uchar, Dictionary<JString, Object>>)");
	uchar k2[] = {'b'}, v2[] = {'i'};
	unsigned int d2[] = {1};
	DictionaryBase intArrays(k2, v2, d2);
	EXPECT_EQ(narrow(intArrays.typeToString()), "(Dictionary<uchar, int*>)");

	// Values of dictionaries inside an Object keep their own type description.
	Object holder(&intArrays, TypeCode::DICTIONARY, 0, true);
	EXPECT_EQ(narrow(holder.toString(true)), "(Dictionary<uchar, int*>){}");
	Object copy(holder);
	EXPECT_TRUE(copy == holder);
	Object objects[1] = {ValueObject<int>(3)};
	Dictionary<uchar, Object> nested;
	nested.getHashtable().put(uchar(2), Object(objects, TypeCode::OBJECT, 0, 1, true));
	EXPECT_EQ(narrow(nested.toString(true)), "{2=[(int)3]}");
}

TEST(FifoQueue, keepsArrivalOrderAcrossWrapsAndGrowth)
{
	Counted::reset();
	{
		FifoQueue<Counted> q(4);
		int next = 0, expected = 0;
		// Take fewer than are added each round, so the ring wraps and then grows while wrapped.
		for(int round = 0; round < 50; ++round)
		{
			for(int n = 0; n < 3; ++n)
				q.push(Counted(next++));
			for(int n = 0; n < 2; ++n)
				ASSERT_EQ(q.take().value, expected++);
		}
		EXPECT_EQ(q.getSize(), 50u);
		EXPECT_EQ(q.front().value, expected);
		while(!q.isEmpty())
			ASSERT_EQ(q.take().value, expected++);
		EXPECT_EQ(expected, next);
		q.pop(); // empty: nothing happens
		EXPECT_TRUE(q.isEmpty());
		q.push(Counted(7));
		q.push(Counted(8));
		q.clear();
		EXPECT_EQ(q.getSize(), 0u);
	}
	EXPECT_EQ(Counted::alive, 0);
	EXPECT_EQ(Counted::copies, 0);
}

TEST(FifoQueue, growsInArrivalOrderWhateverItsFrontAndFromNoRoom)
{
	// The ring is full with its front at `front` when one more comes: the growth must take the
	// elements from the front round the end of the storage, not from the storage's start.
	for(unsigned int front : {0u, 1u, 2u, 3u})
	{
		Counted::reset();
		{
			FifoQueue<Counted> q(4);
			int next = 0, expected = 0;
			// One stays, so the front moves on rather than back to the start.
			for(unsigned int n = 0; n <= front; ++n)
				q.push(Counted(next++));
			for(unsigned int n = 0; n < front; ++n)
				ASSERT_EQ(q.take().value, expected++);
			for(int n = 0; n < 4; ++n)
				q.push(Counted(next++));
			EXPECT_EQ(q.getCapacity(), 8u) << front;
			while(!q.isEmpty())
				ASSERT_EQ(q.take().value, expected++) << front;
			EXPECT_EQ(expected, next) << front;
		}
		EXPECT_EQ(Counted::alive, 0) << front;
	}
	// A queue made with no room takes elements all the same.
	FifoQueue<Counted> empty(0);
	for(int n = 0; n < 3; ++n)
		empty.push(Counted(n));
	EXPECT_GE(empty.getCapacity(), 3u);
	for(int n = 0; n < 3; ++n)
		EXPECT_EQ(empty.take().value, n);
	EXPECT_TRUE(empty.isEmpty());
}

TEST(FifoQueue, aLongQueueMovesEachElementAFewTimesOnly)
{
	// A queue drained from the front by shifting its rest moves n * n / 2 elements; the ring
	// moves each one into the queue, out of it, and at most once per doubling on average.
	for(int n : {10, 1000, 100000})
	{
		Counted::reset();
		FifoQueue<Counted> q(40);
		for(int i = 0; i < n; ++i)
			q.push(Counted(i));
		long long sum = 0;
		while(!q.isEmpty())
			sum += q.take().value;
		EXPECT_EQ(sum, static_cast<long long>(n) * (n - 1) / 2) << n;
		EXPECT_EQ(Counted::copies, 0) << n;
		EXPECT_LE(Counted::moves, 5 * n) << n;
	}
}
