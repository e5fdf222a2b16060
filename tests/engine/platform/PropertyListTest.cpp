/*
 * Checks property list reading and writing by value and by kind, since a boolean that comes back
 * as an integer would still look right as a number. One XML text is the source for most of the
 * reading: it is parsed as it stands, turned into binary form by libplist, read again through
 * FileUtils, and finally damaged at random. The writing test goes the other way, from a ValueMap
 * to disk and back. FileUtils and its bundle roots are shared by the whole process, so the test
 * that changes them has to put them back before it ends.
 */
#include "platform/FileUtils.h"
#include "platform/linux/FileUtilsLinux.h"
#include "platform/linux/PropertyList.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstring>
#include <filesystem>
#include <random>

namespace {

using e2d::Value;
using e2d::ValueMap;
using e2d::ValueMapIntKey;
using e2d::ValueVector;
using e2dtest::TempFolder;
namespace pl = e2d::linuxplatform;

// Ten keys, two of them (the date and the data) of kinds the reader leaves out. A second date sits
// between two array elements, so that leaving out is checked inside a list as well.
const char* const kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>name</key><string>精灵 sheet</string>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>count</key><integer>42</integer>
  <key>below</key><integer>-7</integer>
  <key>scale</key><real>0.5</real>
  <key>when</key><date>2014-01-01T00:00:00Z</date>
  <key>blob</key><data>AAEC</data>
  <key>list</key><array><integer>1</integer><date>2014-01-01T00:00:00Z</date><string>s</string></array>
  <key>inner</key><dict><key>k</key><string>v</string></dict>
</dict>
</plist>
)";

// An ASSERT here returns from this helper only; the calling test carries on with its next step.
void expectFixtureValues(const ValueMap& m) {
    // Ten keys in the text less "when" and "blob" gives 8.
    ASSERT_EQ(m.size(), 8u);
    EXPECT_EQ(m.count("when"), 0u);
    EXPECT_EQ(m.count("blob"), 0u);
    // The type is compared apart from the text because asString() alone could not tell a boolean
    // true from the string "true". A double prints with sixteen decimals, hence the long form of
    // 0.5.
    const struct {
        const char* key;
        Value::Type type;
        std::string text;
    } table[] = {
        {"name", Value::Type::STRING, "精灵 sheet"},
        {"yes", Value::Type::BOOLEAN, "true"},
        {"no", Value::Type::BOOLEAN, "false"},
        {"count", Value::Type::INTEGER, "42"},
        {"below", Value::Type::INTEGER, "-7"},
        {"scale", Value::Type::DOUBLE, "0.5000000000000000"},
    };
    for (const auto& c : table) {
        ASSERT_EQ(m.count(c.key), 1u) << c.key;
        EXPECT_EQ(m.at(c.key).getType(), c.type) << c.key;
        EXPECT_EQ(m.at(c.key).asString(), c.text) << c.key;
    }
    const ValueVector& list = m.at("list").asValueVector();
    // Three elements go in and the date is dropped without leaving a gap, so "s" moves from index
    // 2 to index 1.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].getType(), Value::Type::INTEGER);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "s");
    EXPECT_EQ(m.at("inner").asValueMap().at("k").asString(), "v");
}

TEST(PropertyList, ReadsXmlAndBinaryKeepingKinds) {
    expectFixtureValues(pl::parsePropertyListDictionary(kXml, std::strlen(kXml)));

    plist_t root = nullptr;
    plist_from_xml(kXml, uint32_t(std::strlen(kXml)), &root);
    ASSERT_NE(root, nullptr);
    char* bin = nullptr;
    uint32_t binLength = 0;
    plist_to_bin(root, &bin, &binLength);
    // The binary form is a buffer of its own, so the tree can go before the buffer is used.
    plist_free(root);
    ASSERT_NE(bin, nullptr);
    expectFixtureValues(pl::parsePropertyListDictionary(bin, binLength));

    TempFolder dir;
    // The length is passed because a binary property list may hold zero bytes, which would cut
    // short a string built from the pointer alone.
    dir.write("sheet.plist", std::string(bin, binLength));
    plist_to_bin_free(bin);
    e2d::FileUtilsLinux::setBundleRoots({dir.path()});
    auto* fu = e2d::FileUtils::getInstance();
    // With no search paths, the bare file name has to be found through the temporary folder, the
    // only bundle root.
    fu->setSearchPaths({});
    expectFixtureValues(fu->getValueMapFromFile("sheet.plist"));
    EXPECT_TRUE(fu->getValueVectorFromFile("sheet.plist").empty());  // the root is not an array
    // The instance goes before the default roots return, so a later test starts with a new one.
    e2d::FileUtils::destroyInstance();
    e2d::FileUtilsLinux::setBundleRoots(e2d::FileUtilsLinux::defaultBundleRoots());
}

TEST(PropertyList, RootKindMustMatch) {
    const char* array = "<plist version=\"1.0\"><array><string>a</string><true/></array></plist>";
    EXPECT_TRUE(pl::parsePropertyListDictionary(array, std::strlen(array)).empty());
    ValueVector v = pl::parsePropertyListArray(array, std::strlen(array));
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].getType(), Value::Type::BOOLEAN);
    EXPECT_TRUE(pl::parsePropertyListArray(kXml, std::strlen(kXml)).empty());
    // In turn: no input, text that is no property list, XML cut off inside a dictionary, and a
    // binary header followed by a single byte. None holds a zero byte, so strlen gives the full
    // length.
    for (const char* bad : {"", "not a plist", "<plist><dict><key>a</key>", "bplist00\x01"}) {
        EXPECT_TRUE(pl::parsePropertyListDictionary(bad, std::strlen(bad)).empty()) << bad;
    }
    EXPECT_TRUE(pl::readPropertyListDictionary("/no/such/file.plist").empty());
}

TEST(PropertyList, WritesAtomicallyLeavingOutUnwritableKinds) {
    TempFolder dir;
    const std::string path = dir.path() + "/out.plist";
    ValueMap inner{{"deep", Value(ValueVector{Value(1), Value(true), Value(2.25)})}};
    // Nine entries, of which the byte, the map with integer keys and the empty value have no
    // written form here. Leaving them out must not make the write fail.
    ValueMap m{{"f", Value(1.5f)},       {"d", Value(2.5)},
               {"b", Value(true)},       {"i", Value(-3)},
               {"s", Value("text")},     {"m", Value(inner)},
               {"byte", Value((unsigned char)7)}, {"ikm", Value(ValueMapIntKey{{1, Value(1)}})},
               {"none", Value()}};
    // A file already at the path makes the write replace something instead of only creating it.
    dir.write("out.plist", "old contents");
    ASSERT_TRUE(pl::writePropertyListDictionary(m, path));
    // Only the file itself is left: the temporary file was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);

    ValueMap back = pl::readPropertyListDictionary(path);
    EXPECT_EQ(back.size(), 6u);
    // The counts are unsigned, so a sum of 0 means that each of the three is absent.
    EXPECT_EQ(back.count("byte") + back.count("ikm") + back.count("none"), 0u);
    EXPECT_EQ(back.at("f").getType(), Value::Type::DOUBLE);  // reals read as double
    EXPECT_DOUBLE_EQ(back.at("f").asDouble(), 1.5);
    EXPECT_DOUBLE_EQ(back.at("d").asDouble(), 2.5);
    EXPECT_EQ(back.at("b").getType(), Value::Type::BOOLEAN);
    EXPECT_EQ(back.at("i").asInt(), -3);
    EXPECT_EQ(back.at("s").asString(), "text");
    const ValueVector& deep = back.at("m").asValueMap().at("deep").asValueVector();
    ASSERT_EQ(deep.size(), 3u);
    EXPECT_EQ(deep[1].getType(), Value::Type::BOOLEAN);

    // The writer does not create missing folders; it reports failure through its result.
    EXPECT_FALSE(pl::writePropertyListDictionary(m, dir.path() + "/missing/folder/out.plist"));
    EXPECT_FALSE(pl::writePropertyListDictionary(m, ""));
}

TEST(PropertyList, FuzzedBytesParseToSomethingOrNothing) {
    plist_t root = nullptr;
    plist_from_xml(kXml, uint32_t(std::strlen(kXml)), &root);
    char* bin = nullptr;
    uint32_t binLength = 0;
    plist_to_bin(root, &bin, &binLength);
    plist_free(root);
    const std::string seeds[] = {std::string(kXml), std::string(bin, binLength)};
    plist_to_bin_free(bin);
    // A fixed seed repeats the same sequence of random numbers on each run, so a failure can be
    // reproduced.
    std::mt19937 rng(2024);
    size_t parsed = 0;
    for (int iter = 0; iter < 3000; ++iter) {
        // Even rounds damage the XML and odd rounds the binary form, 1500 each.
        std::string bytes = seeds[iter & 1];
        // One to four edits. Cutting can leave nothing, and the empty check then stops the loop
        // before a remainder by zero.
        for (int e = 0, n = 1 + rng() % 4; e < n && !bytes.empty(); ++e) {
            switch (rng() % 3) {
            case 0: bytes[rng() % bytes.size()] = static_cast<char>(rng()); break;
            case 1: bytes.resize(rng() % bytes.size()); break;
            default: bytes.insert(rng() % bytes.size(), 1, static_cast<char>(rng())); break;
            }
        }
        // No single mutant has an expected result: both parsers only have to return. The sum
        // counts entries, not mutants, and shows that the damage is not so heavy that nothing gets
        // through.
        parsed += pl::parsePropertyListDictionary(bytes.data(), bytes.size()).size();
        parsed += pl::parsePropertyListArray(bytes.data(), bytes.size()).size();
    }
    EXPECT_GT(parsed, 0u);  // some mutants still parse
}

}  // namespace
