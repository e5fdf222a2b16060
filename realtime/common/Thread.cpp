/*
 * Starts detached POSIX threads, handing function and argument over in a heap record, since create
 * may return before the new thread reads them.
 */
#include "realtime/common/Thread.h"
#include "realtime/common/MemoryManagement.h"
#include <pthread.h>

namespace Relay { namespace Common { namespace Helpers {

namespace {
struct StartRecord { void (*fn)(void*); void* arg; };
}

void Thread::create(void (*fn)(void*), void* arg)
{
	if(!fn)
		return;
	StartRecord* record = MemoryManagement::allocate<StartRecord>();
	record->fn = fn;
	record->arg = arg;
	pthread_t thread;
	if(pthread_create(&thread, nullptr, &Thread::startRoutine, record) != 0)
	{
		// No thread exists to take over the record, so it is released here.
		MemoryManagement::deallocate(record);
		return;
	}
	// Nobody waits for the thread; let it clean up after itself.
	pthread_detach(thread);
}

void* Thread::startRoutine(void* p)
{
	StartRecord* record = static_cast<StartRecord*>(p);
	void (*fn)(void*) = record->fn;
	void* arg = record->arg;
	// Freed before the call, so the record does not linger while fn runs.
	MemoryManagement::deallocate(record);
	fn(arg);
	return nullptr;
}

} } }
