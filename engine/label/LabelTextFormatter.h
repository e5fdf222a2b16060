#pragma once
// Places the letters of an atlas label: pen, offsets, advances and kerning per character,
// vertical placement in a fixed box, wrapping at the maximum line width, and the horizontal
// shift of centred and right-aligned lines. Works on the label's own fields.
namespace e2d {

class Label;

class LabelTextFormatter {
public:
    // False (letter count 0) for an empty text.
    static bool createStringSprites(Label* label);
    // Inserts line breaks into the laid-out text, then recounts lines and kerning.
    static bool multilineText(Label* label);
    static bool alignText(Label* label);
};

} // namespace e2d
