/*
 * Plays a movie by splitting the work between two threads. The worker opens the source and keeps a
 * short queue of decoded frames filled, while the main thread moves a clock, takes the frames that
 * are due, uploads the newest to a texture and draws it as a quad over the view. The queue and the
 * end, failure and seek flags are shared under one mutex, with one condition variable signalling
 * both ways. Callbacks to the owner run with that mutex released, since they may call back into
 * the player or destroy it.
 */
#include "ui/linux/PlatformMoviePlayer.h"

#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "base/EventCustom.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/GLView.h"
#include "renderer/GLProgram.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"
#include "renderer/TexturedStrip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace e2d {
namespace experimental {
namespace ui {

namespace {

// Atomic because each player's worker reads it on its own thread. It is read once, as the worker
// starts, so a later change leaves running players alone.
std::atomic<long long> gNetworkTimeoutMs{10000};
// Reading a local file never waits long; the bound only guards against a stuck device.
const int kFileTimeoutMs = 10000;
// Slack, in seconds, for time comparisons: a clock summed from many small steps can land just
// short of a frame's time.
const double kEpsilon = 1e-6;

} // namespace

void PlatformMoviePlayer::setNetworkTimeout(std::chrono::milliseconds timeout) { gNetworkTimeoutMs = timeout.count(); }

PlatformMoviePlayer::PlatformMoviePlayer(const std::string& address, SourceType type)
    : _address(address)
    , _sourceType(type)
    , _alive(std::make_shared<bool>(true))
{
    // Started in the body, once the members run() uses have been initialised.
    _worker = std::thread([this] { run(); });
}

PlatformMoviePlayer::~PlatformMoviePlayer()
{
    *_alive = false;
    // First of all, so that neither the scheduler nor the after-draw listener can call into a
    // half-destroyed player.
    removeFromHostView();
    {
        // Set under the mutex: otherwise the worker could test its wait condition, miss the change
        // and the notification, and sleep on while the join below waits for it.
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
    }
    _cancel = true; // cuts a blocking read short
    _wake.notify_all();
    // The worker uses the mutex, the queue and the flags, so it must have ended before the members
    // go.
    if (_worker.joinable())
        _worker.join();
    if (_texture)
        _texture->release();
}

void PlatformMoviePlayer::run()
{
    MovieDecoder decoder;
    MovieDecoder::Options options;
    options.network = _sourceType == SourceType::STREAMING;
    options.timeoutMs = options.network ? int(gNetworkTimeoutMs.load()) : kFileTimeoutMs;
    options.cancelled = [this] { return _cancel.load(); };

    const bool opened = decoder.open(_address, options);
    // Taken only after opening, which may block for the whole time-out; the main thread can
    // meanwhile lock the mutex, and a seek requested by then is served first in the loop.
    std::unique_lock<std::mutex> lock(_mutex);
    if (!opened) {
        _failed = true;
        _error = decoder.error();
        _wake.notify_all();
        return;
    }
    _frameDuration = decoder.frameDuration();
    double dropBefore = -1;
    for (;;) {
        // Sleeps while the queue is full, or after the end or a failure. A seek or the destructor
        // still wakes it, so a movie that has ended can be played again without a new thread.
        _wake.wait(
            lock, [this] { return _quit || _seekPending || (!_ended && !_failed && _frames.size() < kQueuedFrames); });
        if (_quit)
            return;
        if (_seekPending) {
            const double target = _seekTarget;
            // Cleared before unlocking, so that a seek requested while this one runs sets it again
            // and is served on the next pass.
            _seekPending = false;
            lock.unlock();
            // A source that cannot seek is read again from its start.
            const bool sought = decoder.seek(target) || decoder.open(_address, options);
            lock.lock();
            if (!sought) {
                _failed = true;
                _error = decoder.error();
                _wake.notify_all();
            }
            // Seeking lands on a key frame, often well before the target. With a target of 2.0 and
            // frames of 0.04 s, the frame at 1.96 ends at 2.0 and is dropped, and the one at 2.0
            // is the first queued.
            dropBefore = target;
            continue;
        }
        // Decoding runs unlocked, so the main thread's update does not wait for it.
        lock.unlock();
        MovieFrame frame;
        const bool got = decoder.nextFrame(&frame);
        lock.lock();
        if (_quit)
            return;
        // The frame was decoded for the old position; queueing it now would put it into the queue
        // the seek has just emptied.
        if (_seekPending)
            continue;
        if (!got) {
            if (decoder.failed()) {
                _failed = true;
                _error = decoder.error();
            } else {
                _ended = true;
            }
            _wake.notify_all();
            continue;
        }
        // After a seek, the pictures before the one showing the target are skipped.
        if (dropBefore >= 0 && frame.pts + _frameDuration <= dropBefore + kEpsilon)
            continue;
        dropBefore = -1;
        _frames.push_back(std::move(frame));
        _wake.notify_all();
    }
}

// While a seek is pending, neither queued frames nor the end count as ready. A failure ends the
// wait at once, and false means the bound ran out.
bool PlatformMoviePlayer::waitForWorker(std::chrono::milliseconds bound)
{
    std::unique_lock<std::mutex> lock(_mutex);
    return _wake.wait_for(lock, bound, [this] { return _failed || (!_seekPending && (_ended || !_frames.empty())); });
}

bool PlatformMoviePlayer::hasFailed() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _failed;
}

void PlatformMoviePlayer::requestSeek(double seconds)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Only the latest target is kept, so several seeks made before the worker wakes become one.
    // Clearing the end flag lets a worker parked at the end decode again.
    _seekPending = true;
    _seekTarget = seconds;
    _frames.clear();
    _ended = false;
    _wake.notify_all();
}

void PlatformMoviePlayer::setState(PlaybackState state)
{
    if (_state == state)
        return;
    // Stored before the callback so the receiver reads the new state. Nothing here touches the
    // player after the callback, as the receiver may have destroyed it.
    _state = state;
    if (onPlaybackStateDidChange)
        onPlaybackStateDidChange();
}

void PlatformMoviePlayer::play()
{
    // A failure the worker found before this call is still reported by the next frame, as a
    // stop after this start; only a failure already reported keeps the player stopped.
    bool reported = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        reported = _failed && _failureReported;
    }
    if (_state == PlaybackState::PLAYING || reported)
        return;
    // The rewind is done here and not in stop(), so a stopped player keeps its last picture until
    // it is played again.
    if (_state == PlaybackState::STOPPED && _restartOnPlay) {
        _restartOnPlay = false;
        _clock = 0;
        requestSeek(0);
    }
    setState(PlaybackState::PLAYING);
}

void PlatformMoviePlayer::pause()
{
    if (_state == PlaybackState::PLAYING)
        setState(PlaybackState::PAUSED);
}

void PlatformMoviePlayer::stop()
{
    if (_state == PlaybackState::STOPPED)
        return;
    // The clock and the queue are left as they are; play() resets them when it sees this flag.
    _restartOnPlay = true;
    setState(PlaybackState::STOPPED);
}

void PlatformMoviePlayer::setCurrentPlaybackTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    _clock = seconds;
    // A position chosen after a stop takes precedence over the rewind, so play() goes on from
    // there.
    _restartOnPlay = false;
    _showAfterSeek = true;
    requestSeek(seconds);
}

void PlatformMoviePlayer::setFrame(int left, int top, int width, int height)
{
    _left = left;
    _top = top;
    _width = width;
    _height = height;
}

// Only the flag changes: drawRect() then uses the whole view in place of the set frame, which is
// kept for the return. The animation argument is ignored.
void PlatformMoviePlayer::setFullscreen(bool fullscreen, bool) { _fullscreen = fullscreen; }

void PlatformMoviePlayer::addToHostView()
{
    if (_inHostView)
        return;
    Director* director = Director::getInstance();
    // Leaves the player unmarked, so a later call can try again.
    if (!director->getScheduler() || !director->getEventDispatcher())
        return;
    _inHostView = true;
    // The movie keeps its own time: the frame's real length, not the game's time scale.
    director->getScheduler()->schedulePerFrame(
        [this](float) { update(Director::getInstance()->getDeltaTime()); }, this, 0, false);
    _afterDraw = EventListenerCustom::create(Director::EVENT_AFTER_DRAW, [this](EventCustom*) { draw(); });
    director->getEventDispatcher()->addEventListenerWithFixedPriority(_afterDraw, 1);
}

void PlatformMoviePlayer::removeFromHostView()
{
    if (!_inHostView)
        return;
    _inHostView = false;
    Director* director = Director::getInstance();
    if (director->getScheduler())
        director->getScheduler()->unscheduleUpdate(this);
    if (director->getEventDispatcher())
        director->getEventDispatcher()->removeEventListener(_afterDraw);
    _afterDraw = nullptr;
}

void PlatformMoviePlayer::update(float dt)
{
    std::unique_lock<std::mutex> lock(_mutex);
    if (_failed) {
        if (_failureReported)
            return;
        _failureReported = true;
        // Copied so the lock can be released first: the state callback may call play(), which
        // takes the same non-recursive mutex.
        const std::string error = _error;
        lock.unlock();
        log("video: cannot play \"%s\": %s", _address.c_str(), error.c_str());
        _restartOnPlay = false;
        setState(PlaybackState::STOPPED);
        return;
    }
    const bool playing = _state == PlaybackState::PLAYING;
    if (!playing && !_showAfterSeek)
        return;
    if (playing && dt > 0)
        _clock += dt;

    MovieFrame due;
    bool have = false;
    // Takes all the frames that are due and keeps the last. With the clock at 0.10 and frames at
    // 0.04, 0.08 and 0.12, the one at 0.08 is shown and 0.12 stays queued.
    while (!_frames.empty() && _frames.front().pts <= _clock + kEpsilon) {
        due = std::move(_frames.front());
        _frames.pop_front();
        have = true;
    }
    if (have)
        _wake.notify_all();
    // An empty queue after the end does not count as waiting: the clock has to run on through the
    // last frame for the finish to be reached.
    const bool waiting = _frames.empty() && !_ended;
    // The worker is behind: the clock waits at the end of the frame shown, so that no
    // frame is skipped for want of time.
    if (!have && waiting && playing)
        _clock = std::min(_clock, _shownPts >= 0 ? _shownPts + _frameDuration : 0.0);
    const bool ended = _ended && _frames.empty() && !_seekPending;
    const double frameDuration = _frameDuration;
    lock.unlock();

    if (have) {
        upload(due);
        _shownPts = due.pts;
        _showAfterSeek = false;
    }
    if (!playing || !ended)
        return;
    // A last frame at 9.96 lasting 0.04 s holds the finish back until the clock reaches 10.0.
    if (_clock + kEpsilon < (_shownPts >= 0 ? _shownPts : 0) + frameDuration)
        return; // the last frame's time
    _restartOnPlay = true;
    // Told while still playing; a stopped player's end is not reported.
    std::shared_ptr<bool> alive = _alive;
    if (onPlaybackDidFinish)
        onPlaybackDidFinish();
    // The local shared pointer keeps the flag readable even if the receiver destroyed the player,
    // whose members must then not be touched.
    if (!*alive)
        return;
    // Set directly, without setState(), so the end is reported by the finish callback alone and
    // not by a state change as well.
    _state = PlaybackState::STOPPED;
}

void PlatformMoviePlayer::upload(const MovieFrame& frame)
{
    if (frame.width <= 0 || frame.height <= 0)
        return;
    // A frame of the same size rewrites the existing texture, sparing a new allocation per frame.
    if (_texture && frame.width == _textureWidth && frame.height == _textureHeight) {
        _texture->updateWithData(frame.rgba.data(), 0, 0, frame.width, frame.height);
        return;
    }
    if (_texture)
        _texture->release();
    _texture = new Texture2D();
    if (!_texture->initWithData(frame.rgba.data(), ssize_t(frame.rgba.size()), Texture2D::PixelFormat::RGBA8888,
            frame.width, frame.height, Size(float(frame.width), float(frame.height)))) {
        _texture->release();
        // With no texture draw() does nothing, and the next frame tries to create one again.
        _texture = nullptr;
        return;
    }
    _textureWidth = frame.width;
    _textureHeight = frame.height;
}

void PlatformMoviePlayer::drawRect(float* left, float* top, float* width, float* height) const
{
    *left = *top = *width = *height = 0;
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || !_texture || _textureWidth <= 0 || _textureHeight <= 0)
        return;
    const Size frame = view->getFrameSize();
    float l = float(_left), t = float(_top), w = float(_width), h = float(_height);
    if (_fullscreen) {
        l = 0;
        t = 0;
        w = frame.width;
        h = frame.height;
    }
    if (w <= 0 || h <= 0)
        return;
    const float mw = float(_textureWidth), mh = float(_textureHeight);
    // A 1920 by 1080 movie fitted into 800 by 600 is scaled by 0.4167 to 800 by 450 and moved down
    // 75 to centre it. NONE keeps the movie's own size, which may reach past the frame. Other
    // modes keep the full frame.
    if (_scalingMode == ScalingMode::ASPECT_FIT || _scalingMode == ScalingMode::NONE) {
        const float scale = _scalingMode == ScalingMode::NONE ? 1.0f : std::min(w / mw, h / mh);
        const float dw = mw * scale, dh = mh * scale;
        l += (w - dw) / 2;
        t += (h - dh) / 2;
        w = dw;
        h = dh;
    }
    *left = l;
    *top = t;
    *width = w;
    *height = h;
}

void PlatformMoviePlayer::draw()
{
    if (!_inHostView || _hidden || !_texture)
        return;
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view)
        return;
    const Size frame = view->getFrameSize();
    float l, t, w, h;
    drawRect(&l, &t, &w, &h);
    if (w <= 0 || h <= 0 || frame.width <= 0 || frame.height <= 0)
        return;

    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (_scalingMode == ScalingMode::ASPECT_FILL) {
        // Covers the frame: the movie's overhang is cut on both sides.
        const float scale = std::max(w / float(_textureWidth), h / float(_textureHeight));
        // The share of the texture cut from each side. For 1920 by 1080 in a 600 by 600 frame the
        // scale is 0.5556 and the scaled width 1066.7, so 0.21875 goes left and right and nothing
        // above or below.
        const float cu = (1 - w / (float(_textureWidth) * scale)) / 2,
                    cv = (1 - h / (float(_textureHeight) * scale)) / 2;
        u0 = cu;
        u1 = 1 - cu;
        v0 = cv;
        v1 = 1 - cv;
    }
    // From view points to clip space, -1 to 1. In a view 800 wide, a rectangle from 200 to 600
    // gives -0.5 to 0.5; y is flipped because points count down from the top.
    const float x0 = l / frame.width * 2 - 1, x1 = (l + w) / frame.width * 2 - 1;
    const float y0 = 1 - t / frame.height * 2, y1 = 1 - (t + h) / frame.height * 2;
    // Top left, bottom left, top right, bottom right; the texture's first row is the top.
    const GLfloat positions[] = {x0, y0, x0, y1, x1, y0, x1, y1};
    const GLfloat texCoords[] = {u0, v0, u0, v1, u1, v0, u1, v1};

    // The frame size is in points and the viewport in surface pixels; a factor that is not
    // positive counts as 1.
    const float scale = view->getContentScaleFactor() > 0 ? view->getContentScaleFactor() : 1.0f;
    // The frame's own place on the surface: a framed desktop window has bars around it.
    const Vec2& origin = view->getFrameOrigin();
    const GLint viewport[] = {
        GLint(origin.x), GLint(origin.y), GLsizei(frame.width * scale), GLsizei(frame.height * scale)};
    drawTexturedStrip(_texture->getName(), positions, texCoords, viewport);
}

} // namespace ui
} // namespace experimental
} // namespace e2d
