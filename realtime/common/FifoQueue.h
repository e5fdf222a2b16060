#pragma once
// First-in first-out queue on a ring of storage from the client's allocator. Adding at the
// back and taking from the front move one element whatever the length (the ring doubles when
// full), so a long queue costs no more per element than a short one.
#include "realtime/common/MemoryManagement.h"
#include <new>
#include <utility>

namespace Relay { namespace Common {

template <typename Etype>
class FifoQueue
{
public:
	explicit FifoQueue(unsigned int initialCapacity = 40)
		: mStorage(nullptr), mCapacity(0), mHead(0), mSize(0)
	{
		grow(initialCapacity ? initialCapacity : 1);
	}
	~FifoQueue()
	{
		clear();
		MemoryManagement::Internal::Interface::free(mStorage);
	}
	FifoQueue(FifoQueue const&) = delete;
	FifoQueue& operator=(FifoQueue const&) = delete;

	void push(Etype&& element)
	{
		if(mSize == mCapacity)
			grow(mCapacity * 2);
		new(mStorage + slot(mSize)) Etype(std::move(element));
		++mSize;
	}

	// The oldest element; only while the queue is not empty.
	Etype& front() { return mStorage[mHead]; }
	Etype const& front() const { return mStorage[mHead]; }

	// Moves the oldest element out; only while the queue is not empty.
	Etype take()
	{
		Etype element(std::move(mStorage[mHead]));
		pop();
		return element;
	}

	void pop()
	{
		if(!mSize)
			return;
		mStorage[mHead].~Etype();
		mHead = slot(1);
		if(!--mSize)
			mHead = 0;
	}

	void clear()
	{
		while(mSize)
			pop();
	}

	unsigned int getSize() const { return mSize; }
	unsigned int getCapacity() const { return mCapacity; }
	bool isEmpty() const { return mSize == 0; }

private:
	unsigned int slot(unsigned int offset) const
	{
		unsigned int i = mHead + offset;
		return i >= mCapacity ? i - mCapacity : i;
	}

	void grow(unsigned int capacity)
	{
		Etype* storage = static_cast<Etype*>(
			MemoryManagement::Internal::Interface::malloc(static_cast<uint64_t>(capacity) * sizeof(Etype)));
		for(unsigned int i = 0; i < mSize; ++i)
		{
			Etype& old = mStorage[slot(i)];
			new(storage + i) Etype(std::move(old));
			old.~Etype();
		}
		MemoryManagement::Internal::Interface::free(mStorage);
		mStorage = storage;
		mCapacity = capacity;
		mHead = 0;
	}

	Etype* mStorage;
	unsigned int mCapacity;
	unsigned int mHead;
	unsigned int mSize;
};

}}
