#pragma once
// Reads a movie file or stream and decodes its video frames to RGBA, one at a time. It
// blocks while it reads, so the player runs it on a worker thread; every blocking read is
// bounded by a time-out and can be cut short by the owner.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace e2d {
namespace experimental {
namespace ui {

struct MovieFrame {
    double pts = 0; // seconds from the start of the movie
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width × height × 4, top row first
};

class MovieDecoder {
public:
    // Frames larger than this on either side are refused.
    static constexpr int kMaxSide = 4096;
    // No block the decoding libraries take may be larger: a frame of kMaxSide on both sides at
    // 16 bits a sample, 4:4:4, is 96 MiB. A file's header can ask a demuxer for any size.
    static constexpr size_t kMaxBlockBytes = size_t(128) << 20;
    // A stream that yields this many undecodable packets in a row is given up.
    static constexpr int kMaxConsecutiveErrors = 64;

    struct Options {
        bool network = false;            // a URL: network protocols only, else the local file only
        int timeoutMs = 10000;           // bound on opening and on each read
        std::function<bool()> cancelled; // true cuts a blocking read short
    };

    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // False, with the reason in error(), when the source cannot be read as a movie.
    bool open(const std::string& address, const Options& options);
    // The next frame; false at the end of the movie, or on a failure (failed() tells).
    bool nextFrame(MovieFrame* frame);
    // Continues from the key frame at or before `seconds`.
    bool seek(double seconds);

    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Seconds one frame lasts (from the stream's rate; 1/25 when it gives none).
    double frameDuration() const { return _frameDuration; }

private:
    void close();
    bool fail(const std::string& reason);
    bool convert(AVFrame* source, MovieFrame* frame);
    static int interruptCallback(void* opaque);
    void armDeadline();

    AVFormatContext* _format = nullptr;
    AVCodecContext* _codec = nullptr;
    AVFrame* _frame = nullptr;
    AVPacket* _packet = nullptr;
    SwsContext* _scaler = nullptr;
    int _scalerWidth = 0, _scalerHeight = 0, _scalerFormat = -1;
    int _stream = -1;
    double _timeBase = 0;
    double _startTime = 0;
    double _frameDuration = 1.0 / 25;
    int64_t _framesOut = 0;
    bool _draining = false;
    bool _ended = false;
    int _width = 0, _height = 0;
    std::vector<uint8_t> _scratch; // the scaler's aligned, padded rows
    Options _options;
    int64_t _deadlineMs = 0;
    std::string _error;
};

} // namespace ui
} // namespace experimental
} // namespace e2d
