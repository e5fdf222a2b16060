#include "renderer/DirectorLink.h"

namespace e2d {
namespace directorlink {

// Until the director exists these answer as a director with empty stacks would.
Mat4 projectionMatrix() { return Mat4::IDENTITY; }
Mat4 modelViewMatrix() { return Mat4::IDENTITY; }
void resetMatrixStack() {}
float contentScaleFactor() { return 1.0f; }
Size winSize() { return Size(0, 0); }
float totalTime() { return 0.0f; }
Renderer* renderer() { return nullptr; }

}  // namespace directorlink
}  // namespace e2d
