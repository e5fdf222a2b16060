#pragma once
// Loaders of the two label kinds a scene file names; both make an engine Label.
#include "scenebuilder/NodeLoader.h"

namespace scenebuilder {

// A bitmap-font label.
class LabelBMFontLoader : public NodeLoader {
public:
    static LabelBMFontLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Color3B color,
                                SBReader* reader) override;
    void onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent, const char* propertyName, unsigned char byte,
                              SBReader* reader) override;
    void onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                   e2d::BlendFunc blendFunc, SBReader* reader) override;
    void onHandlePropTypeFntFile(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* fntFile,
                                 SBReader* reader) override;
    void onHandlePropTypeText(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* text,
                              SBReader* reader) override;
};

// A system-font label.
class LabelTTFLoader : public NodeLoader {
public:
    static LabelTTFLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Color3B color,
                                SBReader* reader) override;
    void onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent, const char* propertyName, unsigned char byte,
                              SBReader* reader) override;
    void onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                   e2d::BlendFunc blendFunc, SBReader* reader) override;
    void onHandlePropTypeFontTTF(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* fontTTF,
                                 SBReader* reader) override;
    void onHandlePropTypeText(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* text,
                              SBReader* reader) override;
    void onHandlePropTypeFloatScale(e2d::Node* node, e2d::Node* parent, const char* propertyName, float floatScale,
                                    SBReader* reader) override;
    void onHandlePropTypeIntegerLabeled(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                        int integerLabeled, SBReader* reader) override;
    void onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Size size,
                              SBReader* reader) override;
};

} // namespace scenebuilder
