/*
 * Creates scroll views and maps stored properties onto them. The size, embedded document, two
 * check flags, scale and direction each have a handler that acts on the names it knows and sends
 * the rest to NodeLoader. The casts to ScrollView are unchecked, so the node must come from this
 * loader's createNode.
 */
#include "scenebuilder/ScrollViewLoader.h"

#include "extension/ScrollView.h"
#include "scenebuilder/LoaderSupport.h"

using e2d::extension::ScrollView;

namespace scenebuilder {

ScrollViewLoader* ScrollViewLoader::loader() { return newAutoreleasedLoader<ScrollViewLoader>(); }

e2d::Node* ScrollViewLoader::createNode(e2d::Node*, SBReader*) { return ScrollView::create(); }

void ScrollViewLoader::onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                            e2d::Size size, SBReader* reader)
{
    // A stored size of 480 by 320 becomes the view size; the base loader never gets it, so the
    // node's content size is not set from it here.
    if (propertyIs(propertyName, "contentSize"))
        static_cast<ScrollView*>(node)->setViewSize(size);
    else
        NodeLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
}

void ScrollViewLoader::onHandlePropTypeSBFile(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                              e2d::Node* fileNode, SBReader* reader)
{
    if (propertyIs(propertyName, "container")) {
        ScrollView* view = static_cast<ScrollView*>(node);
        view->setContainer(fileNode);
        // The inset is worked out after the container is in place, so that it reflects the new
        // container and not the one before.
        view->updateInset();
    } else {
        NodeLoader::onHandlePropTypeSBFile(node, parent, propertyName, fileNode, reader);
    }
}

void ScrollViewLoader::onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                                             SBReader* reader)
{
    ScrollView* view = static_cast<ScrollView*>(node);
    if (propertyIs(propertyName, "clipsToBounds"))
        view->setClippingToBounds(check);
    else if (propertyIs(propertyName, "bounces"))
        view->setBounceable(check);
    else
        NodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
}

void ScrollViewLoader::onHandlePropTypeFloat(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                             float value, SBReader* reader)
{
    // The factor goes to the scroll view node itself, not to its container, and is used as stored,
    // without the resolution scale.
    if (propertyIs(propertyName, "scale"))
        node->setScale(value);
    else
        NodeLoader::onHandlePropTypeFloat(node, parent, propertyName, value, reader);
}

void ScrollViewLoader::onHandlePropTypeIntegerLabeled(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                      int integerLabeled, SBReader* reader)
{
    // The integer is cast as it stands, so the numbers in the file have to agree with the values
    // of ScrollView::Direction.
    if (propertyIs(propertyName, "direction"))
        static_cast<ScrollView*>(node)->setDirection(static_cast<ScrollView::Direction>(integerLabeled));
    else
        NodeLoader::onHandlePropTypeIntegerLabeled(node, parent, propertyName, integerLabeled, reader);
}

} // namespace scenebuilder
