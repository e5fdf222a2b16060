// The store platform's remembered sign-in as found in the data folder: a sealed file opened
// with this machine's identity, and the token it holds checked as a sign-in does.
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "linux/StoreSignInReplies.h"
#include "platform/linux/SealedFile.h"

#include <cstdio>

namespace {

// The identity the seed files were sealed with (fuzz/corpus/sealed_file/).
const char kIdentity[] = "6f1d2c3b4a5968778695a4b3c2d1e0f0\n";
// ... and the key derivation's rounds: at the game's 20 000 the derivation, which reads none of
// the file's bytes, is nearly all of what an input costs.
const int kKeyIterations = 1;

} // namespace

E2D_FUZZ_TARGET(sealed_file)
{
    if (e2dfuzz::scratchFolder().empty())
        return 0;
    const std::string identity = e2dfuzz::scratchFolder() + "/machine-id";
    static const bool identityWritten =
        e2dfuzz::writeInput(identity, reinterpret_cast<const uint8_t*>(kIdentity), sizeof kIdentity - 1);
    const std::string path = e2dfuzz::scratchFolder() + "/store_session";
    if (!identityWritten || !e2dfuzz::writeInput(path, data, size))
        return 0;
    std::string token;
    if (e2d::linuxplatform::SealedFile(path, {identity}, kKeyIterations).open(&token) ==
        e2d::linuxplatform::SealedFile::Result::Done)
        storeplatform::validToken(token);
    std::remove(path.c_str());
    return 0;
}
