#include "toolkit/NumberLabels.h"

#include "math/Color.h"
#include "math/Vec2.h"

e2d::LabelBMFont* NumberLabels::take(const std::string& text, const std::string& font)
{
    std::size_t idle = 0;
    std::size_t oldestIdle = _labels.size();
    e2d::LabelBMFont* found = nullptr;
    for (std::size_t i = 0; i < _labels.size(); ++i) {
        e2d::LabelBMFont* label = _labels[i].get();
        if (label->getParent() || label->getReferenceCount() != 1)
            continue;
        if (idle++ == 0)
            oldestIdle = i;
        if (!found && label->getString() == text && label->getFntFile() == font)
            found = label;
    }
    if (found) {
        found->setPosition(e2d::Vec2::ZERO);
        found->setScale(1.0f);
        found->setOpacity(255);
        found->setColor(e2d::Color3B::WHITE);
        found->setVisible(true);
        return found;
    }
    e2d::LabelBMFont* made = e2d::LabelBMFont::create(text, font);
    if (!made)
        return nullptr;
    if (idle >= kKeptIdle)
        _labels.erase(_labels.begin() + static_cast<std::ptrdiff_t>(oldestIdle));
    _labels.emplace_back(made);
    return made;
}
