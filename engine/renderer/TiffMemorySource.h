#pragma once
// A TIFF file held in memory, read by libtiff through these callbacks. Offsets come as
// libtiff's unsigned type; a seek from the current place or from the end may carry a
// negative distance, and a target outside the bytes fails without moving.
#include <tiffio.h>

namespace e2d {

struct TiffSource {
    const unsigned char* data;
    toff_t size;
    toff_t offset;
};

tsize_t tiffRead(thandle_t handle, tdata_t buffer, tsize_t size);
toff_t tiffSeek(thandle_t handle, toff_t offset, int whence);

} // namespace e2d
