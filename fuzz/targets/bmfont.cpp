// Bitmap-font control files.
#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "label/FontFNT.h"

E2D_FUZZ_TARGET(bmfont)
{
    if (!e2dfuzz::engineReady())
        return 0;
    // The returned configuration is not kept; whatever was autoreleased on the way goes when the
    // pool is drained.
    e2d::BMFontConfiguration::createWithData(data, size, "fuzz.fnt");
    e2dfuzz::drainPool();
    return 0;
}
