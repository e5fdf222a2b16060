/*
 * Splits property handling into two levels over NodeLoader: one for what controls share and one
 * for the button. There is one handler per value type, and inside it the property name decides
 * which setter runs. An override hides the base version for its value type, so it has to forward
 * the names it does not know.
 */
#pragma once
// Loaders of controls: the control flags and handler block of every control, and the
// per-state titles, fonts, colours and backgrounds of a control button ("|1" normal,
// "|2" highlighted, "|3" disabled).
#include "scenebuilder/NodeLoader.h"

namespace scenebuilder {

// No node of its own: the base of the control loaders.
class ControlLoader : public NodeLoader {
protected:
    void onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                               SBReader* reader) override;
    // The block data may be null; such a property is left to NodeLoader.
    void onHandlePropTypeBlockControl(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                      BlockControlData* blockControlData, SBReader* reader) override;
};

// Deriving from ControlLoader rather than from NodeLoader is what gives a button the "enabled",
// "selected" and "e2dControl" properties.
class ControlButtonLoader : public ControlLoader {
public:
    static ControlButtonLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    // Overrides the handler that ControlLoader also overrides, so it must fall back to that
    // version, not to NodeLoader's, or "enabled" and "selected" would be lost on buttons.
    void onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                               SBReader* reader) override;
    void onHandlePropTypeString(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* string,
                                SBReader* reader) override;
    void onHandlePropTypeFontTTF(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* fontTTF,
                                 SBReader* reader) override;
    void onHandlePropTypeFloatScale(e2d::Node* node, e2d::Node* parent, const char* propertyName, float floatScale,
                                    SBReader* reader) override;
    void onHandlePropTypePoint(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Vec2 point,
                               SBReader* reader) override;
    void onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Size size,
                              SBReader* reader) override;
    void onHandlePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                     e2d::SpriteFrame* spriteFrame, SBReader* reader) override;
    void onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Color3B color,
                                SBReader* reader) override;
};

} // namespace scenebuilder
