// A settings file of nothing but nested brackets, up to the file's size cap: refused with
// a line before the parser recurses through it.
#include "data/GameSettings.h"

#include <gtest/gtest.h>

#include <string>

TEST(GameSettingsNesting, DeepNestingIsRefusedWithALine)
{
    const std::string deep = std::string(32 * 1024, '[') + std::string(32 * 1024, ']');
    GameSettings settings;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(settings.parse(deep));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("nest deeper than"), std::string::npos) << log;
    EXPECT_EQ(settings.text(GameSettings::Key::DeviceModel), "Linux");

    // A shallow object with a nested value is still read (the unknown key is ignored).
    EXPECT_TRUE(settings.parse("{\"extra\": [[[1]]], \"deviceModel\": \"Box\"}"));
    EXPECT_EQ(settings.text(GameSettings::Key::DeviceModel), "Box");
}
