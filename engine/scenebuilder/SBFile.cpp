/*
 * Supplies the node that stands where one document embeds another, and a loader that stores the
 * embedded document's root in it, so that SBReader can take the root out and splice it into the
 * tree.
 */
#include "scenebuilder/SBFile.h"

#include <cstring>

namespace scenebuilder {

SBFile::SBFile() : _SBFileNode(nullptr) {}

SBFile::~SBFile() = default;

SBFile* SBFile::create()
{
    SBFile* ret = new SBFile();
    ret->autorelease();
    return ret;
}

void SBFile::setSBFileNode(e2d::Node* node) { _SBFileNode = node; }

SBFileLoader* SBFileLoader::loader()
{
    SBFileLoader* ret = new SBFileLoader();
    ret->autorelease();
    return ret;
}

e2d::Node* SBFileLoader::createNode(e2d::Node* parent, SBReader* reader)
{
    (void)parent;
    (void)reader;
    return SBFile::create();
}

void SBFileLoader::onHandlePropTypeSBFile(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                          e2d::Node* fileNode, SBReader* reader)
{
    SBFile* placeholder = SBFile::fromNode(node);
    // Only a placeholder's sbFile property is taken here; the base loader gets the others.
    if (placeholder && std::strcmp(propertyName, "sbFile") == 0)
        placeholder->setSBFileNode(fileNode);
    else
        NodeLoader::onHandlePropTypeSBFile(node, parent, propertyName, fileNode, reader);
}

} // namespace scenebuilder
