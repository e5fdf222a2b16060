// Device services on Linux: a desktop counts as a phone of screen scale 1, has no motion
// sensor of its own (samples are fed to the accelerometer dispatcher), and draws
// system-font text with FreeType through SystemFont.
#include "platform/Device.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "2d/AccelerometerDispatcher.h"
#include "2d/FontDefinition.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "platform/Application.h"
#include "platform/linux/SystemFont.h"

namespace e2d {

namespace {

int s_dpi = -1;

// Whole points of a dimension; a side of 0 or less (or not a number) is unconstrained.
unsigned wholePoints(float side)
{
    if (!(side > 0.0f)) return 0;
    if (side >= 4294967295.0f) return 4294967295u;
    return static_cast<unsigned>(side);
}

// The text as code points, each ill-formed sequence as one U+FFFD, as the atlas labels show it:
// a refused text would leave a label blank of its well-formed characters too.
std::u32string decodeText(const char* text)
{
    std::u32string out;
    const size_t length = std::strlen(text);
    for (size_t at = 0; at < length;) {
        const StringUtils::UTF8Character c = StringUtils::decodeUTF8Character(text + at, length - at);
        out.push_back(c.codePoint);
        at += c.bytes;
    }
    return out;
}

std::unique_ptr<SystemFont> openFont(const std::string& fontName, int fontSize)
{
    return SystemFont::open(Device::fontFamilyOf(fontName), fontSize);
}

// The measured size of a layout, both sides rounded up to whole points.
Size measured(const SystemTextLayout& layout)
{
    return Size(std::ceil(layout.width), std::ceil(layout.lineHeight * static_cast<float>(layout.lines.size())));
}

float boundOf(unsigned side) { return side > 0 ? static_cast<float>(side) : 0.0f; }

} // namespace

int Device::getDPI()
{
    if (s_dpi < 0) {
        const float scale = 1.0f;
        Application* app = Application::getInstance();
        const bool tablet = app && app->getTargetPlatform() == Platform::TABLET;
        s_dpi = static_cast<int>(scale * (tablet ? 132.0f : 163.0f));
    }
    return s_dpi;
}

void Device::setAccelerometerEnabled(bool isEnabled)
{
    AccelerometerDispatcher::sharedAccelerometerDispatcher()->setAccelerometerEnabled(isEnabled);
}

void Device::setAccelerometerInterval(float interval)
{
    AccelerometerDispatcher::sharedAccelerometerDispatcher()->setAccelerometerInterval(interval);
}

std::string Device::fontFamilyOf(const std::string& fontName)
{
    std::string name = fontName;
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

Size Device::calculateStringSize(const char* text, const std::string& fontName, int fontSize, const Size& constraint)
{
    if (!text)
        return Size::ZERO;
    const std::u32string chars = decodeText(text);
    std::unique_ptr<SystemFont> font = openFont(fontName, fontSize);
    if (!font) return Size::ZERO;
    return measured(font->layout(chars, boundOf(wholePoints(constraint.width))));
}

Data Device::getTextureDataForText(const char* text, const FontDefinition& textDefinition, TextAlign align,
                                   int& width, int& height, bool& hasPremultipliedAlpha)
{
    Data ret;
    if (!text)
        return ret;
    const std::u32string chars = decodeText(text);

    const unsigned constraintWidth = wholePoints(textDefinition._dimensions.width);
    const unsigned constraintHeight = wholePoints(textDefinition._dimensions.height);

    std::unique_ptr<SystemFont> font = openFont(textDefinition._fontName, textDefinition._fontSize);
    if (!font) return ret;

    const SystemTextLayout layout = font->layout(chars, boundOf(constraintWidth));
    const Size textSize = measured(layout);

    const int code = static_cast<int>(align);
    const int vertical = (code >> 4) & 0x0F;
    const int horizontal = code & 0x0F;

    float startY = 0.0f;
    if (static_cast<float>(constraintHeight) > textSize.height) {
        const float room = static_cast<float>(constraintHeight) - textSize.height;
        if (vertical == 1) startY = 0.0f;
        else if (vertical == 3) startY = std::trunc(room * 0.5f);
        else startY = std::trunc(room);
    }

    double boxWidth = constraintWidth > 0 && constraintWidth > textSize.width ? constraintWidth : textSize.width;
    double boxHeight = constraintHeight > 0 && constraintHeight > textSize.height ? constraintHeight : textSize.height;

    int margin = 0;
    if (textDefinition._stroke._strokeEnabled) margin = static_cast<int>(std::ceil(textDefinition._stroke._strokeSize));
    if (margin < 0) margin = 0;
    boxWidth += 2.0 * margin;
    boxHeight += 2.0 * margin;

    // The sizes leave as 16-bit values.
    if (boxWidth < 1.0 || boxHeight < 1.0 || boxWidth > 32767.0 || boxHeight > 32767.0) {
        if (boxWidth > 32767.0 || boxHeight > 32767.0)
            log("text bitmap of %.0f x %.0f pixels is too large", boxWidth, boxHeight);
        return ret;
    }
    const int w = static_cast<int>(boxWidth);
    const int h = static_cast<int>(boxHeight);
    const size_t length = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    auto* pixels = static_cast<unsigned char*>(std::calloc(length, 1));
    if (!pixels) {
        log("no memory for a text bitmap of %d x %d pixels", w, h);
        return ret;
    }

    SystemTextPaint paint;
    paint.horizontalAlignment = horizontal == 2 ? 2 : horizontal == 3 ? 1 : 0;
    paint.boxWidth = static_cast<float>(w);
    // Drawn downwards from the margin below the top edge.
    paint.top = startY + static_cast<float>(margin);
    paint.fill = textDefinition._fontFillColor;
    paint.stroke = textDefinition._stroke._strokeEnabled;
    paint.strokeColor = textDefinition._stroke._strokeColor;
    paint.strokeSize = textDefinition._stroke._strokeSize;
    font->draw(layout, paint, pixels, w, h);

    width = w;
    height = h;
    ret.fastSet(pixels, static_cast<ssize_t>(length));
    hasPremultipliedAlpha = true;
    return ret;
}

} // namespace e2d
