#pragma once
#include "realtime/common/ToString.h"
#include "realtime/common/Logger.h"

namespace Relay { namespace Common {

class Base : public ToString
{
public:
	// Client-wide logger: level 2 and no listener, so its lines are dropped.
	static Logger mLogger;
};

} }
