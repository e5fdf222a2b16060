// A secret sealed to this machine: only its owner reads the file, only the same machine
// identity opens it, and a file that was tampered with opens as nothing.
#include "platform/linux/SealedFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../platform/TempFolder.h"

using e2d::linuxplatform::SealedFile;

namespace {

// Reads the file's raw bytes, in binary mode so that none are translated. A file that can't be
// opened gives an empty string, not a failure of its own.
std::string sealedBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SealedFileTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return folder.path() + "/" + name; }
    // `name` is relative to the test's folder, while `identityFile` is a full path. The key rounds
    // are left at the constructor's default, which is how the tests get a count other than 1.
    SealedFile fileOf(const std::string& name, const std::string& identityFile) const
    {
        return SealedFile(path(name.c_str()), {identityFile});
    }

    // Must stay declared before the two identity files: members are initialised in this order, and
    // both initialisers write into the folder.
    e2dtest::TempFolder folder;
    const std::string machine = folder.write("machine-id", "0123456789abcdef0123456789abcdef\n");
    const std::string otherMachine = folder.write("other-id", "fedcba9876543210fedcba9876543210\n");
};

// The derivation's rounds are part of the key: a file opens only with those it was sealed with,
// and no rounds at all derive nothing.
TEST_F(SealedFileTest, AFileOpensOnlyWithTheKeyRoundsItWasSealedWith)
{
    const SealedFile cheap(path("session"), {machine}, 1);
    ASSERT_EQ(cheap.seal("st-token"), SealedFile::Result::Done);
    std::string opened;
    EXPECT_EQ(cheap.open(&opened), SealedFile::Result::Done);
    EXPECT_EQ(opened, "st-token");
    // Same file and same machine, so the rounds alone differ. `opened` still holds the token from
    // the call above, which makes the check for "" show that a refused open clears its output.
    EXPECT_EQ(fileOf("session", machine).open(&opened), SealedFile::Result::Unreadable);
    EXPECT_EQ(opened, "");
    // No key can be derived here, so the result is Failed and not Unreadable, which is the answer
    // about a file's contents.
    EXPECT_EQ(SealedFile(path("session"), {machine}, 0).open(&opened), SealedFile::Result::Failed);
    // Sealing again over the same path swaps the roles: now the one-round reader is refused.
    ASSERT_EQ(fileOf("session", machine).seal("st-token"), SealedFile::Result::Done);
    EXPECT_EQ(cheap.open(&opened), SealedFile::Result::Unreadable);
}

TEST_F(SealedFileTest, ASealedSecretOpensOnlyOnItsMachineAndIsNotInTheFile)
{
    const std::string secret = "st-token-1234567890";
    const SealedFile sealed = fileOf("session", machine);
    ASSERT_EQ(sealed.seal(secret), SealedFile::Result::Done);
    struct stat info { };
    ASSERT_EQ(stat(sealed.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string first = sealedBytes(sealed.path());
    EXPECT_EQ(first.find(secret), std::string::npos);
    // A piece of the secret is looked for too, since a search for the whole would miss a secret
    // left readable in parts.
    EXPECT_EQ(first.find("token"), std::string::npos);

    std::string opened;
    EXPECT_EQ(sealed.open(&opened), SealedFile::Result::Done);
    EXPECT_EQ(opened, secret);
    // Each seal has its own salt and nonce; the old file is replaced as a whole.
    ASSERT_EQ(sealed.seal(secret), SealedFile::Result::Done);
    EXPECT_NE(sealedBytes(sealed.path()), first);
    EXPECT_FALSE(std::filesystem::exists(sealed.path() + ".new"));

    EXPECT_EQ(fileOf("session", otherMachine).open(&opened), SealedFile::Result::Unreadable);
    EXPECT_EQ(opened, "");
    // The sealed file is present and good here: a missing identity has its own result, for opening
    // and for sealing alike.
    EXPECT_EQ(fileOf("session", path("no-such-id")).open(&opened), SealedFile::Result::NoIdentity);
    EXPECT_EQ(fileOf("session", path("no-such-id")).seal(secret), SealedFile::Result::NoIdentity);

    EXPECT_TRUE(sealed.remove());
    EXPECT_EQ(sealed.open(&opened), SealedFile::Result::Absent);
    // Removing a file that is already gone still counts as success.
    EXPECT_TRUE(sealed.remove());
}

TEST_F(SealedFileTest, ADamagedFileOpensAsUnreadable)
{
    const SealedFile sealed = fileOf("session", machine);
    ASSERT_EQ(sealed.seal("secret-value"), SealedFile::Result::Done);
    const std::string good = sealedBytes(sealed.path());
    // Copies the good file and changes the lowest bit of one byte. `at` must lie inside the file.
    auto flipped = [&](std::size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        return bytes;
    };
    // The flipped offsets follow the file's layout: byte 9 is in the salt and byte 8 + 16 + 12 =
    // 36 in the tag, so a file cut to 20 bytes ends before its tag.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"the header cut short", good.substr(0, 20)},
        {"the secret cut short", good.substr(0, good.size() - 1)},
        {"another magic", flipped(0)},
        {"another salt", flipped(9)},
        {"another tag", flipped(8 + 16 + 12)},
        {"a changed secret", flipped(good.size() - 1)},
        {"larger than a secret may be", good + std::string(SealedFile::kMaxSecretBytes + 1, 'x')},
    };
    for (const auto& c : cases) {
        // The element's distance from the start of the array numbers the files, damaged-0 to
        // damaged-7. This needs `c` to be a reference: a copy would not lie in the array.
        const std::string file = folder.write(std::string("damaged-") + std::to_string(&c - cases), c.bytes);
        std::string opened = "left over";
        EXPECT_EQ(SealedFile(file, {machine}).open(&opened), SealedFile::Result::Unreadable) << c.what;
        EXPECT_EQ(opened, "") << c.what;
    }
    std::string opened;
    EXPECT_EQ(SealedFile(folder.path(), {machine}).open(&opened), SealedFile::Result::Unreadable) << "a folder";
    // The size limit holds when sealing as well, where one byte too many is Failed.
    EXPECT_EQ(SealedFile(path("session"), {machine}).seal(std::string(SealedFile::kMaxSecretBytes + 1, 'x')),
        SealedFile::Result::Failed);
}

} // namespace
