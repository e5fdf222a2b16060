/*
 * Keeps elements in one raw block from the client's allocator and constructs and destroys them in
 * place: slots below mSize hold live objects, slots from there up to mCapacity are bare memory.
 * Appending constructs at the end, and a full block is first exchanged for one larger by the
 * increment. Removal shifts the tail down and keeps the block. Element access by position passes
 * one range check, which logs a bad position and hands out a spare element instead.
 */
#pragma once
// Growable array with a fixed growth increment, storage from the client's allocator.
#include "realtime/common/Base.h"
#include "realtime/common/JString.h"
#include "realtime/common/MemoryManagement.h"
#include <new>
#include <type_traits>
#include <utility>

namespace Relay { namespace Common {

namespace Helpers {
template<typename T>
struct ObjectToStringConverter
{
	static void append(T const& e, JString& out, bool withTypes, std::true_type) { e.toString(out, withTypes); }
	static void append(T const& e, JString& out, bool, std::false_type) { out += e; }
	static JString& toString(T const* array, unsigned int count, JString& out, bool withTypes)
	{
		out += L"[";
		for(unsigned int i=0; i<count; ++i)
		{
			if(i)
				out += L", ";
			// The tag picks the overload at compile time and the other body is never instantiated,
			// so an element type needs either toString or a JString += for it, not both.
			append(array[i], out, withTypes, std::is_base_of<ToString, T>());
		}
		return out += L"]";
	}
};
}

template<typename Etype>
class JVector : public Base
{
public:
	// An increment of 0 becomes 1, since growing by nothing would leave a full vector full and the
	// next append would write past the block.
	explicit JVector(unsigned int initialCapacity = 40, unsigned int capacityIncrement = 10)
		: mSize(0), mCapacity(0), mIncrement(capacityIncrement ? capacityIncrement : 1), mStorage(nullptr)
	{
		// A capacity of 0 allocates nothing and leaves mStorage null, which free accepts.
		ensureCapacity(initialCapacity);
	}
	// The larger of count and initialCapacity is reserved, so 50 elements with the default 40 get
	// a block of 50 and the loop needs no growth check.
	JVector(Etype const* array, unsigned int count, unsigned int initialCapacity = 40, unsigned int capacityIncrement = 10)
		: JVector(initialCapacity > count ? initialCapacity : count, capacityIncrement)
	{
		for(unsigned int i=0; i<count; ++i)
			new (mStorage + i) Etype(array[i]);
		mSize = count;
	}
	JVector(JVector const& other)
		: mSize(0), mCapacity(0), mIncrement(1), mStorage(nullptr)
	{
		*this = other;
	}
	~JVector() override
	{
		removeAllElements();
		MemoryManagement::Internal::Interface::free(mStorage);
	}

	JVector& operator=(JVector const& other)
	{
		// Without this test the source elements would be destroyed before they are copied.
		if(this == &other)
			return *this;
		// The old block is kept only if this vector is already empty and the block is large
		// enough. Otherwise the capacity becomes the source's, even when that is smaller.
		if(!(mSize == 0 && mCapacity >= other.mCapacity))
		{
			removeAllElements();
			MemoryManagement::Internal::Interface::free(mStorage);
			mStorage = allocStorage(other.mCapacity);
			mCapacity = other.mCapacity;
		}
		else
			removeAllElements();
		mIncrement = other.mIncrement;
		for(unsigned int i=0; i<other.mSize; ++i)
			new (mStorage + i) Etype(other.mStorage[i]);
		mSize = other.mSize;
		return *this;
	}

	Etype& addElement(Etype const& element)
	{
		if(mSize == mCapacity)
		{
			// The element may live in this vector: copy it before the storage moves.
			Etype copy(element);
			// With capacity 40 and increment 10, the 41st append grows the block to 50.
			ensureCapacity(mSize + mIncrement);
			new(mStorage + mSize) Etype(std::move_if_noexcept(copy));
		}
		else
			new (mStorage + mSize) Etype(element);
		return mStorage[mSize++];
	}
	Etype& addElement(Etype&& element)
	{
		if(mSize == mCapacity)
		{
			// Taken out before growth, because element may refer to a slot of the block that
			// ensureCapacity frees.
			Etype taken(std::move(element));
			ensureCapacity(mSize + mIncrement);
			new(mStorage + mSize) Etype(std::move(taken));
		}
		else
			new(mStorage + mSize) Etype(std::move(element));
		return mStorage[mSize++];
	}

	// Only ever grows. A new block invalidates references and pointers to elements.
	void ensureCapacity(unsigned int n)
	{
		if(mCapacity >= n)
			return;
		Etype* storage = allocStorage(n);
		// Moved where that cannot throw: a table of values grows by copying none of them.
		for(unsigned int i=0; i<mSize; ++i)
		{
			new(storage + i) Etype(std::move_if_noexcept(mStorage[i]));
			mStorage[i].~Etype();
		}
		MemoryManagement::Internal::Interface::free(mStorage);
		mStorage = storage;
		mCapacity = n;
	}

	// Finds the first match by ==; the largest unsigned value means not found.
	unsigned int getIndexOf(Etype const& element) const
	{
		for(unsigned int i=0; i<mSize; ++i)
			if(mStorage[i] == element)
				return i;
		return static_cast<unsigned int>(-1);
	}

	unsigned int getSize() const { return mSize; }
	unsigned int getCapacity() const { return mCapacity; }
	bool isEmpty() const { return mSize == 0; }

	// A position at or beyond the size is reported and served by a default element.
	Etype& operator[](unsigned int index) { return verifyIndex(index) ? mStorage[index] : outOfBounds(); }
	Etype const& operator[](unsigned int index) const { return verifyIndex(index) ? mStorage[index] : outOfBounds(); }
	Etype& getElementAt(unsigned int index) { return (*this)[index]; }
	Etype const& getElementAt(unsigned int index) const { return (*this)[index]; }
	Etype& getFirstElement() { return (*this)[0]; }
	// On an empty vector mSize - 1 wraps to the largest unsigned value, fails the range check and
	// yields the spare element.
	Etype& getLastElement() { return (*this)[mSize - 1]; }

	void removeElementAt(unsigned int index)
	{
		if(!verifyIndex(index))
			return;
		// Each later element is copied one slot down over a destroyed one: removing index 0 of a,
		// b, c leaves b, c and a stale last slot, which is destroyed after the loop.
		for(unsigned int i=index; i+1<mSize; ++i)
		{
			mStorage[i].~Etype();
			new (mStorage + i) Etype(mStorage[i+1]);
		}
		mStorage[mSize-1].~Etype();
		--mSize;
	}

	void removeAllElements()
	{
		for(unsigned int i=0; i<mSize; ++i)
			mStorage[i].~Etype();
		mSize = 0;
	}

	bool verifyIndex(unsigned int index) const
	{
		if(index < mSize)
			return true;
		RL_LOG(mLogger, DebugLevel::ERRORS, L"JVector: Index Out Of Bounds");
		return false;
	}

	JString& toString(JString& out, bool = false) const override
	{
		return Helpers::ObjectToStringConverter<Etype>::toString(mStorage, mSize, out, false);
	}
	using ToString::toString;
private:
	static Etype* allocStorage(unsigned int n)
	{
		// The product is computed in 64 bits, so a large count cannot wrap in 32.
		return static_cast<Etype*>(MemoryManagement::Internal::Interface::malloc(static_cast<uint64_t>(n) * sizeof(Etype)));
	}
	static Etype& outOfBounds()
	{
		// One spare per thread and element type, reset on each call so that a value written
		// through an earlier bad index does not show up again.
		static thread_local Etype spare;
		spare = Etype();
		return spare;
	}
	unsigned int mSize;
	unsigned int mCapacity;
	unsigned int mIncrement;
	Etype* mStorage;
};

} }
