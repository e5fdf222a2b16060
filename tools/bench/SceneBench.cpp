/*
 * Times how long a scene file takes to become a node tree, and reports the tree's make-up along
 * with the times. runSceneBenchmark picks the file and the mode, readTimes does the reads and
 * gathers a ReadResult, and writeRead turns that into one record and one table row. Single
 * untimed-for-report reads come before the warm series, so that first-time loading stays out of
 * the figures. The cold series empties the caches before each read, outside the timed part. Each
 * read must let go of its tree before the next starts, or a cold read would find things still
 * held.
 */
#include "SceneBench.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "2d/Director.h"
#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "BenchClock.h"
#include "base/AutoreleasePool.h"
#include "label/FontAtlasCache.h"
#include "label/Label.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBReader.h"

namespace bench {

namespace {

const char* const kBenchScreen = "bench_screen.sbi";
const char* const kBenchTextures[] = {
    "bench_sprite_0.png", "bench_sprite_1.png", "bench_sprite_2.png", "bench_sprite_3.png"};

struct TreeCounts {
    long nodes = 0;
    long sprites = 0;
    long labels = 0;
    long layers = 0;
};

// Counts the node and everything below it. A node adds to nodes and to at most one other counter,
// the first type that matches, so sprites, labels and layers together never exceed nodes.
void countTree(const e2d::Node* node, TreeCounts& counts)
{
    ++counts.nodes;
    if (dynamic_cast<const e2d::Label*>(node))
        ++counts.labels;
    else if (dynamic_cast<const e2d::Sprite*>(node))
        ++counts.sprites;
    else if (dynamic_cast<const e2d::Layer*>(node))
        ++counts.layers;
    for (const e2d::Node* child : node->getChildren())
        countTree(child, counts);
}

// Drops a file's pages from the system's cache (only this file's: the machine is shared).
void dropFromPageCache(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return;
    // The advice to drop pages passes over dirty ones, so unwritten data goes to disk first.
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Every cache a read fills: the file lookups, the textures, the sprite frames, the glyph
// atlases, and the pages of the files themselves.
void purgeCaches(const std::vector<std::string>& files)
{
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    e2d::Director::getInstance()->getTextureCache()->removeAllTextures();
    e2d::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    e2d::FontAtlasCache::purgeCachedData();
    for (const std::string& file : files)
        dropFromPageCache(file);
}

struct ReadResult {
    std::vector<double> cpuMs;
    std::vector<double> wallMs;
    TreeCounts counts;
    // Stays -1 until a tree has been counted; 0 means a tree without an animation manager or
    // without sequences.
    long timelines = -1;
    long failures = 0;
};

ReadResult readTimes(const char* file, long reads, bool cold, const std::vector<std::string>& purgeFiles)
{
    ReadResult result;
    auto* library = scenebuilder::NodeLoaderLibrary::getInstance();
    for (long r = 0; r < reads; ++r) {
        if (cold)
            purgeCaches(purgeFiles);
        // The clock covers making the reader, the read and releasing the reader; the purge before
        // it and the clean-up after it are not counted.
        Stopwatch watch;
        auto* reader = new scenebuilder::SBReader(library);
        e2d::Node* root = reader->readNodeGraphFromFile(file);
        reader->release();
        const double cpu = watch.cpuMs(), wall = watch.wallMsElapsed();
        if (!root) {
            // A failed read leaves no time behind, so the medians cover successful reads only.
            ++result.failures;
        } else {
            result.cpuMs.push_back(cpu);
            result.wallMs.push_back(wall);
            // One count is enough for repeated reads of one file; if this first read fails, the
            // counts stay 0 and timelines stays -1.
            if (r == 0) {
                countTree(root, result.counts);
                auto* manager = dynamic_cast<scenebuilder::SBAnimationManager*>(root->getUserObject());
                result.timelines = manager ? static_cast<long>(manager->getSequences().size()) : 0;
            }
        }
        // A screen leaves the game by removeFromParent, which cleans it up: its timeline's
        // actions hold the root and the animated nodes until then. The autoreleased tree goes
        // before the next read.
        if (root)
            root->cleanup();
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    return result;
}

void writeRead(Report& report, const std::string& name, const std::string& file, const ReadResult& r, bool goal)
{
    Record record("scene", name);
    // This is the number of times kept: with 20 reads asked for and 2 failed it says 18.
    record.set("file", file)
        .set("reads", static_cast<long>(r.cpuMs.size()))
        .set("failures", r.failures)
        .set("nodes", r.counts.nodes)
        .set("sprites", r.counts.sprites)
        .set("labels", r.counts.labels)
        .set("layers", r.counts.layers)
        .set("timelines", r.timelines);
    record.set("read_cpu_ms", summarize(r.cpuMs)).set("read_wall_ms", summarize(r.wallMs));
    if (goal)
        record.set("goal", "under 0.5 ms");
    report.write(record);
    report.line("  %-12s %-26s %4ld nodes: read CPU ms median %.3f p95 %.3f (wall median %.3f)%s", name.c_str(),
        file.c_str(), r.counts.nodes, summarize(r.cpuMs).median, summarize(r.cpuMs).p95, summarize(r.wallMs).median,
        goal ? " (goal under 0.5 ms)" : "");
}

} // namespace

void runSceneBenchmark(const Options& options, Report& report)
{
    report.line("scene: reads of a scene file into a node tree, %ld each", options.reads);
    e2d::FileUtils* files = e2d::FileUtils::getInstance();
    const std::string screen = files->fullPathForFilename(kBenchScreen);
    if (screen.empty() || !files->isFileExist(screen)) {
        report.note("scene", std::string("the bench screen ") + kBenchScreen + " is not in the bench resources");
        return;
    }
    // Full paths, since dropFromPageCache hands them straight to open, without the engine's file
    // lookup.
    std::vector<std::string> purgeFiles = {screen};
    for (const char* texture : kBenchTextures)
        purgeFiles.push_back(files->fullPathForFilename(texture));

    // One read first: the loaders, the font and the textures are then in place for the warm reads.
    readTimes(kBenchScreen, 1, false, purgeFiles);
    writeRead(report, "warm", kBenchScreen, readTimes(kBenchScreen, options.reads, false, purgeFiles), true);
    writeRead(report, "cold", kBenchScreen, readTimes(kBenchScreen, options.reads, true, purgeFiles), false);

    // The largest screen of the game's own pack, warm.
    std::error_code error;
    std::string largest;
    std::uintmax_t largestSize = 0;
    // A folder that cannot be opened yields no entries and ends in the note below. An error on one
    // entry only skips that entry, because a successful increment clears the error.
    for (std::filesystem::directory_iterator it(options.gameResources, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".sbi")
            continue;
        const std::uintmax_t size = it->file_size(error);
        // Strictly greater than a start of 0: an empty file is never chosen, and of two equal
        // sizes the first met stays.
        if (!error && size > largestSize) {
            largestSize = size;
            largest = it->path().filename().string();
        }
    }
    if (largest.empty()) {
        report.note("scene", "no scene file in the game's pack at " + options.gameResources);
        return;
    }
    // The purge list can be empty because warm reads never look at it.
    readTimes(largest.c_str(), 1, false, {});
    writeRead(report, "largest-real", largest, readTimes(largest.c_str(), options.reads, false, {}), false);
}

} // namespace bench
