#pragma once
// The file writers of the resource pack: drawn images, sprite sheets with their
// property lists, bitmap fonts, sounds and sealed (encrypted) copies.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Manifest.h"
#include "TextPainter.h"

namespace pack {

// Writes the canvas as an 8-bit RGBA PNG. False (with a message on stderr) on failure.
bool writePng(const Canvas& canvas, const std::string& path);

// The described picture at its size; `words` draws its caption.
Canvas drawImage(const ImageSpec& spec, TextPainter& words);
// A JPEG picture, and the colour its clear parts are written in: the entry's own.
bool isJpeg(const std::string& name);
Rgba jpegBackdrop(const ImageSpec& spec);
// What the scenes' layout checks need of a drawn picture: its size, where its words lie, and
// whether it is one flat colour, with why when its entry declares it plain on purpose, and the
// numbered name of its entry, whose pictures the game shows in its place by number.
struct PictureWords {
    int width = 0, height = 0;
    std::vector<WordBox> words;
    bool flat = false;
    std::string plain;
    std::string family;
};
using DrawnPictures = std::map<std::string, PictureWords>;
// What the layout checks learn of the picture drawn for the entry.
PictureWords pictureWords(const ImageSpec& spec, const Canvas& drawn);
// Writes the picture; `drawn`, when given, learns its size and words under its name.
bool writeImage(const ImageSpec& spec, TextPainter& words, const std::string& path, DrawnPictures* drawn = nullptr);

// Where each frame sits in a sheet's texture.
struct FramePlace {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};
// Rows left to right, top to bottom, 2 pixels apart; the texture's sides are powers of two.
std::vector<FramePlace> layoutSheet(const SheetSpec& sheet, int& textureWidth, int& textureHeight);
// The sheet's property list (frames with rectangle, offset, rotation and source size).
std::string sheetPropertyList(const SheetSpec& sheet, const std::vector<FramePlace>& places, int textureWidth,
                              int textureHeight);
bool writeSheet(const SheetSpec& sheet, TextPainter& words, const std::string& folder, DrawnPictures* drawn = nullptr);

// The ".fnt" text and its page image.
bool writeFont(const FontSpec& font, TextPainter& painter, const std::string& folder);

// The sound in the format the name's extension says.
bool writeSound(const SoundSpec& spec, const std::string& path);

// The resource tag followed by the cipher text of `plain` under the 8-byte key (shorter
// keys are zero-padded), in the form the engine's resource decoder reads. Empty for an
// empty input, which that form cannot hold.
std::vector<uint8_t> sealResource(const std::vector<uint8_t>& plain, const std::string& key);

bool readFile(const std::string& path, std::vector<uint8_t>& out);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace pack
