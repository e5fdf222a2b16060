/*
 * Turns the Document model into bytes: a four-byte magic, a short header, the string cache, then
 * the body. ByteWriter supplies the encodings, while BodyWriter walks the timelines and the node
 * tree and replaces each string by its index in a cache vector shared with its caller.
 * writeDocument therefore fills a separate body buffer first and joins the pieces once the cache
 * has stopped growing. The output carries no field tags or lengths for values, so the order of the
 * write calls is itself the format.
 */
#include "SceneWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace scenewriter {

namespace {

// Indexed by the PropertyType codes, so the order must follow the enum, from "Position" at 0 to
// "FloatXY" at 27. A name inserted in the middle would shift the code of those after it, in both
// lookup directions.
const char* const kTypeNames[] = {
    "Position", "Size",        "Point",     "PointLock",  "ScaleLock",      "Degrees", "Integer",
    "Float",    "FloatVar",    "Check",     "SpriteFrame", "Texture",       "Byte",    "Color3",
    "Color4FVar", "Flip",      "BlendFunc", "FntFile",    "Text",           "FontTTF", "IntegerLabeled",
    "Block",    "Animation",   "SBFile",    "String",     "BlockControl",   "FloatScale", "FloatXY",
};
const int kTypeCount = sizeof(kTypeNames) / sizeof(kTypeNames[0]);

// The document body is written first so that the string cache, which precedes it, is complete.
class BodyWriter {
public:
    // Keeps a reference, so the vector must outlive the writer. Strings already in it keep their
    // indices.
    explicit BodyWriter(std::vector<std::string>& cache) : _cache(cache) {}

    ByteWriter out;

    // Writes the index of a string and appends the string if it is new. With a cache of "a" and
    // "b", "b" gives 1, while a new "c" is appended and gives 2. Entries must not be moved or
    // removed afterwards, because the indices are already in the output.
    void cached(const std::string& text)
    {
        for (size_t i = 0; i < _cache.size(); ++i) {
            if (_cache[i] == text) {
                out.writeUnsigned(static_cast<int64_t>(i));
                return;
            }
        }
        _cache.push_back(text);
        out.writeUnsigned(static_cast<int64_t>(_cache.size() - 1));
    }

    // Numbers are held as doubles and narrowed here according to kind, so an Unsigned 2.7 is
    // written as 2. The kind itself is not written, so the field layout has to follow from the
    // property type.
    void field(const Field& f)
    {
        switch (f.kind) {
        case Field::Float: out.writeFloat(static_cast<float>(f.number)); break;
        case Field::Unsigned: out.writeUnsigned(static_cast<int64_t>(f.number)); break;
        case Field::Signed: out.writeSigned(static_cast<int64_t>(f.number)); break;
        // The step through int makes the value wrap modulo 256: 300 is written as 44 and -1 as
        // 255. A direct cast from an out-of-range double would be undefined.
        case Field::Byte: out.writeByte(static_cast<uint8_t>(static_cast<int>(f.number))); break;
        case Field::Bool: out.writeBool(f.number != 0); break;
        case Field::CachedString: cached(f.text); break;
        }
    }

    void property(const PropertyRecord& p)
    {
        out.writeUnsigned(p.type);
        cached(p.name);
        out.writeByte(static_cast<uint8_t>(p.platform));
        for (const Field& f : p.value)
            field(f);
    }

    // Both counts precede both lists. The records look alike, so the first count is what tells
    // where the regular ones end.
    void properties(const std::vector<PropertyRecord>& regular, const std::vector<PropertyRecord>& extra)
    {
        out.writeUnsigned(static_cast<int64_t>(regular.size()));
        out.writeUnsigned(static_cast<int64_t>(extra.size()));
        for (const PropertyRecord& p : regular)
            property(p);
        for (const PropertyRecord& p : extra)
            property(p);
    }

    void keyframe(const KeyframeRecord& k)
    {
        out.writeFloat(k.time);
        out.writeUnsigned(k.easing);
        // No flag marks the option, so its presence hangs on the easing code alone: code 1 is
        // followed directly by the value, code 2 by one more float first.
        if (k.easing >= 2 && k.easing <= 7)
            out.writeFloat(k.easingOpt);
        for (const Field& f : k.value)
            field(f);
    }

    // Writes the tree depth first, each child complete before its next sibling. scriptControlled
    // goes down unchanged so that all nodes have the layout which the header flag announces.
    void node(const NodeRecord& n, bool scriptControlled)
    {
        cached(n.className);
        if (scriptControlled)
            cached(n.controllerName);
        out.writeUnsigned(n.assignTarget);
        // With target 0 a memberName that is set is neither written nor entered in the cache.
        if (n.assignTarget != 0)
            cached(n.memberName);

        // Three nested counts, each ahead of its items: entries, tracks of an entry, keyframes of
        // a track. The type is written once per track, so its keyframes must all have that type's
        // fields.
        out.writeUnsigned(static_cast<int64_t>(n.animated.size()));
        for (const TimelineEntry& entry : n.animated) {
            out.writeUnsigned(entry.timelineId);
            out.writeUnsigned(static_cast<int64_t>(entry.tracks.size()));
            for (const TrackRecord& track : entry.tracks) {
                cached(track.name);
                out.writeUnsigned(track.type);
                out.writeUnsigned(static_cast<int64_t>(track.keyframes.size()));
                for (const KeyframeRecord& k : track.keyframes)
                    keyframe(k);
            }
        }

        properties(n.properties, n.extraProperties);

        out.writeUnsigned(static_cast<int64_t>(n.children.size()));
        for (const NodeRecord& child : n.children)
            node(child, scriptControlled);
    }

    void timeline(const TimelineRecord& t)
    {
        out.writeFloat(t.duration);
        cached(t.name);
        out.writeUnsigned(t.id);
        // Signed because -1 is the default. writeUnsigned would wrap -1 to 0 and write the same
        // code as for 0.
        out.writeSigned(t.chainedId);
        out.writeUnsigned(static_cast<int64_t>(t.callbacks.size()));
        for (const CallbackKeyframe& c : t.callbacks) {
            out.writeFloat(c.time);
            cached(c.name);
            out.writeUnsigned(c.target);
        }
        out.writeUnsigned(static_cast<int64_t>(t.sounds.size()));
        for (const SoundKeyframe& s : t.sounds) {
            out.writeFloat(s.time);
            cached(s.file);
            out.writeFloat(s.pitch);
            out.writeFloat(s.pan);
            out.writeFloat(s.gain);
        }
    }

private:
    std::vector<std::string>& _cache;
};

// Leaves platform at its default of 0; a caller wanting another value sets it on the returned
// record.
PropertyRecord make(int type, const std::string& name, std::vector<Field> value)
{
    PropertyRecord p;
    p.type = type;
    p.name = name;
    p.value = std::move(value);
    return p;
}

} // namespace

std::string propertyTypeName(int type) { return type >= 0 && type < kTypeCount ? kTypeNames[type] : std::string(); }

// The match is exact and case-sensitive, so "position" gives -1.
int propertyTypeCode(const std::string& name)
{
    for (int i = 0; i < kTypeCount; ++i) {
        if (name == kTypeNames[i])
            return i;
    }
    return -1;
}

Field Field::f(double value)
{
    Field field;
    field.kind = Float;
    field.number = value;
    return field;
}

// The integer is stored as a double, which is exact up to 2^53 in magnitude.
Field Field::u(int64_t value)
{
    Field field;
    field.kind = Unsigned;
    field.number = static_cast<double>(value);
    return field;
}

Field Field::s(int64_t value)
{
    Field field;
    field.kind = Signed;
    field.number = static_cast<double>(value);
    return field;
}

Field Field::byte(int value)
{
    Field field;
    field.kind = Byte;
    field.number = value;
    return field;
}

Field Field::flag(bool value)
{
    Field field;
    field.kind = Bool;
    field.number = value ? 1 : 0;
    return field;
}

// Only the text is kept here; the cache index is settled when the field is written.
Field Field::str(const std::string& value)
{
    Field field;
    field.kind = CachedString;
    field.text = value;
    return field;
}

namespace prop {

PropertyRecord position(const std::string& name, float x, float y, int positionType)
{
    return make(kPosition, name, {Field::f(x), Field::f(y), Field::u(positionType)});
}

PropertyRecord size(const std::string& name, float width, float height, int sizeType)
{
    return make(kSize, name, {Field::f(width), Field::f(height), Field::u(sizeType)});
}

PropertyRecord point(const std::string& name, float x, float y) { return make(kPoint, name, {Field::f(x), Field::f(y)}); }

PropertyRecord scaleLock(const std::string& name, float x, float y, int scaleType)
{
    return make(kScaleLock, name, {Field::f(x), Field::f(y), Field::u(scaleType)});
}

PropertyRecord degrees(const std::string& name, float value) { return make(kDegrees, name, {Field::f(value)}); }

// Uses the signed code so that negative values survive.
PropertyRecord integer(const std::string& name, int value) { return make(kInteger, name, {Field::s(value)}); }

PropertyRecord floating(const std::string& name, float value) { return make(kFloat, name, {Field::f(value)}); }

PropertyRecord check(const std::string& name, bool value) { return make(kCheck, name, {Field::flag(value)}); }

PropertyRecord byte(const std::string& name, int value) { return make(kByte, name, {Field::byte(value)}); }

PropertyRecord color3(const std::string& name, int r, int g, int b)
{
    return make(kColor3, name, {Field::byte(r), Field::byte(g), Field::byte(b)});
}

PropertyRecord text(const std::string& name, const std::string& value) { return make(kText, name, {Field::str(value)}); }

PropertyRecord string(const std::string& name, const std::string& value)
{
    return make(kString, name, {Field::str(value)});
}

PropertyRecord spriteFrame(const std::string& name, const std::string& sheet, const std::string& file)
{
    return make(kSpriteFrame, name, {Field::str(sheet), Field::str(file)});
}

PropertyRecord sbFile(const std::string& name, const std::string& file) { return make(kSBFile, name, {Field::str(file)}); }

PropertyRecord floatXY(const std::string& name, float x, float y)
{
    return make(kFloatXY, name, {Field::f(x), Field::f(y)});
}

PropertyRecord block(const std::string& name, const std::string& selector, int target)
{
    return make(kBlock, name, {Field::str(selector), Field::u(target)});
}

} // namespace prop

void ByteWriter::writeByte(uint8_t value) { _bytes.push_back(value); }

void ByteWriter::writeBool(bool value) { _bytes.push_back(value ? 1 : 0); }

// Codes v as n zeros, then its n + 1 significant bits, where n is the position of the highest set
// bit. For v = 5, n is 2 and the bits 0 0 1 0 1 fill one byte from the bottom, giving 0x14.
void ByteWriter::writeGamma(uint64_t v)
{
    if (v == 0)
        v = 1; // not encodable; the smallest code instead
    int n = 0;
    while ((v >> (n + 1)) != 0)
        ++n;
    // n zero bits, the leading one bit, then the n bits below it, most significant first;
    // bits fill each byte from its least significant bit.
    std::vector<bool> bits(static_cast<size_t>(n), false);
    bits.push_back(true);
    for (int a = n - 1; a >= 0; --a)
        bits.push_back(((v >> a) & 1) != 0);
    uint8_t current = 0;
    int used = 0;
    for (bool bit : bits) {
        if (bit)
            current |= static_cast<uint8_t>(1u << used);
        if (++used == 8) {
            _bytes.push_back(current);
            current = 0;
            used = 0;
        }
    }
    // The last byte is padded with zeros, so each code ends on a byte boundary and plain bytes can
    // follow. 15 needs 7 bits and one byte, 16 needs 9 bits and two.
    if (used != 0)
        _bytes.push_back(current);
}

void ByteWriter::writeUnsigned(int64_t value) { writeGamma(static_cast<uint64_t>(value) + 1); }

// Interleaves the signs so that small magnitudes stay short: 0, -1, 1, -2, 2 become 1, 2, 3, 4, 5.
void ByteWriter::writeSigned(int64_t value)
{
    writeGamma(value >= 0 ? static_cast<uint64_t>(value) * 2 + 1 : static_cast<uint64_t>(-value) * 2);
}

// Tag 5, then the bits least significant byte first on any host, since they are taken by shifts.
// 1.5 gives 05 00 00 C0 3F.
void ByteWriter::writeRawFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeByte(5);
    for (int i = 0; i < 4; ++i)
        writeByte(static_cast<uint8_t>(bits >> (8 * i)));
}

void ByteWriter::writeFloat(float value)
{
    if (value == 0.0f && !std::signbit(value))
        writeByte(0);
    else if (value == 1.0f)
        writeByte(1);
    else if (value == -1.0f)
        writeByte(2);
    else if (value == 0.5f)
        writeByte(3);
    else if (std::fabs(value) < 1.0e9f && value == std::trunc(value)) {
        // Tag 4 and a signed code: 2.0 takes two bytes, 04 14, instead of the five of the raw
        // form. NaN and infinities fail the magnitude test above and are written raw.
        writeByte(4);
        writeSigned(static_cast<int64_t>(value));
    } else {
        writeRawFloat(value);
    }
}

// The length counts bytes, not characters, and goes high byte first, unlike raw floats: 300 is 01
// 2C. Text beyond 65535 bytes is cut to fit the two-byte length.
void ByteWriter::writeUTF8(const std::string& text)
{
    size_t length = text.size() > 0xFFFF ? 0xFFFF : text.size();
    writeByte(static_cast<uint8_t>(length >> 8));
    writeByte(static_cast<uint8_t>(length & 0xFF));
    _bytes.insert(_bytes.end(), text.begin(), text.begin() + static_cast<long>(length));
}

void ByteWriter::append(const std::vector<uint8_t>& bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }

// New strings are appended to the caller's cache, so several blocks can share one. The returned
// bytes hold only indices and mean nothing without that cache.
std::vector<uint8_t> writePropertiesBlock(const std::vector<PropertyRecord>& regular,
                                          const std::vector<PropertyRecord>& extra, std::vector<std::string>& cache)
{
    BodyWriter body(cache);
    body.properties(regular, extra);
    return body.out.bytes();
}

std::vector<uint8_t> writeDocument(const Document& document)
{
    std::vector<std::string> cache;
    BodyWriter body(cache);
    body.out.writeUnsigned(static_cast<int64_t>(document.timelines.size()));
    for (const TimelineRecord& t : document.timelines)
        body.timeline(t);
    body.out.writeSigned(document.autoPlayId);
    body.node(document.root, document.scriptControlled);

    ByteWriter file;
    const char magic[4] = {'i', 'b', 's', 'b'};
    for (char c : magic)
        file.writeByte(static_cast<uint8_t>(c));
    file.writeUnsigned(document.version);
    file.writeBool(document.scriptControlled);
    // The count is final only now; taken before the body was built it would be 0.
    file.writeUnsigned(static_cast<int64_t>(cache.size()));
    for (const std::string& text : cache)
        file.writeUTF8(text);
    file.append(body.out.bytes());
    return file.bytes();
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs first so the file is closed even after a short write. Its result counts because
    // buffered data may fail only when flushed.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

} // namespace scenewriter
