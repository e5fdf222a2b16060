#pragma once
// The live layout watch: the screens' layout rules (toolkit/LayoutRules.h) held over the running
// scene as the game reaches it, not over a list of states. Each screen the opener read
// (screens::openScreenFile) is checked where it stands: a pop-up's words on their plates and
// inside the design area, and over a waiting place every control of that place under a picture
// of the pop-up drawn after it (its dim); the battle HUD's controls and counts clear of each
// other and inside the design area; a hint (a prompt part) clear of every control; every touch's
// hit on a node drawn where it lands (LayoutWatchTouches.cpp). Turned on by
// the environment's kLayoutWatchVariable; the scripted run checks every kFramesBetweenChecks
// frames and writes each fault to its trace.
#include <set>
#include <string>
#include <vector>

namespace e2d {
class Node;
}

namespace layoutwatch {

inline constexpr char kLayoutWatchVariable[] = "E2D_LAYOUT_WATCH";
// Frames between two checks of a run: a fault must stand at two checks in a row, so that a
// pop-up's opening or closing motion is no fault.
constexpr long kFramesBetweenChecks = 30;

// Whether the environment turns the watch on (the variable set, not empty and not "0").
bool enabledByEnvironment();

// Every layout fault of the scene as it stands, one line each: "<scene file>: <fault>".
std::vector<std::string> faultsOf(e2d::Node* scene);

// The fault of a touch's hit granted to `node` at the point (world space), held against what the
// running scene draws there: the node hidden, see-through (save a list's `area`), outside the
// window of a clipping parent, or beneath a pop-up or dim. Empty when it is drawn there.
std::string undrawnHit(const e2d::Node* node, float x, float y, bool area);

class Watch {
public:
    // From its making on, every hit a touch is granted is held to what is drawn where it lands.
    Watch();
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Called at the end of every frame: at each kFramesBetweenChecks-th, the faults found at
    // that check and at the one before that were not reported yet; else none.
    std::vector<std::string> atFrame(long frame, e2d::Node* scene);

private:
    // Marks the buttons the button manager holds now as controls: a pop-up takes the buttons of
    // the screen beneath from the manager, and they are the controls its dim must cover.
    void noteControls();
    std::vector<std::string> check(e2d::Node* scene);

    std::set<std::string> _lastCheck;
    std::set<std::string> _reported;
    // Hits on nodes not drawn where they landed, reported at the next frame.
    std::vector<std::string> _hitFaults;
};

} // namespace layoutwatch
