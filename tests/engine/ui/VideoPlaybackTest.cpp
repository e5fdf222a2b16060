// Movies played by the video view's Linux player on the headless screen: a clip the test
// encodes itself, driven frame by frame with the director's hand clock while the test
// waits on the decoding worker (never on time).
#include "harness/Pixels.h"
#include "harness/ScreenFixture.h"
#include "ui/UIVideoViewWrapper.h"
#include "ui/linux/MovieDecoder.h"
#include "ui/linux/PlatformMoviePlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

using namespace e2d::experimental::ui;

namespace {

const std::chrono::milliseconds kBound(20000); // a bound on waits, never a pace

// Standard output captured until taken, and given back even when an assertion ends the test
// early: a capture left open aborts every later test of the binary. What was never taken is
// printed, since it holds the failed assertion's own message.
class StdoutCapture {
public:
    StdoutCapture() { testing::internal::CaptureStdout(); }
    ~StdoutCapture()
    {
        if (!_taken)
            std::fputs(testing::internal::GetCapturedStdout().c_str(), stdout);
    }
    std::string take()
    {
        _taken = true;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool _taken = false;
};
const int kClipWidth = 32, kClipHeight = 24, kClipRate = 10, kClipFrames = 8;
using e2dtest::kBlack;
using e2dtest::kGreen;
using e2dtest::kRed;

// A short MPEG-4 clip in an AVI file: the first half of its frames red, the rest green.
bool encodeClip(const std::string& path, int width = kClipWidth)
{
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "avi", path.c_str()) < 0 || !out)
        return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = codec ? avformat_new_stream(out, nullptr) : nullptr;
    AVCodecContext* enc = codec ? avcodec_alloc_context3(codec) : nullptr;
    bool ok = stream && enc;
    if (ok) {
        enc->width = width;
        enc->height = kClipHeight;
        enc->pix_fmt = AV_PIX_FMT_YUV420P;
        enc->time_base = AVRational{1, kClipRate};
        enc->framerate = AVRational{kClipRate, 1};
        enc->gop_size = 4;
        enc->max_b_frames = 0;
        enc->qmin = enc->qmax = 2;
        if (out->oformat->flags & AVFMT_GLOBALHEADER)
            enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, enc) >= 0;
        stream->time_base = enc->time_base;
    }
    ok = ok && avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(out, packet);
        }
    };
    if (ok) {
        frame->format = enc->pix_fmt;
        frame->width = width;
        frame->height = kClipHeight;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    for (int i = 0; ok && i < kClipFrames; ++i) {
        ok = av_frame_make_writable(frame) >= 0;
        const bool red = i < kClipFrames / 2;
        // Full-range-ish YUV of pure red and pure green.
        const uint8_t y = red ? 81 : 145, u = red ? 90 : 54, v = red ? 240 : 34;
        for (int row = 0; row < kClipHeight; ++row)
            std::memset(frame->data[0] + row * frame->linesize[0], y, size_t(width));
        for (int row = 0; row < kClipHeight / 2; ++row) {
            std::memset(frame->data[1] + row * frame->linesize[1], u, size_t(width / 2));
            std::memset(frame->data[2] + row * frame->linesize[2], v, size_t(width / 2));
        }
        frame->pts = i;
        ok = ok && avcodec_send_frame(enc, frame) >= 0;
        drain();
    }
    if (ok) {
        avcodec_send_frame(enc, nullptr);
        drain();
        ok = av_write_trailer(out) >= 0;
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    if (out->pb)
        avio_closep(&out->pb);
    avformat_free_context(out);
    return ok;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct Receiver : VideoPlaybackReceiver {
    void onPlaybackEvent(int event) override { events.push_back(event); }
    std::vector<int> events;
};

class VideoPlayback : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(64, 64, false);
        director->setProjection(e2d::Director::Projection::_2D);
        char pattern[] = "/tmp/e2d-video-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        clip = dir + "/clip.avi";
        ASSERT_TRUE(encodeClip(clip));
        glClearColor(0, 0, 0, 1);
        director->mainLoop(); // the director's first frame measures from its start, not a step
    }
    void TearDown() override
    {
        wrapper.reset();
        ScreenFixture::TearDown();
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    PlatformMoviePlayer* player() { return static_cast<PlatformMoviePlayer*>(wrapper->moviePlayer()); }
    // One drawn frame of `micros` after the worker has what it needs.
    bool frame(long micros = 1000000 / kClipRate)
    {
        const bool ready = !player() || player()->waitForWorker(kBound);
        advance(micros);
        director->mainLoop();
        return ready;
    }
    // Frames until the receiver has `count` reports (bounded).
    bool framesUntil(size_t count, int limit = 200)
    {
        for (int i = 0; i < limit && receiver.events.size() < count; ++i)
            if (!frame())
                return false;
        return receiver.events.size() >= count;
    }
    // Pixel at a point given from the top left, as the frame is.
    e2dtest::RGBA at(int x, int top) { return e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64).at(x, 63 - top); }

    std::string dir, clip;
    Receiver receiver;
    std::unique_ptr<VideoViewWrapper> wrapper{new VideoViewWrapper(&receiver)};
};

} // namespace

TEST_F(VideoPlayback, AClipPlaysToTheEndAndItsFramesReachTheScreen)
{
    wrapper->setFrame(8, 8, 48, 48);
    wrapper->setKeepRatioEnabled(true);
    wrapper->setURL(0, clip);
    ASSERT_NE(player(), nullptr);
    frame();
    EXPECT_TRUE(receiver.events.empty()) << "nothing is reported before play";
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 32), kBlack, 8)) << "nothing drawn before play";

    wrapper->play();
    EXPECT_EQ(receiver.events, std::vector<int>{0});
    frame();
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 32), kRed, 40)) << "the first frames are red";
    // Keep-ratio: a 4:3 movie in a square frame is letterboxed (48 × 36 from the top 14).
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 15), kRed, 40));
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 11), kBlack, 8)) << "above the picture, inside the frame";
    EXPECT_TRUE(e2dtest::pixelNear(at(4, 32), kBlack, 8)) << "left of the frame";
    float l, t, w, h;
    player()->drawRect(&l, &t, &w, &h);
    EXPECT_FLOAT_EQ(l, 8);
    EXPECT_FLOAT_EQ(t, 14);
    EXPECT_FLOAT_EQ(w, 48);
    EXPECT_FLOAT_EQ(h, 36);

    ASSERT_TRUE(framesUntil(2));
    EXPECT_EQ(receiver.events, (std::vector<int>{0, 3})) << "playing, then completed";
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 32), kGreen, 40)) << "the last frame stays on the screen";
    EXPECT_EQ(player()->getPlaybackState(), MoviePlayer::PlaybackState::STOPPED);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(receiver.events, (std::vector<int>{0, 3})) << "reported once";

    // Playing again starts from the beginning.
    wrapper->play();
    frame();
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 32), kRed, 40));
    EXPECT_EQ(receiver.events, (std::vector<int>{0, 3, 0}));
}

TEST_F(VideoPlayback, PauseResumeSeekStopAndNoCompletionWhileStopped)
{
    wrapper->setFrame(0, 0, 64, 64);
    wrapper->setURL(0, clip);
    wrapper->play();
    frame();
    wrapper->pause();
    const double at0 = player()->currentPlaybackTime();
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_DOUBLE_EQ(player()->currentPlaybackTime(), at0) << "a paused clock stands";
    wrapper->resume();
    wrapper->resume(); // already playing: nothing
    frame();
    EXPECT_GT(player()->currentPlaybackTime(), at0);

    wrapper->seekTo(0.65f);
    frame();
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 32), kGreen, 40)) << "the seek shows the later frames";
    EXPECT_TRUE(e2dtest::pixelNear(at(1, 1), kGreen, 40)) << "filled to the whole frame without keep-ratio";

    wrapper->stop();
    for (int i = 0; i < 20; ++i)
        frame();
    wrapper->resume(); // stopped: nothing
    EXPECT_EQ(receiver.events, (std::vector<int>{0, 1, 0, 2})) << "no completion while stopped";

    // Hidden, nothing is drawn; shown again, the frame is back.
    wrapper->play();
    frame();
    wrapper->setVisible(true);
    frame();
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 32), kBlack, 8));
    wrapper->setVisible(false);
    frame();
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 32), kRed, 40));
}

TEST_F(VideoPlayback, FullScreenCoversTheViewWhateverTheFrame)
{
    wrapper->setFrame(40, 40, 8, 8);
    wrapper->setURL(0, clip);
    wrapper->setFullScreenEnabled(true);
    EXPECT_TRUE(wrapper->isFullScreenEnabled());
    wrapper->play();
    frame();
    EXPECT_TRUE(e2dtest::pixelNear(at(2, 2), kRed, 40));
    EXPECT_TRUE(e2dtest::pixelNear(at(61, 61), kRed, 40));
    wrapper->setKeepRatioEnabled(true); // 64 × 48 in the middle
    frame();
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 4), kBlack, 8));
    EXPECT_TRUE(e2dtest::pixelNear(at(32, 10), kRed, 40));
    wrapper->setFullScreenEnabled(false);
    frame();
    EXPECT_TRUE(e2dtest::pixelNear(at(10, 10), kBlack, 8));
    EXPECT_TRUE(e2dtest::pixelNear(at(44, 44), kRed, 40));
}

TEST_F(VideoPlayback, MissingCorruptAndUnreachableSourcesReportAStopAndALogLine)
{
    writeAll(dir + "/corrupt.avi", std::string("RIFF\x10\0\0\0AVI LIST", 16) + std::string(200, '\x7f'));
    std::string truncated = readAll(clip);
    truncated.resize(truncated.size() / 3);
    writeAll(dir + "/notes.avi", "plain text, not a movie\n");
    writeAll(dir + "/truncated.avi", truncated);
    PlatformMoviePlayer::setNetworkTimeout(std::chrono::milliseconds(2000));
    struct Case {
        const char* name;
        int kind;
        std::string address;
    };
    const Case cases[] = {
        {"missing", 0, dir + "/none.avi"},
        {"corrupt", 0, dir + "/corrupt.avi"},
        {"not a movie", 0, dir + "/notes.avi"},
        {"refused", VideoViewWrapper::kSourceURL, "http://127.0.0.1:1/movie.avi"},
    };
    // Each source twice: once started at once, once started after the worker has already
    // failed; either way the start is followed by a stop.
    for (const Case& c : cases)
        for (const bool failedFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (failedFirst ? ", failed before the start" : ""));
            receiver.events.clear();
            wrapper->setURL(c.kind, c.address);
            if (failedFirst) {
                ASSERT_TRUE(player()->waitForWorker(kBound));
                ASSERT_TRUE(player()->hasFailed());
            }
            wrapper->play();
            StdoutCapture capture;
            const bool reported = framesUntil(2, 50);
            const std::string out = capture.take();
            ASSERT_TRUE(reported) << "events " << receiver.events.size() << ", failed " << player()->hasFailed() << "\n"
                                  << out;
            EXPECT_NE(out.find("e2d: video: cannot play \"" + c.address + "\""), std::string::npos) << out;
            EXPECT_EQ(receiver.events, (std::vector<int>{0, 2})) << "a failure is a stop, never a completion";
            wrapper->play(); // a failed player stays stopped
            frame();
            EXPECT_EQ(receiver.events.size(), 2u);
        }

    // A truncated file plays what it has and ends.
    receiver.events.clear();
    wrapper->setURL(0, dir + "/truncated.avi");
    wrapper->play();
    {
        StdoutCapture capture;
        ASSERT_TRUE(framesUntil(2));
    }
    EXPECT_EQ(receiver.events.size(), 2u);
    EXPECT_EQ(receiver.events[0], 0);
    PlatformMoviePlayer::setNetworkTimeout(std::chrono::milliseconds(10000));
}

TEST_F(VideoPlayback, AServerThatNeverAnswersTimesOutAndDroppingThePlayerDoesNotWait)
{
    // Listening, never accepting: the connection is made by the kernel and nothing is sent.
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(server, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/movie.avi";

    PlatformMoviePlayer::setNetworkTimeout(std::chrono::milliseconds(300));
    wrapper->setURL(VideoViewWrapper::kSourceURL, url);
    wrapper->play();
    {
        StdoutCapture capture;
        ASSERT_TRUE(framesUntil(2, 20));
        EXPECT_NE(capture.take().find("cannot play"), std::string::npos);
    }
    EXPECT_EQ(receiver.events, (std::vector<int>{0, 2}));

    // With a long bound, replacing the player while it waits cuts the wait short.
    PlatformMoviePlayer::setNetworkTimeout(std::chrono::milliseconds(600000));
    wrapper->setURL(VideoViewWrapper::kSourceURL, url);
    wrapper->setURL(0, clip); // joins the first worker, which must not sit out its bound
    wrapper->play();
    EXPECT_TRUE(framesUntil(4));
    PlatformMoviePlayer::setNetworkTimeout(std::chrono::milliseconds(10000));
    close(server);
}

// Every frame of an encoded clip of that width, opened by the decoder: the whole picture, each
// pixel its frame's colour.
void expectWholeClip(MovieDecoder& decoder, const std::string& clip, int width)
{
    ASSERT_TRUE(decoder.open(clip, MovieDecoder::Options())) << decoder.error();
    MovieFrame f;
    int frames = 0;
    while (decoder.nextFrame(&f)) {
        ASSERT_EQ(f.width, width);
        ASSERT_EQ(f.height, kClipHeight);
        ASSERT_EQ(f.rgba.size(), size_t(width) * kClipHeight * 4);
        const e2dtest::RGBA want = frames < kClipFrames / 2 ? kRed : kGreen;
        int wrong = 0;
        for (size_t p = 0; p < f.rgba.size(); p += 4)
            wrong += !e2dtest::pixelNear({f.rgba[p], f.rgba[p + 1], f.rgba[p + 2], f.rgba[p + 3]}, want, 40);
        EXPECT_EQ(wrong, 0) << "frame " << frames;
        ++frames;
    }
    EXPECT_EQ(frames, kClipFrames);
}

// The scaler stores whole blocks of pixels past the end of a row whose width is not a multiple
// of its block; a memory checker saw it write past a picture-sized buffer. Every width gets
// whole rows, each pixel its frame's colour.
TEST(MovieDecoder, PicturesOfAnyEvenWidthDecodeWholeRowByRow)
{
    char pattern[] = "/tmp/e2d-video-width-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    for (int width : {30, 34, 42, 64}) {
        SCOPED_TRACE(width);
        const std::string clip = dir + "/clip-" + std::to_string(width) + ".avi";
        ASSERT_TRUE(encodeClip(clip, width));
        MovieDecoder decoder;
        expectWholeClip(decoder, clip, width);
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

// The player opens its decoder again when a source cannot seek. Opened over the last source, or
// one of another width, narrower or wider, a decoder plays it whole from its first frame, each
// picture in its own size.
TEST(MovieDecoder, OneDecoderOpensSourcesOfOtherSizesInTurn)
{
    char pattern[] = "/tmp/e2d-video-reopen-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    MovieDecoder decoder;
    for (int width : {30, 30, 64, 34, 30}) {
        SCOPED_TRACE(width);
        const std::string clip = dir + "/clip-" + std::to_string(width) + ".avi";
        ASSERT_TRUE(encodeClip(clip, width));
        expectWholeClip(decoder, clip, width);
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(MovieDecoderFuzz, MutatedAndTruncatedClipsFailOrDecodeWithinBounds)
{
    char pattern[] = "/tmp/e2d-video-fuzz-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern, clip = dir + "/seed.avi", probe = dir + "/probe.avi";
    ASSERT_TRUE(encodeClip(clip));
    const std::string seed = readAll(clip);
    ASSERT_GT(seed.size(), 200u);

    std::mt19937 random(20251215);
    int decodedSome = 0;
    for (int round = 0; round < 120; ++round) {
        std::string bytes = seed;
        switch (round % 4) {
        case 0: // a few bytes changed anywhere
            for (int i = 0, n = 1 + int(random() % 8); i < n; ++i)
                bytes[random() % bytes.size()] = char(random());
            break;
        case 1: // cut short
            bytes.resize(random() % bytes.size());
            break;
        case 2: // a run of bytes overwritten
        {
            const size_t at = random() % bytes.size(), n = std::min<size_t>(bytes.size() - at, random() % 64);
            for (size_t i = 0; i < n; ++i)
                bytes[at + i] = char(random());
            break;
        }
        default: // a header field set to an extreme value
        {
            const size_t at = random() % std::min<size_t>(bytes.size() - 4, 512);
            const uint32_t v = random() % 2 ? 0xffffffffu : 0x7fffffffu;
            std::memcpy(&bytes[at], &v, 4);
            break;
        }
        }
        writeAll(probe, bytes);
        MovieDecoder decoder;
        if (!decoder.open(probe, MovieDecoder::Options())) {
            EXPECT_FALSE(decoder.error().empty());
            continue;
        }
        EXPECT_LE(decoder.width(), MovieDecoder::kMaxSide);
        EXPECT_LE(decoder.height(), MovieDecoder::kMaxSide);
        MovieFrame f;
        int frames = 0;
        while (frames < 100 && decoder.nextFrame(&f)) {
            ++frames;
            EXPECT_EQ(f.rgba.size(), size_t(f.width) * size_t(f.height) * 4);
        }
        EXPECT_LT(frames, 100) << "a short clip never decodes to many frames";
        decodedSome += frames > 0;
        decoder.seek(0.3);
        decoder.nextFrame(&f);
    }
    EXPECT_GT(decodedSome, 0) << "some mutations still play";
    std::system(("rm -rf '" + dir + "'").c_str());
}

// A file whose header asks the demuxer for a gibibyte (a fuzzing find): the open fails as out
// of memory, said in its error, instead of taking the memory.
TEST(MovieDecoder, AHeaderAskingForMoreThanTheBoundFailsItsOpen)
{
    const std::string file = std::string(E2D_SOURCE_DIR) + "/fuzz/corpus/movies/header-asks-a-gibibyte.mp4";
    ASSERT_FALSE(readAll(file).empty()) << file;
    MovieDecoder decoder;
    EXPECT_FALSE(decoder.open(file, MovieDecoder::Options()));
    EXPECT_NE(decoder.error().find("memory"), std::string::npos) << decoder.error();
}
