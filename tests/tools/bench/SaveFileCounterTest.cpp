// The counter library the save store's journey figures come from, preloaded into a small
// program of known file calls: only the store's files in the one folder count, each call on the
// thread that made it, paths taken relative to a folder's descriptor included.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "harness/CommandRun.h"

namespace fs = std::filesystem;

namespace {

const std::string kCounterLibrary = std::string(E2D_BINARY_DIR) + "/tools/bench/save_file_counter.so";

// Its calls, and what each should count: the store's file and its journal written, synced and
// renamed on the first thread and on another, each file's bytes apart; a file of another name,
// and a store's name in another folder, which count nothing; a rename and a sync through the
// folder's descriptor.
const char* const kCalls = R"(
import os, sys, threading
data, elsewhere = sys.argv[1], sys.argv[2]
def put(path, n, sync):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    os.write(fd, b"x" * n)
    sync(fd)
    os.close(fd)
put(data + "/UserDefault.sqlite", 100, os.fsync)
put(data + "/settings.json", 50, os.fsync)
put(elsewhere + "/UserDefault.sqlite", 70, os.fsync)
os.rename(data + "/UserDefault.sqlite", data + "/UserDefault.sqlite.backup")
os.rename(data + "/settings.json", data + "/settings.json.old")
def other():
    put(data + "/UserDefault.sqlite-wal", 30, os.fdatasync)
    os.rename(data + "/UserDefault.sqlite-wal", data + "/UserDefault.sqlite.pending")
    os.unlink(data + "/UserDefault.sqlite.pending")
t = threading.Thread(target=other)
t.start()
t.join()
folder = os.open(data, os.O_RDONLY)
os.rename("UserDefault.sqlite.backup", "UserDefault.sqlite", src_dir_fd=folder, dst_dir_fd=folder)
os.fsync(folder)
os.close(folder)
)";

class SaveFileCounter : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("e2d-save-counter-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "elsewhere");
        std::ofstream(root / "calls.py") << kCalls;
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(SaveFileCounter, countsTheStoresFilesInItsFolderAloneByThread)
{
    ASSERT_TRUE(fs::exists(kCounterLibrary)) << kCounterLibrary;
    const fs::path report = root / "report.jsonl";
    const e2dtest::CommandRun run =
        e2dtest::runCommand("env E2D_SAVE_COUNT_DIR='" + (root / "data").string() + "' E2D_SAVE_COUNT_OUT='" +
            report.string() + "' LD_PRELOAD='" + kCounterLibrary + "' python3 '" + (root / "calls.py").string() +
            "' '" + (root / "data").string() + "' '" + (root / "elsewhere").string() + "' 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;

    std::map<std::string, rapidjson::Document> sides;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        rapidjson::Document d;
        d.Parse(line.c_str());
        ASSERT_FALSE(d.HasParseError()) << line;
        const std::string kind = d["kind"].GetString();
        if (kind == "save_files" || kind == "bytes_by_file")
            sides[kind + " " + d["thread"].GetString()] = std::move(d);
    }
    ASSERT_EQ(sides.size(), 4u) << "no report in " << report;
    struct Count {
        const char* thread;
        const char* what;
        long long want;
    };
    const Count counts[] = {
        {"save_files frame_thread", "opens", 1},
        {"save_files frame_thread", "bytes_written", 100},
        {"save_files frame_thread", "syncs", 1},
        {"save_files frame_thread", "folder_syncs", 1},
        {"save_files frame_thread", "renames", 2},
        {"save_files frame_thread", "removals", 0},
        {"save_files other_threads", "opens", 1},
        {"save_files other_threads", "bytes_written", 30},
        {"save_files other_threads", "syncs", 1},
        {"save_files other_threads", "folder_syncs", 0},
        {"save_files other_threads", "renames", 1},
        {"save_files other_threads", "removals", 1},
        {"bytes_by_file frame_thread", "store", 100},
        {"bytes_by_file frame_thread", "wal", 0},
        {"bytes_by_file other_threads", "store", 0},
        {"bytes_by_file other_threads", "wal", 30},
    };
    for (const Count& c : counts)
        EXPECT_EQ(sides[c.thread][c.what].GetInt64(), c.want) << c.thread << " " << c.what;
}

} // namespace
