/*
 * Checks how sound files are mapped to buffer ids and how relative names are turned into paths.
 * The buffer manager is built on a raw pointer to the engine, so the fixture creates it after the
 * engine and destroys it first. Ids are small integers starting at 0, with -1 for a file that is
 * not loaded.
 */
#include "AudioTestSupport.h"

#include "audio/SKBufferManager.h"
#include "audio/SKSoundEngine.h"
#include "audio/SKUtilities.h"

#include <filesystem>
#include <memory>

using namespace audiotest;

namespace {

class BufferManagerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        engine = std::make_unique<SKSoundEngine>();
        buffers = std::make_unique<SKBufferManager>(engine.get());
    }
    void TearDown() override {
        buffers.reset();
        engine.reset();
        AudioFixture::TearDown();
    }
    std::unique_ptr<SKSoundEngine> engine;
    std::unique_ptr<SKBufferManager> buffers;
};

}  // namespace

TEST_F(BufferManagerTest, IdsAreKeyedByPathStringAndFreedIdsAreReusedFirst) {
    const std::string a = wave("a.wav", 100), b = wave("b.wav", 100), c = wave("c.wav", 100), d = wave("d.wav", 100);
    EXPECT_EQ(buffers->bufferForFile(a, false), -1);
    EXPECT_EQ(buffers->bufferForFile(a, true), 0);
    EXPECT_EQ(buffers->bufferForFile(a, true), 0) << "loaded once";
    EXPECT_EQ(buffers->bufferForFile(b, true), 1);
    EXPECT_EQ(buffers->bufferForFile(std::filesystem::path(a).parent_path().string() + "/./a.wav", true), 2) << "another string, another id";

    buffers->releaseBufferForFile(a);
    // Id 0 is freed in the engine too, so c takes it below, while d gets the new id 3 since 1 and
    // 2 are still held.
    EXPECT_FALSE(engine->validateBufferId(0));
    EXPECT_EQ(buffers->bufferForFile(a, false), -1);
    EXPECT_EQ(buffers->bufferForFile(c, true), 0);
    EXPECT_EQ(buffers->bufferForFile(d, true), 3);
    buffers->releaseBufferForFile(path("never.wav"));  // harmless
    EXPECT_EQ(buffers->nextBufferId(), 4);
}

TEST_F(BufferManagerTest, AFailedLoadKeepsNothingAndGivesItsIdBack) {
    const std::string missing = path("gone.mp3");
    EXPECT_EQ(buffers->bufferForFile(missing, true), -1);
    EXPECT_EQ(buffers->bufferForFile(missing, false), -1);
    const std::string ok = wave("ok.wav", 100);
    EXPECT_EQ(buffers->bufferForFile(ok, true), 0) << "the failed id is reused";
    // Once the file exists, the same name loads.
    wave("gone.mp3", 100);
    // The file holds wave data under an .mp3 name and still loads. Id 1 follows because ok.wav
    // holds 0.
    EXPECT_EQ(buffers->bufferForFile(missing, true), 1);
}

TEST_F(AudioFixture, RelativePathsAreLookedUpAndAbsoluteOnesKept) {
    SKAudioHooks::setPathResolver([this](const std::string& name) {
        // An empty string stands for not found, and the name then comes back unchanged, as
        // sfx/b.mp3 does.
        return name == "sfx/a.mp3" ? path("bundle/sfx/a.mp3") : std::string();
    });
    EXPECT_EQ(SKUtilities::fullPathFromRelativePath("/abs/x.mp3"), "/abs/x.mp3");
    EXPECT_EQ(SKUtilities::fullPathFromRelativePath("sfx/a.mp3"), path("bundle/sfx/a.mp3"));
    EXPECT_EQ(SKUtilities::fullPathFromRelativePath("sfx/b.mp3"), "sfx/b.mp3");
    EXPECT_EQ(SKUtilities::fullPathFromRelativePath(""), "");
}
