/*
 * Works out the frame rate for the configured device and reads the uptime. The machine identifier
 * comes from the settings or, when that is empty, from uname; its major number is then weighed
 * against a limit chosen by model name.
 */
#include "linux/QLSDK_Linux.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

#include "base/Log.h"
#include "data/GameSettings.h"
#include "data/UserData.h"
#include "data/tables/ClockGuard.h"

namespace {

std::string unameMachine()
{
    utsname names{};
    // An empty name counts as major number 0 in the rule below.
    if (uname(&names) != 0) return std::string();
    return names.machine;
}

// The whole decimal number starting at offset (every digit, so "10,3" is 10); 0 when there is none.
int majorNumberAt(const std::string& machine, size_t offset)
{
    int major = 0;
    // For "iPhone10,3" and offset 6 this reads 1, then 10, and stops at the comma. An offset at or
    // past the end reads nothing.
    for (size_t i = offset; i < machine.size() && std::isdigit(static_cast<unsigned char>(machine[i])); ++i) {
        major = major * 10 + (machine[i] - '0');
        // Keeps a long run of digits from overflowing int: the value cannot pass 1000009 before
        // the loop ends.
        if (major > 100000) break;
    }
    return major;
}

} // namespace

QLSDK_Linux* QLSDK_Linux::getInstance()
{
    static QLSDK_Linux instance;
    return &instance;
}

float QLSDK_Linux::frameRateFor(const std::string& model, const std::string& machine)
{
    // The offset is the length of the model name. "iPhone4,1" gives 4 and 30 frames, "iPhone5,2"
    // gives 5 and 60; "x86_64" has nothing at offset 6, so it gives 0 and 30.
    if (model == "iPhone") return majorNumberAt(machine, 6) > 4 ? 60.0f : 30.0f;
    if (model == "iPad") return majorNumberAt(machine, 4) > 1 ? 60.0f : 30.0f;
    if (model == "iPod") return majorNumberAt(machine, 4) > 3 ? 60.0f : 30.0f;
    return 60.0f;
}

float QLSDK_Linux::deviceString()
{
    const GameSettings& settings = GameSettings::getInstance();
    std::string machine = settings.text(GameSettings::Key::DeviceMachine);
    if (machine.empty()) machine = unameMachine();
    // Start-up asks twice; the line is told once for each identifier.
    static std::string logged;
    if (machine != logged) {
        logged = machine;
        e2d::log("deviceType = %s", machine.c_str());
    }
    return frameRateFor(settings.text(GameSettings::Key::DeviceModel), machine);
}

int QLSDK_Linux::getSystemOpenTime() { return UserData::clocks().uptimeSeconds(); }
