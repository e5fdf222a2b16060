/*
 * Keeps account values as text lines in one file, which is read and rewritten whole. read, write
 * and remove each load the file into a map, and the two that change it save the map back, so
 * nothing is cached between calls. The same account and value checks serve both parse and write.
 */
#include "accounts/AccountCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "platform/linux/FileDoor.h"
#include "toolkit/DataFolder.h"

namespace {

constexpr const char* kCredentialsFileName = "account_credentials";

// Accounts are printable ASCII without spaces. '=' is refused because the first one in a line ends
// the account.
bool validAccount(const std::string& account)
{
    if (account.empty() || account.size() > AccountCredentialStore::kMaxAccountLength)
        return false;
    for (unsigned char c : account)
        if (c < 0x21 || c > 0x7e || c == '=')
            return false;
    return true;
}

// A value may be empty and may contain '=', but no control characters: a line feed would split the
// entry in two. Bytes from 0x80 up pass, so UTF-8 text is accepted.
bool validValue(const std::string& value)
{
    if (value.size() > AccountCredentialStore::kMaxValueLength)
        return false;
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

} // namespace

AccountCredentialStore::AccountCredentialStore(std::string service)
    : _service(std::move(service))
    , _path(datafolder::filePath(kCredentialsFileName))
{
}

AccountCredentialStore::AccountCredentialStore(std::string service, std::string path)
    : _service(std::move(service))
    , _path(std::move(path))
{
}

// The latest service line decides whom the entries after it belong to; those of other services are
// checked but not kept. On false, out may already hold entries from before the bad line, so the
// caller has to clear it, as load does.
bool AccountCredentialStore::parse(
    const std::string& text, const std::string& service, std::map<std::string, std::string>* out)
{
    out->clear();
    if (text.size() > kMaxFileBytes)
        return false;
    std::string current;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line needs no line feed: the end of the text closes it, and start then lies
        // past the size, which ends the loop.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return false;
        // Only the first '=' splits the line: "a=b=c" gives the account "a" and the value "b=c".
        const std::string account = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (!validAccount(account) || !validValue(value))
            return false;
        if (account == "service") {
            if (value.empty())
                return false;
            current = value;
            continue;
        }
        // An entry before any service line has no owner and makes the whole text count as damaged.
        if (current.empty())
            return false;
        // When an account is repeated, the later line wins.
        if (current == service)
            (*out)[account] = value;
    }
    return true;
}

bool AccountCredentialStore::load(std::map<std::string, std::string>* entries) const
{
    entries->clear();
    if (_path.empty())
        return false;
    std::string text, why;
    bool absent = false;
    if (!e2d::linuxplatform::FileDoor::readWhole(_path, kMaxFileBytes, &text, &absent, &why)) {
        if (!absent)
            e2d::log("credential store: cannot read %s (%s); the defaults apply", _path.c_str(), why.c_str());
        // A missing file is an empty store and counts as success; other read failures return
        // false. The map is empty in both cases.
        return absent;
    }
    if (text.size() > kMaxFileBytes) {
        e2d::log("credential store: %s is larger than %zu bytes; the defaults apply", _path.c_str(), kMaxFileBytes);
        return false;
    }
    if (!parse(text, _service, entries)) {
        entries->clear();
        e2d::log("credential store: %s is damaged; the defaults apply", _path.c_str());
        return false;
    }
    return true;
}

bool AccountCredentialStore::save(const std::map<std::string, std::string>& entries) const
{
    if (_path.empty()) {
        e2d::log("credential store: no data folder; nothing stored");
        return false;
    }
    // The service line has to come first, since parse refuses entries without one.
    std::string text = "service=" + _service + "\n";
    for (const auto& [account, value] : entries)
        text += account + "=" + value + "\n";
    std::string why;
    if (!e2d::linuxplatform::FileDoor::writeWhole(_path, text, 0600, "credential store", &why)) {
        e2d::log("credential store: cannot write %s (%s)", _path.c_str(), why.c_str());
        return false;
    }
    return true;
}

bool AccountCredentialStore::read(const std::string& account, std::string* value) const
{
    std::map<std::string, std::string> entries;
    load(&entries);
    auto it = entries.find(account);
    if (it == entries.end())
        return false;
    *value = it->second;
    return true;
}

bool AccountCredentialStore::write(const std::string& account, const std::string& value)
{
    if (!validAccount(account) || !validValue(value)) {
        e2d::log("credential store: an entry that the file cannot hold is not stored");
        return false;
    }
    std::map<std::string, std::string> entries;
    // The result is not needed: after a failed load the map is empty, and the file is then written
    // with this entry alone.
    load(&entries);
    entries[account] = value;
    return save(entries);
}

bool AccountCredentialStore::remove(const std::string& account)
{
    std::map<std::string, std::string> entries;
    load(&entries);
    // An account that is not there counts as removed, and the file is left untouched.
    if (!entries.erase(account))
        return true;
    return save(entries);
}
