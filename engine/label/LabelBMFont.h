#pragma once
// The bitmap-font label made in code: a node holding one Label set up for a ".fnt" file,
// forwarding to it and keeping its own content size equal to the label's.
#include <string>

#include "2d/BlendProtocol.h"
#include "2d/FontDefinition.h"
#include "2d/Node.h"
#include "label/LabelProtocol.h"
#include "math/Vec2.h"

namespace e2d {

class Label;
class Sprite;

class LabelBMFont : public Node, public LabelProtocol, public BlendProtocol {
public:
    // Null when the file, its image or its characters cannot be used.
    static LabelBMFont* create(const std::string& str, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::LEFT, const Vec2& imageOffset = Vec2::ZERO);

    LabelBMFont();
    virtual ~LabelBMFont();

    bool initWithString(const std::string& str, const std::string& fntFile, float width = 0,
                        TextHAlignment alignment = TextHAlignment::LEFT, const Vec2& imageOffset = Vec2::ZERO);

    std::string getDescription() const override;
    const Size& getContentSize() const override;
    // The letter of that index, not a child with that tag.
    Node* getChildByTag(int tag) const override;
    Rect getBoundingBox() const override;
    void setColor(const Color3B& color) override;
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    bool isOpacityModifyRGB() const override;

    void setString(const std::string& newString) override;
    const std::string& getString() const override;
    virtual void setAlignment(TextHAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override;
    virtual Sprite* getLetter(int id);

    const std::string& getFntFile() const { return _fntFile; }
    Label* getLabel() const { return _label; }

private:
    void followLabelSize();

    std::string _fntFile;
    Label* _label;
};

} // namespace e2d
