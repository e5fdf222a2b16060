/*
 * Declares a flat colour layer and a gradient built on it, which share one set of corner arrays
 * and one draw path. Position, colour and program state live in the base node; the classes here
 * add what is needed to turn them into one GL strip.
 */
#pragma once
// A layer filled with one colour and opacity, and a layer whose corners blend from a start
// to an end colour along a direction.
#include "2d/Layer.h"
#include "math/Color.h"
#include "renderer/CustomCommand.h"
#include "2d/BlendProtocol.h"
#include "renderer/RenderTypes.h"

namespace e2d {

class LayerColor : public Layer, public BlendProtocol {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color, float width, float height);

    ~LayerColor() override;
    std::string getDescription() const override;
    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    bool init() override;

    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }

    // Can be called again to reset colour, size, blend mode and program state together. The
    // shorter overload takes the window size.
    bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    // The four vertex colours, for tests and subclasses.
    const Color4F* getSquareColors() const { return _squareColors; }

protected:
    LayerColor();
    // Called by the node whenever its displayed colour or opacity is worked out again; an override
    // must refill _squareColors.
    void updateColor() override;
    void onDraw(const Mat4& transform, uint32_t flags);

    BlendFunc _blendFunc;
    // Corners in the layer's own space, kept in step with the content size by setContentSize().
    Vec2 _squareVertices[4];
    Color4F _squareColors[4];
    // The renderer receives this member's address, so it must stay in place until the queued
    // command has run.
    CustomCommand _customCommand;
    // Transformed corners, written by draw() and read later by onDraw().
    Vec3 _noMVPVertices[4];
};

class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();

    ~LayerGradient() override;
    std::string getDescription() const override;
    bool init() override;

    bool initWithColor(const Color4B& start, const Color4B& end);
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& v);

    void setStartColor(const Color3B& color) { setColor(color); }
    // Gives the colour as set, before any tint from the parent.
    const Color3B& getStartColor() const { return _realColor; }
    void setEndColor(const Color3B& color);
    const Color3B& getEndColor() const { return _endColor; }
    void setStartOpacity(unsigned char opacity);
    unsigned char getStartOpacity() const { return _startOpacity; }
    void setEndOpacity(unsigned char opacity);
    unsigned char getEndOpacity() const { return _endOpacity; }
    void setVector(const Vec2& alongVector);
    const Vec2& getVector() const { return _alongVector; }
    bool isCompressedInterpolation() const { return _compressedInterpolation; }

protected:
    LayerGradient();
    void updateColor() override;

    Color3B _startColor;
    Color3B _endColor;
    // End opacities before scaling by the layer's displayed opacity, which updateColor()
    // multiplies in.
    unsigned char _startOpacity;
    unsigned char _endOpacity;
    Vec2 _alongVector;
    bool _compressedInterpolation;
};

} // namespace e2d
