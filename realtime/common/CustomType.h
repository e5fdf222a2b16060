/*
 * Lets code that knows only a type code and a void pointer create, copy, read, write, compare and
 * print application objects. A wrapper pairs three plain functions for storage with virtual
 * methods for the content, and a static table maps each code to its wrapper.
 */
#pragma once
// Registry of application-defined value types. The program registers none.
#include "realtime/common/ToString.h"

namespace Relay { namespace Common {

class JString;

namespace Helpers {
class CustomTypeCallbackWrapper
{
public:
	typedef void* (*AllocFn)(short count, unsigned char code);
	typedef void (*FreeFn)(void* array, unsigned char code);
	typedef unsigned int (*SizeofFn)(unsigned char code);
	CustomTypeCallbackWrapper(AllocFn a, FreeFn f, SizeofFn s) : mAlloc(a), mFree(f), mSizeof(s) {}
	virtual ~CustomTypeCallbackWrapper() {}
	virtual void duplicate(void const* source, void* destination) const = 0;
	virtual bool deserialize(unsigned char const* bytes, short size, void* destination) const = 0;
	virtual short serialize(void const* object, unsigned char* buffer) const = 0;
	// Custom objects are ToString objects with an equality test.
	virtual bool compare(void const* a, void const* b) const = 0;
	// The concrete wrapper must do this cast, since a void pointer alone does not tell where the
	// ToString part of the object lies.
	virtual ToString const* asToString(void const* object) const = 0;
	AllocFn mAlloc;
	FreeFn mFree;
	// Bytes per object, used as the stride when array elements are deserialized one by one.
	SizeofFn mSizeof;
};
}

class CustomTypeBase
{
public:
	static const int TYPE_COUNT = 255;
	static bool checkType(unsigned char code);
	static void* allocObject(unsigned int count, unsigned char code);
	static void freeObject(void* p, unsigned char code);
	static unsigned int getSizeof(unsigned char code);
	static void duplicate(void const* source, void* destination, unsigned char code);
	static short serialize(void const* object, unsigned char* buffer, unsigned char code);
	static bool deserialize(unsigned char const* bytes, short size, void* destination, unsigned char code);
	static bool compare(void const* a, void const* b, unsigned char code);
	static JString& toString(void const* object, JString& out, bool withTypes, unsigned char code);
	static JString typeToString(unsigned char code);
	// Indexed by type code; a null slot means unregistered.
	static Helpers::CustomTypeCallbackWrapper const* customTypes[TYPE_COUNT];
};

} }
