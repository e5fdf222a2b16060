#pragma once
// A fixed-grid label drawn straight from one texture: every byte of the text is one cell,
// the byte minus the first character picks it. No line breaks, kerning or alignment.
#include <string>

#include "2d/AtlasNode.h"
#include "label/LabelProtocol.h"

namespace e2d {

class LabelAtlas : public AtlasNode, public LabelProtocol {
public:
    static LabelAtlas* create();

    virtual ~LabelAtlas() {}
    std::string getDescription() const override;

    // False when the atlas node cannot be set up with the texture.
    bool initWithString(const std::string& string, Texture2D* texture, int itemWidth, int itemHeight,
                        int startCharMap);

    void updateAtlasValues() override;
    void setString(const std::string& label) override;
    const std::string& getString() const override { return _string; }

protected:
    LabelAtlas() {}
    void updateColor() override;

    std::string _string;
    int _mapStartChar = 0;
};

} // namespace e2d
