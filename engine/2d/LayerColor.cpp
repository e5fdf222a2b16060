/*
 * Paints a rectangle as a four-corner triangle strip, in one flat colour or as a gradient between
 * two. Initialisation stores colour, opacity and size, and updateColor() turns the displayed
 * colour and opacity into corner colours again whenever the node's cascade changes them. Drawing
 * has two stages: draw() queues a command and transforms the corners on the CPU, then onDraw()
 * runs from that command and hands the stored arrays to GL. The gradient reuses this path and
 * replaces just the corner colours, in its own updateColor().
 */
#include "2d/LayerColor.h"

#include "2d/NodeServices.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

#include <cmath>
#include <cstdio>

namespace e2d {

LayerColor::LayerColor() : _blendFunc(BlendFunc::ALPHA_PREMULTIPLIED) {}

LayerColor::~LayerColor() {}

LayerColor* LayerColor::create()
{
    LayerColor* ret = new LayerColor();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* ret = new LayerColor();
    // The result needs no check, because this overload has a single path and it returns true.
    ret->initWithColor(color, width, height);
    ret->autorelease();
    return ret;
}

bool LayerColor::init()
{
    Size s = nodeservices::directorWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Size s = nodeservices::directorWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    Layer::init();
    // Replaces the premultiplied mode set by the constructor: updateColor() writes r, g and b
    // without multiplying them by alpha.
    _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    _displayedColor.r = _realColor.r = color.r;
    _displayedColor.g = _realColor.g = color.g;
    _displayedColor.b = _realColor.b = color.b;
    _displayedOpacity = _realOpacity = color.a;
    // Must come before setContentSize(), which writes just the four coordinates that depend on the
    // size and relies on the others being zero.
    for (auto& vertex : _squareVertices)
        vertex = Vec2::ZERO;
    // A virtual call: for a gradient it runs LayerGradient::updateColor(), so the gradient's own
    // fields must be set by now.
    updateColor();
    setContentSize(Size(width, height));
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP));
    return true;
}

std::string LayerColor::getDescription() const
{
    char buf[48];
    snprintf(buf, sizeof(buf), "<LayerColor | Tag = %d>", _tag);
    return buf;
}

void LayerColor::setContentSize(const Size& size)
{
    // Corners run 0 bottom left, 1 bottom right, 2 top left, 3 top right, the order a triangle
    // strip needs. A 100 x 50 layer gives (0,0), (100,0), (0,50), (100,50).
    _squareVertices[1].x = size.width;
    _squareVertices[2].y = size.height;
    _squareVertices[3].x = size.width;
    _squareVertices[3].y = size.height;
    Layer::setContentSize(size);
}

void LayerColor::updateColor()
{
    for (auto& c : _squareColors) {
        c.r = _displayedColor.r / 255.0f;
        c.g = _displayedColor.g / 255.0f;
        c.b = _displayedColor.b / 255.0f;
        c.a = _displayedOpacity / 255.0f;
    }
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    _customCommand.init(_globalZOrder);
    // The transform is copied into the closure, but the layer is held as a bare pointer, so it
    // must outlive the queued command.
    _customCommand.func = [this, transform, flags] { onDraw(transform, flags); };
    if (renderer)
        renderer->addCommand(&_customCommand);

    // Fills the array that onDraw() reads when the command runs. Corners are stored already
    // transformed and divided by w, so changing _squareVertices later has no effect until the next
    // draw().
    for (int i = 0; i < 4; ++i) {
        Vec4 pos(_squareVertices[i].x, _squareVertices[i].y, _positionZ, 1);
        _modelViewTransform.transformVector(&pos);
        _noMVPVertices[i] = Vec3(pos.x / pos.w, pos.y / pos.w, pos.z / pos.w);
    }
}

void LayerColor::onDraw(const Mat4& transform, uint32_t)
{
    // Without a program state there is no program, and the layer draws nothing.
    GLProgram* program = getGLProgram();
    if (program == nullptr)
        return;
    program->use();
    program->setUniformsForBuiltins(transform);

    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, _noMVPVertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, _squareColors);
    GL::blendFunc(_blendFunc.src, _blendFunc.dst);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // Keeps the renderer's statistics right for a draw call made directly through GL.
    if (Renderer* renderer = nodeservices::directorRenderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(4);
    }
}

// ---------------------------------------------------------------- LayerGradient

LayerGradient::LayerGradient()
    : _startColor(Color3B::BLACK)
    , _endColor(Color3B::BLACK)
    , _startOpacity(255)
    , _endOpacity(255)
    , _alongVector(0, -1)
    , _compressedInterpolation(true)
{
}

LayerGradient::~LayerGradient() {}

LayerGradient* LayerGradient::create()
{
    LayerGradient* ret = new LayerGradient();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool LayerGradient::init() { return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255)); }

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end)
{
    return initWithColor(start, end, Vec2(0, -1));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& v)
{
    // The end colour, opacities and direction are stored first, because the base initialiser calls
    // updateColor(), which reads them.
    _endColor.r = end.r;
    _endColor.g = end.g;
    _endColor.b = end.b;
    _endOpacity = end.a;
    _startOpacity = start.a;
    _alongVector = v;
    _compressedInterpolation = true;
    // The start colour becomes the layer's own colour. Its alpha stays in _startOpacity and the
    // layer starts at 255, so that the layer's opacity can later scale both ends.
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

std::string LayerGradient::getDescription() const
{
    char buf[48];
    snprintf(buf, sizeof(buf), "<LayerGradient | Tag = %d>", _tag);
    return buf;
}

void LayerGradient::updateColor()
{
    LayerColor::updateColor();

    // A zero vector has no direction and would divide by zero below; the flat colours written by
    // the base call then stay.
    float h = _alongVector.length();
    if (h == 0)
        return;

    const float c = 1.4142135f;
    Vec2 u(_alongVector.x / h, _alongVector.y / h);
    // Rescales u so that |u.x| + |u.y| equals c, which makes the weights reach exactly 0 and 1 at
    // the extreme corners.
    if (_compressedInterpolation) {
        float h2 = 1 / (fabsf(u.x) + fabsf(u.y));
        u = u * (h2 * c);
    }

    float opacityf = _displayedOpacity / 255.0f;
    Color4F S(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
              _startOpacity * opacityf / 255.0f);
    Color4F E(_endColor.r / 255.0f, _endColor.g / 255.0f, _endColor.b / 255.0f, _endOpacity * opacityf / 255.0f);

    const float twoC = 2.828427f;
    // Share of the start colour per corner. For (0,-1), u becomes (0,-1.414): corners 0 and 1 get
    // 0, corners 2 and 3 get 1, so the start colour is at the top. For (1,-1) the weights are 0.5,
    // 0, 1, 0.5.
    const float weights[4] = {
        (c + u.x + u.y) / twoC,
        (c - u.x + u.y) / twoC,
        (c + u.x - u.y) / twoC,
        (c - u.x - u.y) / twoC,
    };
    for (int i = 0; i < 4; ++i) {
        float t = weights[i];
        _squareColors[i].r = E.r + (S.r - E.r) * t;
        _squareColors[i].g = E.g + (S.g - E.g) * t;
        _squareColors[i].b = E.b + (S.b - E.b) * t;
        _squareColors[i].a = E.a + (S.a - E.a) * t;
    }
}

void LayerGradient::setEndColor(const Color3B& color)
{
    // The corner colours are stored results, so a changed input shows up only after they are
    // computed again.
    _endColor = color;
    updateColor();
}

void LayerGradient::setStartOpacity(unsigned char opacity)
{
    _startOpacity = opacity;
    updateColor();
}

void LayerGradient::setEndOpacity(unsigned char opacity)
{
    _endOpacity = opacity;
    updateColor();
}

void LayerGradient::setVector(const Vec2& alongVector)
{
    _alongVector = alongVector;
    updateColor();
}

} // namespace e2d
