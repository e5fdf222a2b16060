/*
 * Implements a container widget that arranges its children, draws an optional colour, gradient or
 * image behind them and can clip them to its rectangle. Setters record state and pass it on to a
 * helper node if one exists, while changes to children, layout type or size mark the arrangement
 * dirty for the next visit to settle. Clipping works by stencil, with a shape node driven by hand,
 * or by scissor box, cut down by a clipping Layout above. Both queue callbacks around the
 * children's commands, so the GL state changes when the renderer runs them and not during visit.
 */
#include "ui/UILayout.h"

#include <cfloat>
#include <cmath>

#include "2d/Director.h"
#include "2d/DrawNode.h"
#include "2d/LayerColor.h"
#include "2d/NodeServices.h"
#include "2d/Sprite.h"
#include "base/Macros.h"
#include "extension/Scale9Sprite.h"
#include "platform/GLView.h"
#include "renderer/Renderer.h"

namespace e2d {
namespace ui {

namespace {
// Both are below zero, so the stencil visit draws them before the layout itself, with the image
// over the colour.
const int kBackGroundZOrder = -2;
const int kBackGroundImageZOrder = -1;
}  // namespace

// Registers createInstance under the name "Layout", so the factory can make one from that name.
ObjectFactory::TInfo Layout::__Type("Layout", &Layout::createInstance);

GLint Layout::currentStencilLayer() { return StencilLayer::currentLevel(); }

// Starts with no background and no clipping. Both dirty flags start true, so the first visit
// arranges the children and the first scissor use computes its box. The gradient direction (0, -1)
// points down.
Layout::Layout()
    : _clippingEnabled(false),
      _backGroundScale9Enabled(false),
      _backGroundImage(nullptr),
      _backGroundImageCapInsets(Rect::ZERO),
      _colorType(BackGroundColorType::NONE),
      _bgImageTexType(TextureResType::LOCAL),
      _colorRender(nullptr),
      _gradientRender(nullptr),
      _cColor(Color3B::WHITE),
      _gStartColor(Color3B::WHITE),
      _gEndColor(Color3B::WHITE),
      _alongVector(Vec2(0.0f, -1.0f)),
      _cOpacity(255),
      _backGroundImageTextureSize(Size::ZERO),
      _layoutType(Type::ABSOLUTE),
      _clippingType(ClippingType::STENCIL),
      _clippingStencil(nullptr),
      _clippingRect(Rect::ZERO),
      _clippingParent(nullptr),
      _doLayoutDirty(true),
      _clippingRectDirty(true),
      _backGroundImageColor(Color3B::WHITE),
      _backGroundImageOpacity(255),
      _loopFocus(false),
      _passFocusToChild(true),
      _isFocusPassing(false)
{
}

// The stencil is the one node retained by hand here; the background helpers are protected children
// and are released with those.
Layout::~Layout() { E2D_SAFE_RELEASE(_clippingStencil); }

Layout* Layout::create()
{
    Layout* layout = new Layout();
    if (layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

Ref* Layout::createInstance() { return Layout::create(); }

bool Layout::init()
{
    if (!Widget::init())
        return false;
    ignoreContentAdaptWithSize(false);
    setContentSize(Size::ZERO);
    setAnchorPoint(Vec2::ZERO);
    // The default way to pick the child that receives focus; being a plain callback, it can be
    // replaced by the owner.
    onPassFocusToChild = [this](FocusDirection d, Widget* w) { return findNearestChildWidgetIndex(d, w); };
    return true;
}

// ---- children ----

void Layout::addChild(Node* child) { addChild(child, child->getLocalZOrder(), child->getTag()); }

void Layout::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child->getTag()); }

// The parameter is supplied before the child goes in, so a layout pass finds one of the kind its
// manager works with. Children that are not widgets get none.
void Layout::addChild(Node* child, int localZOrder, int tag)
{
    if (auto* widget = dynamic_cast<Widget*>(child))
        supplyTheLayoutParameterLackToChild(widget);
    Widget::addChild(child, localZOrder, tag);
    _doLayoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (auto* widget = dynamic_cast<Widget*>(child))
        supplyTheLayoutParameterLackToChild(widget);
    Widget::addChild(child, localZOrder, name);
    _doLayoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup)
{
    Widget::removeChild(child, cleanup);
    _doLayoutDirty = true;
}

void Layout::removeAllChildren()
{
    Widget::removeAllChildren();
    _doLayoutDirty = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup)
{
    Widget::removeAllChildrenWithCleanup(cleanup);
    _doLayoutDirty = true;
}

// Gives the child a default parameter when it has none or one of another kind; one that already
// fits is kept with its settings. ABSOLUTE needs none and leaves whatever is there.
void Layout::supplyTheLayoutParameterLackToChild(Widget* child)
{
    if (!child)
        return;
    switch (_layoutType) {
    case Type::RELATIVE:
        if (!dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter()))
            child->setLayoutParameter(RelativeLayoutParameter::create());
        break;
    case Type::VERTICAL:
    case Type::HORIZONTAL:
        if (!dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter()))
            child->setLayoutParameter(LinearLayoutParameter::create());
        break;
    default:
        break;
    }
}

// ---- stage ----

void Layout::onEnter()
{
    // No script engine drives nodes in this system, so the scripted enter hook never applies.
    Widget::onEnter();
    // The stencil is not in any child list, so the base class does not pass enter and exit on to
    // it; this and onExit do.
    if (_clippingStencil)
        _clippingStencil->onEnter();
    // The node may have come in under another parent, so the scissor box, which depends on the
    // ancestors, is computed anew as well.
    _doLayoutDirty = true;
    _clippingRectDirty = true;
}

void Layout::onExit()
{
    Widget::onExit();
    if (_clippingStencil)
        _clippingStencil->onExit();
}

// ---- layout pass ----

void Layout::setLayoutType(Type type)
{
    _layoutType = type;
    // Children added under the former type may hold the wrong kind of parameter, so each is
    // checked again before the next pass.
    for (Node* child : _children)
        if (auto* widget = dynamic_cast<Widget*>(child))
            supplyTheLayoutParameterLackToChild(widget);
    _doLayoutDirty = true;
}

// Null for ABSOLUTE, where children keep the positions they were given.
LayoutManager* Layout::createLayoutManager()
{
    switch (_layoutType) {
    case Type::VERTICAL: return LinearVerticalLayoutManager::create();
    case Type::HORIZONTAL: return LinearHorizontalLayoutManager::create();
    case Type::RELATIVE: return RelativeLayoutManager::create();
    default: return nullptr;
    }
}

void Layout::doLayout()
{
    if (!_doLayoutDirty)
        return;
    if (LayoutManager* manager = createLayoutManager())
        manager->doLayout(this);
    // Cleared after the manager has run, so a change it makes that marks this layout dirty does
    // not cause another pass on the next visit. It is cleared without a manager too.
    _doLayoutDirty = false;
}

// Everything sized from the layout follows here: the stencil shape, the centred image and the
// colour helpers. The children's arrangement and the scissor box are only marked and wait until
// they are needed.
void Layout::onSizeChanged()
{
    Widget::onSizeChanged();
    setStencilClippingSize();
    _doLayoutDirty = true;
    _clippingRectDirty = true;
    if (_backGroundImage) {
        _backGroundImage->setPosition(Vec2(_contentSize.width / 2.0f, _contentSize.height / 2.0f));
        // A plain sprite keeps its own size and is just centred again; a Scale9Sprite is stretched
        // to fill the layout.
        if (_backGroundScale9Enabled)
            static_cast<extension::Scale9Sprite*>(_backGroundImage)->setPreferredSize(_contentSize);
    }
    if (_colorRender)
        _colorRender->setContentSize(_contentSize);
    if (_gradientRender)
        _gradientRender->setContentSize(_contentSize);
}

// ---- drawing and clipping ----

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    // Runs before doLayout and before any drawing, on all three paths below, so they start from
    // settled sizes and positions.
    adaptRenderers();
    doLayout();
    if (!_clippingEnabled) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    switch (_clippingType) {
    case ClippingType::STENCIL:
        stencilClippingVisit(renderer, parentTransform, parentFlags);
        break;
    case ClippingType::SCISSOR:
        scissorClippingVisit(renderer, parentTransform, parentFlags);
        break;
    default:
        break;
    }
}

// Replaces the base visit rather than wrapping it, because the stencil shape has to be drawn
// between two callbacks ahead of the children. The queue ends up as: begin shape, shape, begin
// content, children and own drawing, end.
void Layout::stencilClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || !renderer)
        return;
    // No base visit runs on this path, so the flags are worked out here, before
    // _modelViewTransform is used below.
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    nodeservices::pushModelView(_modelViewTransform);

    renderer->requireDepthStencil();
    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    // Commands added from here to popGroup go into the group's own queue, which keeps the stencil
    // steps and the clipped content together. Every push needs its pop, so no return may come in
    // between.
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beforeVisitCmdStencil.init(_globalZOrder);
    // The renderer gets pointers to these member commands and calls back into this object, so the
    // layout must still exist when the queue runs.
    _beforeVisitCmdStencil.func = [this]() { onBeforeVisitStencil(); };
    renderer->addCommand(&_beforeVisitCmdStencil);

    if (_clippingStencil)
        _clippingStencil->visit(renderer, _modelViewTransform, flags);

    _afterDrawStencilCmd.init(_globalZOrder);
    _afterDrawStencilCmd.func = [this]() { onAfterDrawStencil(); };
    renderer->addCommand(&_afterDrawStencilCmd);

    sortAllChildren();
    sortAllProtectedChildren();
    // Both sorted lists are split at z order 0. With a child at -1, backgrounds at -2 and -1 and a
    // child at 0, the order is child -1, background -2, background -1, own drawing, child 0. The
    // indices carry on where the first loops stopped, so each node is visited once.
    ssize_t i = 0;
    ssize_t j = 0;
    for (; i < _children.size(); i++) {
        Node* child = _children.at(i);
        if (child->getLocalZOrder() >= 0)
            break;
        child->visit(renderer, _modelViewTransform, flags);
    }
    for (; j < _protectedChildren.size(); j++) {
        Node* child = _protectedChildren.at(j);
        if (child->getLocalZOrder() >= 0)
            break;
        child->visit(renderer, _modelViewTransform, flags);
    }
    draw(renderer, _modelViewTransform, flags);
    for (; j < _protectedChildren.size(); j++)
        _protectedChildren.at(j)->visit(renderer, _modelViewTransform, flags);
    for (; i < _children.size(); i++)
        _children.at(i)->visit(renderer, _modelViewTransform, flags);

    _afterVisitCmdStencil.init(_globalZOrder);
    _afterVisitCmdStencil.func = [this]() { onAfterVisitStencil(); };
    renderer->addCommand(&_afterVisitCmdStencil);

    renderer->popGroup();
    nodeservices::popModelView();
}

// The level is taken when the command runs. Layouts nested in the content run their own callbacks
// before this one's last, so levels are entered and left in matching pairs.
void Layout::onBeforeVisitStencil() { _stencilLayer.beginShape(StencilLayer::enterLevel(), false); }

void Layout::onAfterDrawStencil() { _stencilLayer.beginContent(); }

void Layout::onAfterVisitStencil()
{
    // The stencil state is ended while this level still counts; only then is the level given back.
    _stencilLayer.end();
    StencilLayer::leaveLevel();
}

void Layout::scissorClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!renderer)
        return;
    _beforeVisitCmdScissor.init(_globalZOrder);
    _beforeVisitCmdScissor.func = [this]() { onBeforeVisitScissor(); };
    renderer->addCommand(&_beforeVisitCmdScissor);

    // Goes straight to the ProtectedNode visit, since Layout::visit has already done the widget's
    // preparation.
    ProtectedNode::visit(renderer, parentTransform, parentFlags);

    _afterVisitCmdScissor.init(_globalZOrder);
    _afterVisitCmdScissor.func = [this]() { onAfterVisitScissor(); };
    renderer->addCommand(&_afterVisitCmdScissor);
}

void Layout::onBeforeVisitScissor()
{
    // Inside an enclosing scissor-clipped layout its box comes back afterwards, so the
    // children it draws after this layout stay clipped.
    _parentScissorEnabled = glIsEnabled(GL_SCISSOR_TEST);
    if (_parentScissorEnabled)
        glGetIntegerv(GL_SCISSOR_BOX, _parentScissorBox);
    const Rect clippingRect = getClippingRect();
    glEnable(GL_SCISSOR_TEST);
    if (GLView* view = Director::getInstance()->getOpenGLView())
        view->setScissorInPoints(clippingRect.origin.x, clippingRect.origin.y, clippingRect.size.width,
                                 clippingRect.size.height);
}

void Layout::onAfterVisitScissor()
{
    // The saved box came from GL itself, so it goes back through glScissor unchanged and not
    // through the view's conversion from points.
    if (_parentScissorEnabled)
        glScissor(_parentScissorBox[0], _parentScissorBox[1], _parentScissorBox[2], _parentScissorBox[3]);
    else
        glDisable(GL_SCISSOR_TEST);
}

// Returns the world-space box for the scissor, kept until _clippingRectDirty is set again. The
// size is scaled by the a and d terms of the node-to-world transform alone, so rotation plays no
// part.
const Rect& Layout::getClippingRect()
{
    if (!_clippingRectDirty)
        return _clippingRect;
    const Vec2 worldPos = convertToWorldSpace(Vec2::ZERO);
    const AffineTransform t = getNodeToWorldAffineTransform();
    const float scissorWidth = _contentSize.width * t.a;
    const float scissorHeight = _contentSize.height * t.d;

    _clippingParent = nullptr;
    // Looks up through an unbroken chain of Layouts for the nearest one that clips, by either
    // method; the first ancestor that is not a Layout ends the search.
    for (Node* parent = getParent(); parent; parent = parent->getParent()) {
        auto* layout = dynamic_cast<Layout*>(parent);
        if (!layout)
            break;
        if (layout->isClippingEnabled()) {
            _clippingParent = layout;
            break;
        }
    }

    float x = worldPos.x - scissorWidth * _anchorPoint.x;
    float y = worldPos.y - scissorHeight * _anchorPoint.y;
    float width = scissorWidth;
    float height = scissorHeight;
    if (_clippingParent) {
        // The parent's box is already cut by its own clipping parent, so nested clips add up.
        const Rect p = _clippingParent->getClippingRect();
        // Each side that sticks out shortens the box, measured from the full size. With a zero
        // anchor and a parent spanning 0 to 100, a layout at -20 with width 150 loses 20 on the
        // left and 30 on the right, leaving x 0 and width 100.
        const float leftOffset = worldPos.x - p.origin.x;
        if (leftOffset < 0.0f) {
            x = p.origin.x;
            width += leftOffset;
        }
        const float rightOffset = (worldPos.x + scissorWidth) - (p.origin.x + p.size.width);
        if (rightOffset > 0.0f)
            width -= rightOffset;
        const float topOffset = (worldPos.y + scissorHeight) - (p.origin.y + p.size.height);
        if (topOffset > 0.0f)
            height -= topOffset;
        const float bottomOffset = worldPos.y - p.origin.y;
        if (bottomOffset < 0.0f) {
            y = p.origin.y;
            height += bottomOffset;
        }
        // A layout wholly outside comes out negative: at 120 with width 50 against a parent ending
        // at 100, 50 - 70 = -20. GL rejects negative sizes, so it becomes an empty box.
        if (width < 0.0f)
            width = 0.0f;
        if (height < 0.0f)
            height = 0.0f;
    }
    _clippingRect = Rect(x, y, width, height);
    _clippingRectDirty = false;
    return _clippingRect;
}

void Layout::setClippingEnabled(bool enabled)
{
    if (enabled == _clippingEnabled)
        return;
    // Set before the stencil is built, as setStencilClippingSize does nothing while clipping is
    // off. The scissor type needs no more than this flag.
    _clippingEnabled = enabled;
    if (_clippingType != ClippingType::STENCIL)
        return;
    if (enabled) {
        _clippingStencil = DrawNode::create();
        // On a running layout onEnter has already passed, so the new stencil is entered here;
        // otherwise the layout's own onEnter does it.
        if (_running)
            _clippingStencil->onEnter();
        // The stencil has no parent to hold it, so this reference keeps it alive until clipping is
        // switched off or the layout is destroyed.
        _clippingStencil->retain();
        setStencilClippingSize();
    } else if (_clippingStencil) {
        if (_running)
            _clippingStencil->onExit();
        _clippingStencil->release();
        _clippingStencil = nullptr;
    }
}

void Layout::setClippingType(ClippingType type)
{
    if (type == _clippingType)
        return;
    const bool clippingEnabled = isClippingEnabled();
    // Switching off under the old type releases a stencil that type owned; switching on again
    // under the new type builds one if needed. Changing the type directly would skip one of the
    // two.
    setClippingEnabled(false);
    _clippingType = type;
    setClippingEnabled(clippingEnabled);
}

void Layout::setStencilClippingSize()
{
    if (!_clippingEnabled || _clippingType != ClippingType::STENCIL || !_clippingStencil)
        return;
    // The layout's rectangle in its own space, from the origin to the content size; the visit
    // supplies the transform. The old shape is cleared first, or a shrunken layout would still
    // clip to its former size.
    const Vec2 rect[4] = {Vec2::ZERO, Vec2(_contentSize.width, 0.0f), Vec2(_contentSize.width, _contentSize.height),
                          Vec2(0.0f, _contentSize.height)};
    const Color4F green(0, 1, 0, 1);
    _clippingStencil->clear();
    _clippingStencil->drawPolygon(rect, 4, green, 0, green);
}

// ---- background ----

void Layout::setBackGroundColorType(BackGroundColorType type)
{
    if (_colorType == type)
        return;
    // Drops the helper of the old type before making the new one, so at most one of the two
    // exists, and its pointer is cleared along with it.
    switch (_colorType) {
    case BackGroundColorType::NONE:
        if (_colorRender) {
            removeProtectedChild(_colorRender, true);
            _colorRender = nullptr;
        }
        if (_gradientRender) {
            removeProtectedChild(_gradientRender, true);
            _gradientRender = nullptr;
        }
        break;
    case BackGroundColorType::SOLID:
        if (_colorRender) {
            removeProtectedChild(_colorRender, true);
            _colorRender = nullptr;
        }
        break;
    case BackGroundColorType::GRADIENT:
        if (_gradientRender) {
            removeProtectedChild(_gradientRender, true);
            _gradientRender = nullptr;
        }
        break;
    default:
        break;
    }
    _colorType = type;
    switch (_colorType) {
    case BackGroundColorType::SOLID:
        // The helper starts from the stored values, so settings made earlier still count: opacity
        // 100 set under NONE shows once SOLID is chosen.
        _colorRender = LayerColor::create();
        _colorRender->setContentSize(_contentSize);
        _colorRender->setOpacity(_cOpacity);
        _colorRender->setColor(_cColor);
        addProtectedChild(_colorRender, kBackGroundZOrder, -1);
        break;
    case BackGroundColorType::GRADIENT:
        _gradientRender = LayerGradient::create();
        _gradientRender->setContentSize(_contentSize);
        _gradientRender->setOpacity(_cOpacity);
        _gradientRender->setStartColor(_gStartColor);
        _gradientRender->setEndColor(_gEndColor);
        _gradientRender->setVector(_alongVector);
        addProtectedChild(_gradientRender, kBackGroundZOrder, -1);
        break;
    default:
        break;
    }
}

// The solid colour and the gradient's two colours are stored apart, so switching between the types
// brings back each one's own.
void Layout::setBackGroundColor(const Color3B& color)
{
    _cColor = color;
    if (_colorRender)
        _colorRender->setColor(color);
}

void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor)
{
    _gStartColor = startColor;
    if (_gradientRender)
        _gradientRender->setStartColor(startColor);
    _gEndColor = endColor;
    if (_gradientRender)
        _gradientRender->setEndColor(endColor);
}

void Layout::setBackGroundColorOpacity(GLubyte opacity)
{
    _cOpacity = opacity;
    switch (_colorType) {
    case BackGroundColorType::SOLID:
        if (_colorRender)
            _colorRender->setOpacity(opacity);
        break;
    case BackGroundColorType::GRADIENT:
        if (_gradientRender)
            _gradientRender->setOpacity(opacity);
        break;
    default:
        break;
    }
}

void Layout::setBackGroundColorVector(const Vec2& vector)
{
    _alongVector = vector;
    if (_gradientRender)
        _gradientRender->setVector(vector);
}

// Makes an empty image node of the kind the scale9 flag asks for. The casts elsewhere rely on this
// match, so the flag may change only while there is no node.
void Layout::addBackGroundImage()
{
    if (_backGroundScale9Enabled) {
        auto* image = extension::Scale9Sprite::create();
        _backGroundImage = image;
        addProtectedChild(image, kBackGroundImageZOrder, -1);
        image->setPreferredSize(_contentSize);
    } else {
        _backGroundImage = Sprite::create();
        addProtectedChild(_backGroundImage, kBackGroundImageZOrder, -1);
    }
    _backGroundImage->setPosition(Vec2(_contentSize.width / 2.0f, _contentSize.height / 2.0f));
}

// An empty name keeps the current image; removeBackGroundImage is the way to clear it. The node is
// reused when only the picture changes.
void Layout::setBackGroundImage(const std::string& fileName, TextureResType texType)
{
    if (fileName.empty())
        return;
    if (!_backGroundImage)
        addBackGroundImage();
    _backGroundImageFileName = fileName;
    _bgImageTexType = texType;
    if (_backGroundScale9Enabled) {
        auto* image = static_cast<extension::Scale9Sprite*>(_backGroundImage);
        switch (_bgImageTexType) {
        case TextureResType::LOCAL:
            image->initWithFile(fileName);
            break;
        case TextureResType::PLIST:
            image->initWithSpriteFrameName(fileName);
            break;
        default:
            break;
        }
        image->setPreferredSize(_contentSize);
    } else {
        auto* sprite = static_cast<Sprite*>(_backGroundImage);
        switch (_bgImageTexType) {
        case TextureResType::LOCAL:
            sprite->setTexture(fileName);
            break;
        case TextureResType::PLIST:
            sprite->setSpriteFrame(fileName);
            break;
        default:
            break;
        }
    }
    _backGroundImageTextureSize = _backGroundImage->getContentSize();
    // Position, tint and opacity are applied after loading, so they hold for the new picture and
    // for values set before any image existed.
    _backGroundImage->setPosition(Vec2(_contentSize.width / 2.0f, _contentSize.height / 2.0f));
    _backGroundImage->setColor(_backGroundImageColor);
    _backGroundImage->setOpacity(_backGroundImageOpacity);
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets)
{
    _backGroundImageCapInsets = capInsets;
    if (_backGroundScale9Enabled && _backGroundImage)
        static_cast<extension::Scale9Sprite*>(_backGroundImage)->setCapInsets(capInsets);
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    if (_backGroundScale9Enabled == enabled)
        return;
    // A node of the other class cannot be converted, so it is removed and the stored file, source
    // type and insets are applied to a new one. With no file stored, the new node stays empty.
    if (_backGroundImage) {
        removeProtectedChild(_backGroundImage, true);
        _backGroundImage = nullptr;
    }
    _backGroundScale9Enabled = enabled;
    addBackGroundImage();
    setBackGroundImage(_backGroundImageFileName, _bgImageTexType);
    setBackGroundImageCapInsets(_backGroundImageCapInsets);
}

void Layout::setBackGroundImageColor(const Color3B& color)
{
    _backGroundImageColor = color;
    if (_backGroundImage)
        _backGroundImage->setColor(color);
}

void Layout::setBackGroundImageOpacity(GLubyte opacity)
{
    _backGroundImageOpacity = opacity;
    if (_backGroundImage)
        _backGroundImage->setOpacity(opacity);
}

// Forgets the file name, so a later scale9 switch does not bring the picture back. Tint, opacity,
// insets and the scale9 flag remain for the next image.
void Layout::removeBackGroundImage()
{
    if (!_backGroundImage)
        return;
    removeProtectedChild(_backGroundImage, true);
    _backGroundImage = nullptr;
    _backGroundImageFileName.clear();
    _backGroundImageTextureSize = Size::ZERO;
}

// ---- copying ----

Widget* Layout::createCloneInstance() { return Layout::create(); }

void Layout::copyClonedWidgetChildren(Widget* model) { Widget::copyClonedWidgetChildren(model); }

void Layout::copySpecialProperties(Widget* widget)
{
    auto* layout = dynamic_cast<Layout*>(widget);
    if (!layout)
        return;
    // The scale9 flag comes first, so the image is loaded into the right kind of node straight
    // away.
    setBackGroundImageScale9Enabled(layout->_backGroundScale9Enabled);
    setBackGroundImage(layout->_backGroundImageFileName, layout->_bgImageTexType);
    setBackGroundImageCapInsets(layout->_backGroundImageCapInsets);
    setBackGroundColorType(layout->_colorType);
    // The colours may follow the type, because each setter both stores its value and updates the
    // helper just made.
    setBackGroundColor(layout->_cColor);
    setBackGroundColor(layout->_gStartColor, layout->_gEndColor);
    setBackGroundColorOpacity(layout->_cOpacity);
    setBackGroundColorVector(layout->_alongVector);
    setLayoutType(layout->_layoutType);
    setClippingEnabled(layout->_clippingEnabled);
    // Enabling first is fine: setClippingType switches clipping off and on again, so a stencil
    // made for the default type is released when the model uses the scissor.
    setClippingType(layout->_clippingType);
    _loopFocus = layout->_loopFocus;
    _passFocusToChild = layout->_passFocusToChild;
}

} // namespace ui
} // namespace e2d
