/*
 * Turns an Object into big-endian bytes by recursive descent: writeObject picks the form,
 * writeLevel walks array dimensions, writeElement writes one leaf, and tables lead back into
 * writeObject. Every byte passes through put, which either stores it or, in counting mode, only
 * advances mPosition. pushObject runs the same writers twice, first to measure and then to store,
 * so both passes must produce the same length. A writer that returns false may already have put
 * out part of its value.
 */
#include "realtime/common/Serializer.h"
#include "realtime/common/CharString.h"
#include "realtime/common/CustomType.h"
#include "realtime/common/Dictionary.h"
#include "realtime/common/Hashtable.h"
#include "realtime/common/MemoryManagement.h"
#include <cstring>

namespace Relay { namespace Common { namespace Helpers {

using namespace MemoryManagement;

namespace {
const int MAX_COUNT = 32767;

// Lists the codes allowed as element type of an innermost array; null and the wire-only markers
// are not among them.
bool isLeafType(unsigned char t)
{
	switch(t)
	{
	case TypeCode::DICTIONARY: case TypeCode::BYTE: case TypeCode::DOUBLE: case TypeCode::FLOAT: case TypeCode::HASHTABLE:
	case TypeCode::INTEGER: case TypeCode::SHORT: case TypeCode::LONG: case TypeCode::BOOLEAN: case TypeCode::STRING:
	case TypeCode::CUSTOM: case TypeCode::OBJECT:
		return true;
	default:
		return false;
	}
}
}

SerializerImplementation::SerializerImplementation()
	: mCapacity(0), mPosition(0), mBuffer(nullptr), mCounting(false)
{
}

SerializerImplementation::~SerializerImplementation()
{
	deallocateArray(mBuffer);
}

int SerializerImplementation::encodedSize(Object const& value, bool setType)
{
	// The real writer runs on a throwaway counter, so the measured size cannot drift from what
	// writeObject emits.
	SerializerImplementation counter;
	counter.mCounting = true;
	return counter.writeObject(value, setType) ? counter.mPosition : -1;
}

bool SerializerImplementation::pushObject(Object const& value, bool setType)
{
	// Measuring first means that a value which cannot be encoded is refused before the buffer or
	// mPosition changes.
	int size = encodedSize(value, setType);
	if(size < 0)
		return false;
	extendInternalBuffer(size);
	return writeObject(value, setType);
}

void SerializerImplementation::extendInternalBuffer(int needed)
{
	if(mCounting || mCapacity - mPosition >= needed)
		return;
	// The step is a power of two above the need, added to the whole capacity: needing 10 bytes
	// adds at least 1 << 4 = 16. Reallocation can move the buffer, so a pointer from getData must
	// be fetched again after any write.
	mCapacity += 1 << (MathHelper::getLog2(static_cast<uint64_t>(needed)) + 1);
	mBuffer = reallocateArray(mBuffer, static_cast<size_t>(mCapacity));
}

void SerializerImplementation::put(void const* data, int size, bool reversed)
{
	if(!mCounting)
	{
		// Covers writers that are called directly, without pushObject reserving the space.
		if(mCapacity - mPosition < size)
			extendInternalBuffer(size);
		unsigned char const* s = static_cast<unsigned char const*>(data);
		// Reversing turns a little-endian host's memory into wire order: the int 0x01020304 lies
		// as 04 03 02 01 and goes out as 01 02 03 04.
		for(int i=0; i<size; ++i)
			mBuffer[mPosition + i] = reversed ? s[size - 1 - i] : s[i];
	}
	mPosition += size;
}

void SerializerImplementation::writeInvertedData(void const* data, int size) { put(data, size, true); }
void SerializerImplementation::writeBytes(void const* data, int size) { put(data, size, false); }
void SerializerImplementation::writeByte(unsigned char b) { put(&b, 1, false); }

bool SerializerImplementation::writeString(JString const& s)
{
	UTF8String utf8(s);
	int n = static_cast<int>(utf8.size());
	// The limit counts encoded bytes, not characters, because the length prefix is a signed 16-bit
	// number: 20000 two-byte characters make 40000 bytes and are refused.
	if(n > MAX_COUNT)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"serialization refused: a string of %d UTF-8 bytes, more than %d", n, MAX_COUNT);
		return false;
	}
	short count = static_cast<short>(n);
	writeInvertedData(&count, 2);
	writeBytes(utf8.cstr(), n);
	return true;
}

bool SerializerImplementation::writeHashtable(Hashtable const& table)
{
	if(table.getSize() > static_cast<unsigned int>(MAX_COUNT))
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"serialization refused: a table of %u entries, more than %d", table.getSize(), MAX_COUNT);
		return false;
	}
	short count = static_cast<short>(table.getSize());
	writeInvertedData(&count, 2);
	JVector<Object> const& keys = table.getKeys();
	for(unsigned int i=0; i<keys.getSize(); ++i)
	{
		// A Hashtable declares no entry types, so each key and value carries its own. A key
		// without a value fails the whole table, as the count already written promises a full pair
		// per key.
		Object const* value = table.getValueImplementation(keys[i]);
		if(!writeObject(keys[i], true) || !value || !writeObject(*value, true))
			return false;
	}
	return true;
}

bool SerializerImplementation::writeDictionaryHeader(DictionaryBase const& d)
{
	unsigned char const* keys = d.getKeyTypes();
	unsigned char const* values = d.getValueTypes();
	unsigned int const* dims = d.getValueDimensions();
	if(!keys || !values || !dims)
		return false;
	// Goes one level deeper for as long as the value type is itself a dictionary. Int keys to
	// dictionaries of string to int[] give the header i, D, s, y, i.
	for(unsigned int level=0; ; ++level)
	{
		// A key type of OBJECT goes out as UNKNOWN, which goes with each key bringing its own type
		// byte.
		writeByte(keys[level] == TypeCode::OBJECT ? TypeCode::UNKNOWN : keys[level]);
		// An array of Objects is marked by OBJECT alone, while other arrays get one ARRAY byte per
		// dimension before the element type.
		if(values[level] != TypeCode::OBJECT)
			for(unsigned int i=0; i<dims[level]; ++i)
				writeByte(TypeCode::ARRAY);
		writeByte(values[level] == TypeCode::OBJECT && !dims[level] ? TypeCode::UNKNOWN : values[level]);
		if(values[level] != TypeCode::DICTIONARY)
			return true;
	}
}

bool SerializerImplementation::writeDictionary(DictionaryBase const& d, bool withHeader)
{
	if(withHeader && !writeDictionaryHeader(d))
		return false;
	Hashtable const& table = d.getHashtable();
	if(!d.getKeyTypes())
		return false;
	if(table.getSize() > static_cast<unsigned int>(MAX_COUNT))
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"serialization refused: a dictionary of %u entries, more than %d", table.getSize(), MAX_COUNT);
		return false;
	}
	short count = static_cast<short>(table.getSize());
	writeInvertedData(&count, 2);
	// Entries carry a type byte of their own where the declared type is OBJECT; elsewhere the
	// header has already named it.
	bool typedKeys = d.getKeyTypes()[0] == TypeCode::OBJECT;
	bool typedValues = d.getValueTypes()[0] == TypeCode::OBJECT;
	JVector<Object> const& keys = table.getKeys();
	for(unsigned int i=0; i<keys.getSize(); ++i)
	{
		Object const* value = table.getValueImplementation(keys[i]);
		if(!writeObject(keys[i], typedKeys) || !value || !writeObject(*value, typedValues))
			return false;
	}
	return true;
}

bool SerializerImplementation::writeCustom(void const* object, unsigned char custom)
{
	// Called without a target, serialize yields just the size, which decides the length of the
	// scratch array that the second call fills. A negative size refuses the value.
	short size = CustomTypeBase::serialize(object, nullptr, custom);
	if(size < 0)
		return false;
	writeInvertedData(&size, 2);
	if(size > 0)
	{
		unsigned char* temp = allocateArray<unsigned char>(static_cast<size_t>(size));
		CustomTypeBase::serialize(object, temp, custom);
		writeBytes(temp, size);
		deallocateArray(temp);
	}
	return true;
}

bool SerializerImplementation::writeElement(unsigned char type, unsigned char custom, void const* array, unsigned int i, bool withHeader)
{
	switch(type)
	{
	case TypeCode::BYTE: writeByte(static_cast<unsigned char const*>(array)[i]); return true;
	case TypeCode::BOOLEAN: writeByte(static_cast<unsigned char const*>(array)[i] ? 1 : 0); return true;
	case TypeCode::SHORT: writeInvertedData(static_cast<short const*>(array) + i, 2); return true;
	case TypeCode::INTEGER: writeInvertedData(static_cast<int const*>(array) + i, 4); return true;
	case TypeCode::LONG: writeInvertedData(static_cast<long long const*>(array) + i, 8); return true;
	case TypeCode::FLOAT: writeInvertedData(static_cast<float const*>(array) + i, 4); return true;
	case TypeCode::DOUBLE: writeInvertedData(static_cast<double const*>(array) + i, 8); return true;
	case TypeCode::STRING: return writeString(static_cast<JString const*>(array)[i]);
	case TypeCode::HASHTABLE: return writeHashtable(static_cast<Hashtable const*>(array)[i]);
	case TypeCode::DICTIONARY: return writeDictionary(static_cast<DictionaryBase const*>(array)[i], withHeader);
	case TypeCode::CUSTOM:
		return writeCustom(static_cast<char const*>(array) + i*CustomTypeBase::getSizeof(custom), custom);
	case TypeCode::OBJECT: return writeObject(static_cast<Object const*>(array)[i], true);
	default: return false;
	}
}

// Writes the count, then ARRAY or the element type, then the content. All rows of a dimension
// share sizes[1], so arrays are rectangular. An int[2][3] takes 1 byte in writeObject, 2 + 1 here,
// and 2 + 1 + 12 for each row, 34 in all.
bool SerializerImplementation::writeLevel(unsigned char type, unsigned char custom, unsigned int dims, short const* sizes, void const* data)
{
	short count = sizes[0];
	if(count < 0 || (count && !data))
		return false;
	writeInvertedData(&count, 2);
	if(dims > 1)
	{
		// Arrays of arrays of Objects have no readable encoding.
		if(type == TypeCode::OBJECT)
			return false;
		writeByte(TypeCode::ARRAY);
		for(short i=0; i<count; ++i)
			if(!writeLevel(type, custom, dims-1, sizes+1, static_cast<void* const*>(data)[i]))
				return false;
		return true;
	}
	if(!isLeafType(type))
		return false;
	// For Objects the leading byte from writeObject already names the element type, and each
	// element adds its own.
	if(type != TypeCode::OBJECT)
		writeByte(type);
	if(type == TypeCode::CUSTOM)
		writeByte(custom);
	// Only the first dictionary of an array writes the header, so all its elements must have the
	// same key and value types.
	for(short i=0; i<count; ++i)
		if(!writeElement(type, custom, data, static_cast<unsigned int>(i), i == 0))
			return false;
	return true;
}

bool SerializerImplementation::writeObject(Object const& value, bool setType)
{
	unsigned char type = value.getType();
	void const* data = value.getData();
	if(type == TypeCode::NULLVALUE)
	{
		writeByte(TypeCode::NULLVALUE);
		return true;
	}
	if(value.getSizes()[0] != 0 && !data)
		return false;
	unsigned int dims = value.getDimensions();
	// A one-dimensional byte array has a compact form with a 4-byte length: three bytes with their
	// type take 1 + 4 + 3 = 8. Deeper byte arrays take the general array path.
	if(dims == 1 && type == TypeCode::BYTE)
	{
		if(setType)
			writeByte(TypeCode::EG_BYTEARRAY);
		int n = value.getSizes()[0];
		writeInvertedData(&n, 4);
		writeBytes(data, n);
		return true;
	}
	if(!dims)
	{
		// OBJECT is only an element type for arrays; a single value must have a concrete type.
		if(type == TypeCode::OBJECT || !TypeCode::isSupported(type))
			return false;
		if(setType)
		{
			writeByte(type);
			if(type == TypeCode::CUSTOM)
				writeByte(value.getCustomType());
		}
		return writeElement(type, value.getCustomType(), data, 0, true);
	}
	if(!TypeCode::isSupported(type))
		return false;
	writeByte(type == TypeCode::OBJECT ? TypeCode::OBJECT : TypeCode::ARRAY);
	return writeLevel(type, value.getCustomType(), dims, value.getSizes(), data);
}

JString& SerializerImplementation::toString(JString& out, bool withTypes) const
{
	// Uses mPosition as the size, so spare capacity is not printed.
	Object bytes(mBuffer, TypeCode::BYTE, 0, mPosition, true);
	return bytes.toString(out, withTypes);
}

} } }
