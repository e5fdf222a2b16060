#pragma once
// Draws its children only where its stencil node draws (or, inverted, only where it does
// not), one bit of the stencil buffer per nesting level. With an alpha threshold below 1
// only the stencil's pixels whose alpha exceeds it count.
#include "2d/Node.h"
#include "2d/StencilLayer.h"
#include "base/RefPtr.h"
#include "renderer/CustomCommand.h"
#include "renderer/GroupCommand.h"

#include <GLES2/gl2.h>

namespace e2d {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    ~ClippingNode() override;
    bool init() override;
    virtual bool init(Node* stencil);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    Node* getStencil() const { return _stencil.get(); }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float alphaThreshold) { _alphaThreshold = alphaThreshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    // The stencil layer of the clipping node being drawn; -1 outside any.
    static GLint currentStencilLayer();

protected:
    ClippingNode() {}

    void onBeforeVisit();
    void onAfterDrawStencil();
    void onAfterVisit();

    RefPtr<Node> _stencil;
    GLfloat _alphaThreshold = 1.0f;
    bool _inverted = false;

    StencilLayer _stencilLayer;
    // Whether this node's layer has a stencil bit: nesting deeper than the buffer has bits
    // hides the stencil and clips the children by the enclosing layers only.
    bool _layerHasBit = true;

    GroupCommand _groupCommand;
    CustomCommand _beforeVisitCmd;
    CustomCommand _afterDrawStencilCmd;
    CustomCommand _afterVisitCmd;
};

}  // namespace e2d
