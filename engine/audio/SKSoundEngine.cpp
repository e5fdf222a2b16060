/*
 * Plays short sounds through OpenAL from two tables: buffers addressed by sound id, and a pool of
 * sources divided into groups. Loading decodes a file and fills the id's buffer; playSound then
 * picks a source from a group, attaches the buffer and returns the OpenAL source name.
 * soundSourceForSound instead hands out an SKSoundSource whose source stays locked out of that
 * search until the object is destroyed. Loader threads and players share the buffer table under
 * _mutexBufferLoad, which is recursive because methods holding it call others that take it.
 */
#include "audio/SKSoundEngine.h"

#include "audio/SKAsynchBufferLoader.h"
#include "audio/SKAudioDecoding.h"
#include "audio/SKNotifications.h"
#include "audio/SKUtilities.h"
#include "audio/linux/SKAudioOutput.h"

#include <cstdlib>

namespace {

bool gMixerRateSet = false;
float gMixerRate = SKSound::kDefaultMixerRate;

// Clears the OpenAL error state so that a stale error never blames a later call.
inline void clearALError() { alGetError(); }

// If the query fails, state stays 0, which is none of OpenAL's source states, so callers see
// neither playing nor paused.
ALint sourceState(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

void SKSoundEngine::setMixerSampleRate(float rate) {
    gMixerRateSet = true;
    gMixerRate = rate;
}

SKSoundEngine::SKSoundEngine() {
    _asynchLoadProgress = 0.f;
    _bufferTotal = SKSound::kInitialBuffers;
    _buffers.resize(_bufferTotal);
    if (initOpenAL()) {
        // Until groups are redefined, group 0 holds all the generated sources.
        const int all = _sourceTotal;
        setUpSourceGroups(&all, 1);
        _functioning = true;
        _preMuteGain = masterGain();
        _mute = false;
        _enabled = true;
        testGetGain();
    } else {
        _functioning = false;
    }
}

SKSoundEngine::~SKSoundEngine() {
    {
        // Loaders still working stop after their current file; all are joined before
        // the buffers and the context go.
        std::lock_guard<std::mutex> lock(_asynchLoadMutex);
        for (auto& l : _loaders)
            l->cancel();
        _loaders.clear();
    }
    stopAllSounds();
    freeSourceGroups();
    if (_context) {
        // Work on our own context even if someone else's is current.
        ALCcontext* previous = alcGetCurrentContext();
        if (previous != _context) alcMakeContextCurrent(_context);
        for (int i = 0; i < _sourceTotal; ++i) {
            // OpenAL refuses to delete a buffer that is still attached to a source, so sources are
            // detached and deleted before the buffer loop.
            alSourcei(_sources[i].alSource, AL_BUFFER, 0);
            alDeleteSources(1, &_sources[i].alSource);
            ALenum err = alGetError();
            if (err != AL_NO_ERROR) _lastErrorCode = err;
        }
        for (auto& b : _buffers) {
            if (b.alBuffer) alDeleteBuffers(1, &b.alBuffer);
        }
        clearALError();
        if (previous != _context && previous) alcMakeContextCurrent(previous);
    }
    _buffers.clear();
    SKAudioOutput::close(_context, _device);
    _context = nullptr;
    _device = nullptr;
}

// Writes 0 and then a test value to the first source and reads it back, to learn whether gain
// queries return what was set. The source keeps the test gain, which does no harm because both
// ways of handing out a source set the gain anew.
void SKSoundEngine::testGetGain() {
    if (_sourceTotal == 0) {
        _getGainWorks = false;
        return;
    }
    ALuint s = _sources[0].alSource;
    alSourcef(s, AL_GAIN, 0.0f);
    alSourcef(s, AL_GAIN, SKSound::kGainTestValue);
    float read = 0.f;
    alGetSourcef(s, AL_GAIN, &read);
    _getGainWorks = read == SKSound::kGainTestValue;
    clearALError();
}

// Asks for sources one by one until OpenAL refuses or kMaxSources is reached, so _sourceTotal is
// what the device really grants. The usable entries are those from 0 to _sourceTotal - 1, which
// the loops over _sources rely on.
void SKSoundEngine::generateSources() {
    _sourceTotal = 0;
    clearALError();
    while (_sourceTotal < SKSound::kMaxSources) {
        SourceInfo& info = _sources[_sourceTotal];
        alGenSources(1, &info.alSource);
        if (alGetError() != AL_NO_ERROR) {
            info.usable = false;
            break;
        }
        // Attaching no buffer checks that the new source accepts calls; one that doesn't is
        // deleted and ends the search.
        alSourcei(info.alSource, AL_BUFFER, 0);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &info.alSource);
            clearALError();
            info.usable = false;
            break;
        }
        info.usable = true;
        info.attachedBuffer = 0;
        ++_sourceTotal;
    }
    for (int i = _sourceTotal; i < SKSound::kMaxSources; ++i) _sources[i].usable = false;
}

// Both ends are included. The entries must already exist in _buffers, and their old names are
// overwritten without being deleted.
void SKSoundEngine::generateBuffers(int first, int last) {
    for (int i = first; i <= last; ++i) {
        BufferInfo& b = _buffers[i];
        clearALError();
        alGenBuffers(1, &b.alBuffer);
        b.sampleData = nullptr;
        b.loadState = alGetError() == AL_NO_ERROR ? kEmpty : kFailed;
    }
}

bool SKSoundEngine::initOpenAL() {
    _context = nullptr;
    if (!gMixerRateSet) {
        gMixerRate = SKSound::kDefaultMixerRate;
        gMixerRateSet = true;
    }
    // The mixer-rate extension of other OpenAL implementations does not exist here; the
    // device's own rate is used.
    if (!SKAudioOutput::open(&_device, &_context)) return false;
    // The AL calls act on the current context, so it is made current before buffers and sources
    // are generated.
    if (_context) {
        alcMakeContextCurrent(_context);
        generateBuffers(0, _bufferTotal - 1);
        generateSources();
    }
    clearALError();
    return true;
}

void SKSoundEngine::freeSourceGroups() { _sourceGroups.clear(); }

// Sounds are stopped only if groups existed before; the first definition interrupts nothing.
bool SKSoundEngine::redefineSourceGroups(const int* sizes, int total) {
    if (!_sourceGroups.empty()) {
        stopAllSounds();
        freeSourceGroups();
    }
    return setUpSourceGroups(sizes, total);
}

// Builds the groups from scratch, so lock bits, blocked flags and search positions start over. A
// negative size becomes an empty group.
bool SKSoundEngine::setUpSourceGroups(const int* sizes, int total) {
    if (total < 0) return false;
    _sourceGroups.assign(total, SourceGroup());
    int next = 0;
    for (int g = 0; g < total; ++g) {
        SourceGroup& group = _sourceGroups[g];
        group.sourceCount = sizes[g] > 0 ? sizes[g] : 0;
        group.slots.resize(group.sourceCount);
        // A slot packs the source index above a lock bit in bit 0. Sizes {2, 3} give the first
        // group slots 0, 2 (sources 0, 1) and the second 4, 6, 8 (sources 2, 3, 4).
        for (int i = 0; i < group.sourceCount; ++i) group.slots[i] = (next++) << 1;
    }
    return true;
}

bool SKSoundEngine::defineSourceGroups(const int* sizes, int total) { return redefineSourceGroups(sizes, total); }

bool SKSoundEngine::defineSourceGroups(const std::vector<int>& sizes) {
    return redefineSourceGroups(sizes.data(), static_cast<int>(sizes.size()));
}

// Existing ids keep their buffers, but resizing may move the entries, so no BufferInfo reference
// may be held across this call.
bool SKSoundEngine::resizeBuffers(int growth) {
    if (growth <= 0) return false;
    const int first = _bufferTotal;
    _buffers.resize(_bufferTotal + growth);
    _bufferTotal += growth;
    generateBuffers(first, _bufferTotal - 1);
    return true;
}

// Grows the table if the id lies beyond it, empties a slot that was used or failed before, then
// hands the samples to OpenAL. Any failure after the growth leaves the id refused by
// validateBufferId.
bool SKSoundEngine::loadBufferFromData(int soundId, void* soundData, ALenum format, ALsizei size, ALsizei freq) {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (soundId < 0 || !_functioning) return false;
    if (soundId >= _bufferTotal) {
        // Rounds up to whole increments. With an increment of 10 and a table of 20, id 33 needs 14
        // more entries: (14 + 9) / 10 * 10 = 20.
        const int needed = soundId - _bufferTotal + 1;
        const int growth = ((needed + SKSound::kBufferIncrement - 1) / SKSound::kBufferIncrement) *
                           SKSound::kBufferIncrement;
        if (!resizeBuffers(growth)) return false;
    }
    if (!soundData) {
        _buffers[soundId].loadState = kFailed;
        return false;
    }
    if (_buffers[soundId].loadState != kEmpty && !unloadBuffer(soundId)) return false;
    // Taken only now, because growing the table above may have moved the entries.
    BufferInfo& b = _buffers[soundId];
    clearALError();
    alBufferData(b.alBuffer, format, soundData, size, freq);
    ALenum err = alGetError();
    if (err != AL_NO_ERROR) {
        _lastErrorCode = err;
        b.loadState = kFailed;
        return false;
    }
    b.alFormat = format;
    b.sizeInBytes = size;
    b.frequencyInHertz = freq;
    b.loadState = kLoaded;
    return true;
}

bool SKSoundEngine::loadBuffer(int soundId, const std::string& filePath) {
    return loadBufferFromFile(soundId, SKUtilities::fullPathFromRelativePath(filePath));
}

// Takes the path as it stands, while loadBuffer resolves a relative one first.
bool SKSoundEngine::loadBufferFromFile(int soundId, const std::string& path)
{
    if (path.empty()) return false;
    ALsizei size = 0, rate = 0;
    ALenum format = 0;
    // Decoding runs before loadBufferFromData takes the buffer lock, so a slow file doesn't hold
    // up playSound on another thread.
    void* samples = SKGetOpenALAudioData(path, &size, &format, &rate);
    const bool ok = loadBufferFromData(soundId, samples, format, size, rate);
    // alBufferData has copied the samples, so they can go at once; freeing null after a failed
    // decode is harmless.
    std::free(samples);
    return ok;
}

// The engine owns the returned loader, so the caller must not delete it. Paths are resolved here
// on the calling thread, before the loader starts, and progress is reset to 0 for the new batch.
SKAsynchBufferLoader* SKSoundEngine::loadBuffersAsynchronously(const std::vector<SKBufferLoadRequest>& requests)
{
    std::vector<SKBufferLoadRequest> resolved = requests;
    for (auto& r : resolved)
        r.filePath = SKUtilities::fullPathFromRelativePath(r.filePath);
    std::lock_guard<std::mutex> lock(_asynchLoadMutex);
    setAsynchLoadProgress(0.f);
    _loaders.push_back(std::make_unique<SKAsynchBufferLoader>(std::move(resolved), this));
    SKAsynchBufferLoader* loader = _loaders.back().get();
    loader->start();
    return loader;
}

// Swaps the id's OpenAL buffer for a fresh empty one, so the slot can be loaded again. Success
// means kEmpty; if deleting or generating fails, the slot becomes kFailed and the error is kept in
// _lastErrorCode.
bool SKSoundEngine::unloadBuffer(int soundId) {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (soundId < 0 || soundId >= _bufferTotal) return false;
    BufferInfo& b = _buffers[soundId];
    for (int i = 0; i < _sourceTotal; ++i) {
        SourceInfo& s = _sources[i];
        // Sources that last played this buffer must be stopped and detached, or OpenAL would
        // refuse to delete it.
        if (s.attachedBuffer != b.alBuffer) continue;
        alSourceStop(s.alSource);
        alSourcei(s.alSource, AL_BUFFER, 0);
        ALenum err = alGetError();
        if (err == AL_NO_ERROR) {
            s.attachedBuffer = 0;
        } else {
            _lastErrorCode = err;
        }
    }
    alDeleteBuffers(1, &b.alBuffer);
    ALenum err = alGetError();
    if (err != AL_NO_ERROR) {
        _lastErrorCode = err;
        b.loadState = kFailed;
        return false;
    }
    alGenBuffers(1, &b.alBuffer);
    err = alGetError();
    if (err != AL_NO_ERROR) {
        _lastErrorCode = err;
        b.loadState = kFailed;
        return false;
    }
    b.loadState = kEmpty;
    return true;
}

bool SKSoundEngine::validateBufferId(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return soundId >= 0 && soundId < _bufferTotal && _buffers[soundId].loadState == kLoaded;
}

// Bytes divided by bytes per frame and by rate. For 16-bit stereo, 4 bytes a frame: 176400 bytes
// at 44100 Hz give 0.25 * 176400 / 44100 = 1 second. An id that isn't loaded gives -1, an unlisted
// format 0.
float SKSoundEngine::bufferDurationInSeconds(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!validateBufferId(soundId)) return -1.0f;
    const BufferInfo& b = _buffers[soundId];
    float factor = 0.f;
    switch (b.alFormat) {
        case AL_FORMAT_MONO8: factor = 1.0f; break;
        case AL_FORMAT_MONO16: factor = 0.5f; break;
        case AL_FORMAT_STEREO8: factor = 0.5f; break;
        case AL_FORMAT_STEREO16: factor = 0.25f; break;
        default: factor = 0.f; break;
    }
    return factor * static_cast<float>(b.sizeInBytes) / static_cast<float>(b.frequencyInHertz);
}

ALsizei SKSoundEngine::bufferSizeInBytes(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return validateBufferId(soundId) ? _buffers[soundId].sizeInBytes : -1;
}

ALsizei SKSoundEngine::bufferFrequencyInHertz(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return validateBufferId(soundId) ? _buffers[soundId].frequencyInHertz : -1;
}

// Needs only an id within the table, not a loaded one; outside it the answer is 0, OpenAL's name
// for no buffer.
ALuint SKSoundEngine::alBufferName(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return soundId >= 0 && soundId < _bufferTotal ? _buffers[soundId].alBuffer : 0;
}

// The gain of the OpenAL listener, which scales all sources. While muted, the listener is at 0 and
// the remembered gain is reported instead.
float SKSoundEngine::masterGain() const {
    if (_mute) return _preMuteGain;
    float gain = 0.f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void SKSoundEngine::setMasterGain(float gain) {
    if (_mute) {
        _preMuteGain = gain;
    } else {
        alListenerf(AL_GAIN, gain);
    }
}

void SKSoundEngine::setMute(bool mute) {
    if (mute == _mute) return;
    if (mute) {
        // Read before _mute is set, since masterGain() would otherwise return the old remembered
        // value.
        _preMuteGain = masterGain();
        _mute = true;
        alListenerf(AL_GAIN, 0.0f);
    } else {
        // Cleared first, or setMasterGain would only store the gain and the listener would stay at
        // 0.
        _mute = false;
        setMasterGain(_preMuteGain);
    }
}

// Disabling cuts off what is playing; enabling only lets new sounds start.
void SKSoundEngine::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!enabled) stopAllSounds();
}

// Changes only bit 0: source 5 is slot 10 when free and 11 when locked. An index belongs to at
// most one slot, so the first match ends the search.
void SKSoundEngine::lockSource(int sourceIndex, bool lock) {
    for (auto& group : _sourceGroups) {
        for (int& slot : group.slots) {
            if ((slot >> 1) == sourceIndex) {
                slot = lock ? (slot | 1) : (slot & ~1);
                return;
            }
        }
    }
}

// Searches the group in a ring, beginning after the source handed out last, so sounds are spread
// over its sources. Locked slots are skipped, and in a non-interruptible group playing ones too;
// otherwise a playing source may be taken and its sound cut off. With 3 slots and searchStart 1
// the order is 1, 2, 0.
int SKSoundEngine::sourceIndexForSourceGroup(int groupId) {
    if (!validGroup(groupId)) return static_cast<int>(SKSound::kNoSource);
    SourceGroup& g = _sourceGroups[groupId];
    if (g.sourceCount <= 0) return static_cast<int>(SKSound::kNoSource);
    if (g.searchStart >= g.sourceCount) g.searchStart = 0;
    g.searchCursor = g.searchStart;
    for (;;) {
        const int slot = g.slots[g.searchCursor];
        if ((slot & 1) == 0) {
            const int index = slot >> 1;
            bool take = true;
            // An index beyond the generated sources has no state to ask for; it is returned as it
            // is, and callers check the range.
            if (g.nonInterruptible && index < _sourceTotal) {
                take = sourceState(_sources[index].alSource) != AL_PLAYING;
            }
            if (take) {
                g.searchStart = g.searchCursor + 1;
                if (g.searchStart >= g.sourceCount) g.searchStart = 0;
                return index;
            }
        }
        ++g.searchCursor;
        if (g.searchCursor >= g.sourceCount) g.searchCursor = 0;
        // Back at the starting slot, so each slot has been tried once.
        if (g.searchCursor == g.searchStart) return static_cast<int>(SKSound::kNoSource);
    }
}

// Returns the OpenAL source name for use with stopSound, pauseSound and resumeSound, or one of two
// markers: kNotPlayed when the sound was refused before a source was sought, kNoSource when no
// source was found or starting it failed.
ALuint SKSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop) {
    // A loader thread may be growing the table or unloading what a source plays.
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!_enabled || !_functioning || !validateBufferId(soundId)) return SKSound::kNotPlayed;
    if (validGroup(sourceGroupId) && _sourceGroups[sourceGroupId].blocked) return SKSound::kNotPlayed;
    const int index = sourceIndexForSourceGroup(sourceGroupId);
    // Groups may name more sources than were generated; such a slot has nothing to play on.
    if (index == static_cast<int>(SKSound::kNoSource) || index < 0 || index >= _sourceTotal) {
        return SKSound::kNoSource;
    }
    SourceInfo& s = _sources[index];
    clearALError();
    // OpenAL rejects a new buffer on a playing source, so the sound it carries is stopped first.
    if (sourceState(s.alSource) == AL_PLAYING) alSourceStop(s.alSource);
    const ALuint buffer = _buffers[soundId].alBuffer;
    alSourcei(s.alSource, AL_BUFFER, static_cast<ALint>(buffer));
    // A pooled source keeps the settings of its previous sound, so pitch, looping, gain and
    // position are all set anew.
    alSourcef(s.alSource, AL_PITCH, pitch);
    alSourcei(s.alSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s.alSource, AL_GAIN, gain);
    const float position[3] = {pan, 0.0f, 0.0f};
    alSourcefv(s.alSource, AL_POSITION, position);
    clearALError();
    alSourcePlay(s.alSource);
    _lastErrorCode = alGetError();
    if (_lastErrorCode.load() == AL_NO_ERROR) {
        // Recorded so that unloadBuffer can find and stop this source.
        s.attachedBuffer = buffer;
        return s.alSource;
    }
    // A failed start is announced as a lost context only if no context is current; other errors
    // remain in _lastErrorCode.
    if (!alcGetCurrentContext()) SKNotifications::post(kCDN_BadAlContext);
    return SKSound::kNoSource;
}

// Stops the source if it plays and swaps its buffer. The stored sound id changes only on success,
// so after a failure the source still reports its earlier sound.
bool SKSoundEngine::soundSourceAttachToBuffer(SKSoundSource* source, int soundId) {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    clearALError();
    const ALuint s = source->sourceId();
    if (sourceState(s) == AL_PLAYING) alSourceStop(s);
    const ALuint buffer = alBufferName(soundId);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    ALenum err = alGetError();
    if (err != AL_NO_ERROR) {
        _lastErrorCode = err;
        return false;
    }
    // Keeps the table in step with the kept source, so that unloading the buffer detaches it here
    // as well.
    if (source->sourceIndex() >= 0 && source->sourceIndex() < _sourceTotal) {
        _sources[source->sourceIndex()].attachedBuffer = buffer;
    }
    source->storeSoundId(soundId);
    return true;
}

// Reserves a source for the caller, with pitch, pan, gain and looping at neutral values; null if
// no source is free or attaching fails. The object calls back into this engine when destroyed, so
// it must go first.
std::unique_ptr<SKSoundSource> SKSoundEngine::soundSourceForSound(int soundId, int sourceGroupId) {
    if (!_functioning) return nullptr;
    const int index = sourceIndexForSourceGroup(sourceGroupId);
    if (index == static_cast<int>(SKSound::kNoSource) || index < 0 || index >= _sourceTotal) return nullptr;
    auto source = std::make_unique<SKSoundSource>(_sources[index].alSource, index, this);
    lockSource(index, true);
    if (!soundSourceAttachToBuffer(source.get(), soundId)) return nullptr;  // releasing unlocks
    source->setPitch(1.0f);
    source->setPan(0.0f);
    source->setGain(1.0f);
    source->setLooping(false);
    return source;
}

void SKSoundEngine::soundSourcePreRelease(SKSoundSource* source) { lockSource(source->sourceIndex(), false); }

// The lock bit is shifted away, so sources held by an SKSoundSource are stopped too.
void SKSoundEngine::stopSourceGroup(int groupId) {
    if (!_functioning || !validGroup(groupId)) return;
    for (int slot : _sourceGroups[groupId].slots) {
        const int index = slot >> 1;
        if (index < _sourceTotal) alSourceStop(_sources[index].alSource);
    }
    clearALError();
}

// Takes the name returned by playSound, not a table index. A name OpenAL doesn't know merely
// raises an error, which is cleared here.
void SKSoundEngine::stopSound(ALuint sourceId) {
    if (!_functioning) return;
    alSourceStop(sourceId);
    clearALError();
}

void SKSoundEngine::stopAllSounds() {
    for (int i = 0; i < _sourceTotal; ++i) alSourceStop(_sources[i].alSource);
    clearALError();
}

void SKSoundEngine::pauseSound(ALuint sourceId) {
    if (!_functioning) return;
    alSourcePause(sourceId);
    clearALError();
}

void SKSoundEngine::pauseAllSounds() {
    for (int i = 0; i < _sourceTotal; ++i) pauseSound(_sources[i].alSource);
    clearALError();
}

void SKSoundEngine::resumeSound(ALuint sourceId) {
    if (!_functioning) return;
    // Only a paused source is started; alSourcePlay would restart a playing or stopped one from
    // the beginning.
    if (sourceState(sourceId) == AL_PAUSED) alSourcePlay(sourceId);
    clearALError();
}

void SKSoundEngine::resumeAllSounds() {
    for (int i = 0; i < _sourceTotal; ++i) resumeSound(_sources[i].alSource);
    clearALError();
}

void SKSoundEngine::setSourceGroupNonInterruptible(int groupId, bool nonInterruptible) {
    if (validGroup(groupId)) _sourceGroups[groupId].nonInterruptible = nonInterruptible;
}

void SKSoundEngine::setSourceGroupEnabled(int groupId, bool enabled) {
    if (!validGroup(groupId)) return;
    // The flag names the blocked state: true blocks the group.
    if (enabled) {
        _sourceGroups[groupId].blocked = true;
        stopSourceGroup(groupId);
    } else {
        _sourceGroups[groupId].blocked = false;
    }
}

bool SKSoundEngine::sourceGroupEnabled(int groupId) const {
    return validGroup(groupId) ? _sourceGroups[groupId].blocked : false;
}

// ---- SKSoundSource ----

SKSoundSource::SKSoundSource(ALuint sourceId, int sourceIndex, SKSoundEngine* engine)
    : _sourceId(sourceId), _sourceIndex(sourceIndex), _engine(engine) {
    _preMuteGain = gain();
}

// Unlocks the slot, so the group search can hand the source out again; a sound still playing is
// not stopped here.
SKSoundSource::~SKSoundSource() {
    if (_engine) _engine->soundSourcePreRelease(this);
}

void SKSoundSource::setPitch(float pitch) {
    alSourcef(_sourceId, AL_PITCH, pitch);
    _lastError = alGetError();
}

// While muted the value is only remembered and takes effect when the mute ends.
void SKSoundSource::setGain(float gain) {
    if (_mute) {
        _preMuteGain = gain;
        return;
    }
    alSourcef(_sourceId, AL_GAIN, gain);
    _lastError = alGetError();
}

// Pan is the x coordinate of the source's position. OpenAL places only mono buffers in space, so
// stereo sounds don't move.
void SKSoundSource::setPan(float pan) {
    const float position[3] = {pan, 0.0f, 0.0f};
    alSourcefv(_sourceId, AL_POSITION, position);
    _lastError = alGetError();
}

void SKSoundSource::setLooping(bool looping) {
    alSourcei(_sourceId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    _lastError = alGetError();
}

bool SKSoundSource::isPlaying() {
    const bool playing = sourceState(_sourceId) == AL_PLAYING;
    _lastError = alGetError();
    return playing;
}

float SKSoundSource::pitch() {
    float v = 0.f;
    alGetSourcef(_sourceId, AL_PITCH, &v);
    _lastError = alGetError();
    return v;
}

float SKSoundSource::pan() {
    float v[3] = {0.f, 0.f, 0.f};
    alGetSourcefv(_sourceId, AL_POSITION, v);
    _lastError = alGetError();
    return v[0];
}

float SKSoundSource::gain() {
    if (_mute) return _preMuteGain;
    float v = 0.f;
    alGetSourcef(_sourceId, AL_GAIN, &v);
    _lastError = alGetError();
    return v;
}

bool SKSoundSource::looping() {
    ALint v = 0;
    alGetSourcei(_sourceId, AL_LOOPING, &v);
    _lastError = alGetError();
    return v != 0;
}

// Clears any older error first, so that the result and _lastError belong to this operation alone.
bool SKSoundSource::transport(void (*op)(ALuint)) {
    alGetError();
    op(_sourceId);
    _lastError = alGetError();
    return _lastError == AL_NO_ERROR;
}

bool SKSoundSource::stop() { return transport([](ALuint s) { alSourceStop(s); }); }
bool SKSoundSource::pause() { return transport([](ALuint s) { alSourcePause(s); }); }
bool SKSoundSource::rewind() { return transport([](ALuint s) { alSourceRewind(s); }); }

bool SKSoundSource::play() {
    if (!_enabled) return false;
    const bool ok = transport([](ALuint s) { alSourcePlay(s); });
    if (!ok && !alcGetCurrentContext()) SKNotifications::post(kCDN_BadAlContext);
    return ok;
}

// Stops the source if it is playing and doesn't start the new sound; play() must follow.
void SKSoundSource::setSoundId(int soundId) {
    if (_engine) _engine->soundSourceAttachToBuffer(this, soundId);
}

float SKSoundSource::durationInSeconds() const { return _engine ? _engine->bufferDurationInSeconds(_soundId) : -1.f; }

void SKSoundSource::setMute(bool mute) {
    if (mute == _mute) return;
    if (mute) {
        // The gain is read before the source is silenced and before _mute makes gain() return the
        // stored value.
        _preMuteGain = gain();
        alSourcef(_sourceId, AL_GAIN, 0.0f);
        _lastError = alGetError();
        _mute = true;
    } else {
        // Must precede setGain, which would only store the value while _mute is set.
        _mute = false;
        setGain(_preMuteGain);
    }
}

// Disabling stops the source and makes play() return false; enabling doesn't restart it.
void SKSoundSource::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!enabled) stop();
}
