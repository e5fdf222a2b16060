/*
 * Drives one platform movie player on behalf of a video widget and turns the player's
 * notifications into event codes for the receiver. setURL replaces the player, and until it has
 * made one the playback commands do nothing. The frame and the keep-ratio choice are remembered
 * here, so they can be set before a player exists and carry over to the next one.
 */
#include "ui/UIVideoViewWrapper.h"

#include "platform/linux/FileUtilsLinux.h"
#include "ui/linux/PlatformMoviePlayer.h"

namespace e2d {
namespace experimental {
namespace ui {

std::unique_ptr<MoviePlayer> createPlatformMoviePlayer(const std::string& address, MoviePlayer::SourceType type)
{
    return std::make_unique<PlatformMoviePlayer>(address, type);
}

// An empty factory falls back to the platform player. The receiver is held as a plain pointer and
// not owned, so it must outlive the wrapper's use of it.
VideoViewWrapper::VideoViewWrapper(VideoPlaybackReceiver* receiver, MoviePlayerFactory factory)
    : _left(0),
      _top(0),
      _width(0),
      _height(0),
      _keepRatioEnabled(false),
      _videoPlayer(receiver),
      _factory(factory ? std::move(factory) : MoviePlayerFactory(&createPlatformMoviePlayer))
{
}

VideoViewWrapper::~VideoViewWrapper()
{
    dropPlayer();
    _videoPlayer = nullptr;
}

// Takes the callbacks off before stopping, so that the stop is not reported to the receiver and no
// callback holding this wrapper's pointer remains. Does nothing without a player, so it can be
// called repeatedly.
void VideoViewWrapper::dropPlayer()
{
    if (!_moviePlayer)
        return;
    _moviePlayer->onPlaybackDidFinish = nullptr;
    _moviePlayer->onPlaybackStateDidChange = nullptr;
    _moviePlayer->stop();
    _moviePlayer->removeFromHostView();
    _moviePlayer.reset();
}

MoviePlayer::ScalingMode VideoViewWrapper::scalingMode() const
{
    return _keepRatioEnabled ? MoviePlayer::ScalingMode::ASPECT_FIT : MoviePlayer::ScalingMode::FILL;
}

// The values are stored even without a player; play applies them later.
void VideoViewWrapper::setFrame(int left, int top, int width, int height)
{
    _left = left;
    _top = top;
    _width = width;
    _height = height;
    if (_moviePlayer)
        _moviePlayer->setFrame(left, top, width, height);
}

void VideoViewWrapper::setURL(int sourceKind, const std::string& address)
{
    // The old player leaves the screen before the new one is made, and stays gone even if the
    // factory returns null.
    dropPlayer();
    if (sourceKind == kSourceURL) {
        _moviePlayer = _factory(address, MoviePlayer::SourceType::STREAMING);
        if (_moviePlayer)
            _moviePlayer->setSourceType(MoviePlayer::SourceType::STREAMING);
    } else {
        _moviePlayer = _factory(fullPathFromRelativePath(address), MoviePlayer::SourceType::FILE);
        if (_moviePlayer)
            _moviePlayer->setSourceType(MoviePlayer::SourceType::FILE);
    }
    if (!_moviePlayer)
        return;
    _moviePlayer->setAllowsExternalPlayback(false);
    _moviePlayer->setControlStyle(MoviePlayer::ControlStyle::EMBEDDED);
    _moviePlayer->setUserInteractionEnabled(true);
    _moviePlayer->setTransparentBackground();
    _moviePlayer->setScalingMode(scalingMode());
    _moviePlayer->addToHostView();
    // Installed last, so state changes during the setup above raise no events.
    _moviePlayer->onPlaybackDidFinish = [this]() { videoFinished(); };
    _moviePlayer->onPlaybackStateDidChange = [this]() { playStateChange(); };
}

void VideoViewWrapper::play()
{
    if (!_moviePlayer)
        return;
    // setURL does not apply the frame, so a player created after setFrame gets it here.
    _moviePlayer->setFrame(_left, _top, _width, _height);
    _moviePlayer->play();
}

void VideoViewWrapper::pause()
{
    if (_moviePlayer)
        _moviePlayer->pause();
}

void VideoViewWrapper::resume()
{
    if (_moviePlayer && _moviePlayer->getPlaybackState() == MoviePlayer::PlaybackState::PAUSED)
        _moviePlayer->play();
}

void VideoViewWrapper::stop()
{
    if (_moviePlayer)
        _moviePlayer->stop();
}

void VideoViewWrapper::seekTo(float seconds)
{
    if (_moviePlayer)
        _moviePlayer->setCurrentPlaybackTime(static_cast<double>(seconds));
}

// The flag is handed on as the hidden state: true hides the player's view and false shows it.
void VideoViewWrapper::setVisible(bool hidden)
{
    if (_moviePlayer)
        _moviePlayer->setHidden(hidden);
}

void VideoViewWrapper::setKeepRatioEnabled(bool enabled)
{
    // Stored first, because scalingMode reads it, both here and in the next setURL.
    _keepRatioEnabled = enabled;
    if (_moviePlayer)
        _moviePlayer->setScalingMode(scalingMode());
}

void VideoViewWrapper::setFullScreenEnabled(bool enabled)
{
    if (_moviePlayer)
        _moviePlayer->setFullscreen(enabled, true);
}

bool VideoViewWrapper::isFullScreenEnabled() const { return _moviePlayer && _moviePlayer->isFullscreen(); }

// Reports completion unless the player is already in the STOPPED state, which playStateChange
// reports under its own code.
void VideoViewWrapper::videoFinished()
{
    if (_videoPlayer && _moviePlayer && _moviePlayer->getPlaybackState() != MoviePlayer::PlaybackState::STOPPED)
        _videoPlayer->onPlaybackEvent(VideoPlaybackReceiver::COMPLETED);
}

void VideoViewWrapper::playStateChange()
{
    if (!_videoPlayer || !_moviePlayer)
        return;
    switch (_moviePlayer->getPlaybackState()) {
    case MoviePlayer::PlaybackState::STOPPED:
        _videoPlayer->onPlaybackEvent(VideoPlaybackReceiver::STOPPED);
        break;
    case MoviePlayer::PlaybackState::PLAYING:
        _videoPlayer->onPlaybackEvent(VideoPlaybackReceiver::PLAYING);
        break;
    case MoviePlayer::PlaybackState::PAUSED:
        _videoPlayer->onPlaybackEvent(VideoPlaybackReceiver::PAUSED);
        break;
    // Interruption and seeking have no event code, so the receiver hears nothing of them.
    default:
        break;
    }
}

std::string VideoViewWrapper::fullPathFromRelativePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    // Splits at the last slash, as the bundle lookup takes name and folder apart: "a/b/c.mp4"
    // becomes "c.mp4" in "a/b", and a bare "c.mp4" gets an empty folder.
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string found = FileUtilsLinux::bundlePathForResource(name, directory);
    return found.empty() ? path : found;
}

} // namespace ui
} // namespace experimental
} // namespace e2d
