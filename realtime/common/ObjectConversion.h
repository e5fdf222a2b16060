/*
 * Wraps plain C++ values as Objects by overload dispatch: a type derived from Object is copied as
 * it stands, and other types go through KeyObject or ValueObject, whose traits supply the type
 * code.
 */
#pragma once
// Turns plain keys and values into Objects for the tables.
#include "realtime/common/ValueObject.h"
#include <type_traits>

namespace Relay { namespace Common { namespace Helpers {

struct KeyToObject
{
	template<typename T> static Object get(T const& key) { return convert(key, std::is_base_of<Object, T>()); }
private:
	template<typename T> static Object convert(T const& key, std::true_type) { return Object(key); }
	template<typename T> static Object convert(T const& key, std::false_type) { return KeyObject<T>(key); }
};

struct ValueToObject
{
	// Text pointers need overloads of their own, because the generic path would look up traits for
	// a character type and there are none.
	static Object get(char const* utf8) { return ValueObject<JString>(JString(utf8)); }
	static Object get(wchar_t const* text) { return ValueObject<JString>(JString(text)); }
	template<typename T> static Object get(T const& value) { return convert(value, std::is_base_of<Object, T>()); }
	template<typename T> static Object get(T const* array, short count) { return ValueObject<T const*>(array, count); }
private:
	template<typename T> static Object convert(T const& value, std::true_type) { return Object(value); }
	template<typename T> static Object convert(T const& value, std::false_type) { return ValueObject<T>(value); }
};

} } }
