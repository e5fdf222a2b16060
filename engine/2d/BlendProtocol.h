#pragma once
// The interface of nodes that draw with a blend function.
#include "renderer/RenderTypes.h"

namespace e2d {

class BlendProtocol {
public:
    virtual ~BlendProtocol() {}
    virtual void setBlendFunc(const BlendFunc& blendFunc) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
};

} // namespace e2d
