#pragma once
// Loaders of the two label kinds a scene file names; both make an engine Label.
#include "scenebuilder/TintedNodeLoader.h"

namespace e2d {
class Label;
}

namespace scenebuilder {

extern template class TintedNodeLoader<NodeLoader, e2d::Label>;

// What both label kinds take: colour, opacity, blending and the "string".
class LabelLoader : public TintedNodeLoader<NodeLoader, e2d::Label> {
public:
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeText(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* text,
                              SBReader* reader) override;
};

// A bitmap-font label.
class LabelBMFontLoader : public LabelLoader {
public:
    static LabelBMFontLoader* loader();

protected:
    void onHandlePropTypeFntFile(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* fntFile,
                                 SBReader* reader) override;
};

// A system-font label.
class LabelTTFLoader : public LabelLoader {
public:
    static LabelTTFLoader* loader();

protected:
    void onHandlePropTypeFontTTF(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* fontTTF,
                                 SBReader* reader) override;
    void onHandlePropTypeFloatScale(e2d::Node* node, e2d::Node* parent, const char* propertyName, float floatScale,
                                    SBReader* reader) override;
    void onHandlePropTypeIntegerLabeled(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                        int integerLabeled, SBReader* reader) override;
    void onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Size size,
                              SBReader* reader) override;
};

} // namespace scenebuilder
