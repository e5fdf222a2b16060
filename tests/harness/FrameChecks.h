#pragma once
// Rules for what a frame shows of a pop-up, read from the drawn pixels: a pop-up that fades
// fades as one picture, and a dim darkens everything outside its dialog by its share. Each
// takes frames read back from one window: the frame to judge and the frames it is judged
// against (what lies beneath without the pop-up, the pop-up whole, the frame without the dim).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "harness/Pixels.h"

namespace framechecks {

// A box of window pixels, GL's way up: [x0, x1) x [y0, y1).
struct Box {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

inline std::string rgb(const e2dtest::RGBA& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

struct FadeReading {
    double share = 0;                // how much of the whole pop-up the frame shows
    std::vector<std::string> faults; // the first pixels off the one picture
    int off = 0;                     // how many pixels are off it
};

// Within the box, every pixel of `now` must lie between `beneath` and `whole` at one share for
// all of them: the pop-up drawn whole, then laid over what lies beneath at its fade. The share
// is the one that fits the box best; a pixel more than `tolerance` off it on a channel is a
// fault. Parts faded each on their own fail it wherever one lies over another: there the part
// beneath lets through what lies under the pop-up, and the part over it does not.
inline FadeReading fadedAsOne(const e2dtest::PixelBuffer& beneath, const e2dtest::PixelBuffer& whole,
    const e2dtest::PixelBuffer& now, const Box& box, int step = 2, int tolerance = 6)
{
    FadeReading reading;
    const auto channel = [](const e2dtest::RGBA& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; };
    double across = 0, along = 0;
    for (int y = box.y0; y < box.y1; y += step)
        for (int x = box.x0; x < box.x1; x += step) {
            const e2dtest::RGBA b = beneath.at(x, y), w = whole.at(x, y), n = now.at(x, y);
            for (int k = 0; k < 3; ++k) {
                const double spread = channel(w, k) - channel(b, k);
                along += (channel(n, k) - channel(b, k)) * spread;
                across += spread * spread;
            }
        }
    reading.share = across > 0 ? along / across : 0;
    for (int y = box.y0; y < box.y1; y += step)
        for (int x = box.x0; x < box.x1; x += step) {
            const e2dtest::RGBA b = beneath.at(x, y), w = whole.at(x, y), n = now.at(x, y);
            for (int k = 0; k < 3; ++k) {
                const double fitted = channel(b, k) + reading.share * (channel(w, k) - channel(b, k));
                if (std::fabs(channel(n, k) - fitted) <= tolerance)
                    continue;
                if (++reading.off <= 5)
                    reading.faults.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + rgb(n) +
                        " between " + rgb(b) + " beneath and " + rgb(w) + " whole");
                break;
            }
        }
    return reading;
}

// A pop-up's fade out followed frame by frame: `next` plays on by a few frames and says whether
// the pop-up is still there, `drawn` reads the frame, which must show it as one picture.
struct FadeFollowed {
    int midway = 0;                  // frames read in the fade's middle (a share in (0.2, 0.8))
    double lowest = 1;               // the lowest share read
    std::vector<std::string> faults; // each with its frame and share
};

inline FadeFollowed followFade(const e2dtest::PixelBuffer& beneath, const e2dtest::PixelBuffer& whole, const char* what,
    int reads, int step, const std::function<bool()>& next, const std::function<e2dtest::PixelBuffer()>& drawn)
{
    FadeFollowed followed;
    const Box window{0, 0, whole.width(), whole.height()};
    for (int frame = 0; frame < reads * step && next(); frame += step) {
        const FadeReading reading = fadedAsOne(beneath, whole, drawn(), window);
        for (const std::string& fault : reading.faults)
            followed.faults.push_back("frame " + std::to_string(frame) + " at " + std::to_string(reading.share) +
                " of " + what + " (" + std::to_string(reading.off) + " off): " + fault);
        followed.midway += reading.share > 0.2 && reading.share < 0.8;
        followed.lowest = std::min(followed.lowest, reading.share);
    }
    return followed;
}

// Outside the dialog's boxes, every pixel of `with` (the frame under the dim) must be no
// brighter than `without` (the same frame, the dim hidden) scaled by the share of light the dim
// lets through, within `tolerance`; checked every `step` pixels. The first faults, described.
inline std::vector<std::string> brightUnderDim(const e2dtest::PixelBuffer& with, const e2dtest::PixelBuffer& without,
    double share, const std::vector<Box>& dialog, int* bright, int step = 4, int tolerance = 3)
{
    std::vector<std::string> faults;
    *bright = 0;
    for (int y = step / 2; y < with.height(); y += step)
        for (int x = step / 2; x < with.width(); x += step) {
            bool inDialog = false;
            for (const Box& b : dialog)
                inDialog = inDialog || b.contains(x, y);
            if (inDialog)
                continue;
            const e2dtest::RGBA a = with.at(x, y), b = without.at(x, y);
            const auto dimmed = [&](int shown, int under) { return shown <= under * share + tolerance; };
            if (dimmed(a.r, b.r) && dimmed(a.g, b.g) && dimmed(a.b, b.b))
                continue;
            if (++*bright <= 5)
                faults.push_back("bright under the dim at (" + std::to_string(x) + ", " + std::to_string(y) +
                    "): " + rgb(a) + " over " + rgb(b));
        }
    return faults;
}

} // namespace framechecks
