#pragma once
// One GL texture object with its size, pixel format, premultiplied-alpha state and
// default program. Made from decoded images, from text bitmaps or from raw pixels.
#include <GLES2/gl2.h>
#include <map>
#include <string>
#include <sys/types.h>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "math/Color.h"
#include "math/Size.h"

namespace e2d {

class Image;
class GLProgram;
struct FontDefinition;

// One level of mipmapped pixel data: where its bytes start and how many there are.
typedef struct _MipmapInfo {
    unsigned char* address;
    int len;
} MipmapInfo;

class Texture2D : public Ref {
public:
    enum class PixelFormat {
        NONE = -1,
        AUTO = 0,
        BGRA8888 = 1,
        RGBA8888 = 2,
        RGB888 = 3,
        RGB565 = 4,
        A8 = 5,
        I8 = 6,
        AI88 = 7,
        RGBA4444 = 8,
        RGB5A1 = 9,
        PVRTC4_RGB = 10,
        PVRTC4_RGBA = 11,
        PVRTC2_RGB = 12,
        PVRTC2_RGBA = 13,
        ETC1 = 14,
        DXT1 = 15,
        DXT3 = 16,
        DXT5 = 17,
        ATC_RGB = 18,
        ATC_EXPLICIT_ALPHA = 19,
        ATC_INTERPOLATED_ALPHA = 20,
    };

    struct PixelFormatInfo {
        PixelFormatInfo(GLenum anInternalFormat, GLenum aFormat, GLenum aType, int aBpp, bool aCompressed, bool anAlpha)
            : internalFormat(anInternalFormat), format(aFormat), type(aType), bpp(aBpp), compressed(aCompressed),
              alpha(anAlpha) {}
        GLenum internalFormat;
        GLenum format;
        GLenum type;
        int bpp;
        bool compressed;
        bool alpha;
    };
    typedef std::map<PixelFormat, const PixelFormatInfo> PixelFormatInfoMap;

    // The format textures made from images and text are converted to (AUTO keeps theirs).
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();
    // Whether PVR files that cannot tell are taken as premultiplied.
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);
    static bool getPVRImagesHavePremultipliedAlpha();

    static const PixelFormatInfoMap& getPixelFormatInfoMap();

    // Converts uncompressed pixels; returns the format actually produced. When nothing is
    // converted *outData is `data` itself; otherwise a malloc'ed buffer the caller frees.
    static PixelFormat convertDataToFormat(const unsigned char* data, ssize_t dataLen, PixelFormat originFormat,
                                           PixelFormat format, unsigned char** outData, ssize_t* outDataLen);

    Texture2D();
    virtual ~Texture2D();
    virtual std::string getDescription() const;

    // Uploads the levels; false (nothing usable) on any failure, GL errors included.
    bool initWithMipmaps(MipmapInfo* mipmaps, int mipmapsNum, PixelFormat pixelFormat, int pixelsWide, int pixelsHigh);
    bool initWithData(const void* data, ssize_t dataLen, PixelFormat pixelFormat, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    bool updateWithData(const void* data, int offsetX, int offsetY, int width, int height);
    // A size-only image (Image::isSizeOnly) makes a texture of its size and format with a
    // name and no pixels: nothing draws it.
    bool initWithImage(Image* image);
    bool initWithImage(Image* image, PixelFormat format);
    // The text drawn by the device's system-font renderer (font, size, alignment,
    // dimensions, colours, stroke); false for an empty text, an unknown vertical alignment
    // or a text the device cannot draw.
    bool initWithString(const char* text, const FontDefinition& textDefinition);

    void setAliasTexParameters();
    void setAntiAliasTexParameters();

    PixelFormat getPixelFormat() const { return _pixelFormat; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    GLuint getName() const { return _name; }
    float getMaxS() const { return _maxS; }
    float getMaxT() const { return _maxT; }
    const Size& getContentSizeInPixels() const { return _contentSize; }
    // In points: pixels over the director's content scale factor.
    Size getContentSize() const;
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    // Every texel is opaque: the picture's source had no alpha channel (or the upload dropped it).
    bool isOpaque() const { return _opaque; }
    // Every texel is the same colour (an RGBA8888 or RGB888 picture uploaded whole, never updated
    // since): drawn, it is that colour times the vertex colours, with no texel to fetch.
    bool isFlatColour() const { return _flatColour; }
    // The texel every texel is, as uploaded (premultiplied when the picture is); valid while
    // isFlatColour().
    const Color4B& getFlatColour() const { return _flatTexel; }
    bool hasMipmaps() const { return _hasMipmaps; }
    unsigned int getBitsPerPixelForFormat() const;
    unsigned int getBitsPerPixelForFormat(PixelFormat format) const;

    GLProgram* getGLProgram() const { return _shaderProgram.get(); }
    void setGLProgram(GLProgram* program);

protected:
    PixelFormat _pixelFormat = PixelFormat::AUTO;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    GLuint _name = 0;
    float _maxS = 0.0f;
    float _maxT = 0.0f;
    Size _contentSize;
    bool _hasPremultipliedAlpha = false;
    bool _opaque = false;
    bool _flatColour = false;
    Color4B _flatTexel;
    bool _hasMipmaps = false;
    RefPtr<GLProgram> _shaderProgram;
    bool _antialiasEnabled = true;
};

}  // namespace e2d
