#pragma once
// The developer console: a table of named text commands that inspect or steer the running
// engine and answer on the client's socket. There is no transport: nothing listens, accepts
// or parses command lines, so commands run only when something calls them, and log
// forwarding stays off until "debugmsg on".
//
// The console reaches the director, file utility, texture cache, GL view and configuration
// only through Hooks, which the director fills when it creates the console; a command whose
// hook is unset does nothing for that part.
#include <sys/select.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/Ref.h"
#include "math/Rect.h"

namespace e2d {

class Node;
class Scheduler;

class Console : public Ref, public LogSink {
public:
    struct Command {
        std::string name;
        std::string help;
        std::function<void(int fd, const std::string& args)> callback;
    };

    // The window report of an empty "resolution" command.
    struct WindowInfo {
        Size winSizeInPoints;
        Size winSizeInPixels;
        Size designResolution;
        int resolutionPolicy = 0;
        Rect visibleRect;
    };

    struct Hooks {
        // Work "on the main thread" goes to this scheduler's performFunctionInMainThread.
        std::function<Scheduler*()> scheduler;
        // Configuration::getInfo as text.
        std::function<std::string()> configurationInfo;
        // File utility.
        std::function<std::string()> writablePath;
        std::function<void()> purgeFileUtilsCache;
        std::function<std::vector<std::string>()> searchPaths;
        std::function<std::vector<std::string>()> resolutionOrder;
        std::function<std::vector<std::pair<std::string, std::string>>()> fullPathCache;
        // Base64 decoding: decoded length, output buffer released with free.
        std::function<int(const unsigned char* in, unsigned int inLength, unsigned char** out)> base64Decode;
        // Director.
        std::function<bool()> isDisplayStats;
        std::function<void(bool)> setDisplayStats;
        std::function<int()> getProjection;  // 0 2D, 1 3D, 2 custom
        std::function<void(int)> setProjection;
        std::function<Node*()> runningScene;
        std::function<void()> pauseDirector;
        std::function<void()> resumeDirector;
        std::function<void()> stopAnimation;
        std::function<void()> startAnimation;
        std::function<void()> endDirector;
        // GL view.
        std::function<WindowInfo()> windowInfo;
        std::function<void(int width, int height, int policy)> setDesignResolutionSize;
        std::function<void(int id, float x, float y)> touchBegin;
        std::function<void(int id, float x, float y)> touchMove;
        std::function<void(int id, float x, float y)> touchEnd;
        // Texture cache.
        std::function<void()> removeAllTextures;
        std::function<std::string()> cachedTextureInfo;
    };

    // Wired to the engine's services (engineHooks).
    Console();
    explicit Console(const Hooks& hooks);

    // Hooks that reach the director, file utility, GL view, texture cache and configuration as
    // they are when a command runs.
    static Hooks engineHooks();
    virtual ~Console();

    // Queues a copy of the line for the clients while forwarding is on. Any thread.
    void log(const char* buf) override;

    bool isForwardingLog() const;
    void setForwardingLog(bool on);
    // The queued lines, oldest first; the queue is emptied.
    std::vector<std::string> takePendingLines();

    // The command table, ordered by name.
    const std::map<std::string, Command>& getCommands() const { return _commands; }
    const std::string& getWritablePath() const { return _writablePath; }

    // Reads up to maxlen bytes one at a time; a newline is stored and ends the read (the
    // count before it is returned). 0 on a closed connection, -1 on an error; *more is set
    // when maxlen was reached.
    ssize_t readBytes(int fd, char* buffer, size_t maxlen, bool* more);
    // Reads "name " then Base64 groups from the socket into the writable path.
    void commandUpload(int fd);

private:
    void addCommand(const Command& cmd);
    void onMainThread(const std::function<void()>& fn);
    void commandHelp(int fd, const std::string& args);
    void commandExit(int fd, const std::string& args);
    void commandTouch(int fd, const std::string& args);
    void commandResolution(int fd, const std::string& args);
    void commandDirector(int fd, const std::string& args);
    void printFileUtils(int fd);
    void printSceneGraphBoot(int fd);

    Hooks _hooks;

    std::vector<int> _fds;
    std::thread _thread;
    fd_set _read_set;
    bool _running;
    bool _endThread;
    std::string _writablePath;
    std::map<std::string, Command> _commands;

    mutable std::mutex _DebugStringsMutex;
    bool _sendDebugStrings;
    std::vector<std::string> _DebugStrings;

    int _touchId;
};

// Formats (at most 16385 characters) and sends the text without its terminating zero.
void mydprintf(int sock, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Sends the prompt "> " with its terminating zero.
void sendPrompt(int fd);
// level x "-", the node's description, then each child one level deeper; the node count.
int printSceneGraph(int fd, Node* node, int level);
// The pieces between delimiters; a trailing empty piece is not produced.
std::vector<std::string> split(const std::string& s, char delim);
// The whole text reads as a float, with no leading white space and nothing left over.
bool isFloat(const std::string& myString);

} // namespace e2d
