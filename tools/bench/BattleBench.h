#pragma once
// The battle benchmarks: one frame of a crowded battle (200 live monsters of mixed kinds, 30
// projectiles in flight) without and with drawing, and a whole level run headless for the
// speed factor.
#include "BenchOptions.h"
#include "BenchReport.h"

namespace bench {

void runBattleFrameBenchmark(const Options& options, Report& report);
void runHeadlessBenchmark(const Options& options, Report& report);

} // namespace bench
