#pragma once
// What a scene sets of the game's shared state is back when it goes, by whichever way it goes:
// the scheduler's time scale, the director's pause, the background music's volume, the button
// manager's buttons, the holds of time and the dims. Checked once at every change of the running
// scene, before the new scene has had a frame: what the new scene then sees is what the game was
// before the last one. A hold may stand only over the new scene's own screens, and a dim across
// the screen only under what it dims.
#include <string>
#include <vector>

namespace e2d {
class Scene;
}

namespace scenestate {

// Every part of the shared state that is not as the game keeps it between scenes, one line
// each: "scene state: <what>". `running` is the scene that is to own the buttons; `musicOn`
// whether the player's settings let the music play.
std::vector<std::string> faultsOf(const e2d::Scene* running, bool musicOn);

class Watch {
public:
    // Called at the end of every frame: at the first frame of a new running scene, the faults
    // found then; else none. The first scene of a run is no change.
    std::vector<std::string> atFrame(const e2d::Scene* running, bool musicOn);

private:
    const e2d::Scene* _last = nullptr;
    bool _started = false;
};

} // namespace scenestate
