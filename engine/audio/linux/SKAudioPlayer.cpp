/*
 * Streams a decoded sound file through one OpenAL source by cycling a few buffers between a free
 * list and the source's queue. play() fills the queue, starts the source and wakes a worker
 * thread, whose service() steps recycle played buffers, refill them and notice the end. The end is
 * posted through the main loop's poster to deliverFinish(), which rewinds and then tells the
 * delegate. _mutex guards the playback state and must be held in the methods ending in Locked;
 * _workerMutex guards the worker's flags. Play, pause, seek and interruption raise _generation,
 * which makes finish notices posted earlier stale.
 */
#include "audio/linux/SKAudioPlayer.h"

#include "audio/SKAudioHooks.h"

#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace {

constexpr int kBufferCount = 4;
// At 44100 Hz a chunk lasts about 93 ms and four of them about 370 ms, so a worker that looks
// every 10 ms has many chances to refill before the queue runs dry.
constexpr long long kChunkFrames = 4096;
constexpr auto kWorkerPoll = std::chrono::milliseconds(10);

// Read only when play() is about to start a worker; turning it off does not end one that already
// runs.
std::atomic<bool> gWorkerFeeding{true};
std::mutex gRegistryMutex;
// Hold gRegistryMutex while using the list. The weak pointers let a player die while it is still
// listed.
std::vector<std::weak_ptr<SKAudioPlayer>>& registry() {
    static std::vector<std::weak_ptr<SKAudioPlayer>> players;
    return players;
}

// Makes the player's context current for this thread only, so that the player keeps
// working whatever context (or none) the effect engine has made current.
class ScopedContext {
public:
    // The entry points are looked up once. Without the thread-context extension nothing is
    // switched, and the AL calls go to whatever context is current.
    explicit ScopedContext(ALCcontext* context) {
        static auto setThread = reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(
            alcGetProcAddress(nullptr, "alcSetThreadContext"));
        static auto getThread = reinterpret_cast<PFNALCGETTHREADCONTEXTPROC>(
            alcGetProcAddress(nullptr, "alcGetThreadContext"));
        _set = setThread;
        if (_set && getThread) {
            _previous = getThread();
            _set(context);
        }
    }
    ~ScopedContext() {
        if (_set) _set(_previous);
    }

private:
    PFNALCSETTHREADCONTEXTPROC _set = nullptr;
    ALCcontext* _previous = nullptr;
};

SNDFILE* asFile(void* f) { return static_cast<SNDFILE*>(f); }

// The decoder reads a compressed file a frame header and a frame at a time: through a stdio
// buffer those are a read of the disk every few kilobytes, not two for every frame.
FILE* asStream(void* user) { return static_cast<FILE*>(user); }
// Takes the size from the file's metadata, so the stream's read position does not move.
sf_count_t streamLength(void* user)
{
    struct stat info;
    return fstat(fileno(asStream(user)), &info) == 0 ? static_cast<sf_count_t>(info.st_size) : -1;
}
// The decoder expects the new position back, not fseeko's zero for success.
sf_count_t streamSeek(sf_count_t offset, int whence, void* user)
{
    if (fseeko(asStream(user), static_cast<off_t>(offset), whence) != 0)
        return -1;
    return static_cast<sf_count_t>(ftello(asStream(user)));
}
// With an item size of 1, fread's result is already the byte count the decoder wants; it falls
// short at the end of the file.
sf_count_t streamRead(void* ptr, sf_count_t count, void* user)
{
    return static_cast<sf_count_t>(fread(ptr, 1, static_cast<size_t>(count), asStream(user)));
}
sf_count_t streamWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t streamTell(void* user) { return static_cast<sf_count_t>(ftello(asStream(user))); }

}  // namespace

std::shared_ptr<SKAudioPlayer> SKAudioPlayer::createWithContentsOfFile(const std::string& path) {
    std::shared_ptr<SKAudioPlayer> player(new SKAudioPlayer());
    // If open() fails half way, the player's destructor frees whatever it had stored by then.
    if (!player->open(path)) return nullptr;
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    auto& list = registry();
    list.erase(std::remove_if(list.begin(), list.end(), [](const std::weak_ptr<SKAudioPlayer>& w) { return w.expired(); }),
               list.end());
    list.push_back(player);
    return player;
}

bool SKAudioPlayer::open(const std::string& path) {
    _path = path;
    // The context is remembered here because later calls, the worker's included, must reach the
    // source and buffers that belong to it.
    _context = alcGetCurrentContext();
    if (!_context || path.empty()) return false;
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream)
        return false;
    SF_VIRTUAL_IO io = {streamLength, streamSeek, streamRead, streamWrite, streamTell};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, stream);
    if (!file) {
        std::fclose(stream);
        return false;
    }
    // fillLocked() has only a mono and a stereo format to choose from, and currentTime() divides
    // by the rate.
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        sf_close(file);
        std::fclose(stream);
        return false;
    }
    // From here on the destructor closes both handles, so the failures below just return.
    _file = file;
    _stream = stream;
    _channels = info.channels;
    _rate = info.samplerate;
    // Zero stands for an unknown length: duration() then gives 0 and setCurrentTime() does not
    // clamp to the end.
    _totalFrames = info.frames > 0 ? static_cast<long long>(info.frames) : 0;

    ScopedContext scope(_context);
    // Clears any older error, so that the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &_source);
    if (alGetError() != AL_NO_ERROR) {
        _source = 0;
        return false;
    }
    _allBuffers.assign(kBufferCount, 0);
    alGenBuffers(kBufferCount, _allBuffers.data());
    if (alGetError() != AL_NO_ERROR) {
        // An empty list keeps the destructor from deleting buffer names that were never made.
        _allBuffers.clear();
        return false;
    }
    _freeBuffers = _allBuffers;
    // Not zeroed: each read overwrites what it hands on.
    _pcm.reset(new short[static_cast<size_t>(kChunkFrames) * _channels]);
    // Music is not placed in space: it follows the listener.
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(_source, AL_GAIN, _volume);
    alGetError();
    return true;
}

SKAudioPlayer::~SKAudioPlayer() {
    {
        // Setting the flag under the lock means the worker cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard<std::mutex> lock(_workerMutex);
        _workerQuit = true;
    }
    _workerWake.notify_all();
    // The worker uses the source, the decoder and this object, so it must have ended before any of
    // them goes.
    if (_worker.joinable()) _worker.join();
    if (_context) {
        ScopedContext scope(_context);
        if (_source) {
            alSourceStop(_source);
            // OpenAL refuses to delete a buffer that is still attached to a source, so the source
            // lets go of them first.
            alSourcei(_source, AL_BUFFER, 0);
            alDeleteSources(1, &_source);
        }
        if (!_allBuffers.empty()) alDeleteBuffers(static_cast<ALsizei>(_allBuffers.size()), _allBuffers.data());
        alGetError();
    }
    // The decoder goes before the stream it reads through.
    if (_file) sf_close(asFile(_file));
    if (_stream)
        std::fclose(asStream(_stream));
}

// The stop has to come first, since OpenAL rejects a change of AL_BUFFER on a playing or paused
// source. With the queue gone, every buffer is free again.
void SKAudioPlayer::clearQueueLocked() {
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);  // drops the whole queue
    alGetError();
    _queued.clear();
    _freeBuffers = _allBuffers;
}

void SKAudioPlayer::resetToStartLocked() {
    clearQueueLocked();
    sf_seek(asFile(_file), 0, SEEK_SET);
    _decodeFrame = 0;
    _decoderDone = false;
    _loopsLeft = _loops;
}

// Decodes until no buffer is free or the file and its loops are used up. A file of 10000 frames
// gives chunks of 4096, 4096 and 1808 frames starting at 0, 4096 and 8192. The next read returns
// 0: with no loops left the decoder is done, otherwise it rewinds and the fourth buffer starts at
// frame 0 again, so loops join without a gap in the queue.
void SKAudioPlayer::fillLocked()
{
    bool rewoundEmpty = false;
    while (!_freeBuffers.empty() && !_decoderDone) {
        const sf_count_t got = sf_readf_short(asFile(_file), _pcm.get(), kChunkFrames);
        if (got <= 0) {
            // End of the file: start over while loops are left; a file with nothing in it
            // ends at once instead of looping on nothing.
            if (_loopsLeft != 0 && !rewoundEmpty) {
                // A count of -1 is left alone and so never runs out.
                if (_loopsLeft > 0) --_loopsLeft;
                sf_seek(asFile(_file), 0, SEEK_SET);
                _decodeFrame = 0;
                rewoundEmpty = true;
                continue;
            }
            _decoderDone = true;
            break;
        }
        rewoundEmpty = false;
        const ALuint buffer = _freeBuffers.back();
        _freeBuffers.pop_back();
        // alBufferData copies the samples, which lets the next pass reuse _pcm. A full stereo
        // chunk is 4096 * 2 * 2 = 16384 bytes.
        alBufferData(buffer, _channels > 1 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _pcm.get(),
            static_cast<ALsizei>(got * _channels * sizeof(short)), _rate);
        alSourceQueueBuffers(_source, 1, &buffer);
        // _queued mirrors the source's queue in the same order; currentTime() needs the file
        // position of each buffer.
        _queued.push_back({buffer, _decodeFrame, static_cast<long long>(got)});
        _decodeFrame += got;
    }
    alGetError();
}

bool SKAudioPlayer::prepareToPlay() {
    std::lock_guard<std::mutex> lock(_mutex);
    ScopedContext scope(_context);
    // Decodes ahead without starting the source, so a following play() finds the queue already
    // filled.
    fillLocked();
    return true;
}

bool SKAudioPlayer::play() {
    SKMainLoop::Poster poster = SKAudioHooks::mainLoop()->mainThreadPoster();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _poster = std::move(poster);
        ScopedContext scope(_context);
        ++_generation;
        _interrupted = false;
        fillLocked();
        ALint state = 0;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        // alSourcePlay on a source that is already playing would restart it from the head of its
        // queue; on a paused one it resumes.
        if (!_queued.empty() && state != AL_PLAYING) alSourcePlay(_source);
        alGetError();
        _running = true;
        _visiblePlaying = true;
        // Nothing could be decoded, so the end is posted at once. isPlaying() stays true until
        // deliverFinish() runs.
        if (_queued.empty() && _decoderDone) {
            _running = false;
            postFinishLocked();
        }
    }
    startWorkerIfNeeded();
    kickWorker();
    return true;
}

void SKAudioPlayer::pause() {
    std::lock_guard<std::mutex> lock(_mutex);
    ScopedContext scope(_context);
    // Drops a finish notice that is posted but not yet delivered. The queue and decoder position
    // are kept, so play() carries on from here.
    ++_generation;
    alSourcePause(_source);
    alGetError();
    // service() returns early while this is false; otherwise it would start the paused source
    // again.
    _running = false;
    _visiblePlaying = false;
}

void SKAudioPlayer::stop() { pause(); }

bool SKAudioPlayer::isPlaying() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _visiblePlaying;
}

// The decoder runs ahead of what is heard, so the position comes from the source's offset, which
// counts from the head of the queue. With buffers starting at frames 8192 and 12288 and an offset
// of 5000, the first takes 4096, the remaining 904 fall in the second, and the frame is 13192,
// about 0.3 s at 44100 Hz.
double SKAudioPlayer::currentTime() const {
    std::lock_guard<std::mutex> lock(_mutex);
    ScopedContext scope(_context);
    long long frame = _decodeFrame;
    if (!_queued.empty()) {
        ALint offset = 0, processed = 0, state = 0;
        alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
        alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        alGetError();
        // A stopped source reports offset 0, which would throw the position back to the head of
        // the queue; everything was played, so the end of the last buffer is used.
        if (state == AL_STOPPED && processed == static_cast<ALint>(_queued.size())) {
            frame = _queued.back().startFrame + _queued.back().frames;
        } else {
            long long rest = offset;
            frame = _queued.front().startFrame;
            for (const auto& q : _queued) {
                if (rest < q.frames) {
                    frame = q.startFrame + rest;
                    break;
                }
                rest -= q.frames;
                frame = q.startFrame + q.frames;
            }
        }
    }
    return static_cast<double>(frame) / _rate;
}

void SKAudioPlayer::setCurrentTime(double seconds) {
    std::lock_guard<std::mutex> lock(_mutex);
    ScopedContext scope(_context);
    ++_generation;
    // Zero and negative times go to the start; 2.5 s at 44100 Hz is frame 110250.
    long long frame = seconds > 0 ? static_cast<long long>(seconds * _rate) : 0;
    if (_totalFrames > 0) frame = std::min(frame, _totalFrames);
    clearQueueLocked();
    // When the decoder cannot seek there, playback falls back to the start of the file.
    if (sf_seek(asFile(_file), frame, SEEK_SET) < 0) {
        sf_seek(asFile(_file), 0, SEEK_SET);
        frame = 0;
    }
    _decodeFrame = frame;
    _decoderDone = false;
    _loopsLeft = _loops;
    // Clearing the queue stopped the source, so a running player is refilled and started here. A
    // paused one stays empty until prepareToPlay() or play().
    if (_running) {
        fillLocked();
        if (!_queued.empty()) alSourcePlay(_source);
        alGetError();
    }
}

double SKAudioPlayer::duration() const { return _rate > 0 ? static_cast<double>(_totalFrames) / _rate : 0.0; }

float SKAudioPlayer::volume() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _volume;
}

void SKAudioPlayer::setVolume(float volume) {
    std::lock_guard<std::mutex> lock(_mutex);
    ScopedContext scope(_context);
    // Values outside 0 to 1 are clamped, and volume() reports the clamped one.
    _volume = std::min(1.0f, std::max(0.0f, volume));
    alSourcef(_source, AL_GAIN, _volume);
    alGetError();
}

long SKAudioPlayer::numberOfLoops() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _loops;
}

void SKAudioPlayer::setNumberOfLoops(long loops) {
    std::lock_guard<std::mutex> lock(_mutex);
    _loops = loops < -1 ? -1 : loops;
    // The remaining count starts afresh, whatever loops were already used.
    _loopsLeft = _loops;
}

void SKAudioPlayer::setDelegate(SKAudioPlayerDelegate* delegate) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The pointer is not owned, so a delegate has to be cleared here before it is destroyed.
    _delegate = delegate;
}

SKAudioPlayerDelegate* SKAudioPlayer::delegate() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _delegate;
}

void SKAudioPlayer::service() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_running) return;
    ScopedContext scope(_context);
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    // Buffers come off the source oldest first, matching the front of _queued. On an error neither
    // list is touched, which keeps them in step with the source.
    while (processed-- > 0 && !_queued.empty()) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        if (alGetError() != AL_NO_ERROR) break;
        _queued.pop_front();
        _freeBuffers.push_back(buffer);
    }
    fillLocked();
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        if (!_queued.empty()) {
            alSourcePlay(_source);  // the queue ran dry before it was refilled
        } else if (_decoderDone) {
            // Reached only once the last buffer has been played and unqueued. Clearing _running
            // makes later steps return early, so the end is posted once.
            _running = false;
            postFinishLocked();
        }
    }
    alGetError();
}

void SKAudioPlayer::postFinishLocked() {
    // A weak pointer, so a waiting notice neither keeps the player alive nor touches one that is
    // gone.
    std::weak_ptr<SKAudioPlayer> weak = weak_from_this();
    const unsigned long long generation = _generation;
    if (!_poster) return;
    _poster([weak, generation] {
        if (auto player = weak.lock()) player->deliverFinish(generation);
    });
}

void SKAudioPlayer::deliverFinish(unsigned long long generation) {
    SKAudioPlayerDelegate* delegate;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Play, pause or a seek since the end was seen make this notice stale.
        if (generation != _generation) return;
        ScopedContext scope(_context);
        _visiblePlaying = false;
        resetToStartLocked();
        delegate = _delegate;
    }
    // Called with _mutex released, because the delegate may call play() or other methods that lock
    // it.
    if (delegate) delegate->audioPlayerDidFinishPlaying(this, true);
}

void SKAudioPlayer::startWorkerIfNeeded() {
    if (!gWorkerFeeding.load()) return;
    std::lock_guard<std::mutex> lock(_workerMutex);
    // One thread serves the player for its whole life, through any number of play() calls.
    if (_worker.joinable() || _workerQuit) return;
    _worker = std::thread([this] { workerLoop(); });
}

void SKAudioPlayer::kickWorker() {
    {
        std::lock_guard<std::mutex> lock(_workerMutex);
        // The flag keeps a kick that arrives while the worker is inside service(): the next wait
        // sees it and returns at once.
        _workerKick = true;
    }
    _workerWake.notify_all();
}

void SKAudioPlayer::workerLoop() {
    std::unique_lock<std::mutex> lock(_workerMutex);
    while (!_workerQuit) {
        // Released during the step, so that kickWorker() and the destructor do not wait for
        // decoding.
        lock.unlock();
        service();
        lock.lock();
        _workerWake.wait_for(lock, kWorkerPoll, [this] { return _workerQuit || _workerKick; });
        _workerKick = false;
    }
}

void SKAudioPlayer::setWorkerFeeding(bool on) { gWorkerFeeding.store(on); }

void SKAudioPlayer::serviceAll() {
    // Strong references are gathered first, so the players stay alive and are served without the
    // registry lock.
    std::vector<std::shared_ptr<SKAudioPlayer>> players;
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        for (auto& w : registry()) {
            if (auto p = w.lock()) players.push_back(p);
        }
    }
    for (auto& p : players) p->service();
}

// Beginning pauses the players that count as playing and marks them; ending only clears the mark
// and tells the delegate, and does not resume playback. play() also clears the mark, so a player
// restarted in between gets no end call. Delegates run with both locks released and may create or
// control players.
void SKAudioPlayer::interruptAll(bool begin) {
    std::vector<std::shared_ptr<SKAudioPlayer>> players;
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        for (auto& w : registry()) {
            if (auto p = w.lock()) players.push_back(p);
        }
    }
    for (auto& p : players) {
        SKAudioPlayerDelegate* delegate = nullptr;
        bool tell = false;
        {
            std::lock_guard<std::mutex> lock(p->_mutex);
            ScopedContext scope(p->_context);
            if (begin) {
                // Also true for a player whose sound has ended but whose finish notice is still
                // waiting; raising the generation cancels that notice.
                if (p->_visiblePlaying) {
                    ++p->_generation;
                    alSourcePause(p->_source);
                    alGetError();
                    p->_running = false;
                    p->_visiblePlaying = false;
                    p->_interrupted = true;
                    tell = true;
                }
            } else if (p->_interrupted) {
                p->_interrupted = false;
                tell = true;
            }
            delegate = p->_delegate;
        }
        if (tell && delegate) {
            if (begin) {
                delegate->audioPlayerBeginInterruption(p.get());
            } else {
                delegate->audioPlayerEndInterruption(p.get());
            }
        }
    }
}
