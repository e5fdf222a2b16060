/*
 * Stores entries in two parallel vectors: the key at an index belongs to the value at the same
 * index. Writes end in the moving putImplementation, which finds the key by linear search and
 * either appends to both vectors or overwrites in both. That keeps keys unique, which lookup and
 * comparison rely on.
 */
#include "realtime/common/Hashtable.h"

namespace Relay { namespace Common {

// Storage comes with the first entry: a message may hold many empty tables.
Hashtable::Hashtable() : mKeys(0u, 10u), mValues(0u, 10u) {}

Hashtable::Hashtable(Hashtable const& other) : Base(other), mKeys(other.mKeys), mValues(other.mValues) {}

Hashtable::~Hashtable() {}

Hashtable& Hashtable::operator=(Hashtable const& other)
{
	if(this != &other)
	{
		mKeys = other.mKeys;
		mValues = other.mValues;
	}
	return *this;
}

void Hashtable::putImplementation(Object const& key, Object const& value)
{
	// Tested before the copies are made, so a null key costs nothing; it is dropped silently.
	if(key.getType() != TypeCode::NULLVALUE)
		putImplementation(Object(key), Object(value));
}

void Hashtable::putImplementation(Object&& key, Object&& value)
{
	if(key.getType() == TypeCode::NULLVALUE)
		return;
	unsigned int index = mKeys.getIndexOf(key);
	// getIndexOf reports a missing key as -1 in unsigned form.
	if(index == static_cast<unsigned int>(-1))
	{
		mKeys.addElement(std::move(key));
		mValues.addElement(std::move(value));
	}
	else
	{
		// A repeated key keeps its original position, so the order stays that of first insertion.
		mKeys[index] = std::move(key);
		mValues[index] = std::move(value);
	}
}

Object const* Hashtable::getValueImplementation(Object const& key) const
{
	unsigned int index = mKeys.getIndexOf(key);
	return index == static_cast<unsigned int>(-1) ? nullptr : &mValues[index];
}

Object const& Hashtable::operator[](unsigned int index) const
{
	return mValues[index];
}

Object& Hashtable::operator[](unsigned int index)
{
	return mValues[index];
}

bool Hashtable::operator==(Hashtable const& other) const
{
	// With equal sizes and unique keys, finding each of our keys in the other table is enough;
	// insertion order does not matter.
	if(getSize() != other.getSize())
		return false;
	for(unsigned int i=0; i<getSize(); ++i)
	{
		Object const* mine = getValueImplementation(mKeys[i]);
		Object const* theirs = other.getValueImplementation(mKeys[i]);
		if(!mine || !theirs || *mine != *theirs)
			return false;
	}
	return true;
}

JString& Hashtable::toString(JString& out, bool withTypes) const
{
	out += L"{";
	for(unsigned int i=0; i<getSize(); ++i)
	{
		if(i)
			out += L", ";
		mKeys[i].toString(out, withTypes);
		out += L"=";
		mValues[i].toString(out, withTypes);
	}
	return out += L"}";
}

} }
