/*
 * Derives a device id by hashing the machine's identity, and keeps the one current account,
 * writing a game-analytics line at each change of account or type. Everyone shares the same
 * account object, so a pointer from an earlier setAccount shows the newest account.
 */
#include "linux/GameAnalyticsAccount.h"

#include <algorithm>
#include <fstream>

#include <unistd.h>

#include "linux/AnalyticsRecorder.h"
#include "toolkit/MD5.h"

namespace {

const std::streamsize kMaxMachineIdentityBytes = 4096;

std::string machineIdentity()
{
    // The first file that yields text wins. One that cannot be opened reads as empty, which moves
    // on to the next and finally to the host name.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path, std::ios::binary);
        const std::string text = readMachineIdentity(in);
        if (!text.empty())
            return text;
    }
    // Zero-filled and one byte longer than the length passed on, so a cut-off host name still ends
    // in a null.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0])
        return host;
    return "unknown-device";
}

TDAccount& theAccount()
{
    static TDAccount account;
    return account;
}

} // namespace

std::string readMachineIdentity(std::istream& in)
{
    std::string text(static_cast<size_t>(kMaxMachineIdentityBytes), '\0');
    in.read(&text[0], kMaxMachineIdentityBytes);
    // gcount is what was really read: 33 bytes shrink the 4096-byte buffer to 33, a failed stream
    // to 0. A trailing newline stays and is part of what gets hashed.
    text.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return text;
}

std::string TDTalkingDataGA::getDeviceId()
{
    static const std::string id = MD5(machineIdentity()).hexdigest();
    return id;
}

TDAccount* TDAccount::setAccount(const char* accountId)
{
    TDAccount& account = theAccount();
    account._accountId = accountId ? accountId : "";
    // A new account starts again at type 0, so setAccountType has to follow setAccount.
    account._accountType = 0;
    AnalyticsRecorder::gameAnalytics().record("account", {{"accountId", account._accountId.c_str()}});
    return &account;
}

void TDAccount::setAccountType(TDAccount* account, int type)
{
    if (!account)
        return;
    account->_accountType = type;
    AnalyticsRecorder::gameAnalytics().record(
        "accountType", {{"accountId", account->_accountId.c_str()}, {"type", static_cast<double>(type)}});
}
