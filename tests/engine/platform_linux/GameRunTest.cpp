#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "harness/BuiltProgram.h"

namespace {

std::string readLog(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct GameRunCase {
    const char* name;
    // Runs the command line with or without a virtual display.
    bool virtualDisplay;
    // What the game reports it opened: a window on the display, or an offscreen surface.
    const char* surfaceLine;
};

void PrintTo(const GameRunCase& run, std::ostream* out) { *out << run.name; }

// A test that needs a built program skips without it on a partial build and fails under CI.
TEST(BuiltProgram, AMissingProgramFailsUnderCIAndIsSkippedElsewhere)
{
    EXPECT_TRUE(e2dtest::haveCommand("sh"));
    EXPECT_FALSE(e2dtest::haveCommand("no-such-command"));
    using e2dtest::ProgramNeed;
    const std::string missing = std::string(E2D_BINARY_DIR) + "/no-such-program";
    const struct {
        const char* path;
        const char* ci;
        ProgramNeed need;
    } cases[] = {
        {"/bin/sh", nullptr, ProgramNeed::Present}, {"/bin/sh", "true", ProgramNeed::Present},
        {missing.c_str(), nullptr, ProgramNeed::Skip}, {missing.c_str(), "", ProgramNeed::Skip},
        {missing.c_str(), "0", ProgramNeed::Skip}, {missing.c_str(), "false", ProgramNeed::Skip},
        {missing.c_str(), "true", ProgramNeed::Fail}, {missing.c_str(), "1", ProgramNeed::Fail},
        {E2D_SOURCE_DIR "/CMakeLists.txt", "true", ProgramNeed::Fail}, // there, but not a program
    };
    for (const auto& c : cases)
        EXPECT_EQ(e2dtest::programNeed(c.path, c.ci), c.need) << c.path << " CI=" << (c.ci ? c.ci : "(unset)");
}

void requireMissingProgram() { E2D_REQUIRE_PROGRAM(std::string(E2D_BINARY_DIR) + "/no-such-program"); }
void requireMissingCommand() { E2D_REQUIRE_COMMAND("no-such-command"); }
void requireMissingServer() { E2D_REQUIRE(false, "no server could be started"); }

// Each check says what is missing in the failure; GameRun's Xvfb half and the real-window tests
// use the command's, the benchmarks' Xvfb race the server's.
TEST(BuiltProgram, UnderCITheChecksFailTheTestSayingWhatIsMissing)
{
    const char* before = std::getenv("CI");
    const std::string saved = before ? before : "";
    setenv("CI", "true", 1);
    EXPECT_FATAL_FAILURE(requireMissingProgram(), "no-such-program not built");
    EXPECT_FATAL_FAILURE(requireMissingCommand(), "no-such-command not installed");
    EXPECT_FATAL_FAILURE(requireMissingServer(), "no server could be started");
    if (before)
        setenv("CI", saved.c_str(), 1);
    else
        unsetenv("CI");
}

// The game built beside the tests, run as a user would; each run is bounded by --frames.
class GameRun : public ::testing::TestWithParam<GameRunCase> { };

TEST_P(GameRun, BoundedRunWritesTheLastFrame)
{
    const GameRunCase& run = GetParam();
    const std::string game = std::string(E2D_BINARY_DIR) + "/app/game";
    E2D_REQUIRE_PROGRAM(game);
    if (run.virtualDisplay)
        E2D_REQUIRE_COMMAND("xvfb-run");
    const std::string shot = std::string(E2D_BINARY_DIR) + "/gamerun_" + run.name + ".png";
    std::remove(shot.c_str());
    // The child is checked for leaks like the tests are: the same sanitizer settings
    // and the same list of system-library leaks set aside.
    // Its own data folder: the user's copy of the game, or another test's, may hold theirs.
    // The video driver is the game's own choice: surface tests in this process name one.
    const std::string home = std::string(E2D_BINARY_DIR) + "/gamerun_" + run.name + "_home";
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=intercept_tls_get_addr=0 "
                      "LSAN_OPTIONS=suppressions=" E2D_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0 ";
    cmd += "XDG_DATA_HOME='" + home + "/data' XDG_CACHE_HOME='" + home + "/cache' ";
    if (run.virtualDisplay)
        cmd += "xvfb-run -a -s '-screen 0 1280x720x24' ";
    cmd += "'" + game + "' --frames 120 --screenshot '" + shot + "' >'" + shot + ".log' 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string log = shot + ".log";
    const std::string output = readLog(log);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(run.surfaceLine), std::string::npos) << output;
    std::remove(log.c_str());

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
    EXPECT_EQ(image.width, 1136u);
    EXPECT_EQ(image.height, 640u);
    png_image_free(&image);
    std::remove(shot.c_str());
}

INSTANTIATE_TEST_SUITE_P(Displays, GameRun,
    ::testing::Values(GameRunCase{"headless", false, "game: video driver offscreen, surface 1136x640"},
        GameRunCase{"xvfb", true, "game: video driver x11, surface 1136x640"}),
    [](const ::testing::TestParamInfo<GameRunCase>& param) { return std::string(param.param.name); });

} // namespace
