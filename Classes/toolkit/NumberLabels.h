#pragma once
// The bitmap-font labels of short-lived numbers (a battle's damage numbers). A label its holder
// took out of the tree, which the store alone still holds, is handed out again for the same
// text and font: its letters are laid out and its buffers made already, so only what a number
// changes is set back.
#include <cstddef>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "label/LabelBMFont.h"

class NumberLabels {
public:
    // At most this many labels are kept that nothing shows.
    static constexpr std::size_t kKeptIdle = 48;

    // A label of the text in the font as LabelBMFont::create makes it (at the origin, scale 1,
    // opaque, white, visible); null when the font cannot be read. Numbers change no more than
    // those values while they are shown.
    e2d::LabelBMFont* take(const std::string& text, const std::string& font);

    // The labels made and kept, shown or not.
    std::size_t size() const { return _labels.size(); }

private:
    std::vector<e2d::RefPtr<e2d::LabelBMFont>> _labels;
};
