#pragma once
// A row of equally sized tiles cut from one texture, drawn with one quad command. A
// subclass decides which tile goes where by filling the atlas's quads in updateAtlasValues.
#include "base/RefPtr.h"
#include <sys/types.h>

#include "2d/Node.h"
#include "2d/TextureProtocol.h"
#include "renderer/QuadCommand.h"
#include "renderer/RenderTypes.h"

namespace e2d {

class TextureAtlas;

class AtlasNode : public Node, public TextureProtocol {
public:
    // False when the texture atlas cannot be made.
    bool initWithTexture(Texture2D* texture, int tileWidth, int tileHeight, int itemsToRender);

    virtual ~AtlasNode();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void setOpacity(unsigned char opacity) override;
    const Color3B& getColor() const override;
    void setColor(const Color3B& color) override;
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    bool isOpacityModifyRGB() const override;

    virtual void updateAtlasValues();
    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override;

    // Counts tiles in texture pixels rather than points from the next initialisation on.
    void setIgnoreContentScaleFactor(bool ignoreContentScaleFactor);

    TextureAtlas* getTextureAtlas() const { return _textureAtlas.get(); }
    void setTextureAtlas(TextureAtlas* textureAtlas);
    ssize_t getQuadsToDraw() const { return _quadsToDraw; }
    void setQuadsToDraw(ssize_t quadsToDraw) { _quadsToDraw = quadsToDraw; }
    int getItemsPerRow() const { return _itemsPerRow; }
    int getItemsPerColumn() const { return _itemsPerColumn; }

protected:
    AtlasNode();
    void calculateMaxItems();
    void updateBlendFunc();
    void updateOpacityModifyRGB();

    int _itemsPerRow = 0;
    int _itemsPerColumn = 0;
    int _itemWidth = 0;
    int _itemHeight = 0;
    Color3B _colorUnmodified;
    RefPtr<TextureAtlas> _textureAtlas;
    bool _isOpacityModifyRGB = false;
    BlendFunc _blendFunc;
    ssize_t _quadsToDraw = 0;
    bool _ignoreContentScaleFactor = false;
    QuadCommand _quadCommand;
};

}  // namespace e2d
