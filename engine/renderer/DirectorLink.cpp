/*
 * Forwards each call to the Director instance and caches nothing, so a caller gets the state as it
 * stands at that moment. Matrices and sizes come back by value, so later changes to the director's
 * stacks do not alter a result already taken.
 */
#include "renderer/DirectorLink.h"

#include "2d/Director.h"

namespace e2d {
namespace directorlink {

Mat4 projectionMatrix() { return Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION); }
Mat4 modelViewMatrix() { return Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW); }
void resetMatrixStack() { Director::getInstance()->resetMatrixStack(); }
float contentScaleFactor() { return Director::getInstance()->getContentScaleFactor(); }
Size winSize() { return Director::getInstance()->getWinSize(); }
float totalTime() {
    Director* director = Director::getInstance();
    return float(director->getTotalFrames() * director->getAnimationInterval());
}
Renderer* renderer() { return Director::getInstance()->getRenderer(); }

}  // namespace directorlink
}  // namespace e2d
