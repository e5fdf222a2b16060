/*
 * Turns the bytes of a binary scene document into a node tree with its timelines. A read goes
 * forward through one cursor: header, string cache, sequences, then node blocks, which nest as the
 * tree does; names after the cache are indices into it. Loaders from the library make the nodes
 * and parse their properties, while tracks, outlets and callbacks go to the animation manager or
 * to the owner lists. Errors share one flag: once it is set, the primitive reads return zero or
 * empty without moving the cursor, so callers may read several fields before checking it.
 */
#include "scenebuilder/SBReader.h"

#include "2d/Director.h"
#include "2d/Node.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "platform/FileUtils.h"
#include "scenebuilder/NodeLoader.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBFile.h"
#include "scenebuilder/SBKeyframe.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SBSequence.h"
#include "scenebuilder/SBSequenceProperty.h"
#include "scenebuilder/SBSpriteSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace scenebuilder {

namespace {

// "ibsb" read as one little-endian word.
const uint32_t kMagic = 0x62736269;
const float kResolutionScale = 1.0f;

// Counts the nesting of node blocks for the span of one readNodeGraph call.
class DepthScope {
public:
    // The destructor takes the count back, so every early return of readNodeGraph leaves the depth
    // right for the next sibling.
    explicit DepthScope(int& depth) : _depth(depth) { ++_depth; }
    ~DepthScope() { --_depth; }

private:
    int& _depth;
};

// The low count bits of bits in the opposite order (count 1 to 63).
uint64_t reverseLowBits(uint64_t bits, int count)
{
    // Swapping bytes, nibbles, pairs and single bits reverses all 64 bits, and the last shift
    // brings the wanted ones down. Bits 1 with count 2 go to place 63, then down by 62 to give 2.
    // Count 0 would shift by 64, which is undefined, so readInt leaves that case out.
    bits = __builtin_bswap64(bits);
    bits = (bits >> 4 & 0x0F0F0F0F0F0F0F0Full) | (bits & 0x0F0F0F0F0F0F0F0Full) << 4;
    bits = (bits >> 2 & 0x3333333333333333ull) | (bits & 0x3333333333333333ull) << 2;
    bits = (bits >> 1 & 0x5555555555555555ull) | (bits & 0x5555555555555555ull) << 1;
    return bits >> (64 - count);
}

unsigned char reverseBits(unsigned char b)
{
    b = static_cast<unsigned char>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<unsigned char>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return static_cast<unsigned char>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// The number a decoded code stands for: code - 1, or signed as 1, 2, 3, 4... give 0, -1, 1, -2...
int valueOfCode(uint64_t code, bool isSigned)
{
    // The coding has no pattern for 0, so the smallest code is 1 and stands for 0. Code 6 gives 5
    // unsigned; signed it is even, so its half is negated to -3.
    if (!isSigned)
        return static_cast<int>(code - 1);
    int64_t half = static_cast<int64_t>(code / 2);
    return static_cast<int>((code % 2) ? half : -half);
}

} // namespace

SBReader::SBReader(NodeLoaderLibrary* library, SBMemberVariableAssigner* memberVariableAssigner,
    SBSelectorResolver* selectorResolver, NodeLoaderListener* nodeLoaderListener)
    : _bytes(nullptr)
    , _currentByte(-1)
    , _currentBit(-1)
    , _owner(nullptr)
    , _nodeLoaderLibrary(library)
    , _nodeLoaderListener(nodeLoaderListener)
    , _memberVariableAssigner(memberVariableAssigner)
    , _selectorResolver(selectorResolver)
    , _jsControlled(false)
    , _readFailed(false)
    , _nodeDepth(0)
    , _embeddingDepth(0)
{
    init();
}

// Makes a reader for a document embedded in the parent's. It takes over the library, listener,
// assigner, resolver, root path and sprite-sheet record, one embedding level deeper. Cursor,
// string cache, failure flag and animation manager are its own.
SBReader::SBReader(SBReader* parentReader)
    : _bytes(nullptr)
    , _currentByte(-1)
    , _currentBit(-1)
    , _owner(nullptr)
    , _nodeLoaderListener(nullptr)
    , _memberVariableAssigner(nullptr)
    , _selectorResolver(nullptr)
    , _jsControlled(false)
    , _readFailed(false)
    , _nodeDepth(0)
    , _embeddingDepth(0)
{
    if (parentReader) {
        _loadedSpriteSheets = parentReader->_loadedSpriteSheets;
        _nodeLoaderLibrary = parentReader->_nodeLoaderLibrary;
        _memberVariableAssigner = parentReader->_memberVariableAssigner;
        _selectorResolver = parentReader->_selectorResolver;
        _nodeLoaderListener = parentReader->_nodeLoaderListener;
        _sbRootPath = parentReader->_sbRootPath;
        _embeddingDepth = parentReader->_embeddingDepth + 1;
    }
    init();
}

SBReader::~SBReader()
{
    _nodeLoaderLibrary.reset();
    // Held by nobody else: the read failed or the root has let go of it, so the root may be
    // gone and must not be touched.
    if (_animationManager && _animationManager->getReferenceCount() == 1)
        _animationManager->setRootNode(nullptr);
    _animationManager.reset();
}

bool SBReader::init()
{
    // The manager is sized to the window until a read passes a parent size. The release gives up
    // the reference from new, leaving that of _animationManager; the destructor relies on this
    // when it compares the count with 1.
    SBAnimationManager* manager = new SBAnimationManager();
    manager->setRootContainerSize(e2d::Director::getInstance()->getWinSize());
    setAnimationManager(manager);
    manager->release();
    return true;
}

void SBReader::setAnimationManager(SBAnimationManager* animationManager) { _animationManager = animationManager; }

void SBReader::setOwner(e2d::Ref* owner) { _owner = owner; }

void SBReader::setDocumentData(std::shared_ptr<e2d::Data> data)
{
    // The data is kept as well as the byte pointer, because _bytes points into its buffer. Null
    // data leaves _bytes null, and readHeader refuses it before touching a byte.
    _data = std::move(data);
    _bytes = _data ? _data->getBytes() : nullptr;
    _currentByte = 0;
    _currentBit = 0;
    _readFailed = false;
}

float SBReader::getResolutionScale() { return kResolutionScale; }

e2d::Node* SBReader::readNodeGraphFromFile(const char* fileName)
{
    return readNodeGraphFromFile(fileName, nullptr, e2d::Director::getInstance()->getWinSize());
}

// Completes the path, loads the file and passes the bytes on. An unreadable file is logged here,
// where its name is known, and then becomes a null result in readHeader.
e2d::Node* SBReader::readNodeGraphFromFile(const char* fileName, e2d::Ref* owner, const e2d::Size& parentSize)
{
    if (!fileName || !*fileName)
        return nullptr;
    std::string path = fileName;
    if (!endsWith(fileName, ".sbi"))
        path += ".sbi";
    e2d::FileUtils* files = e2d::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    auto data = std::make_shared<e2d::Data>(files->getDataFromFile(fullPath));
    if (data->isNull())
        e2d::log("SBReader: cannot read the scene file %s", path.c_str());
    _sourceName = path;
    e2d::Node* root = readNodeGraphFromData(data, owner, parentSize);
    _sourceName = "scene data";
    return root;
}

e2d::Node* SBReader::readNodeGraphFromData(std::shared_ptr<e2d::Data> data, e2d::Ref* owner,
                                           const e2d::Size& parentSize)
{
    setDocumentData(std::move(data));
    setOwner(owner);

    _animationManager->setRootContainerSize(parentSize);
    _animationManager->_owner = _owner.get();

    AnimationManagerMapPtr animationManagers = std::make_shared<AnimationManagerMap>();
    e2d::Node* nodeGraph = readFileWithCleanUp(true, animationManagers);
    if (!nodeGraph)
        return nullptr;

    // An id of -1 means that no timeline starts by itself. Only this document's own manager is
    // started here, once the whole tree exists.
    if (_animationManager->getAutoPlaySequenceId() != -1)
        _animationManager->runAnimationsForSequenceIdTweenDuration(_animationManager->getAutoPlaySequenceId(), 0);

    // The clean-up in readFileWithCleanUp has just set the user object of every node in the tree
    // to null, so managers can be attached only now; attached earlier, they would be wiped.
    for (auto& entry : *animationManagers) {
        entry.first->setUserObject(entry.second);
        if (_jsControlled) {
            _nodesWithAnimationManagers.pushBack(entry.first);
            _animationManagersForNodes.pushBack(entry.second);
        }
    }
    return nodeGraph;
}

e2d::Node* SBReader::readFileWithCleanUp(bool cleanUp, const AnimationManagerMapPtr& animationManagers)
{
    if (!readHeader())
        return nullptr;
    if (!readStringCache())
        return nullptr;
    if (!readSequences())
        return nullptr;
    // Shared before the nodes are read, so that one map can gather the managers of this document
    // and of those embedded in it.
    setAnimationManagers(animationManagers);

    e2d::Node* node = readNodeGraph(nullptr);
    if (!node || _readFailed)
        return nullptr;

    if (_animationManagers)
        (*_animationManagers)[node] = _animationManager.get();
    if (cleanUp)
        cleanUpNodeGraph(node);
    return node;
}

void SBReader::cleanUpNodeGraph(e2d::Node* node)
{
    if (!node)
        return;
    // An explicit stack walks the tree, so its depth does not use up the call stack.
    std::vector<e2d::Node*> pending{node};
    while (!pending.empty()) {
        e2d::Node* current = pending.back();
        pending.pop_back();
        current->setUserObject(nullptr);
        for (e2d::Node* child : current->getChildren())
            pending.push_back(child);
    }
}

bool SBReader::readHeader()
{
    if (!_data || _data->isNull()) {
        e2d::log("SBReader: no scene-file data to read");
        return false;
    }
    if (_data->getSize() < 4) {
        e2d::log("SBReader: not a scene file (%d bytes)", static_cast<int>(_data->getSize()));
        return false;
    }
    uint32_t magic = static_cast<uint32_t>(_bytes[0]) | (static_cast<uint32_t>(_bytes[1]) << 8) |
                     (static_cast<uint32_t>(_bytes[2]) << 16) | (static_cast<uint32_t>(_bytes[3]) << 24);
    if (magic != kMagic) {
        e2d::log("SBReader: not a scene file (bad magic)");
        return false;
    }
    _currentByte = 4;
    _currentBit = 0;

    int version = readInt(false);
    if (_readFailed)
        return false;
    if (version != kVersion) {
        e2d::log("WARNING! Incompatible sbi file version (file: %d reader: %d)", version, kVersion);
        return false;
    }

    // With this flag set, each node block carries one more string, the controller name, so the
    // flag has to be known before the first node.
    _jsControlled = readBool();
    _animationManager->_jsControlled = _jsControlled;
    return !_readFailed;
}

bool SBReader::readStringCache()
{
    int numStrings = readInt(false);
    // Strings are stored in file order, because readCachedString uses the position as the index.
    if (!fitsInData(numStrings))
        return false;
    for (int i = 0; i < numStrings; ++i) {
        _stringCache.push_back(readUTF8());
        if (_readFailed)
            return false;
    }
    return true;
}

bool SBReader::readSequences()
{
    e2d::Vector<SBSequence*>& sequences = _animationManager->getSequences();
    int numSeqs = readInt(false);
    if (!fitsInData(numSeqs))
        return false;
    for (int i = 0; i < numSeqs; ++i) {
        SBSequence* seq = new SBSequence();
        seq->setDuration(readFloat());
        seq->setName(readCachedString().c_str());
        seq->setSequenceId(readInt(false));
        seq->setChainedSequenceId(readInt(true));
        // One test covers the four fields above, as reads after a failure do nothing. The && keeps
        // the channels in file order, callbacks before sounds.
        bool ok = !_readFailed && readCallbackKeyframesForSeq(seq) && readSoundKeyframesForSeq(seq);
        if (ok)
            sequences.pushBack(seq);
        seq->release();
        if (!ok)
            return false;
    }
    // Signed, because -1 stands for no automatic start: the byte 0x02 holds code 2, which gives -1
    // here but 1 when read unsigned.
    _animationManager->setAutoPlaySequenceId(readInt(true));
    return !_readFailed;
}

// Reads a channel as a count followed by pairs of time and value. readValue must consume exactly
// the bytes of one value. Zero keyframes leave the sequence's channel untouched, and a channel cut
// short is not stored.
template <class ReadValue>
bool SBReader::readKeyframeChannel(
    SBSequence* seq, void (SBSequence::*setChannel)(SBSequenceProperty*), ReadValue&& readValue)
{
    int numKeyframes = readInt(false);
    if (!fitsInData(numKeyframes))
        return false;
    if (numKeyframes == 0)
        return true;

    SBSequenceProperty* channel = new SBSequenceProperty();
    for (int i = 0; i < numKeyframes && !_readFailed; ++i) {
        SBKeyframe* keyframe = new SBKeyframe();
        keyframe->setTime(readFloat());
        keyframe->setValue(e2d::Value(readValue()));
        channel->getKeyframes().pushBack(keyframe);
        keyframe->release();
    }
    if (!_readFailed)
        (seq->*setChannel)(channel);
    channel->release();
    return !_readFailed;
}

bool SBReader::readCallbackKeyframesForSeq(SBSequence* seq)
{
    return readKeyframeChannel(seq, &SBSequence::setCallbackChannel, [this] {
        std::string callbackName = readCachedString();
        int callbackType = readInt(false);
        // Script-controlled documents also list each callback as one string: type 1 with the name
        // onHit gives 1:onHit.
        if (_jsControlled) {
            _animationManager->getKeyframeCallbacks().push_back(
                e2d::Value(e2d::StringUtils::format("%d:%s", callbackType, callbackName.c_str())));
        }
        return e2d::ValueVector{e2d::Value(callbackName), e2d::Value(callbackType)};
    });
}

bool SBReader::readSoundKeyframesForSeq(SBSequence* seq)
{
    return readKeyframeChannel(seq, &SBSequence::setSoundChannel, [this] {
        std::string soundFile = readCachedString();
        float pitch = readFloat();
        float pan = readFloat();
        float gain = readFloat();
        return e2d::ValueVector{e2d::Value(soundFile), e2d::Value(pitch), e2d::Value(pan), e2d::Value(gain)};
    });
}

// Reads time, easing and a value whose layout follows from the track's property type. Sprite
// frames go into the keyframe's object, the other types into its value. The result is
// autoreleased, or null once the read has failed.
SBKeyframe* SBReader::readKeyframe(PropertyType type)
{
    SBKeyframe* keyframe = new SBKeyframe();
    keyframe->autorelease();
    keyframe->setTime(readFloat());

    int easingType = readInt(false);
    float easingOpt = 0.0f;
    // Only types 2 to 7, the cubic and elastic ones, have an option in the file. Reading one for a
    // bounce or back easing would eat bytes of the value that follows.
    if (easingType >= static_cast<int>(SBKeyframe::EasingType::CUBIC_IN) &&
        easingType <= static_cast<int>(SBKeyframe::EasingType::ELASTIC_INOUT))
        easingOpt = readFloat();
    keyframe->setEasingType(static_cast<SBKeyframe::EasingType>(easingType));
    keyframe->setEasingOpt(easingOpt);

    switch (type) {
    case PropertyType::CHECK: keyframe->setValue(e2d::Value(readBool())); break;
    case PropertyType::BYTE: keyframe->setValue(e2d::Value(readByte())); break;
    case PropertyType::COLOR3: {
        unsigned char r = readByte();
        unsigned char g = readByte();
        unsigned char b = readByte();
        e2d::ValueMap colorMap;
        colorMap["r"] = e2d::Value(r);
        colorMap["g"] = e2d::Value(g);
        colorMap["b"] = e2d::Value(b);
        keyframe->setValue(e2d::Value(std::move(colorMap)));
        break;
    }
    case PropertyType::DEGREES: keyframe->setValue(e2d::Value(readFloat())); break;
    case PropertyType::SCALE_LOCK:
    case PropertyType::POSITION:
    case PropertyType::FLOAT_XY: {
        float a = readFloat();
        float b = readFloat();
        keyframe->setValue(e2d::Value(e2d::ValueVector{e2d::Value(a), e2d::Value(b)}));
        break;
    }
    case PropertyType::SPRITEFRAME: {
        const std::string& spriteSheet = readCachedString();
        const std::string& spriteFile = readCachedString();
        // An empty file name means no frame, so the keyframe keeps its null object.
        if (_readFailed || spriteFile.empty())
            break;
        e2d::SpriteFrame* frame = nullptr;
        if (spriteSheet.empty())
            frame = spritesupport::frameFromImage(_sbRootPath + spriteFile);
        else
            frame = spritesupport::frameFromSheet(_sbRootPath + spriteSheet, spriteFile, _loadedSpriteSheets);
        keyframe->setObject(spritesupport::asRef(frame));
        break;
    }
    default: break;
    }
    return _readFailed ? nullptr : keyframe;
}

// Reads one node block and, by recursion, its children. The order of the reads is that of the
// file: class and member names, tracks, properties, child count, children. A failure returns null,
// which each caller passes up, so the whole document is given up.
e2d::Node* SBReader::readNodeGraph(e2d::Node* parent)
{
    DepthScope depth(_nodeDepth);
    // Each nested block is one more call of this function, so the limit keeps a damaged file from
    // exhausting the call stack.
    if (_nodeDepth > kMaxNodeDepth) {
        failRead("node blocks nested too deeply");
        return nullptr;
    }

    // The cached strings live as long as the reader.
    static const std::string kNoName;
    const std::string& className = readCachedString();
    const std::string& jsControlledName = _jsControlled ? readCachedString() : kNoName;
    int memberVarAssignmentType = readInt(false);
    const std::string& memberVarAssignmentName =
        memberVarAssignmentType != static_cast<int>(TargetType::NONE) ? readCachedString() : kNoName;
    if (_readFailed)
        return nullptr;

    NodeLoader* nodeLoader = _nodeLoaderLibrary ? _nodeLoaderLibrary->getNodeLoader(className.c_str()) : nullptr;
    // An unknown class ends the read, because the block has no length field by which it could be
    // skipped.
    if (!nodeLoader) {
        e2d::log("no corresponding node loader for %s", className.c_str());
        _readFailed = true;
        return nullptr;
    }

    e2d::Node* node = nodeLoader->loadNode(parent, this);
    if (!node) {
        e2d::log("SBReader: the loader of %s made no node", className.c_str());
        _readFailed = true;
        return nullptr;
    }

    // The outermost call gets here before any child does, so the first node becomes the root. It
    // must be known before addNode and the outlet calls, as the manager holds nodes below the root
    // but not the root itself.
    if (!_animationManager->getRootNode())
        _animationManager->setRootNode(node);
    if (_jsControlled && node == _animationManager->getRootNode())
        _animationManager->setDocumentControllerName(jsControlledName);

    // Animated properties of this node, per timeline.
    SBAnimationManager::NodeSequences seqs;
    // One set serves all nodes of the document. The tracks below fill it, so it is complete when
    // parseProperties runs, and the pointer is cleared before the children refill the set.
    _animatedPropsOfNode.clear();
    _animatedProps = &_animatedPropsOfNode;

    int numSequence = readInt(false);
    if (!fitsInData(numSequence))
        return nullptr;
    for (int i = 0; i < numSequence; ++i) {
        int seqId = readInt(false);
        e2d::Map<std::string, SBSequenceProperty*> seqNodeProps;

        int numProps = readInt(false);
        if (!fitsInData(numProps))
            return nullptr;
        for (int j = 0; j < numProps; ++j) {
            SBSequenceProperty* seqProp = new SBSequenceProperty();
            // Autoreleased at once, so the early returns below need no release of their own.
            seqProp->autorelease();
            seqProp->setName(readCachedString().c_str());
            seqProp->setType(readInt(false));
            _animatedProps->insert(seqProp->getName());

            int numKeyframes = readInt(false);
            if (!fitsInData(numKeyframes))
                return nullptr;
            for (int k = 0; k < numKeyframes; ++k) {
                SBKeyframe* keyframe = readKeyframe(static_cast<PropertyType>(seqProp->getType()));
                if (!keyframe)
                    return nullptr;
                seqProp->getKeyframes().pushBack(keyframe);
            }
            seqNodeProps.insert(seqProp->getName(), seqProp);
        }
        if (_readFailed)
            return nullptr;
        seqs[seqId] = std::move(seqNodeProps);
    }
    if (numSequence > 0)
        _animationManager->addNode(node, std::move(seqs));

    nodeLoader->parseProperties(node, parent, this);
    if (_readFailed) {
        _animatedProps = nullptr;
        return nullptr;
    }

    bool isSBFileNode = false;
    // The placeholder gives way to the embedded root: from here on node is that root, so member
    // assignment, custom properties, children and the parent's addChild all work on it.
    if (SBFile* sbFileNode = SBFile::fromNode(node)) {
        e2d::Node* embeddedNode = sbFileNode->getSBFileNode();
        if (!embeddedNode) {
            e2d::log("SBReader: the embedded document of a SBFile node could not be read");
            _readFailed = true;
            _animatedProps = nullptr;
            return nullptr;
        }
        // The placement given in the outer document overrides what the embedded root brought
        // along, and the root is shown even if its own document hid it.
        embeddedNode->setPosition(sbFileNode->getPosition());
        embeddedNode->setRotation(sbFileNode->getRotation());
        embeddedNode->setScaleX(sbFileNode->getScaleX());
        embeddedNode->setScaleY(sbFileNode->getScaleY());
        embeddedNode->setTag(sbFileNode->getTag());
        embeddedNode->setVisible(true);

        // The tracks were registered for the placeholder before its properties were parsed. Left
        // there, they would drive a node that is not in the tree.
        _animationManager->moveAnimationsFromNode(sbFileNode, embeddedNode);
        // A placeholder that is the document root is dropped: its place goes to the embedded root.
        if (_animationManager->getRootNode() == sbFileNode)
            _animationManager->setRootNode(embeddedNode);

        // The placeholder may be the last holder of the embedded root, so clearing it without this
        // retain could destroy the root. The autorelease balances the retain but keeps the node
        // alive until a parent takes it.
        embeddedNode->retain();
        sbFileNode->setSBFileNode(nullptr);
        embeddedNode->autorelease();

        node = embeddedNode;
        isSBFileNode = true;
    }

    // Named members receive their node with its properties set, before its children exist. A
    // member node without a name of its own is named after its member, so that what the code
    // reaches by name can be told in the running scene.
    if (memberVarAssignmentType != static_cast<int>(TargetType::NONE)) {
        if (node->getName().empty())
            node->setName(memberVarAssignmentName);
        if (!_jsControlled) {
            e2d::Ref* target = nullptr;
            if (memberVarAssignmentType == static_cast<int>(TargetType::DOCUMENT_ROOT))
                target = _animationManager->getRootNode();
            else if (memberVarAssignmentType == static_cast<int>(TargetType::OWNER))
                target = _owner.get();

            // The target is asked first; the common assigner steps in when the target is no
            // assigner or returns false. Without a target, as when no owner was passed, neither is
            // asked.
            if (target) {
                bool assigned = false;
                if (auto* targetAsAssigner = dynamic_cast<SBMemberVariableAssigner*>(target))
                    assigned = targetAsAssigner->onAssignSBMemberVariable(target, memberVarAssignmentName.c_str(), node);
                if (!assigned && _memberVariableAssigner)
                    _memberVariableAssigner->onAssignSBMemberVariable(target, memberVarAssignmentName.c_str(), node);
            }
        } else if (memberVarAssignmentType == static_cast<int>(TargetType::DOCUMENT_ROOT)) {
            // Names and nodes go into separate lists matched by index, so the two calls belong
            // together.
            _animationManager->addDocumentOutletName(memberVarAssignmentName);
            _animationManager->addDocumentOutletNode(node);
        } else {
            addOwnerOutletName(memberVarAssignmentName);
            addOwnerOutletNode(node);
        }
    }

    // Custom properties go only to nodes that take members themselves. The map is copied:
    // the children below reuse the loader.
    e2d::ValueMap customProperties = nodeLoader->getCustomProperties();
    if (!customProperties.empty() && !_jsControlled) {
        if (auto* targetAsAssigner = dynamic_cast<SBMemberVariableAssigner*>(node)) {
            for (const auto& entry : customProperties) {
                bool customAssigned = targetAsAssigner->onAssignSBCustomProperty(node, entry.first.c_str(), entry.second);
                if (!customAssigned && _memberVariableAssigner)
                    _memberVariableAssigner->onAssignSBCustomProperty(node, entry.first.c_str(), entry.second);
            }
        }
    }

    _animatedProps = nullptr;

    int numChildren = readInt(false);
    if (!fitsInData(numChildren))
        return nullptr;
    for (int i = 0; i < numChildren; ++i) {
        e2d::Node* child = readNodeGraph(node);
        if (!child)
            return nullptr;
        node->addChild(child);
        // A parent may refuse a child, which is not a read error: the cursor is already past the
        // child's block, so the next sibling can be read.
        if (child->getParent() != node)
            e2d::log("SBReader: %s: %s takes no child %s; the child is dropped", _sourceName.c_str(),
                node->getDescription().c_str(), child->getDescription().c_str());
    }

    // A spliced root was told by its own reader.
    if (!isSBFileNode) {
        // Runs after the children are added, so listeners hear of children before their parent. A
        // node that listens for itself takes the call instead of the reader's listener. The loader
        // may have read descendants since, so its custom properties need not be this node's.
        if (auto* listener = dynamic_cast<NodeLoaderListener*>(node))
            listener->onNodeLoadFinished(node, nodeLoader);
        else if (_nodeLoaderListener)
            _nodeLoaderListener->onNodeLoadFinished(node, nodeLoader);
    }
    return node;
}

size_t SBReader::bytesLeft() const
{
    // Handled before the subtraction, whose negative result would become a huge size_t.
    if (!_data || _currentByte < 0 || _currentByte >= _data->getSize())
        return 0;
    return static_cast<size_t>(_data->getSize() - _currentByte);
}

// Checks a count from the file before a loop trusts it. Each counted item takes at least one byte,
// so a count above the bytes left is corrupt. Negative counts can occur too: code 4294967296 gives
// 4294967295, which becomes -1 as an int.
bool SBReader::fitsInData(int count)
{
    if (_readFailed)
        return false;
    if (count < 0 || static_cast<size_t>(count) > bytesLeft()) {
        e2d::log("SBReader: count %d does not fit in the %d bytes left", count, static_cast<int>(bytesLeft()));
        _readFailed = true;
        return false;
    }
    return true;
}

void SBReader::failRead(const char* reason)
{
    // Only the first failure is logged, with the byte where it happened; later ones would just
    // follow from it.
    if (!_readFailed)
        e2d::log("SBReader: corrupt scene file: %s (at byte %d)", reason, _currentByte);
    _readFailed = true;
}

// Codes start on a whole byte, and unused bits of the last byte are padding. The byte 0x0C reads,
// from its low bit, 0 0 1 1 0: two zeros, the one, then the value bits 1 0. The code is therefore
// binary 110, or 6, and the result 5 unsigned or -3 signed.
int SBReader::readInt(bool isSigned)
{
    if (_readFailed)
        return 0;
    // Elias-gamma: n zero bits, a one bit, then n bits of the value below 2^n. Bits run from
    // the low bit of each byte up. This runs for nearly every field of a file, so a code that
    // lies within the next eight bytes is taken from one load, any other a byte's worth of
    // bits at a time.
    const ssize_t size = _data ? _data->getSize() : 0;
    int byte = _currentByte;
    int bit = _currentBit;
    auto fail = [&](const char* reason) {
        _currentByte = byte;
        _currentBit = bit;
        failRead(reason);
        return 0;
    };
    // Callers pass at most the bits left in the current byte, so the position reaches the byte's
    // end but does not cross it, and bit can simply return to 0.
    auto advance = [&](int count) {
        bit += count;
        if (bit >= 8) {
            bit = 0;
            ++byte;
        }
    };
    if (byte < 0 || bit < 0)
        return fail("data ends inside a field");

    uint64_t current = 1;
    // The load takes eight whole bytes, so near the end of the data the loops below do the work.
    if (size - byte >= 8) {
        uint64_t word;
        std::memcpy(&word, _bytes + byte, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        word = __builtin_bswap64(word);
#endif
        word >>= bit;
        // __builtin_ctzll is undefined for 0, so a zero word counts as 64, which fails the next
        // test and leads to the loops below.
        const int zeros = word ? __builtin_ctzll(word) : 64;
        // The zeros, the one and the value bits must all lie in the bits left of this word; from
        // bit 0 that allows up to 31 zeros.
        if (2 * zeros + 1 <= 64 - bit) {
            const uint64_t valueBits = (word >> (zeros + 1)) & ((uint64_t{1} << zeros) - 1);
            current = uint64_t{1} << zeros | (zeros ? reverseLowBits(valueBits, zeros) : 0);
            // Rounds up to whole bytes: two zeros from bit 0 make a code of 5 bits, and (5 + 7) /
            // 8 moves on by one byte.
            byte += (bit + 2 * zeros + 1 + 7) / 8;
            bit = 0;
            _currentByte = byte;
            _currentBit = bit;
            return valueOfCode(current, isSigned);
        }
    }

    int numBits = 0;
    for (;;) {
        if (byte >= size)
            return fail("data ends inside a field");
        const unsigned rest = static_cast<unsigned>(_bytes[byte]) >> bit;
        const int zeros = rest ? __builtin_ctz(rest) : 8 - bit;
        // The code has one bit more than its zeros and must fit in 64, so 63 zeros are the limit.
        // A long run of zero bytes stops here.
        if (numBits + zeros > 63) {
            advance(64 - numBits);
            return fail("bit-coded integer too long");
        }
        numBits += zeros;
        if (rest) {
            advance(zeros + 1);
            break;
        }
        advance(zeros);
    }

    for (int left = numBits; left > 0;) {
        if (byte >= size)
            return fail("data ends inside a field");
        const int count = std::min(left, 8 - bit);
        // For 0x0C the bit position is now 3 and count 2, so chunk is 1. Reversed it is 0x80,
        // shifted down by 6 it is 2, and current goes from 1 to 6.
        const unsigned chunk = (static_cast<unsigned>(_bytes[byte]) >> bit) & ((1u << count) - 1u);
        // The first bit read is the highest of the value.
        current = (current << count) | (reverseBits(static_cast<unsigned char>(chunk)) >> (8 - count));
        left -= count;
        advance(count);
    }

    // The padding must be skipped, because readByte, readFloat and readUTF8 look at _currentByte
    // alone.
    if (bit != 0) {
        bit = 0;
        ++byte;
    }
    _currentByte = byte;
    _currentBit = bit;
    return valueOfCode(current, isSigned);
}

unsigned char SBReader::readByte()
{
    if (_readFailed)
        return 0;
    if (bytesLeft() < 1) {
        failRead("data ends inside a byte");
        return 0;
    }
    unsigned char byte = _bytes[_currentByte];
    ++_currentByte;
    return byte;
}

bool SBReader::readBool() { return readByte() != 0; }

float SBReader::readFloat()
{
    unsigned char type = readByte();
    if (_readFailed)
        return 0.0f;
    // Common values take just the type byte, and whole numbers follow as a signed bit code. Any
    // other type is followed by the four raw bytes of a float, low byte first.
    switch (static_cast<FloatType>(type)) {
    case FloatType::_0: return 0.0f;
    case FloatType::_1: return 1.0f;
    case FloatType::MINUS1: return -1.0f;
    case FloatType::_05: return 0.5f;
    case FloatType::INTEGER: return static_cast<float>(readInt(true));
    default: break;
    }
    if (bytesLeft() < 4) {
        failRead("data ends inside a float");
        return 0.0f;
    }
    const unsigned char* p = _bytes + _currentByte;
    uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                    (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    _currentByte += 4;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string SBReader::readUTF8()
{
    unsigned char high = readByte();
    unsigned char low = readByte();
    if (_readFailed)
        return std::string();
    // The high byte comes first, unlike in floats: 0x01 0x02 means 258 bytes.
    size_t numBytes = (static_cast<size_t>(high) << 8) | low;
    if (bytesLeft() < numBytes) {
        failRead("data ends inside a string");
        return std::string();
    }
    const char* start = reinterpret_cast<const char*>(_bytes + _currentByte);
    // The text ends at the first zero byte, if there is one, but the cursor moves by the full
    // length so that the next field is found.
    std::string text(start, strnlen(start, numBytes));
    _currentByte += static_cast<int>(numBytes);
    return text;
}

// Returns a reference into the cache or, on failure, to a static empty string. A cached string may
// be empty as well, so only _readFailed tells the two apart.
const std::string& SBReader::readCachedString()
{
    static const std::string kNone;
    int n = readInt(false);
    if (_readFailed)
        return kNone;
    if (n < 0 || static_cast<size_t>(n) >= _stringCache.size()) {
        e2d::log("SBReader: string index %d outside the %d cached strings", n, static_cast<int>(_stringCache.size()));
        _readFailed = true;
        return kNone;
    }
    return _stringCache[static_cast<size_t>(n)];
}

void SBReader::addOwnerCallbackName(const std::string& name) { _ownerCallbackNames.push_back(name); }

void SBReader::addOwnerCallbackNode(e2d::Node* node) { _ownerCallbackNodes.pushBack(node); }

void SBReader::addOwnerCallbackControlEvents(SBControlEventType type)
{
    _ownerOwnerCallbackControlEvents.push_back(e2d::Value(static_cast<int>(type)));
}

void SBReader::addDocumentCallbackName(const std::string& name) { _animationManager->addDocumentCallbackName(name); }

void SBReader::addDocumentCallbackNode(e2d::Node* node) { _animationManager->addDocumentCallbackNode(node); }

void SBReader::addDocumentCallbackControlEvents(SBControlEventType eventType)
{
    _animationManager->addDocumentCallbackControlEvents(eventType);
}

void SBReader::addOwnerOutletName(std::string name) { _ownerOutletNames.push_back(std::move(name)); }

void SBReader::addOwnerOutletNode(e2d::Node* node)
{
    // A null node is left out here while addOwnerOutletName keeps its name, so the two lists match
    // by index only when both get a real entry, as in readNodeGraph.
    if (node)
        _ownerOutletNodes.pushBack(node);
}

e2d::ValueVector SBReader::getOwnerCallbackNames()
{
    // Built anew on each call, so changes to the result do not reach the reader's list.
    e2d::ValueVector names;
    for (const std::string& name : _ownerCallbackNames)
        names.push_back(e2d::Value(name));
    return names;
}

e2d::ValueVector SBReader::getOwnerOutletNames()
{
    e2d::ValueVector names;
    for (const std::string& name : _ownerOutletNames)
        names.push_back(e2d::Value(name));
    return names;
}

bool SBReader::endsWith(const char* text, const char* suffix)
{
    if (!text || !suffix)
        return false;
    size_t textLength = std::strlen(text);
    size_t suffixLength = std::strlen(suffix);
    // Keeps the offset below from going before the start of the text. For menu.sbi and .sbi the
    // comparison begins at 8 - 4 = 4.
    if (suffixLength > textLength)
        return false;
    return std::strcmp(text + textLength - suffixLength, suffix) == 0;
}

// The path ui/menu.sbi gives menu.sbi; one ending in a slash gives an empty string, and null
// counts as empty.
std::string SBReader::lastPathComponent(const char* path)
{
    std::string text = path ? path : "";
    size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The path ui/menu.sbi gives ui/menu, and text without a dot comes back whole.
std::string SBReader::deletePathExtension(const char* path)
{
    std::string text = path ? path : "";
    size_t dot = text.find_last_of('.');
    return dot == std::string::npos ? text : text.substr(0, dot);
}

} // namespace scenebuilder
