#pragma once
// Programs started by a test of several processes: their environment, their exit watched
// without polling the clock, a bounded wait on a line of a file they write (a game's trace)
// or of their standard output (a server's answers), and their end.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace twoprocess {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts `path` with the arguments, in `folder`, with the test's environment less the
    // display and sound variables, plus `env` (NAME -> value). Standard input and output are
    // pipes to the test; standard error goes to `errorFile` (empty: the test's own).
    bool start(const std::string& path, const std::vector<std::string>& args,
        const std::map<std::string, std::string>& env, const std::string& folder, const std::string& outputFile,
        const std::string& errorFile);

    pid_t pid() const { return _pid; }
    bool running();
    // A line of standard output (without its newline) within the time; false at its end or
    // when the time runs out. Only for a program whose output is a pipe (no outputFile).
    bool readLine(std::string* line, std::chrono::milliseconds within);
    void writeLine(const std::string& line);
    // Waits for the exit within the time: the exit code, or -1 (killed by a signal, or still
    // running: then it is killed).
    int wait(std::chrono::milliseconds within);
    void kill(int signal);

private:
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    // Closed by the program's end: readable (hung up) once it has exited.
    int _exitWatch = -1;
    int _status = -1;
    bool _reaped = false;
    std::string _pending;
};

// The whole lines of a file, read anew on each call.
std::vector<std::string> linesOf(const std::string& path);

// Waits until `done` holds for the lines of the file, which the program writes as it runs:
// false when the time runs out or the program ends first (after a last look).
bool waitForLines(const std::string& path, Program& writer,
    const std::function<bool(const std::vector<std::string>&)>& done, std::chrono::milliseconds within);

// A field of a trace line: its number (or `fallback`) and its text.
double numberField(const std::string& line, const std::string& key, double fallback = -1);
std::string textField(const std::string& line, const std::string& key);

} // namespace twoprocess
