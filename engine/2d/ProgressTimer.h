#pragma once
// Shows part of a sprite's picture by a percentage: a pie opening clockwise (or
// anticlockwise) from 12 o'clock around a midpoint, or a bar growing from a midpoint. It
// draws its own vertex list with the sprite's texture, colour and blend; the sprite itself
// is not drawn.
#include "2d/Node.h"
#include "2d/Vertex2D.h"
#include "base/RefPtr.h"
#include "renderer/CustomCommand.h"

namespace e2d {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL = 0, BAR = 1 };

    static ProgressTimer* create(Sprite* sp);

    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sp);

    Type getType() const { return _type; }
    void setType(Type type);
    float getPercentage() const { return _percentage; }
    // Clamped to [0, 100]; the same value again changes nothing.
    void setPercentage(float percentage);
    Sprite* getSprite() const { return _sprite.get(); }
    void setSprite(Sprite* sprite);
    bool isReverseDirection() const { return _reverseDirection; }
    void setReverseProgress(bool reverse);
    // Each coordinate clamped to [0, 1].
    void setMidpoint(const Vec2& point);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& barChangeRate) { _barChangeRate = barChangeRate; }
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

    int getVertexCount() const { return _vertexDataCount; }
    const V2F_C4B_T2F* getVertexData() const { return _vertexData; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override;
    unsigned char getOpacity() const override;
    void setOpacity(unsigned char opacity) override;
    void updateColor() override;

protected:
    ProgressTimer();

    void onDraw(const Mat4& transform, uint32_t flags);
    Tex2F textureCoordFromAlphaPoint(Vec2 alpha) const;
    Vec2 vertexFromAlphaPoint(Vec2 alpha) const;
    void setVertexFromAlphaPoint(int index, const Vec2& alpha);
    void updateProgress();
    void updateBar();
    void updateRadial();
    Vec2 boundaryTexCoord(char index) const;
    void freeVertexData();
    bool allocateVertexData(int count);

    Type _type = Type::RADIAL;
    Vec2 _midpoint;
    Vec2 _barChangeRate;
    float _percentage = 0.0f;
    RefPtr<Sprite> _sprite;
    int _vertexDataCount = 0;
    V2F_C4B_T2F* _vertexData = nullptr;
    CustomCommand _customCommand;
    bool _reverseDirection = false;
};

}  // namespace e2d
