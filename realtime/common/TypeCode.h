/*
 * Defines the type bytes shared by Objects in memory and the serializer, with predicates that sort
 * them. The values go out on the wire, so changing one breaks exchange with peers that use the old
 * value.
 */
#pragma once
// One-byte type codes: both the in-memory type of an Object and its wire marker.
namespace Relay { namespace Common { namespace TypeCode {

const unsigned char UNKNOWN = 0;
const unsigned char NULLVALUE = '*';
const unsigned char BYTE = 'b';
const unsigned char BOOLEAN = 'o';
const unsigned char SHORT = 'k';
const unsigned char INTEGER = 'i';
const unsigned char LONG = 'l';
const unsigned char FLOAT = 'f';
const unsigned char DOUBLE = 'd';
const unsigned char STRING = 's';
const unsigned char HASHTABLE = 'h';
const unsigned char DICTIONARY = 'D';
const unsigned char OBJECT = 'z';
const unsigned char CUSTOM = 'c';
// Wire-only markers.
const unsigned char EG_BYTEARRAY = 'x';
const unsigned char ARRAY = 'y';

inline bool isScalar(unsigned char t)
{
	return t == BYTE || t == BOOLEAN || t == SHORT || t == INTEGER || t == LONG || t == FLOAT || t == DOUBLE;
}

// UNKNOWN and the wire-only markers fail this test, so no Object with such a type gets serialized.
inline bool isSupported(unsigned char t)
{
	return isScalar(t) || t == NULLVALUE || t == STRING || t == HASHTABLE || t == DICTIONARY || t == OBJECT || t == CUSTOM;
}

} } }
