/*
 * Pairs a Hashtable with the type codes of its keys and values. DictionaryBase holds the codes in
 * a TypeInfo it owns, for types known only at run time; Dictionary<K, V> takes them from statics
 * filled by its constructors and answers through the same virtual getters. Entries live in the
 * base's table for both, so code holding a DictionaryBase reference can read, compare, copy and
 * print either kind.
 */
#pragma once
// A table together with a description of its key and value types; the typed form of
// operation parameters on the wire.
#include "realtime/common/Hashtable.h"

namespace Relay { namespace Common {

class DictionaryBase : public Base
{
public:
	class TypeInfo : public Base
	{
	public:
		TypeInfo(unsigned char const* keyTypes, unsigned char const* valueTypes, unsigned int const* valueDimensions);
		TypeInfo(TypeInfo const& other);
		~TypeInfo() override;
		// The lists are owned raw arrays, so a memberwise assignment would leave two objects
		// freeing the same ones; DictionaryBase::assign builds a new TypeInfo instead.
		TypeInfo& operator=(TypeInfo const&) = delete;
		unsigned char const* getKeyTypes() const { return mKeyTypes; }
		unsigned char const* getValueTypes() const { return mValueTypes; }
		unsigned int const* getValueDimensions() const { return mValueDimensions; }
		unsigned int getLevels() const { return mLevels; }
		JString& toString(JString& out, bool withTypes = false) const override;
		using ToString::toString;
		static JString typeToString(unsigned char type);
		// Levels described by the lists: one more than the leading levels whose value is a dictionary.
		static unsigned int countLevels(unsigned char const* valueTypes);
		// Static and fed with raw lists, so a Dictionary<K, V> can be described from its statics
		// without a TypeInfo. It appends to out and does not clear it.
		static JString& describe(unsigned char const* keyTypes, unsigned char const* valueTypes,
			unsigned int const* valueDimensions, JString& out);
	private:
		unsigned char* mKeyTypes;
		unsigned char* mValueTypes;
		unsigned int* mValueDimensions;
		unsigned int mLevels;
	};

	DictionaryBase();
	DictionaryBase(unsigned char const* keyTypes, unsigned char const* valueTypes, unsigned int const* valueDimensions);
	DictionaryBase(DictionaryBase const& other);
	~DictionaryBase() override;
	DictionaryBase& operator=(DictionaryBase const& other) { return assign(other); }

	JString typeToString() const override;
	JString& toString(JString& out, bool withTypes = false) const override;
	using ToString::toString;
	// The three lists run in parallel, outermost level first. They stay owned by the dictionary or
	// its class, and are null for a DictionaryBase without a description.
	virtual unsigned char const* getKeyTypes() const;
	virtual unsigned char const* getValueTypes() const;
	virtual unsigned int const* getValueDimensions() const;
	virtual DictionaryBase& assign(DictionaryBase const& other);
	virtual bool compare(DictionaryBase const& other) const;
	// An allocateArray-made array of count dictionaries copied from this one and its successors.
	virtual DictionaryBase* copy(unsigned int count) const;

	// Entries put through this reference are not checked against the type description; the caller
	// keeps the two in step.
	Hashtable& getHashtable() { return mHashtable; }
	Hashtable const& getHashtable() const { return mHashtable; }
	unsigned int getSize() const { return mHashtable.getSize(); }
	bool operator!=(DictionaryBase const& other) const { return !compare(other); }
	bool operator==(DictionaryBase const& other) const { return compare(other); }
private:
	Hashtable mHashtable;
	// Owned. Null after default construction, so also in a Dictionary<K, V> until assign or a copy
	// brings one in; the overridden getters there do not read it.
	TypeInfo* mpTypeInfo;
};

namespace Helpers {
template<typename T> struct DictionaryTypeCode { static const unsigned char code = ValueTraits<T>::code; };
// Gives Object its code without asking ValueTraits.
template<> struct DictionaryTypeCode<Object> { static const unsigned char code = TypeCode::OBJECT; };
}

template<typename K, typename V>
class Dictionary : public DictionaryBase
{
public:
	// Both constructors fill the statics, so the getters have valid codes as soon as an instance
	// exists.
	Dictionary() { initStatics(); }
	Dictionary(Dictionary const& other) : DictionaryBase(other) { initStatics(); }
	Dictionary& operator=(Dictionary const& other) { assign(other); return *this; }

	unsigned char const* getKeyTypes() const override { return mpKeyTypes; }
	unsigned char const* getValueTypes() const override { return mpValueTypes; }
	unsigned int const* getValueDimensions() const override { return mpValueDimensions; }
	DictionaryBase& assign(DictionaryBase const& other) override { return DictionaryBase::assign(other); }
	bool compare(DictionaryBase const& other) const override { return getHashtable() == other.getHashtable(); }
	DictionaryBase* copy(unsigned int count) const override
	{
		// Callers receive the array as DictionaryBase* and index it with that type's size. A data
		// member added to Dictionary would put every element after the first at the wrong address,
		// so new state belongs in statics or the base.
		static_assert(sizeof(Dictionary) == sizeof(DictionaryBase), "dictionary arrays are walked as DictionaryBase");
		Dictionary* r = MemoryManagement::allocateArray<Dictionary>(count);
		for(unsigned int i=0; i<count; ++i)
			r[i].assign(this[i]);
		return r;
	}
private:
	static void initStatics()
	{
		if(mStaticMembersHaveBeenInitialized)
			return;
		mpKeyTypes[0] = Helpers::DictionaryTypeCode<K>::code;
		mpValueTypes[0] = Helpers::DictionaryTypeCode<V>::code;
		mpValueDimensions[0] = 0;
		mStaticMembersHaveBeenInitialized = true;
	}
	static bool mStaticMembersHaveBeenInitialized;
	// One set per K and V pair. A single entry describes a single level, so V's code has to differ
	// from DICTIONARY, on which describe moves on to a next entry.
	static unsigned char mpKeyTypes[1];
	static unsigned char mpValueTypes[1];
	static unsigned int mpValueDimensions[1];
};

template<typename K, typename V> bool Dictionary<K, V>::mStaticMembersHaveBeenInitialized = false;
template<typename K, typename V> unsigned char Dictionary<K, V>::mpKeyTypes[1];
template<typename K, typename V> unsigned char Dictionary<K, V>::mpValueTypes[1];
template<typename K, typename V> unsigned int Dictionary<K, V>::mpValueDimensions[1];

} }
