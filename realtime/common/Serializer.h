#pragma once
// Writes Objects in the big-endian wire encoding into a growing buffer.
#include "realtime/common/Object.h"

namespace Relay { namespace Common {

class DictionaryBase;
class Hashtable;

namespace Helpers {

class SerializerImplementation : public Base
{
public:
	SerializerImplementation();
	~SerializerImplementation() override;
	SerializerImplementation(SerializerImplementation const&) = delete;
	SerializerImplementation& operator=(SerializerImplementation const&) = delete;

	// Grows the buffer once for the whole value, then writes it.
	bool pushObject(Object const& value, bool setType);
	bool writeObject(Object const& value, bool setType);
	void extendInternalBuffer(int needed);
	void writeInvertedData(void const* data, int size);
	void writeByte(unsigned char b);
	void writeBytes(void const* data, int size);

	unsigned char* getData() const { return mBuffer; }
	int getDataOffset() const { return mPosition; }
	// Bytes the value takes written this way, or -1 when it cannot be written.
	static int encodedSize(Object const& value, bool setType);

	JString& toString(JString& out, bool withTypes = false) const override;
	using ToString::toString;
private:
	void put(void const* data, int size, bool reversed);
	bool writeLevel(unsigned char type, unsigned char custom, unsigned int dimensions, short const* sizes, void const* data);
	bool writeElement(unsigned char type, unsigned char custom, void const* array, unsigned int index, bool withHeader);
	bool writeString(JString const& s);
	bool writeHashtable(Hashtable const& table);
	bool writeDictionary(DictionaryBase const& dictionary, bool withHeader);
	bool writeDictionaryHeader(DictionaryBase const& dictionary);
	bool writeCustom(void const* object, unsigned char custom);

	int mCapacity;
	int mPosition;
	unsigned char* mBuffer;
	bool mCounting;
};

}

} }
