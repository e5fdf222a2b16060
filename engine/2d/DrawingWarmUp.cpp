#include "2d/DrawingWarmUp.h"

#include <GLES2/gl2.h>

#include <functional>
#include <initializer_list>

#include "2d/ClippingNode.h"
#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Image.h"
#include "renderer/RenderTypes.h"
#include "renderer/Texture2D.h"

namespace e2d {

namespace {

// The blends the engine's nodes draw with: sprites, sheets and skeletons (premultiplied or
// not), particles and effects (additive, and one-one), opaque pictures (none).
const BlendFunc kBlends[] = {BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ALPHA_NON_PREMULTIPLIED, BlendFunc::ADDITIVE,
    {GL_ONE, GL_ONE}, BlendFunc::DISABLE};

// A node of no area at its parent's origin.
template <typename T> T* noArea(T* node)
{
    node->setScale(0);
    node->setPosition(0, 0);
    return node;
}

Texture2D* makeTexture(Texture2D::PixelFormat format, int side)
{
    const int channels = format == Texture2D::PixelFormat::RGBA8888 ? 4
        : format == Texture2D::PixelFormat::RGB888                  ? 3
        : format == Texture2D::PixelFormat::AI88                    ? 2
                                                                    : 1;
    std::vector<unsigned char> pixels(size_t(side * side * channels), 255);
    auto* texture = new Texture2D();
    if (!texture->initWithData(
            pixels.data(), ssize_t(pixels.size()), format, side, side, Size(float(side), float(side)))) {
        texture->release();
        return nullptr;
    }
    return texture;
}

// A picture of one opaque colour, which sprites draw as coloured quads.
Texture2D* makeFlatTexture()
{
    const unsigned char pixels[16] = {40, 40, 40, 255, 40, 40, 40, 255, 40, 40, 40, 255, 40, 40, 40, 255};
    Image image;
    auto* texture = new Texture2D();
    if (!image.initWithRawData(pixels, sizeof pixels, 2, 2, 8, true) || !texture->initWithImage(&image) ||
        !texture->isFlatColour()) {
        texture->release();
        return nullptr;
    }
    return texture;
}

struct WarmTextures {
    // Power-of-two and other sides sample by different code: both of each kind.
    Texture2D* rgba[2];
    Texture2D* rgb[2];
    Texture2D* alpha;
    // An outlined label's pages hold the outline beside the glyph's alpha.
    Texture2D* outline;
    Texture2D* flat;
};

// Every node kind and state the warm-up draws, each made anew for `add`: sprites drawn one by
// one (the renderer's quad path), batch nodes (sheets, bitmap-font labels, particles), coloured
// layers and text.
void forEachDrawable(const WarmTextures& t, const std::function<void(Node*)>& add)
{
    for (Texture2D* texture : t.rgba)
        for (const BlendFunc& blend : kBlends) {
            Sprite* sprite = noArea(Sprite::createWithTexture(texture));
            sprite->setBlendFunc(blend);
            add(sprite);
        }
    // An opaque picture at full opacity is drawn unblended whatever its blend; so is a picture
    // of one colour, drawn with the coloured program.
    for (Texture2D* texture : {t.rgb[0], t.rgb[1], t.flat})
        for (const BlendFunc& blend : kBlends) {
            Sprite* sprite = noArea(Sprite::createWithTexture(texture));
            sprite->setBlendFunc(blend);
            if (blend != BlendFunc::DISABLE)
                sprite->setOpacity(254);
            add(sprite);
        }
    for (Texture2D* texture : t.rgba)
        for (const BlendFunc& blend : kBlends) {
            SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 1);
            batch->setBlendFunc(blend);
            batch->addChild(noArea(Sprite::createWithTexture(texture)));
            add(batch);
        }
    for (const BlendFunc& blend : {BlendFunc::ALPHA_NON_PREMULTIPLIED, BlendFunc::ALPHA_PREMULTIPLIED}) {
        LayerColor* layer = noArea(LayerColor::create(Color4B(0, 0, 0, 128), 1, 1));
        layer->setBlendFunc(blend);
        add(layer);
    }
    for (const char* program : {GLProgram::SHADER_NAME_LABEL_NORMAL, GLProgram::SHADER_NAME_LABEL_OUTLINE}) {
        const bool outline = program == GLProgram::SHADER_NAME_LABEL_OUTLINE;
        Sprite* glyphs = noArea(Sprite::createWithTexture(outline ? t.outline : t.alpha));
        glyphs->setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(program));
        glyphs->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
        add(glyphs);
    }
}

// A clipping node as the screens and the battle's iris make them, around `content`.
ClippingNode* clipping(Texture2D* stencilTexture, bool inverted, float alphaThreshold, Node* content,
    const BlendFunc* stencilBlend = nullptr)
{
    Sprite* stencil = noArea(Sprite::createWithTexture(stencilTexture));
    if (stencilBlend)
        stencil->setBlendFunc(*stencilBlend);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(inverted);
    clip->setAlphaThreshold(alphaThreshold);
    clip->addChild(content);
    return clip;
}

} // namespace

DrawingWarmUp::DrawingWarmUp(size_t part, size_t parts)
    : _part(part)
    , _parts(parts > 0 ? parts : 1)
{
}

DrawingWarmUp::~DrawingWarmUp() = default;

void DrawingWarmUp::make()
{
    _made = true;
    for (auto format : {Texture2D::PixelFormat::RGBA8888, Texture2D::PixelFormat::RGB888})
        for (int side : {2, 3})
            if (Texture2D* texture = makeTexture(format, side)) {
                _textures.emplace_back(texture);
                texture->release();
            }
    for (auto format : {Texture2D::PixelFormat::A8, Texture2D::PixelFormat::AI88})
        if (Texture2D* glyphs = makeTexture(format, 2)) {
            _textures.emplace_back(glyphs);
            glyphs->release();
        }
    if (Texture2D* flat = makeFlatTexture()) {
        _textures.emplace_back(flat);
        flat->release();
    }
    if (_textures.size() != 7)
        return;
    const WarmTextures t = {{_textures[0].get(), _textures[1].get()}, {_textures[2].get(), _textures[3].get()},
        _textures[4].get(), _textures[5].get(), _textures[6].get()};
    const Size centre = Director::getInstance()->getWinSize() / 2;
    auto step = [&](bool clips, std::initializer_list<Node*> nodes) {
        Node* holder = Node::create();
        holder->setPosition(centre.width, centre.height);
        for (Node* node : nodes)
            holder->addChild(node);
        _steps.push_back({holder, clips});
    };
    // One draw a step (and the stencil's where it clips): a compile is tens of milliseconds,
    // and a frame takes as many steps as its budget allows.
    forEachDrawable(t, [&](Node* node) { step(false, {node}); });
    // The offscreen target: beside a clipping node, the stencil's own draw (it varies with its
    // picture's sides and blend: the iris cuts with a premultiplied picture of power-of-two
    // sides), and inside a clipping node as the battle's iris makes it, inverted with a
    // threshold (the only clipping the screens do: a plain one would cost as many compiles).
    forEachDrawable(t, [&](Node* node) { step(true, {node}); });
    // The first clipping compiles the stencil's clear, its threshold test and the clipped draw:
    // the clear first, in a clipping node of no stencil (beside a sprite drawn before, so the
    // step draws a batch).
    step(true, {ClippingNode::create(), noArea(Sprite::createWithTexture(t.rgba[0]))});
    for (Texture2D* stencil : t.rgba)
        for (const BlendFunc& blend : {BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ALPHA_NON_PREMULTIPLIED})
            step(true, {clipping(stencil, true, 0.5f, noArea(Sprite::createWithTexture(t.flat)), &blend)});
    forEachDrawable(t, [&](Node* node) { step(true, {clipping(t.rgba[1], true, 0.5f, node)}); });
    if (_parts > 1) {
        std::vector<Step> share;
        for (size_t i = _part; i < _steps.size(); i += _parts)
            share.push_back(_steps[i]);
        _steps.swap(share);
    }
}

bool DrawingWarmUp::nextStepClips()
{
    if (!_made)
        make();
    return _next < _steps.size() && _steps[_next].clips;
}

Node* DrawingWarmUp::nextStep()
{
    if (!_made)
        make();
    return _next < _steps.size() ? _steps[_next++].node.get() : nullptr;
}

} // namespace e2d
