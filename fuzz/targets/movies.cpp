// A movie file as the video view's Linux player reads it: opened as the local file only, its
// frames decoded to RGBA one after another, sought back and decoded again.
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "ui/linux/MovieDecoder.h"

#include <cstdio>

E2D_FUZZ_TARGET(movies)
{
    if (e2dfuzz::scratchFolder().empty())
        return 0;
    const std::string path = e2dfuzz::scratchFolder() + "/movie";
    if (!e2dfuzz::writeInput(path, data, size))
        return 0;
    {
        using e2d::experimental::ui::MovieDecoder;
        MovieDecoder decoder;
        MovieDecoder::Options options;
        options.timeoutMs = 5000;
        if (decoder.open(path, options)) {
            e2d::experimental::ui::MovieFrame frame;
            for (int i = 0; i < 16 && decoder.nextFrame(&frame); ++i) { }
            if (decoder.seek(decoder.frameDuration() * 2))
                for (int i = 0; i < 4 && decoder.nextFrame(&frame); ++i) { }
        }
    }
    std::remove(path.c_str());
    return 0;
}
