// Skeleton files and their atlases: the first byte picks the reader (odd: atlas text,
// even: skeleton JSON read against no atlas).
#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "skel/Atlas.h"
#include "skel/SkeletonData.h"
#include "skel/SkeletonJson.h"
#include <string>

E2D_FUZZ_TARGET(skeleton)
{
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        skel::Atlas::parse(text, "fuzz.atlas");
    } else {
        skel::SkeletonJson json(nullptr);
        json.readSkeletonData(text, "fuzz.json");
    }
    return 0;
}
