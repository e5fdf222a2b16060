/*
 * Plays a touch file into the running game and traces what changed, one step per frame.
 * readTouches() gives each touch the index of the "when" line it waits on. step() delivers the
 * touches that are due, has observe() read the game into an Observed, and tests the pending
 * condition on that same reading. Trace lines gather in _pending until flushTrace() hands them on.
 * The order is open(), start(), the frames, finish(); without a trace path no writer exists, and
 * the game is observed only while a touch waits.
 */
#include "ScriptedRun.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <typeinfo>
#include <unordered_map>

#include "2d/ActionManager.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "ServerRequestHandler.h"
#include "accounts/AccountAlert.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/BattleTrace.h"
#include "battle/BattleWatch.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "platform/CustomTextField.h"
#include "platform/GLSurfaceView.h"
#include "platform/GLView.h"
#include "shell/ScreenRegistry.h"
#include "skel/AnimationState.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/LayoutWatch.h"
#include "toolkit/SceneStateWatch.h"
#include "versus/CatchMonsterInfoDTO.h"
#include "versus/HudLayer_Battle_1P.h"

namespace scriptedrun {

namespace {

// The index is the phase number that readTouches() stores and deliver() switches on, so the order
// is fixed: "ended" is 2.
const char* const kPhases[] = {"began", "moved", "ended", "cancelled"};
const long kMaxTouchFileBytes = 1 << 20;
// A touch far outside the 1136 x 640 design space is a mistake in the file.
const float kMaxCoordinate = 100000.0f;

// Writes *out only on success. Leading zeros are fine: "007" gives 7.
bool wholeNumber(const std::string& word, long* out)
{
    // The empty test is needed because isDigits() accepts an empty word. Twelve digits stay far
    // below the top of a 64-bit long, so strtol cannot overflow there.
    if (word.empty() || word.size() > 12 || !isDigits(word))
        return false;
    *out = std::strtol(word.c_str(), nullptr, 10);
    return true;
}

bool coordinate(const std::string& word, float* out)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, hence the reset before
    // the call.
    errno = 0;
    const float value = std::strtof(word.c_str(), &end);
    // The parse must end at the terminator, which refuses "12px"; isfinite refuses the "nan" and
    // "inf" that strtof itself accepts.
    if (errno != 0 || !end || *end || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate)
        return false;
    *out = value;
    return true;
}

// What the trace asks of a node's class, found once per class: every frame walks the whole tree.
struct ClassFacts {
    std::string name;    // the class as the code names it
    bool screen = false; // a screen class of the scene files, or a battle field
    bool field = false;  // a battle field
};

// The returned reference stays good while the recursion in collectScreens() adds more classes,
// because an unordered_map does not move its elements when it grows. The node must not be null:
// typeid on a null pointer's target throws.
const ClassFacts& factsOf(const e2d::Node* node)
{
    // Keyed by the type's record: a class met through two libraries may be found twice, which
    // costs a second entry, never a wrong answer.
    static std::unordered_map<const std::type_info*, ClassFacts> known;
    const std::type_info* type = &typeid(*node);
    auto it = known.find(type);
    if (it != known.end())
        return it->second;
    ClassFacts facts;
    int status = 0;
    // The result is a malloc'ed string, or null on failure; then the raw type name is kept, and
    // free() accepts the null.
    char* plain = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    facts.name = status == 0 && plain ? plain : type->name();
    std::free(plain);
    facts.field = dynamic_cast<const GameScene*>(node) != nullptr;
    // A battle field counts as a screen without being looked up by name, so the loop below does
    // not run for it.
    facts.screen = facts.field;
    for (std::size_t i = 0; i < screens::screenClassCount() && !facts.screen; ++i)
        facts.screen = facts.name == screens::screenClassNames()[i];
    return known.emplace(type, std::move(facts)).first->second;
}

// The screens below the node, with the screens inside each in brackets; the battle fields among
// them, parents first, into fields.
void collectScreens(e2d::Node* node, std::string* out, std::vector<GameScene*>* fields)
{
    // The node itself is not listed, only what is below it.
    for (e2d::Node* child : node->getChildren()) {
        const ClassFacts& facts = factsOf(child);
        // Pushed before the recursion, which puts parents first. The static_cast rests on the
        // dynamic_cast made in factsOf().
        if (facts.field && fields)
            fields->push_back(static_cast<GameScene*>(child));
        // A plain node leaves no mark, and its screens join the caller's list. If A holds a plain
        // node with the screens B and C, the inner text of A is "B,C".
        if (!facts.screen) {
            collectScreens(child, out, fields);
            continue;
        }
        std::string inner;
        collectScreens(child, &inner, fields);
        if (!out->empty())
            *out += ',';
        *out += facts.name;
        if (!inner.empty())
            *out += '[' + inner + ']';
    }
}

// Whether nothing under the node moves by itself any more: no action runs (a timeline's, a
// fade's, a delay before a sparkle) and no skeleton plays a pass that ends.
bool stillUnder(e2d::Node* node)
{
    // No exception is made for an action that repeats for ever: while one runs on the node, it is
    // not still.
    if (node->getActionManager()->hasActions(node))
        return false;
    // Only track 0 is looked at. No track, a looping one, or one that has completed a pass counts
    // as still.
    if (auto* skeleton = dynamic_cast<skel::SkeletonAnimation*>(node))
        if (const skel::TrackEntry* track = skeleton->getCurrent(0);
            track && !track->loop && track->completedPasses == 0)
            return false;
    for (e2d::Node* child : node->getChildren())
        if (!stillUnder(child))
            return false;
    return true;
}

// Whether the screens of that class are shown and all still; false when none is shown.
bool screenSettled(e2d::Node* node, const std::string& name, bool* seen)
{
    // When no child matches, the answer is true with *seen left as it was, so the caller has to
    // test both. A match is not searched for the same name further down, since stillUnder()
    // already covers its whole subtree.
    for (e2d::Node* child : node->getChildren()) {
        if (factsOf(child).name == name) {
            *seen = true;
            if (!stillUnder(child))
                return false;
        } else if (!screenSettled(child, name, seen)) {
            return false;
        }
    }
    return true;
}

// holds() picks the value by position: 0 to 2 from online, 3 to 5 from session, 6 is caught.
// Reordering or adding a key means changing that choice too.
const char* const kStateKeys[] = {"ready", "lost", "result", "signedin", "friends", "actors", "caught"};
constexpr int kStateKeyCount = static_cast<int>(std::size(kStateKeys));

// The names of the screen listing, whole.
bool listsScreen(const std::string& screens, const std::string& name)
{
    // The name must not be empty, or the search would not move on. A "screen", "gone" or "settled"
    // condition from readTouches() carries a word of at least one character.
    size_t at = 0;
    while ((at = screens.find(name, at)) != std::string::npos) {
        const size_t end = at + name.size();
        const auto boundary = [&](size_t i) { return screens[i] == ',' || screens[i] == '[' || screens[i] == ']'; };
        // Looking for "Menu" in "MenuScene[Menu]", the hit at 0 is refused because an 'S' follows
        // it; the hit at 10 stands between brackets and counts.
        if ((at == 0 || boundary(at - 1)) && (end == screens.size() || boundary(end)))
            return true;
        at = end;
    }
    return false;
}

// A slot's count of caught monsters held by the field's online HUD; -1 without that HUD.
int heldInSlot(GameScene* field, int slot)
{
    auto* hud = dynamic_cast<HudLayer_Battle_1P*>(field->getHud());
    if (!hud)
        return -1;
    // A HUD without a record for the slot counts as 0 caught, which keeps -1 for a field without
    // that HUD.
    CatchMonsterInfoDTO* record = hud->catchRecord(slot);
    return record ? record->getMonsterCount() : 0;
}

} // namespace

// Fields are appended to the vector, which is not cleared first.
std::string screensShown(std::vector<GameScene*>* fields)
{
    e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene();
    std::string names;
    // Without a running scene the listing is empty, so a "gone" condition holds and a "screen"
    // condition does not.
    if (!scene)
        return names;
    // Every child of the scene is listed, a screen or not.
    for (e2d::Node* child : scene->getChildren()) {
        const ClassFacts& facts = factsOf(child);
        if (facts.field && fields)
            fields->push_back(static_cast<GameScene*>(child));
        std::string inner;
        collectScreens(child, &inner, fields);
        if (!names.empty())
            names += ',';
        names += facts.name;
        if (!inner.empty())
            names += '[' + inner + ']';
    }
    return names;
}

bool holds(const Condition& condition, const Observed& now)
{
    // One comparison serves both keys: for "gone" the right side is false, so the condition holds
    // when the class is not listed.
    if (condition.key == "screen" || condition.key == "gone")
        return listsScreen(now.screens, condition.screen) == (condition.key == "screen");
    // now.settled is empty while nothing has settled, so an empty class name must not be allowed
    // to match it.
    if (condition.key == "settled")
        return !condition.screen.empty() && now.settled == condition.screen;
    // "when caught 0" does not hold without the online HUD, because caught is then -1.
    for (int k = 0; k < kStateKeyCount; ++k)
        if (condition.key == kStateKeys[k])
            return (k < 3 ? now.online[k] : k < 6 ? now.session[k - 3] : now.caught) == condition.value;
    return false;
}

// Appends to *script line by line, so after a false it may hold the lines read before the bad one.
// O_NONBLOCK keeps the open from waiting on a named pipe, so that the regular-file test is
// reached.
bool readTouches(const std::string& path, long maxFrame, TouchScript* script, std::string* why)
{
    // A regular file within the limit, checked before reading: a device or a pipe would be read
    // without end, a folder as empty. What is read stops at the limit whatever the size said.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *why = path + ": " + std::strerror(errno);
        return false;
    }
    // Zeroed so that S_ISDIR reads a defined mode in the error message even when fstat() itself
    // failed.
    struct stat info { };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *why = path + ": " + (S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file");
        ::close(fd);
        return false;
    }
    std::string bytes;
    bool tooLarge = info.st_size > kMaxTouchFileBytes;
    char block[65536];
    while (!tooLarge) {
        const ssize_t n = ::read(fd, block, sizeof block);
        // A read cut short by a signal is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *why = path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(block, static_cast<size_t>(n));
        // Checked again after each block, since the file may grow after fstat(). At most one block
        // is read past the limit, and a file of exactly 1 MiB passes.
        tooLarge = bytes.size() > static_cast<size_t>(kMaxTouchFileBytes);
    }
    ::close(fd);
    if (tooLarge) {
        *why = path + ": larger than 1 MiB";
        return false;
    }
    std::istringstream text(bytes);
    std::string line;
    long number = 0;
    long lastFrame = 1;
    while (std::getline(text, line)) {
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++number;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty() || parts[0][0] == '#')
            continue;
        if (parts[0] == "when") {
            Condition condition;
            long value = 0;
            const bool screen =
                parts.size() == 3 && (parts[1] == "screen" || parts[1] == "gone" || parts[1] == "settled");
            // For a state key, the number is parsed only when the key matches, so value stays 0
            // for the screen conditions. "when ready 3" ends up as key "ready", value 3.
            bool known = screen;
            for (const char* key : kStateKeys)
                known = known || (parts.size() == 3 && parts[1] == key && wholeNumber(parts[2], &value));
            if (!known) {
                *why = where +
                    "a condition is 'when screen CLASS', 'when gone CLASS', 'when settled CLASS' or 'when KEY N' with "
                    "KEY ready, lost, result, signedin, friends, actors or caught";
                return false;
            }
            condition.key = parts[1];
            condition.value = static_cast<int>(value);
            condition.screen = screen ? parts[2] : std::string();
            script->conditions.push_back(condition);
            // Frame numbers start over after a "when" line: "1 began 10 10" may follow a touch of
            // frame 120 once a condition stands between them.
            lastFrame = 1;
            continue;
        }
        ScriptedTouch touch;
        // The index of the latest "when" line: -1 before the first one, 1 after two of them.
        touch.after = static_cast<int>(script->conditions.size()) - 1;
        const bool stop = parts.size() == 2 && parts[1] == "stop";
        const bool typed = parts.size() == 3 && parts[1] == "type";
        const bool wait = parts.size() == 3 && parts[1] == "wait";
        // The word count is settled first, so that parts[1] to parts[3] can be read below without
        // a further check.
        if (parts.size() != 4 && !stop && !typed && !wait) {
            *why = where + "a touch is FRAME PHASE X Y";
            return false;
        }
        if (!wholeNumber(parts[0], &touch.frame) || touch.frame < 1 || touch.frame > maxFrame) {
            *why = where + "the frame is a whole number from 1 to " + std::to_string(maxFrame) + ", not '" + parts[0] +
                "'";
            return false;
        }
        // Equal frames are allowed; such touches are delivered on the same frame, in file order.
        if (touch.frame < lastFrame) {
            *why = where + "frame " + parts[0] + " comes before frame " + std::to_string(lastFrame);
            return false;
        }
        lastFrame = touch.frame;
        // 4, 5 and 6 continue the numbering after kPhases. -1 marks a word still to be looked up
        // there, and it is refused if it stays -1.
        touch.phase = stop ? 4 : typed ? 5 : wait ? 6 : -1;
        if (typed)
            touch.text = parts[2];
        if (wait && (!wholeNumber(parts[2], &touch.seconds) || touch.seconds < 1 || touch.seconds > kMaxWaitSeconds)) {
            *why = where + "a wait is FRAME wait SECONDS, from 1 to " + std::to_string(kMaxWaitSeconds) + " seconds";
            return false;
        }
        for (int p = 0; p < 4 && touch.phase < 0; ++p)
            if (parts[1] == kPhases[p])
                touch.phase = p;
        if (touch.phase < 0) {
            *why = where + "the phase is began, moved, ended or cancelled, not '" + parts[1] + "'";
            return false;
        }
        // Only a real touch gets here with four words; the other kinds have no point and keep x
        // and y at 0.
        if (!stop && !typed && !wait && (!coordinate(parts[2], &touch.x) || !coordinate(parts[3], &touch.y))) {
            *why = where + "the point is two numbers of design points";
            return false;
        }
        script->touches.push_back(touch);
    }
    return true;
}

// An empty word passes too, so a caller that needs a digit has to test for it, as wholeNumber()
// does.
bool isDigits(const std::string& word) { return word.find_first_not_of("0123456789") == std::string::npos; }

bool waitsOnTheClock(const TouchScript& script)
{
    return std::any_of(
        script.touches.begin(), script.touches.end(), [](const ScriptedTouch& touch) { return touch.phase == 6; });
}

// The header only declares this type, so code that includes it does not need battletrace::Writer.
struct FrameDriver::Writer {
    explicit Writer(std::ostream& out)
        : lines(out)
    {
    }
    battletrace::Writer lines;
};

struct FrameDriver::Field {
    Field(GameScene* shown, const std::string& fieldName)
        : battle(shown)
        , watch(fieldName, true)
        , name(fieldName)
    {
    }
    // The reference held here keeps the battle alive while it is remembered, so a new field cannot
    // turn up at the same address and be taken for the old one in observeFields().
    e2d::RefPtr<GameScene> battle;
    BattleWatch watch;
    std::string name;
    // Starting from -1 makes the first reading of a field write a "state" line, with "from" at -1.
    int state = -1;
    // The online HUD's count of each catch slot, as last written.
    int held[HudLayer_Battle_1P::kCatchSlots] = {};
};

FrameDriver::FrameDriver(TouchScript script, const std::string& tracePath)
    : _script(std::move(script))
    , _tracePath(tracePath)
{
    // The two watches are made together; watchLayout() tests only the first and then uses both.
    if (layoutwatch::enabledByEnvironment()) {
        _layoutWatch = std::make_unique<layoutwatch::Watch>();
        _sceneStateWatch = std::make_unique<scenestate::Watch>();
    }
}

// The director's end drops the per-frame step with every other schedule.
FrameDriver::~FrameDriver() = default;

bool FrameDriver::open(std::string* why)
{
    // No path means no trace, which is no error: _output and _writer stay null, and the rest of
    // the class tests for that.
    if (_tracePath.empty())
        return true;
    // A named pipe that nobody reads would hold a plain open until someone does: the name is
    // opened without waiting, and such a pipe refused.
    const int fd = ::open(_tracePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        *why = _tracePath + ": " + (errno == ENXIO ? "a named pipe that nobody reads" : std::strerror(errno));
        return false;
    }
    // Kept non-blocking: a reader that falls behind holds the lines in memory, not the game.
    _output.reset(new TraceOutput(fd, _tracePath));
    // Covers a setQuitRequested() made before open(); a later one passes the function on itself.
    _output->setQuitRequested(_quitRequested);
    // _trace is built without a buffer and so starts in a failed state; giving it one clears that,
    // and lines can then be written.
    _trace.rdbuf(&_pending);
    _writer.reset(new Writer(_trace));
    return true;
}

void FrameDriver::setQuitRequested(std::function<bool()> quitRequested)
{
    _quitRequested = std::move(quitRequested);
    if (_output)
        _output->setQuitRequested(_quitRequested);
}

// A trace that cannot be written ends the run: what it was for is lost.
void FrameDriver::flushTrace()
{
    if (!_output)
        return;
    // A true here does not mean the bytes have reached the file: TraceOutput may keep a backlog
    // for a slow reader. It has its own copy of them, so _pending can be emptied whatever the
    // result.
    const bool written = _output->write(_pending.str());
    _pending.str(std::string());
    if (written)
        return;
    // Dropping the writer turns tracing off for the frames that may still run before the stop
    // takes effect. Callers must not use _writer after flushTrace() without testing it again.
    _traceError = _output->error();
    _writer.reset();
    if (_stop)
        _stop();
}

bool FrameDriver::finish()
{
    // True when no trace was asked for, false when an earlier write has already failed.
    if (!_output || !_traceError.empty())
        return _traceError.empty();
    flushTrace();
    // Unlike the writes during the run, this waits for the backlog to be taken completely and then
    // closes the file. It is meant to be called once, as a second call would find the file already
    // closed.
    if (_traceError.empty() && !_output->finish())
        _traceError = _output->error();
    _writer.reset();
    return _traceError.empty();
}

void FrameDriver::start(std::function<void()> stop, std::function<void(long)> wait)
{
    // Stored before the step is scheduled. Both callbacks may be empty; they are tested before
    // each call.
    _stop = std::move(stop);
    _wait = std::move(wait);
    // Before the screens' own steps, so a touch of frame N is seen by frame N's ticks.
    e2d::Director::getInstance()->getScheduler()->schedulePerFrame([this](float) { step(); }, this, -1000, false);
}

void FrameDriver::deliver(const ScriptedTouch& touch)
{
    // Written and flushed before the touch takes effect, so its line comes before the changes it
    // causes. A point is traced in design points, and typed text by its length only.
    if (_writer) {
        _writer->lines.setFrame(_frame, 0);
        if (touch.phase == 4)
            _writer->lines.line("stop", {});
        else if (touch.phase == 5)
            _writer->lines.line("type", {{"length", static_cast<int>(touch.text.size())}});
        else if (touch.phase == 6)
            _writer->lines.line("wait", {{"seconds", static_cast<int>(touch.seconds)}});
        else
            _writer->lines.line("touch", {{"phase", kPhases[touch.phase]}, {"x", touch.x}, {"y", touch.y}});
        flushTrace();
    }
    // If writing the "stop" line has just failed, flushTrace() has already called _stop, so the
    // callback can come twice.
    if (touch.phase == 4) {
        if (_stop)
            _stop();
        return;
    }
    if (touch.phase == 6) {
        if (_wait)
            _wait(touch.seconds);
        return;
    }
    // Without a view the touch is dropped, though its trace line has been written.
    e2d::GLView* view = e2d::Director::getInstance()->getOpenGLView();
    if (!view)
        return;
    if (touch.phase == 5) {
        // With no field holding the keyboard the text goes nowhere, and the run continues.
        e2d::GLSurfaceView* surface = view->getEAGLView();
        if (e2d::CustomTextField* field = surface ? surface->getTextFieldResponder() : nullptr)
            field->insertText(touch.text);
        return;
    }
    // The id is the same for all touches, so a move or an end belongs to the finger that began:
    // the script plays a single finger.
    intptr_t ids[] = {1};
    float xs[] = {touch.x * view->getScaleX() + view->getViewPortRect().origin.x};
    // The script's y runs up from the bottom and the view's runs down from the top, so it is
    // flipped before scaling. With a design height of 640, a scale of 2 and an origin of 10, y 100
    // becomes 540 * 2 + 10 = 1090.
    float ys[] = {
        (view->getDesignResolutionSize().height - touch.y) * view->getScaleY() + view->getViewPortRect().origin.y};
    switch (touch.phase) {
    case 0: view->handleTouchesBegin(1, ids, xs, ys); break;
    case 1: view->handleTouchesMove(1, ids, xs, ys); break;
    case 2: view->handleTouchesEnd(1, ids, xs, ys); break;
    default: view->handleTouchesCancel(1, ids, xs, ys); break;
    }
}

void FrameDriver::observe()
{
    Observed now;
    std::vector<GameScene*> fields;
    now.screens = screensShown(&fields);
    // Whether a screen has settled takes another walk of the tree, so it is worked out only for
    // the condition now pending.
    if (_condition >= 0 && static_cast<size_t>(_condition) < _script.conditions.size() &&
        _script.conditions[static_cast<size_t>(_condition)].key == "settled") {
        const std::string& name = _script.conditions[static_cast<size_t>(_condition)].screen;
        bool seen = false;
        e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene();
        if (scene && listsScreen(now.screens, name) && screenSettled(scene, name, &seen) && seen)
            now.settled = name;
    }
    if (auto* alert = dynamic_cast<AccountAlert*>(PresentedScreen::front()))
        now.notice = alert->message();
    GameConfig* config = GameConfig::getInstance();
    now.online[0] = config->getGameReadyState();
    now.online[1] = config->getGameLostConnectState();
    now.online[2] = config->getGameResultState();
    now.session[0] = config->getUserCenterLoginState();
    e2d::__Array* friends = config->getFriendInfoDtoArray();
    // A missing friend array reads as 0, so "when friends 0" holds then as well.
    now.session[1] = friends ? static_cast<int>(friends->count()) : 0;
    now.session[2] = RealtimeListenerHandler::getInstance()->getRoomActorCount();
    for (GameScene* field : fields)
        for (int slot = 1; slot <= HudLayer_Battle_1P::kCatchSlots; ++slot) {
            // The first field with the online HUD lifts the total from -1 to 0 before adding.
            // Slots holding 2 and 1 give 2, then 3; without such a HUD it stays -1.
            const int held = heldInSlot(field, slot);
            if (held >= 0)
                now.caught = std::max(now.caught, 0) + held;
        }
    // Each group is compared with the last frame's reading. That starts with no screens and with
    // -1 for the numbers, so the first frame writes what differs from those.
    if (_writer) {
        _writer->lines.setFrame(_frame, 0);
        if (now.screens != _seen.screens)
            _writer->lines.line("screen", {{"classes", now.screens}});
        // A notice that goes away writes nothing, but _seen forgets its words, so the same notice
        // shown again later gets a new line.
        if (now.notice != _seen.notice && !now.notice.empty())
            _writer->lines.line("notice", {{"words", now.notice}});
        if (!std::equal(now.online, now.online + 3, _seen.online))
            _writer->lines.line(
                "online", {{"ready", now.online[0]}, {"lost", now.online[1]}, {"result", now.online[2]}});
        if (!std::equal(now.session, now.session + 3, _seen.session))
            _writer->lines.line(
                "session", {{"signedin", now.session[0]}, {"friends", now.session[1]}, {"actors", now.session[2]}});
        observeFields(fields);
        watchLayout(now);
        flushTrace();
    }
    // Comes after the comparisons above, and also runs without a writer, because step() tests the
    // conditions on _seen.
    _seen = now;
}

// Needs _writer, which observe() has tested before calling.
void FrameDriver::watchLayout(const Observed& now)
{
    if (!_layoutWatch)
        return;
    e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene();
    // A scene's leftovers are reported as the layout's faults: every watched run fails on them.
    std::vector<std::string> found =
        _sceneStateWatch->atFrame(scene, UserData::getInstance()->getGameMusicVolume() > 0.0f);
    for (std::string& fault : _layoutWatch->atFrame(_frame, scene))
        found.push_back(std::move(fault));
    for (const std::string& fault : found) {
        e2d::log("layout watch: %s", fault.c_str());
        _writer->lines.line("layout", {{"fault", fault}, {"screens", now.screens}});
    }
}

void FrameDriver::observeFields(const std::vector<GameScene*>& shown)
{
    // Rebuilt each frame in the order shown. Records of fields no longer shown are left in the old
    // list and released with it, so a field that comes back starts afresh from state -1.
    std::vector<std::unique_ptr<Field>> fields;
    for (GameScene* battle : shown) {
        // Records already moved to the new list leave a null behind, hence the test of the pointer
        // before it is used.
        auto known = std::find_if(_fields.begin(), _fields.end(),
            [&](const std::unique_ptr<Field>& field) { return field && field->battle.get() == battle; });
        fields.push_back(
            known != _fields.end() ? std::move(*known) : std::make_unique<Field>(battle, factsOf(battle).name));
        Field& field = *fields.back();
        // Lines of a field carry its own battle time; the lines above in observe() carry 0.
        _writer->lines.setFrame(_frame, battle->getBattleTime());
        if (battle->getGameState() != field.state) {
            _writer->lines.line(
                "state", {{"field", field.name}, {"from", field.state}, {"to", battle->getGameState()}});
            field.state = battle->getGameState();
        }
        field.watch.observe(battle, _writer->lines);
        // A count rises by a catch and falls only by a send.
        for (int slot = 1; slot <= HudLayer_Battle_1P::kCatchSlots; ++slot) {
            const int held = heldInSlot(battle, slot);
            int& before = field.held[slot - 1];
            // Without the HUD the last count is kept, so a HUD that comes back with the same count
            // writes nothing.
            if (held < 0 || held == before)
                continue;
            // One line per change, with the new total: going from 1 to 3 in a frame is a single
            // "catch" with count 3.
            _writer->lines.line(held > before ? "catch" : "send",
                {{"field", field.name}, {"slot", slot}, {"id", HudLayer_Battle_1P::slotMonsterId(slot)},
                    {"count", held}});
            before = held;
        }
    }
    _fields = std::move(fields);
}

void FrameDriver::step()
{
    // The first step is frame 1, the lowest frame a touch can name.
    ++_frame;
    const std::vector<ScriptedTouch>& touches = _script.touches;
    // A touch waits until every condition before it has held, one after the other.
    auto waiting = [&] { return _next < touches.size() && _condition <= touches[_next].after; };
    // _condition is also the number of conditions that have held, so a touch is free once it
    // exceeds the touch's index. If the condition held on frame 120, _base is 120 and a touch of
    // frame 1 goes out on frame 121.
    while (_next < touches.size() && !waiting() && _base + touches[_next].frame <= _frame)
        deliver(touches[_next++]);
    // Without a trace, the game is read only for the sake of a waiting condition. Conditions after
    // the last touch are therefore not tested.
    if (!_writer && !waiting())
        return;
    observe();
    if (!waiting())
        return;
    // Several conditions may pass on one reading. A "settled" one reached after a condition of
    // another kind waits for the next frame, as observe() works it out only when it is pending.
    // The index stays in range because waiting() bounds it by the touch's own.
    while (waiting() && holds(_script.conditions[static_cast<size_t>(_condition)], _seen))
        ++_condition;
    // The count restarts only when the last condition before the next touch has held, not at each
    // one on the way.
    if (!waiting())
        _base = _frame;
}

} // namespace scriptedrun
