#pragma once
// The battle benchmarks: one frame of a crowded battle (200 live monsters of mixed kinds, 30
// projectiles in flight) without and with drawing, and a whole level run headless for the
// speed factor.
#include <string>

#include "BenchOptions.h"
#include "BenchReport.h"

namespace bench {

// What a run of the crowded field cost: every thread's CPU time and the wall time a frame.
struct FieldFigures {
    bool ran = false;
    long frames = 0;
    double processCpuMsPerFrame = 0;
    double wallMsPerFrame = 0;
};

// The crowded field for the frames of the options, drawn or not; one record of `benchmark`.
FieldFigures measureField(const Options& options, Report& report, const std::string& benchmark, bool draw);

void runBattleFrameBenchmark(const Options& options, Report& report);
void runHeadlessBenchmark(const Options& options, Report& report);

} // namespace bench
