// Fonts as the game draws with them. The first byte chooses: even, the rest is a font file
// held in memory, whose glyphs are rendered into an atlas (plain, outlined or as distance
// fields) with their kerning; odd, the rest is a text drawn with the system's fonts (its
// family, size, box, alignment and outline taken from the next bytes), as a label's texture.
#include "2d/FontDefinition.h"
#include "FuzzEngine.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "label/FontAtlas.h"
#include "label/FontFreeType.h"
#include "platform/Device.h"

#include <cstdio>
#include <string>

namespace {

// Latin, kerning pairs, a ligature's letters, Chinese and an unpaired surrogate.
const std::u16string kGlyphs = std::u16string(u"AVAWTo fi.,!? 0123 \u4E2D\u6587\uFF01") + char16_t(0xD800);

void renderFace(const uint8_t* data, size_t size, uint8_t mode)
{
    const std::string path = e2dfuzz::scratchFolder() + "/face.ttf";
    if (!e2dfuzz::writeInput(path, data, size))
        return;
    const int pointSize = 6 + mode % 41;
    const bool distanceField = (mode & 0x40) != 0;
    const int outline = (mode & 0x80) ? 2 : 0;
    if (e2d::FontFreeType* font = e2d::FontFreeType::create(
            path, pointSize, e2d::GlyphCollection::DYNAMIC, nullptr, distanceField, outline)) {
        int letters = 0;
        delete[] font->getHorizontalKerningForTextUTF16(kGlyphs, letters);
        e2d::FontAtlas* atlas = font->createFontAtlas(); // takes the font over
        atlas->prepareLetterDefinitions(kGlyphs);
        atlas->release();
    }
    std::remove(path.c_str());
}

void drawText(const uint8_t* data, size_t size)
{
    if (size < 6)
        return;
    static const char* const kFamilies[] = {"", "DejaVu Sans", "fonts/Marker Felt.ttf", "monospace", "no such font"};
    e2d::FontDefinition def;
    def._fontName = kFamilies[data[0] % 5];
    def._fontSize = data[1] % 80; // 0 is refused
    def._dimensions = e2d::Size(data[2] * 8.0f, data[3] * 4.0f);
    def._stroke._strokeEnabled = (data[4] & 0x80) != 0;
    def._stroke._strokeSize = (data[4] & 0x7F) / 8.0f;
    static const e2d::Device::TextAlign kAligns[] = {e2d::Device::TextAlign::CENTER, e2d::Device::TextAlign::TOP_LEFT,
        e2d::Device::TextAlign::RIGHT, e2d::Device::TextAlign::BOTTOM};
    const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);
    int width = 0, height = 0;
    bool premultiplied = false;
    e2d::Device::getTextureDataForText(text.c_str(), def, kAligns[data[5] % 4], width, height, premultiplied);
}

} // namespace

E2D_FUZZ_TARGET(fonts)
{
    if (size < 2 || !e2dfuzz::engineReady() || e2dfuzz::scratchFolder().empty())
        return 0;
    if (data[0] & 1)
        drawText(data + 1, size - 1);
    else
        renderFace(data + 2, size - 2, data[1]);
    e2dfuzz::drainPool();
    return 0;
}
