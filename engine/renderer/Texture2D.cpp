/*
 * Turns images, rendered text and raw pixel levels into GL textures and records the size, format
 * and alpha facts of what was uploaded. Textures with pixels are created in initWithMipmaps;
 * initWithData wraps its bytes as one level for it, and plain images and text first pass through
 * convertDataToFormat. initWithMipmaps resets the alpha and flat-colour fields, so callers must
 * set theirs after it returns. Size-only images bypass it and get a name without pixels. One
 * format table supplies the GL enums and bit counts, and two file-wide settings are shared by all
 * textures. Creating, changing and deleting textures needs a current GL context.
 */
#include "renderer/Texture2D.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "2d/FontDefinition.h"
#include "base/Log.h"
#include "platform/Device.h"
#include "renderer/Configuration.h"
#include "renderer/DirectorLink.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Image.h"

namespace e2d {

namespace {

typedef Texture2D::PixelFormat PF;
typedef Texture2D::PixelFormatInfo Info;

const GLenum kBGRA = 0x80E1;
// Fills the format and type columns of compressed entries, since glCompressedTexImage2D takes
// neither.
const GLenum kNoEnum = GLenum(-1);

// The formats a texture can be uploaded in. The S3TC and ATC entries are used only where
// the GPU reports those formats; images decode them in software otherwise.
const Texture2D::PixelFormatInfoMap& formatTable() {
    // Built once, on the first call, and never changed. The columns are internal format, format,
    // type, bits a pixel, compressed, and whether there is alpha beside colour. A format without
    // an entry cannot be uploaded: initWithMipmaps returns false for it.
    static const Texture2D::PixelFormatInfoMap table = {
        {PF::BGRA8888, Info(kBGRA, kBGRA, GL_UNSIGNED_BYTE, 32, false, true)},
        {PF::RGBA8888, Info(GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true)},
        {PF::RGBA4444, Info(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true)},
        {PF::RGB5A1, Info(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true)},
        {PF::RGB565, Info(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false)},
        {PF::RGB888, Info(GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false)},
        {PF::A8, Info(GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false)},
        {PF::I8, Info(GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false)},
        {PF::AI88, Info(GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true)},
        {PF::PVRTC2_RGB, Info(0x8C01, kNoEnum, kNoEnum, 2, true, false)},
        {PF::PVRTC2_RGBA, Info(0x8C03, kNoEnum, kNoEnum, 2, true, true)},
        {PF::PVRTC4_RGB, Info(0x8C00, kNoEnum, kNoEnum, 4, true, false)},
        {PF::PVRTC4_RGBA, Info(0x8C02, kNoEnum, kNoEnum, 4, true, true)},
        {PF::DXT1, Info(0x83F1, kNoEnum, kNoEnum, 4, true, true)},
        {PF::DXT3, Info(0x83F2, kNoEnum, kNoEnum, 8, true, true)},
        {PF::DXT5, Info(0x83F3, kNoEnum, kNoEnum, 8, true, true)},
        {PF::ATC_RGB, Info(0x8C92, kNoEnum, kNoEnum, 4, true, false)},
        {PF::ATC_EXPLICIT_ALPHA, Info(0x8C93, kNoEnum, kNoEnum, 8, true, true)},
        {PF::ATC_INTERPOLATED_ALPHA, Info(0x87EE, kNoEnum, kNoEnum, 8, true, true)},
    };
    return table;
}

// Read at upload time, so a change leaves existing textures as they are. AUTO keeps an image's own
// format and means RGBA8888 for text.
PF g_defaultAlphaPixelFormat = PF::AUTO;
// Consulted only for PVR images that do not themselves know whether their alpha is premultiplied.
bool g_PVRHaveAlphaPremultiplied = false;

// --- Pixel conversions: one pass, integer arithmetic ---

struct RGBA {
    // Channels run from 0 to 255 but are held as unsigned, which gives the weighted sum in
    // intensity ample room.
    unsigned r, g, b, a;
    // False for sources without alpha; a is then 255, so such pixels become opaque in a target
    // that has alpha.
    bool hasAlpha;
};

// Inlined into each conversion loop, where the formats are constants.
[[gnu::always_inline]] inline RGBA readPixel(const unsigned char* p, PF format)
{
    // The default case takes whatever is left as two bytes, intensity then alpha, so only the
    // sources isConvertible accepts may be passed.
    switch (format) {
        case PF::RGBA8888: return {p[0], p[1], p[2], p[3], true};
        case PF::RGB888: return {p[0], p[1], p[2], 255, false};
        case PF::I8: return {p[0], p[0], p[0], 255, false};
        default: return {p[0], p[0], p[0], p[1], true};  // AI88
    }
}

[[gnu::always_inline]] inline int bytesPerPixel(PF format)
{
    // Anything not listed counts as one byte, compressed formats included, so this holds only for
    // formats that isConvertible has let through.
    switch (format) {
        case PF::RGBA8888: return 4;
        case PF::RGB888: return 3;
        case PF::RGB565:
        case PF::AI88:
        case PF::RGBA4444:
        case PF::RGB5A1: return 2;
        default: return 1;  // A8, I8
    }
}

// The weights add up to 1000, so greys keep their value, and the 500 rounds to nearest. Pure red
// gives (76245 + 500) / 1000 = 76, and white stays 255.
unsigned intensity(const RGBA& c) { return (299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000; }

// Stores one pixel in the target's layout. Byte formats write their channels and return at once;
// the 16-bit ones build a word that the last line stores.
[[gnu::always_inline]] inline void writePixel(unsigned char* out, PF source, PF target, const RGBA& c)
{
    uint16_t word = 0;
    switch (target) {
        case PF::RGBA8888:
            out[0] = uint8_t(c.r);
            out[1] = uint8_t(c.g);
            out[2] = uint8_t(c.b);
            out[3] = uint8_t(c.a);
            return;
        case PF::RGB888:
            out[0] = uint8_t(c.r);
            out[1] = uint8_t(c.g);
            out[2] = uint8_t(c.b);
            return;
        case PF::A8: out[0] = uint8_t(c.a); return;
        // From AI88 the intensity byte is taken as it is; from colour it is computed.
        case PF::I8: out[0] = uint8_t(source == PF::AI88 || source == PF::I8 ? c.r : intensity(c)); return;
        // Sources without alpha arrive with a at 255, so their second byte is opaque.
        case PF::AI88:
            out[0] = uint8_t(source == PF::I8 ? c.r : intensity(c));
            out[1] = uint8_t(c.a);
            return;
        // Keeps the top 5, 6 and 5 bits and drops the rest without rounding. (255, 128, 0) becomes
        // 31, 32 and 0, which is 0xFC00.
        case PF::RGB565: word = uint16_t(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)); break;
        // The top four bits of each channel, red highest: (255, 128, 0, 128) becomes 0xF808.
        case PF::RGBA4444:
            word = uint16_t(((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.hasAlpha ? c.a >> 4 : 15));
            break;
        // Alpha shrinks to one bit, cut at the middle: 127 becomes clear and 128 opaque.
        case PF::RGB5A1:
            word = uint16_t(((c.r >> 3) << 11) | ((c.g >> 3) << 6) | ((c.b >> 3) << 1) | (c.hasAlpha ? c.a >> 7 : 1));
            break;
        default: return;
    }
    // GL reads packed 16-bit pixels as words in the machine's own byte order, which a copy of the
    // word preserves. memcpy also asks no alignment of the byte pointer.
    std::memcpy(out, &word, 2);
}

// One conversion's loop, its formats fixed at compile time: the per-pixel switches fold away,
// which under the sanitizers was most of a decoded picture's upload.
template <PF Source, PF Target> void convertRun(const unsigned char* in, unsigned char* out, ssize_t pixels)
{
    // The two buffers must not overlap: where the target pixel is wider, as from I8 to RGBA8888,
    // writing would overtake reading.
    const int inBytes = bytesPerPixel(Source), outBytes = bytesPerPixel(Target);
    for (ssize_t i = 0; i < pixels; ++i)
        writePixel(out + i * outBytes, Source, Target, readPixel(in + i * inBytes, Source));
}

using ConvertRun = void (*)(const unsigned char*, unsigned char*, ssize_t);

// Turns a target known only at run time into a template argument. The cases must match the targets
// in isConvertible, because convertDataToFormat calls the result without testing for null. A new
// target also needs its case in bytesPerPixel and writePixel.
template <PF Source> ConvertRun convertRunTo(PF target)
{
    switch (target) {
    case PF::RGBA8888: return convertRun<Source, PF::RGBA8888>;
    case PF::RGB888: return convertRun<Source, PF::RGB888>;
    case PF::RGB565: return convertRun<Source, PF::RGB565>;
    case PF::A8: return convertRun<Source, PF::A8>;
    case PF::I8: return convertRun<Source, PF::I8>;
    case PF::AI88: return convertRun<Source, PF::AI88>;
    case PF::RGBA4444: return convertRun<Source, PF::RGBA4444>;
    case PF::RGB5A1: return convertRun<Source, PF::RGB5A1>;
    default: return nullptr;
    }
}

// The loop of a pair isConvertible accepts.
ConvertRun convertRunFor(PF source, PF target)
{
    // The source is fixed here and the target in convertRunTo, so 4 sources times 8 targets make
    // 32 compiled loops.
    switch (source) {
    case PF::RGBA8888: return convertRunTo<PF::RGBA8888>(target);
    case PF::RGB888: return convertRunTo<PF::RGB888>(target);
    case PF::I8: return convertRunTo<PF::I8>(target);
    case PF::AI88: return convertRunTo<PF::AI88>(target);
    default: return nullptr;
    }
}

// The gate before any conversion. The 16-bit colour formats and A8 can be produced but not read
// back, so they appear only among the targets.
bool isConvertible(PF source, PF target) {
    const bool sourceOk = source == PF::RGBA8888 || source == PF::RGB888 || source == PF::I8 || source == PF::AI88;
    const bool targetOk = target == PF::RGBA8888 || target == PF::RGB888 || target == PF::RGB565 || target == PF::A8 ||
                          target == PF::I8 || target == PF::AI88 || target == PF::RGBA4444 || target == PF::RGB5A1;
    if (!sourceOk || !targetOk) return false;
    // Colour without alpha has no alpha channel to keep.
    if (target == PF::A8 && (source == PF::RGB888 || source == PF::I8)) return false;
    return true;
}

}  // namespace

// Affects later uploads that name no format, and text; existing textures keep theirs.
void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { g_defaultAlphaPixelFormat = format; }
Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return g_defaultAlphaPixelFormat; }
void Texture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied) {
    g_PVRHaveAlphaPremultiplied = haveAlphaPremultiplied;
}
bool Texture2D::getPVRImagesHavePremultipliedAlpha() { return g_PVRHaveAlphaPremultiplied; }

const Texture2D::PixelFormatInfoMap& Texture2D::getPixelFormatInfoMap() { return formatTable(); }

namespace {

// An alpha-only picture is all coverage, though its table entry has no colour alpha.
bool formatHasNoAlpha(Texture2D::PixelFormat format)
{
    // A format missing from the table gives false, so it is never reported as opaque.
    auto entry = formatTable().find(format);
    return entry != formatTable().end() && !entry->second.alpha && format != Texture2D::PixelFormat::A8;
}

// Whether every pixel of the uploaded data is the first one, and that pixel as RGBA. Only the
// 8-bit-a-channel formats are read; a picture that differs stops the scan at its first change.
bool findFlatColour(
    const unsigned char* data, ssize_t dataLen, Texture2D::PixelFormat format, int wide, int high, Color4B& texel)
{
    // Zero marks a format that is not scanned, and the test below then reports no flat colour.
    const int channels =
        format == Texture2D::PixelFormat::RGBA8888 ? 4 : (format == Texture2D::PixelFormat::RGB888 ? 3 : 0);
    // Widened before multiplying, so the product is not formed in int. Data beyond this size is
    // ignored, and a 1 x 1 picture compares zero bytes and so counts as flat.
    const ssize_t bytes = ssize_t(wide) * high * channels;
    if (!data || channels == 0 || bytes <= 0 || dataLen < bytes)
        return false;
    // The data shifted by one pixel equals itself only when every pixel equals the one before:
    // one comparison of the whole, where one call a pixel cost a checked build most of an upload.
    if (std::memcmp(data, data + channels, size_t(bytes - channels)) != 0)
        return false;
    // Without an alpha channel the colour is reported as opaque.
    texel = Color4B(data[0], data[1], data[2], channels == 4 ? data[3] : 255);
    return true;
}

} // namespace

// Returns the format that the bytes in outData really have, which is the original one when nothing
// was converted. outData is then the input pointer itself; otherwise it is a malloc'ed buffer that
// the caller frees. Callers tell the two apart by comparing the pointers.
Texture2D::PixelFormat Texture2D::convertDataToFormat(const unsigned char* data, ssize_t dataLen,
                                                      PixelFormat originFormat, PixelFormat format,
                                                      unsigned char** outData, ssize_t* outDataLen) {
    if (format == originFormat || format == PixelFormat::AUTO || !isConvertible(originFormat, format) || dataLen < 0) {
        *outData = const_cast<unsigned char*>(data);
        *outDataLen = dataLen;
        return originFormat;
    }
    const int inBytes = bytesPerPixel(originFormat), outBytes = bytesPerPixel(format);
    // Only whole pixels are converted: 10 bytes of RGB888 make 3 pixels and the last byte is
    // dropped.
    const ssize_t pixels = dataLen / inBytes;
    // The extra byte keeps the request above zero for empty input, as malloc(0) may return null
    // and would look like a failure.
    unsigned char* out = static_cast<unsigned char*>(std::malloc(size_t(pixels * outBytes) + 1));
    // Out of memory is not fatal: the unconverted pixels are handed back with their own format and
    // can still be uploaded.
    if (!out) {
        *outData = const_cast<unsigned char*>(data);
        *outDataLen = dataLen;
        return originFormat;
    }
    convertRunFor(originFormat, format)(data, out, pixels);
    *outData = out;
    *outDataLen = pixels * outBytes;
    return format;
}

Texture2D::Texture2D() = default;

Texture2D::~Texture2D()
{
    // A name of 0 means that no texture was made.
    if (_name) GL::deleteTexture(_name);
}

std::string Texture2D::getDescription() const {
    char text[160];
    // The casts to long match %ld, and snprintf cuts the text to the buffer if it is too long.
    std::snprintf(text, sizeof text, "<Texture2D | Name = %u | Dimensions = %ld x %ld | Coordinates = (%.2f, %.2f)>",
                  _name, long(_pixelsWide), long(_pixelsHigh), _maxS, _maxT);
    return text;
}

// The const is cast away only because MipmapInfo holds a plain pointer; the upload just reads the
// bytes. The length reaches GL for compressed formats alone, so for the others the caller must
// supply every row of the given size. Null data with an uncompressed format reserves storage and
// leaves its contents undefined.
bool Texture2D::initWithData(const void* data, ssize_t dataLen, PixelFormat pixelFormat, int pixelsWide,
                             int pixelsHigh, const Size& /*contentSize*/) {
    MipmapInfo mipmap;
    mipmap.address = static_cast<unsigned char*>(const_cast<void*>(data));
    mipmap.len = int(dataLen);
    return initWithMipmaps(&mipmap, 1, pixelFormat, pixelsWide, pixelsHigh);
}

bool Texture2D::initWithMipmaps(MipmapInfo* mipmaps, int mipmapsNum, PixelFormat pixelFormat, int pixelsWide,
                                int pixelsHigh) {
    // These checks come before any GL call, so a refused request leaves the current texture
    // intact.
    if (mipmapsNum <= 0 || !mipmaps || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    auto entry = formatTable().find(pixelFormat);
    if (entry == formatTable().end()) return false;
    const Info& info = entry->second;
    Configuration* conf = Configuration::getInstance();
    // A coarse test: support for one compressed family lets all compressed formats through, and
    // the GL error check after the upload decides about the particular one.
    if (info.compressed && !conf->supportsPVRTC() && !conf->supportsETC() && !conf->supportsS3TC() &&
        !conf->supportsATITC())
        return false;

    if (mipmapsNum == 1 && !info.compressed) {
        const unsigned int bytesPerRow = unsigned(pixelsWide) * unsigned(info.bpp) / 8;
        // GL assumes that each row starts at a multiple of this value, while the data is packed
        // without gaps. Five RGB888 pixels take 15 bytes and need alignment 1; with GL's default
        // of 4 each row would be read as 16 and the picture would skew. Six take 18 bytes and
        // allow 2, three RGBA8888 pixels take 12 and allow 4.
        const GLint alignment = bytesPerRow % 8 == 0 ? 8 : bytesPerRow % 4 == 0 ? 4 : bytesPerRow % 2 == 0 ? 2 : 1;
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    } else {
        // Row sizes shrink with each level, so only an alignment of 1 suits them all.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }

    // From here the former texture is gone, even if the upload fails. The new one may have another
    // name, so a name copied earlier must not be used again.
    if (_name) GL::deleteTexture(_name);
    _name = 0;
    glGenTextures(1, &_name);
    GL::bindTexture2D(_name);

    // A mipmap filter on a texture with a single level would make it incomplete, and it would
    // sample as black.
    if (mipmapsNum == 1)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _antialiasEnabled ? GL_LINEAR : GL_NEAREST);
    else
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        _antialiasEnabled ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, _antialiasEnabled ? GL_LINEAR : GL_NEAREST);
    // OpenGL ES 2 requires clamping for sizes that are not powers of two. It also keeps filtering
    // at the border from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Clear errors left by others so that only this upload's count.
    while (glGetError() != GL_NO_ERROR) {
    }
    int width = pixelsWide, height = pixelsHigh;
    for (int i = 0; i < mipmapsNum; ++i) {
        unsigned char* bytes = mipmaps[i].address;
        const GLsizei length = mipmaps[i].len;
        if (info.compressed)
            glCompressedTexImage2D(GL_TEXTURE_2D, i, info.internalFormat, width, height, 0, length, bytes);
        else
            glTexImage2D(GL_TEXTURE_2D, i, GLint(info.internalFormat), width, height, 0, info.format, info.type, bytes);
        const GLenum err = glGetError();
        // The fields below are filled only once every level is in. After a failure they still hold
        // their earlier values while _name is already the new texture, so the object should not be
        // drawn.
        if (err != GL_NO_ERROR) {
            log("Texture2D: upload of level %d (%d x %d) failed with GL error 0x%04X", i, width, height, err);
            return false;
        }
        // Each level halves the one before, rounded down but never below 1: 5 x 2, then 2 x 1,
        // then 1 x 1. The levels passed in must have these sizes.
        width = width / 2 > 1 ? width / 2 : 1;
        height = height / 2 > 1 ? height / 2 : 1;
    }

    // Kept in pixels; getContentSize converts on the way out.
    _contentSize = Size(float(pixelsWide), float(pixelsHigh));
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _pixelFormat = pixelFormat;
    // The picture fills the texture, with no padding, so coordinates run from 0 to 1.
    _maxS = _maxT = 1.0f;
    // Raw levels do not tell whether their colour is premultiplied. The plain image path and
    // initWithString store the real answer after this returns.
    _hasPremultipliedAlpha = false;
    _opaque = formatHasNoAlpha(pixelFormat);
    _flatColour = false;
    _hasMipmaps = mipmapsNum > 1;
    // A default program, which setGLProgram can replace afterwards.
    setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE));
    return true;
}

// Replaces a rectangle of the first level. The data must already be in the texture's own format,
// as nothing is converted here, and compressed textures are refused.
bool Texture2D::updateWithData(const void* data, int offsetX, int offsetY, int width, int height) {
    if (!_name) return false;
    auto entry = formatTable().find(_pixelFormat);
    if (entry == formatTable().end() || entry->second.compressed) return false;
    GL::bindTexture2D(_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, offsetX, offsetY, width, height, entry->second.format, entry->second.type, data);
    // The patch may differ from the rest, and the pixels are not scanned again.
    _flatColour = false;
    return true;
}

bool Texture2D::initWithImage(Image* image) { return initWithImage(image, g_defaultAlphaPixelFormat); }

// Takes one of four ways: size-only, several levels, compressed or plain pixels. Mipmapped and
// compressed images keep their render format, so `format` is ignored for them; plain pixels are
// converted to it where possible.
bool Texture2D::initWithImage(Image* image, PixelFormat format) {
    if (!image) return false;
    const int maxTextureSize = Configuration::getInstance()->getMaxTextureSize();
    // Tested first, so that an oversized image fails before the current texture is deleted.
    if (image->getWidth() > maxTextureSize || image->getHeight() > maxTextureSize) {
        log("Texture2D: image of %d x %d exceeds the maximum texture size %d", image->getWidth(), image->getHeight(),
            maxTextureSize);
        return false;
    }
    const PixelFormat renderFormat = image->getRenderFormat();
    // No pixels are uploaded here. The fields are set by hand, as initWithMipmaps is not called,
    // so a field added there needs its value here too.
    if (image->isSizeOnly()) {
        if (_name)
            GL::deleteTexture(_name);
        _name = 0;
        // A name of its own all the same: callers tell textures apart by it.
        glGenTextures(1, &_name);
        _pixelsWide = image->getWidth();
        _pixelsHigh = image->getHeight();
        _contentSize = Size(float(_pixelsWide), float(_pixelsHigh));
        _pixelFormat = (format == PixelFormat::AUTO || format == PixelFormat::NONE) ? renderFormat : format;
        _maxS = _maxT = 1.0f;
        _opaque = formatHasNoAlpha(renderFormat);
        _flatColour = false;
        _hasMipmaps = false;
        _hasPremultipliedAlpha = image->hasPremultipliedAlpha();
        setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE));
        return true;
    }
    // Returns the upload's result directly, so the alpha flags stay as initWithMipmaps set them.
    if (image->getNumberOfMipmaps() > 1) {
        return initWithMipmaps(image->getMipmaps(), image->getNumberOfMipmaps(), renderFormat, image->getWidth(),
                               image->getHeight());
    }
    if (image->isCompressed()) {
        // A compressed upload must be given the level's exact size, not the whole file's data.
        if (image->getNumberOfMipmaps() == 1)
            return initWithMipmaps(image->getMipmaps(), 1, renderFormat, image->getWidth(), image->getHeight());
        // Without a list of levels, all of the image's data is taken as the single level.
        return initWithData(image->getData(), image->getDataLen(), renderFormat, image->getWidth(), image->getHeight(),
                            Size(float(image->getWidth()), float(image->getHeight())));
    }
    const PixelFormat target = (format == PixelFormat::AUTO || format == PixelFormat::NONE) ? renderFormat : format;
    unsigned char* converted = nullptr;
    ssize_t convertedLen = 0;
    // `actual` can differ from `target` when the pair is not convertible or memory runs out, so
    // the upload must use `actual`.
    const PixelFormat actual =
        convertDataToFormat(image->getData(), image->getDataLen(), renderFormat, target, &converted, &convertedLen);
    const bool uploaded = initWithData(converted, convertedLen, actual, image->getWidth(), image->getHeight(),
                            Size(float(image->getWidth()), float(image->getHeight())));
    // Has to follow the upload, which clears the flag, and precede the free below, since it reads
    // the converted bytes.
    if (uploaded)
        _flatColour =
            findFlatColour(converted, convertedLen, actual, image->getWidth(), image->getHeight(), _flatTexel);
    // Equal pointers mean nothing was converted; the bytes then belong to the image and must not
    // be freed here.
    if (converted != image->getData()) std::free(converted);
    // A picture without alpha uploaded with an alpha channel (filled with opaque) stays opaque.
    if (uploaded && formatHasNoAlpha(renderFormat))
        _opaque = true;

    // Set last because the upload resets it. What the image knows about itself wins over the
    // file-wide PVR setting.
    if (image->isPremultipliedAlphaKnown())
        _hasPremultipliedAlpha = image->hasPremultipliedAlpha();
    else
        _hasPremultipliedAlpha = image->getFileType() == Image::Format::PVR ? g_PVRHaveAlphaPremultiplied : false;
    return uploaded;
}

// Draws the text into a bitmap through the device, then uploads it like a plain image. Empty text
// and a failed drawing return false before the existing texture is touched.
bool Texture2D::initWithString(const char* text, const FontDefinition& textDefinition) {
    if (!text || !*text) return false;

    // Rows: vertical top, centre, bottom; columns: horizontal left, centre, right.
    static const Device::TextAlign kAlign[3][3] = {
        {Device::TextAlign::TOP_LEFT, Device::TextAlign::TOP, Device::TextAlign::TOP_RIGHT},
        {Device::TextAlign::LEFT, Device::TextAlign::CENTER, Device::TextAlign::RIGHT},
        {Device::TextAlign::BOTTOM_LEFT, Device::TextAlign::BOTTOM, Device::TextAlign::BOTTOM_RIGHT},
    };
    // Used as a row index into kAlign, so a value outside 0 to 2 is refused; a wrong horizontal
    // value falls back to left instead.
    const int vertical = static_cast<int>(textDefinition._vertAlignment);
    if (vertical < 0 || vertical > 2) return false;
    int horizontal = static_cast<int>(textDefinition._alignment);
    // Any horizontal value but centre and right draws left-aligned.
    if (horizontal < 0 || horizontal > 2) horizontal = 0;
    const Device::TextAlign align = kAlign[vertical][horizontal];

    // The device draws in pixels.
    const float scale = directorlink::contentScaleFactor();
    // A copy, so the caller's definition keeps its unscaled sizes.
    FontDefinition definition = textDefinition;
    // The scaled size is cut to a whole number: 15 at a scale of 1.5 is 22.5 and becomes 22.
    definition._fontSize = static_cast<int>(static_cast<float>(definition._fontSize) * scale);
    definition._dimensions.width *= scale;
    definition._dimensions.height *= scale;
    definition._stroke._strokeSize *= scale;
    definition._shadow._shadowEnabled = false;

    int imageWidth = 0;
    int imageHeight = 0;
    bool hasPremultipliedAlpha = false;
    // Must stay alive until the upload is done, since `converted` may point straight into it.
    Data bitmap =
        Device::getTextureDataForText(text, definition, align, imageWidth, imageHeight, hasPremultipliedAlpha);
    if (bitmap.isNull()) return false;

    const PixelFormat target = g_defaultAlphaPixelFormat == PixelFormat::AUTO ? PixelFormat::RGBA8888
                                                                               : g_defaultAlphaPixelFormat;
    unsigned char* converted = nullptr;
    ssize_t convertedLen = 0;
    // The bitmap has four bytes a pixel. The width is widened first so that the product is not
    // formed in int.
    const PixelFormat actual = convertDataToFormat(bitmap.getBytes(), static_cast<ssize_t>(imageWidth) * imageHeight * 4,
                                                   PixelFormat::RGBA8888, target, &converted, &convertedLen);
    const bool uploaded = initWithData(converted, convertedLen, actual, imageWidth, imageHeight,
                                       Size(static_cast<float>(imageWidth), static_cast<float>(imageHeight)));
    if (converted != bitmap.getBytes()) std::free(converted);
    // Must come after initWithData, which sets the flag to false.
    _hasPremultipliedAlpha = hasPremultipliedAlpha;
    return uploaded;
}

// Before a texture exists only the flag is stored, and the next upload picks its filters from it.
// With one in place the filters change at once, without a new upload.
void Texture2D::setAliasTexParameters() {
    if (!_antialiasEnabled) return;
    _antialiasEnabled = false;
    if (!_name) return;
    GL::bindTexture2D(_name);
    // The mipmap variant is chosen only where levels exist: on a single level it would leave the
    // texture incomplete, and a plain filter on several would ignore the smaller ones.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The counterpart of setAliasTexParameters, with the same early returns.
void Texture2D::setAntiAliasTexParameters() {
    if (_antialiasEnabled) return;
    _antialiasEnabled = true;
    if (!_name) return;
    GL::bindTexture2D(_name);
    // Blends the four nearest texels within one level, but picks a single level instead of
    // blending two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Converts pixels to the units of the director's scale: 200 pixels at a scale of 2 are 100.
Size Texture2D::getContentSize() const {
    const float scale = directorlink::contentScaleFactor();
    return Size(_contentSize.width / scale, _contentSize.height / scale);
}

unsigned int Texture2D::getBitsPerPixelForFormat() const { return getBitsPerPixelForFormat(_pixelFormat); }

unsigned int Texture2D::getBitsPerPixelForFormat(PixelFormat format) const {
    auto entry = formatTable().find(format);
    // An unknown format gives 0, so a caller that divides by the result must check it first.
    return entry != formatTable().end() ? unsigned(entry->second.bpp) : 0;
}

void Texture2D::setGLProgram(GLProgram* program) { _shaderProgram = program; }

}  // namespace e2d
