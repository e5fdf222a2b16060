#include "toolkit/SceneStateWatch.h"

#include <cmath>
#include <cstdio>

#include "2d/ClippingNode.h"
#include "2d/Director.h"
#include "2d/HeldTrees.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "audio/SimpleAudioEngine.h"
#include "base/LegacyArray.h"
#include "base/Scheduler.h"
#include "renderer/Texture2D.h"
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

// The screen file a node lies in, for naming it; empty when none holds it.
std::string fileOf(const e2d::Node* node)
{
    for (; node; node = node->getParent())
        if (const char* file = screens::screenFileOf(node))
            return file;
    return std::string();
}

// What a player sees of a node: a picture or a coloured layer, not see-through, with a box.
bool drawsACover(const e2d::Node* node)
{
    if (node->getDisplayedOpacity() == 0)
        return false;
    const e2d::Size size = node->getContentSize();
    return size.width >= 1 && size.height >= 1 &&
        (dynamic_cast<const e2d::Sprite*>(node) || dynamic_cast<const e2d::LayerColor*>(node));
}

bool acrossTheScreen(const e2d::Node* node)
{
    const e2d::Size size = node->getContentSize();
    const e2d::Rect box =
        e2d::RectApplyAffineTransform(e2d::Rect(0, 0, size.width, size.height), node->getNodeToWorldAffineTransform());
    const e2d::Size win = e2d::Director::getInstance()->getWinSize();
    return box.getMinX() <= 1 && box.getMinY() <= 1 && box.getMaxX() >= win.width - 1 &&
        box.getMaxY() >= win.height - 1;
}

// A dim lets what lies beneath show through; an opaque picture (a backdrop, a loading screen's
// black) is a screen of its own.
bool seeThrough(const e2d::Node* node)
{
    if (node->getDisplayedOpacity() < 255)
        return true;
    const auto* picture = dynamic_cast<const e2d::Sprite*>(node);
    return picture && picture->getTexture() && !picture->getTexture()->isOpaque();
}

// An iris opens or closes by its stencil: its cover is no dim.
bool stencilled(const e2d::Node* node)
{
    for (const e2d::Node* up = node->getParent(); up; up = up->getParent())
        if (dynamic_cast<const e2d::ClippingNode*>(up))
            return true;
    return false;
}

// A dim across the screen with nothing drawn over it dims no dialog: it is one a screen left
// standing. Only the last thing a frame draws can be one.
void standingDims(e2d::Scene* running, std::vector<std::string>& faults)
{
    std::vector<e2d::Node*> order;
    running->appendDrawOrder(order);
    for (auto at = order.rbegin(); at != order.rend(); ++at) {
        if (!drawsACover(*at))
            continue;
        if (acrossTheScreen(*at) && seeThrough(*at) && !stencilled(*at)) {
            const std::string file = fileOf(*at);
            faults.push_back(fault("a dim stands over the screen with nothing on it",
                                 static_cast<float>((*at)->getDisplayedOpacity())) +
                (file.empty() ? "" : " from " + file));
        }
        return;
    }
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
    // A hold of a tree the new scene does not hold keeps that tree and the time holder alive.
    int held = 0;
    std::string heldFrom;
    for (const e2d::Node* root : e2d::HeldTrees::instance().roots()) {
        if (inScene(root, running))
            continue;
        ++held;
        if (heldFrom.empty())
            heldFrom = fileOf(root);
    }
    if (held > 0)
        faults.push_back(fault("time is still held of a screen that is gone", static_cast<float>(held)) +
            (heldFrom.empty() ? "" : " from " + heldFrom));
    if (running)
        standingDims(const_cast<e2d::Scene*>(running), faults);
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
