#pragma once
// The game-analytics client's account calls on Linux: the device id the client reports
// under, and the account the player's events are filed under, recorded as an "account"
// line of the game-analytics file.
#include <istream>
#include <string>

// The text a machine-id file gives the device id: at most its first 4 KiB (a sound file
// holds 33 bytes), so a file of any size costs no more than that.
std::string readMachineIdentity(std::istream& in);

class TDTalkingDataGA {
public:
    // Stable for the machine: the MD5 of its machine id (the id itself never leaves it).
    static std::string getDeviceId();
};

class TDAccount {
public:
    // The account events are filed under from now on.
    static TDAccount* setAccount(const char* accountId);
    static void setAccountType(TDAccount* account, int type);

    const std::string& accountId() const { return _accountId; }
    int accountType() const { return _accountType; }

private:
    std::string _accountId;
    int _accountType = 0;
};
