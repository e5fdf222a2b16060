/*
 * Forwards each operation on a custom value to the callbacks registered under its one-byte code.
 * Every operation passes through checkType first, so an unregistered code logs an error and gives
 * a neutral result: null, 0, false, empty text or unchanged output.
 */
#include "realtime/common/CustomType.h"
#include "realtime/common/Base.h"
#include "realtime/common/JString.h"

namespace Relay { namespace Common {

Helpers::CustomTypeCallbackWrapper const* CustomTypeBase::customTypes[TYPE_COUNT] = {};

bool CustomTypeBase::checkType(unsigned char code)
{
	// The table holds codes 0 to 254; the bound keeps 255, which a byte can also hold, from
	// reading past its end.
	if(code < TYPE_COUNT && customTypes[code])
		return true;
	RL_LOG(Base::mLogger, DebugLevel::ERRORS, L"Custom type %d is not registered!!!", static_cast<int>(code));
	return false;
}

void* CustomTypeBase::allocObject(unsigned int count, unsigned char code)
{
	return checkType(code) ? customTypes[code]->mAlloc(static_cast<short>(count), code) : nullptr;
}

void CustomTypeBase::freeObject(void* p, unsigned char code)
{
	if(checkType(code))
		customTypes[code]->mFree(p, code);
}

unsigned int CustomTypeBase::getSizeof(unsigned char code)
{
	return checkType(code) ? customTypes[code]->mSizeof(code) : 0;
}

void CustomTypeBase::duplicate(void const* source, void* destination, unsigned char code)
{
	if(checkType(code))
		customTypes[code]->duplicate(source, destination);
}

short CustomTypeBase::serialize(void const* object, unsigned char* buffer, unsigned char code)
{
	return checkType(code) ? customTypes[code]->serialize(object, buffer) : 0;
}

bool CustomTypeBase::deserialize(unsigned char const* bytes, short size, void* destination, unsigned char code)
{
	return checkType(code) ? customTypes[code]->deserialize(bytes, size, destination) : false;
}

bool CustomTypeBase::compare(void const* a, void const* b, unsigned char code)
{
	return checkType(code) ? customTypes[code]->compare(a, b) : false;
}

JString& CustomTypeBase::toString(void const* object, JString& out, bool withTypes, unsigned char code)
{
	// The code is tested first, so a null object of an unregistered type still logs.
	if(checkType(code) && object)
		customTypes[code]->asToString(object)->toString(out, withTypes);
	return out;
}

JString CustomTypeBase::typeToString(unsigned char code)
{
	// The type's name is asked of an instance, so one is made for the question and freed again.
	void* p = allocObject(1, code);
	if(!p)
		return JString();
	JString r = customTypes[code]->asToString(p)->typeToString();
	freeObject(p, code);
	return r;
}

} }
