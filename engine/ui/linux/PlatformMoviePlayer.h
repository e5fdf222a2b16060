#pragma once
// The Linux movie player behind the video view: a worker thread opens the file or stream
// and decodes frames ahead; on the main thread, once per frame, the playback clock moves
// by the frame's time, the frame due is uploaded into a texture, and after the scene is
// drawn the texture is drawn over the GL view inside the player's frame.
#include "ui/UIVideoViewWrapper.h"
#include "ui/linux/MovieDecoder.h"

#include <GLES2/gl2.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace e2d {
class EventListenerCustom;
class Texture2D;

namespace experimental {
namespace ui {

class PlatformMoviePlayer : public MoviePlayer {
public:
    // Frames decoded ahead of the clock.
    static constexpr size_t kQueuedFrames = 4;

    PlatformMoviePlayer(const std::string& address, SourceType type);
    ~PlatformMoviePlayer() override;

    void setSourceType(SourceType type) override { _sourceType = type; }
    void setAllowsExternalPlayback(bool) override { }
    void setControlStyle(ControlStyle style) override { _controlStyle = style; }
    void setUserInteractionEnabled(bool enabled) override { _userInteraction = enabled; }
    void setTransparentBackground() override { }
    void setScalingMode(ScalingMode mode) override { _scalingMode = mode; }
    void setFrame(int left, int top, int width, int height) override;
    void setHidden(bool hidden) override { _hidden = hidden; }
    void addToHostView() override;
    void removeFromHostView() override;

    void play() override;
    void pause() override;
    void stop() override;
    void setCurrentPlaybackTime(double seconds) override;
    PlaybackState getPlaybackState() const override { return _state; }
    void setFullscreen(bool fullscreen, bool animated) override;
    bool isFullscreen() const override { return _fullscreen; }

    // Main thread, once per frame (the frame loop calls it while the player is in the host
    // view): moves the clock by `dt` while playing, takes the frame due, reports the end or
    // a failure.
    void update(float dt);
    // Draws the current frame over the GL view.
    void draw();

    // Waits, at most `bound`, until the worker has what the next update needs: the next
    // frame, the end of the movie, or a failure. True when it has.
    bool waitForWorker(std::chrono::milliseconds bound);
    double currentPlaybackTime() const { return _clock; }
    bool hasFailed() const;
    // The rectangle the frame is drawn into, in the GL view's points (origin top left);
    // empty while nothing is drawn.
    void drawRect(float* left, float* top, float* width, float* height) const;

    // Bound on opening a stream and on each read from it.
    static void setNetworkTimeout(std::chrono::milliseconds timeout);

private:
    void run();
    void setState(PlaybackState state);
    void requestSeek(double seconds);
    void upload(const MovieFrame& frame);

    const std::string _address;
    SourceType _sourceType;
    ControlStyle _controlStyle = ControlStyle::NONE;
    ScalingMode _scalingMode = ScalingMode::NONE;
    bool _userInteraction = false;
    bool _hidden = false;
    bool _fullscreen = false;
    int _left = 0, _top = 0, _width = 0, _height = 0;
    PlaybackState _state = PlaybackState::STOPPED;
    double _clock = 0;     // playback position, seconds
    double _shownPts = -1; // the frame on the texture; -1 for none
    bool _failureReported = false;
    bool _inHostView = false;
    bool _restartOnPlay = false;  // after a stop or the end, play starts from the beginning
    bool _showAfterSeek = false;  // a seek shows its frame even while not playing
    std::shared_ptr<bool> _alive; // false once destroyed: a report's receiver may destroy us
    std::atomic<bool> _cancel{false};

    // Shared with the worker.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<MovieFrame> _frames;
    bool _ended = false;
    bool _failed = false;
    std::string _error;
    bool _quit = false;
    bool _seekPending = false;
    double _seekTarget = 0;
    double _frameDuration = 1.0 / 25;
    std::thread _worker;

    Texture2D* _texture = nullptr;
    int _textureWidth = 0, _textureHeight = 0;
    EventListenerCustom* _afterDraw = nullptr;
};

} // namespace ui
} // namespace experimental
} // namespace e2d
