/*
 * Seals a short secret into a file and opens it again, with a key that is derived anew on each
 * call and never stored. Sealing reads the machine's identity, draws a salt and a nonce, derives
 * the key, encrypts, and hands the finished bytes to FileDoor in one call. Opening checks size and
 * magic, then derives the same key from the identity and the salt it finds in the file. Both
 * directions share one layout, magic, salt, nonce, tag, ciphertext, and must change together.
 */
#include "platform/linux/SealedFile.h"

#include "platform/linux/FileDoor.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace e2d {
namespace linuxplatform {

namespace {

constexpr char kSealMagic[8] = {'e', '2', 'd', 's', 'e', 'a', 'l', '1'};
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;
constexpr std::size_t kKeyBytes = 32;
// 8 + 16 + 12 + 16 = 52 bytes. GCM pads nothing, so a secret of n bytes makes a file of 52 + n.
constexpr std::size_t kHeaderBytes = sizeof(kSealMagic) + kSaltBytes + kNonceBytes + kTagBytes;
constexpr std::size_t kMaxIdentityBytes = 256;

// Through the door: a regular file of one name, never a link or a pipe.
bool readSmallFile(const std::string& path, std::size_t limit, std::string* out, bool* absent)
{
    std::string why;
    return FileDoor::readWhole(path, limit, out, absent, &why) && out->size() <= limit;
}

// The same identity, salt and rounds give the same key, which is how open gets it back. A round
// count of zero or less is refused before OpenSSL sees it.
bool deriveKey(const std::string& identity, const unsigned char* salt, int iterations, unsigned char* key)
{
    return iterations > 0 &&
        PKCS5_PBKDF2_HMAC(identity.data(), static_cast<int>(identity.size()), salt, static_cast<int>(kSaltBytes),
            iterations, EVP_sha256(), static_cast<int>(kKeyBytes), key) == 1;
}

// AES-256-GCM over `in` with the magic as associated data; `tag` is written when sealing and
// checked when opening.
bool crypt(bool sealing, const unsigned char* key, const unsigned char* nonce, const std::string& in, std::string* out,
    unsigned char* tag)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return false;
    // The cipher comes first, then the nonce's length, and only then key and nonce, since the
    // length must be known before the nonce is taken.
    bool ok = (sealing ? EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr)
                       : EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) == 1 &&
        (sealing ? EVP_EncryptInit_ex(ctx, nullptr, nullptr, key, nonce)
                 : EVP_DecryptInit_ex(ctx, nullptr, nullptr, key, nonce)) == 1;
    int length = 0;
    const auto* magic = reinterpret_cast<const unsigned char*>(kSealMagic);
    // A null output marks the magic as associated data: it is not encrypted, but the tag covers
    // it. It must go in before the first byte of the text.
    ok = ok &&
        (sealing ? EVP_EncryptUpdate(ctx, nullptr, &length, magic, sizeof(kSealMagic))
                 : EVP_DecryptUpdate(ctx, nullptr, &length, magic, sizeof(kSealMagic))) == 1;
    // The spare bytes keep the buffer from being empty when `in` is, so that its first byte can be
    // pointed at. `in` and `out` must be different strings, as this overwrites `out` before `in`
    // is read.
    out->assign(in.size() + 16, '\0');
    auto* target = reinterpret_cast<unsigned char*>(&(*out)[0]);
    const auto* source = reinterpret_cast<const unsigned char*>(in.data());
    int written = 0;
    if (ok && !in.empty()) {
        ok = (sealing ? EVP_EncryptUpdate(ctx, target, &length, source, static_cast<int>(in.size()))
                      : EVP_DecryptUpdate(ctx, target, &length, source, static_cast<int>(in.size()))) == 1;
        written = length;
    }
    // The expected tag has to be set before the final call, which is where it is compared.
    if (ok && !sealing)
        ok = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag) == 1;
    if (ok) {
        ok = (sealing ? EVP_EncryptFinal_ex(ctx, target + written, &length)
                      : EVP_DecryptFinal_ex(ctx, target + written, &length)) == 1;
        written += length;
    }
    if (ok && sealing)
        ok = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), tag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    // When opening, plain bytes are already in `out` before the tag is checked, so a failure must
    // empty it.
    out->resize(ok ? static_cast<std::size_t>(written) : 0);
    return ok;
}

} // namespace

SealedFile::SealedFile(std::string path)
    : SealedFile(std::move(path), {"/etc/machine-id", "/var/lib/dbus/machine-id"})
{
}

SealedFile::SealedFile(std::string path, std::vector<std::string> identityFiles, int keyIterations)
    : _path(std::move(path))
    , _identityFiles(std::move(identityFiles))
    , _keyIterations(keyIterations)
{
}

bool SealedFile::identity(std::string* out) const
{
    // The first file that yields any text wins. One that is absent, unreadable or over 256 bytes
    // is passed over, not reported.
    for (const std::string& file : _identityFiles) {
        std::string text;
        bool absent = false;
        if (!readSmallFile(file, kMaxIdentityBytes, &text, &absent))
            continue;
        // The text goes into the key byte for byte, so a trailing newline must not count: "ab" and
        // "ab\n" have to give one key.
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r'))
            text.pop_back();
        if (!text.empty()) {
            *out = text;
            return true;
        }
    }
    return false;
}

SealedFile::Result SealedFile::seal(const std::string& secret) const
{
    if (secret.size() > kMaxSecretBytes || _path.empty())
        return Result::Failed;
    std::string machine;
    if (!identity(&machine))
        return Result::NoIdentity;
    unsigned char salt[kSaltBytes], nonce[kNonceBytes], key[kKeyBytes], tag[kTagBytes];
    // Both are drawn anew for each sealing, because GCM must not meet the same key and nonce twice
    // with different text.
    if (RAND_bytes(salt, sizeof(salt)) != 1 || RAND_bytes(nonce, sizeof(nonce)) != 1 ||
        !deriveKey(machine, salt, _keyIterations, key))
        return Result::Failed;
    std::string sealed;
    const bool ok = crypt(true, key, nonce, secret, &sealed, tag);
    // Wiped before the result is looked at, so that the failing path leaves no key on the stack
    // either.
    OPENSSL_cleanse(key, sizeof(key));
    if (!ok)
        return Result::Failed;
    std::string bytes(kSealMagic, sizeof(kSealMagic));
    bytes.append(reinterpret_cast<const char*>(salt), sizeof(salt));
    bytes.append(reinterpret_cast<const char*>(nonce), sizeof(nonce));
    bytes.append(reinterpret_cast<const char*>(tag), sizeof(tag));
    bytes += sealed;

    std::string why;
    if (!FileDoor::writeWhole(_path, bytes, 0600, "sealed file", &why))
        return Result::Failed;
    return Result::Done;
}

SealedFile::Result SealedFile::open(std::string* secret) const
{
    // Cleared first, so that each early return below leaves the caller an empty string.
    secret->clear();
    std::string bytes;
    bool absent = false;
    if (!readSmallFile(_path, kHeaderBytes + kMaxSecretBytes, &bytes, &absent))
        return absent ? Result::Absent : Result::Unreadable;
    // The length check must come first, as the fixed offsets below rely on it. Exactly 52 bytes is
    // valid: an empty secret.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kSealMagic, sizeof(kSealMagic)) != 0)
        return Result::Unreadable;
    std::string machine;
    if (!identity(&machine))
        return Result::NoIdentity;
    // From here the salt is at 0, the nonce at 16 and the tag at 28. The tag is copied out because
    // crypt takes it through a pointer it may write to.
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data()) + sizeof(kSealMagic);
    unsigned char key[kKeyBytes], tag[kTagBytes];
    std::memcpy(tag, at + kSaltBytes + kNonceBytes, kTagBytes);
    if (!deriveKey(machine, at, _keyIterations, key))
        return Result::Failed;
    const bool ok = crypt(false, key, at + kSaltBytes, bytes.substr(kHeaderBytes), secret, tag);
    OPENSSL_cleanse(key, sizeof(key));
    // Another machine's identity, another round count and a changed byte all end in a tag that
    // does not match, so they cannot be told apart here.
    if (!ok) {
        secret->clear();
        return Result::Unreadable;
    }
    return Result::Done;
}

// A file already gone counts as removed. errno is read only when unlink has failed, so an old
// value cannot mislead.
bool SealedFile::remove() const { return ::unlink(_path.c_str()) == 0 || errno == ENOENT; }

const char* SealedFile::describe(Result result)
{
    switch (result) {
    case Result::Done: return "done";
    case Result::Absent: return "there is no file";
    case Result::Unreadable: return "the file is damaged or was sealed on another machine";
    case Result::NoIdentity: return "this machine has no machine-id to seal it with";
    case Result::Failed: return "the file cannot be written";
    }
    return "unknown";
}

} // namespace linuxplatform
} // namespace e2d
