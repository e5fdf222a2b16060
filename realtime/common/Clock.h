#pragma once
// Millisecond clock of the realtime client, as a wrapping 32-bit value.
namespace Relay { namespace Common {

int getTimeUnix();

namespace Helpers {
// Replaces the clock (tests); null restores the wall clock.
typedef int (*TimeSource)();
void setTimeSource(TimeSource source);
int getWallClockTimeUnix();
}

} }

namespace Relay { namespace Common {
// Difference of two clock readings in wrapping 32-bit arithmetic.
inline int timeDiff(int later, int earlier)
{
	return static_cast<int>(static_cast<unsigned int>(later) - static_cast<unsigned int>(earlier));
}
} }
