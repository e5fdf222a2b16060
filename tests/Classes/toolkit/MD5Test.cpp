#include "toolkit/MD5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Vector {
    std::string text;
    const char* digest;
};

// Bytes (i*7+3) mod 256, a pattern that is not all one byte.
std::string patterned(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>((i * 7 + 3) % 256));
    return s;
}

TEST(MD5Test, DigestsOfTheReferenceSuite)
{
    const Vector suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Vector& v : suite) EXPECT_EQ(md5(v.text), v.digest) << '"' << v.text << '"';
}

// Lengths around the padding boundary (56 bytes of a block) and the block size, where the
// padding runs 1, 64, 57, 56 and 55 bytes; also several blocks and bytes above 0x7f.
TEST(MD5Test, LengthsAroundTheBlockEdges)
{
    const std::pair<size_t, const char*> cases[] = {
        {55, "52c0e574e1198de5fe3f8f11440dcb1b"},   {56, "46c9907fc908ee68b1e7b8e71286a518"},
        {63, "a62f6d59e837867693f042f5b8f5a236"},   {64, "7160b8fb5e9e4023d549c3971fbaeead"},
        {65, "70bd662e7aefbda85a0f7244167b7897"},   {127, "acce2474d6cc8302120d09c818d17ef7"},
        {128, "10b2da1a82f16d99a81a7203fe9f02cb"},  {1000, "10046f077f2082ac19676b8079f1cb1a"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5(patterned(c.first)), c.second) << c.first << " bytes";
    EXPECT_EQ(md5("\xe5\xaf\x86\xe7\xa0\x81"), "a8105204604a0b11e916f3879aae3b0b");  // UTF-8 text
}

TEST(MD5Test, HexFormIsThirtyTwoLowerCaseDigitsAndFinishedOnce)
{
    MD5 digest(std::string("abc"));
    const std::string hex = digest.hexdigest();
    ASSERT_EQ(hex.size(), 32u);
    for (char c : hex) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << hex;
    // A finished digest takes no more input and does not change when finalised again.
    const unsigned char more[] = {'x', 'y'};
    digest.update(more, 2);
    digest.finalize();
    EXPECT_EQ(digest.hexdigest(), hex);
}

} // namespace
