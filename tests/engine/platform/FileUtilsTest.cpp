/*
 * Checks FileUtils against real files in temporary folders: how names resolve to paths, how long
 * the path cache answers, how whole files and zip members are read, and how base64 is decoded. The
 * fixture points the process-wide bundle root at a folder of its own and puts the default roots
 * back afterwards, so tests do not see each other's files. Reads that return raw memory pass
 * ownership to the caller, and the tests free it. Damaged archives and encrypted files must give
 * nothing at all and not a partial result.
 */
#include "platform/FileUtils.h"
#include "../base_files/PackResource.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "platform/linux/FileUtilsLinux.h"
#include "platform/linux/UserDirectories.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

namespace {

using e2d::FileUtils;
using e2d::FileUtilsLinux;
using e2d::Value;
using e2d::ValueMap;
using e2dtest::TempFolder;
using Strings = std::vector<std::string>;

class FileUtilsTest : public ::testing::Test {
protected:
    // The bundle root is set before the instance is fetched, and the lists, dictionary and cache
    // then start out empty of anything a test did not put there. An empty search list still finds
    // files in the bundle root, because the default entry is added to it.
    void SetUp() override {
        FileUtilsLinux::setBundleRoots({bundle.path()});
        fu = FileUtils::getInstance();
        ASSERT_NE(fu, nullptr);
        fu->setSearchPaths({});
        fu->setSearchResolutionsOrder({});
        fu->setFilenameLookupDictionary(ValueMap());
    }
    // Both the instance and the roots outlive a test unless they are reset, so the next test would
    // otherwise look into a folder that has been removed.
    void TearDown() override {
        FileUtils::destroyInstance();
        FileUtilsLinux::setBundleRoots(FileUtilsLinux::defaultBundleRoots());
    }
    std::string inBundle(const std::string& rel) const { return bundle.path() + "/" + rel; }

    TempFolder bundle;
    FileUtils* fu = nullptr;
};

// Entries get a closing slash unless they have one or are empty. An empty entry, which stands for
// the root itself, is appended only if the list has none: {"a/", "", "b"} keeps it in the middle.
TEST_F(FileUtilsTest, InitialListsAndTheirNormalisation) {
    // SetUp has already called the setters, so a new instance is needed to see the initial lists.
    FileUtils::destroyInstance();
    fu = FileUtils::getInstance();
    EXPECT_EQ(fu->getSearchPaths(), Strings{""});
    EXPECT_EQ(fu->getSearchResolutionsOrder(), Strings{""});

    const struct {
        Strings in, paths;
    } paths[] = {
        {{"res", "/abs/dir"}, {"res/", "/abs/dir/", ""}},
        {{""}, {""}},
        {{"a/", "", "b"}, {"a/", "", "b/"}},
    };
    for (const auto& c : paths) {
        fu->setSearchPaths(c.in);
        EXPECT_EQ(fu->getSearchPaths(), c.paths);
    }
    const struct {
        Strings in, orders;
    } orders[] = {
        {{"hd"}, {"hd/", ""}},
        {{"", "hd"}, {"", "hd/"}},
    };
    for (const auto& c : orders) {
        fu->setSearchResolutionsOrder(c.in);
        EXPECT_EQ(fu->getSearchResolutionsOrder(), c.orders);
    }
    // The flag puts the entry in front; without it the entry goes to the end. The expected list
    // builds on the last row of the loop above, {"", "hd/"}.
    fu->addSearchResolutionsOrder("sd", true);
    fu->addSearchResolutionsOrder("xl/");
    EXPECT_EQ(fu->getSearchResolutionsOrder(), (Strings{"sd/", "", "hd/", "xl/"}));
}

TEST_F(FileUtilsTest, ResolvesThroughSearchPathsThenResolutions) {
    bundle.write("s/a/hd/b.png", "hd in s");
    bundle.write("s/a/b.png", "plain in s");
    bundle.write("t/a/b.png", "plain in t");
    bundle.write("top.txt", "top");
    fu->setSearchPaths({"s", "t"});
    fu->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(fu->fullPathForFilename("a/b.png"), inBundle("s/a/hd/b.png"));
    EXPECT_EQ(fu->fullPathForFilename("top.txt"), inBundle("top.txt"));  // the default root comes last
    EXPECT_TRUE(fu->isFileExist("top.txt"));

    // With "t" first its plain file wins, although "s" has an hd version: the order of the paths
    // outranks the resolution.
    fu->setSearchPaths({"t", "s"});
    EXPECT_EQ(fu->fullPathForFilename("a/b.png"), inBundle("t/a/b.png"));

    // Absolute names are returned as they are; unknown names resolve to themselves.
    EXPECT_EQ(fu->fullPathForFilename("/x/y.png"), "/x/y.png");
    EXPECT_EQ(fu->fullPathForFilename("missing.png"), "missing.png");
    EXPECT_EQ(fu->fullPathForFilename(""), "");
    EXPECT_FALSE(fu->isFileExist("missing.png"));
    // A failed lookup is not remembered, so a file that appears later can still be found.
    EXPECT_EQ(fu->getFullPathCache().count("missing.png"), 0u);

    // Absolute search paths are looked up directly, outside the bundle.
    TempFolder other;
    other.write("a/b.png", "absolute");
    fu->setSearchPaths({other.path()});
    EXPECT_EQ(fu->fullPathForFilename("a/b.png"), other.path() + "/a/b.png");
    EXPECT_TRUE(fu->isFileExist(other.path() + "/a/b.png"));
}

// A cached path is returned without looking at the disk again, so a deleted file keeps resolving
// until the cache is emptied.
TEST_F(FileUtilsTest, CacheAnswersUntilEmptied) {
    std::string real = bundle.write("c.txt", "x");
    EXPECT_EQ(fu->fullPathForFilename("c.txt"), real);
    std::remove(real.c_str());
    EXPECT_EQ(fu->fullPathForFilename("c.txt"), real);
    EXPECT_TRUE(fu->isFileExist("c.txt"));
    EXPECT_EQ(fu->getFullPathCache().at("c.txt"), real);
    fu->purgeCachedEntries();
    EXPECT_EQ(fu->fullPathForFilename("c.txt"), "c.txt");
    EXPECT_FALSE(fu->isFileExist("c.txt"));

    // Each cache-emptying operation empties it.
    bundle.write("c.txt", "x");
    // The setters empty the cache even when, as here, they are given the values already in force.
    const std::function<void()> emptying[] = {
        [&] { fu->setSearchPaths({}); },
        [&] { fu->setSearchResolutionsOrder({}); },
        [&] { fu->setFilenameLookupDictionary(ValueMap()); },
    };
    for (const auto& op : emptying) {
        // Fills the cache with one entry first; without it the check after op() would prove
        // nothing.
        fu->fullPathForFilename("c.txt");
        ASSERT_EQ(fu->getFullPathCache().size(), 1u);
        op();
        EXPECT_TRUE(fu->getFullPathCache().empty());
    }
}

// The files are written before the thread starts and stay in place, so each lookup must succeed
// whether the cache or the disk answers it. The two threads go through the names in opposite
// directions, and purges fall in between.
TEST_F(FileUtilsTest, CacheToleratesAResolvingThread) {
    for (int i = 0; i < 50; ++i) bundle.write("f" + std::to_string(i) + ".png", "x");
    // A loader thread resolves names while the main thread resolves and purges.
    std::thread loader([&] {
        for (int round = 0; round < 20; ++round)
            for (int i = 0; i < 50; ++i) {
                std::string name = "f" + std::to_string(i) + ".png";
                EXPECT_EQ(fu->fullPathForFilename(name), inBundle(name));
            }
    });
    for (int round = 0; round < 20; ++round) {
        for (int i = 49; i >= 0; --i) EXPECT_TRUE(fu->isFileExist("f" + std::to_string(i) + ".png"));
        fu->purgeCachedEntries();
    }
    // The thread uses the fixture and locals by reference, so it has to end before the test does.
    loader.join();
}

// A relative name takes the folder of the file it is named in. The lookup dictionary is applied
// before that, so "alias.png" beside d/s.plist becomes d/real.png.
TEST_F(FileUtilsTest, RelativeFilesAndLookupDictionary) {
    EXPECT_EQ(fu->fullPathFromRelativeFile("x.png", "dir/sheet.plist"), "dir/x.png");
    EXPECT_EQ(fu->fullPathFromRelativeFile("x.png", "sheet.plist"), "x.png");

    bundle.write("real.png", "R");
    ValueMap names{{"alias.png", Value("real.png")}};
    const struct {
        int version;
        bool installed;
    } table[] = {{1, true}, {2, false}};
    for (const auto& c : table) {
        // Clears the names installed by the row before; otherwise version 2 would seem to be
        // accepted.
        fu->setFilenameLookupDictionary(ValueMap());
        ValueMap meta{{"version", Value(c.version)}};
        ValueMap file{{"metadata", Value(meta)}, {"filenames", Value(names)}};
        ASSERT_TRUE(fu->writeToFile(file, inBundle("lookup.plist")));
        fu->loadFilenameLookupDictionaryFromFile("lookup.plist");
        // With version 2 the names are refused, and the alias, which has no file of its own,
        // resolves to itself.
        EXPECT_EQ(fu->fullPathForFilename("alias.png") == inBundle("real.png"), c.installed) << c.version;
        EXPECT_EQ(fu->fullPathFromRelativeFile("alias.png", "d/s.plist") == "d/real.png", c.installed);
    }
    fu->setFilenameLookupDictionary(names);
    fu->loadFilenameLookupDictionaryFromFile("no-such-lookup.plist");  // changes nothing
    EXPECT_EQ(fu->fullPathFromRelativeFile("alias.png", "s.plist"), "real.png");
}

// Encrypted files are recognised by their tag and decrypted on reading, while others come back as
// stored. A file that cannot be read or decrypted gives an empty result in each of the three read
// functions.
TEST_F(FileUtilsTest, WholeFileReadsDecryptTaggedFiles) {
    // The explicit length, 6 + 1 + 5 = 12, keeps the zero byte and what follows it. Read as a
    // string the file ends at that zero; read as data it has all 12 bytes.
    bundle.write("plain.txt", std::string("before\0after", 12));
    bundle.write("enc.txt", e2dtest::packResource("secret text"));
    std::vector<unsigned char> broken = e2dtest::packResource("secret text");
    // Flips one bit. The file still counts as tagged, as the message checked below shows, but no
    // longer decrypts.
    broken[8] ^= 1;
    bundle.write("broken.txt", broken);
    bundle.write("empty.txt", "");

    EXPECT_EQ(fu->getStringFromFile("plain.txt"), "before");
    EXPECT_EQ(fu->getDataFromFile("plain.txt").getSize(), 12);
    EXPECT_EQ(fu->getStringFromFile("enc.txt"), "secret text");
    e2d::Data d = fu->getDataFromFile("enc.txt");
    ASSERT_EQ(d.getSize(), 11);
    EXPECT_EQ(std::memcmp(d.getBytes(), "secret text", 11), 0);
    ssize_t size = -1;
    unsigned char* bytes = fu->getFileData("enc.txt", "rb", &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 11);
    // The buffer belongs to the caller and is released with free, not delete.
    std::free(bytes);

    testing::internal::CaptureStdout();
    fu->getDataFromFile("broken.txt");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("broken.txt is tagged as encrypted but does not decrypt"),
              std::string::npos);
    for (const char* name : {"broken.txt", "empty.txt", "missing.txt", ""}) {
        EXPECT_EQ(fu->getStringFromFile(name), "") << name;
        EXPECT_TRUE(fu->getDataFromFile(name).isNull()) << name;
        // Starts at -1 to show that a failed read sets the size to 0 and does not leave it
        // untouched.
        size = -1;
        EXPECT_EQ(fu->getFileData(name, "rb", &size), nullptr) << name;
        EXPECT_EQ(size, 0) << name;
    }
    // A folder is not a file.
    bundle.write("dir/inner.txt", "x");
    // On Linux a folder can be opened for reading like a file and only the read fails, so it is a
    // case of its own.
    EXPECT_TRUE(fu->getDataFromFile(inBundle("dir")).isNull());
    EXPECT_EQ(fu->getStringFromFile(inBundle("dir")), "");
    size = -1;
    EXPECT_EQ(fu->getFileData(inBundle("dir"), "rb", &size), nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(FileUtilsTest, WritablePathIsTheDocumentsFolder) {
    TempFolder data;
    e2dtest::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", data.path());
    EXPECT_EQ(fu->getWritablePath(), data.path() + "/cannon-defence/");
}

// A file where the game's documents folder goes: no folder, and the line says why, also when
// the call before left errno at something else.
TEST_F(FileUtilsTest, AFileInTheDocumentsFoldersPlaceIsNamedWithTheReason)
{
    TempFolder data;
    e2dtest::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", data.path());
    // write returns the full path, which the message has to name.
    const std::string dir = data.write("cannon-defence", "a file where the folder goes");
    testing::internal::CaptureStdout();
    // Clears any earlier error, so the reason in the message cannot be a leftover.
    errno = 0;
    EXPECT_EQ(e2d::linuxplatform::documentsDirectory(), "");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "e2d: cannot create the folder " + dir + ": Not a directory\n");
}

// Writes the members, deflated, to archive.zip in dir and returns its path. The name is fixed, so
// a second call for the same folder replaces the first archive.
std::string makeZip(const TempFolder& dir, const std::vector<std::pair<std::string, std::string>>& members) {
    std::string path = dir.path() + "/archive.zip";
    zipFile z = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& m : members) {
        zipOpenNewFileInZip(z, m.first.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
        zipWriteInFileInZip(z, m.second.data(), unsigned(m.second.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
    return path;
}

TEST_F(FileUtilsTest, ReadsOneZipMember) {
    TempFolder dir;
    // 100000 equal bytes deflate to very little, so the read has to go by the unpacked size, not
    // by the stored one.
    std::string big(100000, 'z');
    std::string path = makeZip(dir, {{"a.txt", "alpha"}, {"sub/B.bin", big}});
    const struct {
        std::string archive, member;
        std::string expected;
        bool found;
    } table[] = {
        {path, "a.txt", "alpha", true},
        {path, "sub/B.bin", big, true},
        {path, "sub/b.bin", "", false},  // names are case-sensitive
        {path, "none", "", false},
        {dir.path() + "/missing.zip", "a.txt", "", false},
        {"", "a.txt", "", false},
    };
    for (const auto& c : table) {
        ssize_t size = -1;
        unsigned char* bytes = fu->getFileDataFromZip(c.archive, c.member, &size);
        EXPECT_EQ(bytes != nullptr, c.found) << c.member;
        if (bytes) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size_t(size)), c.expected);
        } else {
            EXPECT_EQ(size, 0);
        }
        // Freeing a null pointer does nothing, so rows that found no member need no branch.
        std::free(bytes);
    }
}

// A damaged archive may give the whole member or nothing; a shorter or longer result is an error.
TEST_F(FileUtilsTest, FuzzedZipArchivesFailCleanly) {
    TempFolder dir;
    std::string path = makeZip(dir, {{"a.txt", std::string(3000, 'q') + "tail"}});
    std::ifstream in(path, std::ios::binary);
    std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::mt19937 rng(5);
    for (int iter = 0; iter < 500; ++iter) {
        std::string bytes = seed;
        for (int e = 0, n = 1 + rng() % 3; e < n; ++e) {
            if (rng() % 4 == 0) bytes.resize(rng() % bytes.size());
            else if (!bytes.empty()) bytes[rng() % bytes.size()] = static_cast<char>(rng());
        }
        std::string mutated = dir.write("m.zip", bytes);
        ssize_t size = -1;
        unsigned char* out = fu->getFileDataFromZip(mutated, "a.txt", &size);
        if (out) {
            // 3000 times "q" plus the 4 bytes of "tail".
            EXPECT_EQ(size, 3004);
        } else {
            EXPECT_EQ(size, 0);
        }
        std::free(out);
    }
}

// Four characters make three bytes. "+/+/" has the values 62, 63, 62, 63, whose 24 bits read as fb
// ff bf and so cover the last two letters of the alphabet.
TEST(Base64, DecodesWithItsPaddingRules) {
    const struct {
        std::string in;
        std::string out;  // empty: failure
    } table[] = {
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TWFuTW", "Man"},         // incomplete group dropped without error
        {"T=", ""},                // one pending character: an error
        {"TW\nFu", "Man"},         // characters outside the alphabet are skipped
        {"TWFu=TWFu", "Man"},      // decoding stops at the first "="
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const auto& c : table) {
        // A non-null start value that is never followed: it shows that a failure sets the pointer
        // to null.
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        int n = e2d::base64Decode(reinterpret_cast<const unsigned char*>(c.in.data()), unsigned(c.in.size()), &out);
        EXPECT_EQ(n, int(c.out.size())) << c.in;
        if (c.out.empty()) {
            EXPECT_EQ(out, nullptr) << c.in;
        } else {
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out), size_t(n)), c.out);
        }
        std::free(out);
    }
    unsigned char buf[8];
    unsigned int len = 0;
    // The inner function reports the error as a return value of 1, where base64Decode shows it as
    // length 0 and a null pointer.
    EXPECT_EQ(e2d::_base64Decode(reinterpret_cast<const unsigned char*>("T="), 2, buf, &len), 1);
}

}  // namespace
