/*
 * Turns a stored position and its type into coordinates inside a container, and applies a stored
 * scale to a node. The position is returned for the caller to use, while the scale is written
 * straight to the node. Both multiply by the reader's resolution scale when the type is
 * MULTIPLY_RESOLUTION, asking for it on each call.
 */
#include "scenebuilder/SBRelativePositioning.h"

#include "2d/Node.h"

#include <cmath>

namespace scenebuilder {

float truncatedPercent(float extent, float percent)
{
    float product = extent * percent;
    // With an extent of 333 and 50 percent the product is 16650 and the quotient 166.5, cut to
    // 166; at -50 percent the result is -166, not -167.
    float quotient = product / 100.0f;
    // Towards zero, as a conversion to int would cut it, and defined for any value a file holds.
    return std::trunc(quotient);
}

e2d::Vec2 getAbsolutePosition(const e2d::Vec2& pt, SBReader::PositionType type, const e2d::Size& containerSize,
                              const std::string& propName)
{
    (void)propName;
    e2d::Vec2 absPt;
    switch (type) {
    case SBReader::PositionType::RELATIVE_BOTTOM_LEFT: absPt = pt; break;
    case SBReader::PositionType::RELATIVE_TOP_LEFT:
        absPt.x = pt.x;
        // The offset counts down from the top edge: 20 in a container 320 high gives y = 300.
        absPt.y = containerSize.height - pt.y;
        break;
    case SBReader::PositionType::RELATIVE_TOP_RIGHT:
        absPt.x = containerSize.width - pt.x;
        absPt.y = containerSize.height - pt.y;
        break;
    case SBReader::PositionType::RELATIVE_BOTTOM_RIGHT:
        absPt.x = containerSize.width - pt.x;
        absPt.y = pt.y;
        break;
    case SBReader::PositionType::PERCENT:
        absPt.x = truncatedPercent(containerSize.width, pt.x);
        absPt.y = truncatedPercent(containerSize.height, pt.y);
        break;
    case SBReader::PositionType::MULTIPLY_RESOLUTION: {
        float resolutionScale = SBReader::getResolutionScale();
        absPt.x = pt.x * resolutionScale;
        absPt.y = pt.y * resolutionScale;
        break;
    }
    // An unlisted type gives the origin, not the stored point.
    default: absPt = e2d::Vec2(0.0f, 0.0f); break;
    }
    return absPt;
}

void setRelativeScale(e2d::Node* node, float scaleX, float scaleY, SBReader::ScaleType type,
                      const std::string& propName)
{
    (void)propName;
    if (!node)
        return;
    if (type == SBReader::ScaleType::MULTIPLY_RESOLUTION) {
        float resolutionScale = SBReader::getResolutionScale();
        scaleX *= resolutionScale;
        scaleY *= resolutionScale;
    }
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
}

} // namespace scenebuilder
