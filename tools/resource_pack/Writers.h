#pragma once
// The file writers of the resource pack: labelled images, sprite sheets with their
// property lists, bitmap fonts, tones and sealed (encrypted) copies.
#include <cstdint>
#include <string>
#include <vector>

#include "Manifest.h"
#include "TextPainter.h"

namespace pack {

// A plainly coloured shape of the described size with its name written across it.
Canvas drawImage(const ImageSpec& spec, TextPainter& painter);
bool writeImage(const ImageSpec& spec, TextPainter& painter, const std::string& path);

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
bool writeSheet(const SheetSpec& sheet, TextPainter& painter, const std::string& folder);

// The ".fnt" text and its page image.
bool writeFont(const FontSpec& font, TextPainter& painter, const std::string& folder);

// A short tone sequence in the format the name's extension says.
bool writeSound(const SoundSpec& spec, const std::string& path);

// The resource tag followed by the cipher text of `plain` under the 8-byte key (shorter
// keys are zero-padded), in the form the engine's resource decoder reads. Empty for an
// empty input, which that form cannot hold.
std::vector<uint8_t> sealResource(const std::vector<uint8_t>& plain, const std::string& key);

bool readFile(const std::string& path, std::vector<uint8_t>& out);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace pack
