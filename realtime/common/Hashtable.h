/*
 * Maps typed keys to values by converting both to Object and searching the stored keys in turn.
 * The templates only convert; the putImplementation and getValueImplementation methods do the work
 * on Objects.
 */
#pragma once
// Insertion-ordered table from typed keys to typed values (linear lookup).
#include "realtime/common/JVector.h"
#include "realtime/common/ObjectConversion.h"

namespace Relay { namespace Common {

class Hashtable : public Base
{
public:
	Hashtable();
	Hashtable(Hashtable const& other);
	~Hashtable() override;
	Hashtable& operator=(Hashtable const& other);

	template<typename K, typename V> void put(K const& key, V const& value)
	{
		putImplementation(Helpers::KeyToObject::get(key), Helpers::ValueToObject::get(value));
	}
	// A one-dimensional table array.
	template<typename K> void put(K const& key, Hashtable const* array, short count)
	{
		putImplementation(Helpers::KeyToObject::get(key), Helpers::ValueToObject::get(array, count));
	}
	// Null when the key is absent. The pointer refers into the table, so do not keep it across a
	// put, which may move or overwrite the value.
	template<typename K> Object const* getValue(K const& key) const
	{
		return getValueImplementation(Helpers::KeyToObject::get(key));
	}

	JVector<Object> const& getKeys() const { return mKeys; }
	unsigned int getSize() const { return mKeys.getSize(); }
	// The index is a position as in getKeys(), not a key, and must be below getSize().
	Object const& operator[](unsigned int index) const;
	Object& operator[](unsigned int index);

	bool operator==(Hashtable const& other) const;
	bool operator!=(Hashtable const& other) const { return !(*this == other); }

	JString& toString(JString& out, bool withTypes = false) const override;
	using ToString::toString;

	void putImplementation(Object const& key, Object const& value);
	// Takes both: the reader's way, which copies no decoded value.
	void putImplementation(Object&& key, Object&& value);
	Object const* getValueImplementation(Object const& key) const;
private:
	// Always the same length as mValues; change both together.
	JVector<Object> mKeys;
	JVector<Object> mValues;
};

} }
