/*
 * Turns a picture's spec into a painted canvas. drawLook picks the colour, then either paints a
 * plain shape with an optional caption, when no look is named, or offers the look to four painters
 * in turn and falls back to the plain shape when none takes it. Captions drawn here go through
 * drawCaption, which bounds their size and outline by the height of their box.
 */
#include "Looks.h"

#include <algorithm>
#include <cmath>

namespace pack {
namespace {

// Captions read best at most this size, whatever the picture's height.
constexpr int kCaptionMax = 44;

void plainShape(Canvas& canvas, const ImageSpec& spec, const Rgba& colour)
{
    const float w = static_cast<float>(spec.width), h = static_cast<float>(spec.height);
    // The rim grows with the shorter side but stays between 1 and 4 pixels: 48 by 48 gives 2,
    // while 240 by 120 would give 5 and is held to 4.
    const float edge = std::clamp(std::min(w, h) / 24.0f, 1.0f, 4.0f);
    switch (spec.shape) {
    case Shape::Rect:
        if (colour.a < 255 || w >= 1000) {
            // Dimming masks and full-screen fills stay even.
            canvas.fill(colour);
        } else {
            // The dark rectangle must go down first: the gradient one, inset by the rim's width,
            // then leaves only its border in view.
            paint(canvas, Region::roundRect(0, 0, w, h, 0), Brush::plain(darker(colour, 0.55f)));
            paint(canvas, Region::roundRect(edge, edge, w - 2 * edge, h - 2 * edge, 0),
                Brush::vertical(lighter(colour, 0.12f), darker(colour, 0.1f), 0, h));
        }
        break;
    case Shape::Round:
        paintSolid(canvas, Region::roundRect(edge, edge, w - 2 * edge, h - 2 * edge, std::min(w, h) / 4), colour, edge);
        break;
    case Shape::Circle:
        paintSolid(canvas, Region::ellipse(w / 2, h / 2, w / 2 - edge, h / 2 - edge), colour, edge);
        break;
    }
}

} // namespace

// drawLook does not consult this list, so a name added here still needs a painter that accepts it,
// or it comes out as a plain shape.
const std::vector<std::string>& lookNames()
{
    static const std::vector<std::string> names = {// words and controls
        "button", "word", "panel", "list-panel", "page", "close", "arrow-left", "arrow-right", "star", "star-empty",
        "star-row", "tab", "tab-chosen", "lock", "plus", "pause", "speed", "question", "tick", "tag", "hand",
        "hand-pointer", "chest", "bar", "slot", "locked",
        // icons
        "gold", "diamond", "strength", "mask", "mask-gray", "mask-lock", "mask-face", "mask-glow", "hair",
        "icon-missile", "icon-stone", "icon-ice", "icon-fire", "icon-bolt", "icon-mine", "icon-shield", "icon-auto",
        "icon-fury", "icon-arrow", "icon-tree", "icon-chick", "icon-heal", "icon-ghost", "icon-god", "icon-poison",
        "icon-fear", "icon-robot", "icon-sting", "icon-speed", "icon-gold", "icon-diamond", "icon-strength",
        "icon-skull", "icon-target",
        // figures and projectiles
        "hero", "monster", "humanoid", "crawler", "wizard", "boss", "boat", "plane", "chick", "dragon", "ball",
        "ice-ball", "stone", "missile", "bomb", "mine", "flame", "arrow-shot", "beam", "snowball", "ice-block", "rock",
        "bubble", "tree", "shadow",
        // effects
        "burst", "ice-burst", "smoke", "sparkle", "ring", "glow", "splash", "lightning", "dust", "coins", "reticle",
        // places
        "backdrop", "map-volcano", "map-grass", "map-demo", "map-shore", "map-ice", "levelmap", "comic", "picture",
        "overlay"};
    return names;
}

void drawCaption(
    Canvas& canvas, TextPainter& words, const std::string& text, int x, int y, int w, int h, const Rgba& fill)
{
    // Below 8 pixels nothing is written; at 8 the size limit is still 6.
    if (text.empty() || w < 8 || h < 8)
        return;
    // A box 40 high gets an outline of 2 and text up to 30; one 80 high reaches both caps, 3 and
    // 44.
    const int outline = std::clamp(h / 16, 1, 3);
    const int maxSize = std::min(kCaptionMax, h * 3 / 4);
    // If the outlined caption returns false, the same text is tried again without an outline.
    if (!words.caption(canvas, text, x, y, w, h, maxSize, fill, Rgba{30, 20, 10, 230}, outline))
        words.caption(canvas, text, x, y, w, h, maxSize, fill, Rgba{30, 20, 10, 230}, 0);
}

Canvas drawLook(const ImageSpec& spec, TextPainter& words)
{
    Canvas canvas(spec.width, spec.height);
    const Rgba colour = spec.hasColour ? spec.colour : colourForName(spec.name);
    if (spec.look.empty()) {
        plainShape(canvas, spec, colour);
        if (!spec.caption.empty()) {
            // A 120 by 80 picture keeps 10 pixels free on each side, leaving the caption 100 by
            // 60.
            const int padX = spec.width / 12, padY = spec.height / 8;
            drawCaption(canvas, words, spec.caption, padX, padY, spec.width - 2 * padX, spec.height - 2 * padY,
                Rgba{255, 255, 255, 255});
        }
        return canvas;
    }
    // The first painter to return true ends the chain, so order decides who draws a look that two
    // would accept.
    if (drawInterface(canvas, spec, colour, words) || drawFigure(canvas, spec, colour) ||
        drawEffect(canvas, spec, colour) || drawPlace(canvas, spec, colour, words))
        return canvas;
    plainShape(canvas, spec, colour);
    return canvas;
}

} // namespace pack
