#pragma once
// The fill benchmark: what a drawn frame costs every thread of the process (the software
// rasteriser's workers fill the pixels) beside the floor of any drawn frame, the window filled
// once with one opaque picture (and with one opaque and one blended), all in one run so that
// they divide: level 1-1 played by the player bot from its seed, and the crowded field.
#include "BenchOptions.h"
#include "BenchReport.h"

namespace bench {

void runFillBenchmark(const Options& options, Report& report);

} // namespace bench
