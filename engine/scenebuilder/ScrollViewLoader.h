/*
 * Declares a loader that makes the scroll view first and then fills it through one handler per
 * value type. Names an override does not know go on to NodeLoader.
 */
#pragma once
// Loader of scroll views: the file's content size is the visible window, and an embedded
// document becomes the container.
#include "scenebuilder/NodeLoader.h"

namespace scenebuilder {

class ScrollViewLoader : public NodeLoader {
public:
    static ScrollViewLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Size size,
                              SBReader* reader) override;
    // The embedded document arrives as an already built node; under the name "container" it is
    // given to the view as its container.
    void onHandlePropTypeSBFile(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Node* fileNode,
                                SBReader* reader) override;
    void onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                               SBReader* reader) override;
    // Takes "scale" as a single float and applies it to the view node.
    void onHandlePropTypeFloat(e2d::Node* node, e2d::Node* parent, const char* propertyName, float value,
                               SBReader* reader) override;
    void onHandlePropTypeIntegerLabeled(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                        int integerLabeled, SBReader* reader) override;
};

} // namespace scenebuilder
