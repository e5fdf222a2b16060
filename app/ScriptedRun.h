#pragma once
// Test-only drivers of a game run: touches replayed from a file at given frames, and a trace as
// JSON lines of what a test of the whole program looks at: each touch delivered, the classes of
// the running scene's children and the online battle's ready, lost-connection and result states
// (a line whenever they change).
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace scriptedrun {

struct ScriptedTouch {
    long frame = 0;
    // 0 began, 1 moved, 2 ended, 3 cancelled.
    int phase = 0;
    // Design points from the bottom-left corner.
    float x = 0;
    float y = 0;
};

// Reads a touch file: one touch a line, "FRAME PHASE X Y" (PHASE began, moved, ended or
// cancelled), frames from 1 and never decreasing; blank lines and lines starting with '#' are
// skipped. False with *why naming the line when the file cannot be used.
bool readTouches(const std::string& path, long maxFrame, std::vector<ScriptedTouch>* touches, std::string* why);

// Runs every frame from the first: delivers the touches of the frame, then writes the trace
// lines of what changed.
class FrameDriver {
public:
    FrameDriver(std::vector<ScriptedTouch> touches, const std::string& tracePath);
    // Must outlive the director's frame loop.
    ~FrameDriver();
    // False with *why when the trace file cannot be written.
    bool open(std::string* why);
    // Schedules the per-frame step on the director.
    void start();

private:
    void step();

    std::vector<ScriptedTouch> _touches;
    size_t _next = 0;
    long _frame = 0;
    std::string _tracePath;
    std::ofstream _trace;
    struct Writer;
    std::unique_ptr<Writer> _writer;
    std::string _screens;
    int _seen[3] = {-1, -1, -1};
};

} // namespace scriptedrun
