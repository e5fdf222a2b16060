// The device facts: the frame rate by model and the uptime.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <time.h>

#include "TempFolders.h"
#include "linux/QLSDK_Linux.h"
#include "shell/QLSDK_Manager.h"

namespace {

// Each row pairs a model name and a machine id with the expected rate, and a failing row names
// both.
TEST(DeviceFacts, FrameRateByModelAndMachine)
{
    struct Case {
        const char* model;
        const char* machine;
        float fps;
    };
    // The step from 30 to 60 differs by model: iPhone between 4 and 5, iPad between 1 and 2, iPod
    // between 3 and 4. Lower-case "iphone" gets 60 even with a 3, so the model is matched with its
    // case.
    const Case cases[] = {
        {"iPhone", "iPhone5,2", 60}, {"iPhone", "iPhone4,1", 30}, {"iPhone", "iPhone3,1", 30},
        // Two-digit major numbers count whole.
        {"iPhone", "iPhone10,3", 60}, {"iPhone", "iPhone12,1", 60},
        {"iPad", "iPad1,1", 30}, {"iPad", "iPad2,5", 60}, {"iPad", "iPad13,4", 60},
        {"iPod", "iPod3,1", 30}, {"iPod", "iPod4,1", 60}, {"iPod", "iPod5,1", 60},
        {"iPod touch", "iPod4,1", 60}, {"iphone", "iPhone3,1", 60}, {"Linux", "x86_64", 60},
        // Too short or no digits where the number belongs: read as 0.
        {"iPhone", "iPhone", 30}, {"iPad", "iP", 30}, {"iPhone", "iPhoneX,1", 30}, {"iPhone", "", 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QLSDK_Linux::frameRateFor(c.model, c.machine), c.fps) << c.model << " " << c.machine;
    }
}

TEST(DeviceFacts, SettingsChooseTheDevice)
{
    TempFolders folders("device-settings");
    setenv("E2D_DEVICE_MODEL", "iPhone", 1);
    setenv("E2D_DEVICE_MACHINE", "iPhone4,1", 1);
    EXPECT_EQ(QLSDK_Manager::getDeviceFPS(), 30.0f);
    unsetenv("E2D_DEVICE_MODEL");
    unsetenv("E2D_DEVICE_MACHINE");
    // With both variables gone the answer changes within the same process, so the settings are
    // read again on a later call.
    EXPECT_EQ(QLSDK_Manager::getDeviceFPS(), 60.0f);
    EXPECT_EQ(QLSDK_Manager::getInstance(), QLSDK_Manager::getInstance());
}

TEST(DeviceFacts, UptimeIsTheBootClockInWholeSeconds)
{
    timespec before{}, after{};
    clock_gettime(CLOCK_BOOTTIME, &before);
    // Taken between two clock readings, so a second that ticks over during the call cannot fail
    // the test.
    const int up = QLSDK_Manager::getSystemOpenTime();
    clock_gettime(CLOCK_BOOTTIME, &after);
    EXPECT_GE(up, static_cast<int>(before.tv_sec));
    EXPECT_LE(up, static_cast<int>(after.tv_sec));
}

} // namespace
