#pragma once
// The scene-file benchmark: the bench's 200-node screen read into a node tree with the file
// cache hot and with every cache purged, and the largest screen of the game's pack.
#include "BenchOptions.h"
#include "BenchReport.h"

namespace bench {

void runSceneBenchmark(const Options& options, Report& report);

} // namespace bench
