/*
 * Decodes a received byte message into Objects, going from a type code to the value that follows
 * it. popType dispatches on the code, and the readers for tables, dictionaries and arrays call
 * back into it or each other for what they contain. All share mPosition, the index of the last
 * byte consumed: it starts at -1, and the next byte is at mPosition + 1. The first failure sets
 * mFailed, which stops later reads, so callers may read several fields and test once. Running
 * totals of values and bytes bound what one message can allocate.
 */
#include "realtime/common/DeSerializer.h"
#include "realtime/common/CustomType.h"
#include "realtime/common/Dictionary.h"
#include "realtime/common/Hashtable.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/common/UTF8Codec.h"
#include <cstring>
#include <utility>

namespace Relay { namespace Common { namespace Helpers {

using namespace MemoryManagement;

namespace {
const unsigned int MAX_DIMENSIONS = 8;

// Counts the nesting level for the length of a scope, so every return path restores it.
struct DepthGuard
{
	int& depth;
	explicit DepthGuard(int& d) : depth(d) { ++depth; }
	~DepthGuard() { --depth; }
};

// Least number of bytes one element can take: the full width for plain types, and for the others
// their length or count field (an array adds its type byte). Checking n times this before
// allocating rejects a count the data cannot back. The plain readers also use it as the exact
// width.
int minimumBytes(unsigned char type)
{
	switch(type)
	{
	case TypeCode::BYTE: case TypeCode::BOOLEAN: return 1;
	case TypeCode::SHORT: case TypeCode::STRING: case TypeCode::HASHTABLE: case TypeCode::DICTIONARY: case TypeCode::CUSTOM: return 2;
	case TypeCode::INTEGER: case TypeCode::FLOAT: return 4;
	case TypeCode::LONG: case TypeCode::DOUBLE: return 8;
	case TypeCode::ARRAY: return 3;
	default: return 1;
	}
}

// An UNKNOWN type in a dictionary header means that each entry carries its own type byte, which
// the readers know as OBJECT.
unsigned char headerType(unsigned char b)
{
	return b == TypeCode::UNKNOWN ? TypeCode::OBJECT : b;
}
}

// One slot per nesting level, outermost first; slots below the last level read stay unset.
struct DeSerializerImplementation::DictionaryHeader
{
	unsigned char keys[MAX_DEPTH + 1];
	unsigned char values[MAX_DEPTH + 1];
	unsigned int dims[MAX_DEPTH + 1];
};

// Null data or a size of 0 or less reads as an empty message. maxValues can lower the limit of
// MAX_VALUES but not raise it.
DeSerializerImplementation::DeSerializerImplementation(unsigned char const* data, int size, long long maxValues)
	: mPosition(-1), mData(data), mSize(data && size > 0 ? size : 0), mFailed(false), mDepth(0), mValues(0), mMaxValues(maxValues < MAX_VALUES ? maxValues : MAX_VALUES), mBytes(0), mTables(0)
{
}

// Adds to totals that run over the whole message and are not given back. Callers charge before
// they allocate, so a message over the limit fails first.
bool DeSerializerImplementation::charge(long long values, long long bytes)
{
	if(mFailed)
		return false;
	mValues += values;
	mBytes += bytes;
	if(mValues > mMaxValues)
		return fail(L"message makes too many values");
	if(mBytes > MAX_DECODED_BYTES)
		return fail(L"message decodes to too many bytes");
	return true;
}

// One array of n elements of T, each read in place by readOne(element); an empty array has no data.
template<typename T, typename ReadOne>
bool DeSerializerImplementation::readElements(short n, unsigned char type, unsigned char custom, Object& value, ReadOne readOne)
{
	if(!charge(n, static_cast<long long>(n) * static_cast<long long>(sizeof(T))))
		return false;
	if(!n)
	{
		value.set(nullptr, type, custom, 0, false);
		return true;
	}
	T* array = allocateArray<T>(static_cast<size_t>(n));
	for(short i=0; i<n && !mFailed; ++i)
		readOne(array[i]);
	if(mFailed)
	{
		deallocateArray(array);
		return false;
	}
	// The final false passes ownership of the array to value; true, used for locals elsewhere,
	// makes it copy.
	value.set(array, type, custom, static_cast<int>(n), false);
	return true;
}

// Logs the first reason only and returns false, so a caller can return its result directly.
bool DeSerializerImplementation::fail(wchar_t const* reason)
{
	if(!mFailed)
		RL_LOG(mLogger, DebugLevel::ERRORS, L"deserialization failed: %ls", reason);
	mFailed = true;
	return false;
}

bool DeSerializerImplementation::need(int bytes)
{
	if(mFailed)
		return false;
	if(bytes < 0 || bytes > getRemaining())
		return fail(L"data ends inside a value");
	return true;
}

unsigned char DeSerializerImplementation::readByte()
{
	if(!need(1))
		return 0;
	return mData[++mPosition];
}

// Reverses the bytes, for a little-endian host: 01 02 is stored as 02 01 and reads as the short
// 258. On failure out is untouched and nothing is consumed.
bool DeSerializerImplementation::readBigEndian(void* out, int size)
{
	if(!need(size))
		return false;
	unsigned char* d = static_cast<unsigned char*>(out);
	for(int i=0; i<size; ++i)
		d[size - 1 - i] = mData[mPosition + 1 + i];
	mPosition += size;
	return true;
}

short DeSerializerImplementation::readShort()
{
	short v = 0;
	readBigEndian(&v, 2);
	return v;
}

int DeSerializerImplementation::readInt()
{
	int v = 0;
	readBigEndian(&v, 4);
	return v;
}

bool DeSerializerImplementation::popByte(Object& value)
{
	if(!need(1))
		return false;
	unsigned char b = readByte();
	value.set(&b, TypeCode::BYTE, 0, true);
	return true;
}

bool DeSerializerImplementation::pop(Object& value)
{
	if(!need(1))
		return false;
	return popType(readByte(), value);
}

bool DeSerializerImplementation::readString(JString& out)
{
	short n = readShort();
	if(mFailed)
		return false;
	if(n < 0)
		return fail(L"negative text length");
	// The length counts UTF-8 bytes. No character takes less than one, so n + 1 wide elements
	// suffice; 10 bytes of text charge 11 elements.
	if(!need(n) || !charge(0, (static_cast<long long>(n) + 1) * static_cast<long long>(sizeof(wchar_t))))
		return false;
	wchar_t* wide = allocateArray<wchar_t>(static_cast<size_t>(n) + 1);
	UTF8Codec::decode(reinterpret_cast<char const*>(mData + mPosition + 1), static_cast<size_t>(n), wide, static_cast<size_t>(n));
	mPosition += n;
	out = wide;
	deallocateArray(wide);
	return true;
}

bool DeSerializerImplementation::readHashtable(Hashtable& out)
{
	DepthGuard guard(mDepth);
	if(mDepth > MAX_DEPTH)
		return fail(L"values nested too deep");
	// Lets readEntry notice a table read inside a key.
	++mTables;
	short n = readShort();
	if(mFailed || !charge(0, static_cast<long long>(n > 0 ? n : 0) * 2 * static_cast<long long>(sizeof(Object))))
		return false;
	// A negative count runs no pass and adds no entries.
	for(short i=0; i<n; ++i)
		if(!readEntry(out, TypeCode::OBJECT, TypeCode::OBJECT))
			return false;
	return true;
}

// One key and its value, each typed (OBJECT) or of the given type, put into the table.
bool DeSerializerImplementation::readEntry(Hashtable& out, unsigned char keyType, unsigned char valueType)
{
	Object key, value;
	unsigned int tables = mTables;
	if(keyType == TypeCode::OBJECT)
		pop(key);
	else
		popType(keyType, key);
	// Comparing two tables looks up each one's keys in both, so a key holding a table can cost
	// the square of its size for every key it is compared with, and more at each level inside.
	if(mTables != tables)
		return fail(L"a table key holds a table");
	if(valueType == TypeCode::OBJECT)
		pop(value);
	else
		popType(valueType, value);
	if(mFailed)
		return false;
	out.putImplementation(std::move(key), std::move(value));
	if(out.getSize() > MAX_TABLE_ENTRIES)
		return fail(L"table holds too many entries");
	return true;
}

bool DeSerializerImplementation::readCustom(unsigned char custom, Object& value)
{
	short size = readShort();
	if(mFailed)
		return false;
	if(size < 0)
		return fail(L"negative custom value size");
	if(!need(size))
		return false;
	unsigned char const* bytes = mData + mPosition + 1;
	// Moves past the value before looking up its type, so an unregistered one is skipped whole and
	// becomes a null value.
	mPosition += size;
	void* object = CustomTypeBase::allocObject(1, custom);
	if(!object)
	{
		value.set(nullptr, TypeCode::NULLVALUE, 0, false);
		return true;
	}
	CustomTypeBase::deserialize(bytes, size, object, custom);
	value.set(object, TypeCode::CUSTOM, custom, false);
	return true;
}

// Reads a key type and a value type per level, going one level deeper while the value is itself a
// dictionary. ARRAY codes before the value type are counted as dimensions: INTEGER, ARRAY, STRING
// gives key INTEGER, value STRING and dims 1.
bool DeSerializerImplementation::readDictionaryHeader(DictionaryHeader& h)
{
	for(int level=0; ; ++level)
	{
		if(level > MAX_DEPTH)
			return fail(L"dictionary types nested too deep");
		h.keys[level] = headerType(readByte());
		unsigned char v = readByte();
		h.dims[level] = 0;
		while(v == TypeCode::ARRAY && !mFailed)
		{
			if(++h.dims[level] > MAX_DIMENSIONS)
				return fail(L"too many array dimensions");
			v = readByte();
		}
		if(mFailed)
			return false;
		h.values[level] = headerType(v);
		if(h.values[level] != TypeCode::DICTIONARY)
			return true;
	}
}

bool DeSerializerImplementation::readDictionary(DictionaryHeader const& h, DictionaryBase& out)
{
	DepthGuard guard(mDepth);
	if(mDepth > MAX_DEPTH)
		return fail(L"values nested too deep");
	++mTables;
	short n = readShort();
	if(mFailed)
		return false;
	if(!charge(0, static_cast<long long>(n > 0 ? n : 0) * 2 * static_cast<long long>(sizeof(Object))))
		return false;
	bool typedKeys = h.keys[0] == TypeCode::OBJECT;
	// Array values carry their own ARRAY code, so they too are read as typed. Only level 0 is used
	// here: an inner dictionary brings its own header through popType.
	bool typedValues = h.values[0] == TypeCode::OBJECT || h.dims[0] > 0;
	// Entries of a null key and a null value take no bytes and are all the same one: read it
	// once, so a count of 32767 in five bytes costs no more than one entry.
	if(!typedKeys && !typedValues && h.keys[0] == TypeCode::NULLVALUE && h.values[0] == TypeCode::NULLVALUE && n > 1)
		n = 1;
	for(short i=0; i<n; ++i)
		if(!readEntry(out.getHashtable(), typedKeys ? TypeCode::OBJECT : h.keys[0], typedValues ? TypeCode::OBJECT : h.values[0]))
			return false;
	return true;
}

bool DeSerializerImplementation::readLeafArray(unsigned char type, short n, Object& value)
{
	// n is at most 32767 and the width at most 8, so the product stays within an int.
	if(!need(n * minimumBytes(type)))
		return false;
	switch(type)
	{
	case TypeCode::BYTE: case TypeCode::BOOLEAN: case TypeCode::SHORT: case TypeCode::INTEGER:
	case TypeCode::LONG: case TypeCode::FLOAT: case TypeCode::DOUBLE:
	{
		// Plain elements land byte-swapped in one block of their width; booleans are normalised.
		int size = minimumBytes(type);
		// The whole block counts as one value, unlike text and tables, which count each element.
		if(!charge(1, static_cast<long long>(n) * size))
			return false;
		unsigned char* array = allocateArray<unsigned char>(static_cast<size_t>(n) * size);
		for(short i=0; i<n; ++i)
		{
			readBigEndian(array + i*size, size);
			if(type == TypeCode::BOOLEAN)
				array[i] = array[i] ? 1 : 0;
		}
		value.set(array, type, 0, static_cast<int>(n), false);
		return true;
	}
	case TypeCode::STRING:
		return readElements<JString>(n, type, 0, value, [this](JString& s) { readString(s); });
	case TypeCode::HASHTABLE:
		return readElements<Hashtable>(n, type, 0, value, [this](Hashtable& t) { readHashtable(t); });
	default:
		return false;
	}
}

bool DeSerializerImplementation::readArray(Object& value)
{
	DepthGuard guard(mDepth);
	if(mDepth > MAX_DEPTH)
		return fail(L"values nested too deep");
	short n = readShort();
	unsigned char type = readByte();
	if(mFailed)
		return false;
	if(n < 0)
		return fail(L"negative array length");
	// An empty array still has its type byte, and a custom one its code, which must be consumed
	// for the next value to start in the right place.
	if(n == 0)
	{
		unsigned char custom = type == TypeCode::CUSTOM ? readByte() : 0;
		if(mFailed)
			return false;
		if(!TypeCode::isSupported(type) && type != TypeCode::ARRAY)
		{
			RL_LOG(mLogger, DebugLevel::ERRORS, L"Internal deserialization error! wrong type handle %d", static_cast<int>(type));
			return false;
		}
		value.set(nullptr, type, custom, 0, false);
		return true;
	}
	switch(type)
	{
	case TypeCode::BYTE: case TypeCode::BOOLEAN: case TypeCode::SHORT: case TypeCode::INTEGER: case TypeCode::LONG:
	case TypeCode::FLOAT: case TypeCode::DOUBLE: case TypeCode::STRING: case TypeCode::HASHTABLE:
		return readLeafArray(type, n, value);
	case TypeCode::CUSTOM:
	{
		unsigned char custom = readByte();
		// An unregistered type gives size 0 and no array; the loop still walks the elements by
		// their lengths, and the result is a null value.
		unsigned int size = CustomTypeBase::getSizeof(custom);
		if(!charge(n, static_cast<long long>(n) * size))
			return false;
		void* array = size ? CustomTypeBase::allocObject(static_cast<unsigned int>(n), custom) : nullptr;
		for(short i=0; i<n && !mFailed; ++i)
		{
			short length = readShort();
			if(length < 0)
				fail(L"negative custom value size");
			else if(need(length))
			{
				if(array)
					CustomTypeBase::deserialize(mData + mPosition + 1, length, static_cast<char*>(array) + i*size, custom);
				mPosition += length;
			}
		}
		if(mFailed || !array)
		{
			if(array)
				CustomTypeBase::freeObject(array, custom);
			if(!mFailed)
				value.set(nullptr, TypeCode::NULLVALUE, 0, false);
			return !mFailed;
		}
		value.set(array, TypeCode::CUSTOM, custom, static_cast<int>(n), false);
		return true;
	}
	case TypeCode::DICTIONARY:
	{
		DictionaryHeader header;
		// One header serves every element, each of which then needs at least its 2-byte count.
		if(!readDictionaryHeader(header) || !need(n * 2))
			return false;
		return readElements<DictionaryBase>(n, TypeCode::DICTIONARY, 0, value, [this, &header](DictionaryBase& d) {
			// The element was built without types; it is destroyed and built anew in the same
			// storage, which still belongs to the array.
			d.~DictionaryBase();
			new (&d) DictionaryBase(header.keys, header.values, header.dims);
			readDictionary(header, d);
		});
	}
	case TypeCode::ARRAY:
	{
		// Arrays of arrays: every sub-array must have the first one's type and shape.
		if(!need(n * 3) || !charge(n, static_cast<long long>(n) * static_cast<long long>(sizeof(void*))))
			return false;
		void** levels = allocateArray<void*>(static_cast<size_t>(n));
		unsigned char firstType = TypeCode::NULLVALUE, firstCustom = 0;
		unsigned int firstDims = 0;
		// Shape of the result, outermost first: two sub-arrays of three integers give sizes 2, 3
		// and two dimensions. The extra leading slot is for n.
		short sizes[MAX_DIMENSIONS + 1] = {0};
		sizes[0] = n;
		bool ok = true;
		for(short i=0; i<n && ok; ++i)
		{
			Object sub;
			// Staying below MAX_DIMENSIONS leaves room for the level added here.
			ok = readArray(sub) && sub.getDimensions() >= 1 && sub.getDimensions() < MAX_DIMENSIONS
				&& TypeCode::isSupported(sub.getType()) && sub.getType() != TypeCode::NULLVALUE;
			if(ok && i > 0)
				ok = sub.getType() == firstType && sub.getCustomType() == firstCustom && sub.getDimensions() == firstDims
					&& std::memcmp(sub.getSizes(), sizes + 1, firstDims*sizeof(short)) == 0;
			if(!ok)
				break;
			if(i == 0)
			{
				firstType = sub.getType();
				firstCustom = sub.getCustomType();
				firstDims = sub.getDimensions();
				std::memcpy(sizes + 1, sub.getSizes(), firstDims*sizeof(short));
			}
			// levels takes over the data; clearing sub keeps its destructor from freeing it.
			levels[i] = sub.getData();
			sub.setDataNoCopy(nullptr);
		}
		if(!ok)
		{
			// If the first sub-array was refused, levels holds nothing and only the pointer array
			// goes; otherwise the shape is known and the sub-arrays taken so far are freed with
			// it.
			if(firstType != TypeCode::NULLVALUE)
				Object::freeTree(firstType, firstCustom, firstDims + 1, sizes, levels);
			else
				deallocateArray(levels);
			return mFailed ? false : fail(L"sub-arrays differ in type or shape");
		}
		value.set(levels, firstType, firstCustom, firstDims + 1, sizes, false);
		return true;
	}
	case TypeCode::OBJECT:
		return fail(L"arrays of object arrays are not supported");
	default:
		RL_LOG(mLogger, DebugLevel::ERRORS, L"Internal deserialization error! wrong type handle %d", static_cast<int>(type));
		return false;
	}
}

bool DeSerializerImplementation::readObjectArray(Object& value)
{
	DepthGuard guard(mDepth);
	if(mDepth > MAX_DEPTH)
		return fail(L"values nested too deep");
	short n = readShort();
	if(mFailed)
		return false;
	if(n < 0)
		return fail(L"negative array length");
	if(!need(n))
		return false;
	return readElements<Object>(n, TypeCode::OBJECT, 0, value, [this](Object& element) {
		unsigned char type = readByte();
		// An element of unknown type is logged and left as constructed; reading goes on with the
		// next byte.
		if(!mFailed && !popType(type, element) && !mFailed)
			RL_LOG(mLogger, DebugLevel::ERRORS, L"Internal deserialization error! wrong type handle %d", static_cast<int>(type));
	});
}

bool DeSerializerImplementation::popType(unsigned char type, Object& value)
{
	// Charged even for a null, which has no data of its own to limit how many are read.
	if(!charge(1, 0))
		return false;
	switch(type)
	{
	case TypeCode::NULLVALUE:
		value.set(nullptr, TypeCode::NULLVALUE, 0, false);
		return true;
	case TypeCode::BYTE: case TypeCode::BOOLEAN: case TypeCode::SHORT: case TypeCode::INTEGER:
	case TypeCode::LONG: case TypeCode::FLOAT: case TypeCode::DOUBLE:
	{
		unsigned char bytes[8] = {0};
		int size = minimumBytes(type);
		if(!readBigEndian(bytes, size))
			return false;
		if(type == TypeCode::BOOLEAN)
			bytes[0] = bytes[0] ? 1 : 0;
		value.set(bytes, type, 0, true);
		return true;
	}
	case TypeCode::STRING:
	{
		JString s;
		if(!readString(s))
			return false;
		value.set(&s, TypeCode::STRING, 0, true);
		return true;
	}
	case TypeCode::HASHTABLE:
	{
		// Read in place into the storage the value keeps, not copied into it.
		Hashtable* table = allocateArray<Hashtable>(1);
		if(!readHashtable(*table))
		{
			deallocateArray(table);
			return false;
		}
		value.set(table, TypeCode::HASHTABLE, 0, false);
		return true;
	}
	case TypeCode::EG_BYTEARRAY:
	{
		int n = readInt();
		if(mFailed)
			return false;
		// The length field has four bytes here, but shapes are kept in shorts, so 32767 is the
		// limit.
		if(n < 0 || n > 32767)
			return fail(L"byte array length out of range");
		if(!need(n))
			return false;
		value.set(mData + mPosition + 1, TypeCode::BYTE, 0, n, true);
		mPosition += n;
		return true;
	}
	case TypeCode::ARRAY:
	{
		// Read into a local and moved on success, so value stays as it was on failure.
		Object array;
		if(!readArray(array))
			return false;
		value = std::move(array);
		return true;
	}
	case TypeCode::OBJECT:
	{
		Object array;
		if(!readObjectArray(array))
			return false;
		value = std::move(array);
		return true;
	}
	case TypeCode::CUSTOM:
	{
		unsigned char custom = readByte();
		Object v;
		if(mFailed || !readCustom(custom, v))
			return false;
		value = std::move(v);
		return true;
	}
	case TypeCode::DICTIONARY:
	{
		DictionaryHeader header;
		if(!readDictionaryHeader(header))
			return false;
		DictionaryBase d(header.keys, header.values, header.dims);
		if(!readDictionary(header, d))
			return false;
		value.set(&d, TypeCode::DICTIONARY, 0, true);
		return true;
	}
	default:
		return false;
	}
}

JString& DeSerializerImplementation::toString(JString& out, bool withTypes) const
{
	// Shows the bytes consumed so far, mPosition + 1 of them: none before the first read.
	Object bytes(mData, TypeCode::BYTE, 0, mPosition + 1, true);
	return bytes.toString(out, withTypes);
}

} } }
