/*
 * Reuses laid-out labels, keyed by font and text, by rotating each queue as labels go out.
 */
#include "toolkit/NumberLabels.h"

#include "math/Color.h"
#include "math/Vec2.h"

e2d::LabelBMFont* NumberLabels::take(const std::string& text, const std::string& font)
{
    auto& labels = _byText[std::make_pair(font, text)];
    if (!labels.empty()) {
        e2d::LabelBMFont* first = labels.front().get();
        // A count of one means that only the store still holds the label. If the oldest is busy, a
        // new one is made without searching further.
        if (!first->getParent() && first->getReferenceCount() == 1) {
            labels.push_back(labels.front());
            labels.pop_front();
            first->setPosition(e2d::Vec2::ZERO);
            first->setScale(1.0f);
            first->setOpacity(255);
            first->setColor(e2d::Color3B::WHITE);
            first->setVisible(true);
            return first;
        }
    }
    e2d::LabelBMFont* made = e2d::LabelBMFont::create(text, font);
    if (made && _kept < kMostKept) {
        labels.emplace_back(made);
        ++_kept;
    }
    return made;
}
