/*
 * Stores the single process-wide holder pointer; setting null clears it.
 */
#include "base/TimeHolder.h"

namespace e2d {

namespace {
const TimeHolder* g_holder = nullptr;
}

void setTimeHolder(const TimeHolder* holder) { g_holder = holder; }

const TimeHolder* timeHolder() { return g_holder; }

} // namespace e2d
