#pragma once
// The platform side of the device facts on Linux. The device's model name and machine
// identifier are settings (GameSettings: deviceModel, default "Linux", which runs at 60
// frames per second; deviceMachine, by default the machine field of uname).
#include <string>

class QLSDK_Linux {
public:
    static QLSDK_Linux* getInstance();
    // The frame rate of the configured device; logs "deviceType = <identifier>".
    static float deviceString();
    // Device uptime (CLOCK_BOOTTIME) in whole seconds.
    int getSystemOpenTime();

    // The rule by model name and machine identifier ("<model><major>,<minor>"): phones with a
    // major number above 4, tablets above 1 and players above 3 run at 60, older ones at 30;
    // any other model name at 60.
    static float frameRateFor(const std::string& model, const std::string& machine);
};
