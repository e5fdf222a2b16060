#pragma once
// The scene-file loader of one screen class X: XLoader derives the built-in loader of X's
// engine base (LayerLoader for layers, SpriteLoader for sprites), so all property parsing is
// the base's; it only creates the node, with X::create().
#include "scenebuilder/NodeLoader.h"

#define E2D_SCREEN_LOADER(CLASS, BASE_LOADER)                                            \
    class CLASS##Loader : public scenebuilder::BASE_LOADER {                             \
    public:                                                                              \
        static CLASS##Loader* loader()                                                   \
        {                                                                                \
            auto* created = new CLASS##Loader();                                         \
            created->autorelease();                                                      \
            return created;                                                              \
        }                                                                                \
        e2d::Node* createNode(e2d::Node* parent, scenebuilder::SBReader* reader) override \
        {                                                                                \
            (void)parent;                                                                \
            (void)reader;                                                                \
            return CLASS::create();                                                      \
        }                                                                                \
    };
