/*
 * Puts compile-time types on top of the dynamically typed Object. ValueTraits maps a C++ type to
 * its type code and dimension count, TypedObject uses these to guard what it takes in and hands
 * out, and ValueObject and KeyObject add the constructors. A source of another type is not an
 * error: the constructors leave the object empty, so check holdsType before relying on the
 * content.
 */
#pragma once
// Typed views over Object: built from plain values, read back with a type check.
#include "realtime/common/Object.h"

namespace Relay { namespace Common {

class Hashtable;

namespace Helpers {

// A type without a specialization has no code or Element, so using it in a TypedObject fails to
// compile.
template<typename T> struct ValueTraits { static const bool supported = false; };

#define RL_VALUE_TRAITS(T, CODE) \
	template<> struct ValueTraits<T> { static const bool supported = true; static const unsigned char code = CODE; \
		static const unsigned int dimensions = 0; typedef T Element; };
RL_VALUE_TRAITS(unsigned char, TypeCode::BYTE)
RL_VALUE_TRAITS(bool, TypeCode::BOOLEAN)
RL_VALUE_TRAITS(short, TypeCode::SHORT)
RL_VALUE_TRAITS(int, TypeCode::INTEGER)
RL_VALUE_TRAITS(long long, TypeCode::LONG)
RL_VALUE_TRAITS(float, TypeCode::FLOAT)
RL_VALUE_TRAITS(double, TypeCode::DOUBLE)
RL_VALUE_TRAITS(JString, TypeCode::STRING)
RL_VALUE_TRAITS(Hashtable, TypeCode::HASHTABLE)
#undef RL_VALUE_TRAITS

template<typename E> struct ValueTraits<E*>
{
	static const bool supported = ValueTraits<E>::supported;
	static const unsigned char code = ValueTraits<E>::code;
	static const unsigned int dimensions = 1;
	typedef E Element;
};
// Const and plain element pointers share one description, so both give the same type code.
template<typename E> struct ValueTraits<E const*> : ValueTraits<E*> {};

// Shared body of ValueObject and KeyObject.
template<typename T>
class TypedObject : public Object
{
	typedef ValueTraits<T> Traits;
public:
	typedef typename Traits::Element Element;
	static const unsigned char CODE = Traits::code;
	static const unsigned int DIMENSIONS = Traits::dimensions;

	// A value with another type code is ignored without notice, and the old content stays.
	Object& assign(Object const& other) override
	{
		if(other.getType() == CODE)
			Object::assign(other);
		return *this;
	}
	Object& operator=(Object const& other) override { return assign(other); }

	bool holdsType() const { return getType() == CODE && getDimensions() == DIMENSIONS; }

	// A copy of the value, or the type's empty value when it holds another type.
	T getDataCopy() const { return copyOut(static_cast<T*>(nullptr)); }
	// The held value's address, or null.
	T* getDataAddress() const
	{
		if(!holdsType())
			return nullptr;
		return static_cast<T*>(const_cast<void*>(getDataPointer()));
	}
protected:
	TypedObject() {}
	// A null source is accepted and, like a mismatch, leaves the default state.
	TypedObject(Object const* source)
	{
		if(source && source->getType() == CODE && source->getDimensions() == DIMENSIONS)
			Object::assign(*source);
	}
	// The data is copied, so v may be a temporary.
	void setSingle(Element const& v) { set(&v, CODE, 0, true); }
	void setArray(Element const* array, short count) { set(array, CODE, 0, static_cast<int>(count), true); }
private:
	// The null pointer argument serves only to select an overload by T: plain values are returned
	// by value, arrays through the two overloads below.
	template<typename U> U copyOut(U*) const
	{
		return holdsType() && getData() ? *static_cast<U const*>(getData()) : U();
	}
	template<typename E> E* copyOut(E**) const
	{
		if(!holdsType())
			return nullptr;
		// Nothing here frees this array, so the caller owns it.
		return static_cast<E*>(copyLeaf(CODE, 0, getData(), static_cast<unsigned int>(getSizes()[0])));
	}
	template<typename E> E const* copyOut(E const**) const
	{
		return copyOut(static_cast<E**>(nullptr));
	}
};

}

template<typename T>
class ValueObject : public Helpers::TypedObject<T>
{
	typedef Helpers::TypedObject<T> Typed;
public:
	ValueObject() {}
	ValueObject(Object const& source) : Typed(&source) {}
	ValueObject(Object const* source) : Typed(source) {}
	// Declaring the copy constructor rules out an implicit move, so returning or passing a
	// ValueObject by value may copy its data.
	ValueObject(ValueObject const& other) : Typed(&other) {}
	ValueObject(typename Typed::Element const& value) { this->setSingle(value); }
	ValueObject(typename Typed::Element const* array, short count) { this->setArray(array, count); }
	ValueObject& operator=(ValueObject const& other) { this->assign(other); return *this; }
	using Typed::operator=;
};

template<typename T>
class KeyObject : public Helpers::TypedObject<T>
{
	typedef Helpers::TypedObject<T> Typed;
public:
	KeyObject() {}
	KeyObject(Object const& source) : Typed(&source) {}
	KeyObject(Object const* source) : Typed(source) {}
	KeyObject(KeyObject const& other) : Typed(&other) {}
	// Keys are single values, hence no constructor for an array and count.
	KeyObject(T const& value) { this->setSingle(value); }
	KeyObject& operator=(KeyObject const& other) { this->assign(other); return *this; }
	using Typed::operator=;
};

} }
