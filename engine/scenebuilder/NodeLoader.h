/*
 * Sets out how typed scene properties reach a node in two steps: a parsePropType method takes the
 * reader and returns one value, and the onHandlePropType method of the same kind receives that
 * value together with the property's name. Both families are virtual, so a loader for a particular
 * class can replace the reading, the applying or both. In the usual case, as in
 * ParticleSystemQuadLoader, it overrides createNode and a few handlers and passes names it does
 * not know to the base handler. Apart from its reference count, a loader's only state is the
 * custom-property map.
 */
#pragma once
// Base of every scene-file node loader: creates the node of one class and reads a node's
// properties block, applying each typed property to the node by name. Properties it does
// not recognise become custom properties (float, integer, bool, string) or a log line.
#include "base/Ref.h"
#include "base/Value.h"
#include "math/Color.h"
#include "math/Size.h"
#include "math/Vec2.h"
#include "renderer/RenderTypes.h"
#include "scenebuilder/SBControlTypes.h"

#include <string>

namespace e2d {
// The signatures below use these classes through pointers only, so declaring them is enough; a
// loader that calls into one of them has to include its header itself.
class Animation;
class Node;
class SpriteFrame;
class Texture2D;
}

namespace scenebuilder {

class SBReader;

// A menu handler resolved from a block property; freed once its handler returns.
struct BlockData {
    // The handler and the object it is meant for travel as a pair; one is of no use without the
    // other.
    e2d::SEL_MenuHandler mSELMenuHandler;
    // A plain pointer with no retain or release in this struct, so freeing the struct leaves the
    // target's reference count alone. Code that needs the target for longer must hold it itself.
    e2d::Ref* _target;
};

// A control handler resolved from a block-control property; freed once its handler returns.
struct BlockControlData {
    // Has its own selector type, separate from the menu one in BlockData, so the two structs
    // cannot stand in for each other even though both pair a handler with a target.
    SEL_SBControlHandler mSELControlHandler;
    e2d::Ref* _target;
    int mControlEvents;
};

// One instance serves many nodes: NodeLoaderLibrary keeps it under a class name and returns the
// same pointer at each lookup. That is why the node, its parent and the reader are passed to each
// method instead of being stored here.
class NodeLoader : public e2d::Ref {
public:
    // Static and so not virtual: a subclass declares its own loader() that hides this one, and the
    // class named in the call decides which kind of loader is made.
    static NodeLoader* loader();

    NodeLoader() {}
    ~NodeLoader() override {}

    // Creates the node (autoreleased) and empties the custom-property map.
    virtual e2d::Node* loadNode(e2d::Node* parent, SBReader* reader);
    // Reads exactly the properties block of the node block being read.
    virtual void parseProperties(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    // Gives a reference, not a copy. A caller that wants the values beyond the next loadNode on
    // this loader has to copy the map.
    virtual e2d::ValueMap& getCustomProperties();
    // The base form makes a plain node; each loader makes the node of its class.
    virtual e2d::Node* createNode(e2d::Node* parent, SBReader* reader);

protected:

    // Only some parse methods are given the property name. An override of the others cannot tell
    // which property it is reading, so a choice that depends on the name belongs in the matching
    // handler.
    virtual e2d::Vec2 parsePropTypePosition(e2d::Node* node, e2d::Node* parent, SBReader* reader,
                                            const char* propertyName);
    virtual e2d::Vec2 parsePropTypePoint(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual e2d::Vec2 parsePropTypePointLock(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual e2d::Size parsePropTypeSize(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    // The pointer carries no element count, so an override must return as many floats as the
    // matching handler reads.
    virtual float* parsePropTypeScaleLock(e2d::Node* node, e2d::Node* parent, SBReader* reader,
                                          const char* propertyName);
    virtual float parsePropTypeFloat(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual float parsePropTypeDegrees(e2d::Node* node, e2d::Node* parent, SBReader* reader, const char* propertyName);
    virtual float parsePropTypeFloatScale(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual int parsePropTypeInteger(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    // Carries a choice as a plain number; the particle loader, for example, casts it straight to
    // an emitter mode.
    virtual int parsePropTypeIntegerLabeled(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    // Must point to at least two floats, the value and then its variance: a life of 2 give or take
    // 0.5 arrives as {2, 0.5}. The particle handler reads both and does not free them.
    virtual float* parsePropTypeFloatVar(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual bool parsePropTypeCheck(e2d::Node* node, e2d::Node* parent, SBReader* reader, const char* propertyName);
    virtual e2d::SpriteFrame* parsePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, SBReader* reader,
                                                       const char* propertyName);
    virtual e2d::Animation* parsePropTypeAnimation(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    // Handlers have to allow for a null result; the particle loader tests for it before it changes
    // the blending.
    virtual e2d::Texture2D* parsePropTypeTexture(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual unsigned char parsePropTypeByte(e2d::Node* node, e2d::Node* parent, SBReader* reader,
                                            const char* propertyName);
    virtual e2d::Color3B parsePropTypeColor3(e2d::Node* node, e2d::Node* parent, SBReader* reader,
                                             const char* propertyName);
    // Like the float pair, this is an array of two: the colour first, then the variance of its
    // channels.
    virtual e2d::Color4F* parsePropTypeColor4FVar(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual bool* parsePropTypeFlip(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual e2d::BlendFunc parsePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    // The text kinds are returned as std::string but reach their handlers as const char*, so the
    // characters last no longer than the string behind them.
    virtual std::string parsePropTypeFntFile(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual std::string parsePropTypeString(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual std::string parsePropTypeText(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual std::string parsePropTypeFontTTF(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual BlockData* parsePropTypeBlock(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual BlockControlData* parsePropTypeBlockControl(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual e2d::Node* parsePropTypeSBFile(e2d::Node* node, e2d::Node* parent, SBReader* reader);
    virtual float* parsePropTypeFloatXY(e2d::Node* node, e2d::Node* parent, SBReader* reader);

    // An override compares the name, applies the properties it knows and calls the base version
    // for the rest. Without that base call, the properties common to all nodes and the
    // custom-property fallback would be lost for this kind. Note that the value comes before the
    // reader here, while the parse methods take the reader before the name.
    virtual void onHandlePropTypePosition(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                          e2d::Vec2 position, SBReader* reader);
    virtual void onHandlePropTypePoint(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                       e2d::Vec2 point, SBReader* reader);
    virtual void onHandlePropTypePointLock(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                           e2d::Vec2 pointLock, SBReader* reader);
    virtual void onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Size size,
                                      SBReader* reader);
    virtual void onHandlePropTypeScaleLock(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                           float* scaleLock, SBReader* reader);
    virtual void onHandlePropTypeFloat(e2d::Node* node, e2d::Node* parent, const char* propertyName, float value,
                                       SBReader* reader);
    virtual void onHandlePropTypeDegrees(e2d::Node* node, e2d::Node* parent, const char* propertyName, float degrees,
                                         SBReader* reader);
    virtual void onHandlePropTypeFloatScale(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                            float floatScale, SBReader* reader);
    virtual void onHandlePropTypeInteger(e2d::Node* node, e2d::Node* parent, const char* propertyName, int integer,
                                         SBReader* reader);
    virtual void onHandlePropTypeIntegerLabeled(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                int integerLabeled, SBReader* reader);
    // The pair belongs to the caller: read elements 0 and 1 during the call and do not keep the
    // pointer.
    virtual void onHandlePropTypeFloatVar(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                          float* floatVar, SBReader* reader);
    virtual void onHandlePropTypeFloatXY(e2d::Node* node, e2d::Node* parent, const char* propertyName, float* xy,
                                         SBReader* reader);
    virtual void onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                                       SBReader* reader);
    virtual void onHandlePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                             e2d::SpriteFrame* spriteFrame, SBReader* reader);
    virtual void onHandlePropTypeAnimation(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                           e2d::Animation* animation, SBReader* reader);
    // The texture may be null, and an override must be ready for that.
    virtual void onHandlePropTypeTexture(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                         e2d::Texture2D* texture, SBReader* reader);
    virtual void onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                      unsigned char byte, SBReader* reader);
    virtual void onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                        e2d::Color3B color, SBReader* reader);
    virtual void onHandlePropTypeColor4FVar(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                            e2d::Color4F* colorVar, SBReader* reader);
    virtual void onHandlePropTypeFlip(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool* flip,
                                      SBReader* reader);
    virtual void onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                           e2d::BlendFunc blendFunc, SBReader* reader);
    // Copy the text if it is needed after the call; the same goes for the string, text and font
    // handlers below.
    virtual void onHandlePropTypeFntFile(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                         const char* fntFile, SBReader* reader);
    virtual void onHandlePropTypeString(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                        const char* string, SBReader* reader);
    virtual void onHandlePropTypeText(e2d::Node* node, e2d::Node* parent, const char* propertyName, const char* text,
                                      SBReader* reader);
    virtual void onHandlePropTypeFontTTF(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                         const char* fontTTF, SBReader* reader);
    // Take the selector and the target out of the struct before returning, because the struct
    // itself is freed afterwards.
    virtual void onHandlePropTypeBlock(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                       BlockData* blockData, SBReader* reader);
    virtual void onHandlePropTypeBlockControl(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                              BlockControlData* blockControlData, SBReader* reader);
    virtual void onHandlePropTypeSBFile(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                        e2d::Node* fileNode, SBReader* reader);

    // The log line of a property that no handler takes.
    static void logUnexpectedProperty(const char* propertyName);

    // Belongs to one load at a time although the loader is shared: loading a second node of the
    // same class clears what the first one left here.
    e2d::ValueMap _customProperties;
};

} // namespace scenebuilder
