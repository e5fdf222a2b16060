/*
 * Turns described pictures, sprite sheets, fonts and sounds into files on disk, and packs bytes
 * into an encrypted form. Drawing, glyph rendering and sound synthesis are called from elsewhere;
 * the code here lays out the results, encodes them and reports failures on stderr with a false
 * return. Sheets and fonts work in two passes: positions are computed first, because they decide
 * the texture's size, and the pixels are painted afterwards by the same index. Picture writers can
 * also record what was drawn in a map the caller owns, keyed by entry name. Output folders are
 * made on the way, just before a file is opened.
 */
#include "Writers.h"

#include <jpeglib.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Looks.h"
#include "PlaceholderWriter.h"
#include "Sounds.h"
#include "base/Xxtea.h"

namespace pack {
namespace {

constexpr int kSheetGap = 2;
constexpr int kSheetRowWidth = 1024;

// The smallest power of two not below `v`: 600 gives 1024, 1024 stays 1024, and 0 or 1 gives 1, so
// an empty layout still has a 1 by 1 texture.
int nextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// The size test comes first because the subtraction would wrap for a text shorter than the tail.
// The match is case-sensitive, so ".JPG" does not end with ".jpg".
bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Works character by character into a new string, so the "&" of an entity just written is not
// escaped a second time.
std::string xmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A JPEG holds no transparency: what the drawing leaves clear shows `backdrop`, never black.
bool writeJpeg(const Canvas& canvas, const Rgba& backdrop, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "pack: cannot write %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(canvas.width());
    info.image_height = static_cast<JDIMENSION>(canvas.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before this call; the quality
    // comes after it, because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(canvas.width()) * 3);
    for (int y = 0; y < canvas.height(); ++y) {
        const uint8_t* src = canvas.pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(canvas.width()) * 4;
        for (int x = 0; x < canvas.width(); ++x) {
            // Blends the pixel over the backdrop by its alpha. A channel of 200 at alpha 128 over
            // a backdrop of 50 gives (200 * 128 + 50 * 127) / 255 = 125; alpha 0 gives the
            // backdrop exactly and alpha 255 the drawing.
            const unsigned a = src[x * 4 + 3];
            const unsigned under[3] = {backdrop.r, backdrop.g, backdrop.b};
            for (int k = 0; k < 3; ++k)
                row[static_cast<size_t>(x * 3 + k)] =
                    static_cast<JSAMPLE>((src[x * 4 + k] * a + under[k] * (255 - a)) / 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The last buffered bytes may reach the disk only when the file closes, so the result of
    // fclose decides the answer.
    return std::fclose(file) == 0;
}

// A path without a folder part needs nothing made and succeeds. The result rests on `ec` and not
// on what create_directories returns, since that is false for a folder that already exists.
bool ensureParent(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) std::fprintf(stderr, "pack: cannot make the folder %s\n", parent.c_str());
    return !ec;
}

// A placeholder rather than a drawing: the bare shape an entry without a look or a caption
// gets (one colour, shaded at most), or a look that came out in one colour. A dim ("overlay") is
// a colour layer in picture form; a picture under 24 pixels across (a dot, a marker, a line) is
// too small to hold a drawing; a clear one (a holder giving a panel its size) shows nothing.
bool isFlat(const ImageSpec& spec, const Canvas& canvas)
{
    // The shorter side counts: a 300 by 20 picture is never flat, while one of 24 by 24 is judged
    // by the next test.
    if (spec.look == "overlay" || std::min(spec.width, spec.height) < 24)
        return false;
    return (spec.look.empty() && spec.caption.empty() && !isClear(canvas)) || isFlat(canvas);
}

}  // namespace

bool writePng(const Canvas& canvas, const std::string& path)
{
    // One PNG encoder for every build-time writer: the skeleton writer's.
    skelwriter::Picture picture;
    // The encoder takes plain rows of four bytes a pixel, the same layout writeJpeg walks through,
    // so width, height and pixels must come from the same canvas.
    picture.width = canvas.width();
    picture.height = canvas.height();
    picture.rgba = canvas.pixels();
    std::string error;
    if (!skelwriter::writePng(path, picture, &error)) {
        std::fprintf(stderr, "pack: %s\n", error.c_str());
        return false;
    }
    return true;
}

Canvas drawImage(const ImageSpec& spec, TextPainter& words) { return drawLook(spec, words); }

bool isJpeg(const std::string& name) { return endsWith(name, ".jpg") || endsWith(name, ".jpeg"); }

// An entry that sets no colour gets one derived from its name, so a JPEG always has a backdrop to
// blend with.
Rgba jpegBackdrop(const ImageSpec& spec) { return spec.hasColour ? spec.colour : colourForName(spec.name); }

PictureWords pictureWords(const ImageSpec& spec, const Canvas& drawn)
{
    // The values are matched to the fields of PictureWords by position, so reordering that struct
    // means reordering this list too.
    return {drawn.width(), drawn.height(), drawn.wordBoxes(), isFlat(spec, drawn), spec.plain, spec.family};
}

bool writeImage(const ImageSpec& spec, TextPainter& painter, const std::string& path, DrawnPictures* drawn)
{
    if (!ensureParent(path)) return false;
    const Canvas canvas = drawImage(spec, painter);
    // Recorded before the file is written, so the map has the entry even when the write fails. A
    // later picture of the same name replaces the earlier record. The format below follows the
    // entry's name, not `path`.
    if (drawn)
        (*drawn)[spec.name] = pictureWords(spec, canvas);
    return isJpeg(spec.name) ? writeJpeg(canvas, jpegBackdrop(spec), path) : writePng(canvas, path);
}

std::vector<FramePlace> layoutSheet(const SheetSpec& sheet, int& textureWidth, int& textureHeight)
{
    std::vector<FramePlace> places;
    int x = 0, y = 0, rowHeight = 0, widest = 0;
    for (const ImageSpec& f : sheet.frames) {
        // Starts a new row when the frame would cross the limit. With widths 600 and 500, x stands
        // at 602 after the first and 602 + 500 exceeds 1024, so the second goes to x 0, two pixels
        // below the first row. The test for x > 0 lets a frame wider than the limit have a row of
        // its own instead of leaving an empty one.
        if (x > 0 && x + f.width > kSheetRowWidth) {
            x = 0;
            y += rowHeight + kSheetGap;
            rowHeight = 0;
        }
        places.push_back({f.name, x, y, f.width, f.height});
        x += f.width + kSheetGap;
        rowHeight = std::max(rowHeight, f.height);
        // x already includes the gap after the frame; it is taken off so that a row of exactly
        // 1024 pixels does not double the texture's width.
        widest = std::max(widest, x - kSheetGap);
    }
    textureWidth = nextPowerOfTwo(widest);
    textureHeight = nextPowerOfTwo(y + rowHeight);
    return places;
}

namespace {

// The readers take the texture's name relative to the list's folder.
std::string textureFromList(const SheetSpec& sheet)
{
    // For the list "ui/icons.plist" the texture "ui/icons.png" becomes "icons.png". A texture
    // outside the list's folder keeps its name unchanged.
    const size_t slash = sheet.name.find_last_of('/');
    if (slash == std::string::npos)
        return sheet.texture;
    const std::string folder = sheet.name.substr(0, slash + 1);
    if (sheet.texture.compare(0, folder.size(), folder) == 0)
        return sheet.texture.substr(folder.size());
    return sheet.texture;
}

} // namespace

std::string sheetPropertyList(const SheetSpec& sheet, const std::vector<FramePlace>& places, int textureWidth,
                              int textureHeight)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        << "  <key>frames</key>\n  <dict>\n";
    // Frames are placed whole and upright, so the offset is zero, nothing is rotated and the
    // source size repeats the frame's size. Trimming or turning frames in layoutSheet would mean
    // writing real values here.
    for (const FramePlace& p : places) {
        out << "    <key>" << xmlEscape(p.name) << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << p.x << "," << p.y << "},{" << p.width << "," << p.height
            << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceColorRect</key><string>{{0,0},{" << p.width << "," << p.height << "}}</string>\n"
            << "      <key>sourceSize</key><string>{" << p.width << "," << p.height << "}</string>\n"
            << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>size</key><string>{" << textureWidth << "," << textureHeight << "}</string>\n"
        << "    <key>textureFileName</key><string>" << xmlEscape(textureFromList(sheet)) << "</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

bool writeSheet(const SheetSpec& sheet, TextPainter& painter, const std::string& folder, DrawnPictures* drawn)
{
    int tw = 0, th = 0;
    const std::vector<FramePlace> places = layoutSheet(sheet, tw, th);
    Canvas texture(tw, th);
    // layoutSheet returns one place for each frame in the same order, which is why one index
    // serves both lists.
    for (size_t i = 0; i < places.size(); ++i) {
        const Canvas frame = drawImage(sheet.frames[i], painter);
        if (drawn)
            (*drawn)[sheet.frames[i].name] = pictureWords(sheet.frames[i], frame);
        texture.paste(frame, places[i].x, places[i].y);
    }
    const std::string plist = sheetPropertyList(sheet, places, tw, th);
    const std::string plistPath = folder + "/" + sheet.name, texturePath = folder + "/" + sheet.texture;
    // The texture may lie in another folder than the list, so both parents are made. The chain
    // stops at the first failure, and the list is written before the texture.
    return ensureParent(plistPath) && ensureParent(texturePath) &&
           writeFile(plistPath, std::vector<uint8_t>(plist.begin(), plist.end())) && writePng(texture, texturePath);
}

bool writeFont(const FontSpec& font, TextPainter& painter, const std::string& folder)
{
    std::vector<uint32_t> codes = decodeUtf8(font.characters);
    // Every font can write a space: a label's text may hold one whatever the font was made for.
    codes.push_back(' ');
    // std::unique removes only neighbouring repeats, so the codes are sorted first: "aba" with the
    // added space ends as space, a, b.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::vector<Glyph> glyphs;
    for (uint32_t c : codes) {
        Glyph g;
        if (painter.glyph(c, font.size, g)) {
            glyphs.push_back(std::move(g));
        } else {
            std::fprintf(stderr, "pack: %s: the font %s has no glyph U+%04X; left out\n", font.name.c_str(),
                         painter.fontPath().c_str(), c);
        }
    }
    int ascender = 0, descender = 0;
    painter.metrics(font.size, ascender, descender);
    // Sizes up to 16 use a page 256 wide, since 16 * 16 is not above 256; from 17 on it is 512.
    const int pageWidth = font.size * 16 > 256 ? 512 : 256;
    int x = 1, y = 1, rowHeight = 0;
    // Only positions are found in this loop, because the page cannot be created before its height
    // is known. A pixel is kept free at the page's edge and two between glyphs, so that smooth
    // scaling does not pick up a neighbour.
    struct Place { int x, y; };
    std::vector<Place> places;
    for (const Glyph& g : glyphs) {
        if (x + g.width + 1 > pageWidth) {
            x = 1;
            y += rowHeight + 2;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += g.width + 2;
        rowHeight = std::max(rowHeight, g.height);
    }
    const int pageHeight = nextPowerOfTwo(y + rowHeight + 1);
    Canvas page(pageWidth, pageHeight);
    const std::string pageName = font.name.substr(0, font.name.rfind('.')) + ".png";
    // The page file is named relative to the ".fnt": only its last path part.
    const std::string pageFile = pageName.substr(pageName.rfind('/') == std::string::npos ? 0 : pageName.rfind('/') + 1);

    std::ostringstream fnt;
    fnt << "info face=\"placeholder\" size=" << font.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n"
        << "common lineHeight=" << ascender + descender << " base=" << ascender << " scaleW=" << pageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageFile << "\"\n"
        << "chars count=" << glyphs.size() << "\n";
    // Paints each glyph and writes its line from the same place, so text and picture agree.
    // yoffset counts down from the top of the line: with an ascender of 20 and a glyph top of 15
    // it is 5.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        page.blendMask(places[i].x, places[i].y, g.width, g.height, g.width, g.coverage.data(), font.colour);
        fnt << "char id=" << g.code << " x=" << places[i].x << " y=" << places[i].y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.left << " yoffset=" << ascender - g.top
            << " xadvance=" << g.advance << " page=0 chnl=15\n";
    }
    const std::string text = fnt.str();
    const std::string fntPath = folder + "/" + font.name, pagePath = folder + "/" + pageName;
    // The page's name is the font's with another extension, so both share the folder made here.
    return ensureParent(fntPath) && writeFile(fntPath, std::vector<uint8_t>(text.begin(), text.end())) &&
           writePng(page, pagePath);
}

bool writeSound(const SoundSpec& spec, const std::string& path)
{
    if (!ensureParent(path)) return false;
    SF_INFO info{};
    info.samplerate = spec.rate;
    info.channels = spec.channels;
    if (endsWith(spec.name, ".mp3")) info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    else if (endsWith(spec.name, ".wav")) info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    else if (endsWith(spec.name, ".caf")) info.format = SF_FORMAT_CAF | SF_FORMAT_PCM_16;
    else if (endsWith(spec.name, ".ogg")) info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    // An extension outside the list leaves the format at 0. The library is asked as well, because
    // its encoders and the allowed rates and channels differ between builds.
    if (info.format == 0 || !sf_format_check(&info)) {
        std::fprintf(stderr, "pack: %s: this sound library cannot write that format\n", spec.name.c_str());
        return false;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "pack: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    const std::vector<float> mono = synthesize(spec);
    const sf_count_t frames = static_cast<sf_count_t>(mono.size());
    // The synthesized sound has one channel; each sample is repeated for every channel,
    // interleaved. In stereo, {a, b} becomes {a, a, b, b}.
    std::vector<float> samples(mono.size() * static_cast<size_t>(spec.channels));
    for (size_t i = 0; i < mono.size(); ++i)
        for (int c = 0; c < spec.channels; ++c)
            samples[i * static_cast<size_t>(spec.channels) + static_cast<size_t>(c)] = mono[i];
    // Counts frames, not single samples, so the result is compared with the mono length. Closing
    // can still fail while an encoder writes its end, hence the second check.
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    const int closed = sf_close(file);
    if (written != frames || closed != 0) {
        std::fprintf(stderr, "pack: writing %s failed\n", path.c_str());
        return false;
    }
    return true;
}

std::vector<uint8_t> sealResource(const std::vector<uint8_t>& plain, const std::string& key)
{
    // The decoder needs two words and a length that fills the last data word.
    if (plain.empty() || plain.size() > 0xFFFFFFF0u) return {};
    const uint32_t m = static_cast<uint32_t>(plain.size());
    // Rounds the bytes up to whole words and adds one for the length. Five bytes take two data
    // words and the length word, 6 + 12 = 18 bytes of output with the tag; one byte gives two
    // words, the least the cipher works on.
    const size_t n = (plain.size() + 3) / 4 + 1;  // the data words and the length word
    std::vector<uint32_t> v(n, 0);
    // Bytes fill each word from the low end, and the unused bytes of the last word stay zero. The
    // length word, encrypted with the rest, tells where the real data ends.
    for (size_t i = 0; i < plain.size(); ++i) v[i / 4] |= uint32_t(plain[i]) << (8 * (i % 4));
    v[n - 1] = m;
    unsigned char keyBytes[16] = {};
    // Only the first 8 bytes of the key count; the upper half of the 16-byte cipher key stays
    // zero.
    for (size_t i = 0; i < 8 && i < key.size(); ++i) keyBytes[i] = static_cast<unsigned char>(key[i]);
    uint32_t k[4];
    for (int i = 0; i < 4; ++i) k[i] = e2d::xxtea::loadLE32(keyBytes + 4 * i);
    e2d::xxtea::encryptWords(v.data(), n, k);
    // After the six tag letters come raw little-endian words, not base64 text.
    std::vector<uint8_t> out = {'B', 'A', 'S', 'E', '6', '4'};
    out.resize(6 + 4 * n);
    for (size_t i = 0; i < n; ++i) e2d::xxtea::storeLE32(out.data() + 6 + 4 * i, v[i]);
    return out;
}

bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "pack: cannot read %s\n", path.c_str());
        return false;
    }
    // Replaces what `out` held; an empty file succeeds with an empty vector.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (!ensureParent(path)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check so that an error while flushing the last bytes shows in the stream's
    // state. A failed open ends in the same check.
    out.close();
    if (!out) std::fprintf(stderr, "pack: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace pack
