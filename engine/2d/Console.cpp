/*
 * Builds the table of console commands and carries them out through the hooks, answering on the
 * descriptor passed to each callback. A callback parses its arguments on the calling thread; much
 * of the engine work is then posted through onMainThread() and runs after the callback has
 * returned. Posted work that replies therefore needs the descriptor to be still open, and all
 * posted work needs the console to be still alive. Log lines take a separate path: log() queues
 * them under a mutex and takePendingLines() hands them over.
 */
#include "2d/Console.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "2d/Node.h"
#include "base/Scheduler.h"
#include "base/Version.h"
#include "platform/linux/FileDoor.h"

namespace e2d {

namespace {

const char kPrompt[] = "> ";
const char kListingHead[] = "\nAvailable commands:\n";
const char kDirectorHelp[] =
    "available director directives:\n"
    "\tpause, pause all scheduled timers, the draw rate will be 4 FPS to reduce CPU consumption\n"
    "\tend, exit this app.\n"
    "\tresume, resume all scheduled timers\n"
    "\tstop, Stops the animation. Nothing will be drawn.\n"
    "\tstart, Restart the animation again, Call this function only if [director stop] was called earlier\n";
const char kTouchHelp[] =
    "available touch directives:\n"
    "\ttap x y: simulate touch tap at (x,y)\n"
    "\tswipe x1 y1 x2 y2: simulate touch swipe from (x1,y1) to (x2,y2).\n";
const char kTouchInvalid[] = "touch: invalid arguments.\n";
const char kInvalidFileName[] = "upload: invalid file name!\n";
const char kCannotCreateFile[] = "can't create file!\n";
// Used as a format string by the fileutils and texture commands, so it must keep exactly one %s.
const char kUnsupportedFlush[] = "Unsupported argument: '%s'. Supported arguments: 'flush' or nothing";

// Clients may be gone: never let a send raise SIGPIPE.
void sendBytes(int fd, const char* data, size_t len)
{
    // A negative descriptor turns replies into no-ops, so a command can run without a client.
    if (fd < 0 || len == 0) return;
    ::send(fd, data, len, MSG_NOSIGNAL);
}

// Sends a static text with its terminating zero.
void sendWithTerminator(int fd, const char* text)
{
    // The added 1 covers the zero byte: "> " goes out as three bytes.
    sendBytes(fd, text, strlen(text) + 1);
}

void sendWithoutTerminator(int fd, const char* text)
{
    sendBytes(fd, text, strlen(text));
}

} // namespace

void mydprintf(int sock, const char* format, ...)
{
    va_list args;
    char buf[16386];
    va_start(args, format);
    int n = vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    // Only failure is read from n. For text that was cut to fit, n is the length it would have
    // had, more than buf holds, so the length to send is measured from buf itself.
    if (n < 0) return;
    sendWithoutTerminator(sock, buf);
}

void sendPrompt(int fd)
{
    sendWithTerminator(fd, kPrompt);
}

// The total starts at 1 for the node itself. A scene with two children, one of which has a child
// of its own, gives 1 + 1 + 2 = 4; that grandchild is printed at level 2, after "--".
int printSceneGraph(int fd, Node* node, int level)
{
    int total = 1;
    for (int i = 0; i < level; ++i) sendBytes(fd, "-", 1);
    mydprintf(fd, " %s\n", node->getDescription().c_str());
    for (Node* child : node->getChildren()) {
        total += printSceneGraph(fd, child, level + 1);
    }
    return total;
}

// Two delimiters in a row produce an empty piece: "tap  10 20" with a double space gives four
// pieces, which commandTouch() then refuses. An empty text gives no pieces at all.
std::vector<std::string> split(const std::string& s, char delim)
{
    std::vector<std::string> elems;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, delim)) elems.push_back(item);
    return elems;
}

// Reaching the end of the text is what proves nothing was left over: "1.5" passes, while "1.5x"
// stops at the x before the end. An empty text fails because no number could be read.
bool isFloat(const std::string& myString)
{
    std::istringstream iss(myString);
    float f;
    iss >> std::noskipws >> f;
    return iss.eof() && !iss.fail();
}

Console::Console() : Console(engineHooks()) {}

// The callbacks capture this and look at a hook only when a command runs, testing it before the
// call, so a partly filled Hooks is accepted.
Console::Console(const Hooks& hooks)
    : _hooks(hooks)
    , _running(false)
    , _endThread(false)
    , _sendDebugStrings(false)
    , _touchId(0)
{
    // An fd_set has indeterminate contents until it is cleared, and commandExit() modifies this
    // one.
    FD_ZERO(&_read_set);

    addCommand({"config", "Print the Configuration object", [this](int fd, const std::string&) {
        // The prompt is sent from inside the posted function so that it follows the text; sent
        // from the callback, it could arrive first.
        onMainThread([this, fd] {
            std::string info = _hooks.configurationInfo ? _hooks.configurationInfo() : std::string();
            mydprintf(fd, "%s", info.c_str());
            sendPrompt(fd);
        });
    }});
    addCommand({"debugmsg", "Whether or not to forward the debug messages on the console. Args: [on | off]",
                [this](int fd, const std::string& args) {
        // Anything else, an empty argument included, reports the current state instead of changing
        // it.
        if (args == "on" || args == "off") {
            setForwardingLog(args == "on");
        } else {
            mydprintf(fd, "Debug message is: %s\n", isForwardingLog() ? "on" : "off");
        }
    }});
    addCommand({"exit", "Close connection to the console",
                [this](int fd, const std::string& args) { commandExit(fd, args); }});
    addCommand({"fileutils", "Flush or print the FileUtils info. Args: [flush | ] ",
                [this](int fd, const std::string& args) {
        if (args == "flush") {
            if (_hooks.purgeFileUtilsCache) _hooks.purgeFileUtilsCache();
        } else if (args.empty()) {
            onMainThread([this, fd] { printFileUtils(fd); });
        } else {
            mydprintf(fd, kUnsupportedFlush, args.c_str());
        }
    }});
    addCommand({"fps", "Turn on / off the FPS. Args: [on | off] ", [this](int fd, const std::string& args) {
        if (args == "on" || args == "off") {
            // The choice is copied out of args, because args is a reference that need not outlive
            // this callback while the posted function runs later.
            bool on = args == "on";
            onMainThread([this, on] {
                if (_hooks.setDisplayStats) _hooks.setDisplayStats(on);
            });
        } else {
            bool shown = _hooks.isDisplayStats ? _hooks.isDisplayStats() : false;
            mydprintf(fd, "FPS is: %s\n", shown ? "on" : "off");
        }
    }});
    addCommand({"help", "Print this message",
                [this](int fd, const std::string& args) { commandHelp(fd, args); }});
    addCommand({"projection", "Change or print the current projection. Args: [2d | 3d]",
                [this](int fd, const std::string& args) {
        if (args == "2d" || args == "3d") {
            int projection = args == "2d" ? 0 : 1;
            onMainThread([this, projection] {
                if (_hooks.setProjection) _hooks.setProjection(projection);
            });
        } else if (args.empty()) {
            // Without the hook, -1 matches none of the known values and is reported as "unknown".
            int projection = _hooks.getProjection ? _hooks.getProjection() : -1;
            const char* name = "unknown";
            if (projection == 0) name = "2d";
            else if (projection == 1) name = "3d";
            else if (projection == 2) name = "custom";
            mydprintf(fd, "Current projection: %s\n", name);
        } else {
            mydprintf(fd, "Unsupported argument: '%s'. Supported arguments: '2d' or '3d'\n", args.c_str());
        }
    }});
    addCommand({"resolution", "Change or print the window resolution. Args: [width height resolution_policy | ]",
                [this](int fd, const std::string& args) { commandResolution(fd, args); }});
    addCommand({"scenegraph", "Print the scene graph", [this](int fd, const std::string&) {
        onMainThread([this, fd] { printSceneGraphBoot(fd); });
    }});
    addCommand({"texture", "Flush or print the TextureCache info. Args: [flush | ] ",
                [this](int fd, const std::string& args) {
        if (args == "flush") {
            onMainThread([this] {
                if (_hooks.removeAllTextures) _hooks.removeAllTextures();
            });
        } else if (args.empty()) {
            onMainThread([this, fd] {
                std::string info = _hooks.cachedTextureInfo ? _hooks.cachedTextureInfo() : std::string();
                mydprintf(fd, "%s", info.c_str());
                sendPrompt(fd);
            });
        } else {
            mydprintf(fd, kUnsupportedFlush, args.c_str());
        }
    }});
    addCommand({"director", "director commands, type -h or [director help] to list supported directives",
                [this](int fd, const std::string& args) { commandDirector(fd, args); }});
    addCommand({"touch", "simulate touch event via console, type -h or [touch help] to list supported directives",
                [this](int fd, const std::string& args) { commandTouch(fd, args); }});
    // The argument text is ignored: commandUpload() reads the file name and the data from the
    // socket itself.
    addCommand({"upload", "upload file. Args: [filename base64_encoded_data]",
                [this](int fd, const std::string&) { commandUpload(fd); }});
    addCommand({"version", "print version string ", [](int fd, const std::string&) {
        mydprintf(fd, "%s\n", e2dVersion());
    }});

    // Taken once, at construction. Uploads keep using this path even if the hook later returns
    // another, whereas printFileUtils() asks the hook again.
    _writablePath = _hooks.writablePath ? _hooks.writablePath() : std::string();
}

Console::~Console()
{
    if (_running) {
        _endThread = true;
        if (_thread.joinable()) _thread.join();
    }
}

// A second command with the same name replaces the first.
void Console::addCommand(const Command& cmd)
{
    _commands[cmd.name] = cmd;
}

// With no scheduler the work is dropped, so commands that answer from a posted function then send
// nothing.
void Console::onMainThread(const std::function<void()>& fn)
{
    Scheduler* scheduler = _hooks.scheduler ? _hooks.scheduler() : nullptr;
    if (scheduler) scheduler->performFunctionInMainThread(fn);
}

// The flag is tested under the lock that setForwardingLog() takes, so no line is added once
// turning forwarding off has returned. A null pointer is queued as an empty line.
void Console::log(const char* buf)
{
    std::lock_guard<std::mutex> lock(_DebugStringsMutex);
    if (_sendDebugStrings) _DebugStrings.push_back(buf ? buf : "");
}

bool Console::isForwardingLog() const
{
    std::lock_guard<std::mutex> lock(_DebugStringsMutex);
    return _sendDebugStrings;
}

// Turning forwarding off leaves lines already queued in place until takePendingLines() collects
// them.
void Console::setForwardingLog(bool on)
{
    std::lock_guard<std::mutex> lock(_DebugStringsMutex);
    _sendDebugStrings = on;
}

std::vector<std::string> Console::takePendingLines()
{
    std::lock_guard<std::mutex> lock(_DebugStringsMutex);
    std::vector<std::string> out;
    // Swapping keeps the lock short: threads that log do not wait while the caller sends the
    // lines.
    out.swap(_DebugStrings);
    return out;
}

void Console::commandHelp(int fd, const std::string&)
{
    sendWithTerminator(fd, kListingHead);
    for (const auto& kv : _commands) {
        const Command& cmd = kv.second;
        mydprintf(fd, "\t%s", cmd.name.c_str());
        // Lines up the help texts at column 32 with tab stops of 8. The name starts at column 8,
        // so "fps" needs 3 - 0 = 3 tabs (16, 24, 32) and "scenegraph", ending at column 18, needs
        // 3 - 1 = 2 (24, 32). Names of 24 characters or more get no tab.
        int tabs = 3 - static_cast<int>(cmd.name.length() / 8);
        for (int i = 0; i < tabs; ++i) mydprintf(fd, "\t");
        mydprintf(fd, "%s\n", cmd.help.c_str());
    }
}

// The descriptor leaves the set and the list before it is closed, because the system may give the
// same number to the next file or socket opened, and a stale entry would then refer to that one.
void Console::commandExit(int fd, const std::string&)
{
    FD_CLR(fd, &_read_set);
    for (auto it = _fds.begin(); it != _fds.end(); ++it) {
        if (*it == fd) {
            _fds.erase(it);
            break;
        }
    }
    ::close(fd);
}

void Console::commandResolution(int fd, const std::string& args)
{
    if (!args.empty()) {
        // Numbers that are not given stay 0: "960 640" posts width 960, height 640 and policy 0.
        int width = 0, height = 0, policy = 0;
        std::istringstream ss(args);
        ss >> width >> height >> policy;
        onMainThread([this, width, height, policy] {
            if (_hooks.setDesignResolutionSize) _hooks.setDesignResolutionSize(width, height, policy);
        });
        return;
    }
    if (!_hooks.windowInfo) return;
    WindowInfo info = _hooks.windowInfo();
    // %d requires an int, hence the casts, which cut off any fraction: 640.5 would print as 640.
    mydprintf(fd,
              "Window Size:\n"
              "\t%d x %d (points)\n"
              "\t%d x %d (pixels)\n"
              "\t%d x %d (design resolution)\n"
              "Resolution Policy: %d\n"
              "Visible Rect:\n"
              "\torigin: %d x %d\n"
              "\tsize: %d x %d\n",
              static_cast<int>(info.winSizeInPoints.width), static_cast<int>(info.winSizeInPoints.height),
              static_cast<int>(info.winSizeInPixels.width), static_cast<int>(info.winSizeInPixels.height),
              static_cast<int>(info.designResolution.width), static_cast<int>(info.designResolution.height),
              info.resolutionPolicy,
              static_cast<int>(info.visibleRect.origin.x), static_cast<int>(info.visibleRect.origin.y),
              static_cast<int>(info.visibleRect.size.width), static_cast<int>(info.visibleRect.size.height));
}

// pause and stop are posted to the main thread, while resume, start and end call their hooks
// directly on the calling thread and so work without a scheduler. An unknown directive is ignored
// without a reply.
void Console::commandDirector(int fd, const std::string& args)
{
    if (args == "help" || args == "-h") {
        sendWithoutTerminator(fd, kDirectorHelp);
    } else if (args == "pause") {
        onMainThread([this] {
            if (_hooks.pauseDirector) _hooks.pauseDirector();
        });
    } else if (args == "resume") {
        if (_hooks.resumeDirector) _hooks.resumeDirector();
    } else if (args == "stop") {
        onMainThread([this] {
            if (_hooks.stopAnimation) _hooks.stopAnimation();
        });
    } else if (args == "start") {
        if (_hooks.startAnimation) _hooks.startAnimation();
    } else if (args == "end") {
        if (_hooks.endDirector) _hooks.endDirector();
    }
}

void Console::commandTouch(int fd, const std::string& args)
{
    if (args == "help" || args == "-h") {
        sendWithoutTerminator(fd, kTouchHelp);
        return;
    }

    std::vector<std::string> argv = split(args, ' ');
    // Empty arguments split into no pieces, and argv[0] below must not be read then.
    if (argv.empty()) return;

    if (argv[0] == "tap") {
        // The count includes the word "tap" itself. It is tested first, so that argv[1] and
        // argv[2] are read only when they exist.
        if (argv.size() == 3 && isFloat(argv[1]) && isFloat(argv[2])) {
            float x = static_cast<float>(utils::atof(argv[1].c_str()));
            float y = static_cast<float>(utils::atof(argv[2].c_str()));
            srand(static_cast<unsigned>(time(nullptr)));
            _touchId = rand();
            // The posted functions get their own copy of the id; reading _touchId later could pick
            // up the id of a newer touch.
            int id = _touchId;
            // Begin and end share one posted function, so no other posted work can come between
            // them.
            onMainThread([this, id, x, y] {
                if (_hooks.touchBegin) _hooks.touchBegin(id, x, y);
                if (_hooks.touchEnd) _hooks.touchEnd(id, x, y);
            });
        } else {
            sendWithoutTerminator(fd, kTouchInvalid);
        }
        return;
    }

    if (argv[0] == "swipe") {
        if (argv.size() == 5 && isFloat(argv[1]) && isFloat(argv[2]) && isFloat(argv[3]) && isFloat(argv[4])) {
            float x1 = static_cast<float>(utils::atof(argv[1].c_str()));
            float y1 = static_cast<float>(utils::atof(argv[2].c_str()));
            float x2 = static_cast<float>(utils::atof(argv[3].c_str()));
            float y2 = static_cast<float>(utils::atof(argv[4].c_str()));
            srand(static_cast<unsigned>(time(nullptr)));
            _touchId = rand();
            int id = _touchId;

            // A swipe is posted as a begin, a series of moves and an end, each a function of its
            // own, so it depends on the scheduler running them in the order they were posted.
            onMainThread([this, id, x1, y1] {
                if (_hooks.touchBegin) _hooks.touchBegin(id, x1, y1);
            });

            float dx = std::abs(x1 - x2);
            float dy = std::abs(y1 - y2);
            float x = x1;
            float y = y1;
            // The point is passed by value, so each posted move keeps its own position while x and
            // y go on changing in the loops.
            auto queueMove = [this, id](float mx, float my) {
                onMainThread([this, id, mx, my] {
                    if (_hooks.touchMove) _hooks.touchMove(id, mx, my);
                });
            };
            // The longer axis sets the pace, one unit per move, until no more than one unit of it
            // is left for the end event. From (0,0) to (3,0) dx runs 3, 2, 1, giving moves at
            // (1,0) and (2,0) and the end at (3,0). Equal distances take the other branch, and a
            // swipe of no length has no moves. The divisor is above 1 inside either loop, so it is
            // never zero.
            if (dx > dy) {
                while (dx > 1) {
                    if (x1 < x2) x += 1;
                    if (x1 > x2) x -= 1;
                    if (y1 < y2) y += dy / dx;
                    if (y1 > y2) y -= dy / dx;
                    queueMove(x, y);
                    dx -= 1;
                }
            } else {
                while (dy > 1) {
                    if (x1 < x2) x += dx / dy;
                    if (x1 > x2) x -= dx / dy;
                    if (y1 < y2) y += 1;
                    if (y1 > y2) y -= 1;
                    queueMove(x, y);
                    dy -= 1;
                }
            }

            onMainThread([this, id, x2, y2] {
                if (_hooks.touchEnd) _hooks.touchEnd(id, x2, y2);
            });
        } else {
            sendWithoutTerminator(fd, kTouchInvalid);
        }
    }
}

// The count leaves out the newline that was stored: "ab\n" fills three bytes and returns 2. A
// connection closed partway returns 0 even if some bytes are already in the buffer.
ssize_t Console::readBytes(int fd, char* buffer, size_t maxlen, bool* more)
{
    *more = false;
    size_t n;
    for (n = 0; n < maxlen; ++n) {
        char c;
        ssize_t rc = ::recv(fd, &c, 1, 0);
        if (rc == 1) {
            *buffer++ = c;
            if (c == '\n') break;
        } else if (rc == 0) {
            return 0;
        } else if (errno == EINTR) {
            // At n = 0 the unsigned counter wraps around, which is defined for size_t, and the
            // loop's ++n brings it back to 0.
            --n;  // read the same position again
            continue;
        } else {
            return -1;
        }
    }
    // Only a read without a newline gets this far with n equal to maxlen. With maxlen 4, "abcd"
    // returns 4 and sets *more, while "abc\n" returns 3 and leaves it false.
    if (n == maxlen) *more = true;
    return static_cast<ssize_t>(n);
}

// Works in two phases on one stream: the name is read byte by byte up to the first space, so no
// data is consumed with it, and the rest is taken in groups of four characters and decoded group
// by group. The file is therefore written as data arrives, without holding the upload in memory.
void Console::commandUpload(int fd)
{
    static const char invalidChars[] = ":/\\?%*<>\"|\r\n\t";

    char buf[512] = {0};
    char* ptr = buf;
    // The last byte of buf is kept for the closing zero, so a name has at most 511 characters.
    for (size_t n = 0; n < sizeof(buf) - 1; ++n) {
        char c;
        ssize_t rc = ::recv(fd, &c, 1, 0);
        if (rc == 1) {
            // strchr also finds the terminator of its list, so a zero byte in the name is refused
            // as well.
            if (strchr(invalidChars, c) != nullptr) {
                sendWithTerminator(fd, kInvalidFileName);
                return;
            }
            if (c == ' ') break;
            *ptr++ = c;
        } else if (rc == 0) {
            break;
        } else if (errno == EINTR) {
            --n;
            continue;
        } else {
            break;
        }
    }
    *ptr = '\0';

    std::string filepath = _writablePath + std::string(buf);
    // The writable path is the game's data folder: its files go through the door.
    std::string why;
    // O_TRUNC empties an existing file of the same name, so an upload replaces it instead of
    // adding to it.
    const int out =
        linuxplatform::FileDoor::openMakingWay(filepath, O_WRONLY | O_CREAT | O_TRUNC, 0644, "console", &why);
    FILE* fp = out < 0 ? nullptr : fdopen(out, "wb");
    if (!fp) {
        // If fdopen fails, the descriptor still belongs to this function and must be closed here.
        // Once it succeeds, the stream owns the descriptor and fclose() releases both.
        if (out >= 0)
            ::close(out);
        sendWithTerminator(fd, kCannotCreateFile);
        return;
    }

    while (true) {
        char data[4];
        for (char& ch : data) ch = '=';
        bool more = false;
        ssize_t got = readBytes(fd, data, 4, &more);
        // Only a full group goes on: a newline, a closed connection or an error yields some other
        // value and ends the upload. A full group such as "TWFu" decodes to the three bytes "Man".
        if (got != 4) break;
        // Starting from null keeps the free() below harmless when the hook is unset or hands back
        // no buffer. Each group has its own buffer, released before the next is read.
        unsigned char* decoded = nullptr;
        int len = _hooks.base64Decode
                      ? _hooks.base64Decode(reinterpret_cast<unsigned char*>(data), 4, &decoded)
                      : 0;
        if (len > 0 && decoded) fwrite(decoded, 1, static_cast<size_t>(len), fp);
        free(decoded);
    }
    fclose(fp);
}

// Every heading is sent even when its hook is unset, which leaves that section empty. The prompt
// comes last because this runs as posted work, after the command's callback has returned.
void Console::printFileUtils(int fd)
{
    mydprintf(fd, "\nSearch Paths:\n");
    if (_hooks.searchPaths) {
        for (const auto& path : _hooks.searchPaths()) mydprintf(fd, "%s\n", path.c_str());
    }
    mydprintf(fd, "\nResolution Order:\n");
    if (_hooks.resolutionOrder) {
        for (const auto& dir : _hooks.resolutionOrder()) mydprintf(fd, "%s\n", dir.c_str());
    }
    mydprintf(fd, "\nWriteble Path:\n");
    std::string writable = _hooks.writablePath ? _hooks.writablePath() : _writablePath;
    mydprintf(fd, "%s\n", writable.c_str());
    mydprintf(fd, "\nFull Path Cache:\n");
    if (_hooks.fullPathCache) {
        for (const auto& entry : _hooks.fullPathCache()) {
            mydprintf(fd, "%s -> %s\n", entry.first.c_str(), entry.second.c_str());
        }
    }
    sendPrompt(fd);
}

// Reached through onMainThread(), so the tree is walked on the thread that runs the scheduler's
// work. Without a running scene the total is reported as 0.
void Console::printSceneGraphBoot(int fd)
{
    sendBytes(fd, "\n", 1);
    Node* scene = _hooks.runningScene ? _hooks.runningScene() : nullptr;
    int total = scene ? printSceneGraph(fd, scene, 0) : 0;
    mydprintf(fd, "Total Nodes: %d\n", total);
    sendPrompt(fd);
}

} // namespace e2d
