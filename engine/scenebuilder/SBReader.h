#pragma once
// Reads a binary scene file (".sbi") into a tree of engine nodes. One reader reads one
// document: make it over a loader registry, call readNodeGraphFromFile, release it.
#include "base/Data.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "math/Size.h"
#include "scenebuilder/SBControlTypes.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace e2d {
class Node;
}

namespace scenebuilder {

class NodeLoader;
class NodeLoaderLibrary;
class NodeLoaderListener;
class SBAnimationManager;
class SBKeyframe;
class SBMemberVariableAssigner;
class SBSelectorResolver;
class SBSequence;
class SBSequenceProperty;

class SBReader : public e2d::Ref {
public:
    // Property type codes of the properties block and of keyframe tracks.
    enum class PropertyType {
        POSITION = 0,
        SIZE,
        POINT,
        POINT_LOCK,
        SCALE_LOCK,
        DEGREES,
        INTEGER,
        FLOAT,
        FLOAT_VAR,
        CHECK,
        SPRITEFRAME,
        TEXTURE,
        BYTE,
        COLOR3,
        COLOR4F_VAR,
        FLIP,
        BLEND_MODE,
        FNT_FILE,
        TEXT,
        FONT_TTF,
        INTEGER_LABELED,
        BLOCK,
        ANIMATION,
        SB_FILE,
        STRING,
        BLOCK_CONTROL,
        FLOAT_SCALE,
        FLOAT_XY,
    };

    enum class FloatType { _0 = 0, _1, MINUS1, _05, INTEGER, FULL };

    enum class PlatformType { ALL = 0, IOS, MAC };

    enum class TargetType { NONE = 0, DOCUMENT_ROOT = 1, OWNER = 2 };

    enum class PositionType {
        RELATIVE_BOTTOM_LEFT,
        RELATIVE_TOP_LEFT,
        RELATIVE_TOP_RIGHT,
        RELATIVE_BOTTOM_RIGHT,
        PERCENT,
        MULTIPLY_RESOLUTION,
    };

    enum class SizeType {
        ABSOLUTE,
        PERCENT,
        RELATIVE_CONTAINER,
        HORIZONTAL_PERCENT,
        VERTICAL_PERCENT,
        MULTIPLY_RESOLUTION,
    };

    enum class ScaleType { ABSOLUTE, MULTIPLY_RESOLUTION };

    using AnimationManagerMap = std::unordered_map<e2d::Node*, SBAnimationManager*>;
    using AnimationManagerMapPtr = std::shared_ptr<AnimationManagerMap>;

    // The format version this reader accepts.
    static const int kVersion = 5;
    // Hostile files cannot nest node blocks or embedded documents without end.
    static const int kMaxNodeDepth = 128;
    static const int kMaxEmbeddingDepth = 8;

    SBReader(NodeLoaderLibrary* library, SBMemberVariableAssigner* memberVariableAssigner = nullptr,
             SBSelectorResolver* selectorResolver = nullptr, NodeLoaderListener* nodeLoaderListener = nullptr);
    // The reader of a document embedded in the parent's document.
    explicit SBReader(SBReader* parentReader);
    ~SBReader() override;

    bool init();

    // Null or empty names read nothing; ".sbi" is appended unless the name ends with it.
    e2d::Node* readNodeGraphFromFile(const char* fileName);
    e2d::Node* readNodeGraphFromFile(const char* fileName, e2d::Ref* owner, const e2d::Size& parentSize);
    e2d::Node* readNodeGraphFromData(std::shared_ptr<e2d::Data> data, e2d::Ref* owner, const e2d::Size& parentSize);

    // Reads one document with this reader; embedded documents pass cleanUp false.
    e2d::Node* readFileWithCleanUp(bool cleanUp, const AnimationManagerMapPtr& animationManagers);

    bool readHeader();
    bool readStringCache();
    bool readSequences();
    e2d::Node* readNodeGraph(e2d::Node* parent);
    SBKeyframe* readKeyframe(PropertyType type);
    bool readCallbackKeyframesForSeq(SBSequence* seq);
    bool readSoundKeyframesForSeq(SBSequence* seq);
    // Reads a channel's keyframes (time, then what readValue reads) and hands the channel to seq.
    template <class ReadValue>
    bool readKeyframeChannel(
        SBSequence* seq, void (SBSequence::*setChannel)(SBSequenceProperty*), ReadValue&& readValue);
    void cleanUpNodeGraph(e2d::Node* node);

    // Primitive readers. Past the end of the data (or with a bad string index) they give
    // zero values and mark the read as failed; the read then returns null.
    int readInt(bool isSigned);
    float readFloat();
    bool readBool();
    unsigned char readByte();
    std::string readUTF8();
    // The string lives as long as the reader.
    const std::string& readCachedString();

    // True once a field ran past the data, a string index was out of range, a count was
    // larger than the data could hold, or a nested read failed.
    bool isReadFailed() const { return _readFailed; }
    // Marks the read as failed with a log line (loaders use it for values they reject).
    void failRead(const char* reason);

    // The embedded-document parser hands its reader the bytes and the owner.
    // Resets the cursor to byte 0, bit 0 of the data.
    void setDocumentData(std::shared_ptr<e2d::Data> data);
    void setOwner(e2d::Ref* owner);

    SBAnimationManager* getAnimationManager() const { return _animationManager.get(); }
    void setAnimationManager(SBAnimationManager* animationManager);
    AnimationManagerMapPtr getAnimationManagers() const { return _animationManagers; }
    void setAnimationManagers(const AnimationManagerMapPtr& animationManagers) { _animationManagers = animationManagers; }

    e2d::Ref* getOwner() const { return _owner.get(); }
    const std::string& getSBRootPath() const { return _sbRootPath; }
    SBSelectorResolver* getSBSelectorResolver() const { return _selectorResolver; }
    SBMemberVariableAssigner* getSBMemberVariableAssigner() const { return _memberVariableAssigner; }
    NodeLoaderLibrary* getNodeLoaderLibrary() const { return _nodeLoaderLibrary.get(); }
    std::set<std::string>* getAnimatedProperties() const { return _animatedProps; }
    std::set<std::string>& getLoadedSpriteSheet() { return _loadedSpriteSheets; }
    bool isJSControlled() const { return _jsControlled; }
    // How deep this reader's document is embedded (0 for the top document).
    int getEmbeddingDepth() const { return _embeddingDepth; }

    static float getResolutionScale();

    // Script-controlled documents only.
    void addOwnerCallbackName(const std::string& name);
    void addOwnerCallbackNode(e2d::Node* node);
    void addOwnerCallbackControlEvents(SBControlEventType type);
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(e2d::Node* node);
    void addDocumentCallbackControlEvents(SBControlEventType eventType);
    void addOwnerOutletName(std::string name);
    void addOwnerOutletNode(e2d::Node* node);
    e2d::ValueVector getOwnerCallbackNames();
    e2d::Vector<e2d::Node*>& getOwnerCallbackNodes() { return _ownerCallbackNodes; }
    e2d::ValueVector& getOwnerCallbackControlEvents() { return _ownerOwnerCallbackControlEvents; }
    e2d::ValueVector getOwnerOutletNames();
    e2d::Vector<e2d::Node*>& getOwnerOutletNodes() { return _ownerOutletNodes; }
    e2d::Vector<e2d::Node*>& getNodesWithAnimationManagers() { return _nodesWithAnimationManagers; }
    e2d::Vector<SBAnimationManager*>& getAnimationManagersForNodes() { return _animationManagersForNodes; }

    static bool endsWith(const char* text, const char* suffix);
    static std::string lastPathComponent(const char* path);
    static std::string deletePathExtension(const char* path);

    // True when count more items of at least one byte each can still be in the data;
    // otherwise the read is marked as failed with a log line.
    bool fitsInData(int count);

private:
    size_t bytesLeft() const;

    std::shared_ptr<e2d::Data> _data;
    unsigned char* _bytes;
    int _currentByte;
    int _currentBit;

    std::vector<std::string> _stringCache;
    std::set<std::string> _loadedSpriteSheets;

    e2d::RefPtr<e2d::Ref> _owner;
    e2d::RefPtr<SBAnimationManager> _animationManager;
    AnimationManagerMapPtr _animationManagers;
    // The animated properties of the node whose properties are being read, else null; the set
    // is kept from node to node.
    std::set<std::string>* _animatedProps = nullptr;
    std::set<std::string> _animatedPropsOfNode;

    e2d::RefPtr<NodeLoaderLibrary> _nodeLoaderLibrary;
    NodeLoaderListener* _nodeLoaderListener;
    SBMemberVariableAssigner* _memberVariableAssigner;
    SBSelectorResolver* _selectorResolver;

    std::vector<std::string> _ownerOutletNames;
    e2d::Vector<e2d::Node*> _ownerOutletNodes;
    e2d::Vector<e2d::Node*> _nodesWithAnimationManagers;
    e2d::Vector<SBAnimationManager*> _animationManagersForNodes;
    std::vector<std::string> _ownerCallbackNames;
    e2d::Vector<e2d::Node*> _ownerCallbackNodes;
    e2d::ValueVector _ownerOwnerCallbackControlEvents;

    std::string _sbRootPath;
    // The file being read, for log lines ("scene data" when read from memory).
    std::string _sourceName = "scene data";
    bool _jsControlled;

    bool _readFailed;
    int _nodeDepth;
    int _embeddingDepth;
};

} // namespace scenebuilder
