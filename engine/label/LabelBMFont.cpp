/*
 * Wraps a single Label as a child node and forwards text, font, alignment, colour and blending to
 * it. The constructor creates that child, so every other method can rely on it. Calls that can
 * alter the layout copy the label's size to this node afterwards, and reading the size copies it
 * again.
 */
#include "label/LabelBMFont.h"

#include <cstdio>

#include "2d/Sprite.h"
#include "label/Label.h"

namespace e2d {

LabelBMFont* LabelBMFont::create(const std::string& str, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset)
{
    LabelBMFont* label = new LabelBMFont();
    if (label->initWithString(str, fntFile, width, alignment, imageOffset)) {
        label->autorelease();
        return label;
    }
    // A failed label was never handed to the autorelease pool, so it is deleted directly.
    delete label;
    return nullptr;
}

LabelBMFont::LabelBMFont()
{
    _label = Label::create();
    // With a zero anchor the label's lower left corner sits at this node's origin, so both boxes
    // coincide when the sizes match.
    _label->setAnchorPoint(Vec2::ZERO);
    Node::addChild(_label);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
}

LabelBMFont::~LabelBMFont() {}

bool LabelBMFont::initWithString(const std::string& str, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset)
{
    // The font comes first: if it fails, text, width and alignment are left untouched.
    if (!_label->setBMFontFilePath(fntFile, imageOffset)) return false;
    _fntFile = fntFile;
    // Negative widths become 0, since converting a negative float to unsigned is undefined.
    // Fractions are dropped: 99.7 gives 99.
    _label->setMaxLineWidth(width > 0 ? static_cast<unsigned int>(width) : 0u);
    _label->setAlignment(alignment, _label->getVerticalAlignment());
    _label->setString(str);
    followLabelSize();
    return true;
}

void LabelBMFont::followLabelSize() { Node::setContentSize(_label->getContentSize()); }

std::string LabelBMFont::getDescription() const
{
    char buffer[64];
    // The fixed part needs at most 43 characters, even with the longest int. The text is appended
    // as a std::string, so its length is not limited by the buffer.
    snprintf(buffer, sizeof(buffer), "<LabelBMFont | Tag = %d, Label = '", _tag);
    return std::string(buffer) + _label->getString() + "'>";
}

const Size& LabelBMFont::getContentSize() const
{
    // getLabel() lets callers change the label without passing through this node, so the size is
    // refreshed on each read, despite the const.
    const_cast<LabelBMFont*>(this)->followLabelSize();
    return Node::getContentSize();
}

Node* LabelBMFont::getChildByTag(int tag) const { return _label->getLetter(tag); }

Rect LabelBMFont::getBoundingBox() const
{
    // The inner label's box is in this node's coordinates already.
    return _label->getBoundingBox();
}

void LabelBMFont::setColor(const Color3B& color) { _label->setColor(color); }

void LabelBMFont::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    _label->setOpacityModifyRGB(isOpacityModifyRGB);
    // Children added to this node besides the label must get the flag too.
    for (Node* child : _children) child->setOpacityModifyRGB(isOpacityModifyRGB);
}

bool LabelBMFont::isOpacityModifyRGB() const { return _label->isOpacityModifyRGB(); }

void LabelBMFont::setString(const std::string& newString)
{
    _label->setString(newString);
    followLabelSize();
}

const std::string& LabelBMFont::getString() const { return _label->getString(); }

void LabelBMFont::setAlignment(TextHAlignment alignment)
{
    // Label sets both alignments together, so the current vertical one is passed back unchanged.
    _label->setAlignment(alignment, _label->getVerticalAlignment());
    followLabelSize();
}

void LabelBMFont::setWidth(float width)
{
    _label->setMaxLineWidth(width > 0 ? static_cast<unsigned int>(width) : 0u);
    followLabelSize();
}

void LabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    _label->setLineBreakWithoutSpace(breakWithoutSpace);
    followLabelSize();
}

void LabelBMFont::setBlendFunc(const BlendFunc& blendFunc) { _label->setBlendFunc(blendFunc); }

const BlendFunc& LabelBMFont::getBlendFunc() const { return _label->getBlendFunc(); }

Sprite* LabelBMFont::getLetter(int id) { return _label->getLetter(id); }

} // namespace e2d
