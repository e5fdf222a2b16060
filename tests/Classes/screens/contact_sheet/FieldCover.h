#pragma once
// Whether every text field a screen makes stands on a field picture of its own and its words read
// on what is drawn there. The fields are made by code, not by the scene files, so the pack's
// layout check never sees them.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DimCover.h"
#include "extension/EditBox.h"
#include "harness/Pixels.h"
#include "platform/GLView.h"

namespace fieldcover {

// A field picture hugs its field: one that covers it but is more than twice its area is the
// panel the field stands on, not the field's own picture.
constexpr float kMaxPictureToField = 2.0f;
// Words against their background, as the contrast of two relative luminances.
constexpr double kMinContrast = 3.0;

inline double luminance(double r, double g, double b)
{
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

inline double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

inline std::vector<e2d::extension::EditBox*> fieldsIn(const std::vector<e2d::Node*>& order)
{
    std::vector<e2d::extension::EditBox*> out;
    for (e2d::Node* node : order)
        if (auto* box = dynamic_cast<e2d::extension::EditBox*>(node))
            out.push_back(box);
    return out;
}

// The fields drawn with no picture of their own beneath them, one line each; `order` is the
// screen's nodes in the order a frame draws them (dimcover::drawOrder).
inline std::vector<std::string> fieldsWithoutPicture(const std::vector<e2d::Node*>& order)
{
    std::vector<std::string> out;
    for (e2d::extension::EditBox* box : fieldsIn(order)) {
        const e2d::Rect field = dimcover::worldRect(box);
        bool under = false;
        for (e2d::Node* node : order) {
            if (node == box)
                break;
            // A picture, or the plain ground the store's own sign-in sheet draws for its fields.
            if ((!dynamic_cast<e2d::Sprite*>(node) && !dynamic_cast<e2d::LayerColor*>(node)) || !dimcover::seen(node))
                continue;
            const e2d::Rect r = dimcover::worldRect(node);
            constexpr float kRounding = 1.0f;
            under = under ||
                (r.getMinX() <= field.getMinX() + kRounding && r.getMaxX() >= field.getMaxX() - kRounding &&
                    r.getMinY() <= field.getMinY() + kRounding && r.getMaxY() >= field.getMaxY() - kRounding &&
                    r.size.width * r.size.height <= kMaxPictureToField * field.size.width * field.size.height);
        }
        if (!under)
            out.push_back("the text field" + dimcover::placeOf(box) + " stands on no field picture");
    }
    return out;
}

// The field's words (its text or its placeholder, whichever shows) against the commonest colour
// drawn inside the field in the frame read, one line for each that does not read.
inline std::vector<std::string> fieldWordsUnread(
    const std::vector<e2d::Node*>& order, const e2dtest::PixelBuffer& frame, const e2d::GLView& view)
{
    std::vector<std::string> out;
    for (e2d::extension::EditBox* box : fieldsIn(order)) {
        const e2d::Rect field = dimcover::worldRect(box);
        const e2d::Rect port = view.getViewPortRect();
        std::map<int, int> counts;
        std::map<int, e2dtest::RGBA> colours;
        for (float y = field.getMinY() + 2; y < field.getMaxY() - 2; y += 1)
            for (float x = field.getMinX() + 2; x < field.getMaxX() - 2; x += 1) {
                const int px = static_cast<int>(x * view.getScaleX() + port.origin.x);
                const int py = static_cast<int>(y * view.getScaleY() + port.origin.y);
                if (px < 0 || py < 0 || px >= frame.width() || py >= frame.height())
                    continue;
                const e2dtest::RGBA p = frame.at(px, py);
                const int key = (p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3);
                ++counts[key];
                colours[key] = p;
            }
        if (counts.empty())
            continue;
        const auto most = std::max_element(
            counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        const e2dtest::RGBA ground = colours[most->first];
        const double groundLight = luminance(ground.r, ground.g, ground.b);
        for (e2d::Node* child : box->getChildren()) {
            auto* words = dynamic_cast<e2d::Label*>(child);
            if (!words || !words->isVisible() || words->getString().empty())
                continue;
            const e2d::Color3B c = words->getColor();
            const double ratio = contrast(luminance(c.r, c.g, c.b), groundLight);
            if (ratio < kMinContrast)
                out.push_back("the words \"" + words->getString() + "\" of the text field" + dimcover::placeOf(box) +
                    " read at a contrast of " + std::to_string(ratio).substr(0, 4) + " on their field");
        }
    }
    return out;
}

} // namespace fieldcover
