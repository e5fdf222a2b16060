#include "ui/linux/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>

namespace e2d {
namespace experimental {
namespace ui {

namespace {

int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The scaler's destination rows start on this boundary; the tail is room for its last stores.
constexpr size_t kRowAlign = 64;
constexpr size_t kTailRoom = 256;

std::string avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

MovieDecoder::MovieDecoder()
{
    // The decoder's own reports would go to standard error; failures are logged by the player.
    // A block past the bound fails its open as out of memory instead of taking the memory.
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_QUIET);
        av_max_alloc(kMaxBlockBytes);
    });
}

MovieDecoder::~MovieDecoder() { close(); }

void MovieDecoder::close()
{
    sws_freeContext(_scaler);
    _scaler = nullptr;
    av_frame_free(&_frame);
    av_packet_free(&_packet);
    avcodec_free_context(&_codec);
    if (_format)
        avformat_close_input(&_format);
    _stream = -1;
}

bool MovieDecoder::fail(const std::string& reason)
{
    if (_error.empty())
        _error = reason;
    return false;
}

int MovieDecoder::interruptCallback(void* opaque)
{
    auto* self = static_cast<MovieDecoder*>(opaque);
    if (self->_options.cancelled && self->_options.cancelled())
        return 1;
    return nowMs() > self->_deadlineMs ? 1 : 0;
}

void MovieDecoder::armDeadline() { _deadlineMs = nowMs() + (_options.timeoutMs > 0 ? _options.timeoutMs : 10000); }

bool MovieDecoder::open(const std::string& address, const Options& options)
{
    close();
    _error.clear();
    _options = options;
    if (address.empty())
        return fail("no source");

    _format = avformat_alloc_context();
    if (!_format)
        return fail("out of memory");
    _format->interrupt_callback.callback = &MovieDecoder::interruptCallback;
    _format->interrupt_callback.opaque = this;

    // A file is read as that one file; a stream only over the network. Playlists and
    // other nested sources cannot reach further than that.
    AVDictionary* dict = nullptr;
    av_dict_set(&dict, "protocol_whitelist", options.network ? "http,https,tcp,tls" : "file", 0);
    if (options.network)
        av_dict_set_int(&dict, "rw_timeout", int64_t(options.timeoutMs) * 1000, 0);
    armDeadline();
    int rc = avformat_open_input(&_format, address.c_str(), nullptr, &dict);
    av_dict_free(&dict);
    if (rc < 0) {
        _format = nullptr; // freed by the failed open
        return fail(avError(rc));
    }
    armDeadline();
    rc = avformat_find_stream_info(_format, nullptr);
    if (rc < 0)
        return fail(avError(rc));

    const AVCodec* codec = nullptr;
    _stream = av_find_best_stream(_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (_stream < 0 || !codec)
        return fail("no video stream");
    AVStream* stream = _format->streams[_stream];
    const AVCodecParameters* par = stream->codecpar;
    if (par->width <= 0 || par->height <= 0)
        return fail("no picture size");
    if (par->width > kMaxSide || par->height > kMaxSide)
        return fail("picture too large");

    _codec = avcodec_alloc_context3(codec);
    if (!_codec)
        return fail("out of memory");
    rc = avcodec_parameters_to_context(_codec, par);
    if (rc < 0)
        return fail(avError(rc));
    _codec->thread_count = 1;
    rc = avcodec_open2(_codec, codec, nullptr);
    if (rc < 0)
        return fail(avError(rc));

    _frame = av_frame_alloc();
    _packet = av_packet_alloc();
    if (!_frame || !_packet)
        return fail("out of memory");

    _width = par->width;
    _height = par->height;
    _timeBase = av_q2d(stream->time_base);
    _startTime = stream->start_time != AV_NOPTS_VALUE ? double(stream->start_time) * _timeBase : 0.0;
    const AVRational rate = av_guess_frame_rate(_format, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) {
        const double d = double(rate.den) / double(rate.num);
        if (std::isfinite(d) && d > 0.001 && d < 10.0)
            _frameDuration = d;
    }
    _framesOut = 0;
    _draining = false;
    _ended = false;
    return true;
}

bool MovieDecoder::convert(AVFrame* source, MovieFrame* frame)
{
    const int w = source->width, h = source->height;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return fail("picture size out of range");
    if (!_scaler || w != _scalerWidth || h != _scalerHeight || source->format != _scalerFormat) {
        sws_freeContext(_scaler);
        _scaler = sws_getContext(
            w, h, AVPixelFormat(source->format), w, h, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
        if (!_scaler)
            return fail("unsupported picture format");
        _scalerWidth = w;
        _scalerHeight = h;
        _scalerFormat = source->format;
    }
    // The scaler's vector code stores whole blocks of pixels, past the end of a row whose width
    // is not a multiple of its block (and so past the end of a picture-sized buffer): it draws
    // into aligned rows with room after the last, copied out row by row.
    const size_t row = size_t(w) * 4, stride = (row + kRowAlign - 1) / kRowAlign * kRowAlign;
    _scratch.resize(stride * size_t(h) + 2 * kRowAlign + kTailRoom);
    uint8_t* rows = _scratch.data() + (kRowAlign - reinterpret_cast<uintptr_t>(_scratch.data()) % kRowAlign);
    uint8_t* planes[4] = {rows, nullptr, nullptr, nullptr};
    int strides[4] = {int(stride), 0, 0, 0};
    sws_scale(_scaler, source->data, source->linesize, 0, h, planes, strides);
    frame->width = w;
    frame->height = h;
    frame->rgba.resize(row * size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(frame->rgba.data() + size_t(y) * row, rows + size_t(y) * stride, row);

    const int64_t ts = source->best_effort_timestamp;
    frame->pts = ts != AV_NOPTS_VALUE ? double(ts) * _timeBase - _startTime : double(_framesOut) * _frameDuration;
    if (!std::isfinite(frame->pts) || frame->pts < 0)
        frame->pts = double(_framesOut) * _frameDuration;
    ++_framesOut;
    return true;
}

bool MovieDecoder::nextFrame(MovieFrame* frame)
{
    if (!_codec || failed() || _ended)
        return false;
    int errors = 0;
    for (;;) {
        int rc = avcodec_receive_frame(_codec, _frame);
        if (rc == 0) {
            const bool ok = convert(_frame, frame);
            av_frame_unref(_frame);
            return ok;
        }
        if (rc == AVERROR_EOF) {
            _ended = true;
            return false;
        }
        if (rc != AVERROR(EAGAIN)) {
            // A broken picture: drop it and go on, within a bound.
            if (++errors > kMaxConsecutiveErrors)
                return fail("too many undecodable pictures");
        }
        if (_draining) {
            _ended = true;
            return false;
        }
        armDeadline();
        rc = av_read_frame(_format, _packet);
        if (rc == AVERROR_EOF) {
            _draining = true;
            avcodec_send_packet(_codec, nullptr); // flushes the pictures still held
            continue;
        }
        if (rc < 0) {
            if (rc == AVERROR_EXIT)
                return fail("cancelled or timed out");
            return fail(avError(rc));
        }
        if (_packet->stream_index == _stream) {
            rc = avcodec_send_packet(_codec, _packet);
            if (rc < 0 && rc != AVERROR(EAGAIN) && ++errors > kMaxConsecutiveErrors) {
                av_packet_unref(_packet);
                return fail("too many undecodable packets");
            }
        }
        av_packet_unref(_packet);
    }
}

bool MovieDecoder::seek(double seconds)
{
    if (!_codec || failed())
        return false;
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    const int64_t target = int64_t((seconds + _startTime) / (_timeBase > 0 ? _timeBase : 1.0));
    armDeadline();
    // A source that cannot seek stays usable; the caller may open it again instead.
    if (av_seek_frame(_format, _stream, target, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(_codec);
    _draining = false;
    _ended = false;
    _framesOut = int64_t(seconds / _frameDuration);
    return true;
}

} // namespace ui
} // namespace experimental
} // namespace e2d
