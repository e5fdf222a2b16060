#pragma once
// Decoded pixels of an image file: the format is recognised by content (PNG, JPEG, TIFF,
// WebP, PVR, ETC1, S3TC, ATITC, TGA), after any EZC or gzip wrapper is removed.
#include <string>
#include <sys/types.h>

#include "base/Ref.h"
#include "renderer/Texture2D.h"

namespace e2d {

// At most this many mipmap levels are kept.
const int MIPMAP_MAX = 16;

class Image : public Ref {
public:
    enum class Format {
        JPG = 0,
        PNG = 1,
        TIFF = 2,
        WEBP = 3,
        PVR = 4,
        ETC = 5,
        S3TC = 6,
        ATITC = 7,
        TGA = 8,
        RAW_DATA = 9,
        UNKNOWN = 10,
    };

    Image();
    virtual ~Image();

    // Resolves the path through the search paths, reads (and decrypts) the file, decodes.
    bool initWithImageFile(const std::string& path);
    // The same for a path that is already full; safe on the texture cache's loader thread.
    bool initWithImageFileThreadSafe(const std::string& fullpath);
    bool initWithImageData(const unsigned char* data, ssize_t dataLen);
    // Reads only what a picture is (size, format, premultiplied alpha) where its header says
    // it, PNG and JPEG; other formats are decoded whole. getData() is then null: for a
    // process that draws nothing (TextureCache::setLoadsPixels).
    bool initWithImageFileSizeOnly(const std::string& path);
    bool initWithImageDataSizeOnly(const unsigned char* data, ssize_t dataLen);
    bool isSizeOnly() const { return _sizeOnly; }
    // RGBA8888 pixels, copied.
    bool initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height, int bitsPerComponent,
                         bool preMulti = false);

    unsigned char* getData() const { return _data; }
    ssize_t getDataLen() const { return _dataLen; }
    Format getFileType() const { return _fileType; }
    Texture2D::PixelFormat getRenderFormat() const { return _renderFormat; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    int getNumberOfMipmaps() const { return _numberOfMipmaps; }
    MipmapInfo* getMipmaps() { return _mipmaps; }
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    // False only for PVR version 2 files, which cannot tell.
    bool isPremultipliedAlphaKnown() const { return _premultipliedAlphaKnown; }
    const std::string& getFilePath() const { return _filePath; }
    bool isCompressed() const;

    // Premultiplies RGBA8888 data in place: c * (a + 1) >> 8.
    void premultipliedAlpha();

    static Format detectFormat(const unsigned char* data, ssize_t dataLen);

protected:
    // The decoding behind every entry: a refusal names _filePath when it is set.
    bool decode(const unsigned char* data, ssize_t dataLen);
    bool decodeSizeOnly(const unsigned char* data, ssize_t dataLen);
    bool initWithJpgData(const unsigned char* data, ssize_t dataLen);
    bool initWithPngData(const unsigned char* data, ssize_t dataLen);
    bool initWithTiffData(const unsigned char* data, ssize_t dataLen);
    bool initWithWebpData(const unsigned char* data, ssize_t dataLen);
    bool initWithPVRData(const unsigned char* data, ssize_t dataLen);
    bool initWithPVRv2Data(const unsigned char* data, ssize_t dataLen);
    bool initWithPVRv3Data(const unsigned char* data, ssize_t dataLen);
    bool initWithETCData(const unsigned char* data, ssize_t dataLen);
    bool initWithS3TCData(const unsigned char* data, ssize_t dataLen);
    bool initWithATITCData(const unsigned char* data, ssize_t dataLen);
    bool initWithTGAData(const unsigned char* data, ssize_t dataLen);
    bool initWithDecodedBytes(const unsigned char* data, ssize_t dataLen);
    // Cuts the levels of a PVR file from its pixel data.
    bool cutPVRLevels(const unsigned char* pixels, ssize_t available, int levelCount, ssize_t dataLength, int blockWidth,
                      int blockHeight, int blockSize, int bpp);
    void reset();

    unsigned char* _data = nullptr;
    ssize_t _dataLen = 0;
    int _width = 0;
    int _height = 0;
    Format _fileType = Format::UNKNOWN;
    Texture2D::PixelFormat _renderFormat = Texture2D::PixelFormat::NONE;
    MipmapInfo _mipmaps[MIPMAP_MAX];
    int _numberOfMipmaps = 0;
    bool _hasPremultipliedAlpha = false;
    bool _premultipliedAlphaKnown = true;
    // Set while a size-only read runs, and after it when the header told everything.
    bool _sizeOnly = false;
    std::string _filePath;
    // The decoder's own reason for its last refusal (libpng's and libjpeg's messages).
    std::string _decodeFailure;
};

}  // namespace e2d
