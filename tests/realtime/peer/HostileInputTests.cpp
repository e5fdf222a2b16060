// Received bytes chosen by whoever answers in the server's place: each case once crashed,
// overflowed or blew up the client.
#include "../common/TestBytes.h"
#include "realtime/common/Clock.h"
#include "realtime/common/CustomType.h"
#include "realtime/common/DeSerializer.h"
#include "realtime/common/Hashtable.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/peer/MessageCodec.h"
#include "realtime/peer/TPeer.h"
#include "realtime/peer/UdpCommand.h"
#include "realtime/peer/UdpPeer.h"
#include <climits>
#include <gtest/gtest.h>
#include <vector>

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Realtime::Internal;
using rltest::hex;

namespace {
typedef unsigned char uchar;
typedef std::vector<uchar> Bytes;

void put16(Bytes& b, int v)
{
	b.push_back(static_cast<uchar>(v >> 8));
	b.push_back(static_cast<uchar>(v));
}

using rltest::put32;

struct Lines : BaseListener
{
	std::vector<std::wstring> lines;
	void debugReturn(DebugLevel::DebugLevel, JString const& text) override { lines.push_back(text.cstr()); }
	bool has(wchar_t const* part) const
	{
		for(auto const& l : lines)
			if(l.find(part) != std::wstring::npos)
				return true;
		return false;
	}
};

// An event whose parameters 1..count each hold an array of `tables` empty hashtables.
Bytes emptyTablesEvent(int count, int tables)
{
	Bytes b = {0x07};
	put16(b, count);
	for(int k=1; k<=count; ++k)
	{
		b.push_back(static_cast<uchar>(k));
		b.push_back(TypeCode::ARRAY);
		put16(b, tables);
		b.push_back(TypeCode::HASHTABLE);
		for(int i=0; i<tables; ++i)
			put16(b, 0);
	}
	return b;
}

// An object array of `count` empty object arrays, appended to the bytes.
void putEmptyObjectArrays(Bytes& b, int count)
{
	b.push_back(TypeCode::OBJECT);
	put16(b, count);
	for(int i = 0; i < count; ++i)
	{
		b.push_back(TypeCode::OBJECT);
		put16(b, 0);
	}
}
}

TEST(HostileMessage, anEmptyTextArrayAsDebugMessageReadsAsNoMessage)
{
	// code FF, return code 0, debug slot: an array of no strings, no parameters.
	Bytes payload = hex("FF 00 00 79 00 00 73 00 00");
	OperationResponse* response = nullptr;
	ASSERT_TRUE(MessageCodec::readOperationResponse(payload.data(), static_cast<int>(payload.size()), &response));
	ASSERT_NE(response, nullptr);
	EXPECT_EQ(response->getDebugMessage(), JString(L""));
	MemoryManagement::deallocate(response);

	payload = hex("FF 00 00 73 00 02 68 69 00 00");
	ASSERT_TRUE(MessageCodec::readOperationResponse(payload.data(), static_cast<int>(payload.size()), &response));
	EXPECT_EQ(response->getDebugMessage(), JString(L"hi"));
	MemoryManagement::deallocate(response);
}

TEST(HostileMessage, emptyArraysReadAsEmptyThroughTheTypedViews)
{
	Bytes payload = hex("79 00 00 73");
	Helpers::DeSerializerImplementation in(payload.data(), static_cast<int>(payload.size()));
	Object value;
	ASSERT_TRUE(in.pop(value));
	EXPECT_EQ(value.getType(), TypeCode::STRING);
	EXPECT_EQ(value.getDimensions(), 1u);
	EXPECT_EQ(value.getSizes()[0], 0);
	EXPECT_TRUE(ValueObject<JString>(value).getDataCopy() == JString());
	JString* copy = ValueObject<JString*>(value).getDataCopy();
	MemoryManagement::deallocateArray(copy);
}

// The client-wide logger has no way back to no listener: its listener lives as long as the program.
Lines& clientLines()
{
	static Lines lines;
	Base::mLogger.setListener(lines);
	lines.lines.clear();
	return lines;
}

TEST(HostileMessage, emptyTablesTakeNoStorageAndOneMessageIsBounded)
{
	Hashtable empty;
	EXPECT_EQ(empty.getKeys().getCapacity(), 0u);
	Hashtable copy(empty);
	EXPECT_EQ(copy.getKeys().getCapacity(), 0u);

	// 32,767 empty tables in 65 KB decode.
	Bytes one = emptyTablesEvent(1, 32767);
	EventData* event = nullptr;
	ASSERT_TRUE(MessageCodec::readEvent(one.data(), static_cast<int>(one.size()), &event));
	Object const* tables = event->getParameters().getValue(uchar(1));
	ASSERT_NE(tables, nullptr);
	EXPECT_EQ(tables->getSizes()[0], 32767);
	MemoryManagement::deallocate(event);

	// Eight such arrays in one message pass the bound on decoded bytes: refused with a reason.
	Lines& lines = clientLines();
	Bytes eight = emptyTablesEvent(8, 32767);
	EXPECT_FALSE(MessageCodec::readEvent(eight.data(), static_cast<int>(eight.size()), &event));
	EXPECT_EQ(event, nullptr);
	EXPECT_TRUE(lines.has(L"message decodes to too many bytes"));

	// Object arrays of empty object arrays: the bound on values runs out first.
	Bytes nested;
	for(int k=0; k<6; ++k)
		putEmptyObjectArrays(nested, 32767);
	Helpers::DeSerializerImplementation in(nested.data(), static_cast<int>(nested.size()));
	Object value;
	EXPECT_TRUE(in.pop(value));
	bool all = true;
	for(int k=1; k<6 && all; ++k)
		all = in.pop(value);
	EXPECT_FALSE(all);
	EXPECT_TRUE(lines.has(L"message makes too many values"));
}

// A reader given its own bound on values (the online battle's fuzz target reads event tables
// with one) refuses past it, and never takes one above the message bound.
TEST(HostileMessage, aReaderTakesALowerBoundOnValuesButNoHigherOne)
{
	Lines& lines = clientLines();
	Bytes hundred;
	putEmptyObjectArrays(hundred, 100);
	Object value;
	Helpers::DeSerializerImplementation within(hundred.data(), static_cast<int>(hundred.size()), 1000);
	EXPECT_TRUE(within.pop(value));
	EXPECT_FALSE(within.hasFailed());
	Helpers::DeSerializerImplementation past(hundred.data(), static_cast<int>(hundred.size()), 50);
	EXPECT_FALSE(past.pop(value));
	EXPECT_TRUE(past.hasFailed());
	EXPECT_TRUE(lines.has(L"message makes too many values"));

	// Six arrays of 32,767 make more values than a message may, and fewer than four times that:
	// refused under a bound four times the message's as well.
	lines.lines.clear();
	Bytes six;
	for(int k = 0; k < 6; ++k)
		putEmptyObjectArrays(six, 32767);
	Helpers::DeSerializerImplementation wide(six.data(), static_cast<int>(six.size()),
		4LL * Helpers::DeSerializerImplementation::MAX_VALUES);
	bool all = true;
	for(int k = 0; k < 6 && all; ++k)
		all = wide.pop(value);
	EXPECT_FALSE(all);
	EXPECT_TRUE(lines.has(L"message makes too many values"));
}

namespace {
// A three-byte custom value that counts how often two of them are compared: with keys of this
// type alone, that is every key comparison the tables of a message make.
struct CountedKey : ToString
{
	unsigned int value = 0;
	JString& toString(JString& out, bool) const override { return out += static_cast<int>(value); }
};

struct CountedKeyType : Helpers::CustomTypeCallbackWrapper
{
	static const uchar CODE = 7;
	mutable unsigned long long comparisons = 0;
	CountedKeyType()
		: CustomTypeCallbackWrapper([](short n, uchar) -> void* { return new CountedKey[static_cast<size_t>(n)]; },
			  [](void* p, uchar) { delete[] static_cast<CountedKey*>(p); },
			  [](uchar) { return static_cast<unsigned int>(sizeof(CountedKey)); })
	{
		CustomTypeBase::customTypes[CODE] = this;
	}
	~CountedKeyType() override { CustomTypeBase::customTypes[CODE] = nullptr; }
	static CountedKey const& of(void const* p) { return *static_cast<CountedKey const*>(p); }
	void duplicate(void const* from, void* to) const override { static_cast<CountedKey*>(to)->value = of(from).value; }
	bool deserialize(uchar const* b, short size, void* to) const override
	{
		static_cast<CountedKey*>(to)->value = size == 3 ? (b[0] << 16 | b[1] << 8 | b[2]) : 0;
		return size == 3;
	}
	short serialize(void const*, uchar*) const override { return 0; }
	bool compare(void const* a, void const* b) const override
	{
		++comparisons;
		return of(a).value == of(b).value;
	}
	ToString const* asToString(void const* p) const override { return static_cast<CountedKey const*>(p); }
};

// An event whose parameter 1 is an array of `tables` tables of `entries` counted keys each, all
// distinct (numbered from 0 in wire order), every value null.
Bytes countedKeysEvent(int tables, int entries)
{
	Bytes b = {0x07, 0x00, 0x01, 0x01, TypeCode::ARRAY};
	put16(b, tables);
	b.push_back(TypeCode::HASHTABLE);
	int key = 0;
	for(int t = 0; t < tables; ++t)
	{
		put16(b, entries);
		for(int i = 0; i < entries; ++i, ++key)
			b.insert(b.end(), {TypeCode::CUSTOM, CountedKeyType::CODE, 0x00, 0x03, static_cast<uchar>(key >> 16), static_cast<uchar>(key >> 8), static_cast<uchar>(key), TypeCode::NULLVALUE});
	}
	return b;
}

unsigned int keyOf(Hashtable const& table, unsigned int i)
{
	return CountedKeyType::of(table.getKeys()[i].getData()).value;
}
}

// A table looks its keys up one by one, so a message of many distinct keys once cost the square
// of their number: 130,000 keys in one frame froze the client for seconds.
TEST(HostileMessage, aMessageCostsABoundedNumberOfKeyComparisonsPerEntry)
{
	CountedKeyType counted;
	Lines& lines = clientLines();
	const int MAX = static_cast<int>(Helpers::DeSerializerImplementation::MAX_TABLE_ENTRIES);

	// Full tables decode whole, in wire order, and cost the same per key at both sizes: twice the
	// keys cost twice the comparisons.
	for(int tables : {64, 128})
	{
		counted.comparisons = 0;
		Bytes frame = countedKeysEvent(tables, MAX);
		ASSERT_LT(frame.size(), size_t(1) << 20);
		EventData* event = nullptr;
		ASSERT_TRUE(MessageCodec::readEvent(frame.data(), static_cast<int>(frame.size()), &event)) << tables;
		EXPECT_EQ(counted.comparisons, static_cast<unsigned long long>(tables) * MAX * (MAX - 1) / 2) << tables;
		Object const* array = event->getParameters().getValue(uchar(1));
		ASSERT_NE(array, nullptr);
		ASSERT_EQ(array->getSizes()[0], tables);
		Hashtable const* read = static_cast<Hashtable const*>(array->getData());
		Hashtable const& last = read[tables - 1];
		ASSERT_EQ(last.getSize(), static_cast<unsigned int>(MAX));
		EXPECT_EQ(keyOf(read[0], 0), 0u);
		EXPECT_EQ(keyOf(last, 0), static_cast<unsigned int>((tables - 1) * MAX));
		EXPECT_EQ(keyOf(last, MAX - 1), static_cast<unsigned int>(tables * MAX - 1));
		MemoryManagement::deallocate(event);
	}
	EXPECT_TRUE(lines.lines.empty());

	// One entry more than a table may hold is refused at that entry, before it costs more: 130,000
	// keys in four tables of one frame, and a single table one past the bound.
	struct
	{
		int tables, entries;
	} refused[] = {{4, 32512}, {1, MAX + 1}};
	for(auto const& c : refused)
	{
		lines.lines.clear();
		counted.comparisons = 0;
		Bytes frame = countedKeysEvent(c.tables, c.entries);
		EventData* event = nullptr;
		EXPECT_FALSE(MessageCodec::readEvent(frame.data(), static_cast<int>(frame.size()), &event)) << c.entries;
		EXPECT_EQ(event, nullptr);
		EXPECT_EQ(counted.comparisons, static_cast<unsigned long long>(MAX + 1) * MAX / 2) << c.entries;
		EXPECT_TRUE(lines.has(L"table holds too many entries")) << c.entries;
	}

	// The bound is on entries held: a key repeated 32,767 times keeps one entry and costs one
	// comparison a repeat.
	counted.comparisons = 0;
	Bytes repeated = {TypeCode::HASHTABLE};
	put16(repeated, 32767);
	for(int i = 0; i < 32767; ++i)
		repeated.insert(repeated.end(), {TypeCode::CUSTOM, CountedKeyType::CODE, 0x00, 0x03, 0x00, 0x00, 0x09, TypeCode::INTEGER, 0x00, 0x00, 0x00, static_cast<uchar>(i)});
	Helpers::DeSerializerImplementation in(repeated.data(), static_cast<int>(repeated.size()));
	Object value;
	ASSERT_TRUE(in.pop(value));
	Hashtable table = ValueObject<Hashtable>(value).getDataCopy();
	ASSERT_EQ(table.getSize(), 1u);
	EXPECT_EQ(ValueObject<int>(table[0]).getDataCopy(), 32766 & 0xFF);
	EXPECT_EQ(counted.comparisons, 32766u);
}

// Two table keys are compared by looking each one's keys up in both, which costs the square of
// their size, and again at every level inside: a key holding a table is refused before any
// comparison, wherever the table sits in it. Keys of plain values and arrays of them still decode.
TEST(HostileMessage, aTableKeyHoldingATableIsRefused)
{
	CountedKeyType counted;
	Lines& lines = clientLines();
	std::string key = "63 07 00 03 00 00 01";
	struct
	{
		char const* name;
		std::string bytes;
	} tableKeys[] = {
		{"a table", "68 00 02 68 00 01 " + key + " 2A 2A 68 00 01 " + key + " 62 01 2A"},
		{"an empty table", "68 00 01 68 00 00 2A"},
		{"an array of tables", "68 00 01 79 00 01 68 00 01 " + key + " 2A 2A"},
		{"an object array holding a table", "68 00 01 7A 00 02 62 01 68 00 00 2A"},
		{"a dictionary", "68 00 01 44 62 62 00 01 01 02 2A"},
		{"a table as a dictionary's key", "44 68 62 00 01 00 00 05"},
	};
	for(auto const& c : tableKeys)
	{
		lines.lines.clear();
		counted.comparisons = 0;
		Bytes bytes = hex(c.bytes.c_str());
		Helpers::DeSerializerImplementation in(bytes.data(), static_cast<int>(bytes.size()));
		Object value;
		EXPECT_FALSE(in.pop(value)) << c.name;
		EXPECT_EQ(counted.comparisons, 0u) << c.name;
		EXPECT_TRUE(lines.has(L"a table key holds a table")) << c.name;
	}

	struct
	{
		char const* name;
		char const* bytes;
		unsigned int size;
	} plainKeys[] = {
		{"texts", "68 00 02 73 00 01 61 2A 73 00 01 62 2A", 2},
		{"int arrays", "68 00 02 79 00 01 69 00 00 00 01 2A 79 00 01 69 00 00 00 02 2A", 2},
		{"an object array of a byte and a text", "68 00 01 7A 00 02 62 01 73 00 00 2A", 1},
		{"a table as a value", "68 00 01 62 01 68 00 01 62 02 2A", 1},
	};
	for(auto const& c : plainKeys)
	{
		Bytes bytes = hex(c.bytes);
		Helpers::DeSerializerImplementation in(bytes.data(), static_cast<int>(bytes.size()));
		Object value;
		ASSERT_TRUE(in.pop(value)) << c.name;
		EXPECT_EQ(ValueObject<Hashtable>(value).getDataCopy().getSize(), c.size) << c.name;
	}
}

namespace {
int gHostileNow = 5000000;
int hostileNow()
{
	return gHostileNow;
}

// A UDP peer driven by hand: datagrams go straight into onReceiveData, nothing leaves.
struct HandDrivenUdpPeer : UdpPeer
{
	using UdpPeer::UdpPeer;
	void open(int state)
	{
		reset();
		mPeerState = state;
	}
	int connectionTime() const { return getConnectionTime(); }
	void receive(std::vector<Bytes> const& commands)
	{
		Bytes d = {0x00, 0x07, 0x00, static_cast<uchar>(commands.size())};
		put32(d, 7777);
		put32(d, static_cast<uint32_t>(getChallenge()));
		for(auto const& c : commands)
			d.insert(d.end(), c.begin(), c.end());
		onReceiveData(d.data(), static_cast<int>(d.size()), 0);
	}
};

Bytes udpCommand(uchar type, uchar channel, uchar flags, uint32_t number, Bytes const& rest)
{
	Bytes b = {type, channel, flags, 0};
	put32(b, static_cast<uint32_t>(12 + rest.size()));
	put32(b, number);
	b.insert(b.end(), rest.begin(), rest.end());
	return b;
}

struct Quiet : RealtimeListener
{
	void debugReturn(DebugLevel::DebugLevel, JString const&) override {}
	void onOperationResponse(OperationResponse const&) override {}
	void onStatusChanged(int) override {}
	void onEvent(EventData const&) override {}
};

class HostileUdp : public ::testing::Test
{
protected:
	void SetUp() override
	{
		gHostileNow = 5000000;
		Helpers::setTimeSource(&hostileNow);
		logger.setListener(lines);
	}
	void TearDown() override { Helpers::setTimeSource(nullptr); }
	Quiet quiet;
	Lines lines;
	Logger logger{DebugLevel::ALL};
};
}

TEST_F(HostileUdp, anAcknowledgedConnectKeepsTheRoundTripSane)
{
	// Echoed sent times a peer may choose: far in the future, far in the past, the extremes.
	uint32_t offsets[] = {0x50000000u, 0xB0000000u, 0x7FFFFFFFu, 0x80000000u};
	for(uint32_t offset : offsets)
	{
		HandDrivenUdpPeer peer(quiet, logger);
		peer.open(PeerState::CONNECTING);
		peer.onConnect(0);
		gHostileNow += 10;
		peer.sendOutgoingCommands();
		gHostileNow += 40;
		Bytes ack;
		put32(ack, 1);
		put32(ack, static_cast<uint32_t>(peer.connectionTime()) + offset);
		peer.receive({udpCommand(CommandType::CT_ACK, 255, 0, 0, ack)});
		EXPECT_GE(peer.getRoundTripTime(), 0) << offset;
		EXPECT_LE(peer.getRoundTripTime(), 60000) << offset;
		EXPECT_GE(peer.getRoundTripTimeVariance(), 0) << offset;
		if(offset == 0xB0000000u)
		{
			EXPECT_EQ(peer.getRoundTripTime(), 60000); // the acknowledgement was taken, its sample clamped
		}
		// The resend timeouts built on the estimate stay finite through every resend.
		peer.onConnect(0);
		for(int i=0; i<8; ++i)
		{
			gHostileNow += 100000;
			peer.sendOutgoingCommands();
		}
	}
}

TEST_F(HostileUdp, fragmentRangesThatWrapAndCommandsWithBadLengthsAreRefusedWithALine)
{
	HandDrivenUdpPeer peer(quiet, logger);
	peer.open(PeerState::CONNECTED);
	Bytes fields;
	put32(fields, INT_MAX - 1); // start
	put32(fields, 4);           // count
	put32(fields, 0);           // number
	put32(fields, 8);           // total length
	put32(fields, 0);           // offset
	fields.insert(fields.end(), {1, 2});
	peer.receive({udpCommand(CommandType::CT_SENDFRAGMENT, 0, 1, INT_MAX - 1, fields)});
	EXPECT_TRUE(lines.has(L"Received fragment has bad size"));
	EXPECT_EQ(peer.getQueuedIncomingCommands(), 0);

	lines.lines.clear();
	Bytes bad = udpCommand(CommandType::CT_SENDRELIABLE, 0, 1, 1, {0xF3, 0x04});
	bad[7] = 200; // claims more bytes than the datagram holds
	peer.receive({bad});
	EXPECT_TRUE(lines.has(L"has a bad length"));
	EXPECT_EQ(peer.getQueuedIncomingCommands(), 0);
}

TEST(HostileTcp, aPingReplyEchoingAnyTimeKeepsTheRoundTripSane)
{
	gHostileNow = 5000000;
	Helpers::setTimeSource(&hostileNow);
	uint32_t echoes[] = {static_cast<uint32_t>(gHostileNow) + 0x50000000u, static_cast<uint32_t>(gHostileNow) - 0x70000000u, 0x80000000u};
	for(uint32_t echoed : echoes)
	{
		Quiet quiet;
		Logger logger;
		TPeer peer(quiet, logger);
		Bytes ping = {0xF0};
		put32(ping, 1234);
		put32(ping, echoed);
		peer.onReceiveData(ping.data(), static_cast<int>(ping.size()), 0);
		EXPECT_GE(peer.getRoundTripTime(), 0) << echoed;
		EXPECT_LE(peer.getRoundTripTime(), 60000) << echoed;
	}
	Helpers::setTimeSource(nullptr);
}
