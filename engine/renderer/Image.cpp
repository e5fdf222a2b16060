/*
 * Turns the bytes of a picture into pixels, or into compressed blocks with a table of mipmap
 * levels, for a texture to take. The file and memory entry points lead to decode, which unpacks a
 * container if there is one and passes the bytes to initWithDecodedBytes. That empties the image,
 * picks a decoder by the first bytes and empties the image again if the decoder fails. The
 * decoders fill the shared size, format and _data members and leave the reason of a refusal in
 * _decodeFailure, which ends up in a single log line. initWithRawData skips all this and copies
 * RGBA pixels as given.
 */
#include "renderer/Image.h"

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/decode.h>

#include "base/Data.h"
#include "base/Log.h"
#include "renderer/ATITCDecoder.h"
#include "renderer/Configuration.h"
#include "renderer/ETC1Decoder.h"
#include "renderer/ImageSource.h"
#include "renderer/S3TCDecoder.h"
#include "renderer/TGAReader.h"
#include "renderer/TiffMemorySource.h"

namespace e2d {

namespace {

typedef Texture2D::PixelFormat PF;

// No texture is larger; a header claiming more is treated as corrupt.
const int64_t kMaxImageSide = 16384;
// 256 MiB: an 8192 x 8192 RGBA picture is exactly that and still passes, while 16384 x 16384 at 4
// bytes a pixel is refused although each side is allowed.
const uint64_t kMaxDecodedBytes = uint64_t(256) << 20;

// Put together byte by byte, so p needs no alignment and the host's byte order does not matter.
// The caller makes sure that four bytes are there. The bytes 34 12 00 00 give 0x1234.
uint32_t imageLe32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t le64(const unsigned char* p) { return uint64_t(imageLe32(p)) | (uint64_t(imageLe32(p + 4)) << 32); }

// The most bytes of pixels one byte of a file can stand for, by format. A header's size is
// believed only within that: a few bytes claiming a large picture are refused before anything is
// allocated for it. PNG: zlib's densest stream inflates 1,032-fold, and a 1-bit palette pixel
// becomes 4 bytes of RGBA. WebP and TIFF: a flat 8192 x 8192 lossless WebP is 2,630 bytes, some
// 102,000 bytes of RGBA for each. JPEG counts pixels: every 8 x 8 block of the picture costs at
// least one bit of its scan.
const uint64_t kPngBytesPerInputByte = 1032 * 32;
// 131,072, the next power of two above the 102,000 of the flat WebP.
const uint64_t kPackedBytesPerInputByte = uint64_t(1) << 17;
// 64 pixels a block and 8 blocks a byte make 512: a file of 1,000 bytes may claim 800 x 640
// pixels, which is 512,000, but not one row more.
const uint64_t kJpegPixelsPerInputByte = 64 * 8;

// The most bytes of pixels believed of a file this long, never above kMaxDecodedBytes. Comparing
// with the quotient first keeps the product from overflowing. At PNG's 33,024 for each byte, a
// 100-byte file gets 3,302,400, and from 8,128 bytes on a file gets the full 256 MiB.
uint64_t decodedLimit(ssize_t dataLen, uint64_t perInputByte)
{
    if (dataLen <= 0)
        return 0;
    if (uint64_t(dataLen) >= kMaxDecodedBytes / perInputByte)
        return kMaxDecodedBytes;
    return uint64_t(dataLen) * perInputByte;
}

// A refusal's reason, said after the line that names the file.
__attribute__((format(printf, 1, 2))) std::string printed(const char* format, ...)
{
    // A longer text is cut at 255 characters; vsnprintf always ends it with a zero.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return text;
}

std::string sizeText(uint64_t width, uint64_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// The reason of a refusal for a header that claims more than its file can hold.
std::string beyondInput(uint64_t width, uint64_t height, ssize_t dataLen)
{
    return "a " + std::to_string(width) + " x " + std::to_string(height) + " picture is more than " +
        std::to_string(dataLen) + " bytes can hold";
}

// The sides are tested before the product is formed, so the product is at most 2^28 pixels times
// the pixel size and cannot overflow. The 64-bit parameters take a header's unsigned 32-bit value
// unchanged: 0xFFFFFFFF arrives as 4,294,967,295 and is refused, not as -1.
bool sizeIsSane(int64_t width, int64_t height, int64_t bytesPerPixel) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           uint64_t(width) * uint64_t(height) * uint64_t(bytesPerPixel) <= kMaxDecodedBytes;
}

// v & (v - 1) clears the lowest set bit, which leaves nothing only for a power of two: 64 & 63 is
// 0, 96 & 95 is 64. Zero would pass that test and is excluded by name.
bool isPOT(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// A full chain halves the larger side down to 1; GL ES 2 takes no more levels than that
// (and the image keeps at most MIPMAP_MAX).
uint32_t levelLimit(uint32_t width, uint32_t height)
{
    // 1024 x 256 goes 1024, 512, ... 1 and counts 11 levels before the cap; the smaller side plays
    // no part.
    uint32_t side = width > height ? width : height, levels = 1;
    while (side > 1)
        side >>= 1, ++levels;
    return levels < uint32_t(MIPMAP_MAX) ? levels : uint32_t(MIPMAP_MAX);
}

// Zero for a format the table lacks. In cutPVRLevels that makes the size of every level zero, so
// no level is kept and the file is refused.
int bitsPerPixel(PF format) {
    auto it = Texture2D::getPixelFormatInfoMap().find(format);
    return it != Texture2D::getPixelFormatInfoMap().end() ? it->second.bpp : 0;
}

bool isCompressedFormat(PF format) {
    auto it = Texture2D::getPixelFormatInfoMap().find(format);
    return it != Texture2D::getPixelFormatInfoMap().end() && it->second.compressed;
}

// --- PNG ---

struct PngSource {
    const unsigned char* data;
    size_t size;
    // Never passes size, so size - offset in pngReadCallback cannot wrap.
    size_t offset;
};

// Fills the whole request or does not return: libpng's read function has no result to report a
// short read with, so png_error has to do it, and that jumps back to initWithPngData.
void pngReadCallback(png_structp png, png_bytep out, png_size_t length) {
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // The message is the refusal's reason in the log: it says what happened, not where.
    if (length > source->size - source->offset)
        png_error(png, "the data ends before the image does");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// Keeps libpng's reason for the refusal's line.
void pngError(png_structp png, png_const_charp message)
{
    if (std::string* reason = static_cast<std::string*>(png_get_error_ptr(png)))
        *reason = message ? message : "";
    // libpng does not allow its error handler to return. Control goes on at the setjmp in
    // initWithPngData, which cleans up.
    png_longjmp(png, 1);
}
// Empty but present: without a handler libpng prints its warnings itself.
void pngWarning(png_structp, png_const_charp) {}

// --- JPEG ---

struct JpegError {
    // Has to stay the first member: libjpeg knows only this part, and jpegErrorExit casts its
    // address back to the whole JpegError.
    jpeg_error_mgr pub;
    jmp_buf jump;
    std::string* reason;
};

// Stands in for libjpeg's own error_exit, which would end the process. The message is formatted
// before the jump, while cinfo still holds its details.
void jpegErrorExit(j_common_ptr cinfo) {
    JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    *err->reason = message;
    longjmp(err->jump, 1);
}

// Receives warnings and trace messages, after which libjpeg carries on; errors that stop it go
// through error_exit instead.
void jpegSilence(j_common_ptr, int) {}

} // namespace

// --- TIFF over memory ---

// A read that would pass the end gives nothing rather than the bytes left: libtiff takes any
// count short of its request as a read error, so a partial copy would only be thrown away. A
// request over 2 GiB, which only a damaged header makes, is given 2 GiB and so fails the same way.
tsize_t tiffRead(thandle_t handle, tdata_t buffer, tsize_t size) {
    TiffSource* source = static_cast<TiffSource*>(handle);
    if (size <= 0) return 0;
    const uint64_t step = uint64_t(size) > (uint64_t(1) << 31) ? (uint64_t(1) << 31) : uint64_t(size);
    // The first test keeps the subtraction in the second from wrapping. With 100 bytes and the
    // offset at 90, a request for 20 gives 0 and leaves the offset at 90.
    if (source->offset > source->size || step > source->size - source->offset) return 0;
    std::memcpy(buffer, source->data + source->offset, size_t(step));
    source->offset += step;
    return tsize_t(step);
}

toff_t tiffSeek(thandle_t handle, toff_t offset, int whence) {
    TiffSource* source = static_cast<TiffSource*>(handle);
    // Offsets arrive unsigned; from the current position or the end they may be negative.
    const int64_t delta = int64_t(offset);
    // With the offset at 40, a SEEK_CUR by 2^64 - 10 is read as -10 and lands on 30.
    int64_t target;
    switch (whence) {
        case SEEK_CUR: target = int64_t(source->offset) + delta; break;
        case SEEK_END: target = int64_t(source->size) + delta; break;
        default: target = delta; break;
    }
    // The end itself is a valid position. A target outside the data fails and leaves the offset
    // where it was.
    if (target < 0 || uint64_t(target) > source->size) return toff_t(-1);
    source->offset = toff_t(target);
    return source->offset;
}

namespace {

// The data is opened for reading, so nothing is written, but libtiff's open call insists on having
// a write function.
tsize_t tiffWrite(thandle_t, tdata_t, tsize_t) { return 0; }
toff_t tiffSize(thandle_t handle) { return static_cast<TiffSource*>(handle)->size; }
// Nothing to release: the TiffSource is a local of initWithTiffData and the bytes belong to its
// caller.
int tiffClose(thandle_t) { return 0; }
// Zero says that the data cannot be mapped, so libtiff fetches it through tiffRead.
int tiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiffUnmap(thandle_t, tdata_t, toff_t) {}

// Keeps libtiff's first reason for a refusal, the cause of those after it.
int tiffError(TIFF*, void* userData, const char* module, const char* format, va_list args)
{
    std::string* reason = static_cast<std::string*>(userData);
    if (reason && reason->empty()) {
        char message[256];
        std::vsnprintf(message, sizeof(message), format, args);
        *reason = module && *module ? std::string(module) + ": " + message : std::string(message);
    }
    // Nonzero tells libtiff that the message has been dealt with, so it does not go on to the
    // global handler.
    return 1;
}
int tiffWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Those handlers belong to the whole process, so they are cleared once, even when several threads
// decode at the same time. Messages of a single file still reach tiffError through its open
// options.
void silenceTiff() {
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

// --- PVR ---

const size_t kPVRHeaderSize = 52;

// Pairs the low byte of a version 2 header's flags with the texture format it is read as.
struct PVRv2Format {
    uint32_t code;
    PF format;
};
// A code that is not listed is refused. The two PVRTC codes, 0x18 and 0x19, are also tested by
// number in initWithPVRv2Data, so a change here has to be made there too.
const PVRv2Format kPVRv2Formats[] = {
    {0x10, PF::RGBA4444}, {0x11, PF::RGB5A1}, {0x12, PF::RGBA8888},    {0x13, PF::RGB565},
    {0x15, PF::RGB888},   {0x16, PF::I8},     {0x17, PF::AI88},        {0x18, PF::PVRTC2_RGBA},
    {0x19, PF::PVRTC4_RGBA}, {0x1A, PF::BGRA8888}, {0x1B, PF::A8},
};

// Builds the 64-bit pixel format of a version 3 header: the channel letters in the low half, the
// first one lowest, and their bit counts in the high half in the same order. The letter loop stops
// at the end of the string and leaves the other bytes zero: ("a", 8, 0, 0, 0) gives
// 0x0000000800000061.
uint64_t channelFormat(const char* letters, int b0, int b1, int b2, int b3) {
    uint64_t v = 0;
    for (int i = 0; i < 4 && letters[i]; ++i) v |= uint64_t(uint8_t(letters[i])) << (8 * i);
    const int bits[4] = {b0, b1, b2, b3};
    for (int i = 0; i < 4; ++i) v |= uint64_t(uint8_t(bits[i])) << (32 + 8 * i);
    return v;
}

struct PVRv3Format {
    uint64_t code;
    PF format;
};
// Codes 0 to 3 are the PVRTC formats. The others contain channel letters and are far larger, which
// is why initWithPVRv3Data can pick out PVRTC with pixelFormat <= 3.
const PVRv3Format kPVRv3Formats[] = {
    {0, PF::PVRTC2_RGB},
    {1, PF::PVRTC2_RGBA},
    {2, PF::PVRTC4_RGB},
    {3, PF::PVRTC4_RGBA},
    {channelFormat("bgra", 8, 8, 8, 8), PF::BGRA8888},
    {channelFormat("rgba", 8, 8, 8, 8), PF::RGBA8888},
    {channelFormat("rgba", 4, 4, 4, 4), PF::RGBA4444},
    {channelFormat("rgba", 5, 5, 5, 1), PF::RGB5A1},
    {channelFormat("rgb", 5, 6, 5, 0), PF::RGB565},
    {channelFormat("rgb", 8, 8, 8, 0), PF::RGB888},
    {channelFormat("a", 8, 0, 0, 0), PF::A8},
    {channelFormat("l", 8, 0, 0, 0), PF::I8},
    {channelFormat("la", 8, 8, 0, 0), PF::AI88},
};

// Block geometry of a PVR level: PVRTC 2 bpp uses 8 x 4 blocks of 32 pixels, 4 bpp 4 x 4 of
// 16; other formats count single pixels.
void pvrBlocks(PF format, int* blockWidth, int* blockHeight, int* blockSize) {
    // Block sizes are in pixels, and cutPVRLevels turns them into bytes: 32 pixels at 2 bits and
    // 16 pixels at 4 bits both come to 8 bytes a block.
    if (format == PF::PVRTC2_RGB || format == PF::PVRTC2_RGBA) {
        *blockWidth = 8, *blockHeight = 4, *blockSize = 32;
    } else if (format == PF::PVRTC4_RGB || format == PF::PVRTC4_RGBA) {
        *blockWidth = 4, *blockHeight = 4, *blockSize = 16;
    } else {
        *blockWidth = 1, *blockHeight = 1, *blockSize = 1;
    }
}

} // namespace

Image::Image() { std::memset(_mipmaps, 0, sizeof(_mipmaps)); }

// _data is released with std::free, so a decoder has to leave memory from malloc or calloc there.
// The mipmap addresses point into the same block and are not freed on their own.
Image::~Image() { std::free(_data); }

// Drops the picture but keeps _filePath, _fileType, _sizeOnly and _decodeFailure: the decoders
// call this halfway through or are followed by it, and the size-only test and the log line still
// need those.
void Image::reset() {
    std::free(_data);
    _data = nullptr;
    _dataLen = 0;
    _width = _height = 0;
    _numberOfMipmaps = 0;
    std::memset(_mipmaps, 0, sizeof(_mipmaps));
    _renderFormat = PF::NONE;
    _hasPremultipliedAlpha = false;
    _premultipliedAlphaKnown = true;
}

bool Image::isCompressed() const { return isCompressedFormat(_renderFormat); }

// The resolved path is kept for the log. When the file cannot be read, the image keeps the picture
// it had, because nothing is reset before the decoding starts.
bool Image::initWithImageFile(const std::string& path) {
    _filePath = imagesource::fullPathFor(path);
    Data data = imagesource::readFile(_filePath);
    if (data.isNull()) return false;
    return decode(data.getBytes(), data.getSize());
}

// The file is still read whole; only the decoding is cut short.
bool Image::initWithImageFileSizeOnly(const std::string& path)
{
    _filePath = imagesource::fullPathFor(path);
    Data data = imagesource::readFile(_filePath);
    if (data.isNull())
        return false;
    return decodeSizeOnly(data.getBytes(), data.getSize());
}

// Bytes from memory come from no file: a refusal names none, also after an earlier file read.
bool Image::initWithImageDataSizeOnly(const unsigned char* data, ssize_t dataLen)
{
    _filePath.clear();
    return decodeSizeOnly(data, dataLen);
}

bool Image::decodeSizeOnly(const unsigned char* data, ssize_t dataLen)
{
    // Tells the decoders that the size is enough. PNG and JPEG then stop after the header without
    // allocating pixels, while the other formats ignore it. Afterwards the flag stays set only if
    // the decode succeeded and left no pixels, so it also tells whether _data can be used.
    _sizeOnly = true;
    const bool ok = decode(data, dataLen);
    // A format without a header read was decoded whole.
    _sizeOnly = ok && !_data;
    return ok;
}

// Expects a path that is already full: unlike initWithImageFile it does not call fullPathFor.
bool Image::initWithImageFileThreadSafe(const std::string& fullpath) {
    _filePath = fullpath;
    Data data = imagesource::readFile(_filePath);
    if (data.isNull()) return false;
    return decode(data.getBytes(), data.getSize());
}

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen)
{
    _filePath.clear();
    return decode(data, dataLen);
}

// The early refusals for missing data and for a container that does not unpack come before any
// reset, so an earlier picture survives them; a failure in a decoder empties the image.
bool Image::decode(const unsigned char* data, ssize_t dataLen)
{
    if (!data || dataLen < 1) {
        log("Image: no image data to decode%s%s", _filePath.empty() ? "" : " in ", _filePath.c_str());
        return false;
    }
    unsigned char* unpacked = nullptr;
    ssize_t unpackedLen = 0;
    // A true result without any bytes is a container that failed to unpack. It is refused here, as
    // decoding the packed bytes instead would make no sense.
    const bool wrapped = imagesource::unwrap(data, dataLen, &unpacked, &unpackedLen);
    if (wrapped && (!unpacked || unpackedLen < 1)) {
        std::free(unpacked);
        log("Image: cannot unpack the compressed container of \"%s\"", _filePath.c_str());
        return false;
    }
    const bool ok = wrapped ? initWithDecodedBytes(unpacked, unpackedLen) : initWithDecodedBytes(data, dataLen);
    // The unpacked bytes go away here, so no decoder may keep a pointer into them. For a picture
    // that was not wrapped the pointer is still null unless unwrap set it, and freeing null does
    // nothing.
    std::free(unpacked);
    return ok;
}

// Tests the length before the bytes in each line, so short data falls through without being read
// past its end. UNKNOWN is not yet a refusal: initWithDecodedBytes then tries the TGA reader.
Image::Format Image::detectFormat(const unsigned char* data, ssize_t dataLen) {
    static const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    // TIFF comes in both byte orders: II is little-endian, MM big-endian, each followed by the
    // number 42 in its own order.
    static const unsigned char tiffII[] = {0x49, 0x49, 0x2A, 0x00};
    static const unsigned char tiffMM[] = {0x4D, 0x4D, 0x00, 0x2A};
    if (!data || dataLen < 1) return Format::UNKNOWN;
    if (dataLen >= 9 && std::memcmp(data, png, 8) == 0) return Format::PNG;
    if (dataLen >= 5 && data[0] == 0xFF && data[1] == 0xD8) return Format::JPG;
    if (dataLen >= 5 && (std::memcmp(data, tiffII, 4) == 0 || std::memcmp(data, tiffMM, 4) == 0)) return Format::TIFF;
    // Bytes 4 to 7 hold the length of the RIFF data and differ from file to file, so they are
    // skipped.
    if (dataLen >= 13 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0)
        return Format::WEBP;
    // Version 2 has its mark at offset 44, version 3 at the very start; 52 bytes is the header
    // size of both.
    if (dataLen >= 52 && (std::memcmp(data + 44, "PVR!", 4) == 0 || std::memcmp(data, "PVR\x03", 4) == 0))
        return Format::PVR;
    if (dataLen >= ETC_PKM_HEADER_SIZE && etc1_pkm_is_valid(data)) return Format::ETC;
    if (dataLen >= 3 && std::memcmp(data, "DDS", 3) == 0) return Format::S3TC;
    // Any KTX file gets here; initWithATITCData refuses those whose internal format is not one of
    // the ATC ones.
    if (dataLen >= 4 && std::memcmp(data + 1, "KTX", 3) == 0) return Format::ATITC;
    return Format::UNKNOWN;
}

bool Image::initWithDecodedBytes(const unsigned char* data, ssize_t dataLen) {
    reset();
    _decodeFailure.clear();
    // A TGA shows up as UNKNOWN here; initWithTGAData sets the type once the pixels are read.
    _fileType = detectFormat(data, dataLen);
    bool ok = false;
    switch (_fileType) {
        case Format::PNG: ok = initWithPngData(data, dataLen); break;
        case Format::JPG: ok = initWithJpgData(data, dataLen); break;
        case Format::TIFF: ok = initWithTiffData(data, dataLen); break;
        case Format::WEBP: ok = initWithWebpData(data, dataLen); break;
        case Format::PVR: ok = initWithPVRData(data, dataLen); break;
        case Format::ETC: ok = initWithETCData(data, dataLen); break;
        case Format::S3TC: ok = initWithS3TCData(data, dataLen); break;
        case Format::ATITC: ok = initWithATITCData(data, dataLen); break;
        default: ok = initWithTGAData(data, dataLen); break;
    }
    if (!ok) {
        // A decoder may give up with the size, the format or even _data already set. This empties
        // the image, so a failure leaves no half-read picture, and _decodeFailure survives for the
        // message.
        reset();
        const std::string because = _decodeFailure.empty() ? std::string() : ": " + _decodeFailure;
        if (!_filePath.empty())
            log("Image: cannot decode \"%s\"%s", _filePath.c_str(), because.c_str());
        else
            log("Image: cannot decode %zd bytes of image data from memory%s", dataLen, because.c_str());
    }
    return ok;
}

bool Image::initWithPngData(const unsigned char* data, ssize_t dataLen) {
    if (dataLen < 8 || png_sig_cmp(const_cast<png_bytep>(data), 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &_decodeFailure, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Set after setjmp and read after a jump back, so it has to be volatile: otherwise its value
    // in the error branch would be undefined. png and info do not change while a jump can happen,
    // and _data is a member, not a local.
    png_bytep* volatile rows = nullptr;
    // Errors raised by the libpng calls below, and by the png_error calls here, arrive in this
    // branch. rows and _data may still be null, which free accepts.
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(_data);
        _data = nullptr;
        return false;
    }
    PngSource source{data, size_t(dataLen), 0};
    png_set_read_fn(png, &source, pngReadCallback);
    // libpng allocates a chunk's data before it reads it: no chunk is believed longer than the
    // file, and the chunks the image does not use (text, colour profiles, ...) are passed over
    // unread. A text chunk claiming 2 GiB in a file of a hundred bytes had it ask for 2 GiB.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(png, png_alloc_size_t(dataLen));
    // With this libpng itself refuses a longer side while reading the header. The test by
    // sizeIsSane further down adds the limit on the area.
    png_set_user_limits(png, png_uint_32(kMaxImageSide), png_uint_32(kMaxImageSide));
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const png_byte depth = png_get_bit_depth(png, info);
    const png_byte colorType = png_get_color_type(png, info);
    if (!sizeIsSane(width, height, 4)) png_error(png, "image too large");

    // These steps reduce the many PNG variants to four layouts of 8 bits a channel: gray, gray
    // with alpha, RGB and RGBA. A 4-bit palette picture with a tRNS chunk, for example, is
    // unpacked, turned into RGB and given an alpha channel, and ends as RGBA8888.
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    // Must follow the transformations and come before the colour type and row size are asked for:
    // from here on libpng reports the converted layout, not the one in the file.
    png_read_update_info(png, info);

    switch (png_get_color_type(png, info)) {
        case PNG_COLOR_TYPE_GRAY: _renderFormat = PF::I8; break;
        case PNG_COLOR_TYPE_GRAY_ALPHA: _renderFormat = PF::AI88; break;
        case PNG_COLOR_TYPE_RGB: _renderFormat = PF::RGB888; break;
        case PNG_COLOR_TYPE_RGB_ALPHA: _renderFormat = PF::RGBA8888; break;
        default: png_error(png, "unexpected colour type");
    }
    const size_t rowBytes = png_get_rowbytes(png, info);
    // Uses the converted row size. A 100-byte file is allowed 3,302,400 bytes, so 900 x 900 RGBA
    // (3,240,000) passes and 1000 x 1000 (4,000,000) is refused before the allocation.
    if (uint64_t(rowBytes) * height > decodedLimit(dataLen, kPngBytesPerInputByte)) {
        // png_error does not return: the reason goes in a buffer of this frame, not a string.
        char reason[160];
        std::snprintf(reason, sizeof(reason), "%s", beyondInput(width, height, dataLen).c_str());
        png_error(png, reason);
    }
    _width = int(width);
    _height = int(height);
    if (_sizeOnly) {
        // Neither rows nor _data has been allocated yet, so libpng's structures are all there is
        // to release.
        png_destroy_read_struct(&png, &info, nullptr);
        // What premultipliedAlpha() would have set.
        _hasPremultipliedAlpha = _renderFormat == PF::RGBA8888;
        return true;
    }
    _dataLen = ssize_t(rowBytes * height);
    _data = static_cast<unsigned char*>(std::malloc(size_t(_dataLen)));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!_data || !rows) png_error(png, "out of memory");
    // The rows point into one block without padding between them, so libpng writes the picture
    // straight into its final place.
    for (png_uint_32 i = 0; i < height; ++i) rows[i] = _data + i * rowBytes;
    png_read_image(png, rows);
    // Reads on to the end chunk: a file cut off after its last row still fails here, through
    // pngReadCallback.
    png_read_end(png, nullptr);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);

    // Gray with alpha (AI88) stays as stored, because premultipliedAlpha handles only RGBA8888;
    // the flag tells the two cases apart.
    if (_renderFormat == PF::RGBA8888)
        premultipliedAlpha();
    else
        _hasPremultipliedAlpha = false;
    return true;
}

bool Image::initWithJpgData(const unsigned char* data, ssize_t dataLen) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    // Has to come before jpeg_create_decompress, which may already report an error through it.
    // jpeg_std_error fills in the default functions, so the two replacements follow it.
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegErrorExit;
    err.pub.emit_message = jpegSilence;
    err.reason = &_decodeFailure;
    // A libjpeg error below comes back here from jpegErrorExit with the reason already stored.
    // _data is either null or the block allocated further down.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(_data);
        _data = nullptr;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(dataLen));
    jpeg_read_header(&cinfo, TRUE);
    // jpeg_read_header picks a default output format, so the choice has to be made after it and
    // before jpeg_start_decompress. Gray files stay at one byte a pixel instead of growing to
    // three.
    if (cinfo.jpeg_color_space == JCS_GRAYSCALE) {
        cinfo.out_color_space = JCS_GRAYSCALE;
        _renderFormat = PF::I8;
    } else {
        cinfo.out_color_space = JCS_RGB;
        _renderFormat = PF::RGB888;
    }
    // Three bytes a pixel is the larger of the two layouts, so a gray picture is held to the same
    // size limit as a colour one.
    if (!sizeIsSane(cinfo.image_width, cinfo.image_height, 3)) {
        _decodeFailure = "a " + std::to_string(cinfo.image_width) + " x " + std::to_string(cinfo.image_height) +
            " picture is larger than a texture";
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The decompressor sizes its buffers, and a progressive file's whole coefficients, by the header.
    if (uint64_t(cinfo.image_width) * cinfo.image_height > uint64_t(dataLen) * kJpegPixelsPerInputByte) {
        _decodeFailure = beyondInput(cinfo.image_width, cinfo.image_height, dataLen);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (_sizeOnly) {
        // The output size without starting the decompression.
        jpeg_calc_output_dimensions(&cinfo);
        _width = int(cinfo.output_width);
        _height = int(cinfo.output_height);
        _hasPremultipliedAlpha = false;
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    jpeg_start_decompress(&cinfo);
    _width = int(cinfo.output_width);
    _height = int(cinfo.output_height);
    _hasPremultipliedAlpha = false;
    // Rows have no padding: a 5-pixel row takes 15 bytes as RGB888 and 5 as I8.
    const size_t rowBytes = size_t(cinfo.output_width) * size_t(cinfo.output_components);
    _dataLen = ssize_t(rowBytes * cinfo.output_height);
    _data = static_cast<unsigned char*>(std::malloc(size_t(_dataLen)));
    if (!_data) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // jpeg_read_scanlines moves output_scanline forward itself, so the target row has to be worked
    // out afresh on each pass.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = _data + size_t(cinfo.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    }
    // May be called without jpeg_finish_decompress: it frees whatever the decompressor still
    // holds.
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool Image::initWithTiffData(const unsigned char* data, ssize_t dataLen) {
    silenceTiff();
    // Serves twice: as the cap on any single allocation inside libtiff and as the limit on the
    // decoded RGBA size below.
    const uint64_t limit = decodedLimit(dataLen, kPackedBytesPerInputByte);
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return false;
    // Strips and tiles are allocated by what the directory says; none beyond what the file can hold.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(limit));
    // tiffError stores a reason only while the string is empty, so this relies on
    // initWithDecodedBytes having cleared it.
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiffError, &_decodeFailure);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiffWarning, nullptr);
    // libtiff keeps a pointer to this local, so the handle must be closed before the method
    // returns.
    TiffSource source{data, toff_t(dataLen), 0};
    // The name is only a label for messages; no such file is opened, as the data comes through the
    // callbacks.
    TIFF* tif = TIFFClientOpenExt(
        "file.tif", "r", &source, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize, tiffMap, tiffUnmap, options);
    // The options are needed only during the open call, so they can go whether it succeeded or
    // not.
    TIFFOpenOptionsFree(options);
    if (!tif) {
        if (_decodeFailure.empty())
            _decodeFailure = "no TIFF directory can be read";
        return false;
    }
    // A missing tag leaves its zero in place, and sizeIsSane then refuses the picture.
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    bool ok = false;
    if (!sizeIsSane(width, height, 4)) {
        _decodeFailure =
            "a " + std::to_string(width) + " x " + std::to_string(height) + " picture is not a texture size";
    } else if (uint64_t(width) * height * 4 > limit) {
        _decodeFailure = beyondInput(width, height, dataLen);
    } else {
        // The library's raster is the image's own data: no second copy.
        const size_t pixels = size_t(width) * height;
        // libtiff writes one 32-bit word a pixel with red in the low byte, which in little-endian
        // memory is the R, G, B, A order of RGBA8888. ORIENTATION_TOPLEFT puts the top row first,
        // where libtiff's plain raster starts at the bottom.
        _data = static_cast<unsigned char*>(std::malloc(pixels * 4));
        if (!_data) {
            _decodeFailure = "out of memory";
        } else if (TIFFReadRGBAImageOriented(
                       tif, width, height, reinterpret_cast<uint32_t*>(_data), ORIENTATION_TOPLEFT, 0)) {
            _width = int(width);
            _height = int(height);
            _dataLen = ssize_t(pixels * 4);
            _renderFormat = PF::RGBA8888;
            // The library's RGBA output is premultiplied.
            _hasPremultipliedAlpha = true;
            ok = true;
        } else if (_decodeFailure.empty()) {
            _decodeFailure = "the pixels cannot be read";
        }
    }
    // Reached on success and failure alike. If the pixels could not be read, _data is still
    // allocated and is freed by the reset in initWithDecodedBytes.
    TIFFClose(tif);
    return ok;
}

namespace {

// The words follow the file's name in the log line; statuses without a case share the last text.
const char* webpStatusText(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY: return "out of memory";
    case VP8_STATUS_INVALID_PARAM: return "invalid parameter";
    case VP8_STATUS_BITSTREAM_ERROR: return "the bitstream is damaged";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "a feature the decoder does not support (an animation?)";
    case VP8_STATUS_NOT_ENOUGH_DATA: return "the data ends before the image does";
    default: return "the decoder gave up";
    }
}

} // namespace

bool Image::initWithWebpData(const unsigned char* data, ssize_t dataLen) {
    WebPDecoderConfig config;
    // Fails when the WebP library at run time does not match the headers this was built with.
    if (!WebPInitDecoderConfig(&config)) return false;
    const VP8StatusCode features = WebPGetFeatures(data, size_t(dataLen), &config.input);
    if (features != VP8_STATUS_OK) {
        _decodeFailure = webpStatusText(features);
        return false;
    }
    const int64_t width = config.input.width, height = config.input.height;
    if (!sizeIsSane(width, height, 4)) {
        _decodeFailure =
            "a " + std::to_string(width) + " x " + std::to_string(height) + " picture is not a texture size";
        return false;
    }
    // A 100-byte file may stand for 13,107,200 bytes, so 1810 x 1810 passes and 1811 x 1811 does
    // not; from 2,048 bytes on only the 256 MiB limit is left.
    if (uint64_t(width * height * 4) > decodedLimit(dataLen, kPackedBytesPerInputByte)) {
        _decodeFailure = beyondInput(uint64_t(width), uint64_t(height), dataLen);
        return false;
    }
    _width = config.input.width;
    _height = config.input.height;
    _dataLen = ssize_t(_width) * _height * 4;
    _data = static_cast<unsigned char*>(std::malloc(size_t(_dataLen)));
    if (!_data) return false;
    config.output.colorspace = MODE_RGBA;
    // The decoder writes straight into _data and does not own it, so there is no output buffer to
    // copy or to release through the library. Stride and size tell it where that memory ends.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = _data;
    config.output.u.RGBA.stride = _width * 4;
    config.output.u.RGBA.size = size_t(_dataLen);
    const VP8StatusCode decoded = WebPDecode(data, size_t(dataLen), &config);
    if (decoded != VP8_STATUS_OK) {
        _decodeFailure = webpStatusText(decoded);
        std::free(_data);
        _data = nullptr;
        return false;
    }
    _renderFormat = PF::RGBA8888;
    // MODE_RGBA gives colours that are not multiplied by alpha, and unlike the PNG path nothing
    // multiplies them here.
    _hasPremultipliedAlpha = false;
    return true;
}

// Each reader checks its own mark before it changes anything. When version 2 refuses a file with a
// reason, version 3 therefore returns without touching that reason, unless the file also starts
// with the version 3 mark.
bool Image::initWithPVRData(const unsigned char* data, ssize_t dataLen) {
    return initWithPVRv2Data(data, dataLen) || initWithPVRv3Data(data, dataLen);
}

// Copies everything behind the header into _data and lays the level table over the copy without
// moving any bytes. _renderFormat, _width and _height have to be set first. Both PVR versions come
// here: version 3 passes its level count, version 2 passes -1 and a data length.
bool Image::cutPVRLevels(const unsigned char* pixels, ssize_t available, int levelCount, ssize_t dataLength,
                         int blockWidth, int blockHeight, int blockSize, int bpp) {
    if (available < 0) return false;
    // A header that claims more data than the file has is held to what is there.
    if (dataLength > available) dataLength = available;
    // The extra byte keeps the request above zero: for a file that ends with its header, malloc(0)
    // may return null, which would hide the "shorter than its first level" reason.
    _data = static_cast<unsigned char*>(std::malloc(size_t(available) + 1));
    if (!_data) return false;
    std::memcpy(_data, pixels, size_t(available));
    _dataLen = available;

    const bool compressed = isCompressedFormat(_renderFormat);
    int64_t width = _width, height = _height;
    int64_t offset = 0;
    _numberOfMipmaps = 0;
    // levelCount < 0: cut until the data length is used up (version 2).
    for (int level = 0; _numberOfMipmaps < MIPMAP_MAX && (levelCount < 0 || level < levelCount); ++level) {
        if (levelCount < 0 && offset >= dataLength) break;
        int64_t blocksAcross = width / blockWidth, blocksDown = height / blockHeight;
        // PVRTC stores at least 2 x 2 blocks for a level, however small. At 4 bits a pixel, a 16 x
        // 16 picture has levels of 128, 32, 32, 32 and 32 bytes: 4 x 4 blocks of 8 bytes first,
        // then the minimum each time.
        if (blocksAcross < 2) blocksAcross = 2;
        if (blocksDown < 2) blocksDown = 2;
        const int64_t levelSize = blocksAcross * blocksDown * (int64_t(blockSize) * bpp / 8);
        const int64_t left = dataLength - offset;
        const int64_t length = levelSize < left ? levelSize : left;
        // What the upload reads of this level: the whole compressed level, or every pixel.
        const int64_t needed = compressed ? levelSize : width * height * bpp / 8;
        // A level that is not all there ends the chain, and the complete levels before it are
        // kept.
        if (length < needed || length <= 0) break;
        _mipmaps[_numberOfMipmaps].address = _data + offset;
        _mipmaps[_numberOfMipmaps].len = int(length);
        ++_numberOfMipmaps;
        offset += length;
        // Halves each side but stops at 1: 5 goes to 2, then 1, then stays 1.
        width = width / 2 > 1 ? width / 2 : 1;
        height = height / 2 > 1 ? height / 2 : 1;
    }
    if (_numberOfMipmaps == 0) {
        _decodeFailure = printed("PVR data is shorter than its first level");
        return false;
    }
    return true;
}

bool Image::initWithPVRv2Data(const unsigned char* data, ssize_t dataLen) {
    const auto refuse = [this](std::string why) {
        _decodeFailure = std::move(why);
        return false;
    };
    // Leaves without a reason and before the reset, as this is the normal outcome for a version 3
    // file.
    if (dataLen < ssize_t(kPVRHeaderSize) || std::memcmp(data + 44, "PVR!", 4) != 0) return false;
    reset();
    // This reader takes nothing from the header about premultiplied alpha, so the image records
    // that it does not know. reset sets the member to true, so this has to come after it.
    _premultipliedAlphaKnown = false;
    // Height is stored before width, here and in version 3.
    const uint32_t height = imageLe32(data + 4), width = imageLe32(data + 8), flags = imageLe32(data + 16);
    const uint32_t dataLength = imageLe32(data + 20);
    Configuration* conf = Configuration::getInstance();
    if (!conf->supportsNPOT() && (!isPOT(width) || !isPOT(height)))
        return refuse("a PVR of " + std::to_string(width) + " x " + std::to_string(height) +
            ", not powers of two, which the GPU does not take");
    // One byte a pixel is enough for this test: the blocks are copied as they are, so the memory
    // used depends on the length of the file and not on the claimed size.
    if (!sizeIsSane(width, height, 1))
        return refuse("a PVR of " + sizeText(width, height) + ", not a texture size");

    const uint32_t code = flags & 0xFF;
    PF format = PF::NONE;
    for (const auto& f : kPVRv2Formats)
        if (f.code == code) format = f.format;
    if (format == PF::NONE)
        return refuse("a PVR of pixel format code " + std::to_string(code) + ", which is not read");
    if ((code == 0x18 || code == 0x19) && !conf->supportsPVRTC())
        return refuse("a PVRTC file, which the GPU does not take");
    if (format == PF::BGRA8888 && !conf->supportsBGRA8888())
        return refuse("a BGRA file, which the GPU does not take");
    // Makes sure that bitsPerPixel and the compressed test in cutPVRLevels find the format in the
    // table.
    if (Texture2D::getPixelFormatInfoMap().find(format) == Texture2D::getPixelFormatInfoMap().end())
        return refuse("a PVR of a pixel format textures do not have");

    _renderFormat = format;
    _width = int(width);
    _height = int(height);
    int blockWidth, blockHeight, blockSize;
    pvrBlocks(format, &blockWidth, &blockHeight, &blockSize);
    // -1 has the levels cut until the header's data length is used up.
    return cutPVRLevels(data + kPVRHeaderSize, dataLen - ssize_t(kPVRHeaderSize), -1, ssize_t(dataLength), blockWidth,
                        blockHeight, blockSize, bitsPerPixel(format));
}

bool Image::initWithPVRv3Data(const unsigned char* data, ssize_t dataLen) {
    const auto refuse = [this](std::string why) {
        _decodeFailure = std::move(why);
        return false;
    };
    if (dataLen < ssize_t(kPVRHeaderSize) || std::memcmp(data, "PVR\x03", 4) != 0) return false;
    reset();
    const uint32_t flags = imageLe32(data + 4);
    const uint64_t pixelFormat = le64(data + 8);
    const uint32_t height = imageLe32(data + 24), width = imageLe32(data + 28);
    uint32_t mipmaps = imageLe32(data + 44);
    const uint32_t metadataLength = imageLe32(data + 48);
    Configuration* conf = Configuration::getInstance();

    PF format = PF::NONE;
    for (const auto& f : kPVRv3Formats)
        if (f.code == pixelFormat) format = f.format;
    if (format == PF::NONE)
        return refuse("a PVR of a pixel format that is not read");
    if (pixelFormat <= 3 && !conf->supportsPVRTC())
        return refuse("a PVRTC file, which the GPU does not take");
    if (format == PF::BGRA8888 && !conf->supportsBGRA8888())
        return refuse("a BGRA file, which the GPU does not take");
    if (!sizeIsSane(width, height, 1))
        return refuse("a PVR of " + sizeText(width, height) + ", not a texture size");
    // Added in 64 bits: a metadata length of 0xFFFFFFF0 plus 52 would wrap to 36 in 32 bits and
    // pass.
    if (uint64_t(kPVRHeaderSize) + metadataLength > uint64_t(dataLen))
        return refuse("the PVR metadata runs past the end of the file");

    _renderFormat = format;
    // Bit 1 of the flags says that the colours are already multiplied by alpha. Version 3 does
    // record this, so _premultipliedAlphaKnown keeps the true that reset gave it.
    _hasPremultipliedAlpha = (flags & 2) != 0;
    _width = int(width);
    _height = int(height);
    // A count of zero is read as the main picture alone.
    if (mipmaps == 0) mipmaps = 1;
    // Too many levels are a refusal here, while the DDS and KTX readers cut the count down to the
    // limit and go on.
    if (mipmaps > levelLimit(width, height)) {
        _decodeFailure = printed("PVR file claims %u mipmap levels; a %u x %u image has at most %u", mipmaps, width,
            height, levelLimit(width, height));
        return false;
    }
    int blockWidth, blockHeight, blockSize;
    pvrBlocks(format, &blockWidth, &blockHeight, &blockSize);
    const ssize_t start = ssize_t(kPVRHeaderSize + metadataLength);
    const ssize_t available = dataLen - start;
    return cutPVRLevels(data + start, available, int(mipmaps > uint32_t(MIPMAP_MAX) ? MIPMAP_MAX : mipmaps), available,
                        blockWidth, blockHeight, blockSize, bitsPerPixel(format));
}

bool Image::initWithETCData(const unsigned char* data, ssize_t dataLen) {
    const auto refuse = [this](std::string why) {
        _decodeFailure = std::move(why);
        return false;
    };
    if (dataLen < ETC_PKM_HEADER_SIZE || !etc1_pkm_is_valid(data)) return false;
    const uint32_t width = etc1_pkm_get_width(data), height = etc1_pkm_get_height(data);
    // Zero is checked apart because the data length test below would not catch it: a picture
    // without blocks needs no bytes.
    if (width == 0 || height == 0)
        return refuse("a PKM of " + sizeText(width, height) + " pixels");
    // The texture table has no ETC entry: GPUs that take ETC cannot be handed it.
    if (Configuration::getInstance()->supportsETC())
        return refuse("an ETC file on a GPU that takes ETC, which textures do not");
    // ETC1 stores 8 bytes for each 4 x 4 block and rounds the sides up: 10 x 10 pixels take 3 x 3
    // blocks, or 72 bytes. Checked first, because the decoder is given no length.
    if (etc1_get_encoded_data_size(width, height) > uint64_t(dataLen - ETC_PKM_HEADER_SIZE)) {
        _decodeFailure = printed("ETC data is shorter than its %u x %u blocks", width, height);
        return false;
    }
    _width = int(width);
    _height = int(height);
    // The blocks are unpacked on the CPU to 3 bytes a pixel, with a stride of width * 3 and so no
    // padding. ETC1 has no alpha, which fits the false that reset left in _hasPremultipliedAlpha.
    _renderFormat = PF::RGB888;
    _dataLen = ssize_t(width) * height * 3;
    _data = static_cast<unsigned char*>(std::malloc(size_t(_dataLen)));
    if (!_data) return false;
    if (etc1_decode_image(data + ETC_PKM_HEADER_SIZE, _data, width, height, 3, width * 3) != 0) {
        std::free(_data);
        _data = nullptr;
        return false;
    }
    return true;
}

bool Image::initWithS3TCData(const unsigned char* data, ssize_t dataLen) {
    const ssize_t headerSize = 128;
    if (dataLen < headerSize) {
        _decodeFailure = "a DDS shorter than its 128-byte header";
        return false;
    }
    // Offsets count from the DDS mark, and height comes before width.
    const uint32_t height = imageLe32(data + 12), width = imageLe32(data + 16);
    uint32_t mipmapCount = imageLe32(data + 28);
    // Files without mipmaps may have zero here; the main picture still counts as one level.
    if (mipmapCount < 1) mipmapCount = 1;
    if (!sizeIsSane(width, height, 4)) {
        _decodeFailure = printed("DDS size %u x %u is not a texture size", width, height);
        return false;
    }
    // Levels past the chain would be 1 x 1 again and again, and the image keeps no more than it.
    if (mipmapCount > levelLimit(width, height))
        mipmapCount = levelLimit(width, height);

    int flag = 0;
    PF format = PF::NONE;
    if (std::memcmp(data + 84, "DXT1", 4) == 0) flag = S3TCDecodeFlag_DXT1, format = PF::DXT1;
    if (std::memcmp(data + 84, "DXT3", 4) == 0) flag = S3TCDecodeFlag_DXT3, format = PF::DXT3;
    if (std::memcmp(data + 84, "DXT5", 4) == 0) flag = S3TCDecodeFlag_DXT5, format = PF::DXT5;
    if (format == PF::NONE) {
        _decodeFailure = printed("DDS format code 0x%08X is none of DXT1, DXT3, DXT5", imageLe32(data + 84));
        return false;
    }
    // Bytes for a block of 4 x 4 pixels: DXT3 and DXT5 add 8 bytes of alpha to the 8 of colour.
    const int64_t blockSize = flag == S3TCDecodeFlag_DXT1 ? 8 : 16;

    const unsigned char* pixels = data + headerSize;
    const int64_t available = dataLen - headerSize;
    _width = int(width);
    _height = int(height);

    // Level sizes, keeping only the levels the file holds completely.
    int64_t sizes[MIPMAP_MAX], widths[MIPMAP_MAX], heights[MIPMAP_MAX];
    int levels = 0;
    int64_t encodedTotal = 0, decodedTotal = 0;
    int64_t w = width, h = height;
    // A side that has run down to 0 counts as 1 while the other is still going, and the loop ends
    // when both are 0: 8 x 2 gives 8 x 2, 4 x 1, 2 x 1 and 1 x 1. mipmapCount was cut to
    // levelLimit, so levels cannot pass the end of the arrays.
    for (uint32_t i = 0; i < mipmapCount && (w || h); ++i) {
        if (w == 0) w = 1;
        if (h == 0) h = 1;
        // Sides are rounded up to whole blocks: a 6 x 6 DXT1 level takes 2 x 2 blocks, or 32
        // bytes, and a 1 x 1 level still takes 8.
        const int64_t size = ((w + 3) / 4) * ((h + 3) / 4) * blockSize;
        if (encodedTotal + size > available) break;
        sizes[levels] = size;
        widths[levels] = w;
        heights[levels] = h;
        encodedTotal += size;
        decodedTotal += w * h * 4;
        ++levels;
        w >>= 1;
        h >>= 1;
    }
    if (levels == 0) {
        _decodeFailure = printed("DDS data is shorter than its first level");
        return false;
    }

    // A GPU that reads these formats gets the blocks unchanged; for others each level is unpacked
    // to RGBA8888, which takes four to eight times the memory.
    if (Configuration::getInstance()->supportsS3TC()) {
        _renderFormat = format;
        _dataLen = ssize_t(available);
        _data = static_cast<unsigned char*>(std::malloc(size_t(available)));
        if (!_data) return false;
        // Copies all the bytes behind the header, including any after the last level kept; only
        // the level table says what is used.
        std::memcpy(_data, pixels, size_t(available));
        int64_t offset = 0;
        for (int i = 0; i < levels; ++i) {
            _mipmaps[i].address = _data + offset;
            _mipmaps[i].len = int(sizes[i]);
            offset += sizes[i];
        }
    } else {
        _renderFormat = PF::RGBA8888;
        _dataLen = ssize_t(decodedTotal);
        // Zeroed, so a pixel the decoder did not write would be transparent black and not leftover
        // memory.
        _data = static_cast<unsigned char*>(std::calloc(size_t(decodedTotal), 1));
        if (!_data) return false;
        int64_t in = 0, out = 0;
        // in and out move at different speeds: an 8 x 8 DXT1 level takes 32 bytes of blocks and
        // gives 256 bytes of pixels.
        for (int i = 0; i < levels; ++i) {
            s3tc_decode(pixels + in, _data + out, int(widths[i]), int(heights[i]), flag);
            _mipmaps[i].address = _data + out;
            _mipmaps[i].len = int(widths[i] * heights[i] * 4);
            in += sizes[i];
            out += widths[i] * heights[i] * 4;
        }
    }
    _numberOfMipmaps = levels;
    return true;
}

bool Image::initWithATITCData(const unsigned char* data, ssize_t dataLen) {
    const ssize_t headerSize = 64;
    if (dataLen < headerSize) {
        _decodeFailure = "a KTX shorter than its 64-byte header";
        return false;
    }
    const uint32_t internalFormat = imageLe32(data + 28), width = imageLe32(data + 36), height = imageLe32(data + 40);
    uint32_t mipmapCount = imageLe32(data + 56);
    const uint32_t keyValueLength = imageLe32(data + 60);
    // Unlike in a DDS, a level count of zero is refused and not read as one.
    if (mipmapCount == 0 || !sizeIsSane(width, height, 4)) {
        _decodeFailure = printed("KTX size %u x %u with %u levels is not a texture", width, height, mipmapCount);
        return false;
    }
    // Not the header's count unchanged: levels past the chain would be 1 x 1 again and again, and
    // the image keeps no more than it.
    if (mipmapCount > levelLimit(width, height))
        mipmapCount = levelLimit(width, height);
    // The 4 is the size field in front of the first level. The sum is made in 64 bits, so a huge
    // key-value length cannot wrap it and slip through.
    if (uint64_t(headerSize) + keyValueLength + 4 > uint64_t(dataLen)) {
        _decodeFailure = printed("KTX key-value data runs past the end of the file");
        return false;
    }

    int flag = 0;
    PF format = PF::NONE;
    int64_t blockSize = 0;
    // The numbers are the GL internal formats of the ATC textures. A 4 x 4 block takes 8 bytes
    // without alpha and 16 with it.
    switch (internalFormat) {
        case 0x8C92: flag = ATITCDecodeFlag_RGB, format = PF::ATC_RGB, blockSize = 8; break;
        case 0x8C93: flag = ATITCDecodeFlag_EXPLICIT_ALPHA, format = PF::ATC_EXPLICIT_ALPHA, blockSize = 16; break;
        case 0x87EE:
            flag = ATITCDecodeFlag_INTERPOLATED_ALPHA, format = PF::ATC_INTERPOLATED_ALPHA, blockSize = 16;
            break;
        default: _decodeFailure = printed("KTX format 0x%04X is none of the ATC formats", internalFormat); return false;
    }
    // Starts behind the first level's size field, so the first level has offset 0.
    const unsigned char* pixels = data + headerSize + keyValueLength + 4;
    const int64_t available = dataLen - (headerSize + int64_t(keyValueLength) + 4);
    _width = int(width);
    _height = int(height);

    int64_t offsets[MIPMAP_MAX], sizes[MIPMAP_MAX], widths[MIPMAP_MAX], heights[MIPMAP_MAX];
    int levels = 0;
    int64_t offset = 0, decodedTotal = 0;
    int64_t w = width, h = height;
    for (uint32_t i = 0; i < mipmapCount && (w || h); ++i) {
        if (w == 0) w = 1;
        if (h == 0) h = 1;
        // The size is worked out from the dimensions, and the size fields in the file are stepped
        // over unread. For ATC_RGB at 8 x 8 the levels take 32, 8, 8 and 8 bytes and start at 0,
        // 36, 48 and 60.
        const int64_t size = ((w + 3) / 4) * ((h + 3) / 4) * blockSize;
        if (offset + size > available) break;
        offsets[levels] = offset;
        sizes[levels] = size;
        widths[levels] = w;
        heights[levels] = h;
        decodedTotal += w * h * 4;
        ++levels;
        offset += size + 4;  // the next level's size field
        w >>= 1;
        h >>= 1;
    }
    if (levels == 0) {
        _decodeFailure = printed("KTX data is shorter than its first level");
        return false;
    }

    if (Configuration::getInstance()->supportsATITC()) {
        _renderFormat = format;
        _dataLen = ssize_t(available);
        _data = static_cast<unsigned char*>(std::malloc(size_t(available) + 1));
        if (!_data) return false;
        // The size fields between the levels are copied too, so the offsets noted above hold in
        // the copy as well.
        std::memcpy(_data, pixels, size_t(available));
        for (int i = 0; i < levels; ++i) {
            _mipmaps[i].address = _data + offsets[i];
            _mipmaps[i].len = int(sizes[i]);
        }
    } else {
        _renderFormat = PF::RGBA8888;
        _dataLen = ssize_t(decodedTotal);
        _data = static_cast<unsigned char*>(std::calloc(size_t(decodedTotal), 1));
        if (!_data) return false;
        int64_t out = 0;
        for (int i = 0; i < levels; ++i) {
            // Reads at offsets that leave out the size fields and writes the levels one right
            // after the other.
            atitc_decode(pixels + offsets[i], _data + out, int(widths[i]), int(heights[i]), flag);
            _mipmaps[i].address = _data + out;
            _mipmaps[i].len = int(widths[i] * heights[i] * 4);
            out += widths[i] * heights[i] * 4;
        }
    }
    _numberOfMipmaps = levels;
    return true;
}

bool Image::initWithTGAData(const unsigned char* data, ssize_t dataLen) {
    // What is recognised by nothing else is read as a TGA, which has no signature: a refusal says
    // both, so a damaged file of another kind is told apart from a TGA that cannot be read.
    const std::string unknown = "of no format known by its first bytes, ";
    // The reader allocates before it reads: refuse absurd sizes first.
    if (dataLen >= 17) {
        // Width and height are 16-bit little-endian: the bytes 00 04 mean 1024. Data too short for
        // this test is left to the reader to refuse.
        const int64_t w = data[12] | (data[13] << 8), h = data[14] | (data[15] << 8);
        if (!sizeIsSane(w, h, 4)) {
            _decodeFailure = unknown + "nor a TGA: its " + std::to_string(w) + " x " + std::to_string(h) +
                " header is not a texture size";
            return false;
        }
    }
    sImageTGA* tga = tgaLoadBuffer(data, long(dataLen));
    if (!tga) return false;
    bool ok = false;
    // Sets a reason for each failure; a good status passes through, and its format is chosen
    // below. From here on both outcomes must reach tgaDestroy.
    switch (tga->status) {
    case TGA_OK: break;
    case TGA_ERROR_READING_FILE:
        _decodeFailure = "TGA data of " + std::to_string(dataLen) + " bytes holds fewer pixels than its " +
            std::to_string(tga->width) + " x " + std::to_string(tga->height) + " header";
        break;
    case TGA_ERROR_INDEXED_COLOR: _decodeFailure = "a colour-indexed TGA, which is not read"; break;
    case TGA_ERROR_COMPRESSED_FILE:
        _decodeFailure = unknown + "nor a TGA of type 2, 3 or 10 (type " + std::to_string(tga->type) + ")";
        break;
    default:
        _decodeFailure = dataLen < 18 ? unknown + "and shorter than a TGA header"
                                      : unknown + "nor a TGA of whole bytes a pixel and a size";
        break;
    }
    if (tga->status == TGA_OK) {
        PF format = PF::NONE;
        // Type 2 is plain true colour, type 10 the same run-length packed, and type 3 gray. The
        // depth then picks the texture format; a pair without one, such as 16-bit gray, leaves
        // NONE and is refused.
        if (tga->type == 2 || tga->type == 10) {
            if (tga->pixelDepth == 32)
                format = PF::RGBA8888;
            else if (tga->pixelDepth == 24)
                format = PF::RGB888;
            else if (tga->pixelDepth == 16)
                format = PF::RGB5A1;
        } else if (tga->type == 3 && tga->pixelDepth == 8) {
            format = PF::I8;
        }
        if (format != PF::NONE) {
            _renderFormat = format;
            _width = tga->width;
            _height = tga->height;
            // The pixels are taken over, not copied. Clearing the reader's pointer keeps
            // tgaDestroy from reaching memory that the image now owns and will free itself.
            _data = tga->imageData;
            tga->imageData = nullptr;
            // From the depth: 10 x 10 pixels of 16 bits take 200 bytes.
            _dataLen = ssize_t(_width) * _height * tga->pixelDepth / 8;
            _fileType = Format::TGA;
            _hasPremultipliedAlpha = false;
            ok = true;
        } else {
            _decodeFailure = "a TGA of type " + std::to_string(tga->type) + " with " + std::to_string(tga->pixelDepth) +
                " bits a pixel, which is not read";
        }
    }
    tgaDestroy(tga);
    return ok;
}

// Takes pixels of 4 bytes each, in RGBA order and without a header, so the size comes from the
// caller. The arguments are checked before the reset, so a refused call leaves the earlier picture
// alone. preMulti is only recorded; the colours are not changed.
bool Image::initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height,
                            int /*bitsPerComponent*/, bool preMulti) {
    if (width <= 0 || height <= 0 || !data) return false;
    // Multiplied in 64 bits, as width and height are not bounded until the next line. Longer data
    // is accepted and the rest ignored.
    const int64_t needed = int64_t(width) * height * 4;
    if (!sizeIsSane(width, height, 4) || dataLen < needed) {
        log("Image: raw data of %zd bytes is too short for %d x %d pixels", dataLen, width, height);
        return false;
    }
    reset();
    _width = width;
    _height = height;
    _renderFormat = PF::RGBA8888;
    _hasPremultipliedAlpha = preMulti;
    _fileType = Format::RAW_DATA;
    _dataLen = ssize_t(needed);
    _data = static_cast<unsigned char*>(std::malloc(size_t(needed)));
    if (!_data) return false;
    std::memcpy(_data, data, size_t(needed));
    return true;
}

// Multiplies the colours by alpha in place. It does not look at _hasPremultipliedAlpha, so it may
// run only once for a picture: a second pass would darken every pixel that is not opaque.
void Image::premultipliedAlpha() {
    if (_renderFormat != PF::RGBA8888 || !_data) return;
    // (c * 256) >> 8 is c: an opaque pixel is already premultiplied. Four pixels are read and
    // written at once, each worked in a register, and the loops read locals: most pictures are
    // mostly opaque, and the checked build checks every access to memory (a buffer on the stack
    // too) and the object's type at every read of a member.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a pixel read as a word has red in its low byte");
    // Each colour becomes c * (a + 1) >> 8, which needs no division: 200 at alpha 128 gives 25,800
    // >> 8 = 100, and at alpha 0 every colour gives 0. Alpha itself is kept.
    const auto premultiplied = [](uint32_t px) {
        const uint32_t a = (px >> 24) + 1;
        const uint32_t r = ((px & 0xffu) * a) >> 8, g = (((px >> 8) & 0xffu) * a) >> 8,
                       b = (((px >> 16) & 0xffu) * a) >> 8;
        return (px & 0xff000000u) | (b << 16) | (g << 8) | r;
    };
    unsigned char* const data = _data;
    const ssize_t length = _dataLen;
    ssize_t i = 0;
    // Goes on only while 16 whole bytes are left: with 40 bytes it runs at 0 and 16, and the last
    // two pixels fall to the loop below.
    for (; i + 15 < length; i += 16) {
        uint32_t px0, px1, px2, px3;
        std::memcpy(&px0, data + i, 4);
        std::memcpy(&px1, data + i + 4, 4);
        std::memcpy(&px2, data + i + 8, 4);
        std::memcpy(&px3, data + i + 12, 4);
        // The top byte of the four words ANDed together is 255 only if all four alphas are; a
        // single 254 makes it 254, and the group is worked on.
        if ((px0 & px1 & px2 & px3) >> 24 == 255)
            continue;
        px0 = premultiplied(px0), px1 = premultiplied(px1), px2 = premultiplied(px2), px3 = premultiplied(px3);
        std::memcpy(data + i, &px0, 4);
        std::memcpy(data + i + 4, &px1, 4);
        std::memcpy(data + i + 8, &px2, 4);
        std::memcpy(data + i + 12, &px3, 4);
    }
    // The pixels left over, three at most.
    for (; i + 3 < length; i += 4) {
        uint32_t px;
        std::memcpy(&px, data + i, 4);
        px = premultiplied(px);
        std::memcpy(data + i, &px, 4);
    }
    _hasPremultipliedAlpha = true;
}

}  // namespace e2d
