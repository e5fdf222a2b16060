// Image files of every format the engine reads (PNG, JPEG, TIFF, WebP, PVR, ETC, DDS,
// KTX, TGA, and the compressed container around them).
#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "renderer/Image.h"

E2D_FUZZ_TARGET(images)
{
    if (!e2dfuzz::engineReady())
        return 0;
    e2d::Image* image = new e2d::Image();
    image->initWithImageData(data, static_cast<ssize_t>(size));
    image->release();
    // The header reads of a process that draws nothing.
    image = new e2d::Image();
    image->initWithImageDataSizeOnly(data, static_cast<ssize_t>(size));
    image->release();
    return 0;
}
