#pragma once
// Builds binary scene files (".sbi") from a plain description: the document model below,
// filled in code or from JSON (SceneJson.h). The encodings follow the file format on their
// own; nothing here is shared with the engine's reader.
#include <cstdint>
#include <string>
#include <vector>

namespace scenewriter {

// Property type codes of the properties block and of keyframe tracks.
enum PropertyType : int {
    kPosition = 0,
    kSize = 1,
    kPoint = 2,
    kPointLock = 3,
    kScaleLock = 4,
    kDegrees = 5,
    kInteger = 6,
    kFloat = 7,
    kFloatVar = 8,
    kCheck = 9,
    kSpriteFrame = 10,
    kTexture = 11,
    kByte = 12,
    kColor3 = 13,
    kColor4FVar = 14,
    kFlip = 15,
    kBlendFunc = 16,
    kFntFile = 17,
    kText = 18,
    kFontTTF = 19,
    kIntegerLabeled = 20,
    kBlock = 21,
    kAnimation = 22,
    kSBFile = 23,
    kString = 24,
    kBlockControl = 25,
    kFloatScale = 26,
    kFloatXY = 27,
};

// Name of a type code as descriptions spell it ("Position", ...); empty for unknown codes.
std::string propertyTypeName(int type);
// The code of a type name, or -1.
int propertyTypeCode(const std::string& name);

// One encoded field of a value.
struct Field {
    enum Kind { Float, Unsigned, Signed, Byte, Bool, CachedString };
    Kind kind = Float;
    double number = 0;
    std::string text;

    static Field f(double value);
    static Field u(int64_t value);
    static Field s(int64_t value);
    static Field byte(int value);
    static Field flag(bool value);
    static Field str(const std::string& value);
};

struct PropertyRecord {
    int type = 0;
    std::string name;
    int platform = 0;
    std::vector<Field> value;
};

struct KeyframeRecord {
    float time = 0;
    int easing = 1;        // linear unless told otherwise
    float easingOpt = 0;   // written only for easing types 2 to 7
    std::vector<Field> value;
};

struct TrackRecord {
    std::string name;
    int type = 0;
    std::vector<KeyframeRecord> keyframes;
};

struct TimelineEntry {
    int timelineId = 0;
    std::vector<TrackRecord> tracks;
};

struct NodeRecord {
    std::string className;
    std::string controllerName; // written only in script-controlled documents
    int assignTarget = 0;       // 0 none, 1 document root, 2 owner
    std::string memberName;     // written only when assignTarget is not 0
    std::vector<TimelineEntry> animated;
    std::vector<PropertyRecord> properties;
    std::vector<PropertyRecord> extraProperties;
    std::vector<NodeRecord> children;
};

struct CallbackKeyframe {
    float time = 0;
    std::string name;
    int target = 1;
};

struct SoundKeyframe {
    float time = 0;
    std::string file;
    float pitch = 1;
    float pan = 0;
    float gain = 1;
};

struct TimelineRecord {
    float duration = 0;
    std::string name;
    int id = 0;
    int chainedId = -1;
    std::vector<CallbackKeyframe> callbacks;
    std::vector<SoundKeyframe> sounds;
};

struct Document {
    int version = 5;
    bool scriptControlled = false;
    std::vector<TimelineRecord> timelines;
    int autoPlayId = -1;
    NodeRecord root;
};

// Typed property values. Each gives the fields of its type in file order.
namespace prop {
PropertyRecord position(const std::string& name, float x, float y, int positionType = 0);
PropertyRecord size(const std::string& name, float width, float height, int sizeType = 0);
PropertyRecord point(const std::string& name, float x, float y);
PropertyRecord scaleLock(const std::string& name, float x, float y, int scaleType = 0);
PropertyRecord degrees(const std::string& name, float value);
PropertyRecord integer(const std::string& name, int value);
PropertyRecord floating(const std::string& name, float value);
PropertyRecord check(const std::string& name, bool value);
PropertyRecord byte(const std::string& name, int value);
PropertyRecord color3(const std::string& name, int r, int g, int b);
PropertyRecord text(const std::string& name, const std::string& value);
PropertyRecord string(const std::string& name, const std::string& value);
PropertyRecord spriteFrame(const std::string& name, const std::string& sheet, const std::string& file);
PropertyRecord sbFile(const std::string& name, const std::string& file);
PropertyRecord floatXY(const std::string& name, float x, float y);
PropertyRecord block(const std::string& name, const std::string& selector, int target);
} // namespace prop

// The bit-coded and byte primitives of the format.
class ByteWriter {
public:
    void writeByte(uint8_t value);
    void writeBool(bool value);
    // Elias-gamma code of value + 1.
    void writeUnsigned(int64_t value);
    // Elias-gamma code of 2v + 1 for v >= 0, of -2v for v < 0.
    void writeSigned(int64_t value);
    // The shortest form: 0, 1, -1 and 0.5 as one byte, whole numbers as a signed integer.
    void writeFloat(float value);
    void writeRawFloat(float value);
    void writeUTF8(const std::string& text);
    void append(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& bytes() const { return _bytes; }

private:
    void writeGamma(uint64_t v);

    std::vector<uint8_t> _bytes;
};

// Serialises a whole document. Strings enter the cache in the order they are first used.
std::vector<uint8_t> writeDocument(const Document& document);
// Serialises one properties block against a cache, as the document writer does.
std::vector<uint8_t> writePropertiesBlock(const std::vector<PropertyRecord>& regular,
                                          const std::vector<PropertyRecord>& extra, std::vector<std::string>& cache);

// Writes bytes to a file; false when it cannot be written.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace scenewriter
