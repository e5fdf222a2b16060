#pragma once
// A new player's first launch: the game program started afresh with empty data and cache
// folders (so the shader cache is empty too), its opening comic tapped as soon as it shows,
// its frames timed from outside as the trace's lines arrive.
#include "BenchOptions.h"
#include "BenchReport.h"

namespace bench {

void runLaunchBenchmark(const Options& options, Report& report);

} // namespace bench
