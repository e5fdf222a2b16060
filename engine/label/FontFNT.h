#pragma once
// Bitmap fonts: a ".fnt" description (text lines or the binary "BMF" form) and one image.
// Parsed configurations are cached per file name for the whole process.
#include <functional>
#include <set>
#include <string>

#include "base/Ref.h"
#include "label/Font.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace e2d {

// One character of a ".fnt" file.
struct _BMFontDef {
    unsigned int charID = 0;
    // Pixels of the image, y downwards from its top.
    Rect rect;
    short xOffset = 0;
    short yOffset = 0;
    short xAdvance = 0;
};

struct _BMFontPadding {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct _FontDefHashElement;
struct _KerningHashElement;

class BMFontConfiguration : public Ref {
public:
    // A new autoreleased configuration, or null when the file gives no character set.
    static BMFontConfiguration* create(const std::string& fntFile);
    // The same from bytes already read; fntFile only resolves the image name.
    static BMFontConfiguration* createWithData(const unsigned char* bytes, size_t size, const std::string& fntFile);

    BMFontConfiguration();
    virtual ~BMFontConfiguration();
    std::string getDescription() const;

    bool initWithFNTfile(const std::string& fntFile);

    // In the order the file lists them (walking order of the table).
    void forEachFontDef(const std::function<void(const _BMFontDef&)>& visit) const;
    size_t getFontDefCount() const;
    const _BMFontDef* findFontDef(unsigned int charID) const;
    bool hasKerningTable() const { return _kerningDictionary != nullptr; }
    // The amount of the pair key (first << 16) | (second & 0xFFFF), 0 when absent.
    int getKerningAmount(unsigned int pairKey) const;
    size_t getKerningCount() const;

    const std::set<unsigned int>* getCharacterSet() const { return _characterSet; }
    const std::string& getAtlasName() const { return _atlasName; }
    void setAtlasName(const std::string& atlasName) { _atlasName = atlasName; }
    int getCommonHeight() const { return _commonHeight; }
    const _BMFontPadding& getPadding() const { return _padding; }

    std::set<unsigned int>* parseConfigFile(const std::string& controlFile);
    std::set<unsigned int>* parseData(const unsigned char* bytes, size_t size, const std::string& controlFile);
    std::set<unsigned int>* parseBinaryConfigFile(const unsigned char* data, size_t size,
                                                  const std::string& controlFile);

    void purgeKerningDictionary();
    void purgeFontDefDictionary();

    _FontDefHashElement* _fontDefDictionary = nullptr;
    int _commonHeight = 0;
    _BMFontPadding _padding;
    std::string _atlasName;
    _KerningHashElement* _kerningDictionary = nullptr;
    std::set<unsigned int>* _characterSet = nullptr;

private:
    void parseTextLine(const std::string& line, const std::string& fntFile, std::set<unsigned int>* validChars);
    void parseImageFileName(const std::string& line, const std::string& fntFile);
    void parseInfoArguments(const std::string& line);
    void parseCommonArguments(const std::string& line);
    void parseCharacterDefinition(const std::string& line, _BMFontDef* characterDefinition);
    void parseKerningEntry(const std::string& line);
    void addFontDef(const _BMFontDef& definition, std::set<unsigned int>* validChars);
    void addKerning(unsigned int first, unsigned int second, int amount);
};

// The cached configuration of a ".fnt" name (loading and caching it first), or null.
BMFontConfiguration* FNTConfigLoadFile(const std::string& fntFile);

class FontFNT : public Font {
public:
    // imageOffset in pixels; null when the file or its image cannot be used.
    static FontFNT* create(const std::string& fntFilePath, const Vec2& imageOffset = Vec2::ZERO);
    // Empties the process-wide cache of parsed configurations.
    static void purgeCachedData();
    // Configurations in the process-wide cache.
    static size_t cachedConfigurationCount();

    virtual ~FontFNT();
    FontAtlas* createFontAtlas() override;
    int* getHorizontalKerningForTextUTF16(const std::u16string& text, int& outNumLetters) const override;
    int getHorizontalKerningForChars(unsigned short firstChar, unsigned short secondChar) const;

    const BMFontConfiguration* getConfiguration() const { return _configuration; }
    const Vec2& getImageOffset() const { return _imageOffset; }

protected:
    FontFNT(BMFontConfiguration* theContfig, const Vec2& imageOffset);

    BMFontConfiguration* _configuration;
    Vec2 _imageOffset;
};

} // namespace e2d
