/*
 * Reads bitmap font descriptions, as text or in the binary "BMF" form, and builds one-page atlases
 * from them. FNTConfigLoadFile parses a file once and shares the resulting configuration, which
 * holds glyphs and kerning pairs in two uthash tables. FontFNT retains that configuration, answers
 * kerning queries from it and copies its glyphs into a FontAtlas. Rectangles stay in image pixels
 * until createFontAtlas divides them by the content scale factor.
 */
#include "label/FontFNT.h"

#include <uthash.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "2d/Director.h"
#include "base/Data.h"
#include "base/Log.h"
#include "base/Map.h"
#include "label/FontAtlas.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace e2d {

// One glyph in the uthash table, keyed by a copy of its character id. The table links elements
// through hh, so an element must be removed from the table before it is deleted.
struct _FontDefHashElement {
    unsigned int key;
    _BMFontDef fontDef;
    UT_hash_handle hh;
};

// The kerning amount of one ordered character pair, under the key made by pairKey.
struct _KerningHashElement {
    unsigned int key;
    int amount;
    UT_hash_handle hh;
};

namespace {

// Created by the first load and null again after purgeCachedData, so its users check it or create
// it first.
Map<std::string, BMFontConfiguration*>* s_configurations = nullptr;

TextureCache* fntTextureCache() { return Director::getInstance()->getTextureCache(); }

// The first character takes the high 16 bits and the second the low 16, so the order of a pair
// matters. 'A' (65) before 'V' (86) gives 65 * 65536 + 86 = 4259926.
unsigned int pairKey(unsigned int first, unsigned int second) { return (first << 16) | (second & 0xffff); }

// The text after "key=" up to the next space or the end of the line; false without the key.
bool valueOf(const std::string& line, const char* key, std::string& value)
{
    // The "=" is part of the search so that "x" does not match inside "xoffset=12".
    const std::string pattern = std::string(key) + "=";
    const size_t start = line.find(pattern);
    if (start == std::string::npos) return false;
    const size_t from = start + pattern.size();
    const size_t end = line.find(' ', from);
    value = line.substr(from, end == std::string::npos ? std::string::npos : end - from);
    return true;
}

// scanf-like reads of the start of a text: false (field unchanged) when nothing fits.
bool scanInteger(const char* text, long long& out, const char** end = nullptr)
{
    errno = 0;
    char* stop = nullptr;
    const long long value = std::strtoll(text, &stop, 10);
    // No digits were consumed. Text after the digits is no error: the number simply ends there,
    // and the padding list relies on getting that position through end.
    if (stop == text) return false;
    out = value;
    if (end) *end = stop;
    return true;
}

// A missing or unreadable value leaves the field as it was, so the defaults of the target survive
// incomplete lines.
template <typename T>
void scanField(const std::string& line, const char* key, T& field)
{
    std::string value;
    long long scanned = 0;
    if (valueOf(line, key, value) && scanInteger(value.c_str(), scanned)) field = static_cast<T>(scanned);
}

void scanUnsignedField(const std::string& line, const char* key, unsigned int& field)
{
    std::string value;
    if (!valueOf(line, key, value)) return;
    const char* text = value.c_str();
    char* stop = nullptr;
    // A minus sign is accepted and wraps around: "id=-1" becomes 4294967295 after the cast.
    const unsigned long long scanned = std::strtoull(text, &stop, 10);
    if (stop != text) field = static_cast<unsigned int>(scanned);
}

void scanFloatField(const std::string& line, const char* key, float& field)
{
    std::string value;
    if (!valueOf(line, key, value)) return;
    const char* text = value.c_str();
    char* stop = nullptr;
    const float scanned = std::strtof(text, &stop);
    if (stop != text) field = scanned;
}

// A line shorter than the prefix compares as different, so no length check is needed.
bool startsWith(const std::string& line, const char* prefix)
{
    return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// Binary files store numbers with the low byte first: the bytes 0x2C 0x01 read as 300. Reading
// byte by byte works at odd addresses and on any host byte order.
uint16_t readU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t readU32(const unsigned char* p)
{
    // Each byte is widened to unsigned before the shift, since a high byte of 128 or more shifted
    // by 24 would not fit a signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace

// ---- configuration ----

BMFontConfiguration* FNTConfigLoadFile(const std::string& fntFile)
{
    if (!s_configurations) s_configurations = new Map<std::string, BMFontConfiguration*>();
    BMFontConfiguration* configuration = s_configurations->at(fntFile);
    // Only successful loads are stored, so a file that failed is tried again on the next call. The
    // result is not handed over with a reference; FontFNT retains it in its constructor.
    if (!configuration) {
        configuration = BMFontConfiguration::create(fntFile);
        if (configuration) s_configurations->insert(fntFile, configuration);
    }
    return configuration;
}

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile)
{
    BMFontConfiguration* configuration = new BMFontConfiguration();
    if (configuration->initWithFNTfile(fntFile)) {
        configuration->autorelease();
        return configuration;
    }
    configuration->release();
    return nullptr;
}

// Parses data already in memory and bypasses the shared configurations. The file name serves to
// resolve the image path and to word the log message. Only null or empty data fails here; data
// without usable glyphs still gives a configuration, which createFontAtlas turns down later.
BMFontConfiguration* BMFontConfiguration::createWithData(const unsigned char* bytes, size_t size,
                                                         const std::string& fntFile)
{
    BMFontConfiguration* configuration = new BMFontConfiguration();
    configuration->_characterSet = configuration->parseData(bytes, size, fntFile);
    if (configuration->_characterSet) {
        configuration->autorelease();
        return configuration;
    }
    e2d::log("BMFontConfiguration: cannot read the font data of %s (%zu bytes)", fntFile.c_str(), size);
    configuration->release();
    return nullptr;
}

BMFontConfiguration::BMFontConfiguration() {}

BMFontConfiguration::~BMFontConfiguration()
{
    purgeFontDefDictionary();
    purgeKerningDictionary();
    delete _characterSet;
}

std::string BMFontConfiguration::getDescription() const
{
    char buffer[160];
    // A long image path is cut to fit the buffer.
    snprintf(buffer, sizeof(buffer), "<BMFontConfiguration = %p | Glyphs:%zu Kernings:%zu | Image = %s>",
             static_cast<const void*>(this), getFontDefCount(), getKerningCount(), _atlasName.c_str());
    return buffer;
}

bool BMFontConfiguration::initWithFNTfile(const std::string& fntFile)
{
    _characterSet = parseConfigFile(fntFile);
    return _characterSet != nullptr;
}

void BMFontConfiguration::purgeKerningDictionary()
{
    _KerningHashElement* current = nullptr;
    _KerningHashElement* tmp = nullptr;
    // HASH_ITER saves the next element in tmp before the body runs, which is what allows the
    // current one to be deleted.
    HASH_ITER(hh, _kerningDictionary, current, tmp)
    {
        HASH_DEL(_kerningDictionary, current);
        delete current;
    }
    _kerningDictionary = nullptr;
}

void BMFontConfiguration::purgeFontDefDictionary()
{
    _FontDefHashElement* current = nullptr;
    _FontDefHashElement* tmp = nullptr;
    HASH_ITER(hh, _fontDefDictionary, current, tmp)
    {
        HASH_DEL(_fontDefDictionary, current);
        delete current;
    }
    _fontDefDictionary = nullptr;
}

// Follows the links uthash keeps in insertion order, so glyphs are visited in file order. The
// visitor must not add or purge glyphs while the walk runs.
void BMFontConfiguration::forEachFontDef(const std::function<void(const _BMFontDef&)>& visit) const
{
    for (const _FontDefHashElement* element = _fontDefDictionary; element;
         element = static_cast<const _FontDefHashElement*>(element->hh.next))
        visit(element->fontDef);
}

size_t BMFontConfiguration::getFontDefCount() const { return HASH_COUNT(_fontDefDictionary); }

size_t BMFontConfiguration::getKerningCount() const { return HASH_COUNT(_kerningDictionary); }

// The pointer leads into the table and is valid until the glyphs are purged or the configuration
// is destroyed.
const _BMFontDef* BMFontConfiguration::findFontDef(unsigned int charID) const
{
    _FontDefHashElement* found = nullptr;
    HASH_FIND(hh, _fontDefDictionary, &charID, sizeof(charID), found);
    return found ? &found->fontDef : nullptr;
}

// Expects a key from pairKey. A pair that is not listed gives 0, which means no adjustment.
int BMFontConfiguration::getKerningAmount(unsigned int key) const
{
    _KerningHashElement* found = nullptr;
    HASH_FIND(hh, _kerningDictionary, &key, sizeof(key), found);
    return found ? found->amount : 0;
}

void BMFontConfiguration::addFontDef(const _BMFontDef& definition, std::set<unsigned int>* validChars)
{
    _FontDefHashElement* element = new _FontDefHashElement();
    // The key must be set before HASH_ADD, which hashes its bytes, and must not change while the
    // element is in the table. The table's element stays allocated until purgeFontDefDictionary
    // deletes it.
    element->key = definition.charID;
    element->fontDef = definition;
    HASH_ADD(hh, _fontDefDictionary, key, sizeof(element->key), element);
    validChars->insert(definition.charID);
}

void BMFontConfiguration::addKerning(unsigned int first, unsigned int second, int amount)
{
    _KerningHashElement* element = new _KerningHashElement();
    element->key = pairKey(first, second);
    element->amount = amount;
    HASH_ADD(hh, _kerningDictionary, key, sizeof(element->key), element);
}

// The caller owns the returned set; initWithFNTfile stores it in _characterSet. The file data may
// go when this returns, because the parsers copy what they keep.
std::set<unsigned int>* BMFontConfiguration::parseConfigFile(const std::string& controlFile)
{
    FileUtils* files = FileUtils::getInstance();
    const Data data = files->getDataFromFile(files->fullPathForFilename(controlFile));
    if (data.isNull() || data.getSize() == 0) return nullptr;
    return parseData(data.getBytes(), static_cast<size_t>(data.getSize()), controlFile);
}

std::set<unsigned int>* BMFontConfiguration::parseData(const unsigned char* bytes, size_t size,
                                                       const std::string& controlFile)
{
    if (!bytes || size == 0) return nullptr;
    // The first three bytes choose the format; data that does not start with "BMF" is read as
    // text.
    if (size >= 3 && std::memcmp(bytes, "BMF", 3) == 0) return parseBinaryConfigFile(bytes, size, controlFile);

    std::set<unsigned int>* validChars = new std::set<unsigned int>();
    const char* text = reinterpret_cast<const char*>(bytes);
    size_t lineStart = 0;
    while (lineStart < size) {
        // The buffer need not end in a zero byte, so the search is bounded by the remaining size.
        // In "ab\ncd" the lines start at 0 and 3; the second has no newline, ends at 5, and the
        // next start of 6 stops the loop.
        const void* newline = std::memchr(text + lineStart, '\n', size - lineStart);
        const size_t lineEnd = newline ? static_cast<size_t>(static_cast<const char*>(newline) - text) : size;
        parseTextLine(std::string(text + lineStart, lineEnd - lineStart), controlFile, validChars);
        lineStart = lineEnd + 1;
    }
    return validChars;
}

// The prefix alone decides how a line is read, and other lines are ignored. "chars c" has to be
// tested before "char", or the count line would be added as a glyph. "kernings count" does not
// match "kerning first", so that count is skipped too.
void BMFontConfiguration::parseTextLine(const std::string& line, const std::string& fntFile,
                                        std::set<unsigned int>* validChars)
{
    if (startsWith(line, "info face")) {
        parseInfoArguments(line);
    } else if (startsWith(line, "common lineHeight")) {
        parseCommonArguments(line);
    } else if (startsWith(line, "page id")) {
        parseImageFileName(line, fntFile);
    } else if (startsWith(line, "chars c")) {
        // The character count: the characters themselves follow.
    } else if (startsWith(line, "char")) {
        _BMFontDef definition;
        parseCharacterDefinition(line, &definition);
        addFontDef(definition, validChars);
    } else if (startsWith(line, "kerning first")) {
        parseKerningEntry(line);
    }
}

// Takes the text between the first two quotes, so names with spaces work, which valueOf would cut.
// The name is resolved relative to the font file; a line without both quotes leaves the image name
// unchanged.
void BMFontConfiguration::parseImageFileName(const std::string& line, const std::string& fntFile)
{
    const size_t open = line.find('"');
    if (open == std::string::npos) return;
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return;
    const std::string fileName = line.substr(open + 1, close - open - 1);
    _atlasName = FileUtils::getInstance()->fullPathFromRelativeFile(fileName, fntFile);
}

void BMFontConfiguration::parseInfoArguments(const std::string& line)
{
    std::string value;
    if (!valueOf(line, "padding", value)) return;
    // Top, right, bottom, left; as many as can be read.
    int* fields[4] = {&_padding.top, &_padding.right, &_padding.bottom, &_padding.left};
    // Each pass reads one number and needs a comma to go on. "1,2" sets top to 1 and right to 2,
    // then stops at the end of the text with bottom and left unchanged.
    const char* cursor = value.c_str();
    for (int i = 0; i < 4; ++i) {
        long long scanned = 0;
        const char* end = nullptr;
        if (!scanInteger(cursor, scanned, &end)) return;
        *fields[i] = static_cast<int>(scanned);
        if (*end != ',') return;
        cursor = end + 1;
    }
}

void BMFontConfiguration::parseCommonArguments(const std::string& line)
{
    scanField(line, "lineHeight", _commonHeight);
}

// Position and size are in image pixels and may carry fractions; offsets and advance are read as
// whole numbers.
void BMFontConfiguration::parseCharacterDefinition(const std::string& line, _BMFontDef* characterDefinition)
{
    scanUnsignedField(line, "id", characterDefinition->charID);
    scanFloatField(line, "x", characterDefinition->rect.origin.x);
    scanFloatField(line, "y", characterDefinition->rect.origin.y);
    scanFloatField(line, "width", characterDefinition->rect.size.width);
    scanFloatField(line, "height", characterDefinition->rect.size.height);
    scanField(line, "xoffset", characterDefinition->xOffset);
    scanField(line, "yoffset", characterDefinition->yOffset);
    scanField(line, "xadvance", characterDefinition->xAdvance);
}

void BMFontConfiguration::parseKerningEntry(const std::string& line)
{
    // A part missing from the line counts as 0, so a pair without an amount behaves like an
    // unlisted one.
    int first = 0;
    int second = 0;
    int amount = 0;
    scanField(line, "first", first);
    scanField(line, "second", second);
    scanField(line, "amount", amount);
    addKerning(static_cast<unsigned int>(first), static_cast<unsigned int>(second), amount);
}

std::set<unsigned int>* BMFontConfiguration::parseBinaryConfigFile(const unsigned char* data, size_t size,
                                                                   const std::string& controlFile)
{
    std::set<unsigned int>* validChars = new std::set<unsigned int>();
    // Skips the three letters and the byte after them. Data of just three bytes leaves nothing to
    // read and gives an empty set.
    size_t remains = size >= 4 ? size - 4 : 0;
    const unsigned char* cursor = data + (size >= 4 ? 4 : size);

    while (remains > 0) {
        // A block starts with one byte of id and four bytes of size. Stopping here also keeps the
        // unsigned subtraction below from wrapping around.
        if (remains < 5) break;
        const unsigned char blockId = cursor[0];
        const uint32_t blockSize = readU32(cursor + 1);
        cursor += 5;
        remains -= 5;
        // A block that claims more bytes than are left ends the parse before it is touched; blocks
        // read earlier are kept.
        if (blockSize > remains) break;
        const unsigned char* block = cursor;

        switch (blockId) {
        case 1:
            // The padding sits in bytes 7 to 10, so the block needs at least 11.
            if (blockSize >= 11) {
                _padding.top = block[7];
                _padding.right = block[8];
                _padding.bottom = block[9];
                _padding.left = block[10];
            }
            break;
        case 2:
            if (blockSize >= 2) _commonHeight = readU16(block);
            break;
        case 3: {
            // The block holds names that each end in a zero byte, and the first one is used:
            // "a.png" followed by a zero has length 5. Without a zero the whole block is the name.
            const void* zero = std::memchr(block, 0, blockSize);
            const size_t length = zero ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - block) : blockSize;
            const std::string fileName(reinterpret_cast<const char*>(block), length);
            _atlasName = FileUtils::getInstance()->fullPathFromRelativeFile(fileName, controlFile);
            break;
        }
        case 4:
            // Glyph records are 20 bytes, and an incomplete one at the end is skipped: 45 bytes
            // give records at 0 and 20 and leave 5 unread.
            for (uint32_t i = 0; i + 20 <= blockSize; i += 20) {
                const unsigned char* record = block + i;
                _BMFontDef definition;
                definition.charID = readU32(record);
                definition.rect.origin.x = readU16(record + 4);
                definition.rect.origin.y = readU16(record + 6);
                definition.rect.size.width = readU16(record + 8);
                definition.rect.size.height = readU16(record + 10);
                // The cast to short restores the sign: 0xFFFE becomes -2, not 65534.
                definition.xOffset = static_cast<short>(readU16(record + 12));
                definition.yOffset = static_cast<short>(readU16(record + 14));
                definition.xAdvance = static_cast<short>(readU16(record + 16));
                addFontDef(definition, validChars);
            }
            break;
        case 5:
            // Kerning records are 10 bytes: two 4-byte character ids and a signed 2-byte amount.
            for (uint32_t i = 0; i + 10 <= blockSize; i += 10) {
                const unsigned char* record = block + i;
                addKerning(readU32(record), readU32(record + 4), static_cast<short>(readU16(record + 8)));
            }
            break;
        default:
            break;
        }
        // Moves on by the declared size, whatever the case above consumed, so unknown blocks and
        // leftover bytes are stepped over.
        cursor += blockSize;
        remains -= blockSize;
    }
    return validChars;
}

// ---- font ----

FontFNT* FontFNT::create(const std::string& fntFilePath, const Vec2& imageOffset)
{
    BMFontConfiguration* configuration = FNTConfigLoadFile(fntFilePath);
    if (!configuration) return nullptr;
    TextureCache* cache = fntTextureCache();
    // Loading the image here makes a font with an unusable image fail at once instead of in
    // createFontAtlas.
    if (!cache || !cache->addImage(configuration->getAtlasName())) return nullptr;

    // The offset arrives in pixels and is kept in points, ready to be added to U and V: (10, 20)
    // at scale 2 becomes (5, 10).
    FontFNT* font = new FontFNT(configuration, imageOffset / contentScaleFactor());
    font->autorelease();
    return font;
}

// Fonts that are still alive keep their configuration through the reference taken in their
// constructor. The next load starts a new map and parses its file again.
void FontFNT::purgeCachedData()
{
    if (!s_configurations) return;
    s_configurations->clear();
    delete s_configurations;
    s_configurations = nullptr;
}

size_t FontFNT::cachedConfigurationCount() { return s_configurations ? s_configurations->size() : 0; }

FontFNT::FontFNT(BMFontConfiguration* theContfig, const Vec2& imageOffset)
    : _configuration(theContfig), _imageOffset(imageOffset)
{
    _configuration->retain();
}

FontFNT::~FontFNT() { _configuration->release(); }

int FontFNT::getHorizontalKerningForChars(unsigned short firstChar, unsigned short secondChar) const
{
    if (!_configuration->hasKerningTable()) return 0;
    return _configuration->getKerningAmount(pairKey(firstChar, secondChar));
}

int* FontFNT::getHorizontalKerningForTextUTF16(const std::u16string& text, int& outNumLetters) const
{
    outNumLetters = static_cast<int>(text.length());
    if (!outNumLetters) return nullptr;
    int* sizes = new int[outNumLetters];
    // Entry c is the adjustment between letters c and c + 1, so the last letter gets 0. For "AVA"
    // the entries are the amounts for "AV" and "VA", then 0. The caller frees the array with
    // delete[].
    for (int c = 0; c < outNumLetters; ++c)
        sizes[c] = c < outNumLetters - 1 ? getHorizontalKerningForChars(text[c], text[c + 1]) : 0;
    return sizes;
}

FontAtlas* FontFNT::createFontAtlas()
{
    FontAtlas* atlas = new FontAtlas(*this);
    const std::set<unsigned int>* characters = _configuration->getCharacterSet();
    // Without glyphs or a line height no text could be laid out. The release drops the only
    // reference and so destroys the new atlas.
    if (_configuration->getFontDefCount() == 0 || !characters || characters->empty() ||
        _configuration->getCommonHeight() == 0) {
        atlas->release();
        return nullptr;
    }
    atlas->setCommonLineHeight(static_cast<float>(_configuration->getCommonHeight()));

    const float scale = contentScaleFactor();
    // Only the rectangle is divided by the scale; offsets and advance stay in font pixels. At
    // scale 2 a glyph at x 64 with xOffset 4 gets U 32 plus the image offset, and offsetX 4.
    _configuration->forEachFontDef([&](const _BMFontDef& fontDef) {
        FontLetterDefinition definition;
        definition.letterCharUTF16 = static_cast<unsigned short>(fontDef.charID);
        definition.U = fontDef.rect.origin.x / scale + _imageOffset.x;
        definition.V = fontDef.rect.origin.y / scale + _imageOffset.y;
        definition.width = fontDef.rect.size.width / scale;
        definition.height = fontDef.rect.size.height / scale;
        definition.offsetX = fontDef.xOffset;
        definition.offsetY = fontDef.yOffset;
        definition.textureID = 0;
        definition.validDefinition = true;
        definition.xAdvance = fontDef.xAdvance;
        definition.clipBottom = 0;
        atlas->addLetterDefinition(definition);
    });

    TextureCache* cache = fntTextureCache();
    Texture2D* texture = cache ? cache->addImage(_configuration->getAtlasName()) : nullptr;
    // The image may fail to load now even though create loaded it before. The atlas is then
    // dropped together with the definitions already added.
    if (!texture) {
        atlas->release();
        return nullptr;
    }
    atlas->addTexture(texture, 0);
    return atlas;
}

} // namespace e2d
