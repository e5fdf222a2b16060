// The set-up run beside another package install: a stand-in package manager on PATH refuses
// its locks for a given number of calls, as the real one does while another install holds them.
#include "harness/CommandRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Shims {
    fs::path dir;

    explicit Shims(const std::string& name)
        : dir(fs::temp_directory_path() / ("e2d-setup-" + name + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Nothing is installed: the set-up goes to the package manager.
        write("dpkg-query", "#!/bin/sh\necho 'unknown ok not-installed'\n");
        write("sudo", "#!/bin/sh\nexec \"$@\"\n");
        // Refuses while the count of refusals left is above 0; logs every call.
        write("apt-get",
            "#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            "echo \"$*\" >> \"$d/calls\"\n"
            "n=$(cat \"$d/refusals\")\n"
            "if [ \"$n\" -gt 0 ]; then\n"
            "  echo $((n - 1)) > \"$d/refusals\"\n"
            "  if [ \"$(cat \"$d/failure\")\" = lock ]; then\n"
            "    echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 77 (apt-get)' >&2\n"
            "    echo 'E: Unable to lock directory /var/lib/apt/lists/' >&2\n"
            "  else\n"
            "    echo 'E: Unable to locate package nosuch' >&2\n"
            "  fi\n"
            "  exit 100\n"
            "fi\n");
    }
    ~Shims() { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(dir / name) << text;
        fs::permissions(dir / name, fs::perms::owner_all);
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(dir / name);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

struct LockCase {
    const char* name;
    const char* failure; // "lock" or another refusal
    int refusals;        // calls refused before the package manager takes them
    int waitSeconds;     // how long the set-up waits for the locks
    bool succeeds;
    int calls;
    int waitingLines;
};

class SetupLock : public ::testing::TestWithParam<LockCase> { };

TEST_P(SetupLock, WaitsForAnotherInstallAndNothingElse)
{
    const LockCase& c = GetParam();
    Shims shims(c.name);
    shims.write("refusals", std::to_string(c.refusals) + "\n");
    shims.write("failure", std::string(c.failure) + "\n");
    const std::string command = "PATH='" + shims.dir.string() +
        "':\"$PATH\" SETUP_LOCK_POLL=0 SETUP_LOCK_WAIT=" + std::to_string(c.waitSeconds) + " bash '" + E2D_SOURCE_DIR +
        "/scripts/setup.sh' 2>&1";
    const e2dtest::CommandRun run = e2dtest::runCommand(command);
    const std::string calls = shims.read("calls");
    EXPECT_EQ(run.status == 0, c.succeeds) << run.output;
    EXPECT_EQ(countOf(calls, "\n"), c.calls) << calls;
    EXPECT_EQ(countOf(run.output, "another package install holds /var/lib/apt/lists/lock"), c.waitingLines)
        << run.output;
    // The dpkg lock is waited for by the package manager itself, as long.
    EXPECT_EQ(countOf(calls, "DPkg::Lock::Timeout=" + std::to_string(c.waitSeconds)), c.calls) << calls;
    if (c.succeeds) {
        // The update asked until the lock was free, then the install once.
        EXPECT_EQ(countOf(calls, " update"), c.refusals + 1) << calls;
        EXPECT_EQ(countOf(calls, " install"), 1) << calls;
        EXPECT_EQ(countOf(run.output, "Could not get lock"), 0) << run.output;
    } else {
        EXPECT_NE(run.output.find("E: "), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupLock,
    ::testing::Values(
        // Held for a few tries of the update, then free: the set-up goes on as if nothing was held.
        LockCase{"heldAWhile", "lock", 3, 600, true, 5, 1},
        // Nothing held: no wait, no word.
        LockCase{"neverHeld", "lock", 0, 600, true, 2, 0},
        // Held past the wait: the lock's own error ends it.
        LockCase{"heldPastTheWait", "lock", 1000, 0, false, 1, 0},
        // Another refusal is not waited out.
        LockCase{"otherFailure", "package", 1, 600, false, 1, 0}),
    [](const ::testing::TestParamInfo<LockCase>& param) { return std::string(param.param.name); });

} // namespace
