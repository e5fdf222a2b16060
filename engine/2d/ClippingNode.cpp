/*
 * Clips by queuing work in a fixed order and letting three callbacks change the GL stencil state
 * when the renderer reaches them. visit() records, inside one render group, onBeforeVisit, the
 * stencil's drawing, onAfterDrawStencil, the children with this node's own drawing, and
 * onAfterVisit. Nothing is clipped while visit() runs; the callbacks do that later, and
 * _layerHasBit carries the decision of the first one to the other two. The nesting depth is
 * counted by StencilLayer across nodes, so each onBeforeVisit needs its matching onAfterVisit.
 */
#include "2d/ClippingNode.h"

#include "2d/NodeServices.h"
#include "base/Macros.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"

namespace e2d {

namespace {

// Walks the whole subtree, because every descendant draws with a program of its own and setting
// the root alone would leave the others without the alpha test. The caller checks the program for
// null first.
void setProgram(Node* node, GLProgram* program)
{
    node->setGLProgram(program);
    for (Node* child : node->getChildren()) setProgram(child, program);
}

// Of the framebuffer bound now: a render target may have none.
GLint stencilBits()
{
    // A failed query leaves the variable untouched, so the initial 0 then reads as "no stencil
    // bits" and no layer gets one.
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

}  // namespace

GLint ClippingNode::currentStencilLayer() { return StencilLayer::currentLevel(); }

ClippingNode* ClippingNode::create()
{
    ClippingNode* node = new ClippingNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    ClippingNode* node = new ClippingNode();
    if (node->init(stencil)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// Other holders may keep the stencil alive after this node's reference is dropped, so its actions
// are stopped explicitly.
ClippingNode::~ClippingNode()
{
    if (_stencil)
        _stencil->stopAllActions();
}

bool ClippingNode::init() { return init(nullptr); }

// A threshold of 1 switches alpha testing off: visit() and onBeforeVisit() both act on it only
// when it is below 1. A null stencil is accepted and checked for wherever it is used.
bool ClippingNode::init(Node* stencil)
{
    setStencil(stencil);
    _alphaThreshold = 1;
    _inverted = false;
    return true;
}

void ClippingNode::setStencil(Node* stencil) { _stencil = stencil; }

// The stencil is held in _stencil and is not added as a child, so Node's own pass over the
// children does not reach it. This and the next three overrides forward the lifecycle events by
// hand.
void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

// Leaving runs in the reverse order of entering: the stencil first, then this node.
void ClippingNode::onExitTransitionDidStart()
{
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

// The queued commands are members and their callbacks capture this, so the node must stay alive
// until the renderer has run the group.
void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // Returning before anything is pushed keeps the model-view and group stacks balanced, and a
    // hidden node never touches the stencil level.
    if (!_visible || !renderer) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    nodeservices::pushModelView(_modelViewTransform);

    renderer->requireDepthStencil();
    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    // Commands added from here until popGroup() land in this group's queue, which keeps the state
    // changes around this node's drawing alone.
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beforeVisitCmd.init(_globalZOrder);
    _beforeVisitCmd.func = [this]() { onBeforeVisit(); };
    renderer->addCommand(&_beforeVisitCmd);

    if (_alphaThreshold < 1 && _stencil) {
        // The threshold itself is sent when this node's stencil is drawn (onBeforeVisit), so
        // several clipping nodes in one frame each test with their own.
        GLProgram* program =
            GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV);
        // Repeated on every visit, so nodes added to the stencil since the last frame get the
        // program too.
        if (program)
            setProgram(_stencil.get(), program);
    }
    // The stencil gets this node's transform as its parent transform, so it is placed in the same
    // coordinates as the children.
    if (_stencil) _stencil->visit(renderer, _modelViewTransform, flags);

    _afterDrawStencilCmd.init(_globalZOrder);
    _afterDrawStencilCmd.func = [this]() { onAfterDrawStencil(); };
    renderer->addCommand(&_afterDrawStencilCmd);

    if (!_children.empty()) {
        sortAllChildren();
        // Children with a negative local z go behind this node's own drawing. With sorted z values
        // -2, -1, 0, 3 the first loop visits -2 and -1 and stops at 0, draw() runs, and the second
        // loop goes on with 0 and 3.
        ssize_t i = 0;
        for (; i < _children.size(); i++) {
            Node* child = _children.at(i);
            if (child && child->getLocalZOrder() < 0)
                child->visit(renderer, _modelViewTransform, flags);
            else
                break;
        }
        draw(renderer, _modelViewTransform, flags);
        for (; i < _children.size(); i++) _children.at(i)->visit(renderer, _modelViewTransform, flags);
    } else {
        draw(renderer, _modelViewTransform, flags);
    }

    _afterVisitCmd.init(_globalZOrder);
    _afterVisitCmd.func = [this]() { onAfterVisit(); };
    renderer->addCommand(&_afterVisitCmd);

    renderer->popGroup();
    nodeservices::popModelView();
}

void ClippingNode::onBeforeVisit()
{
    const GLint layer = StencilLayer::enterLevel();
    // Layers count from 0: with 8 bits, layer 7 still has one (7 < 8) and layer 8 does not. The
    // result is stored because the later callbacks must take the same branch.
    _layerHasBit = layer < stencilBits();
    if (!_layerHasBit) {
        // No bit for this depth: the stencil draws nothing and the children are clipped by
        // the enclosing layers only.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    // Every stencil pixel that passes sets (or, inverted, clears) this layer's bit.
    _stencilLayer.beginShape(layer, _inverted);

    if (_alphaThreshold < 1) {
        GLProgram* program =
            GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV);
        if (program) {
            // The stencil's quads apply the shared state's value: it must be this node's.
            if (GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(program))
                if (UniformValue* uniform = state->getUniformValue(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE))
                    uniform->setFloat(_alphaThreshold);
            // A GL uniform is written to the program in use, so use() has to come first.
            program->use();
            program->setUniformLocationWith1f(program->getUniformLocation(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE),
                                              _alphaThreshold);
        }
    }
}

// Reopens the colour writes that onBeforeVisit() shut off for a layer without a bit; otherwise the
// children would stay invisible.
void ClippingNode::onAfterDrawStencil()
{
    if (!_layerHasBit) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    _stencilLayer.beginContent();
}

void ClippingNode::onAfterVisit()
{
    // end() pairs with beginShape(), which ran only for a layer with a bit. leaveLevel() pairs
    // with enterLevel(), which ran in either case; skipping it would leave later clipping nodes
    // one level too deep.
    if (_layerHasBit) _stencilLayer.end();
    StencilLayer::leaveLevel();
}

}  // namespace e2d
