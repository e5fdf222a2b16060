/*
 * Keeps a table beside a run-time description of its types and turns both into text. A description
 * is three parallel lists with one entry per nesting level; their length is not passed in but
 * found from the value types. Copying and assigning duplicate the table and the description, so no
 * two dictionaries share a TypeInfo. Type text goes through the virtual getters, which lets a
 * derived class supply its own lists.
 */
#include "realtime/common/Dictionary.h"
#include <cstring>

namespace Relay { namespace Common {

using namespace MemoryManagement;

unsigned int DictionaryBase::TypeInfo::countLevels(unsigned char const* valueTypes)
{
	// The first value type that is not DICTIONARY ends the list, so the caller must supply one.
	// For {DICTIONARY, DICTIONARY, INTEGER} n steps from 1 to 3.
	unsigned int n = 1;
	while(valueTypes[n-1] == TypeCode::DICTIONARY)
		++n;
	return n;
}

// Levels are counted first because they size all three arrays. The lists are copied, so the caller
// keeps its own.
DictionaryBase::TypeInfo::TypeInfo(unsigned char const* keyTypes, unsigned char const* valueTypes, unsigned int const* valueDimensions)
	: mLevels(countLevels(valueTypes))
{
	mKeyTypes = allocateArray<unsigned char>(mLevels);
	mValueTypes = allocateArray<unsigned char>(mLevels);
	mValueDimensions = allocateArray<unsigned int>(mLevels);
	std::memcpy(mKeyTypes, keyTypes, mLevels);
	std::memcpy(mValueTypes, valueTypes, mLevels);
	// The only list whose entries are wider than a byte, hence the sizeof.
	std::memcpy(mValueDimensions, valueDimensions, mLevels*sizeof(unsigned int));
}

DictionaryBase::TypeInfo::TypeInfo(TypeInfo const& other)
	: TypeInfo(other.mKeyTypes, other.mValueTypes, other.mValueDimensions)
{
}

DictionaryBase::TypeInfo::~TypeInfo()
{
	deallocateArray(mKeyTypes);
	deallocateArray(mValueTypes);
	deallocateArray(mValueDimensions);
}

JString DictionaryBase::TypeInfo::typeToString(unsigned char type)
{
	switch(type)
	{
	case TypeCode::NULLVALUE: return L"NULL";
	case TypeCode::DICTIONARY: return L"Dictionary";
	case TypeCode::BYTE: return L"uchar";
	case TypeCode::CUSTOM: return L"CustomType";
	case TypeCode::DOUBLE: return L"double";
	case TypeCode::FLOAT: return L"float";
	case TypeCode::HASHTABLE: return L"Hashtable";
	case TypeCode::INTEGER: return L"int";
	case TypeCode::SHORT: return L"short";
	case TypeCode::LONG: return L"longlong";
	case TypeCode::BOOLEAN: return L"bool";
	case TypeCode::STRING: return L"JString";
	case TypeCode::OBJECT: return L"Object";
	default: return L"unknown type";
	}
}

// Appends one level and recurses with all three lists moved on by one. Keys {STRING, BYTE}, values
// {DICTIONARY, INTEGER} and dimensions {0, 1} give "JString, Dictionary<uchar, int*>".
JString& DictionaryBase::TypeInfo::describe(unsigned char const* keyTypes, unsigned char const* valueTypes,
	unsigned int const* valueDimensions, JString& out)
{
	out += typeToString(keyTypes[0]);
	out += L", ";
	out += typeToString(valueTypes[0]);
	for(unsigned int i=0; i<valueDimensions[0]; ++i)
		out += L"*";
	if(valueTypes[0] == TypeCode::DICTIONARY)
	{
		out += L"<";
		describe(keyTypes + 1, valueTypes + 1, valueDimensions + 1, out);
		out += L">";
	}
	return out;
}

JString& DictionaryBase::TypeInfo::toString(JString& out, bool) const
{
	return describe(mKeyTypes, mValueTypes, mValueDimensions, out);
}

DictionaryBase::DictionaryBase() : mpTypeInfo(nullptr) {}

DictionaryBase::DictionaryBase(unsigned char const* keyTypes, unsigned char const* valueTypes, unsigned int const* valueDimensions)
	: mpTypeInfo(allocate<TypeInfo>(keyTypes, valueTypes, valueDimensions))
{
}

// Duplicates the description because each destructor frees its own; null stays null.
DictionaryBase::DictionaryBase(DictionaryBase const& other)
	: Base(other), mHashtable(other.mHashtable), mpTypeInfo(other.mpTypeInfo ? allocate<TypeInfo>(*other.mpTypeInfo) : nullptr)
{
}

DictionaryBase::~DictionaryBase()
{
	deallocate(mpTypeInfo);
}

unsigned char const* DictionaryBase::getKeyTypes() const { return mpTypeInfo ? mpTypeInfo->getKeyTypes() : nullptr; }
unsigned char const* DictionaryBase::getValueTypes() const { return mpTypeInfo ? mpTypeInfo->getValueTypes() : nullptr; }
unsigned int const* DictionaryBase::getValueDimensions() const { return mpTypeInfo ? mpTypeInfo->getValueDimensions() : nullptr; }

DictionaryBase& DictionaryBase::assign(DictionaryBase const& other)
{
	// Assigning to itself would otherwise free the description it has just copied from and copy
	// the table onto itself.
	if(this == &other)
		return *this;
	mHashtable = other.mHashtable;
	TypeInfo* info = other.mpTypeInfo ? allocate<TypeInfo>(*other.mpTypeInfo) : nullptr;
	deallocate(mpTypeInfo);
	mpTypeInfo = info;
	return *this;
}

bool DictionaryBase::compare(DictionaryBase const& other) const
{
	// Only entries count: two empty dictionaries with different type descriptions are equal.
	return mHashtable == other.mHashtable;
}

DictionaryBase* DictionaryBase::copy(unsigned int count) const
{
	DictionaryBase* r = allocateArray<DictionaryBase>(count);
	// Reads this[i], so this must be the first of at least count adjacent dictionaries.
	for(unsigned int i=0; i<count; ++i)
		r[i].assign(this[i]);
	return r;
}

JString DictionaryBase::typeToString() const
{
	JString r(L"(Dictionary<");
	// Without a description the result is "(Dictionary<>)"; describe must not be given null lists.
	if(getKeyTypes())
		TypeInfo::describe(getKeyTypes(), getValueTypes(), getValueDimensions(), r);
	return r += L">)";
}

JString& DictionaryBase::toString(JString& out, bool withTypes) const
{
	out += L"{";
	JVector<Object> const& keys = mHashtable.getKeys();
	for(unsigned int i=0; i<keys.getSize(); ++i)
	{
		if(i)
			out += L", ";
		keys[i].valueToString(out, withTypes);
		out += L"=";
		Object const* value = mHashtable.getValueImplementation(keys[i]);
		// No prefix for the entry itself; nested values still show theirs.
		if(value)
			value->valueToString(out, withTypes);
	}
	return out += L"}";
}

} }
