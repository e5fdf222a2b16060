#include "ScriptedRun.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <cxxabi.h>

#include <typeinfo>

#include "2d/Scene.h"
#include "BattleTrace.h"
#include "GameConfig.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "platform/GLView.h"

namespace scriptedrun {

namespace {

const char* const kPhases[] = {"began", "moved", "ended", "cancelled"};
const long kMaxTouchFileBytes = 1 << 20;
// A touch far outside the 1136 x 640 design space is a mistake in the file.
const float kMaxCoordinate = 100000.0f;

bool wholeNumber(const std::string& word, long* out)
{
    if (word.empty() || word.size() > 12)
        return false;
    for (char c : word)
        if (c < '0' || c > '9')
            return false;
    *out = std::strtol(word.c_str(), nullptr, 10);
    return true;
}

bool coordinate(const std::string& word, float* out)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(word.c_str(), &end);
    if (errno != 0 || !end || *end || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate)
        return false;
    *out = value;
    return true;
}

// The class of a node as the code names it.
std::string className(const e2d::Node* node)
{
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

// The classes of the running scene's children, back to front.
std::string screensShown()
{
    e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene();
    std::string names;
    if (!scene)
        return names;
    for (const e2d::Node* child : scene->getChildren())
        names += (names.empty() ? "" : ",") + className(child);
    return names;
}

} // namespace

bool readTouches(const std::string& path, long maxFrame, std::vector<ScriptedTouch>* touches, std::string* why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = path + ": " + std::strerror(errno);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().size() > static_cast<size_t>(kMaxTouchFileBytes)) {
        *why = path + ": larger than 1 MiB";
        return false;
    }
    std::string line;
    long number = 0;
    long lastFrame = 1;
    while (std::getline(text, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty() || parts[0][0] == '#')
            continue;
        ScriptedTouch touch;
        if (parts.size() != 4) {
            *why = where + "a touch is FRAME PHASE X Y";
            return false;
        }
        if (!wholeNumber(parts[0], &touch.frame) || touch.frame < 1 || touch.frame > maxFrame) {
            *why = where + "the frame is a whole number from 1 to " + std::to_string(maxFrame) + ", not '" + parts[0] +
                "'";
            return false;
        }
        if (touch.frame < lastFrame) {
            *why = where + "frame " + parts[0] + " comes before frame " + std::to_string(lastFrame);
            return false;
        }
        lastFrame = touch.frame;
        touch.phase = -1;
        for (int p = 0; p < 4; ++p)
            if (parts[1] == kPhases[p])
                touch.phase = p;
        if (touch.phase < 0) {
            *why = where + "the phase is began, moved, ended or cancelled, not '" + parts[1] + "'";
            return false;
        }
        if (!coordinate(parts[2], &touch.x) || !coordinate(parts[3], &touch.y)) {
            *why = where + "the point is two numbers of design points";
            return false;
        }
        touches->push_back(touch);
    }
    return true;
}

struct FrameDriver::Writer {
    explicit Writer(std::ostream& out)
        : lines(out)
    {
    }
    battletrace::Writer lines;
};

FrameDriver::FrameDriver(std::vector<ScriptedTouch> touches, const std::string& tracePath)
    : _touches(std::move(touches))
    , _tracePath(tracePath)
{
}

// The director's end drops the per-frame step with every other schedule.
FrameDriver::~FrameDriver() = default;

bool FrameDriver::open(std::string* why)
{
    if (_tracePath.empty())
        return true;
    _trace.open(_tracePath, std::ios::binary | std::ios::trunc);
    if (!_trace) {
        *why = _tracePath + ": " + std::strerror(errno);
        return false;
    }
    _writer.reset(new Writer(_trace));
    return true;
}

void FrameDriver::start()
{
    // Before the screens' own steps, so a touch of frame N is seen by frame N's ticks.
    e2d::Director::getInstance()->getScheduler()->schedulePerFrame([this](float) { step(); }, this, -1000, false);
}

void FrameDriver::step()
{
    ++_frame;
    e2d::GLView* view = e2d::Director::getInstance()->getOpenGLView();
    while (_next < _touches.size() && _touches[_next].frame <= _frame) {
        const ScriptedTouch& touch = _touches[_next++];
        if (!view)
            continue;
        intptr_t ids[] = {1};
        float xs[] = {touch.x * view->getScaleX() + view->getViewPortRect().origin.x};
        float ys[] = {
            (view->getDesignResolutionSize().height - touch.y) * view->getScaleY() + view->getViewPortRect().origin.y};
        switch (touch.phase) {
        case 0: view->handleTouchesBegin(1, ids, xs, ys); break;
        case 1: view->handleTouchesMove(1, ids, xs, ys); break;
        case 2: view->handleTouchesEnd(1, ids, xs, ys); break;
        default: view->handleTouchesCancel(1, ids, xs, ys); break;
        }
        if (_writer) {
            _writer->lines.setFrame(_frame, 0);
            _writer->lines.line("touch", {{"phase", kPhases[touch.phase]}, {"x", touch.x}, {"y", touch.y}});
        }
    }
    if (!_writer)
        return;
    _writer->lines.setFrame(_frame, 0);
    const std::string screens = screensShown();
    if (screens != _screens) {
        _screens = screens;
        _writer->lines.line("screen", {{"classes", screens}});
    }
    GameConfig* config = GameConfig::getInstance();
    const int now[3] = {config->getGameReadyState(), config->getGameLostConnectState(), config->getGameResultState()};
    if (!std::equal(now, now + 3, _seen)) {
        std::copy(now, now + 3, _seen);
        _writer->lines.line("online", {{"ready", now[0]}, {"lost", now[1]}, {"result", now[2]}});
    }
    _trace.flush();
}

} // namespace scriptedrun
