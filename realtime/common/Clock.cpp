/*
 * Serves the millisecond clock from a replaceable source, falling back to the system's wall time
 * when none is set.
 */
#include "realtime/common/Clock.h"
#include <atomic>
#include <cstdint>
#include <sys/time.h>

namespace Relay { namespace Common {

namespace {
std::atomic<Helpers::TimeSource> gSource{nullptr};
}

namespace Helpers {

int getWallClockTimeUnix()
{
	timeval tv;
	gettimeofday(&tv, nullptr);
	// Unsigned arithmetic lets the product wrap, about every 49.7 days; the result may come out
	// negative.
	uint32_t ms = static_cast<uint32_t>(tv.tv_sec) * 1000u + static_cast<uint32_t>(tv.tv_usec / 1000);
	return static_cast<int>(ms);
}

void setTimeSource(TimeSource source)
{
	gSource.store(source);
}

}

int getTimeUnix()
{
	Helpers::TimeSource s = gSource.load();
	return s ? s() : Helpers::getWallClockTimeUnix();
}

} }
