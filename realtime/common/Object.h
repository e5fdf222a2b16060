#pragma once
// A dynamically typed value: type code, custom code, array dimensions and an owned deep
// copy of its data.
#include "realtime/common/Base.h"
#include "realtime/common/JString.h"
#include "realtime/common/TypeCode.h"

namespace Relay { namespace Common {

class Object : public Base
{
public:
	Object();
	Object(void const* data, unsigned char type, unsigned char customType, bool makeCopy);
	Object(void const* data, unsigned char type, unsigned char customType, int size, bool makeCopy);
	Object(void const* data, unsigned char type, unsigned char customType, unsigned int dimensions, short const* sizes, bool makeCopy);
	Object(Object const& other);
	// Takes the other's data and leaves it null: a decoded value is handed up its nesting
	// without a copy at every level.
	Object(Object&& other) noexcept;
	~Object() override;

	virtual Object& operator=(Object const& other) { return assign(other); }
	Object& operator=(Object&& other) noexcept;
	virtual Object& assign(Object const& other);

	bool operator==(Object const& other) const;
	bool operator!=(Object const& other) const { return !(*this == other); }

	JString& toString(JString& out, bool withTypes = false) const override;
	using ToString::toString;
	// The value's text without its own type prefix.
	JString& valueToString(JString& out, bool withTypes) const;

	void set(void const* data, unsigned char type, unsigned char customType, bool makeCopy);
	void set(void const* data, unsigned char type, unsigned char customType, int size, bool makeCopy);
	void set(void const* data, unsigned char type, unsigned char customType, unsigned int dimensions, short const* sizes, bool makeCopy);
	void setType(unsigned char type) { mType = type; }
	void setDataNoCopy(void* data) { mData = data; }

	unsigned char getType() const { return mType; }
	unsigned char getCustomType() const { return mType == TypeCode::CUSTOM ? mCustomType : 0; }
	unsigned int getDimensions() const { return mDimensions; }
	short const* getSizes() const { return mSizes ? mSizes : &mSize; }
	void const* getData() const;
	void* getData();
	void const* getDataPointer() const;

	// Element helpers shared with the typed views and the wire reader.
	static unsigned int elementSize(unsigned char type, unsigned char customType);
	static void* copyLeaf(unsigned char type, unsigned char customType, void const* source, unsigned int count);
	static void freeLeaf(unsigned char type, unsigned char customType, void* array);
	static void* copyTree(unsigned char type, unsigned char customType, unsigned int dimensions, short const* sizes, void const* data);
	static void freeTree(unsigned char type, unsigned char customType, unsigned int dimensions, short const* sizes, void* data);
protected:
	void setWithoutCleanup(void const* data, unsigned char type, unsigned char customType, unsigned int dimensions, short const* sizes, bool makeCopy);
	void cleanup();
private:
	void makeNull();
	void take(Object& other);
	union Inline { unsigned char b; bool o; short k; int i; long long l; float f; double d; } mInline;
	void* mData;
	short mSize;
	short* mSizes;
	unsigned char mType;
	unsigned char mCustomType;
	unsigned int mDimensions;
};

} }
