#pragma once
// The account client's store of its few secret values, standing in for the platform's
// keychain: one file, "account_credentials" in the data folder, readable by its owner only.
// Each line is "account=value" under the service name of the line "service=...". The file
// holds one service (the account client keeps every item under one). The file
// is outside data: its size is bounded and every line checked; a file that cannot be read
// whole is logged and its values count as missing, so the defaults apply.
#include <cstddef>
#include <map>
#include <string>

class AccountCredentialStore {
public:
    // Larger files are not read.
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u;
    static constexpr std::size_t kMaxAccountLength = 64;
    static constexpr std::size_t kMaxValueLength = 256;

    // The store of the service; its file is in the data folder.
    explicit AccountCredentialStore(std::string service);
    // The store over a file of its own (tests).
    AccountCredentialStore(std::string service, std::string path);

    // False when the account has no value (or the file is damaged; logged once per read).
    bool read(const std::string& account, std::string* value) const;
    // Creates or replaces the value; false (logged) when the file cannot be written.
    bool write(const std::string& account, const std::string& value);
    // Removes the value; false (logged) when the file cannot be written.
    bool remove(const std::string& account);

    const std::string& path() const { return _path; }

    // The entries of the file's text for the service; false when the text is damaged.
    static bool parse(const std::string& text, const std::string& service, std::map<std::string, std::string>* out);

private:
    bool load(std::map<std::string, std::string>* entries) const;
    bool save(const std::map<std::string, std::string>& entries) const;

    std::string _service;
    std::string _path;
};
