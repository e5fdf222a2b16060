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

// A test that needs a built program skips without it on a partial build and fails under CI.
TEST(BuiltProgram, AMissingProgramFailsUnderCIAndIsSkippedElsewhere)
{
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

TEST(BuiltProgram, UnderCITheCheckFailsTheTestWithTheProgramsPath)
{
    const char* before = std::getenv("CI");
    const std::string saved = before ? before : "";
    setenv("CI", "true", 1);
    EXPECT_FATAL_FAILURE(requireMissingProgram(), "no-such-program not built");
    if (before)
        setenv("CI", saved.c_str(), 1);
    else
        unsetenv("CI");
}

// The game built beside the tests, run as a user would; each run is bounded by --frames.
TEST(GameRun, BoundedRunWritesTheLastFrame)
{
    const std::string game = std::string(E2D_BINARY_DIR) + "/app/game";
    E2D_REQUIRE_PROGRAM(game);
    const bool haveXvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    const GameRunCase runs[] = {{"headless", false, "game: video driver offscreen, surface 1136x640"},
                                {"xvfb", true, "game: video driver x11, surface 1136x640"}};
    for (const GameRunCase& run : runs) {
        if (run.virtualDisplay && !haveXvfb) continue;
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
        if (run.virtualDisplay) cmd += "xvfb-run -a -s '-screen 0 1280x720x24' ";
        cmd += "'" + game + "' --frames 120 --screenshot '" + shot + "' >'" + shot + ".log' 2>&1";
        const int status = std::system(cmd.c_str());
        const std::string log = shot + ".log";
        const std::string output = readLog(log);
        EXPECT_EQ(status, 0) << run.name << ":\n" << output;
        EXPECT_NE(output.find(run.surfaceLine), std::string::npos) << run.name << ":\n" << output;
        std::remove(log.c_str());

        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str())) << run.name;
        EXPECT_EQ(image.width, 1136u) << run.name;
        EXPECT_EQ(image.height, 640u) << run.name;
        png_image_free(&image);
        std::remove(shot.c_str());
    }
}

} // namespace
