/*
 * Holds one value of a type known at run time: null, a single value, or an array of one or more
 * dimensions. A lone scalar sits inside the object, while other data hangs from mData as a tree
 * whose upper levels are pointer arrays and whose lowest level holds the elements. The setters
 * release the old value with cleanup and store the new one through setWithoutCleanup. Copying,
 * freeing, comparing and printing walk the tree by the same type, dimension count and list of
 * lengths, so these must always match the data.
 */
#include "realtime/common/Object.h"
#include "realtime/common/CustomType.h"
#include "realtime/common/Dictionary.h"
#include "realtime/common/Hashtable.h"
#include "realtime/common/MemoryManagement.h"
#include <cstring>

namespace Relay { namespace Common {

using namespace MemoryManagement;

namespace {

// Tells whether a type can have data to copy, compare or free; null counts as supported but has
// none.
bool isTyped(unsigned char t)
{
	return TypeCode::isSupported(t) && t != TypeCode::NULLVALUE;
}

// Assigns element by element, since these types manage their own contents and a byte copy would
// share them. A count of 0 still gives an array that must be freed.
template<typename T> void* copyAssigned(void const* source, unsigned int n)
{
	T* r = allocateArray<T>(n);
	T const* s = static_cast<T const*>(source);
	for(unsigned int i=0; i<n; ++i)
		r[i] = s[i];
	return r;
}

template<typename T> void* copyPlain(void const* source, unsigned int n)
{
	T* r = allocateArray<T>(n);
	// copyLeaf lets a null source through when n is 0, and memcpy must not be given null.
	if(n)
		std::memcpy(r, source, n*sizeof(T));
	return r;
}

// Uses == and not the bytes, so 0.0 equals -0.0 and a NaN differs from itself.
template<typename T> bool equalPlain(void const* a, void const* b, unsigned int n)
{
	T const* x = static_cast<T const*>(a);
	T const* y = static_cast<T const*>(b);
	for(unsigned int i=0; i<n; ++i)
		if(!(x[i] == y[i]))
			return false;
	return true;
}

template<typename T> bool equalObjects(void const* a, void const* b, unsigned int n)
{
	T const* x = static_cast<T const*>(a);
	T const* y = static_cast<T const*>(b);
	for(unsigned int i=0; i<n; ++i)
		if(x[i] != y[i])
			return false;
	return true;
}

bool equalLeaf(unsigned char type, unsigned char custom, void const* a, void const* b, unsigned int n)
{
	// Empty runs are equal whatever their pointers, so this comes before the null test.
	if(!n)
		return true;
	if(!a || !b)
		return false;
	switch(type)
	{
	case TypeCode::BYTE: case TypeCode::BOOLEAN: return std::memcmp(a, b, n) == 0;
	case TypeCode::SHORT: return equalPlain<short>(a, b, n);
	case TypeCode::INTEGER: return equalPlain<int>(a, b, n);
	case TypeCode::LONG: return equalPlain<long long>(a, b, n);
	case TypeCode::FLOAT: return equalPlain<float>(a, b, n);
	case TypeCode::DOUBLE: return equalPlain<double>(a, b, n);
	case TypeCode::STRING: return equalObjects<JString>(a, b, n);
	case TypeCode::HASHTABLE: return equalObjects<Hashtable>(a, b, n);
	case TypeCode::DICTIONARY: return equalObjects<DictionaryBase>(a, b, n);
	case TypeCode::OBJECT:
	{
		Object const* x = static_cast<Object const*>(a);
		Object const* y = static_cast<Object const*>(b);
		for(unsigned int i=0; i<n; ++i)
			if(!(x[i] == y[i]))
				return false;
		return true;
	}
	case TypeCode::CUSTOM:
	{
		unsigned int size = CustomTypeBase::getSizeof(custom);
		// Without a size there is no stride from one element to the next, so the values count as
		// different.
		if(!size)
			return false;
		for(unsigned int i=0; i<n; ++i)
			if(!CustomTypeBase::compare(static_cast<char const*>(a) + i*size, static_cast<char const*>(b) + i*size, custom))
				return false;
		return true;
	}
	default: return false;
	}
}

// sizes holds one length per level, outermost first. For lengths 2 and 3, a points to two
// pointers, each leading to a run of three elements; every step down drops one dimension and one
// length.
bool equalTree(unsigned char type, unsigned char custom, unsigned int dims, short const* sizes, void const* a, void const* b)
{
	if(dims <= 1)
		return equalLeaf(type, custom, a, b, static_cast<unsigned int>(sizes[0]));
	// An empty level has no children to visit, and its pointers may be null.
	if(!sizes[0])
		return true;
	if(!a || !b)
		return false;
	void* const* x = static_cast<void* const*>(a);
	void* const* y = static_cast<void* const*>(b);
	for(short i=0; i<sizes[0]; ++i)
		if(!equalTree(type, custom, dims-1, sizes+1, x[i], y[i]))
			return false;
	return true;
}

void printElement(unsigned char type, unsigned char custom, void const* array, unsigned int i, JString& out, bool withTypes)
{
	switch(type)
	{
	case TypeCode::BYTE: out += static_cast<unsigned char const*>(array)[i]; break;
	// The comparison yields a bool, so the text is that of a boolean and not of a byte.
	case TypeCode::BOOLEAN: out += (static_cast<unsigned char const*>(array)[i] != 0); break;
	case TypeCode::SHORT: out += static_cast<short const*>(array)[i]; break;
	case TypeCode::INTEGER: out += static_cast<int const*>(array)[i]; break;
	case TypeCode::LONG: out += static_cast<long long const*>(array)[i]; break;
	case TypeCode::FLOAT: out += static_cast<double>(static_cast<float const*>(array)[i]); break;
	case TypeCode::DOUBLE: out += static_cast<double const*>(array)[i]; break;
	case TypeCode::STRING: static_cast<JString const*>(array)[i].toString(out, withTypes); break;
	case TypeCode::HASHTABLE: static_cast<Hashtable const*>(array)[i].toString(out, withTypes); break;
	case TypeCode::DICTIONARY: static_cast<DictionaryBase const*>(array)[i].toString(out, withTypes); break;
	case TypeCode::OBJECT: static_cast<Object const*>(array)[i].toString(out, withTypes); break;
	case TypeCode::CUSTOM:
		CustomTypeBase::toString(static_cast<char const*>(array) + i*CustomTypeBase::getSizeof(custom), out, withTypes, custom);
		break;
	default: out += L"Error: unsupported type"; break;
	}
}

// Nests one pair of brackets per dimension: lengths 2 and 3 print as [[1, 2, 3], [4, 5, 6]]. Null
// data prints as [].
void printTree(unsigned char type, unsigned char custom, unsigned int dims, short const* sizes, void const* data, JString& out, bool withTypes)
{
	out += L"[";
	for(short i=0; data && i<sizes[0]; ++i)
	{
		if(i)
			out += L", ";
		if(dims > 1)
			printTree(type, custom, dims-1, sizes+1, static_cast<void* const*>(data)[i], out, withTypes);
		else
			printElement(type, custom, data, static_cast<unsigned int>(i), out, withTypes);
	}
	out += L"]";
}

}

// Gives the stride of one element in a leaf array, 0 for an unsupported type.
unsigned int Object::elementSize(unsigned char type, unsigned char customType)
{
	switch(type)
	{
	case TypeCode::BYTE: case TypeCode::BOOLEAN: return 1;
	case TypeCode::SHORT: return sizeof(short);
	case TypeCode::INTEGER: return sizeof(int);
	case TypeCode::LONG: return sizeof(long long);
	case TypeCode::FLOAT: return sizeof(float);
	case TypeCode::DOUBLE: return sizeof(double);
	case TypeCode::STRING: return sizeof(JString);
	case TypeCode::HASHTABLE: return sizeof(Hashtable);
	case TypeCode::DICTIONARY: return sizeof(DictionaryBase);
	case TypeCode::OBJECT: return sizeof(Object);
	case TypeCode::CUSTOM: return CustomTypeBase::getSizeof(customType);
	default: return 0;
	}
}

// Makes a run of n elements that the caller owns and must release with freeLeaf under the same
// type. Null comes back for a missing source with a non-zero count and for an unsupported type.
void* Object::copyLeaf(unsigned char type, unsigned char custom, void const* source, unsigned int n)
{
	if(!source && n)
		return nullptr;
	switch(type)
	{
	case TypeCode::BYTE: case TypeCode::BOOLEAN: return copyPlain<unsigned char>(source, n);
	case TypeCode::SHORT: return copyPlain<short>(source, n);
	case TypeCode::INTEGER: return copyPlain<int>(source, n);
	case TypeCode::LONG: return copyPlain<long long>(source, n);
	case TypeCode::FLOAT: return copyPlain<float>(source, n);
	case TypeCode::DOUBLE: return copyPlain<double>(source, n);
	case TypeCode::STRING: return copyAssigned<JString>(source, n);
	case TypeCode::HASHTABLE: return copyAssigned<Hashtable>(source, n);
	case TypeCode::OBJECT: return copyAssigned<Object>(source, n);
	case TypeCode::DICTIONARY:
		// The first dictionary copies the whole run. With no elements there is none to ask, so an
		// empty base array stands in.
		return n ? static_cast<DictionaryBase const*>(source)->copy(n) : allocateArray<DictionaryBase>(0);
	case TypeCode::CUSTOM:
	{
		unsigned int size = CustomTypeBase::getSizeof(custom);
		void* r = CustomTypeBase::allocObject(n, custom);
		if(!r || !size)
			return r;
		// The element type is unknown here, so the positions are computed in bytes from the size
		// the custom type reports.
		for(unsigned int i=0; i<n; ++i)
			CustomTypeBase::duplicate(static_cast<char const*>(source) + i*size, static_cast<char*>(r) + i*size, custom);
		return r;
	}
	default: return nullptr;
	}
}

void Object::freeLeaf(unsigned char type, unsigned char custom, void* array)
{
	if(!array)
		return;
	switch(type)
	{
	case TypeCode::STRING: deallocateArray(static_cast<JString*>(array)); break;
	case TypeCode::HASHTABLE: deallocateArray(static_cast<Hashtable*>(array)); break;
	case TypeCode::OBJECT: deallocateArray(static_cast<Object*>(array)); break;
	case TypeCode::DICTIONARY: deallocateArray(static_cast<DictionaryBase*>(array)); break;
	case TypeCode::CUSTOM: CustomTypeBase::freeObject(array, custom); break;
	// The plain types share this path: their destructors do nothing, and the block is found
	// through the count in front of the array, not through the element size.
	default: deallocateArray(static_cast<unsigned char*>(array)); break;
	}
}

// Copies the pointer levels and then the leaves, so the result shares no array with the source. A
// null branch stays null.
void* Object::copyTree(unsigned char type, unsigned char custom, unsigned int dims, short const* sizes, void const* data)
{
	if(dims <= 1)
		return copyLeaf(type, custom, data, static_cast<unsigned int>(sizes[0]));
	if(!data)
		return nullptr;
	void** r = allocateArray<void*>(static_cast<size_t>(sizes[0]));
	for(short i=0; i<sizes[0]; ++i)
		r[i] = copyTree(type, custom, dims-1, sizes+1, static_cast<void* const*>(data)[i]);
	return r;
}

// Children go before the pointer array that leads to them. The dimensions and lengths must be
// those the tree was built with, or pointers would be read as elements.
void Object::freeTree(unsigned char type, unsigned char custom, unsigned int dims, short const* sizes, void* data)
{
	if(!data)
		return;
	if(dims <= 1)
	{
		freeLeaf(type, custom, data);
		return;
	}
	void** levels = static_cast<void**>(data);
	for(short i=0; i<sizes[0]; ++i)
		freeTree(type, custom, dims-1, sizes+1, levels[i]);
	deallocateArray(levels);
}

Object::Object()
	: mData(nullptr), mSize(0), mSizes(nullptr), mType(TypeCode::NULLVALUE), mCustomType(0), mDimensions(0)
{
	mInline.l = 0;
}

Object::Object(void const* data, unsigned char type, unsigned char customType, bool makeCopy)
	: Object()
{
	set(data, type, customType, makeCopy);
}

Object::Object(void const* data, unsigned char type, unsigned char customType, int size, bool makeCopy)
	: Object()
{
	set(data, type, customType, size, makeCopy);
}

Object::Object(void const* data, unsigned char type, unsigned char customType, unsigned int dimensions, short const* sizes, bool makeCopy)
	: Object()
{
	set(data, type, customType, dimensions, sizes, makeCopy);
}

// The members are set to null first because assign starts with cleanup, which would otherwise free
// garbage pointers.
Object::Object(Object const& other)
	: Base(other), mData(nullptr), mSize(0), mSizes(nullptr), mType(TypeCode::NULLVALUE), mCustomType(0), mDimensions(0)
{
	mInline.l = 0;
	assign(other);
}

Object::Object(Object&& other) noexcept
	: Base(other)
{
	// The members are still uninitialised, which is fine because take overwrites them without
	// reading or freeing them.
	take(other);
}

Object::~Object()
{
	cleanup();
}

Object& Object::operator=(Object&& other) noexcept
{
	if(this != &other)
	{
		// Must come before take, which would overwrite the only pointers to the old value.
		cleanup();
		take(other);
	}
	return *this;
}

// Moves the value by copying pointers and then nulls the source, so that just one object frees the
// data. The target's old value must be gone already.
void Object::take(Object& other)
{
	mInline = other.mInline;
	mData = other.mData;
	mSize = other.mSize;
	mSizes = other.mSizes;
	mType = other.mType;
	mCustomType = other.mCustomType;
	mDimensions = other.mDimensions;
	other.makeNull();
}

// Forgets the value without freeing it; call it only after the pointers were released or handed
// on.
void Object::makeNull()
{
	mData = nullptr;
	mSize = 0;
	mSizes = nullptr;
	mType = TypeCode::NULLVALUE;
	mCustomType = 0;
	mDimensions = 0;
	mInline.l = 0;
}

// Releases the value and leaves the object null, so a second call does nothing.
void Object::cleanup()
{
	// A single value that is not a scalar is stored as an array of one, hence one level for
	// dimension 0. The lengths are read during the walk, so mSizes is freed afterwards.
	if(mData && isTyped(mType))
		freeTree(mType, mCustomType, mDimensions ? mDimensions : 1, getSizes(), mData);
	if(mSizes)
		deallocateArray(mSizes);
	makeNull();
}

// Always makes a deep copy. The old value is freed before the copy, so other must not lie inside
// the value held here.
Object& Object::assign(Object const& other)
{
	if(this == &other)
		return *this;
	cleanup();
	if(other.mType == TypeCode::NULLVALUE)
		return *this;
	setWithoutCleanup(other.getData(), other.mType, other.mCustomType, other.mDimensions, other.getSizes(), true);
	return *this;
}

void Object::set(void const* data, unsigned char type, unsigned char customType, bool makeCopy)
{
	// Dimension count 0 marks a single value; the length of 1 lets it share the array code.
	short one = 1;
	cleanup();
	setWithoutCleanup(data, type, customType, 0, &one, makeCopy);
}

void Object::set(void const* data, unsigned char type, unsigned char customType, int size, bool makeCopy)
{
	// Used only after the range check, so a size of 40000 never gets stored as a negative length.
	short s = static_cast<short>(size);
	cleanup();
	if(size < 0 || size > 32767)
	{
		// The wire counts an array's elements in a signed 16-bit number: the value stays null.
		RL_LOG(mLogger, DebugLevel::ERRORS, L"an array of %d elements has no encoding (at most 32767): the value is null", size);
		return;
	}
	setWithoutCleanup(data, type, customType, 1, &s, makeCopy);
}

void Object::set(void const* data, unsigned char type, unsigned char customType, unsigned int dimensions, short const* sizes, bool makeCopy)
{
	cleanup();
	setWithoutCleanup(data, type, customType, dimensions, sizes, makeCopy);
}

// Expects the old value to be released already. With makeCopy false, mData takes over the caller's
// array and cleanup later frees it, so that array must come from the same allocator in the layout
// freeTree expects.
void Object::setWithoutCleanup(void const* data, unsigned char type, unsigned char customType, unsigned int dimensions, short const* sizes, bool makeCopy)
{
	makeNull();
	// Null data is accepted only with an outer length of 0; otherwise the object stays null.
	if(type == TypeCode::NULLVALUE || !sizes || (!data && sizes[0] != 0))
		return;
	unsigned int levels = dimensions ? dimensions : 1;
	// The lengths are checked before a member is set, so a refused value leaves a proper null
	// object.
	for(unsigned int i=0; i<levels; ++i)
		if(sizes[i] < 0)
			return; // a negative length has no representation
	mType = type;
	mCustomType = type == TypeCode::CUSTOM ? customType : 0;
	mDimensions = dimensions;
	mSize = dimensions ? sizes[0] : 1;
	// Only two or more dimensions need a list of lengths; otherwise mSize is enough. The list is
	// copied because the caller's may be a local, and it must exist before copyTree reads it.
	if(dimensions > 1)
	{
		mSizes = allocateArray<short>(dimensions);
		std::memcpy(mSizes, sizes, dimensions*sizeof(short));
	}
	if(!isTyped(type) || !data)
		return; // unsupported types keep no data; empty arrays have none
	// A lone scalar is copied into the object even with makeCopy false, so the caller's pointer is
	// not kept.
	if(!dimensions && TypeCode::isScalar(type))
	{
		std::memcpy(&mInline, data, elementSize(type, 0));
		return;
	}
	if(makeCopy)
		mData = copyTree(type, mCustomType, levels, getSizes(), data);
	else
		mData = const_cast<void*>(data);
}

// For a lone scalar the result points into this object, so it is valid only while the object lives
// and keeps its value.
void const* Object::getData() const
{
	if(mType == TypeCode::NULLVALUE)
		return nullptr;
	if(!mDimensions && TypeCode::isScalar(mType))
		return &mInline;
	return mData;
}

void* Object::getData()
{
	return const_cast<void*>(static_cast<Object const*>(this)->getData());
}

// Arrays give the address of the pointer, one indirection more than a single value: for an int
// array the result is read as int**, for a lone int as int*.
void const* Object::getDataPointer() const
{
	return mDimensions ? static_cast<void const*>(&mData) : getData();
}

bool Object::operator==(Object const& other) const
{
	// A table looks a key up by comparing it with every key it holds: the type first.
	if(mType != other.mType || mDimensions != other.mDimensions)
		return false;
	if(mType == TypeCode::CUSTOM && mCustomType != other.mCustomType)
		return false;
	void const* a = getData();
	void const* b = other.getData();
	// A value without data equals nothing, not even itself, so two null objects compare unequal.
	if(!a || !b)
		return false;
	unsigned int levels = mDimensions ? mDimensions : 1;
	// Lengths must agree at each level before the walk, because equalTree follows both trees with
	// one list.
	for(unsigned int i=0; i<levels; ++i)
		if(getSizes()[i] != other.getSizes()[i])
			return false;
	if(!isTyped(mType))
		return false;
	return equalTree(mType, mCustomType, levels, getSizes(), a, b);
}

JString& Object::toString(JString& out, bool withTypes) const
{
	if(withTypes)
	{
		switch(mType)
		{
		case TypeCode::NULLVALUE: out += L"(NULL)"; break;
		case TypeCode::BYTE: out += L"(" + RL_STR_UCHAR + L")"; break;
		case TypeCode::BOOLEAN: out += L"(" + RL_STR_BOOL + L")"; break;
		case TypeCode::SHORT: out += L"(" + RL_STR_SHORT + L")"; break;
		case TypeCode::INTEGER: out += L"(" + RL_STR_INT + L")"; break;
		case TypeCode::LONG: out += L"(" + RL_STR_LONGLONG + L")"; break;
		case TypeCode::FLOAT: out += L"(" + RL_STR_FLOAT + L")"; break;
		case TypeCode::DOUBLE: out += L"(" + RL_STR_DOUBLE + L")"; break;
		// The type name comes from a temporary, so the label does not depend on the stored data.
		case TypeCode::STRING: out += JString().typeToString(); break;
		case TypeCode::HASHTABLE: out += Hashtable().typeToString(); break;
		case TypeCode::OBJECT: out += Object().typeToString(); break;
		case TypeCode::DICTIONARY:
		{
			// A dictionary's label is asked of a stored one, so this follows the first pointer of
			// each level down to the first dictionary: two steps for three dimensions. An empty or
			// null level on the way ends in the plain label.
			void const* d = mData;
			for(unsigned int level=1; d && level<mDimensions; ++level)
				d = mSizes && mSizes[level-1] ? static_cast<void* const*>(d)[0] : nullptr;
			if(d && mSize)
				out += static_cast<DictionaryBase const*>(d)->typeToString();
			else
				out += L"(Dictionary)";
			break;
		}
		case TypeCode::CUSTOM: out += CustomTypeBase::typeToString(mCustomType); break;
		default:
			RL_LOG(mLogger, DebugLevel::ERRORS, L"Error: unsupported type");
			out += L"Error: unsupported type";
			// Returns here so that valueToString does not report the same error again.
			return out;
		}
	}
	return valueToString(out, withTypes);
}

JString& Object::valueToString(JString& out, bool withTypes) const
{
	if(!TypeCode::isSupported(mType))
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"Error: unsupported type");
		return out += L"Error: unsupported type";
	}
	// With types on, a null value reads (NULL)NULL, the label coming from toString.
	if(mType == TypeCode::NULLVALUE)
		return out += L"NULL";
	if(mDimensions)
	{
		printTree(mType, mCustomType, mDimensions, getSizes(), mData, out, withTypes);
		return out;
	}
	void const* data = getData();
	// A single value prints as element 0 of a run of one, without brackets; missing data adds
	// nothing.
	if(data)
		printElement(mType, mCustomType, data, 0, out, withTypes);
	return out;
}

} }
