#pragma once
// The platform side of the engine's video widget: owns one movie player, puts its view over the
// GL view, forwards the widget's commands to it and reports the player's state changes back to
// the widget as event codes (0 playing, 1 paused, 2 stopped, 3 completed).
#include <functional>
#include <memory>
#include <string>

namespace e2d {
namespace experimental {
namespace ui {

// The receiver of the event codes: the engine's video widget.
class VideoPlaybackReceiver {
public:
    enum EventCode { PLAYING = 0, PAUSED = 1, STOPPED = 2, COMPLETED = 3 };
    virtual ~VideoPlaybackReceiver() {}
    virtual void onPlaybackEvent(int event) = 0;
};

// A platform movie player and its view. The player calls the two notification functions that
// its observer installs; clearing them stops the observation.
class MoviePlayer {
public:
    enum class PlaybackState { STOPPED = 0, PLAYING, PAUSED, INTERRUPTED, SEEKING_FORWARD, SEEKING_BACKWARD };
    enum class SourceType { UNKNOWN = 0, FILE, STREAMING };
    enum class ScalingMode { NONE = 0, ASPECT_FIT, ASPECT_FILL, FILL };
    enum class ControlStyle { NONE = 0, EMBEDDED, FULLSCREEN };

    virtual ~MoviePlayer() {}

    virtual void setSourceType(SourceType type) = 0;
    virtual void setAllowsExternalPlayback(bool allow) = 0;
    virtual void setControlStyle(ControlStyle style) = 0;
    virtual void setUserInteractionEnabled(bool enabled) = 0;
    // Makes the player's background, its view and the view's direct subviews transparent.
    virtual void setTransparentBackground() = 0;
    virtual void setScalingMode(ScalingMode mode) = 0;
    virtual void setFrame(int left, int top, int width, int height) = 0;
    virtual void setHidden(bool hidden) = 0;
    // Places the player's view over the game in the GL view's native view, or takes it away.
    virtual void addToHostView() = 0;
    virtual void removeFromHostView() = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setCurrentPlaybackTime(double seconds) = 0;
    virtual PlaybackState getPlaybackState() const = 0;
    virtual void setFullscreen(bool fullscreen, bool animated) = 0;
    virtual bool isFullscreen() const = 0;

    std::function<void()> onPlaybackDidFinish;
    std::function<void()> onPlaybackStateDidChange;
};

// Makes a player for a content address: a URL to stream or a file path.
typedef std::function<std::unique_ptr<MoviePlayer>(const std::string& address, MoviePlayer::SourceType type)>
    MoviePlayerFactory;

class VideoViewWrapper {
public:
    // Source kind 1 is a URL to stream; any other kind a file path.
    static const int kSourceURL = 1;

    // Players come from the platform's layer unless a factory is given.
    explicit VideoViewWrapper(VideoPlaybackReceiver* receiver, MoviePlayerFactory factory = MoviePlayerFactory());
    ~VideoViewWrapper();

    void setFrame(int left, int top, int width, int height);
    void setURL(int sourceKind, const std::string& address);
    void play();
    void pause();
    // Plays again only a paused player.
    void resume();
    void stop();
    void seekTo(float seconds);
    void setVisible(bool hidden);
    void setKeepRatioEnabled(bool enabled);
    void setFullScreenEnabled(bool enabled);
    bool isFullScreenEnabled() const;

    // The player's two notifications.
    void videoFinished();
    void playStateChange();

    // An absolute path unchanged; otherwise the bundle's file of that name in that folder,
    // or the path unchanged when the bundle has none.
    static std::string fullPathFromRelativePath(const std::string& path);

    MoviePlayer* moviePlayer() const { return _moviePlayer.get(); }

private:
    void dropPlayer();
    MoviePlayer::ScalingMode scalingMode() const;

    int _left;
    int _top;
    int _width;
    int _height;
    bool _keepRatioEnabled;
    VideoPlaybackReceiver* _videoPlayer;
    std::unique_ptr<MoviePlayer> _moviePlayer;
    MoviePlayerFactory _factory;
};

// The platform's player layer: movies decoded on a worker and drawn over the GL view
// (ui/linux/PlatformMoviePlayer.h).
std::unique_ptr<MoviePlayer> createPlatformMoviePlayer(const std::string& address, MoviePlayer::SourceType type);

} // namespace ui
} // namespace experimental
} // namespace e2d
