#pragma once
// The bitmap-font labels of short-lived numbers (a battle's damage numbers). A label its holder
// took out of the tree, which the store alone still holds, is handed out again for the same
// text and font: its letters are laid out and its buffers made already, so only what a number
// changes is set back.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "base/RefPtr.h"
#include "label/LabelBMFont.h"

class NumberLabels {
public:
    // At most this many labels are kept, shown or not; past it a label is not kept.
    static constexpr std::size_t kMostKept = 1024;

    // A label of the text in the font as LabelBMFont::create makes it (at the origin, scale 1,
    // opaque, white, visible); null when the font cannot be read. Numbers change no more than
    // those values while they are shown.
    e2d::LabelBMFont* take(const std::string& text, const std::string& font);

    // The labels kept, shown or not.
    std::size_t size() const { return _kept; }

private:
    // Each text's labels in the order they were handed out: the first is the one that went
    // out longest ago, so the first to be free again.
    std::map<std::pair<std::string, std::string>, std::deque<e2d::RefPtr<e2d::LabelBMFont>>> _byText;
    std::size_t _kept = 0;
};
