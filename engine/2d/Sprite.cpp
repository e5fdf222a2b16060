/*
 * Draws a rectangle of a texture as one coloured quad, either by itself or as a slot in a batch
 * node's atlas. Texture, rect, flips and colour are written into _quad as soon as they change. A
 * sprite on its own keeps the corners in its own space, and draw() queues them with its transform.
 * A batched sprite is instead marked dirty, and updateTransform() later writes corners in the
 * batch's space into the atlas. The whole file turns on whether _batchNode is set, and while it
 * is, the descendants have to be sprites registered with that same batch.
 */
#include "2d/Sprite.h"

#include "2d/Animation.h"
#include "2d/AnimationCache.h"
#include "2d/Director.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace e2d {

const char* const Sprite::WHITE_TEXTURE_KEY = "/e2d_2x2_white_image";

namespace {

TextureCache* textureCache() { return Director::getInstance()->getTextureCache(); }

// Gives sprites without a texture something to sample: a 2 x 2 white picture, 16 bytes of 0xFF at
// four bytes a pixel, so that the sprite shows its plain colour. It is made on first use and then
// found in the cache by its key. The result is null if the image cannot be built.
Texture2D* whiteTexture()
{
    TextureCache* cache = textureCache();
    Texture2D* texture = cache->getTextureForKey(Sprite::WHITE_TEXTURE_KEY);
    if (texture) return texture;
    unsigned char pixels[16];
    memset(pixels, 0xFF, sizeof(pixels));
    Image* image = new Image();
    if (image->initWithRawData(pixels, sizeof(pixels), 2, 2, 8, false))
        texture = cache->addImage(image, Sprite::WHITE_TEXTURE_KEY);
    image->release();
    return texture;
}

}  // namespace

// ---------------------------------------------------------------- creation

template <class Init>
Sprite* Sprite::make(Init init)
{
    // The shared ending of the create functions: a sprite whose init succeeds is autoreleased, so
    // the caller must retain it or add it to a node to keep it; one whose init fails is deleted
    // and null comes back.
    Sprite* sprite = new Sprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create()
{
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename)
{
    return make([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame)
{
    if (!spriteFrame) return nullptr;
    return make([&](Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& spriteFrameName)
{
    // A name that the cache does not know arrives as a null frame and yields a null sprite.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName));
}

Sprite::Sprite() : _blendFunc(BlendFunc::ALPHA_PREMULTIPLIED), _quad() {}

Sprite::~Sprite() = default;

// The null texture is replaced by the white one in setTexture(), and the zero rect leaves the
// sprite without any area until a rect or a frame is set.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO); }

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

// Brings the sprite back to its starting state and then applies texture and rect. The order
// matters: _batchNode is cleared first because setTexture() ignores a batched sprite, and the
// texture precedes the rect because texture coordinates are divided by the texture's size.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    bool result = Node::init();
    if (result) {
        _batchNode = nullptr;
        _recursiveDirty = false;
        setDirty(false);
        _opacityModifyRGB = true;
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
        _flippedX = _flippedY = false;
        setAnchorPoint(Vec2(0.5f, 0.5f));
        _offsetPosition = Vec2::ZERO;
        _quad = V3F_C4B_T2F_Quad();
        _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = Color4B(255, 255, 255, 255);
        setGLProgramState(
            GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
        setTexture(texture);
        setTextureRect(rect, rotated, rect.size);
        setBatchNode(nullptr);
    }
    // setBatchNode(nullptr) has just cleared both flags, so they are raised again afterwards to
    // make the first updateTransform() compute the quad.
    _recursiveDirty = true;
    setDirty(true);
    return result;
}

bool Sprite::initWithFile(const std::string& filename)
{
    Texture2D* texture = textureCache()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = textureCache()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame)
{
    if (!spriteFrame) return false;
    // Shows the frame's rect first; setSpriteFrame() then adds what this call leaves out, namely
    // the trim offset, the rotation and the untrimmed size.
    bool result = initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect());
    setSpriteFrame(spriteFrame);
    return result;
}

bool Sprite::initWithSpriteFrameName(const std::string& spriteFrameName)
{
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName));
}

std::string Sprite::getDescription() const
{
    GLuint name = 0;
    // A batched sprite draws from its batch's atlas, so that texture's name is reported ahead of
    // its own. The name is 0 when there is neither.
    if (_batchNode && _batchNode->getTextureAtlas() && _batchNode->getTextureAtlas()->getTexture())
        name = _batchNode->getTextureAtlas()->getTexture()->getName();
    else if (_texture)
        name = _texture->getName();
    char buf[96];
    snprintf(buf, sizeof(buf), "<Sprite | Tag = %d, TextureID = %d>", _tag, int(name));
    return buf;
}

// ---------------------------------------------------------------- texture and frames

void Sprite::setTexture(const std::string& filename)
{
    // A file that cannot be loaded gives null, which the other overload turns into the white
    // texture.
    Texture2D* texture = textureCache()->addImage(filename);
    setTexture(texture);
    // The rect becomes the whole new texture, so a smaller rect chosen for the previous one is
    // dropped.
    Rect rect = Rect::ZERO;
    if (_texture) rect.size = _texture->getContentSize();
    setTextureRect(rect);
}

// Has no effect on a batched sprite, whose texture is that of the batch. The blend is chosen again
// only when the texture really changes, so a blend set by hand survives setting the same texture
// twice, but not a change to another.
void Sprite::setTexture(Texture2D* texture)
{
    if (!texture) texture = whiteTexture();
    if (!_batchNode && _texture != texture) {
        _texture = texture;
        updateBlendFunc();
    }
}

// Keeps two settings in step. With premultiplied alpha the blend takes the source colour as it is,
// so updateColor() must fold the opacity into the colour; otherwise the blend multiplies by alpha
// itself, and folding it in as well would darken the sprite twice.
void Sprite::updateBlendFunc()
{
    if (!_texture || !_texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        setOpacityModifyRGB(false);
    } else {
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
        setOpacityModifyRGB(true);
    }
}

void Sprite::setSpriteFrame(const std::string& spriteFrameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName);
    if (frame) setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* newFrame)
{
    if (!newFrame) return;
    // Stored before setTextureRect() is called below, since that is where the offset goes into the
    // quad's position. The texture is likewise exchanged first, so that the coordinates are worked
    // out against the new one.
    _unflippedOffsetPositionFromCenter = newFrame->getOffset();
    Texture2D* texture = newFrame->getTexture();
    if (texture != _texture) setTexture(texture);
    _rectRotated = newFrame->isRotated();
    setTextureRect(newFrame->getRect(), _rectRotated, newFrame->getOriginalSize());
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    // The sprite keeps its geometry in points, while the frame is created from pixels: at a
    // content scale of 2, a rect 50 points wide is passed on as 100.
    const float s = Director::getInstance()->getContentScaleFactor();
    Rect rectInPixels(_rect.origin.x * s, _rect.origin.y * s, _rect.size.width * s, _rect.size.height * s);
    Vec2 offsetInPixels(_unflippedOffsetPositionFromCenter.x * s, _unflippedOffsetPositionFromCenter.y * s);
    Size sizeInPixels(_contentSize.width * s, _contentSize.height * s);
    return SpriteFrame::createWithTexture(_texture.get(), rectInPixels, _rectRotated, offsetInPixels, sizeInPixels);
}

// Compares the GL texture name, the rect and the unflipped trim offset, so two frame objects
// describing the same picture count as equal. Rotation and untrimmed size take no part, and a
// missing texture counts as name 0.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (!frame) return false;
    Texture2D* texture = frame->getTexture();
    GLuint frameName = texture ? texture->getName() : 0;
    GLuint ownName = _texture ? _texture->getName() : 0;
    return frame->getRect().equals(_rect) && frameName == ownName &&
           frame->getOffset().equals(_unflippedOffsetPositionFromCenter);
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex)
{
    // An unknown animation or an index outside its frames leaves the current picture in place.
    Animation* animation = AnimationCache::getInstance()->getAnimation(animationName);
    if (!animation) return;
    const auto& frames = animation->getFrames();
    if (frameIndex < 0 || frameIndex >= frames.size()) return;
    AnimationFrame* frame = frames.at(frameIndex);
    if (frame) setSpriteFrame(frame->getSpriteFrame());
}

// ---------------------------------------------------------------- geometry

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The content size is that of the picture before its transparent border was trimmed, and the
// smaller rect is placed inside it. For an untrimmed 100 x 80, a rect of 60 x 40 and an offset of
// 5, -10, the quad starts at 5 + 20 = 25 and -10 + 20 = 10. Flipping in x mirrors the offset too,
// which gives -5 + 20 = 15.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    Vec2 relativeOffset = _unflippedOffsetPositionFromCenter;
    if (_flippedX) relativeOffset.x = -relativeOffset.x;
    if (_flippedY) relativeOffset.y = -relativeOffset.y;
    _offsetPosition.x = relativeOffset.x + (_contentSize.width - _rect.size.width) / 2;
    _offsetPosition.y = relativeOffset.y + (_contentSize.height - _rect.size.height) / 2;

    // A batched quad needs the transform to the batch, so it is left to updateTransform(); one
    // drawn alone can take its corners now.
    if (_batchNode)
        setDirty(true);
    else
        setSelfRenderedVertices();
}

// The corners stay in the sprite's own space with z at 0, because draw() passes the transform
// along with the command.
void Sprite::setSelfRenderedVertices()
{
    float x1 = _offsetPosition.x, y1 = _offsetPosition.y;
    float x2 = x1 + _rect.size.width, y2 = y1 + _rect.size.height;
    _quad.bl.vertices = Vec3(x1, y1, 0);
    _quad.br.vertices = Vec3(x2, y1, 0);
    _quad.tl.vertices = Vec3(x1, y2, 0);
    _quad.tr.vertices = Vec3(x2, y2, 0);
}

// Converts the rect from points to pixels and divides by the texture's size. At a scale of 1, a
// rect at 64, 32 of 64 x 32 in a 256 x 128 texture spans 0.25 to 0.5 both ways. If it is stored
// rotated, its width and height trade places: u then runs from 0.25 to 0.375 and v from 0.25 to
// 0.75.
void Sprite::setTextureCoords(const Rect& rectInPoints)
{
    const float s = Director::getInstance()->getContentScaleFactor();
    Rect rect(rectInPoints.origin.x * s, rectInPoints.origin.y * s, rectInPoints.size.width * s,
              rectInPoints.size.height * s);
    Texture2D* tex = _batchNode ? _textureAtlas ? _textureAtlas->getTexture() : nullptr : _texture.get();
    // Without a texture there is no size to divide by, so the old coordinates stay.
    if (!tex) return;
    const float atlasWidth = float(tex->getPixelsWide());
    const float atlasHeight = float(tex->getPixelsHigh());
    float left, right, top, bottom;
    if (_rectRotated) {
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.height) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        // In a rotated rect the sprite's horizontal axis runs along v, so flipping in x swaps top
        // and bottom, and flipping in y swaps left and right.
        if (_flippedX) std::swap(top, bottom);
        if (_flippedY) std::swap(left, right);
        _quad.bl.texCoords = Tex2F(left, top);
        _quad.br.texCoords = Tex2F(left, bottom);
        _quad.tl.texCoords = Tex2F(right, top);
        _quad.tr.texCoords = Tex2F(right, bottom);
    } else {
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.width) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        _quad.bl.texCoords = Tex2F(left, bottom);
        _quad.br.texCoords = Tex2F(right, bottom);
        _quad.tl.texCoords = Tex2F(left, top);
        _quad.tr.texCoords = Tex2F(right, top);
    }
}

// A flip changes the trim offset as well as the texture coordinates, so the flip setters pass the
// unchanged rect through the whole of setTextureRect() again.
void Sprite::refreshTextureRect() { setTextureRect(_rect, _rectRotated, _contentSize); }

void Sprite::setFlippedX(bool flippedX)
{
    if (_flippedX == flippedX) return;
    _flippedX = flippedX;
    refreshTextureRect();
}

void Sprite::setFlippedY(bool flippedY)
{
    if (_flippedY == flippedY) return;
    _flippedY = flippedY;
    refreshTextureRect();
}

// ---------------------------------------------------------------- colour

void Sprite::updateColor()
{
    // Starts from the displayed values, which already include what the parents pass down. For a
    // premultiplied picture, red 200 at opacity 128 becomes 100: 200 x 128 / 255 is 100.39 and the
    // cast drops the fraction.
    Color4B color4(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    if (_opacityModifyRGB) {
        const float factor = _displayedOpacity / 255.0f;
        color4.r = static_cast<GLubyte>(color4.r * factor);
        color4.g = static_cast<GLubyte>(color4.g * factor);
        color4.b = static_cast<GLubyte>(color4.b * factor);
    }
    _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = color4;
    // A batched sprite with a slot has its colour written to the atlas at once, without waiting
    // for a transform update. Before it has a slot, the dirty flag puts the write off.
    if (_batchNode) {
        if (_atlasIndex != INDEX_NOT_INITIALIZED)
            _textureAtlas->updateQuad(&_quad, _atlasIndex);
        else
            setDirty(true);
    }
}

void Sprite::setOpacityModifyRGB(bool modify)
{
    // Each change has to recolour the quad, since the corners hold colours with or without the
    // opacity folded in.
    if (_opacityModifyRGB == modify) return;
    _opacityModifyRGB = modify;
    updateColor();
}

bool Sprite::isOpacityModifyRGB() const { return _opacityModifyRGB; }

// ---------------------------------------------------------------- drawing

namespace {

// The drawing shortcuts below depend on knowing what the shader does with a texel and a corner
// colour. A different program, or a state with uniforms of its own, could produce something else,
// so it fails this test and is drawn in the normal way.
bool isDefaultTextureColourProgram(GLProgramState* state)
{
    return state && state->getUniformCount() == 0 &&
        state->getGLProgram() ==
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

// A quad of the plain textured program whose four colours have alpha 0 leaves every pixel as it
// was when the source factor is the source alpha (or one, with the colours' opacity folded into
// black) and the destination keeps its colour: a faded-out sprite, as the battle's full-window
// dimmers wait between uses, would cost the rasteriser a window of blending for nothing.
bool leavesPixelsAsTheyAre(const V3F_C4B_T2F_Quad& quad, const BlendFunc& blend, GLProgramState* state)
{
    const V3F_C4B_T2F* corners[] = {&quad.tl, &quad.bl, &quad.tr, &quad.br};
    bool black = true;
    for (const V3F_C4B_T2F* corner : corners) {
        if (corner->colors.a != 0)
            return false;
        black = black && corner->colors.r == 0 && corner->colors.g == 0 && corner->colors.b == 0;
    }
    // With GL_SRC_ALPHA an alpha of 0 multiplies the source away. GL_ONE adds the colour as it is,
    // so there the corners must be black too. For the destination, one minus an alpha of 0 is 1,
    // the same as GL_ONE.
    const bool noSource = blend.src == GL_SRC_ALPHA || (blend.src == GL_ONE && black);
    const bool keepsDestination = blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ONE;
    return noSource && keepsDestination && isDefaultTextureColourProgram(state);
}

// The command of a sprite whose picture is one colour throughout, with the quad it draws: the
// sprite's corners coloured by that colour, for the plain coloured program. A software
// rasteriser fills a window of blended texels about eight times slower than a window of
// blended colour, and the battle's dimmers and covers are such pictures.
struct FlatQuadCommand : QuadCommand {
    V3F_C4B_T2F_Quad quad;
};

// Multiplies two channels as fractions of 255 and rounds to the nearest value: 150 and 100 give
// 15127 / 255, which is 59, where the exact result is 58.8. A factor of 255 leaves the other
// channel unchanged.
GLubyte modulate(GLubyte a, GLubyte b) { return GLubyte((unsigned(a) * b + 127) / 255); }

// Works on a copy, so the sprite's own quad keeps its colours for the day the texture changes.
void colourByTexel(const V3F_C4B_T2F_Quad& from, const Color4B& texel, V3F_C4B_T2F_Quad& to)
{
    to = from;
    for (V3F_C4B_T2F* corner : {&to.tl, &to.bl, &to.tr, &to.br}) {
        Color4B& c = corner->colors;
        c = Color4B(modulate(c.r, texel.r), modulate(c.g, texel.g), modulate(c.b, texel.b), modulate(c.a, texel.a));
    }
}

// The usual alpha blending of a quad whose every corner is opaque writes its colour as it is.
BlendFunc opaqueCornersBlend(const V3F_C4B_T2F_Quad& quad, const BlendFunc& blend)
{
    // At an alpha of 255 both accepted source factors are 1 and the destination factor is 0, so
    // dropping the blend gives the same pixels. For other factors that does not hold.
    if ((blend.src != GL_ONE && blend.src != GL_SRC_ALPHA) || blend.dst != GL_ONE_MINUS_SRC_ALPHA)
        return blend;
    for (const V3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br})
        if (corner->colors.a != 255)
            return blend;
    return BlendFunc::DISABLE;
}

// An opaque picture at full opacity drawn with the usual alpha blending writes what it would
// write unblended: drawn so, the rasteriser skips reading the destination (a full-window
// backdrop is most of a frame's fill).
BlendFunc drawnBlend(
    const V3F_C4B_T2F_Quad& quad, const BlendFunc& blend, const Texture2D* texture, GLProgramState* state)
{
    // Opaque corners alone are not enough here, since a transparent texel would still let the
    // destination show through.
    if (!texture || !texture->isOpaque() || !isDefaultTextureColourProgram(state))
        return blend;
    return opaqueCornersBlend(quad, blend);
}

} // namespace

// Queues at most one command, after ruling out the cases that need none: a sprite out of view, or
// a quad that would change no pixel. A texture of a single colour takes the cheaper untextured
// route.
void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!renderer) return;
    // Visibility is tested again only when the transform has changed; in other frames the stored
    // answer is used.
    if (flags & FLAGS_TRANSFORM_DIRTY) _insideBounds = renderer->checkVisibility(transform, _contentSize);
    GLProgramState* state = getGLProgramState();
    if (!_insideBounds || leavesPixelsAsTheyAre(_quad, _blendFunc, state))
        return;
    if (_texture && _texture->isFlatColour() && isDefaultTextureColourProgram(state)) {
        drawFlatColour(renderer, transform);
        return;
    }
    // The command and the quad it points to are members, so they still exist when the renderer
    // gets to them after the visit.
    QuadCommand& command = quadCommand();
    command.init(_globalZOrder, _texture ? _texture->getName() : 0, state,
        drawnBlend(_quad, _blendFunc, _texture.get(), state), &_quad, 1, transform);
    renderer->addCommand(&command);
}

void Sprite::drawFlatColour(Renderer* renderer, const Mat4& transform)
{
    // The cast gives null both on the first draw and when a plain command was made earlier, and
    // either way a flat one takes its place. It is kept for later frames, and as it is also a
    // QuadCommand, quadCommand() can go on using it if the texture changes.
    auto* flat = dynamic_cast<FlatQuadCommand*>(_quadCommand.get());
    if (!flat)
        _quadCommand.reset(flat = new FlatQuadCommand());
    colourByTexel(_quad, _texture->getFlatColour(), flat->quad);
    // Same test on the coloured corners: a picture of transparent black draws nothing.
    if (leavesPixelsAsTheyAre(flat->quad, _blendFunc, getGLProgramState()))
        return;
    GLProgramState* coloured =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP);
    // The texture name is 0 because this program samples nothing. The opacity test looks at the
    // coloured corners, which already contain the texel's alpha, so the texture need not be asked.
    flat->init(_globalZOrder, 0, coloured, opaqueCornersBlend(flat->quad, _blendFunc), &flat->quad, 1, transform);
    renderer->addCommand(flat);
}

QuadCommand& Sprite::quadCommand()
{
    if (!_quadCommand)
        _quadCommand.reset(new QuadCommand());
    return *_quadCommand;
}

// Moves the four corners through the 2D part of the matrix; a, b, c and d are the bottom left,
// bottom right, top right and top left. sr2 holds the negated m[4], so subtracting it adds that
// term. Under a plain move by 100, 50, a 20 x 10 rect with no offset gets its bottom left at 100,
// 50 and its top right at 120, 60.
void Sprite::placeQuadInBatch(const Mat4& toBatch)
{
    const float x1 = _offsetPosition.x, y1 = _offsetPosition.y;
    const float x2 = x1 + _rect.size.width, y2 = y1 + _rect.size.height;
    const float* m = toBatch.m;
    const float x = m[12], y = m[13];
    const float cr = m[0], sr = m[1], cr2 = m[5], sr2 = -m[4];
    const float ax = x1 * cr - y1 * sr2 + x, ay = x1 * sr + y1 * cr2 + y;
    const float bx = x2 * cr - y1 * sr2 + x, by = x2 * sr + y1 * cr2 + y;
    const float cx = x2 * cr - y2 * sr2 + x, cy = x2 * sr + y2 * cr2 + y;
    const float dx = x1 * cr - y2 * sr2 + x, dy = x1 * sr + y2 * cr2 + y;
    _quad.bl.vertices = Vec3(ax, ay, _positionZ);
    _quad.br.vertices = Vec3(bx, by, _positionZ);
    _quad.tl.vertices = Vec3(dx, dy, _positionZ);
    _quad.tr.vertices = Vec3(cx, cy, _positionZ);
}

// Rewrites this sprite's atlas slot if something changed. The flags are cleared only after the
// quad has been written, which lets the next setter mark the sprite again.
void Sprite::updateTransform()
{
    if (isDirty()) {
        Sprite* parentSprite = nullptr;
        // A direct child of the batch node has no parent sprite, so its own matrix already leads
        // to the batch.
        if (_parent && _parent != static_cast<Node*>(_batchNode)) parentSprite = dynamic_cast<Sprite*>(_parent);
        if (!_visible || (parentSprite && parentSprite->_shouldBeHidden)) {
            // The slot stays in the atlas while the sprite is hidden, so its corners are collapsed
            // to a point and cover nothing. _shouldBeHidden passes the state on to child sprites,
            // which may be visible themselves.
            _quad.br.vertices = _quad.tl.vertices = _quad.tr.vertices = _quad.bl.vertices = Vec3(0, 0, 0);
            _shouldBeHidden = true;
        } else {
            _shouldBeHidden = false;
            // A child of the batch node (most sprites) reads its own matrix, uncopied.
            if (parentSprite)
                placeQuadInBatch(parentSprite->getTransformToBatch() * getNodeToParentTransform());
            else
                placeQuadInBatch(getNodeToParentTransform());
        }
        if (_textureAtlas) _textureAtlas->updateQuad(&_quad, _atlasIndex);
        _recursiveDirty = false;
        setDirty(false);
    }
    Node::updateTransform();
}

// ---------------------------------------------------------------- node properties

void Sprite::markDirtyFromNodeChange()
{
    // While the flag is up, the children were already told, so a run of setters walks the tree
    // once. updateTransform() lowers it again.
    if (_recursiveDirty) return;
    _recursiveDirty = true;
    setDirty(true);
    // The children's corners in the batch are computed through this sprite's matrix, so they go
    // out of date with it.
    if (!_children.empty()) setDirtyRecursively(true);
}

void Sprite::setDirtyRecursively(bool value)
{
    _recursiveDirty = value;
    setDirty(value);
    for (Node* child : _children)
        if (Sprite* sp = dynamic_cast<Sprite*>(child)) sp->setDirtyRecursively(true);
}

// These setters store the value in Node first and then mark the sprite. Without the mark a batched
// sprite would stay where it was on screen, because its corners in the atlas already have the old
// transform worked in.
void Sprite::setScaleX(float scaleX) { Node::setScaleX(scaleX); markDirtyFromNodeChange(); }
void Sprite::setScaleY(float scaleY) { Node::setScaleY(scaleY); markDirtyFromNodeChange(); }
void Sprite::setScale(float scale) { Node::setScale(scale); markDirtyFromNodeChange(); }
void Sprite::setScale(float scaleX, float scaleY) { Node::setScale(scaleX, scaleY); markDirtyFromNodeChange(); }
void Sprite::setPosition(const Vec2& pos) { Node::setPosition(pos); markDirtyFromNodeChange(); }
void Sprite::setPosition(float x, float y) { Node::setPosition(x, y); markDirtyFromNodeChange(); }
void Sprite::setPositionZ(float positionZ) { Node::setPositionZ(positionZ); markDirtyFromNodeChange(); }
void Sprite::setSkewX(float sx) { Node::setSkewX(sx); markDirtyFromNodeChange(); }
void Sprite::setSkewY(float sy) { Node::setSkewY(sy); markDirtyFromNodeChange(); }
void Sprite::setAnchorPoint(const Vec2& anchor) { Node::setAnchorPoint(anchor); markDirtyFromNodeChange(); }
void Sprite::setVisible(bool bVisible) { Node::setVisible(bVisible); markDirtyFromNodeChange(); }
void Sprite::setRotation(float rotation) { Node::setRotation(rotation); markDirtyFromNodeChange(); }
void Sprite::setRotationSkewX(float r) { Node::setRotationSkewX(r); markDirtyFromNodeChange(); }
void Sprite::setRotationSkewY(float r) { Node::setRotationSkewY(r); markDirtyFromNodeChange(); }
void Sprite::ignoreAnchorPointForPosition(bool value) { Node::ignoreAnchorPointForPosition(value); }

// ---------------------------------------------------------------- children

bool Sprite::adoptChildIntoBatch(Node* child)
{
    if (!child) return false;
    // Outside a batch the children draw themselves, so any kind of node is accepted.
    if (!_batchNode) return true;
    // Inside a batch node every descendant is a sprite of the batch texture.
    Sprite* childSprite = dynamic_cast<Sprite*>(child);
    if (!childSprite) {
        log("Sprite: a batched sprite only takes sprites as children");
        return false;
    }
    // Registers the sprite with the batch before the caller links it into the tree. The reorder
    // flag is then raised up the ancestors, so that the next sort reaches this level.
    _batchNode->appendChild(childSprite);
    if (!_reorderChildDirty) setReorderChildDirtyRecursively();
    return true;
}

void Sprite::addChild(Node* child, int zOrder, int tag)
{
    // A refused child, null or not a sprite inside a batch, is not added at all.
    if (adoptChildIntoBatch(child)) Node::addChild(child, zOrder, tag);
}

void Sprite::addChild(Node* child, int zOrder, const std::string& name)
{
    if (adoptChildIntoBatch(child)) Node::addChild(child, zOrder, name);
}

void Sprite::reorderChild(Node* child, int zOrder)
{
    if (!child) return;
    // If the flag is already up, the batch has been told of a pending reorder and need not be told
    // again. Node::reorderChild() follows in either case to store the new order.
    if (_batchNode && !_reorderChildDirty) {
        setReorderChildDirtyRecursively();
        _batchNode->reorderBatch(true);
    }
    Node::reorderChild(child, zOrder);
}

void Sprite::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    // The child leaves the atlas first, because removing it from the node may drop the last
    // reference to it.
    if (_batchNode)
        if (Sprite* sp = dynamic_cast<Sprite*>(child)) _batchNode->removeSpriteFromAtlas(sp);
    Node::removeChild(child, cleanup);
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup)
{
    // As with a single child, the atlas slots are given up while the list still keeps the sprites
    // alive.
    if (_batchNode) {
        for (Node* child : _children)
            if (Sprite* sp = dynamic_cast<Sprite*>(child)) _batchNode->removeSpriteFromAtlas(sp);
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

void Sprite::sortAllChildren()
{
    if (!_reorderChildDirty) return;
    std::sort(_children.begin(), _children.end(), nodeComparisonLess);
    // The batch draws the whole tree from one atlas, so the order has to be settled at the deeper
    // levels too; otherwise the sort stops at the direct children.
    if (_batchNode)
        for (Node* child : _children) child->sortAllChildren();
    _reorderChildDirty = false;
}

// Marks this sprite and the sprites above it up to the batch node, since a sort that starts at the
// top must find the flag on the way down. The first parent climbs the rest of the way itself, so
// the later calls in this loop return at once.
void Sprite::setReorderChildDirtyRecursively()
{
    if (_reorderChildDirty) return;
    _reorderChildDirty = true;
    Node* node = _parent;
    while (node && node != static_cast<Node*>(_batchNode)) {
        if (Sprite* sp = dynamic_cast<Sprite*>(node)) sp->setReorderChildDirtyRecursively();
        node = node->getParent();
    }
}

// ---------------------------------------------------------------- batching

void Sprite::setBatchNode(SpriteBatchNode* spriteBatchNode)
{
    _batchNode = spriteBatchNode;
    // Leaving a batch gives up the slot number and the atlas, and the corners are computed again
    // because the quad may still hold positions in the batch's space. Joining one takes over the
    // atlas only; no slot is assigned here.
    if (!_batchNode) {
        _atlasIndex = INDEX_NOT_INITIALIZED;
        setTextureAtlas(nullptr);
        _recursiveDirty = false;
        setDirty(false);
        setSelfRenderedVertices();
    } else {
        setTextureAtlas(_batchNode->getTextureAtlas());
    }
}

// Multiplies the matrices from this sprite up to the batch node, or up to the first ancestor that
// is not a sprite. A sprite at 5, 0 inside an unrotated, unscaled parent whose origin lies at 100,
// 50 ends up at 105, 50.
Mat4 Sprite::getTransformToBatch() const
{
    Mat4 transform = getNodeToParentTransform();
    for (const Node* node = _parent; node && node != static_cast<const Node*>(_batchNode); node = node->getParent()) {
        if (!dynamic_cast<const Sprite*>(node))
            break;
        // The parent goes on the left, so that the child's own transform is applied first.
        transform = node->getNodeToParentTransform() * transform;
    }
    return transform;
}

}  // namespace e2d
