/*
 * Turns property lists, XML or binary, into the engine's values and writes dictionaries back as
 * XML. Bytes from memory or a file pass a size limit and safeForParser before the library sees
 * them; the tree it builds is then copied into maps and vectors and freed. Writing runs the other
 * way, from values to a tree to text, which FileDoor puts in place. Both directions recurse with a
 * depth count and leave out what they cannot convert, so one odd entry does not lose the rest.
 */
#include "platform/linux/PropertyList.h"

#include "base/Log.h"
#include "platform/linux/FileDoor.h"

#include <plist/plist.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace e2d {
namespace linuxplatform {

namespace {

// Sprite sheets and animation lists are small; anything larger is not a property list
// this system reads, and nesting deeper than this is not one either.
constexpr size_t kMaxFileSize = 64u << 20;
constexpr int kMaxDepth = 256;

// plist_t is itself a void pointer, hence unique_ptr<void>. Freeing the root frees its whole tree,
// so nodes reached through it are never freed one by one.
struct PlistDeleter {
    void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

bool toValue(plist_t node, Value* out, int depth);

ValueMap dictToMap(plist_t dict, int depth) {
    ValueMap map;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    if (!it) return map;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        // The key is a copy that this loop must free; the item still belongs to the tree. A null
        // item marks the end.
        plist_dict_next_item(dict, it, &key, &item);
        if (!item) {
            std::free(key);
            break;
        }
        Value v;
        if (key && toValue(item, &v, depth + 1)) map[key] = std::move(v);
        std::free(key);
    }
    std::free(it);
    return map;
}

ValueVector arrayToVector(plist_t array, int depth) {
    ValueVector vec;
    uint32_t n = plist_array_get_size(array);
    vec.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        Value v;
        // A skipped element closes the gap: a number, a date and a number give two values, so an
        // index here may differ from the one in the file.
        if (toValue(plist_array_get_item(array, i), &v, depth + 1)) vec.push_back(std::move(v));
    }
    return vec;
}

bool toValue(plist_t node, Value* out, int depth) {
    // The root is depth 0. A node at depth 256 is still converted; one at 257 is dropped and its
    // container kept.
    if (!node || depth > kMaxDepth) return false;
    switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
        uint64_t len = 0;
        // The pointer leads into the node and lives only as long as the tree, so the text is
        // copied into the value.
        const char* s = plist_get_string_ptr(node, &len);
        *out = Value(std::string(s ? s : "", s ? size_t(len) : 0));
        return true;
    }
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        *out = Value(b != 0);
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        *out = Value(d);
        return true;
    }
    case PLIST_UINT: {
        // Stored as 64 bits; negative integers come back in two's complement.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        *out = Value(static_cast<int>(static_cast<int64_t>(u)));
        return true;
    }
    case PLIST_DICT: *out = Value(dictToMap(node, depth)); return true;
    case PLIST_ARRAY: *out = Value(arrayToVector(node, depth)); return true;
    default: return false;  // date, data, uid, ...
    }
}

plist_t fromValue(const Value& v, int depth);

plist_t mapToDict(const ValueMap& map, int depth) {
    plist_t dict = plist_new_dict();
    for (const auto& entry : map) {
        // The dictionary takes ownership of the item. A value with no counterpart gives null and
        // its key is left out.
        if (plist_t item = fromValue(entry.second, depth + 1)) plist_dict_set_item(dict, entry.first.c_str(), item);
    }
    return dict;
}

plist_t fromValue(const Value& v, int depth) {
    if (depth > kMaxDepth) return nullptr;
    switch (v.getType()) {
    case Value::Type::FLOAT: return plist_new_real(v.asFloat());
    case Value::Type::MAP: return mapToDict(v.asValueMap(), depth);
    case Value::Type::DOUBLE: return plist_new_real(v.asDouble());
    case Value::Type::BOOLEAN: return plist_new_bool(v.asBool() ? 1 : 0);
    // Widened with its sign first: -1 becomes 64 one bits, which the casts in toValue turn back
    // into -1.
    case Value::Type::INTEGER: return plist_new_uint(static_cast<uint64_t>(static_cast<int64_t>(v.asInt())));
    case Value::Type::VECTOR: {
        plist_t array = plist_new_array();
        for (const auto& item : v.asValueVector()) {
            if (plist_t p = fromValue(item, depth + 1)) plist_array_append_item(array, p);
        }
        return array;
    }
    case Value::Type::STRING: return plist_new_string(v.asString().c_str());
    default: return nullptr;  // none, byte, integer-key map
    }
}

// Reads a big-endian number: the bytes 01 02 give 258. `n` must be at most 8, or the leading bytes
// are shifted out.
uint64_t loadBE(const unsigned char* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// The property-list library stops the process on a text with a 0 byte inside (a key
// read back no longer matches its stored length), so such files are refused before
// they reach it: no 0 byte at all in an XML file, none inside a string of a binary one.
// Binary files also get their trailer and offset table bounds-checked here.
bool safeForParser(const char* data, size_t length) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(data);
    if (length < 8 || std::memcmp(b, "bplist00", 8) != 0) return std::memchr(b, 0, length) == nullptr;
    // The 8-byte header and the 32-byte trailer must both fit, or the trailer would be read from
    // before the data.
    if (length < 8 + 32) return false;
    const unsigned char* trailer = b + length - 32;
    const size_t offsetSize = trailer[6];
    const uint64_t objects = loadBE(trailer + 8, 8);
    const uint64_t tableOffset = loadBE(trailer + 24, 8);
    const uint64_t tableEnd = length - 32;
    // Dividing the room left avoids a product that could wrap round for a huge object count. With
    // the table at 50, its end at 68 and 2-byte offsets, at most 9 objects pass.
    if (offsetSize < 1 || offsetSize > 8 || tableOffset < 8 || tableOffset > tableEnd ||
        objects > (tableEnd - tableOffset) / offsetSize)
        return false;
    for (uint64_t i = 0; i < objects; ++i) {
        uint64_t at = loadBE(b + tableOffset + i * offsetSize, offsetSize);
        // Objects lie between the header and the offset table, which makes reading the marker
        // below stay within the data.
        if (at < 8 || at >= tableOffset) return false;
        const unsigned char marker = b[at];
        const unsigned kind = marker >> 4;
        // Only strings are looked into: 5 marks one-byte characters, 6 two-byte ones.
        if (kind != 0x5 && kind != 0x6) continue;
        uint64_t count = marker & 0x0F;
        uint64_t start = at + 1;
        if (count == 0x0F) {  // the length follows as an integer object
            if (start >= tableOffset || (b[start] >> 4) != 0x1) return false;
            // The low four bits are a power of two. In 5F 10 14 the 5F says that a length follows,
            // 10 that it is one byte wide, and 14 that it is 20; the text then starts three bytes
            // after the marker.
            size_t width = size_t(1) << (b[start] & 0x0F);
            if (width > 8 || start + 1 + width > tableOffset) return false;
            count = loadBE(b + start + 1, width);
            start += 1 + width;
        }
        const uint64_t unit = kind == 0x5 ? 1 : 2;
        // `start` is never past the table here, so the subtraction cannot wrap; `count` is in
        // characters, not bytes.
        if (count > (tableOffset - start) / unit) return false;
        for (uint64_t k = 0; k < count; ++k) {
            const unsigned char* c = b + start + k * unit;
            // A two-byte character is 0 only when both halves are: "A" is 00 41 and passes.
            if (unit == 1 ? c[0] == 0 : (c[0] == 0 && c[1] == 0)) return false;
        }
    }
    return true;
}

PlistPtr parse(const char* bytes, size_t length) {
    // The size limit also keeps the length within the 32 bits that the library call takes.
    if (!bytes || length == 0 || length > kMaxFileSize) return PlistPtr();
    if (!safeForParser(bytes, length)) {
        log("property list refused: malformed");
        return PlistPtr();
    }
    plist_t root = nullptr;
    // The result is judged by `root` alone: it stays null when the bytes cannot be parsed.
    plist_from_memory(bytes, static_cast<uint32_t>(length), &root);
    return PlistPtr(root);
}

bool readFile(const std::string& path, std::string* bytes) {
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return false;
    bool ok = false;
    long size = -1;
    if (std::fseek(fp, 0, SEEK_END) == 0) size = std::ftell(fp);
    // The size is checked before the buffer is made, so a huge file costs no memory. An empty file
    // fails here without a line in the log, as a missing one does above.
    if (size > 0 && size_t(size) <= kMaxFileSize && std::fseek(fp, 0, SEEK_SET) == 0) {
        bytes->resize(size_t(size));
        // A short read counts as failure; the callers then drop what `bytes` holds.
        ok = std::fread(&(*bytes)[0], 1, bytes->size(), fp) == bytes->size();
    } else if (size > 0) {
        log("property list %s is too large (%ld bytes)", path.c_str(), size);
    }
    std::fclose(fp);
    return ok;
}

}  // namespace

ValueMap parsePropertyListDictionary(const char* bytes, size_t length) {
    PlistPtr root = parse(bytes, length);
    if (!root)
        log("property list from memory (%zu bytes) cannot be read", length);
    else if (plist_get_node_type(root.get()) != PLIST_DICT)
        log("property list from memory holds no dictionary");
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return ValueMap();
    // The map holds copies, so it outlives the tree that `root` frees on return.
    return dictToMap(root.get(), 0);
}

ValueVector parsePropertyListArray(const char* bytes, size_t length) {
    PlistPtr root = parse(bytes, length);
    if (!root)
        log("property list from memory (%zu bytes) cannot be read", length);
    else if (plist_get_node_type(root.get()) != PLIST_ARRAY)
        log("property list from memory holds no array");
    // An array is expected at the root itself; one inside a dictionary is not searched for.
    if (!root || plist_get_node_type(root.get()) != PLIST_ARRAY) return ValueVector();
    return arrayToVector(root.get(), 0);
}

ValueMap readPropertyListDictionary(const std::string& path) {
    std::string bytes;
    if (!readFile(path, &bytes)) return ValueMap();
    PlistPtr root = parse(bytes.data(), bytes.size());
    if (!root) log("property list %s cannot be read", path.c_str());
    // A root of another type gives an empty map without a log line, so the caller cannot tell it
    // from an empty dictionary.
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return ValueMap();
    return dictToMap(root.get(), 0);
}

// The array twin of readPropertyListDictionary, with the same answers: an empty vector for a
// missing, malformed or differently rooted file.
ValueVector readPropertyListArray(const std::string& path) {
    std::string bytes;
    if (!readFile(path, &bytes)) return ValueVector();
    PlistPtr root = parse(bytes.data(), bytes.size());
    if (!root) log("property list %s cannot be read", path.c_str());
    if (!root || plist_get_node_type(root.get()) != PLIST_ARRAY) return ValueVector();
    return arrayToVector(root.get(), 0);
}

bool writePropertyListDictionary(const ValueMap& dict, const std::string& path) {
    if (path.empty()) return false;
    // Entries that fromValue cannot express are missing from the file, and the write still counts
    // as a success.
    PlistPtr root(mapToDict(dict, 0));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    if (!xml) return false;

    std::string why;
    const bool ok = FileDoor::writeWhole(path, std::string(xml, length), 0644, "property list", &why);
    if (!ok)
        log("cannot write property list %s: %s", path.c_str(), why.c_str());
    // The library allocated the text, so its own function frees it, after a failed write too.
    plist_to_xml_free(xml);
    return ok;
}

}  // namespace linuxplatform
}  // namespace e2d
