#pragma once
namespace Relay { namespace Common { namespace Helpers {

class Thread
{
public:
	// Starts fn(arg) on a new POSIX thread; nothing joins it.
	static void create(void (*fn)(void*), void* arg);
private:
	static void* startRoutine(void* record);
};

} } }
