#pragma once
// The interface of nodes that draw with a texture and a blend function.
#include "2d/BlendProtocol.h"

namespace e2d {

class Texture2D;

class TextureProtocol : public BlendProtocol {
public:
    virtual ~TextureProtocol() {}
    virtual Texture2D* getTexture() const = 0;
    virtual void setTexture(Texture2D* texture) = 0;
};

}  // namespace e2d
