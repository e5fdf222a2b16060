#pragma once
// The pictures of the pack drawn by what they show: buttons and words, panels, icons and
// symbols, figures, projectiles, effects and painted places.
#include <string>

#include "Creatures.h"
#include "Manifest.h"
#include "Paint.h"
#include "TextPainter.h"

namespace pack {

// The whole picture of a described image; `words` draws its caption.
Canvas drawLook(const ImageSpec& spec, TextPainter& words);

// The families behind drawLook, each in its own file; each returns false for a look it does
// not know.
bool drawInterface(Canvas& canvas, const ImageSpec& spec, const Rgba& colour, TextPainter& words);
bool drawFigure(Canvas& canvas, const ImageSpec& spec, const Rgba& colour);
bool drawEffect(Canvas& canvas, const ImageSpec& spec, const Rgba& colour);
bool drawPlace(Canvas& canvas, const ImageSpec& spec, const Rgba& colour, TextPainter& words);

// A white pictogram (missile, snowflake, bolt, …) of `size` pixels centred at (cx, cy); false
// for a name it does not know.
bool drawSymbol(Canvas& canvas, const std::string& name, float cx, float cy, float size, const Rgba& ink);
// One of forty face masks, by number, filling the box.
void drawFaceMask(Canvas& canvas, int number, float x, float y, float w, float h);
// The caption in the box: white (or `fill`) letters with a dark outline.
void drawCaption(
    Canvas& canvas, TextPainter& words, const std::string& text, int x, int y, int w, int h, const Rgba& fill);

} // namespace pack
