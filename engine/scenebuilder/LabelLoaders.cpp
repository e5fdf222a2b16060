/*
 * Turns scene file properties into calls on an e2d::Label. LabelLoader makes the label and sets
 * its text for both kinds; the two derived loaders differ only in how they choose the font, and
 * the system-font one also sets alignment and dimensions. A handler that does not know a name
 * passes it to a base class.
 */
#include "scenebuilder/LabelLoaders.h"

#include "label/Label.h"
#include "scenebuilder/LoaderSupport.h"

using e2d::Label;

namespace scenebuilder {

namespace {

// The cast is unchecked and holds because LabelLoader::createNode makes a Label; a derived loader
// with its own createNode must keep to that.
Label* label(e2d::Node* node) { return static_cast<Label*>(node); }

// Towards zero, and 0 for a negative size.
unsigned int dimension(float value) { return value > 0.0f ? static_cast<unsigned int>(value) : 0u; }

} // namespace

// The label starts without text or font; both arrive later through the property handlers.
e2d::Node* LabelLoader::createNode(e2d::Node*, SBReader*) { return Label::create(); }

void LabelLoader::onHandlePropTypeText(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* text,
                                       SBReader* reader)
{
    if (propertyIs(propertyName, "string"))
        label(node)->setString(text);
    else
        TintedNodeLoader::onHandlePropTypeText(node, parent, propertyName, text, reader);
}

LabelBMFontLoader* LabelBMFontLoader::loader() { return newAutoreleasedLoader<LabelBMFontLoader>(); }

// The fallback goes straight to NodeLoader, past LabelLoader and TintedNodeLoader. A handler for
// this value type added to either of them would not be reached from here; the same holds for the
// handlers of LabelTTFLoader.
void LabelBMFontLoader::onHandlePropTypeFntFile(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                const char* fntFile, SBReader* reader)
{
    if (propertyIs(propertyName, "fntFile"))
        label(node)->setBMFontFilePath(fntFile, e2d::Vec2::ZERO);
    else
        NodeLoader::onHandlePropTypeFntFile(node, parent, propertyName, fntFile, reader);
}

LabelTTFLoader* LabelTTFLoader::loader() { return newAutoreleasedLoader<LabelTTFLoader>(); }

void LabelTTFLoader::onHandlePropTypeFontTTF(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                             const char* fontTTF, SBReader* reader)
{
    // The value goes to the system font setter, so it is used as a system font name.
    if (propertyIs(propertyName, "fontName"))
        label(node)->setSystemFontName(fontTTF);
    else
        NodeLoader::onHandlePropTypeFontTTF(node, parent, propertyName, fontTTF, reader);
}

void LabelTTFLoader::onHandlePropTypeFloatScale(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                float floatScale, SBReader* reader)
{
    if (propertyIs(propertyName, "fontSize"))
        label(node)->setSystemFontSize(floatScale);
    else
        NodeLoader::onHandlePropTypeFloatScale(node, parent, propertyName, floatScale, reader);
}

void LabelTTFLoader::onHandlePropTypeIntegerLabeled(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                    int integerLabeled, SBReader* reader)
{
    Label* l = label(node);
    // setAlignment takes both directions at once, so each branch reads the other direction back
    // from the label and passes it unchanged. The two properties can therefore come in either
    // order. The integers are cast directly and must match the enum values.
    if (propertyIs(propertyName, "horizontalAlignment"))
        l->setAlignment(static_cast<e2d::TextHAlignment>(integerLabeled), l->getVerticalAlignment());
    else if (propertyIs(propertyName, "verticalAlignment"))
        l->setAlignment(l->getTextAlignment(), static_cast<e2d::TextVAlignment>(integerLabeled));
    else
        NodeLoader::onHandlePropTypeIntegerLabeled(node, parent, propertyName, integerLabeled, reader);
}

void LabelTTFLoader::onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Size size,
                                          SBReader* reader)
{
    // Each side is cut to a whole number by itself: a size of 120.9 by -5 becomes 120 by 0.
    if (propertyIs(propertyName, "dimensions"))
        label(node)->setDimensions(dimension(size.width), dimension(size.height));
    else
        NodeLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
}

} // namespace scenebuilder
