// Every script of scripts/ (found by listing the folder): asked for its usage with -h or
// --help it prints it and does none of its work; given an option it does not know it refuses
// with its usage on stderr. The programs that are a script's work (the build, the package
// manager, git, the X tools) are stand-ins here that note each call, so a script that goes on
// to its work is seen; asked for their own --help they answer as the real ones.
#include "harness/CommandRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kWorkPrograms[] = {
    "cmake", "ctest", "ninja", "apt-get", "sudo", "dpkg-query", "clang-format", "Xvfb", "xdotool", "import"};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

bool isUsageLine(const std::string& line, const std::string& script)
{
    std::string start = line.substr(0, 7);
    std::transform(start.begin(), start.end(), start.begin(), [](unsigned char c) { return std::tolower(c); });
    return start == "usage: " && line.find(script) != std::string::npos;
}

bool hasUsageLine(const std::string& text, const std::string& script)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (isUsageLine(line, script))
            return true;
    return false;
}

// A folder of stand-ins for the work programs and an empty folder to run the scripts from.
class ScriptRoom {
public:
    ScriptRoom()
        : _dir(fs::temp_directory_path() / ("e2d-script-usage-" + std::to_string(::getpid())))
    {
        fs::remove_all(_dir);
        fs::create_directories(_dir / "bin");
        fs::create_directories(_dir / "cwd");
        for (const char* program : kWorkPrograms) {
            std::string real = e2dtest::runCommand(std::string("command -v ") + program).output;
            real = real.substr(0, real.find('\n'));
            const fs::path stub = _dir / "bin" / program;
            std::ofstream out(stub);
            out << "#!/bin/sh\n";
            if (!real.empty())
                out << "case \"$1\" in --help | -h) exec '" << real << "' \"$@\" ;; esac\n";
            out << "echo \"" << program << " $*\" >> '" << calls().string() << "'\nexit 1\n";
            out.close();
            fs::permissions(stub, fs::perms::owner_all);
        }
    }
    ~ScriptRoom() { fs::remove_all(_dir); }

    struct Run {
        int status = -1;
        std::string out, err, calls;
    };
    Run run(const fs::path& script, const std::string& arguments) const
    {
        fs::remove(calls());
        const fs::path err = _dir / "stderr";
        // Run by the interpreter its first line names, as CI and the README run them.
        const std::string shebang = firstLine(readFile(script));
        const std::string interpreter = shebang.find("python3") != std::string::npos ? "python3" : "bash";
        const e2dtest::CommandRun command = e2dtest::runCommand("cd '" + (_dir / "cwd").string() + "' && PATH='" +
            (_dir / "bin").string() + ":'\"$PATH\" " + interpreter + " '" + script.string() + "' " + arguments +
            " 2>'" + err.string() + "' </dev/null");
        Run r;
        r.status = command.status;
        r.out = command.output;
        r.err = readFile(err);
        r.calls = fs::exists(calls()) ? readFile(calls()) : "";
        return r;
    }
    bool nothingWritten() const { return fs::is_empty(_dir / "cwd"); }

private:
    fs::path calls() const { return _dir / "calls"; }
    fs::path _dir;
};

std::vector<fs::path> scripts()
{
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(E2D_SOURCE_DIR) / "scripts"))
        if (entry.is_regular_file())
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

fs::path script(const std::string& name) { return fs::path(E2D_SOURCE_DIR) / "scripts" / name; }

TEST(ScriptUsage, EveryScriptAnswersHelpAndRefusesAnUnknownOption)
{
    const ScriptRoom room;
    const std::vector<fs::path> all = scripts();
    ASSERT_GE(all.size(), 10u) << "the scripts folder is not where the test looks";
    for (const fs::path& path : all) {
        const std::string name = path.filename().string();
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(name + " " + help);
            const ScriptRoom::Run r = room.run(path, help);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(isUsageLine(firstLine(r.out), name)) << r.out;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.calls, "") << "the script went on to its work";
            EXPECT_TRUE(room.nothingWritten());
        }
        SCOPED_TRACE(name + " --no-such-option");
        const ScriptRoom::Run r = room.run(path, "--no-such-option");
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(hasUsageLine(r.err, name)) << r.err;
        EXPECT_EQ(r.calls, "") << "the script went on to its work";
        EXPECT_TRUE(room.nothingWritten());
    }
}

struct CommandLine {
    const char* script;
    const char* arguments;
};

// Command lines that name no option of the script, or leave one incomplete: each is refused
// before any work, with the usage.
TEST(ScriptUsage, ArgumentsAScriptDoesNotKnowAreRefusedBeforeItsWork)
{
    const CommandLine lines[] = {
        {"build.sh", "--asan --asan"},
        {"build.sh", "asan"},
        {"campaign-table.sh", "build --campaign"},
        {"check-format.sh", "no-such-commit-e2d"},
        {"check-format.sh", "HEAD HEAD"},
        {"fuzz.sh", "ten"},
        {"fuzz.sh", "12 no-such-target"},
        {"run.sh", "--frames"},
        {"run.sh", "--frames 300 --no-such-game-option"},
        {"run.sh", "--screenshot=x.png -x"},
        {"test.sh", "--asan --no-such-ctest-option"},
        {"test.sh", "-R x -Z"},
        {"play-online.sh", "--scripted --scripted"},
        {"setup.sh", "now"},
        {"try-presses.sh", "build/app/game extra"},
        {"battle-trace-digests.sh", "--write --no-such-option"},
        {"compare-battle-traces.sh", "--frames 10 b"},
    };
    const ScriptRoom room;
    for (const CommandLine& line : lines) {
        SCOPED_TRACE(std::string(line.script) + " " + line.arguments);
        const ScriptRoom::Run r = room.run(script(line.script), line.arguments);
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(hasUsageLine(r.err, line.script)) << r.err;
        EXPECT_EQ(r.calls, "") << "the script went on to its work";
    }
}

// The command lines CI and the README give still go on to the work (here, to the stand-ins
// or to the check that the programs they need are built), with no usage said.
TEST(ScriptUsage, TheArgumentsCIAndTheReadmeUseAreKept)
{
    const CommandLine lines[] = {
        {"build.sh", ""},
        {"build.sh", "--asan"},
        {"test.sh", ""},
        {"test.sh", "--asan"},
        {"test.sh", "-R engine_base -j6 --output-on-failure -LE long"},
        {"run.sh", ""},
        {"run.sh", "--frames 300"},
        {"run.sh", "--bot --window-size 800x600 --screenshot=shot.png --log-level debug"},
        {"check-format.sh", ""},
        {"check-format.sh", "HEAD"},
        {"campaign-table.sh", "no-such-build -- --seed 2"},
        {"play-online.sh", "--scripted"},
        {"setup.sh", ""},
        {"battle-trace-digests.sh", "--write no-such-build/battle_run"},
        {"compare-battle-traces.sh", "no-such-build-a no-such-build-b --frames 10 --seeds 1"},
    };
    const ScriptRoom room;
    for (const CommandLine& line : lines) {
        SCOPED_TRACE(std::string(line.script) + " " + line.arguments);
        const ScriptRoom::Run r = room.run(script(line.script), line.arguments);
        EXPECT_FALSE(hasUsageLine(r.err, line.script)) << r.err;
        EXPECT_EQ(r.err.find("unknown"), std::string::npos) << r.err;
    }
}

// run.sh checks the game's options before its build: it must know every option the game's own
// help lists, which the usage it prints shows.
TEST(ScriptUsage, RunKnowsEveryOptionTheGameLists)
{
    const fs::path game = fs::path(E2D_BINARY_DIR) / "app" / "game";
    ASSERT_TRUE(fs::exists(game)) << game << " is built with every test build";
    const std::string help = e2dtest::runCommand("'" + game.string() + "' --help").output;
    const ScriptRoom room;
    const std::string usage = room.run(script("run.sh"), "--help").out;
    std::set<std::string> options;
    const std::regex option("^  (?:-h, )?(--[a-z-]+)");
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, option) && m[1] != "--help")
            options.insert(m[1]);
    }
    EXPECT_GE(options.size(), 10u) << help;
    for (const std::string& name : options)
        EXPECT_TRUE(std::regex_search(usage, std::regex("(^| )" + name + "( |$)"))) << name << " in\n" << usage;
}

} // namespace
