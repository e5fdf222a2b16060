#include "accounts/AccountCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "toolkit/DataFolder.h"

namespace {

constexpr const char* kCredentialsFileName = "account_credentials";

bool validAccount(const std::string& account)
{
    if (account.empty() || account.size() > AccountCredentialStore::kMaxAccountLength)
        return false;
    for (unsigned char c : account)
        if (c < 0x21 || c > 0x7e || c == '=')
            return false;
    return true;
}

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
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return false;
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
        if (current.empty())
            return false;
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
    const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno != ENOENT)
            e2d::log("credential store: cannot open %s: %s", _path.c_str(), std::strerror(errno));
        return errno == ENOENT;
    }
    std::string text;
    std::vector<char> chunk(4096);
    bool tooLarge = false;
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            e2d::log("credential store: cannot read %s: %s; the defaults apply", _path.c_str(), std::strerror(errno));
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        text.append(chunk.data(), static_cast<size_t>(n));
        if (text.size() > kMaxFileBytes) {
            tooLarge = true;
            break;
        }
    }
    ::close(fd);
    if (tooLarge) {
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
    std::string text = "service=" + _service + "\n";
    for (const auto& [account, value] : entries)
        text += account + "=" + value + "\n";
    const std::string temporary = _path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        e2d::log("credential store: cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0600);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            e2d::log("credential store: cannot write %s: %s", temporary.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), _path.c_str()) != 0) {
        e2d::log("credential store: cannot replace %s: %s", _path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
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
    load(&entries);
    entries[account] = value;
    return save(entries);
}

bool AccountCredentialStore::remove(const std::string& account)
{
    std::map<std::string, std::string> entries;
    load(&entries);
    if (!entries.erase(account))
        return true;
    return save(entries);
}
