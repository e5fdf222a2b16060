/*
 * Runs a test's programs as child processes, exchanges lines with them over pipes, and reads
 * values out of the trace files they write. start() gives the child the write end of a watch pipe,
 * which hangs up when the child ends; running() and wait() poll that pipe. wait() alone reaps the
 * child, and it keeps the status for later calls. waitForLines() joins both halves: it rereads a
 * file until a condition holds, the writer ends or time runs out. The field readers search one
 * line as text, without a JSON parser.
 */
#include "ProcessSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

extern char** environ;

namespace twoprocess {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as "wait for ever".
int msLeft(Clock::time_point end)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// What a test's program must not inherit: it runs headless, with no sound card chosen for it.
const char* const kDropped[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ALSOFT_DRIVERS"};

} // namespace

Program::~Program()
{
    // A wait of zero kills a child that still runs and reaps it, so no zombie outlives the object.
    if (_pid > 0 && !_reaped)
        wait(std::chrono::milliseconds(0));
    for (int fd : {_in, _out, _exitWatch})
        if (fd >= 0)
            close(fd);
}

// True means only that the fork succeeded: a folder that can't be entered shows later as exit code
// 126 from wait(), a program that can't be executed as 127. With an empty outputFile the output
// goes to the pipe readLine() reads; with an empty errorFile the child shares the parent's error
// stream.
bool Program::start(const std::string& path, const std::vector<std::string>& args,
    const std::map<std::string, std::string>& env, const std::string& folder, const std::string& outputFile,
    const std::string& errorFile)
{
    std::vector<std::string> environment;
    std::set<std::string> given;
    for (const auto& entry : env)
        given.insert(entry.first);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // An inherited value gives way to the caller's, so no name appears twice. A name in
        // kDropped can still be set through env.
        bool drop = given.count(name) != 0;
        for (const char* dropped : kDropped)
            drop = drop || name == dropped;
        if (!drop)
            environment.push_back(entry);
    }
    for (const auto& entry : env)
        environment.push_back(entry.first + "=" + entry.second);
    // These point into the strings of environment and words, which must not grow from here on. All
    // of it is built before the fork, since allocating in the child is not async-signal-safe.
    std::vector<char*> envp, argv;
    for (std::string& entry : environment)
        envp.push_back(&entry[0]);
    envp.push_back(nullptr);
    std::vector<std::string> words{path};
    words.insert(words.end(), args.begin(), args.end());
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);

    int in[2], out[2] = {-1, -1}, watch[2];
    // Close-on-exec keeps these ends out of programs started later; one holding a copy of the
    // watch pipe's write end would hide this child's end.
    if (pipe2(in, O_CLOEXEC) != 0 || (outputFile.empty() && pipe2(out, O_CLOEXEC) != 0) || pipe2(watch, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // The child: only async-signal-safe calls until exec.
        dup2(in[0], STDIN_FILENO);
        if (outputFile.empty()) {
            dup2(out[1], STDOUT_FILENO);
        } else {
            const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0)
                dup2(fd, STDOUT_FILENO);
        }
        if (!errorFile.empty()) {
            const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0)
                dup2(fd, STDERR_FILENO);
        }
        // Kept open across exec: it closes when the program ends.
        const int kept = fcntl(watch[1], F_DUPFD, 10);
        (void)kept;
        // The output files are opened before this, so their relative paths start from the parent's
        // folder, while a relative program path starts from the new one.
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(in[0]);
    if (out[1] >= 0)
        close(out[1]);
    // While the parent held this end the pipe could not hang up, and running() would stay true
    // after the child's end.
    close(watch[1]);
    _pid = pid;
    _in = in[1];
    _out = out[0];
    _exitWatch = watch[0];
    return true;
}

bool Program::running()
{
    if (_reaped || _pid <= 0)
        return false;
    pollfd fd{_exitWatch, POLLIN, 0};
    // Nothing is ever written to the pipe, so a poll that times out (0) means the child still
    // holds it.
    return poll(&fd, 1, 0) == 0;
}

// One deadline covers all the reads. Reading "port 5\nab" returns "port 5" and keeps "ab" for the
// next call; a last line without its newline is not returned.
bool Program::readLine(std::string* line, std::chrono::milliseconds within)
{
    const auto end = Clock::now() + within;
    for (;;) {
        const size_t newline = _pending.find('\n');
        if (newline != std::string::npos) {
            *line = _pending.substr(0, newline);
            _pending.erase(0, newline + 1);
            return true;
        }
        if (_out < 0)
            return false;
        pollfd fd{_out, POLLIN, 0};
        if (poll(&fd, 1, msLeft(end)) <= 0)
            return false;
        char bytes[4096];
        const ssize_t n = read(_out, bytes, sizeof(bytes));
        if (n <= 0)
            return false;
        _pending.append(bytes, static_cast<size_t>(n));
    }
}

void Program::writeLine(const std::string& line)
{
    const std::string text = line + "\n";
    if (_in >= 0)
        (void)!write(_in, text.data(), text.size());
}

// Gives the exit code, or -1 for a program never started or ended by a signal. One that outlasts
// the time is killed first.
int Program::wait(std::chrono::milliseconds within)
{
    if (_pid <= 0)
        return -1;
    if (!_reaped) {
        pollfd fd{_exitWatch, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(within.count())) <= 0)
            ::kill(_pid, SIGKILL);
        int status = 0;
        while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) { }
        _reaped = true;
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return _status;
}

void Program::kill(int signal)
{
    // Once reaped, the pid may belong to another process, so nothing is sent.
    if (_pid > 0 && !_reaped)
        ::kill(_pid, signal);
}

std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    // A line without its newline is still being written (or was cut by a kill): not yet a line.
    while (std::getline(in, line) && !in.eof())
        lines.push_back(line);
    return lines;
}

bool waitForLines(const std::string& path, Program& writer,
    const std::function<bool(const std::vector<std::string>&)>& done, std::chrono::milliseconds within)
{
    const auto end = Clock::now() + within;
    // Set up before the first look, so a write between a look and the poll still wakes it. The
    // folder is watched because the file may not exist yet; non-blocking reads let the draining
    // loop end.
    const int notes = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    const std::string folder = path.substr(0, path.find_last_of('/'));
    if (notes >= 0)
        inotify_add_watch(notes, folder.c_str(), IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE);
    bool met = false;
    for (;;) {
        // Looked at after every change, and once more after the program's end.
        if ((met = done(linesOf(path))) || !writer.running() || msLeft(end) == 0)
            break;
        pollfd fd{notes, POLLIN, 0};
        if (poll(&fd, 1, msLeft(end)) > 0) {
            char events[4096];
            while (read(notes, events, sizeof(events)) > 0) { }
        }
    }
    // The writer may have added its last lines and ended between the look and the running() check.
    if (!met && !writer.running())
        met = done(linesOf(path));
    if (notes >= 0)
        close(notes);
    return met;
}

double numberField(const std::string& line, const std::string& key, double fallback)
{
    // The opening quote keeps "id" from matching inside "udid". A missing key or a value that is
    // no number gives the fallback.
    const std::string name = "\"" + key + "\":";
    const size_t at = line.find(name);
    if (at == std::string::npos)
        return fallback;
    const char* start = line.c_str() + at + name.size();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    return end == start ? fallback : value;
}

std::string textField(const std::string& line, const std::string& key)
{
    const std::string name = "\"" + key + "\":\"";
    const size_t at = line.find(name);
    if (at == std::string::npos)
        return std::string();
    // The text up to its closing quote, its escapes read back (a layout fault names the words it
    // found; a notice its words): the trace writes each byte outside ASCII as its own \u00XX.
    std::string text;
    for (size_t i = at + name.size(); i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
            text += line[i];
            continue;
        }
        const char escaped = line[++i];
        if (escaped == 'u' && i + 4 < line.size() && line.compare(i + 1, 2, "00") == 0 &&
            std::isxdigit(static_cast<unsigned char>(line[i + 3])) &&
            std::isxdigit(static_cast<unsigned char>(line[i + 4]))) {
            text += static_cast<char>(std::stoi(line.substr(i + 3, 2), nullptr, 16));
            i += 4;
        } else {
            text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
    }
    return text;
}

} // namespace twoprocess
