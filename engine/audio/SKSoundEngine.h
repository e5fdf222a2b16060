#pragma once
// Short, fully decoded sounds played through OpenAL: the device and context, at most 32
// mixing sources handed out round-robin by source group, and a growable table of
// buffers indexed by a small sound id.
#include "audio/SKAudioInterrupt.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class SKSoundSource;
class SKAsynchBufferLoader;
struct SKBufferLoadRequest;

namespace SKSound {
constexpr int kMaxSources = 32;
constexpr int kInitialBuffers = 64;
constexpr int kBufferIncrement = 16;
constexpr float kDefaultMixerRate = 44100.0f;
constexpr float kGainTestValue = 0.7f;
// Effect handles that report failure.
constexpr ALuint kNotPlayed = 0xFEEDBAB;   // refused: disabled, broken, not loaded, blocked
constexpr ALuint kNoSource = 0xFEEDFAC;    // no source to be had, or playback failed
}  // namespace SKSound

class SKSoundEngine : public SKAudioInterruptProtocol {
public:
    enum LoadState { kEmpty = 0, kLoaded = 1, kFailed = 2 };

    struct BufferInfo {
        ALuint alBuffer = 0;
        int loadState = kEmpty;
        void* sampleData = nullptr;  // samples are never kept once OpenAL has them
        ALenum alFormat = 0;
        int sizeInBytes = 0;
        int frequencyInHertz = 0;
    };
    struct SourceInfo {
        bool usable = false;
        ALuint alSource = 0;
        ALuint attachedBuffer = 0;
    };
    struct SourceGroup {
        int searchStart = 0;
        int searchCursor = 0;
        int sourceCount = 0;
        bool blocked = false;
        bool nonInterruptible = false;
        std::vector<int> slots;  // (source index << 1) | locked
    };

    static void setMixerSampleRate(float rate);

    SKSoundEngine();
    ~SKSoundEngine() override;
    SKSoundEngine(const SKSoundEngine&) = delete;
    SKSoundEngine& operator=(const SKSoundEngine&) = delete;

    // Source groups.
    unsigned long sourceGroupTotal() const { return _sourceGroups.size(); }
    bool defineSourceGroups(const int* sizes, int total);
    bool defineSourceGroups(const std::vector<int>& sizes);
    void setSourceGroupNonInterruptible(int groupId, bool nonInterruptible);
    // A true flag blocks the group (and stops it); false unblocks it.
    void setSourceGroupEnabled(int groupId, bool enabled);
    bool sourceGroupEnabled(int groupId) const;
    void stopSourceGroup(int groupId);

    // Buffers.
    bool loadBufferFromData(int soundId, void* soundData, ALenum format, ALsizei size, ALsizei freq);
    bool loadBuffer(int soundId, const std::string& filePath);
    // Decodes an already resolved path and loads it (any thread).
    bool loadBufferFromFile(int soundId, const std::string& fullPath);
    // Loads every request's file into its sound id on a worker thread. The paths are
    // resolved here, on the calling thread. Progress goes to asynchLoadProgress; when all
    // are done "kCDN_AsynchLoadComplete" is posted on the worker. A file that fails
    // leaves its entry failed and the others load. The loader (owned by the engine,
    // which stops and joins it when it ends) tells which ids failed.
    SKAsynchBufferLoader* loadBuffersAsynchronously(const std::vector<SKBufferLoadRequest>& requests);
    bool unloadBuffer(int soundId);
    bool validateBufferId(int soundId) const;
    float bufferDurationInSeconds(int soundId) const;
    ALsizei bufferSizeInBytes(int soundId) const;
    ALsizei bufferFrequencyInHertz(int soundId) const;
    int bufferTotal() const { return _bufferTotal; }
    ALuint alBufferName(int soundId) const;

    // Playing.
    ALuint playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    std::unique_ptr<SKSoundSource> soundSourceForSound(int soundId, int sourceGroupId);
    void stopSound(ALuint sourceId);
    void stopAllSounds();
    void pauseSound(ALuint sourceId);
    void pauseAllSounds();
    void resumeSound(ALuint sourceId);
    void resumeAllSounds();

    // Switches.
    float masterGain() const;
    void setMasterGain(float gain);
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

    ALCcontext* openALContext() const { return _context; }
    ALCdevice* openALDevice() const { return _device; }
    ALenum lastErrorCode() const { return _lastErrorCode.load(); }
    bool functioning() const { return _functioning; }
    float asynchLoadProgress() const { return _asynchLoadProgress.load(); }
    void setAsynchLoadProgress(float p) { _asynchLoadProgress.store(p); }
    bool getGainWorks() const { return _getGainWorks; }
    int sourceTotal() const { return _sourceTotal; }
    const SourceInfo& sourceInfo(int index) const { return _sources[index]; }

    // Used by SKSoundSource.
    bool soundSourceAttachToBuffer(SKSoundSource* source, int soundId);
    void soundSourcePreRelease(SKSoundSource* source);

private:
    void testGetGain();
    void generateSources();
    void generateBuffers(int first, int last);
    bool initOpenAL();
    void freeSourceGroups();
    bool redefineSourceGroups(const int* sizes, int total);
    bool setUpSourceGroups(const int* sizes, int total);
    bool resizeBuffers(int growth);
    void lockSource(int sourceIndex, bool lock);
    int sourceIndexForSourceGroup(int groupId);
    bool validGroup(int groupId) const { return groupId >= 0 && groupId < static_cast<int>(_sourceGroups.size()); }

    std::vector<BufferInfo> _buffers;
    SourceInfo _sources[SKSound::kMaxSources];
    std::vector<SourceGroup> _sourceGroups;
    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    float _preMuteGain = 1.0f;
    mutable std::recursive_mutex _mutexBufferLoad;
    bool _mute = false;
    bool _enabled = true;
    std::atomic<ALenum> _lastErrorCode{AL_NO_ERROR};
    bool _functioning = false;
    std::atomic<float> _asynchLoadProgress{0.f};
    std::mutex _asynchLoadMutex;
    std::vector<std::unique_ptr<SKAsynchBufferLoader>> _loaders;
    bool _getGainWorks = false;
    int _sourceTotal = 0;
    int _bufferTotal = 0;
};

// One source kept out of the round-robin for its owner's exclusive use.
class SKSoundSource : public SKAudioInterruptProtocol {
public:
    SKSoundSource(ALuint sourceId, int sourceIndex, SKSoundEngine* engine);
    ~SKSoundSource() override;

    void setPitch(float pitch);
    void setGain(float gain);
    void setPan(float pan);
    void setLooping(bool looping);
    bool isPlaying();
    float pitch();
    float pan();
    float gain();
    bool looping();
    bool stop();
    bool play();
    bool pause();
    bool rewind();
    void setSoundId(int soundId);
    int soundId() const { return _soundId; }
    void storeSoundId(int soundId) { _soundId = soundId; }
    float durationInSeconds() const;
    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;
    ALenum lastError() const { return _lastError; }
    ALuint sourceId() const { return _sourceId; }
    int sourceIndex() const { return _sourceIndex; }

private:
    bool transport(void (*op)(ALuint));
    ALenum _lastError = AL_NO_ERROR;
    ALuint _sourceId;
    int _sourceIndex;
    SKSoundEngine* _engine;
    int _soundId = -1;
    float _preMuteGain = 1.0f;
    bool _enabled = true;
    bool _mute = false;
};
