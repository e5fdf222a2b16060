/*
 * Maps between surface pixels and design units and turns platform touches into engine events.
 * setDesignResolutionSize stores the design size and policy, and updateDesignResolutionSize
 * derives from them the scales and viewport rectangle that the viewport, scissor and touch code
 * all use. Touch state is global to the process, not per view: a slot array, a bit mask and an id
 * map that must change together. GLView adds a retained surface, taking its frame from it at
 * initialisation and forwarding calls until end() lets it go.
 */
#include "platform/GLView.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <map>

#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "base/EventTouch.h"
#include "base/Touch.h"
#include "platform/DirectorCaller.h"
#include "platform/GLSurfaceView.h"

namespace e2d {

namespace {

// The touch slots of the one GL view: at most EventTouch::MAX_TOUCHES live fingers.
Touch* g_touches[EventTouch::MAX_TOUCHES] = {nullptr};
// Bit i is set while slot i belongs to a live finger.
unsigned int g_indexBitsUsed = 0;
// Platform touch id -> slot number.
std::map<intptr_t, int> g_touchIdReorderMap;

// Claims the lowest free slot as well as finding it, so a caller that gets an index must fill the
// slot or give the bit back. With slots 0 and 2 taken the mask is 5; the call returns 1 and leaves
// 7. It returns -1 when all are taken.
int getUnUsedIndex()
{
    unsigned int temp = g_indexBitsUsed;
    for (int i = 0; i < EventTouch::MAX_TOUCHES; i++) {
        if (!(temp & 0x00000001)) {
            g_indexBitsUsed |= (1u << i);
            return i;
        }
        temp >>= 1;
    }
    return -1;
}

void removeUsedIndexBit(int index)
{
    if (index < 0 || index >= EventTouch::MAX_TOUCHES) return;
    g_indexBitsUsed &= ~(1u << index);
}

} // namespace

// Scales of 1 keep the divisions in the touch and scissor code defined before a design resolution
// is set.
GLViewProtocol::GLViewProtocol() : _scaleX(1.0f), _scaleY(1.0f), _resolutionPolicy(ResolutionPolicy::UNSET) {}

GLViewProtocol::~GLViewProtocol() {}

// Needs all four sizes positive; otherwise the old scales and viewport stay and the director is
// not told. For a 1000 x 500 frame and a 400 x 400 design the raw scales are 2.5 and 1.25. COVER
// takes 2.5, a 1000 x 1000 viewport at y = -250; CONTAIN takes 1.25, a 500 x 500 viewport at x =
// 250. FIXED_HEIGHT keeps 1.25 and widens the design to 800; FIXED_WIDTH keeps 2.5 and lowers it
// to 200.
void GLViewProtocol::updateDesignResolutionSize()
{
    if (_screenSize.width > 0 && _screenSize.height > 0 && _designResolutionSize.width > 0 &&
        _designResolutionSize.height > 0) {
        _scaleX = _screenSize.width / _designResolutionSize.width;
        _scaleY = _screenSize.height / _designResolutionSize.height;

        if (_resolutionPolicy == ResolutionPolicy::COVER) {
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
        } else if (_resolutionPolicy == ResolutionPolicy::CONTAIN) {
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
        } else if (_resolutionPolicy == ResolutionPolicy::FIXED_HEIGHT) {
            _scaleX = _scaleY;
            // The requested width is overwritten here, so a later frame change needs the intended
            // design size passed in again. Rounding up makes the viewport at least as wide as the
            // frame, so no uncovered strip is left at the side.
            _designResolutionSize.width = std::ceil(_screenSize.width / _scaleX);
        } else if (_resolutionPolicy == ResolutionPolicy::FIXED_WIDTH) {
            _scaleY = _scaleX;
            _designResolutionSize.height = std::ceil(_screenSize.height / _scaleY);
        }

        const float viewPortW = _designResolutionSize.width * _scaleX;
        const float viewPortH = _designResolutionSize.height * _scaleY;
        // Centres the viewport in the frame; the offset is negative on an axis where the design
        // overflows.
        _viewPortRect.setRect(_frameOrigin.x + (_screenSize.width - viewPortW) / 2,
            _frameOrigin.y + (_screenSize.height - viewPortH) / 2, viewPortW, viewPortH);

        // Told last, so that whatever the director reads back from the view is already up to date.
        Director::getInstance()->designResolutionChanged(getDesignResolutionSize());
    }
}

void GLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy)
{
    if (width == 0.0f || height == 0.0f) return;
    _designResolutionSize.setSize(width, height);
    _resolutionPolicy = resolutionPolicy;
    updateDesignResolutionSize();
}

const Size& GLViewProtocol::getDesignResolutionSize() const { return _designResolutionSize; }

const Size& GLViewProtocol::getFrameSize() const { return _screenSize; }

// This discards a design size set earlier, so call setDesignResolutionSize afterwards to bring the
// scales and viewport in line with the new frame.
void GLViewProtocol::setFrameSize(float width, float height)
{
    _designResolutionSize = _screenSize = Size(width, height);
}

Rect GLViewProtocol::getVisibleRect() const
{
    Rect ret;
    ret.size = getVisibleSize();
    ret.origin = getVisibleOrigin();
    return ret;
}

// Under COVER part of the design lies outside the frame, so the visible size is the frame measured
// in design units: 1000 x 500 at scale 2.5 gives 400 x 200. The other policies show the whole
// design.
Size GLViewProtocol::getVisibleSize() const
{
    if (_resolutionPolicy == ResolutionPolicy::COVER) {
        return Size(_screenSize.width / _scaleX, _screenSize.height / _scaleY);
    }
    return _designResolutionSize;
}

// Half of what COVER cuts off on each axis: with a 400 x 400 design of which 400 x 200 is visible,
// the origin is (0, 100).
Vec2 GLViewProtocol::getVisibleOrigin() const
{
    if (_resolutionPolicy == ResolutionPolicy::COVER) {
        return Vec2((_designResolutionSize.width - _screenSize.width / _scaleX) / 2,
                    (_designResolutionSize.height - _screenSize.height / _scaleY) / 2);
    }
    return Vec2::ZERO;
}

// Scales design units to pixels and shifts the position, but not the size, by the viewport origin.
// The casts cut fractions towards zero.
void GLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    glViewport(static_cast<GLint>(x * _scaleX + _viewPortRect.origin.x),
               static_cast<GLint>(y * _scaleY + _viewPortRect.origin.y), static_cast<GLsizei>(w * _scaleX),
               static_cast<GLsizei>(h * _scaleY));
}

void GLViewProtocol::setScissorInPoints(float x, float y, float w, float h)
{
    glScissor(static_cast<GLint>(x * _scaleX + _viewPortRect.origin.x),
              static_cast<GLint>(y * _scaleY + _viewPortRect.origin.y), static_cast<GLsizei>(w * _scaleX),
              static_cast<GLsizei>(h * _scaleY));
}

bool GLViewProtocol::isScissorEnabled() { return GL_FALSE != glIsEnabled(GL_SCISSOR_TEST); }

// Inverts setScissorInPoints from the box GL holds, so a current context is needed. Pixels lost to
// the casts do not come back: at scale 2.5 with the viewport at 0, x = 1 is stored as pixel 2 and
// read back as 0.8.
Rect GLViewProtocol::getScissorRect() const
{
    GLint params[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, params);
    const float x = (params[0] - _viewPortRect.origin.x) / _scaleX;
    const float y = (params[1] - _viewPortRect.origin.y) / _scaleY;
    const float w = params[2] / _scaleX;
    const float h = params[3] / _scaleY;
    return Rect(x, y, w, h);
}

void GLViewProtocol::setViewName(const std::string& viewname) { _viewName = viewname; }

void GLViewProtocol::handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[])
{
    EventTouch touchEvent;

    for (int i = 0; i < num; ++i) {
        const intptr_t id = ids[i];
        // A second begin for a finger that is already down is skipped; mapping it again would take
        // another slot for the same id.
        if (g_touchIdReorderMap.find(id) != g_touchIdReorderMap.end()) continue;

        const int unusedIndex = getUnUsedIndex();
        // Every slot taken: this finger is ignored for its whole life.
        if (unusedIndex == -1) continue;

        // The slot owns the reference from new until handleTouchesOfEndOrCancel releases it.
        Touch* touch = g_touches[unusedIndex] = new Touch();
        // Pixels become design units relative to the viewport: with its origin at (250, 0) and
        // scale 1.25, a touch at (500, 250) becomes (200, 200).
        touch->setTouchInfo(unusedIndex, (xs[i] - _viewPortRect.origin.x) / _scaleX,
                            (ys[i] - _viewPortRect.origin.y) / _scaleY);
        g_touchIdReorderMap.emplace(id, unusedIndex);
        touchEvent.addTouch(touch);
    }

    if (touchEvent.getTouches().empty()) return;

    touchEvent.setEventCode(EventTouch::EventCode::BEGIN);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&touchEvent);
}

void GLViewProtocol::handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[])
{
    EventTouch touchEvent;

    for (int i = 0; i < num; ++i) {
        auto iter = g_touchIdReorderMap.find(ids[i]);
        // Ids without a slot are passed over, among them fingers that found all slots taken when
        // they went down.
        if (iter == g_touchIdReorderMap.end()) continue;

        Touch* touch = g_touches[iter->second];
        if (!touch) return;
        touch->setTouchInfo(iter->second, (xs[i] - _viewPortRect.origin.x) / _scaleX,
                            (ys[i] - _viewPortRect.origin.y) / _scaleY);
        touchEvent.addTouch(touch);
    }

    if (touchEvent.getTouches().empty()) return;

    touchEvent.setEventCode(EventTouch::EventCode::MOVE);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&touchEvent);
}

// Shared by end and cancel, which differ in the event code alone. Each finger's last position is
// stored, then its slot, bit and id are freed before dispatch, so a begin arriving during dispatch
// can reuse them. The Touch objects themselves stay alive until the release after dispatch.
void GLViewProtocol::handleTouchesOfEndOrCancel(int eventCode, int num, intptr_t ids[], float xs[], float ys[])
{
    EventTouch touchEvent;

    for (int i = 0; i < num; ++i) {
        auto iter = g_touchIdReorderMap.find(ids[i]);
        if (iter == g_touchIdReorderMap.end()) continue;

        const int slot = iter->second;
        Touch* touch = g_touches[slot];
        if (!touch) return;
        touch->setTouchInfo(slot, (xs[i] - _viewPortRect.origin.x) / _scaleX,
                            (ys[i] - _viewPortRect.origin.y) / _scaleY);
        touchEvent.addTouch(touch);

        g_touches[slot] = nullptr;
        removeUsedIndexBit(slot);
        g_touchIdReorderMap.erase(iter);
    }

    if (touchEvent.getTouches().empty()) return;

    touchEvent.setEventCode(static_cast<EventTouch::EventCode>(eventCode));
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&touchEvent);

    // The slots' references: a touch outlives its end only if a listener retained it.
    for (Touch* touch : touchEvent.getTouches()) touch->release();
}

void GLViewProtocol::handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[])
{
    handleTouchesOfEndOrCancel(static_cast<int>(EventTouch::EventCode::END), num, ids, xs, ys);
}

void GLViewProtocol::handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[])
{
    handleTouchesOfEndOrCancel(static_cast<int>(EventTouch::EventCode::CANCEL), num, ids, xs, ys);
}

// ---- GLView ----

GLView::GLView() : _eaglview(nullptr) {}

GLView::~GLView()
{
    if (_eaglview) _eaglview->release();
    // Both this and end() drop the one reference taken at initialisation; end() clears the pointer
    // so that it is not released twice.
    _eaglview = nullptr;
}

GLView* GLView::createWithEAGLView(GLSurfaceView* eaglView)
{
    auto* ret = new GLView();
    if (ret->initWithEAGLView(eaglView)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool GLView::initWithEAGLView(GLSurfaceView* eaglView)
{
    if (!eaglView) return false;
    _eaglview = eaglView;
    _eaglview->retain();
    // The frame is read once. If the surface's size or shape changes later, the frame size, frame
    // origin and design resolution have to be set again.
    const Rect frame = eaglView->getFrameRect();
    _frameOrigin = frame.origin;
    _screenSize = _designResolutionSize = frame.size;
    return true;
}

bool GLView::isOpenGLReady() { return _eaglview != nullptr; }

void GLView::end()
{
    DirectorCaller::destroy();
    if (_eaglview) {
        // Detached before the release, since the release may destroy the surface. Afterwards
        // isOpenGLReady answers false and the forwarding methods do nothing.
        _eaglview->removeFromSuperview();
        _eaglview->release();
        _eaglview = nullptr;
    }
}

void GLView::swapBuffers()
{
    if (_eaglview) _eaglview->swapBuffers();
}

bool GLView::beginDepthStencilFrame() { return _eaglview && _eaglview->beginDepthStencilFrame(); }

void GLView::endDepthStencilFrame()
{
    if (_eaglview)
        _eaglview->endDepthStencilFrame();
}

void GLView::setIMEKeyboardState(bool open)
{
    if (!_eaglview) return;
    if (open)
        _eaglview->becomeFirstResponder();
    else
        _eaglview->resignFirstResponder();
}

float GLView::getContentScaleFactor() const { return _eaglview ? _eaglview->getContentScaleFactor() : 1.0f; }

} // namespace e2d
