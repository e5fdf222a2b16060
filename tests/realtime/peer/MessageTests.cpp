/*
 * Checks the message codec in both directions against bytes written out in hex: requests and the
 * init message are encoded and compared, responses and events are decoded and read back. Buffers
 * from the writers and objects from the readers belong to the caller, who frees them through
 * MemoryManagement. The last two tests feed the readers cut and altered payloads, where a false
 * result leaves nothing to free.
 */
#include <gtest/gtest.h>
#include "realtime/common/MemoryManagement.h"
#include "realtime/peer/MessageCodec.h"
#include "../common/TestBytes.h"

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Realtime::Internal;
using rltest::hex;
using rltest::toHex;

namespace {
typedef unsigned char uchar;

// Encodes in two steps, payload first and then the two-byte message head, each into a buffer of
// its own that is freed here. A null payload gives the text "failed", which no hex dump can equal.
std::string requestBytes(OperationRequest const& request)
{
	int payloadSize = 0;
	uchar* payload = MessageCodec::writeOperationPayload(request, &payloadSize);
	if(!payload)
		return "failed";
	int size = 0;
	uchar* message = MessageCodec::wrapMessage(payload, payloadSize, MessageType::OPERATION, false, &size);
	std::string s = toHex(message, size);
	MemoryManagement::deallocateArray(payload);
	MemoryManagement::deallocateArray(message);
	return s;
}
}

TEST(Message, initMessage)
{
	// Nine fixed bytes and a 32-byte name field. A null name is written as "Lite" in bytes 9 to
	// 12, with zeros after it.
	uchar init[41];
	MessageCodec::writeInitMessage(init, nullptr);
	EXPECT_EQ(toHex(init, 13), "F3 00 01 06 01 04 00 00 07 4C 69 74 65");
	for(int i=13; i<41; ++i)
		EXPECT_EQ(init[i], 0) << i;
	std::string longName(40, 'n');
	MessageCodec::writeInitMessage(init, reinterpret_cast<uchar const*>(longName.c_str()));
	// A name of 40 characters is cut to 31, which fill bytes 9 to 39; the last byte stays zero as
	// the terminator.
	EXPECT_EQ(init[39], 'n');
	EXPECT_EQ(init[40], 0);
}

TEST(Message, operationRequests)
{
	Dictionary<uchar, Object> none;
	EXPECT_EQ(requestBytes(OperationRequest(254, none)), "F3 02 FE 00 00");
	Dictionary<uchar, Object> join;
	// The expected bytes list the parameters in the order they are put here, 255 before 250, so
	// swapping the two lines would break the comparison.
	join.getHashtable().put(uchar(255), "ab");
	join.getHashtable().put(uchar(250), ValueObject<bool>(true));
	EXPECT_EQ(requestBytes(OperationRequest(255, join)), "F3 02 FF 00 02 FF 73 00 02 61 62 FA 6F 01");
	Object single(ValueObject<int>(1));
	Dictionary<uchar, Object> bad;
	// One value the writer cannot encode fails the whole request; no message goes out with that
	// parameter left out.
	bad.getHashtable().put(uchar(1), Object(&single, TypeCode::OBJECT, 0, true));
	EXPECT_EQ(requestBytes(OperationRequest(1, bad)), "failed");
	int size = 0;
	// Encryption shows as the high bit of the message type: 02 becomes 82.
	uchar* encrypted = MessageCodec::wrapMessage(nullptr, 0, MessageType::OPERATION, true, &size);
	EXPECT_EQ(toHex(encrypted, size), "F3 82");
	MemoryManagement::deallocateArray(encrypted);
}

TEST(Message, responsesAndEvents)
{
	// Operation code FF, return code 7, debug text "hi", then one parameter: key FE (254) with the
	// int 2.
	std::vector<uchar> r = hex("FF 00 07 73 00 02 68 69 00 01 FE 69 00 00 00 02");
	OperationResponse* response = nullptr;
	ASSERT_TRUE(MessageCodec::readOperationResponse(r.data(), static_cast<int>(r.size()), &response));
	EXPECT_EQ(response->getOperationCode(), 255);
	EXPECT_EQ(response->getReturnCode(), 7);
	EXPECT_EQ(response->getDebugMessage(), JString(L"hi"));
	EXPECT_EQ(ValueObject<int>(response->getParameterForCode(254)).getDataCopy(), 2);
	// Asking for a code that did not arrive gives a null value, not a failure.
	EXPECT_EQ(response->getParameterForCode(1).getType(), TypeCode::NULLVALUE);
	MemoryManagement::deallocate(response);

	std::vector<uchar> nullDebug = hex("FE 00 00 2A 00 00");
	ASSERT_TRUE(MessageCodec::readOperationResponse(nullDebug.data(), static_cast<int>(nullDebug.size()), &response));
	EXPECT_EQ(response->getDebugMessage().length(), 0u);
	MemoryManagement::deallocate(response);

	// An event whose second value has an unknown type is still delivered, that value null.
	std::vector<uchar> e = hex("05 00 02 F5 69 00 00 00 09 F4 51");
	EventData* event = nullptr;
	ASSERT_TRUE(MessageCodec::readEvent(e.data(), static_cast<int>(e.size()), &event));
	EXPECT_EQ(event->getCode(), 5);
	EXPECT_EQ(ValueObject<int>(event->getParameterForCode(245)).getDataCopy(), 9);
	EXPECT_EQ(event->getParameterForCode(244).getType(), TypeCode::NULLVALUE);
	MemoryManagement::deallocate(event);

	// The count is read as signed, so FF FF is -1 and the event has no parameters.
	std::vector<uchar> negative = hex("05 FF FF");
	ASSERT_TRUE(MessageCodec::readEvent(negative.data(), 3, &event));
	EXPECT_EQ(event->getParameters().getSize(), 0u);
	MemoryManagement::deallocate(event);
}

TEST(Message, truncatedPayloadsAreRejected)
{
	// Each entry stops inside a different field. The fourth announces five characters and holds
	// one; the last holds one of an int's four bytes.
	char const* responses[] = {"", "FF", "FF 00 00", "FF 00 00 73 00 05 61", "FF 00 00 2A 00 01 01", "FF 00 00 2A 00 01 01 69 00"};
	for(char const* bytes : responses)
	{
		std::vector<uchar> b = hex(bytes);
		OperationResponse* response = nullptr;
		EXPECT_FALSE(MessageCodec::readOperationResponse(b.data(), static_cast<int>(b.size()), &response)) << bytes;
		EXPECT_EQ(response, nullptr);
	}
	char const* events[] = {"", "05 00", "05 00 01 F5", "05 00 02 F5 2A"};
	for(char const* bytes : events)
	{
		std::vector<uchar> b = hex(bytes);
		EventData* event = nullptr;
		EXPECT_FALSE(MessageCodec::readEvent(b.data(), static_cast<int>(b.size()), &event)) << bytes;
	}
}

TEST(Message, boundedFuzzOfThePayloadReaders)
{
	std::vector<uchar> seeds[] = {hex("FF 00 07 73 00 02 68 69 00 01 FE 69 00 00 00 02"),
		hex("05 00 02 F5 68 00 01 62 01 79 00 02 69 00 00 00 01 00 00 00 02 F4 62 05")};
	unsigned state = 777;
	auto next = [&state] { state = state * 1103515245u + 12345u; return state >> 9; };
	for(int iter=0; iter<4000; ++iter)
	{
		// Both readers get both seeds, so each also meets payloads laid out for the other.
		std::vector<uchar> b = seeds[iter % 2];
		for(int e=0; e<3; ++e)
		{
			// About one edit in three cuts the payload to a length from 0 to its present size.
			// Once it is empty, overwriting is skipped, as a modulus of zero is undefined.
			if(next() % 3 == 0)
				b.resize(next() % (b.size() + 1));
			else if(!b.empty())
				b[next() % b.size()] = static_cast<uchar>(next());
		}
		OperationResponse* response = nullptr;
		EventData* event = nullptr;
		if(MessageCodec::readOperationResponse(b.data(), static_cast<int>(b.size()), &response))
			MemoryManagement::deallocate(response);
		if(MessageCodec::readEvent(b.data(), static_cast<int>(b.size()), &event))
		{
			// Printing walks through the decoded values, so a badly built one can show up here and
			// not only in the reader.
			event->toString(true);
			MemoryManagement::deallocate(event);
		}
	}
}
