/*
 * Creates and destroys the one manager under a mutex, and steers its audio session, effect engine
 * and two channels. The mode decides the session category and whether music may play; that flag
 * and mute together gate the music. Leaving the foreground and a session interruption are handled
 * separately: the first stops channels and may restart them, the second takes the OpenAL context
 * away and gives it back. Both use the main loop or notices with callbacks that capture the
 * manager, so the destructor withdraws them before it frees anything.
 */
#include "audio/SKAudioManager.h"

#include "audio/SKAsynchInitialiser.h"
#include "audio/SKAudioHooks.h"
#include "audio/SKAudioSingleton.h"
#include "audio/SKNotifications.h"
#include "platform/ApplicationNotices.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex gManagerMutex;
SKAudioManager* gSharedManager = nullptr;
// Read without the lock, so that it can be asked while the initialiser holds it.
std::atomic<int> gSharedManagerState{kManagerNotCreated};
bool gConfigured = false;
int gConfiguredMode = MusicUnlessOtherAudio;
// The worker of initAsynchronously, kept so that end() and the process exit can join it.
std::unique_ptr<SKAsynchInitialiser> gInitialiser;

}  // namespace

SKAudioManager* SKAudioManager::sharedManager() { return obtainShared(nullptr); }

// Only the call that really creates the manager announces it. `announce` runs with the mutex held,
// so it must not call anything here that takes the lock, such as sharedManager().
SKAudioManager* SKAudioManager::obtainShared(const std::function<void()>* announce)
{
    SKAudioManager* manager;
    bool created = false;
    {
        // Held through the whole constructor, so other callers wait and then get the same object.
        // For the same reason the constructor must not ask for the shared manager.
        std::lock_guard<std::mutex> lock(gManagerMutex);
        if (!gSharedManager) {
            if (!gConfigured) {
                gConfiguredMode = MusicUnlessOtherAudio;
                gConfigured = true;
            }
            gSharedManager = new SKAudioManager(gConfiguredMode);
            gSharedManagerState = kManagerCreated;
            created = true;
            // The worker queues its notice before any other thread can see the manager, so a
            // caller that waited for it finds the notice due at the main thread's next frame.
            if (announce)
                (*announce)();
        }
        manager = gSharedManager;
    }
    // Posted outside the lock: an observer may ask for the manager.
    if (created && !announce)
        SKNotifications::post(kCDN_AudioManagerInitialised);
    return manager;
}

void SKAudioManager::initAsynchronously(int mode)
{
    // Asked on the main thread: the way back to it, for the worker to keep.
    SKMainLoop::Poster poster = SKAudioHooks::mainLoop()->mainThreadPoster();
    std::lock_guard<std::mutex> lock(gManagerMutex);
    if (gSharedManagerState != kManagerNotCreated)
        return;
    // State and mode are stored before the worker starts: a second call is refused, and whichever
    // thread gets to obtainShared first builds the manager in this mode.
    gSharedManagerState = kManagerBeingCreated;
    gConfiguredMode = mode;
    gConfigured = true;
    gInitialiser = std::make_unique<SKAsynchInitialiser>(std::move(poster));
    gInitialiser->start();
}

bool SKAudioManager::hasSharedManager()
{
    std::lock_guard<std::mutex> lock(gManagerMutex);
    return gSharedManager != nullptr;
}

int SKAudioManager::sharedManagerState() { return gSharedManagerState.load(); }

// Affects only a manager made later; one that exists keeps its mode until setMode.
void SKAudioManager::configure(int mode) {
    std::lock_guard<std::mutex> lock(gManagerMutex);
    gConfiguredMode = mode;
    gConfigured = true;
}

// The configured mode also survives, so a later sharedManager() builds a new manager in the same
// mode, while initAsynchronously stays refused until resetSharedManagerState.
void SKAudioManager::end() {
    std::unique_ptr<SKAsynchInitialiser> initialiser;
    {
        std::lock_guard<std::mutex> lock(gManagerMutex);
        // Moved out so that the join happens unlocked: the worker may be waiting for this mutex,
        // and joining it under the lock would deadlock.
        initialiser = std::move(gInitialiser);
    }
    initialiser.reset(); // joins the worker, which may still be making the manager
    SKAudioManager* manager;
    {
        std::lock_guard<std::mutex> lock(gManagerMutex);
        // Read only after the join, otherwise a manager finished by the worker in the meantime
        // would be missed and never deleted.
        manager = gSharedManager;
        gSharedManager = nullptr;
    }
    delete manager;
}

void SKAudioManager::resetSharedManagerState()
{
    end();
    std::lock_guard<std::mutex> lock(gManagerMutex);
    gSharedManagerState = kManagerNotCreated;
    gConfigured = false;
    gConfiguredMode = MusicUnlessOtherAudio;
}

SKAudioManager::SKAudioManager(int mode) {
    SKAssertFirstInstance(gSharedManager != nullptr);
    SKAudioSession::sharedInstance()->setDelegate(this);
    _mode = mode;
    _completionListener = nullptr;
    _isObservingAppEvents = false;
    _mute = false;
    _resigned = false;
    _interrupted = false;
    _audioSessionActive = false;
    _enabled = true;
    setMode(mode);
    _soundEngine = std::make_unique<SKSoundEngine>();

    for (int i = 0; i < 2; ++i) {
        auto channel = std::make_unique<SKLongAudioSource>();
        channel->setBackgroundMusic(i == kMusicChannel);
        _audioSourceChannels.push_back(std::move(channel));
    }
    _backgroundMusic = _audioSourceChannels[kMusicChannel].get();
    _backgroundMusic->setDelegate(this);
    // Evaluated at each request, so later changes of mode or mute apply without setting the
    // permission again.
    _backgroundMusic->setPlayPermission([this] { return _willPlayBackgroundMusic && !_mute; });
    SKNotifications::addObserver(kCDN_BadAlContext, this, [this] { badAlContextHandler(); });
}

SKAudioManager::~SKAudioManager() {
    cancelResumeRetry();
    stopBackgroundMusic();
    SKNotifications::removeObserver(this);
    if (_isObservingAppEvents)
        e2d::ApplicationNotices::removeObserver(this);
    // The channels' players stream on the engine's context: they go before it.
    _backgroundMusic = nullptr;
    _audioSourceChannels.clear();
    _soundEngine.reset();
    audioSessionSetActive(false);
    // Cleared only while it is still this object, so a delegate set by someone else since then is
    // kept.
    if (SKAudioSession::sharedInstance()->delegate() == this) SKAudioSession::sharedInstance()->setDelegate(nullptr);
}

bool SKAudioManager::audioSessionSetActive(bool active) {
    if (!SKAudioSession::sharedInstance()->setActive(active)) return false;
    // Changes only when the session accepts; after a refusal the flag keeps its former value.
    _audioSessionActive = active;
    return true;
}

bool SKAudioManager::audioSessionSetCategory(SKAudioSessionCategory category) {
    return SKAudioSession::sharedInstance()->setCategory(category);
}

bool SKAudioManager::isOtherAudioPlaying() const { return SKAudioSession::sharedInstance()->isOtherAudioPlaying(); }

// Sets the category and the permission for music, but does not itself stop or start a channel.
void SKAudioManager::setMode(int mode) {
    _mode = mode;
    switch (mode) {
    case SharedEffectsOnly:
        _audioSessionCategory = SKAudioSessionCategory::Ambient;
        _willPlayBackgroundMusic = false;
        break;
    case ExclusiveMusic:
        _audioSessionCategory = SKAudioSessionCategory::SoloAmbient;
        _willPlayBackgroundMusic = true;
        break;
    case MediaPlayback:
        _audioSessionCategory = SKAudioSessionCategory::Playback;
        _willPlayBackgroundMusic = true;
        break;
    case PlayAndRecord:
        _audioSessionCategory = SKAudioSessionCategory::PlayAndRecord;
        _willPlayBackgroundMusic = true;
        break;
    // Decided by what is playing at this moment, so the same mode can give another result next
    // time. With mode 2, other audio playing means Ambient and no music; once that audio has
    // ended, a new call gives SoloAmbient and music allowed.
    default:
        if (isOtherAudioPlaying()) {
            _audioSessionCategory = SKAudioSessionCategory::Ambient;
            _willPlayBackgroundMusic = false;
        } else {
            _audioSessionCategory = SKAudioSessionCategory::SoloAmbient;
            _willPlayBackgroundMusic = true;
        }
        break;
    }
    audioSessionSetCategory(_audioSessionCategory);
}

// Lets a bad-context notice end the interruption without waiting for endInterruption. A later
// endInterruption then finds _interrupted false and does nothing.
void SKAudioManager::badAlContextHandler() {
    if (_interrupted && !alcGetCurrentContext()) audioSessionResumed();
}

SKLongAudioSource* SKAudioManager::audioSourceForChannel(int index) const {
    if (index < 0 || index >= static_cast<int>(_audioSourceChannels.size())) return nullptr;
    return _audioSourceChannels[index].get();
}

// Null means only that the channel index is out of range; a non-null result does not tell whether
// the file could be loaded.
SKLongAudioSource* SKAudioManager::audioSourceLoad(const std::string& filePath, int channel) {
    SKLongAudioSource* source = audioSourceForChannel(channel);
    if (source) source->load(filePath);
    return source;
}

bool SKAudioManager::isBackgroundMusicPlaying() const { return _backgroundMusic && _backgroundMusic->isPlaying(); }

bool SKAudioManager::isDeviceMuted() const { return SKAudioSession::sharedInstance()->audioRouteName().empty(); }

void SKAudioManager::setMute(bool mute) {
    if (mute == _mute) return;
    // Stored before the channels are told, so the music's play permission already sees the new
    // value.
    _mute = mute;
    _soundEngine->setMute(mute);
    for (auto& c : _audioSourceChannels) c->setMute(mute);
}

void SKAudioManager::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    _soundEngine->setEnabled(enabled);
    for (auto& c : _audioSourceChannels) c->setEnabled(enabled);
}

void SKAudioManager::preloadBackgroundMusic(const std::string& filePath) { _backgroundMusic->load(filePath); }

// The file and loop count are set even when mode or mute forbids playing; only the start is
// skipped.
void SKAudioManager::playBackgroundMusic(const std::string& filePath, bool loop) {
    _backgroundMusic->load(filePath);
    _backgroundMusic->setNumberOfLoops(loop ? -1 : 0);
    if (_willPlayBackgroundMusic && !_mute) _backgroundMusic->play();
}

void SKAudioManager::stopBackgroundMusic() {
    if (_backgroundMusic) _backgroundMusic->stop();
}

void SKAudioManager::pauseBackgroundMusic() { _backgroundMusic->pause(); }

// Continues paused music only; stopped music needs playBackgroundMusic.
void SKAudioManager::resumeBackgroundMusic() {
    if (_willPlayBackgroundMusic && !_mute && _backgroundMusic->paused()) _backgroundMusic->resume();
}

void SKAudioManager::rewindBackgroundMusic() { _backgroundMusic->rewind(); }

void SKAudioManager::setBackgroundMusicCompletionListener(std::function<void()> listener) {
    _completionListener = std::move(listener);
}

// The observers are added once and stay until the destructor, so a later call with autoHandle
// false changes the behavior but does not end the automatic handling.
void SKAudioManager::setResignBehavior(int behavior, bool autoHandle) {
    if (!_isObservingAppEvents && autoHandle) {
        using namespace e2d;
        ApplicationNotices::addObserver(
            kApplicationWillResignActiveNotice, this, [this] { applicationWillResignActive(); });
        ApplicationNotices::addObserver(
            kApplicationDidBecomeActiveNotice, this, [this] { applicationDidBecomeActive(); });
        ApplicationNotices::addObserver(kApplicationWillTerminateNotice, this, [this] { applicationWillTerminate(); });
        _isObservingAppEvents = true;
    }
    _resignBehavior = behavior;
}

void SKAudioManager::applicationWillResignActive() {
    _resigned = true;
    audioSessionSetCategory(SKAudioSessionCategory::Ambient);
    switch (_resignBehavior) {
    case ResignPauseAndResume:
        for (auto& c : _audioSourceChannels) {
            if (c->isPlaying()) {
                // The position is taken before stop() below. With channel 0 playing at 42.5 s and
                // channel 1 idle, only channel 0 is marked, and on return it starts again at 42.5
                // s.
                c->setSystemPaused(true);
                c->setSystemPauseLocation(c->audioSourcePlayer() ? c->audioSourcePlayer()->currentTime() : 0);
            } else {
                // Clears a mark left from an earlier resign, which would otherwise start an idle
                // channel on return.
                c->setSystemPaused(false);
            }
            c->stop();
        }
        break;
    case ResignStopAll:
        for (auto& c : _audioSourceChannels)
            c->stop();
        break;
    default: break;
    }
}

void SKAudioManager::applicationDidBecomeActive() {
    if (!_resigned) return;
    _resigned = false;
    // Must come before the check below: it replaces the Ambient category set on resigning and
    // decides afresh whether music may play. In mode 2, if other audio has started meanwhile, no
    // channel is restarted.
    setMode(_mode);
    if (_resignBehavior == ResignPauseAndResume && _willPlayBackgroundMusic) {
        for (auto& c : _audioSourceChannels) {
            if (!c->systemPaused()) continue;
            if (SKAudioPlayer* p = c->audioSourcePlayer()) p->setCurrentTime(c->systemPauseLocation());
            c->play();
            c->setSystemPaused(false);
        }
    }
}

void SKAudioManager::applicationWillTerminate() { stopBackgroundMusic(); }

// The manager is the delegate of the music channel alone, so the listener is not told about the
// second channel.
void SKAudioManager::cdAudioSourceDidFinishPlaying(SKLongAudioSource*) {
    if (_completionListener) _completionListener();
}

void SKAudioManager::beginInterruption() { audioSessionInterrupted(); }

void SKAudioManager::endInterruption() { audioSessionResumed(); }

void SKAudioManager::audioSessionInterrupted() {
    if (_interrupted) return;
    _interrupted = true;
    // A retry left from the previous interruption would otherwise give the context back in the
    // middle of this one.
    cancelResumeRetry();
    audioSessionSetActive(false);
    if (alcGetCurrentContext()) {
        alcMakeContextCurrent(nullptr);
        alGetError();
    }
}

void SKAudioManager::audioSessionResumed() {
    if (!_interrupted) return;
    // Cleared even if the session still refuses, so a new interruption can begin during the
    // retries and cancel them.
    _interrupted = false;
    if (audioSessionSetActive(true)) {
        restoreContext();
        return;
    }
    // The session refuses for now. The main thread must not wait: try again every
    // half second of frame time, and give the context back after the last attempt anyway.
    _resumeAttemptsLeft = kResumeAttempts - 1;
    _resumeWait = 0.f;
    _resumeScheduled = true;
    SKAudioHooks::mainLoop()->schedulePerFrame(this, [this](float dt) {
        _resumeWait += dt;
        if (_resumeWait < kResumeRetryInterval) return;
        // The excess is dropped rather than carried over: with frames of 0.2 s the attempts come
        // 0.6 s apart.
        _resumeWait = 0.f;
        --_resumeAttemptsLeft;
        // The session is asked before the counter is tested, so the last attempt is still made
        // when the counter reaches 0. Of 11 attempts one was immediate, leaving ten here, or at
        // least about 5 s of frame time before giving up.
        if (audioSessionSetActive(true) || _resumeAttemptsLeft <= 0) {
            cancelResumeRetry();
            restoreContext();
        }
    });
}

// Harmless when nothing is scheduled. The main loop must not be replaced while a retry is pending,
// since the callback is removed from the loop that is current now.
void SKAudioManager::cancelResumeRetry() {
    if (_resumeScheduled) SKAudioHooks::mainLoop()->unschedulePerFrame(this);
    _resumeScheduled = false;
    _resumeAttemptsLeft = 0;
    _resumeWait = 0.f;
}

void SKAudioManager::restoreContext() {
    if (!alcGetCurrentContext() && _soundEngine && _soundEngine->openALContext()) {
        alcMakeContextCurrent(_soundEngine->openALContext());
        // Reading the error also clears it, so the next check does not pick up a stale one.
        alGetError();
    }
}
