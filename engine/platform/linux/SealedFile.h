#pragma once
// A small secret kept in a file that only its owner may read and only this machine can open:
// the bytes are sealed with AES-256-GCM under a key derived from the machine's identity
// (/etc/machine-id) and the file's own random salt, so a copied data folder gives nothing
// away. Read back, the file is outside data: its size, layout and tag are checked and a file
// that does not open counts as unreadable. Nothing here writes the secret anywhere else.
#include <cstddef>
#include <string>
#include <vector>

namespace e2d {
namespace linuxplatform {

class SealedFile {
public:
    static constexpr std::size_t kMaxSecretBytes = 4096;
    // The key's derivation rounds: enough to make guessing an identity from a copied file slow;
    // cheap once per launch.
    static constexpr int kKeyIterations = 20000;

    enum class Result {
        Done,
        Absent,     // no file
        Unreadable, // damaged, too large, not a regular file, or sealed on another machine
        NoIdentity, // the machine has no identity to seal with
        Failed,     // the file system refused
    };

    // The identity is read from the first of the system's machine-id files that holds one.
    explicit SealedFile(std::string path);
    // Tests: the identity files to read instead, and the derivation's rounds (a file opens only
    // with the rounds it was sealed with; the fuzz target takes one so that its inputs are cheap).
    SealedFile(std::string path, std::vector<std::string> identityFiles, int keyIterations = kKeyIterations);

    // Replaces the file as a whole (a temporary file renamed over it), mode 0600.
    Result seal(const std::string& secret) const;
    Result open(std::string* secret) const;
    // True when no file is left.
    bool remove() const;

    const std::string& path() const { return _path; }
    // What a result means, for a log line.
    static const char* describe(Result result);

private:
    bool identity(std::string* out) const;

    std::string _path;
    std::vector<std::string> _identityFiles;
    int _keyIterations;
};

} // namespace linuxplatform
} // namespace e2d
