#pragma once
// Test-only drivers of a game run: touches replayed from a file at given frames, and a trace as
// JSON lines of what a test of the whole program looks at: each touch delivered, the screens
// shown, the online battle's ready, lost-connection and result states, and the session's
// sign-in, friend count and room size, and the words of the notice in front (a line whenever
// they change).
//
// A touch file can wait on the game: after a line "when ready 3" (or lost, result, signedin,
// friends, actors, caught with a number, "when screen CLASS", "when gone CLASS" or "when settled CLASS",
// the screen shown with nothing under it still moving by itself) the frames count
// from the frame on which that first holds (each "when" after the one before), so two processes that meet over the
// network stay in step without wall-clock delays. "FRAME stop" ends the run at that frame, and
// "FRAME wait SECONDS" moves the game's test clock on, as a player who waits that long.
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "TraceOutput.h"

class GameScene;

namespace layoutwatch {
class Watch;
}
namespace scenestate {
class Watch;
}

namespace scriptedrun {

// What a "when" line waits for: a state of the trace at a value, or a screen shown.
struct Condition {
    // "ready", "lost", "result", "signedin", "friends", "actors", "caught", "screen" (shown),
    // "gone" or "settled" (shown, and done appearing: no action runs under it and no skeleton
    // plays a pass that ends).
    std::string key;
    int value = 0;
    std::string screen;
};

struct ScriptedTouch {
    // From 1; counted from the frame the condition before it held (from the start without one).
    long frame = 0;
    // 0 began, 1 moved, 2 ended, 3 cancelled, 4 stop the run, 5 type `text`, 6 wait `seconds`.
    int phase = 0;
    // Design points from the bottom-left corner.
    float x = 0;
    float y = 0;
    // The index of the condition this touch waits on; -1: none.
    int after = -1;
    // What is typed into the text field that has the keyboard.
    std::string text;
    long seconds = 0;
};

struct TouchScript {
    std::vector<ScriptedTouch> touches;
    std::vector<Condition> conditions;
};

// Whether the word is digits only: no sign, no spaces, no other base.
bool isDigits(const std::string& word);

// Reads a touch file: one touch a line, "FRAME PHASE X Y" (PHASE began, moved, ended or
// cancelled), "FRAME type TEXT" (typed into the field that has the keyboard; the trace keeps
// only its length), "FRAME stop", "FRAME wait SECONDS" (1 to kMaxWaitSeconds), or a "when" line; frames from 1 and
// never decreasing between two "when" lines; blank lines and lines starting with '#' are skipped. False with *why
// naming the line when the file cannot be used.
bool readTouches(const std::string& path, long maxFrame, TouchScript* script, std::string* why);
constexpr long kMaxWaitSeconds = 864000;
// True when a line of the script waits on the game's test clock.
bool waitsOnTheClock(const TouchScript& script);

// The state a trace line and a "when" line look at, read from the running game.
struct Observed {
    std::string screens;
    int online[3] = {-1, -1, -1};  // ready, lost, result
    int session[3] = {-1, -1, -1}; // signed in, friends, actors in the room
    // Monsters the online battle's HUD holds caught and not yet sent; -1 without that HUD.
    int caught = -1;
    // The screen a "settled" condition waits on, when it is shown and done appearing; else empty.
    std::string settled;
    // What the notice in front says; empty without one.
    std::string notice;
};
bool holds(const Condition& condition, const Observed& now);

// The screens shown: the running scene's children, back to front, each followed by the screens
// (screen classes of the scene files, battle fields) inside it in brackets, e.g.
// "MenuScene_1[Battle_MenuLayer[GameInviteLayer]]". The battle fields among them go into fields,
// parents first.
std::string screensShown(std::vector<GameScene*>* fields = nullptr);

// Runs every frame from the first: delivers the touches of the frame, then writes the trace
// lines of what changed. Each battle field shown (the online battle's local and mirror fields
// alike) adds its state changes, spawns, shots, blood lost and monsters gone, named by its class;
// a field under the online HUD adds each catch and each send of a caught monster (by slot).
class FrameDriver {
public:
    FrameDriver(TouchScript script, const std::string& tracePath);
    // Must outlive the director's frame loop.
    ~FrameDriver();
    // False with *why when the trace file cannot be written.
    bool open(std::string* why);
    // The file and the error when a write of the trace failed (the run was stopped), else empty.
    const std::string& traceError() const { return _traceError; }
    // Looked at while the trace waits for a reader that is behind (see TraceOutput).
    void setQuitRequested(std::function<bool()> quitRequested);
    // Writes what the trace still holds once the frames are over; false with traceError().
    bool finish();
    // Schedules the per-frame step on the director; `stop` ends the run (a "stop" line), `wait`
    // moves the test clock on by its seconds (a "wait" line).
    void start(std::function<void()> stop, std::function<void(long)> wait = nullptr);

private:
    void step();
    void deliver(const ScriptedTouch& touch);
    void observe();
    void observeFields(const std::vector<GameScene*>& shown);
    void watchLayout(const Observed& now);
    void flushTrace();

    TouchScript _script;
    size_t _next = 0;
    // The first condition that has not held yet.
    int _condition = 0;
    // Frame numbers of the touches now pending count from this frame.
    long _base = 0;
    long _frame = 0;
    std::string _tracePath;
    // The lines of a frame gather in _pending and then go to the trace's output.
    std::unique_ptr<TraceOutput> _output;
    std::stringbuf _pending;
    std::ostream _trace{nullptr};
    std::function<bool()> _quitRequested;
    std::string _traceError;
    struct Writer;
    std::unique_ptr<Writer> _writer;
    Observed _seen;
    struct Field;
    std::vector<std::unique_ptr<Field>> _fields;
    std::function<void()> _stop;
    std::function<void(long)> _wait;
    // Under kLayoutWatchVariable: the layout rules over the scene as the run reaches it.
    std::unique_ptr<layoutwatch::Watch> _layoutWatch;
    // Under the same variable: the game's shared state back at every change of scene.
    std::unique_ptr<scenestate::Watch> _sceneStateWatch;
};

} // namespace scriptedrun
