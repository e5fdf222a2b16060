/*
 * Turns the stored property records of one scene node into calls on that node. parseProperties
 * walks the records in file order, picks a parser by the stored type and passes the parsed value
 * to the matching handler, which subclasses override to claim their own names. The reader's
 * position is the shared state: a parser that reads too little or too much shifts the records
 * after it. Some parsers also register base values of animated properties with the animation
 * manager, and the embedded-file parser runs a nested reader, so documents load recursively.
 */
#include "scenebuilder/NodeLoader.h"

#include "2d/Director.h"
#include "2d/Node.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBFile.h"
#include "scenebuilder/SBReader.h"
#include "scenebuilder/SBRelativePositioning.h"
#include "scenebuilder/SBSelectorResolver.h"
#include "scenebuilder/SBSpriteSupport.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace scenebuilder {

namespace {

// Tells the parsers whether to register a base value for this property. A null set, an empty set
// or a null name counts as not animated, and the name is tested before find, which builds a
// std::string from it.
bool isAnimated(SBReader* reader, const char* propertyName)
{
    std::set<std::string>* animated = reader->getAnimatedProperties();
    return animated && !animated->empty() && propertyName && animated->find(propertyName) != animated->end();
}

// Whether an embedded root declares the property as one that embedding documents may set.
bool declaresExtraProperty(e2d::Node* embeddedRoot, const std::string& propertyName)
{
    // The list was put there by recordExtraProperty while the embedded document itself was parsed.
    // A user object that is null or of another type makes the cast null, so the root then declares
    // nothing.
    auto* names = dynamic_cast<e2d::__Array*>(embeddedRoot->getUserObject());
    if (!names)
        return false;
    for (ssize_t i = 0; i < names->count(); ++i) {
        auto* name = dynamic_cast<e2d::__String*>(names->getObjectAtIndex(i));
        if (name && name->compare(propertyName.c_str()) == 0)
            return true;
    }
    return false;
}

// Appends the name to the list that declaresExtraProperty searches when another document embeds
// this one. There is no search for duplicates, so a name recorded twice stands in the list twice.
void recordExtraProperty(e2d::Node* root, const std::string& propertyName)
{
    auto* names = dynamic_cast<e2d::__Array*>(root->getUserObject());
    if (!names) {
        // Without a usable list, a fresh array replaces whatever user object the root had. It must
        // be stored on the root so that the next extra property finds the same array.
        names = e2d::__Array::create();
        root->setUserObject(names);
    }
    names->addObject(e2d::__String::create(propertyName));
}

} // namespace

NodeLoader* NodeLoader::loader()
{
    NodeLoader* ret = new NodeLoader();
    ret->autorelease();
    return ret;
}

// The virtual createNode lets a subclass choose the node type. The custom properties are emptied
// here because one loader can load several nodes, and values of the previous node must not show up
// on this one.
e2d::Node* NodeLoader::loadNode(e2d::Node* parent, SBReader* reader)
{
    e2d::Node* node = createNode(parent, reader);
    _customProperties.clear();
    return node;
}

e2d::Node* NodeLoader::createNode(e2d::Node* parent, SBReader* reader)
{
    (void)parent;
    (void)reader;
    return e2d::Node::create();
}

// Returns the live map, not a copy: the next loadNode on this loader empties it, so take what a
// node needs before loading another.
e2d::ValueMap& NodeLoader::getCustomProperties() { return _customProperties; }

// Last stop for a name that no handler claimed. The value has been read by then, so parsing can go
// on after the message. A null name is printed as empty text because %s needs a valid pointer.
void NodeLoader::logUnexpectedProperty(const char* propertyName)
{
    e2d::log("Unexpected property: '%s'!", propertyName ? propertyName : "");
}

void NodeLoader::parseProperties(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    // Regular properties are counted first, then extra ones. Each count is checked before the
    // addition and the sum once more after it, so a rejected count stops the parse before any
    // record is read.
    int numRegularProps = reader->readInt(false);
    int numExtraProps = reader->readInt(false);
    if (!reader->fitsInData(numRegularProps) || !reader->fitsInData(numExtraProps))
        return;
    int propertyCount = numRegularProps + numExtraProps;
    if (!reader->fitsInData(propertyCount))
        return;
    SBFile* fileNode = SBFile::fromNode(node);

    // The index alone tells the two kinds apart: with 3 regular and 2 extra properties, indexes 0
    // to 2 are regular, 3 and 4 extra. A failed read ends the loop early, whatever the count says.
    for (int i = 0; i < propertyCount && !reader->isReadFailed(); ++i) {
        bool isExtraProp = i >= numRegularProps;
        // Each record opens with type, name and platform, and its value follows. A failure in
        // these fields returns before the type is used to choose a parser.
        int type = reader->readInt(false);
        const std::string& propertyName = reader->readCachedString();
        int platform = reader->readByte();
        if (reader->isReadFailed())
            return;

        // Only records marked for all platforms or for iOS are applied. A record for another
        // platform still goes through its parser, because its bytes must be consumed to reach the
        // next record.
        bool setProp = platform == static_cast<int>(SBReader::PlatformType::ALL) ||
                       platform == static_cast<int>(SBReader::PlatformType::IOS);

        // Extra properties of a placeholder go to its embedded root, where the root allows them.
        e2d::Node* target = node;
        // The platform and the embedded root's declaration must both allow the value. The parsers
        // receive target too, so the base value of an animated extra property is registered for
        // the embedded root and not for the placeholder.
        if (fileNode && fileNode->getSBFileNode() && isExtraProp) {
            target = fileNode->getSBFileNode();
            setProp = setProp && declaresExtraProperty(target, propertyName);
        } else if (isExtraProp && node == reader->getAnimationManager()->getRootNode()) {
            // This node is the root of the document being read, so its extra properties are the
            // names it offers to documents that embed it. The name is recorded whatever its
            // platform.
            recordExtraProperty(node, propertyName);
        }

        const char* name = propertyName.c_str();
        // Every kind is read in full; its handler sees the value only where the property applies.
        // What a parser allocates lives until the end of the handler's statement.
        auto deliver = [&](auto onHandle, auto&& value) {
            // The parser runs as an argument of deliver, so its bytes are consumed before this
            // test. The call through the member pointer still dispatches virtually, so an override
            // such as MenuItemLoader's block handler receives the value. A handler given a pointer
            // must copy what it wants to keep.
            if (setProp)
                (this->*onHandle)(target, parent, name, std::forward<decltype(value)>(value), reader);
        };
        switch (static_cast<SBReader::PropertyType>(type)) {
        case SBReader::PropertyType::POSITION:
            deliver(&NodeLoader::onHandlePropTypePosition, parsePropTypePosition(target, parent, reader, name));
            break;
        case SBReader::PropertyType::POINT:
            deliver(&NodeLoader::onHandlePropTypePoint, parsePropTypePoint(target, parent, reader));
            break;
        case SBReader::PropertyType::POINT_LOCK:
            deliver(&NodeLoader::onHandlePropTypePointLock, parsePropTypePointLock(target, parent, reader));
            break;
        case SBReader::PropertyType::SIZE:
            deliver(&NodeLoader::onHandlePropTypeSize, parsePropTypeSize(target, parent, reader));
            break;
        case SBReader::PropertyType::SCALE_LOCK:
            // The parser returns an array made with new[], and the array form of unique_ptr frees
            // it with delete[] even when the handler is skipped.
            deliver(&NodeLoader::onHandlePropTypeScaleLock,
                std::unique_ptr<float[]>(parsePropTypeScaleLock(target, parent, reader, name)).get());
            break;
        case SBReader::PropertyType::FLOAT:
            deliver(&NodeLoader::onHandlePropTypeFloat, parsePropTypeFloat(target, parent, reader));
            break;
        case SBReader::PropertyType::FLOAT_XY:
            deliver(&NodeLoader::onHandlePropTypeFloatXY,
                std::unique_ptr<float[]>(parsePropTypeFloatXY(target, parent, reader)).get());
            break;
        case SBReader::PropertyType::DEGREES:
            deliver(&NodeLoader::onHandlePropTypeDegrees, parsePropTypeDegrees(target, parent, reader, name));
            break;
        case SBReader::PropertyType::FLOAT_SCALE:
            deliver(&NodeLoader::onHandlePropTypeFloatScale, parsePropTypeFloatScale(target, parent, reader));
            break;
        case SBReader::PropertyType::INTEGER:
            deliver(&NodeLoader::onHandlePropTypeInteger, parsePropTypeInteger(target, parent, reader));
            break;
        case SBReader::PropertyType::INTEGER_LABELED:
            deliver(&NodeLoader::onHandlePropTypeIntegerLabeled, parsePropTypeIntegerLabeled(target, parent, reader));
            break;
        case SBReader::PropertyType::FLOAT_VAR:
            deliver(&NodeLoader::onHandlePropTypeFloatVar,
                std::unique_ptr<float[]>(parsePropTypeFloatVar(target, parent, reader)).get());
            break;
        case SBReader::PropertyType::CHECK:
            deliver(&NodeLoader::onHandlePropTypeCheck, parsePropTypeCheck(target, parent, reader, name));
            break;
        case SBReader::PropertyType::SPRITEFRAME:
            deliver(&NodeLoader::onHandlePropTypeSpriteFrame, parsePropTypeSpriteFrame(target, parent, reader, name));
            break;
        case SBReader::PropertyType::ANIMATION:
            deliver(&NodeLoader::onHandlePropTypeAnimation, parsePropTypeAnimation(target, parent, reader));
            break;
        case SBReader::PropertyType::TEXTURE:
            deliver(&NodeLoader::onHandlePropTypeTexture, parsePropTypeTexture(target, parent, reader));
            break;
        case SBReader::PropertyType::BYTE:
            deliver(&NodeLoader::onHandlePropTypeByte, parsePropTypeByte(target, parent, reader, name));
            break;
        case SBReader::PropertyType::COLOR3:
            deliver(&NodeLoader::onHandlePropTypeColor3, parsePropTypeColor3(target, parent, reader, name));
            break;
        case SBReader::PropertyType::COLOR4F_VAR:
            deliver(&NodeLoader::onHandlePropTypeColor4FVar,
                std::unique_ptr<e2d::Color4F[]>(parsePropTypeColor4FVar(target, parent, reader)).get());
            break;
        case SBReader::PropertyType::FLIP:
            deliver(&NodeLoader::onHandlePropTypeFlip,
                std::unique_ptr<bool[]>(parsePropTypeFlip(target, parent, reader)).get());
            break;
        case SBReader::PropertyType::BLEND_MODE:
            deliver(&NodeLoader::onHandlePropTypeBlendFunc, parsePropTypeBlendFunc(target, parent, reader));
            break;
        case SBReader::PropertyType::FNT_FILE:
            // The root path is added here and not in the parser, so the handler receives the
            // complete path. The TTF name in the next case is passed on as stored.
            deliver(&NodeLoader::onHandlePropTypeFntFile,
                (reader->getSBRootPath() + parsePropTypeFntFile(target, parent, reader)).c_str());
            break;
        case SBReader::PropertyType::FONT_TTF:
            deliver(&NodeLoader::onHandlePropTypeFontTTF, parsePropTypeFontTTF(target, parent, reader).c_str());
            break;
        case SBReader::PropertyType::STRING:
            deliver(&NodeLoader::onHandlePropTypeString, parsePropTypeString(target, parent, reader).c_str());
            break;
        case SBReader::PropertyType::TEXT:
            deliver(&NodeLoader::onHandlePropTypeText, parsePropTypeText(target, parent, reader).c_str());
            break;
        case SBReader::PropertyType::BLOCK:
            // A null block still reaches the handler, unlike the control block in the next case,
            // so an override has to cope with null.
            deliver(&NodeLoader::onHandlePropTypeBlock,
                std::unique_ptr<BlockData>(parsePropTypeBlock(target, parent, reader)).get());
            break;
        case SBReader::PropertyType::BLOCK_CONTROL: {
            // Held in a named pointer because it is tested first: with no resolved handler, or in
            // a script-controlled document, there is nothing to deliver.
            std::unique_ptr<BlockControlData> blockControlData(parsePropTypeBlockControl(target, parent, reader));
            if (blockControlData)
                deliver(&NodeLoader::onHandlePropTypeBlockControl, blockControlData.get());
            break;
        }
        case SBReader::PropertyType::SB_FILE:
            deliver(&NodeLoader::onHandlePropTypeSBFile, parsePropTypeSBFile(target, parent, reader));
            break;
        default: e2d::log("Unexpected property type: '%d'!", type); break;
        }
    }
}

// Resolves the stored x and y against the parent's container, according to the position type, and
// sets the node there at once. The resolved point is also returned for the handler.
e2d::Vec2 NodeLoader::parsePropTypePosition(e2d::Node* node, e2d::Node* parent, SBReader* reader,
                                            const char* propertyName)
{
    float x = reader->readFloat();
    float y = reader->readFloat();
    int type = reader->readInt(false);

    e2d::Size containerSize = reader->getAnimationManager()->getContainerSize(parent);
    e2d::Vec2 pt = getAbsolutePosition(e2d::Vec2(x, y), static_cast<SBReader::PositionType>(type), containerSize,
                                       propertyName);
    node->setPosition(pt);

    if (isAnimated(reader, propertyName)) {
        // The base value keeps x, y and the type as stored, not the resolved point, so whoever
        // uses it has to resolve it again.
        e2d::ValueVector baseValue{e2d::Value(x), e2d::Value(y), e2d::Value(type)};
        reader->getAnimationManager()->setBaseValue(e2d::Value(std::move(baseValue)), node, propertyName);
    }
    return pt;
}

e2d::Vec2 NodeLoader::parsePropTypePoint(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    // The reads are separate statements because C++ leaves the evaluation order of constructor
    // arguments open: inside the Vec2 call, y could be read before x.
    float x = reader->readFloat();
    float y = reader->readFloat();
    return e2d::Vec2(x, y);
}

e2d::Vec2 NodeLoader::parsePropTypePointLock(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    return parsePropTypePoint(node, parent, reader);
}

// Resolves a stored size against the parent's container. The type says how to take the two
// numbers, and an unknown type is logged and leaves both as read.
e2d::Size NodeLoader::parsePropTypeSize(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    float width = reader->readFloat();
    float height = reader->readFloat();
    int type = reader->readInt(false);

    e2d::Size containerSize = reader->getAnimationManager()->getContainerSize(parent);
    switch (static_cast<SBReader::SizeType>(type)) {
    case SBReader::SizeType::ABSOLUTE: break;
    case SBReader::SizeType::RELATIVE_CONTAINER:
        // The stored numbers are margins taken off the container: in a container of 480 by 320, a
        // stored 20 by 10 gives 460 by 310.
        width = containerSize.width - width;
        height = containerSize.height - height;
        break;
    case SBReader::SizeType::PERCENT:
        width = truncatedPercent(containerSize.width, width);
        height = truncatedPercent(containerSize.height, height);
        break;
    // Only one axis is a percentage here. A stored 50 by 30 takes 50 percent of the container's
    // width and keeps 30 as the height; the next case does the reverse.
    case SBReader::SizeType::HORIZONTAL_PERCENT: width = truncatedPercent(containerSize.width, width); break;
    case SBReader::SizeType::VERTICAL_PERCENT: height = truncatedPercent(containerSize.height, height); break;
    case SBReader::SizeType::MULTIPLY_RESOLUTION: {
        float resolutionScale = SBReader::getResolutionScale();
        width *= resolutionScale;
        height *= resolutionScale;
        break;
    }
    default: e2d::log("Unknown SB type."); break;
    }
    return e2d::Size(width, height);
}

// Sets the scale on the node itself and returns the effective pair in a new[] array that the
// caller owns.
float* NodeLoader::parsePropTypeScaleLock(e2d::Node* node, e2d::Node* parent, SBReader* reader,
                                          const char* propertyName)
{
    (void)parent;
    float x = reader->readFloat();
    float y = reader->readFloat();
    int type = reader->readInt(false);

    setRelativeScale(node, x, y, static_cast<SBReader::ScaleType>(type), propertyName);

    if (isAnimated(reader, propertyName)) {
        // Taken before the multiplication below and together with the type: with a resolution
        // scale of 2, a stored 0.5 goes to the manager as 0.5 and to the handler as 1.0.
        e2d::ValueVector baseValue{e2d::Value(x), e2d::Value(y), e2d::Value(type)};
        reader->getAnimationManager()->setBaseValue(e2d::Value(std::move(baseValue)), node, propertyName);
    }

    // The handler is not told the type, so the factor must already be in the numbers it gets.
    if (type == static_cast<int>(SBReader::ScaleType::MULTIPLY_RESOLUTION)) {
        x *= SBReader::getResolutionScale();
        y *= SBReader::getResolutionScale();
    }
    return new float[2]{x, y};
}

float NodeLoader::parsePropTypeFloat(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    return reader->readFloat();
}

// Registers an animated angle as the base value in addition to returning it. The parser does this,
// so a subclass that overrides the handler need not repeat it.
float NodeLoader::parsePropTypeDegrees(e2d::Node* node, e2d::Node* parent, SBReader* reader, const char* propertyName)
{
    (void)parent;
    float degrees = reader->readFloat();
    if (isAnimated(reader, propertyName))
        reader->getAnimationManager()->setBaseValue(e2d::Value(degrees), node, propertyName);
    return degrees;
}

// Only the resolution type changes the number: 12 at a resolution scale of 2 gives 24. The type is
// read in every case, to keep the reader in step with the data.
float NodeLoader::parsePropTypeFloatScale(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    float value = reader->readFloat();
    int type = reader->readInt(false);
    if (type == static_cast<int>(SBReader::ScaleType::MULTIPLY_RESOLUTION))
        value *= SBReader::getResolutionScale();
    return value;
}

// Integer values pass true to readInt, while counts, type codes and targets pass false. The flag
// has to match the way the number was written.
int NodeLoader::parsePropTypeInteger(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    return reader->readInt(true);
}

int NodeLoader::parsePropTypeIntegerLabeled(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    return reader->readInt(true);
}

// Element 0 is the value and element 1 its variance. The caller owns the array and frees it with
// delete[].
float* NodeLoader::parsePropTypeFloatVar(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    float value = reader->readFloat();
    float variance = reader->readFloat();
    return new float[2]{value, variance};
}

bool NodeLoader::parsePropTypeCheck(e2d::Node* node, e2d::Node* parent, SBReader* reader, const char* propertyName)
{
    (void)parent;
    bool check = reader->readBool();
    if (isAnimated(reader, propertyName))
        reader->getAnimationManager()->setBaseValue(e2d::Value(check), node, propertyName);
    return check;
}

e2d::SpriteFrame* NodeLoader::parsePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, SBReader* reader,
                                                       const char* propertyName)
{
    (void)parent;
    // Both names are read before the early exit, so a property without an image still leaves the
    // reader at the next record. In that case nothing is registered with the animation manager.
    const std::string& spriteSheet = reader->readCachedString();
    const std::string& spriteFile = reader->readCachedString();
    if (reader->isReadFailed() || spriteFile.empty())
        return nullptr;

    e2d::SpriteFrame* spriteFrame = nullptr;
    // An empty sheet name marks a stand-alone image file. Otherwise the image name selects a frame
    // inside the sheet, and only the sheet's name gets the root path.
    if (spriteSheet.empty())
        spriteFrame = spritesupport::frameFromImage(reader->getSBRootPath() + spriteFile);
    else
        spriteFrame = spritesupport::frameFromSheet(reader->getSBRootPath() + spriteSheet, spriteFile,
                                                    reader->getLoadedSpriteSheet());

    if (isAnimated(reader, propertyName))
        reader->getAnimationManager()->setObject(spritesupport::asRef(spriteFrame), node, propertyName);
    return spriteFrame;
}

// Returns null for a failed read or an empty animation name. The strings are copies, not
// references to the reader's cached ones, because both are cut down to their last path component.
e2d::Animation* NodeLoader::parsePropTypeAnimation(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    std::string animationFile = reader->getSBRootPath() + reader->readCachedString();
    std::string animation = reader->readCachedString();
    if (reader->isReadFailed())
        return nullptr;

    // The files name the animation by its last path component, and so the file.
    animation = SBReader::lastPathComponent(animation.c_str());
    animationFile = SBReader::lastPathComponent(animationFile.c_str());
    if (animation.empty())
        return nullptr;
    return spritesupport::animationFromFile(animationFile, animation);
}

// Loads through the director's texture cache, so a file that is already cached is not loaded
// again. A failed read or a missing cache gives null.
e2d::Texture2D* NodeLoader::parsePropTypeTexture(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    std::string spriteFile = reader->getSBRootPath() + reader->readCachedString();
    if (reader->isReadFailed() || spriteFile.empty())
        return nullptr;
    e2d::TextureCache* cache = e2d::Director::getInstance()->getTextureCache();
    return cache ? cache->addImage(spriteFile) : nullptr;
}

unsigned char NodeLoader::parsePropTypeByte(e2d::Node* node, e2d::Node* parent, SBReader* reader,
                                            const char* propertyName)
{
    (void)parent;
    unsigned char byte = reader->readByte();
    if (isAnimated(reader, propertyName))
        reader->getAnimationManager()->setBaseValue(e2d::Value(byte), node, propertyName);
    return byte;
}

e2d::Color3B NodeLoader::parsePropTypeColor3(e2d::Node* node, e2d::Node* parent, SBReader* reader,
                                             const char* propertyName)
{
    (void)parent;
    // Separate reads fix the order as red, green, blue, which the arguments of a single
    // constructor call would not guarantee.
    unsigned char r = reader->readByte();
    unsigned char g = reader->readByte();
    unsigned char b = reader->readByte();
    e2d::Color3B color(r, g, b);

    if (isAnimated(reader, propertyName)) {
        // The manager receives a colour as a map, so code that reads this base value must use the
        // keys r, g and b.
        e2d::ValueMap colorMap;
        colorMap["r"] = e2d::Value(r);
        colorMap["g"] = e2d::Value(g);
        colorMap["b"] = e2d::Value(b);
        reader->getAnimationManager()->setBaseValue(e2d::Value(std::move(colorMap)), node, propertyName);
    }
    return color;
}

e2d::Color4F* NodeLoader::parsePropTypeColor4FVar(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    // Eight floats in a row make two colours: values 0 to 3 fill the first and 4 to 7 the second.
    float values[8];
    for (float& value : values)
        value = reader->readFloat();
    e2d::Color4F* colors = new e2d::Color4F[2];
    colors[0] = e2d::Color4F(values[0], values[1], values[2], values[3]);
    colors[1] = e2d::Color4F(values[4], values[5], values[6], values[7]);
    return colors;
}

bool* NodeLoader::parsePropTypeFlip(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    bool flipX = reader->readBool();
    bool flipY = reader->readBool();
    return new bool[2]{flipX, flipY};
}

e2d::BlendFunc NodeLoader::parsePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    // The stored numbers become GLenum values with no mapping in between, so the document has to
    // hold real GL blend factors, such as 1 for GL_ONE.
    int source = reader->readInt(false);
    int destination = reader->readInt(false);
    e2d::BlendFunc blendFunc;
    blendFunc.src = static_cast<GLenum>(source);
    blendFunc.dst = static_cast<GLenum>(destination);
    return blendFunc;
}

std::string NodeLoader::parsePropTypeFntFile(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    return reader->readCachedString();
}

// Returned by value, so the caller can take c_str() from its own temporary, which lives until the
// handler has returned.
std::string NodeLoader::parsePropTypeString(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    return reader->readCachedString();
}

std::string NodeLoader::parsePropTypeText(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    return reader->readCachedString();
}

std::string NodeLoader::parsePropTypeFontTTF(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    return reader->readCachedString();
}

// Resolves a menu callback from a selector name and a target code. The caller owns the result.
// Null means there is nothing to call: no target, an empty name, a script-controlled document, or
// a name that no resolver knows.
BlockData* NodeLoader::parsePropTypeBlock(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)parent;
    std::string selectorName = reader->readCachedString();
    int selectorTarget = reader->readInt(false);
    if (reader->isReadFailed() || selectorTarget == static_cast<int>(SBReader::TargetType::NONE))
        return nullptr;

    if (reader->isJSControlled()) {
        // Script-controlled documents only list their callbacks; menu items stand for touch-down.
        SBControlEventType touchDown = SBControlEventType::TOUCH_DOWN;
        // Node, name and event go into separate lists, one entry each per callback, so the three
        // calls belong together. parsePropTypeSBFile later pairs names and nodes by index.
        if (selectorTarget == static_cast<int>(SBReader::TargetType::DOCUMENT_ROOT)) {
            reader->addDocumentCallbackNode(node);
            reader->addDocumentCallbackName(selectorName);
            reader->addDocumentCallbackControlEvents(touchDown);
        } else if (selectorTarget == static_cast<int>(SBReader::TargetType::OWNER)) {
            reader->addOwnerCallbackNode(node);
            reader->addOwnerCallbackName(selectorName);
            reader->addOwnerCallbackControlEvents(touchDown);
        }
        return nullptr;
    }

    e2d::Ref* target = nullptr;
    if (selectorTarget == static_cast<int>(SBReader::TargetType::DOCUMENT_ROOT))
        target = reader->getAnimationManager()->getRootNode();
    else if (selectorTarget == static_cast<int>(SBReader::TargetType::OWNER))
        target = reader->getOwner();
    if (!target || selectorName.empty())
        return nullptr;

    e2d::SEL_MenuHandler selMenuHandler = nullptr;
    // A target that can resolve selectors itself is asked first, and the reader's resolver only
    // when that yields nothing. In the opposite order, the reader's resolver could override a
    // target's own callback.
    if (auto* targetAsResolver = dynamic_cast<SBSelectorResolver*>(target))
        selMenuHandler = targetAsResolver->onResolveSBMenuItemCallback(target, selectorName.c_str());
    if (!selMenuHandler && reader->getSBSelectorResolver())
        selMenuHandler = reader->getSBSelectorResolver()->onResolveSBMenuItemCallback(target, selectorName.c_str());
    if (!selMenuHandler)
        return nullptr;

    BlockData* blockData = new BlockData();
    blockData->mSELMenuHandler = selMenuHandler;
    blockData->_target = target;
    return blockData;
}

// Works like parsePropTypeBlock, but the control events follow the target code in the data. They
// are read before the early exit, so a property without a target leaves the reader at the right
// place.
BlockControlData* NodeLoader::parsePropTypeBlockControl(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)parent;
    std::string selectorName = reader->readCachedString();
    int selectorTarget = reader->readInt(false);
    int controlEvents = reader->readInt(false);
    if (reader->isReadFailed() || selectorTarget == static_cast<int>(SBReader::TargetType::NONE))
        return nullptr;

    if (reader->isJSControlled()) {
        // Here the stored events themselves are listed, where a menu callback is listed as
        // touch-down.
        SBControlEventType events = static_cast<SBControlEventType>(controlEvents);
        if (selectorTarget == static_cast<int>(SBReader::TargetType::DOCUMENT_ROOT)) {
            reader->addDocumentCallbackNode(node);
            reader->addDocumentCallbackName(selectorName);
            reader->addDocumentCallbackControlEvents(events);
        } else {
            reader->addOwnerCallbackNode(node);
            reader->addOwnerCallbackName(selectorName);
            reader->addOwnerCallbackControlEvents(events);
        }
        return nullptr;
    }

    e2d::Ref* target = nullptr;
    if (selectorTarget == static_cast<int>(SBReader::TargetType::DOCUMENT_ROOT))
        target = reader->getAnimationManager()->getRootNode();
    else if (selectorTarget == static_cast<int>(SBReader::TargetType::OWNER))
        target = reader->getOwner();
    if (!target || selectorName.empty())
        return nullptr;

    SEL_SBControlHandler selControlHandler = nullptr;
    if (auto* targetAsResolver = dynamic_cast<SBSelectorResolver*>(target))
        selControlHandler = targetAsResolver->onResolveSBControlCallback(target, selectorName.c_str());
    if (!selControlHandler && reader->getSBSelectorResolver())
        selControlHandler = reader->getSBSelectorResolver()->onResolveSBControlCallback(target, selectorName.c_str());
    if (!selControlHandler)
        return nullptr;

    BlockControlData* blockControlData = new BlockControlData();
    blockControlData->mSELControlHandler = selControlHandler;
    blockControlData->_target = target;
    blockControlData->mControlEvents = controlEvents;
    return blockControlData;
}

// Loads an embedded document with a nested reader and returns its root node. The whole embedded
// tree is read inside this call, before the outer reader moves on to its next record.
e2d::Node* NodeLoader::parsePropTypeSBFile(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    std::string storedName = reader->readCachedString();
    if (reader->isReadFailed())
        return nullptr;
    // The stored extension is replaced: hud.sb becomes hud.sbi under the root path.
    std::string sbFileName = SBReader::deletePathExtension((reader->getSBRootPath() + storedName).c_str()) + ".sbi";

    // Each level of embedding is another nested reader on the call stack, so this limit ends the
    // recursion when a document embeds itself, directly or through others. The name has been read
    // by now, so the outer reader can carry on.
    if (reader->getEmbeddingDepth() >= SBReader::kMaxEmbeddingDepth) {
        e2d::log("SBReader: %s is embedded too deeply (more than %d documents)", sbFileName.c_str(),
                 SBReader::kMaxEmbeddingDepth);
        return nullptr;
    }

    e2d::FileUtils* files = e2d::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(sbFileName);
    auto dataPtr = std::make_shared<e2d::Data>(files->getDataFromFile(path));
    if (dataPtr->isNull())
        e2d::log("SBReader: cannot read the embedded scene file %s", sbFileName.c_str());

    SBReader* sbReader = new SBReader(reader);
    sbReader->autorelease();
    // This has to come before the read, because the position and size parsers ask the manager for
    // container sizes while the embedded nodes are being built.
    if (parent)
        sbReader->getAnimationManager()->setRootContainerSize(parent->getContentSize());

    sbReader->setDocumentData(dataPtr);
    // The owner is passed down, so owner selectors inside the embedded document resolve against
    // the same object as in the outer one.
    sbReader->setOwner(reader->getOwner());
    sbReader->getAnimationManager()->_owner = reader->getOwner();

    e2d::Node* sbFileNode = sbReader->readFileWithCleanUp(false, reader->getAnimationManagers());
    // An id of -1 means that no sequence starts by itself. Starting has to wait for the read,
    // which creates the nodes to animate, and a tween duration of 0 starts without a blend.
    if (sbFileNode && sbReader->getAnimationManager()->getAutoPlaySequenceId() != -1) {
        SBAnimationManager* manager = sbReader->getAnimationManager();
        manager->runAnimationsForSequenceIdTweenDuration(manager->getAutoPlaySequenceId(), 0);
    }

    // When both documents are script-controlled and the nested reader has no owner, its owner
    // callbacks and outlets are passed up to the outer reader. Deeper embeddings repeat this step,
    // so entries climb one level at a time.
    if (reader->isJSControlled() && sbReader->isJSControlled() && !sbReader->getOwner()) {
        e2d::ValueVector callbackNames = sbReader->getOwnerCallbackNames();
        e2d::Vector<e2d::Node*>& callbackNodes = sbReader->getOwnerCallbackNodes();
        if (!callbackNames.empty() && !callbackNodes.empty()) {
            // Names and nodes match by index and the shorter list sets the limit: 3 names with 2
            // nodes give 2 pairs, which keeps at() in range.
            size_t pairs = std::min(callbackNames.size(), static_cast<size_t>(callbackNodes.size()));
            for (size_t i = 0; i < pairs; ++i) {
                reader->addOwnerCallbackName(callbackNames[i].asString());
                reader->addOwnerCallbackNode(callbackNodes.at(static_cast<ssize_t>(i)));
            }
        }
        e2d::ValueVector outletNames = sbReader->getOwnerOutletNames();
        e2d::Vector<e2d::Node*>& outletNodes = sbReader->getOwnerOutletNodes();
        if (!outletNames.empty() && !outletNodes.empty()) {
            size_t pairs = std::min(outletNames.size(), static_cast<size_t>(outletNodes.size()));
            for (size_t i = 0; i < pairs; ++i) {
                reader->addOwnerOutletName(outletNames[i].asString());
                reader->addOwnerOutletNode(outletNodes.at(static_cast<ssize_t>(i)));
            }
        }
    }
    return sbFileNode;
}

// No type follows these two floats, unlike those of a scale lock, so they reach the handler as
// stored.
float* NodeLoader::parsePropTypeFloatXY(e2d::Node* node, e2d::Node* parent, SBReader* reader)
{
    (void)node;
    (void)parent;
    float x = reader->readFloat();
    float y = reader->readFloat();
    return new float[2]{x, y};
}

// The point arrives fully resolved, so no position type is left to apply here.
void NodeLoader::onHandlePropTypePosition(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                          e2d::Vec2 position, SBReader* reader)
{
    (void)parent;
    (void)reader;
    if (std::strcmp(propertyName, "position") == 0)
        node->setPosition(position);
    else
        logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypePoint(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                       e2d::Vec2 point, SBReader* reader)
{
    (void)parent;
    (void)reader;
    if (std::strcmp(propertyName, "anchorPoint") == 0)
        node->setAnchorPoint(point);
    else
        logUnexpectedProperty(propertyName);
}

// A plain node has no property of this kind. Overrides take the names they know and pass the rest
// on, so a name that arrives here was claimed by none of them. The other handlers that only log
// work the same way.
void NodeLoader::onHandlePropTypePointLock(e2d::Node*, e2d::Node*, const char* propertyName, e2d::Vec2, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Size size,
                                      SBReader* reader)
{
    (void)parent;
    (void)reader;
    if (std::strcmp(propertyName, "contentSize") == 0)
        node->setContentSize(size);
    else
        logUnexpectedProperty(propertyName);
}

// The resolution factor is already multiplied in. The array is freed after the call, so only its
// numbers may be kept.
void NodeLoader::onHandlePropTypeScaleLock(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                           float* scaleLock, SBReader* reader)
{
    (void)parent;
    (void)reader;
    if (std::strcmp(propertyName, "scale") == 0) {
        node->setScaleX(scaleLock[0]);
        node->setScaleY(scaleLock[1]);
    } else {
        logUnexpectedProperty(propertyName);
    }
}

// A plain node claims no float by name, so each one is kept as a custom property, and a repeated
// name overwrites the earlier value.
void NodeLoader::onHandlePropTypeFloat(e2d::Node* node, e2d::Node* parent, const char* propertyName, float value,
                                       SBReader* reader)
{
    (void)node;
    (void)parent;
    (void)reader;
    _customProperties[propertyName] = e2d::Value(value);
}

void NodeLoader::onHandlePropTypeDegrees(e2d::Node* node, e2d::Node* parent, const char* propertyName, float degrees,
                                         SBReader* reader)
{
    (void)parent;
    (void)reader;
    if (std::strcmp(propertyName, "rotation") == 0)
        node->setRotation(degrees);
    else if (std::strcmp(propertyName, "rotationX") == 0)
        node->setRotationSkewX(degrees);
    else if (std::strcmp(propertyName, "rotationY") == 0)
        node->setRotationSkewY(degrees);
    else
        logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeFloatScale(e2d::Node*, e2d::Node*, const char* propertyName, float, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

// Any integer other than tag becomes a custom property without a message, so a misspelt name ends
// up in the map and not in the log.
void NodeLoader::onHandlePropTypeInteger(e2d::Node* node, e2d::Node* parent, const char* propertyName, int integer,
                                         SBReader* reader)
{
    (void)parent;
    (void)reader;
    if (std::strcmp(propertyName, "tag") == 0)
        node->setTag(integer);
    else
        _customProperties[propertyName] = e2d::Value(integer);
}

void NodeLoader::onHandlePropTypeIntegerLabeled(e2d::Node*, e2d::Node*, const char* propertyName, int, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeFloatVar(e2d::Node*, e2d::Node*, const char* propertyName, float*, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeFloatXY(e2d::Node* node, e2d::Node* parent, const char* propertyName, float* xy,
                                         SBReader* reader)
{
    (void)parent;
    (void)reader;
    if (std::strcmp(propertyName, "skew") == 0) {
        node->setSkewX(xy[0]);
        node->setSkewY(xy[1]);
    } else {
        logUnexpectedProperty(propertyName);
    }
}

// An override must test its own names before it calls this, as MenuItemLoader does with isEnabled,
// because a flag unknown here is stored as a custom property.
void NodeLoader::onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                                       SBReader* reader)
{
    (void)parent;
    (void)reader;
    if (std::strcmp(propertyName, "visible") == 0)
        node->setVisible(check);
    else if (std::strcmp(propertyName, "ignoreAnchorPointForPosition") == 0)
        node->ignoreAnchorPointForPosition(check);
    else
        _customProperties[propertyName] = e2d::Value(check);
}

// The frame can be null when the property names no image, so an override that uses it has to test
// it first.
void NodeLoader::onHandlePropTypeSpriteFrame(e2d::Node*, e2d::Node*, const char* propertyName, e2d::SpriteFrame*,
                                             SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeAnimation(e2d::Node*, e2d::Node*, const char* propertyName, e2d::Animation*,
                                           SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeTexture(e2d::Node*, e2d::Node*, const char* propertyName, e2d::Texture2D*,
                                         SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeByte(e2d::Node*, e2d::Node*, const char* propertyName, unsigned char, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

// An animated colour was registered with the manager by its parser, so an override only has to set
// the colour on its node.
void NodeLoader::onHandlePropTypeColor3(e2d::Node*, e2d::Node*, const char* propertyName, e2d::Color3B, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeColor4FVar(e2d::Node*, e2d::Node*, const char* propertyName, e2d::Color4F*,
                                            SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeFlip(e2d::Node*, e2d::Node*, const char* propertyName, bool*, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeBlendFunc(e2d::Node*, e2d::Node*, const char* propertyName, e2d::BlendFunc,
                                           SBReader*)
{
    logUnexpectedProperty(propertyName);
}

// The name already includes the root path, so an override must not add it again.
void NodeLoader::onHandlePropTypeFntFile(e2d::Node*, e2d::Node*, const char* propertyName, const char*, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

// Strings are kept as custom properties and never logged as unexpected. The pointer is valid only
// during the call.
void NodeLoader::onHandlePropTypeString(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                        const char* string, SBReader* reader)
{
    (void)node;
    (void)parent;
    (void)reader;
    _customProperties[propertyName] = e2d::Value(string);
}

void NodeLoader::onHandlePropTypeText(e2d::Node*, e2d::Node*, const char* propertyName, const char*, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeFontTTF(e2d::Node*, e2d::Node*, const char* propertyName, const char*, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

void NodeLoader::onHandlePropTypeBlock(e2d::Node*, e2d::Node*, const char* propertyName, BlockData*, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

// An override can rely on non-null data, since parseProperties does not deliver an unresolved
// control block.
void NodeLoader::onHandlePropTypeBlockControl(e2d::Node*, e2d::Node*, const char* propertyName, BlockControlData*,
                                              SBReader*)
{
    logUnexpectedProperty(propertyName);
}

// The embedded tree is complete when this runs, but the base attaches it to nothing, so the loader
// of a placeholder has to override this and take the node.
void NodeLoader::onHandlePropTypeSBFile(e2d::Node*, e2d::Node*, const char* propertyName, e2d::Node*, SBReader*)
{
    logUnexpectedProperty(propertyName);
}

} // namespace scenebuilder
