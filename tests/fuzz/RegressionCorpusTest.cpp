// Each fuzz target's regression corpus: every file once through the target's entry. A
// reproducer that crashes, hangs or leaks again fails here (the sanitizer build adds the
// address and undefined-behaviour checks).
#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

// Runs fuzz targets over the files of their corpus directories and expects each call to return 0.
// Registration objects enter a target in a map by name; the test looks the name up, reads each
// file as raw bytes and hands them to the entry. The map is a local static, built on first use, so
// registrations made during static initialisation work in whatever order they run.
std::map<std::string, e2dfuzz::Entry>& targets()
{
    static std::map<std::string, e2dfuzz::Entry> all;
    return all;
}

std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> files;
    // A directory that cannot be opened gives an empty list, which the test then reports as a
    // missing corpus.
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                files.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return files;
}

} // namespace

e2dfuzz::Registration::Registration(const char* name, Entry entry) { targets()[name] = entry; }

e2dfuzz::Entry e2dfuzz::registeredEntry(const char* name)
{
    // Uses find() because operator[] would insert a null entry for an unknown name.
    auto it = targets().find(name);
    return it == targets().end() ? nullptr : it->second;
}

class RegressionCorpus : public ::testing::TestWithParam<std::string> { };

TEST_P(RegressionCorpus, everyFileReadsWithoutAFault)
{
    const e2dfuzz::Entry entry = e2dfuzz::registeredEntry(GetParam().c_str());
    ASSERT_NE(entry, nullptr);
    std::vector<std::string> files = filesIn(std::string(E2D_FUZZ_CORPUS_DIR) + "/" + GetParam());
    ASSERT_FALSE(files.empty()) << "no regression corpus for " << GetParam();
    testing::internal::CaptureStdout();
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(entry(bytes.data(), bytes.size()), 0) << file;
    }
    testing::internal::GetCapturedStdout();
}

// Each name serves as registry key, corpus directory and test name suffix, so the three must
// match.
INSTANTIATE_TEST_SUITE_P(Targets, RegressionCorpus,
    ::testing::Values("images", "plist", "bmfont", "scene", "skeleton", "csv", "decryptor", "settings",
        "realtime_values", "realtime_messages", "tcp_frames", "udp_datagrams", "user_centre_replies",
        "storyboard_replies", "credential_store", "user_default_xml", "save_store", "analytics_account", "touches",
        "game_events", "store_signin_replies", "sounds", "fonts", "movies", "sealed_file"),
    [](const ::testing::TestParamInfo<std::string>& target) { return target.param; });
