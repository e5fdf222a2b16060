#pragma once
// The platform side of the device facts on Linux. The device's model name and machine
// identifier are settings (GameSettings: deviceModel, default "Linux", which runs at 60
// frames per second; deviceMachine, by default the machine field of uname).
#include <string>

class AccountCredentialStore;
namespace e2d {
class Ref;
}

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

    // The account client's entry: remembers the calling layer (not retained) and presents
    // the ranking screen over the game.
    void openRankView(e2d::Ref* layer);
    // Forgets the calling layer when it is the main menu; another layer stays.
    void resetMenuLayerButton();
    e2d::Ref* menuLayer = nullptr;

    // The store standing in for the keychain (service "com.Quillon.Ombrix2").
    static AccountCredentialStore& credentialStore();
    // Creates the missing mirror entries with their defaults.
    void keychain_Init();
    // The entry as an integer; 0 when it is missing, not a number or cannot be read.
    int get_Data_From_Keychain(const char* key);
    void set_Data_To_Keychain(const char* key, int value);
    void keychain_Add() { }
    void keychain_Del() { }
    void keychain_Matching() { }
    void keychain_Update() { }

    // The activation report to "adact.ashx": the store app id with the hidden hardware
    // address and an empty advertising id; GET, 5 seconds, the reply only logged.
    void gameAct();
    // What the report says for the hardware address: this system hides it.
    static std::string getMac();
    // The two ready-made alerts.
    void showAlertView();
    void showAlertViewResultTemp(const std::string& message);
};
