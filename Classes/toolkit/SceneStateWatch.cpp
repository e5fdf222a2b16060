#include "toolkit/SceneStateWatch.h"

#include <cmath>
#include <cstdio>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "audio/SimpleAudioEngine.h"
#include "base/LegacyArray.h"
#include "base/Scheduler.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace scenestate {

namespace {

std::string fault(const char* what, float value)
{
    char line[160];
    std::snprintf(line, sizeof line, "scene state: %s (%.3g)", what, value);
    return line;
}

bool inScene(const e2d::Node* node, const e2d::Scene* scene)
{
    for (; node; node = node->getParent())
        if (node == scene)
            return true;
    return false;
}

} // namespace

std::vector<std::string> faultsOf(const e2d::Scene* running, bool musicOn)
{
    std::vector<std::string> faults;
    e2d::Director* director = e2d::Director::getInstance();
    const float scale = director->getScheduler()->getTimeScale();
    if (scale != 1.0f)
        faults.push_back(fault("the game's time runs at a scale set by the scene before", scale));
    if (director->isPaused())
        faults.push_back("scene state: the director is still paused");
    // The music the settings allow plays at its whole volume between scenes: a duck (a result's,
    // a defeat's) ends with its scene. Without a track there is nothing to hear.
    SoundKit::SimpleAudioEngine* audio = SoundKit::SimpleAudioEngine::getInstance();
    if (musicOn && audio->isBackgroundMusicPlaying()) {
        const float volume = audio->getBackgroundMusicVolume();
        if (std::fabs(volume - 1.0f) > 0.01f)
            faults.push_back(fault("the music plays at a volume the scene before set", volume));
    }
    // A button of a gone screen still in the manager takes the touches meant for the new one.
    if (e2d::__Array* buttons = ZBButton::getInstance()->getButtonArray()) {
        int stray = 0;
        std::string from;
        for (e2d::Ref* object : *buttons) {
            const e2d::Node* button = static_cast<ButtonConfigDTO*>(object)->getButton();
            if (inScene(button, running))
                continue;
            ++stray;
            // Named by the screen file it came with, where one holds it.
            for (const e2d::Node* node = button; node && from.empty(); node = node->getParent())
                if (const char* file = screens::screenFileOf(node))
                    from = file;
        }
        if (stray > 0)
            faults.push_back(fault("buttons of a screen that is gone still take touches", static_cast<float>(stray)) +
                (from.empty() ? "" : " from " + from));
    }
    return faults;
}

std::vector<std::string> Watch::atFrame(const e2d::Scene* running, bool musicOn)
{
    if (running == _last)
        return {};
    const bool change = _started;
    _started = true;
    _last = running;
    return change && running ? faultsOf(running, musicOn) : std::vector<std::string>();
}

} // namespace scenestate
