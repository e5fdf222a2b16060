#pragma once
// The particle system that draws each live particle as one textured, tinted, optionally
// rotated square through a quad command.
#include "2d/ParticleSystem.h"
#include "renderer/QuadCommand.h"
#include "renderer/RenderTypes.h"

namespace e2d {

class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();

    ~ParticleSystemQuad() override;
    std::string getDescription() const override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void updateQuadWithParticle(sParticle* particle, const Vec2& newPosition) override;
    void postStep() override;
    void setBatchNode(ParticleBatchNode* batchNode) override;
    void setTotalParticles(int tp) override;
    void setTexture(Texture2D* texture) override;
    bool initWithTotalParticles(int numberOfParticles) override;

    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    const V3F_C4B_T2F_Quad* getQuads() const { return _quads; }

protected:
    ParticleSystemQuad() {}

    void initTexCoordsWithRect(const Rect& rect);

    // The draw path hands the quads to the renderer, so no GL buffers mirror them.
    V3F_C4B_T2F_Quad* _quads = nullptr;
    QuadCommand _quadCommand;
};

}  // namespace e2d
