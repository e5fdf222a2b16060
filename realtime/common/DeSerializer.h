#pragma once
// Reads wire-encoded values from received bytes, never past their end.
#include "realtime/common/Object.h"

namespace Relay { namespace Common {

class DictionaryBase;
class Hashtable;

namespace Helpers {

class DeSerializerImplementation : public Base
{
public:
	// At most maxValues values (MAX_VALUES at most) from these bytes.
	DeSerializerImplementation(unsigned char const* data, int size, long long maxValues = MAX_VALUES);

	// A type byte, then its payload.
	bool pop(Object& value);
	// The payload of a type; false leaves value unchanged (unknown type or bad bytes).
	bool popType(unsigned char type, Object& value);
	unsigned char readByte();
	short readShort();
	int readInt();
	bool popByte(Object& value);

	// True once a read ran past the end or met a count or nesting it cannot hold.
	bool hasFailed() const { return mFailed; }
	int getRemaining() const { return mSize - (mPosition + 1); }

	JString& toString(JString& out, bool withTypes = false) const override;
	using ToString::toString;

	static const int MAX_DEPTH = 32;
	// What one message may make: values (every scalar, element and table entry) and bytes
	// of decoded storage. A few wire bytes can stand for a large decoded value.
	static const int MAX_VALUES = 1 << 18;
	static const long long MAX_DECODED_BYTES = 16ll << 20;
	// Entries one decoded table or dictionary may hold. A table finds a key by comparing it with
	// each key it holds, so filling one costs the square of its size: with this bound no entry of
	// a message costs more than 255 comparisons, whatever the message's size. Every table a peer
	// of this client sends (operation parameters, event contents, their records) is keyed by
	// bytes, so none holds more than 256 entries.
	static const unsigned int MAX_TABLE_ENTRIES = 256;

private:
	struct DictionaryHeader;
	bool need(int bytes);
	bool fail(wchar_t const* reason);
	bool readBigEndian(void* out, int size);
	bool readString(JString& out);
	bool readHashtable(Hashtable& out);
	bool readEntry(Hashtable& out, unsigned char keyType, unsigned char valueType);
	bool readArray(Object& value);
	bool readObjectArray(Object& value);
	bool readCustom(unsigned char custom, Object& value);
	bool readDictionaryHeader(DictionaryHeader& header);
	bool readDictionary(DictionaryHeader const& header, DictionaryBase& out);
	bool readLeafArray(unsigned char type, short count, Object& value);
	bool charge(long long values, long long bytes);
	template<typename T, typename ReadOne> bool readElements(short count, unsigned char type, unsigned char custom, Object& value, ReadOne readOne);

	int mPosition;
	unsigned char const* mData;
	int mSize;
	bool mFailed;
	int mDepth;
	long long mValues;
	long long mMaxValues;
	long long mBytes;
	unsigned int mTables;
};

}

} }
