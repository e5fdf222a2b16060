// Sound files as the game plays them: a sound effect decoded whole (the raw wave reader, and
// the converting decoder that reads every other format, the pack's MP3 and CAF among them),
// and music streamed from a file (one in memory) by the Linux player: played from near its
// end into a loop, sought while playing and played to its finish.
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "audio/SKAudioDecoding.h"
#include "audio/SKAudioHooks.h"
#include "audio/SKSoundEngine.h"
#include "audio/linux/SKAudioOutput.h"
#include "audio/linux/SKAudioPlayer.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The frame loop, run by hand: the player's end-of-play notices are delivered at once.
class HandLoop : public SKMainLoop {
public:
    void performInMainThread(std::function<void()> fn) override { _queued.push_back(std::move(fn)); }
    void schedulePerFrame(void*, std::function<void(float)>) override { }
    void unschedulePerFrame(void*) override { }
    void run()
    {
        if (_queued.empty())
            return;
        std::vector<std::function<void()>> queued;
        queued.swap(_queued);
        for (auto& fn : queued)
            fn();
    }

private:
    std::vector<std::function<void()>> _queued;
};

// Each step plays a tenth of a second. The mixer's cost goes by the frames it renders, not by
// the music's: at a quarter of 44.1 kHz the same music plays through for a quarter of the cost.
constexpr int kMixRate = 11025;
constexpr int kStepFrames = 1024;

// A silent device rendered only when asked, so the music plays as fast as it decodes.
struct Speakers {
    HandLoop loop;
    std::unique_ptr<SKSoundEngine> engine;
    ALCdevice* device = nullptr;
    Speakers()
    {
        SKAudioOutput::setCallerRendered(true, kMixRate);
        SKAudioPlayer::setWorkerFeeding(false);
        SKAudioHooks::setMainLoop(&loop);
        engine.reset(new SKSoundEngine());
        if (ALCcontext* context = alcGetCurrentContext())
            device = alcGetContextsDevice(context);
    }
};

Speakers& speakers()
{
    static Speakers* made = new Speakers();
    return *made;
}

void playThrough(SKAudioPlayer& player, int steps)
{
    static std::vector<float> mixed(2 * kStepFrames);
    for (int i = 0; i < steps && player.isPlaying(); ++i) {
        SKAudioOutput::render(speakers().device, kStepFrames, mixed.data());
        player.service();
        speakers().loop.run();
    }
}

} // namespace

E2D_FUZZ_TARGET(sounds)
{
    ALsizei bytes = 0, rate = 0;
    ALenum format = 0;
    std::free(SKParseWaveData(data, size, &bytes, &format, &rate));
    std::free(SKDecodeToPCM16(data, size, &bytes, &format, &rate));

    static e2dfuzz::MemoryFile music;
    if (!speakers().device || !music.write(data, size))
        return 0;
    if (std::shared_ptr<SKAudioPlayer> player = SKAudioPlayer::createWithContentsOfFile(music.path())) {
        // Near the end with a loop: the end of the file, the rewind and the start again; then near
        // the end without one, sought while playing, played to its finish. The effect decoder has
        // read the whole file already: played through from the start, twice for the loop, and from
        // the middle, the music was decoded three times more for no path of the player's.
        const double nearTheEnd = player->duration() * 0.9;
        player->setNumberOfLoops(1);
        player->setCurrentTime(nearTheEnd);
        player->prepareToPlay();
        player->play();
        playThrough(*player, 4);
        player->currentTime();
        player->setNumberOfLoops(0);
        player->setCurrentTime(nearTheEnd);
        player->play();
        playThrough(*player, 8);
        player->currentTime();
        player->stop();
    }
    return 0;
}
