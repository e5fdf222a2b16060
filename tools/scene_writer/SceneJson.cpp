/*
 * Converts a JSON scene description into the records of a Document. The text is parsed into a
 * tree, the timelines are read, and then the root node is walked recursively with its tracks,
 * properties and children. A Context travels through the helpers, carrying the map from timeline
 * names to ids and the first error found. That map must be complete before chains, autoplay or
 * nodes are read, since these may refer to timelines by name. Type codes choose how a value is
 * read, with separate tables for properties and keyframes. Structural mistakes stop the conversion
 * with a message saying where they are, while many optional scalars fall back to defaults.
 */
#include "SceneJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <map>

namespace scenewriter {

namespace {

using Json = rapidjson::Value;

// One Context serves one conversion. `timelineIds` is filled by documentFromJson before anything
// looks a name up.
struct Context {
    std::string error;
    std::map<std::string, int> timelineIds;

    // Returns false in every case, so a caller can report and leave in one statement. Only the
    // first message is kept, which is the one closest to the mistake.
    bool fail(const std::string& where, const std::string& what)
    {
        if (error.empty())
            error = where + ": " + what;
        return false;
    }
};

// Booleans count as 1 and 0. On any other kind `out` is left as it was, which floatMember relies
// on for its fallback.
bool number(const Json& v, double& out)
{
    if (v.IsNumber()) {
        out = v.GetDouble();
        return true;
    }
    if (v.IsBool()) {
        out = v.GetBool() ? 1 : 0;
        return true;
    }
    return false;
}

// Reads the listed field kinds from a JSON array (or a lone value for one field).
bool fieldsFrom(const Json& v, const std::vector<Field::Kind>& kinds, std::vector<Field>& out, Context& ctx,
                const std::string& where, size_t optionalTail = 0)
{
    // A lone value is handled as a list of one, so 5 and [5] mean the same for a single field.
    std::vector<const Json*> items;
    if (v.IsArray()) {
        for (const Json& item : v.GetArray())
            items.push_back(&item);
    } else {
        items.push_back(&v);
    }
    // With three kinds and one optional, two or three items pass: 2 + 1 is not below 3. One item
    // or four fail. Adding to the item count, rather than subtracting from the kinds, keeps the
    // unsigned sizes from wrapping.
    if (items.size() > kinds.size() || items.size() + optionalTail < kinds.size())
        return ctx.fail(where, "expected " + std::to_string(kinds.size()) + " values");
    for (size_t i = 0; i < kinds.size(); ++i) {
        Field field;
        field.kind = kinds[i];
        if (i >= items.size()) {
            out.push_back(field); // an omitted trailing type code is 0
            continue;
        }
        const Json& item = *items[i];
        // Strings go to `text` and the other kinds to `number`, so booleans and numbers can stand
        // in for each other. After a failure `out` may hold the fields read so far; the callers
        // then give up the whole record.
        if (kinds[i] == Field::CachedString) {
            if (!item.IsString())
                return ctx.fail(where, "value " + std::to_string(i) + " must be a string");
            field.text = item.GetString();
        } else if (!number(item, field.number)) {
            return ctx.fail(where, "value " + std::to_string(i) + " must be a number");
        }
        out.push_back(field);
    }
    return true;
}

bool typeOf(const Json& obj, int& type, Context& ctx, const std::string& where)
{
    if (!obj.HasMember("type"))
        return ctx.fail(where, "missing \"type\"");
    const Json& t = obj["type"];
    // A numeric code is taken as it is; names go through propertyTypeCode, where a negative result
    // means unknown.
    if (t.IsInt()) {
        type = t.GetInt();
        return true;
    }
    if (t.IsString()) {
        type = propertyTypeCode(t.GetString());
        if (type >= 0)
            return true;
        return ctx.fail(where, std::string("unknown type \"") + t.GetString() + "\"");
    }
    return ctx.fail(where, "\"type\" must be a name or a code");
}

using K = Field::Kind;

// Maps each type to the kinds of its fields, in the order they are stored. A new property type
// needs a case here before it can carry a value.
bool propertyValue(int type, const Json& v, std::vector<Field>& out, Context& ctx, const std::string& where)
{
    switch (type) {
    case kPosition:
    case kSize:
    // The trailing unsigned may be left out: [10, 20] is stored as 10, 20, 0.
    case kScaleLock: return fieldsFrom(v, {K::Float, K::Float, K::Unsigned}, out, ctx, where, 1);
    case kPoint:
    case kPointLock:
    case kFloatVar:
    case kFloatXY: return fieldsFrom(v, {K::Float, K::Float}, out, ctx, where);
    case kDegrees:
    case kFloat: return fieldsFrom(v, {K::Float}, out, ctx, where);
    case kInteger:
    case kIntegerLabeled: return fieldsFrom(v, {K::Signed}, out, ctx, where);
    case kCheck: return fieldsFrom(v, {K::Bool}, out, ctx, where);
    case kSpriteFrame:
    case kAnimation: return fieldsFrom(v, {K::CachedString, K::CachedString}, out, ctx, where);
    case kTexture:
    case kFntFile:
    case kText:
    case kFontTTF:
    case kSBFile:
    case kString: return fieldsFrom(v, {K::CachedString}, out, ctx, where);
    case kByte: return fieldsFrom(v, {K::Byte}, out, ctx, where);
    case kColor3: return fieldsFrom(v, {K::Byte, K::Byte, K::Byte}, out, ctx, where);
    case kColor4FVar:
        return fieldsFrom(v, {K::Float, K::Float, K::Float, K::Float, K::Float, K::Float, K::Float, K::Float}, out,
                          ctx, where);
    case kFlip: return fieldsFrom(v, {K::Bool, K::Bool}, out, ctx, where);
    case kBlendFunc: return fieldsFrom(v, {K::Unsigned, K::Unsigned}, out, ctx, where);
    case kBlock: return fieldsFrom(v, {K::CachedString, K::Unsigned}, out, ctx, where);
    case kBlockControl: return fieldsFrom(v, {K::CachedString, K::Unsigned, K::Unsigned}, out, ctx, where);
    // The same shortcut for one float: a lone 1.5 is stored as 1.5, 0.
    case kFloatScale: return fieldsFrom(v, {K::Float, K::Unsigned}, out, ctx, where, 1);
    default: return ctx.fail(where, "type " + std::to_string(type) + " has no value encoding");
    }
}

// Keyframes hold less than properties of the same type: a position is two floats with no trailing
// code, so [10, 20, 0] is refused here although propertyValue takes it. `v` is null when the
// keyframe has no "value". For types without a case nothing is read, even if a value was given.
bool keyframeValue(int type, const Json* v, std::vector<Field>& out, Context& ctx, const std::string& where)
{
    switch (type) {
    case kPosition:
    case kScaleLock:
    case kFloatXY:
        return v ? fieldsFrom(*v, {K::Float, K::Float}, out, ctx, where) : ctx.fail(where, "missing \"value\"");
    case kDegrees: return v ? fieldsFrom(*v, {K::Float}, out, ctx, where) : ctx.fail(where, "missing \"value\"");
    case kCheck: return v ? fieldsFrom(*v, {K::Bool}, out, ctx, where) : ctx.fail(where, "missing \"value\"");
    case kByte: return v ? fieldsFrom(*v, {K::Byte}, out, ctx, where) : ctx.fail(where, "missing \"value\"");
    case kColor3:
        return v ? fieldsFrom(*v, {K::Byte, K::Byte, K::Byte}, out, ctx, where) : ctx.fail(where, "missing \"value\"");
    case kSpriteFrame:
        return v ? fieldsFrom(*v, {K::CachedString, K::CachedString}, out, ctx, where)
                 : ctx.fail(where, "missing \"value\"");
    default: return true; // other tracks carry no value
    }
}

// A missing member and one that is not a number both give the fallback without an error.
float floatMember(const Json& obj, const char* name, float fallback)
{
    double out = fallback;
    if (obj.HasMember(name))
        number(obj[name], out);
    return static_cast<float>(out);
}

// A missing member or one of another kind gives an empty string, so callers cannot tell these from
// an empty text.
std::string stringMember(const Json& obj, const char* name)
{
    return obj.HasMember(name) && obj[name].IsString() ? obj[name].GetString() : std::string();
}

// A timeline named by its name or given by its id.
bool timelineRef(const Json& v, int& id, Context& ctx, const std::string& where)
{
    // A number is used as the id without a lookup; only names need the map.
    if (v.IsInt()) {
        id = v.GetInt();
        return true;
    }
    if (v.IsString()) {
        auto it = ctx.timelineIds.find(v.GetString());
        if (it == ctx.timelineIds.end())
            return ctx.fail(where, std::string("no timeline named \"") + v.GetString() + "\"");
        id = it->second;
        return true;
    }
    return ctx.fail(where, "a timeline is named by its name or id");
}

bool easingOf(const Json& obj, int& easing, Context& ctx, const std::string& where)
{
    // The position in the list is the stored code: "linear" is 1, "cubicIn" 2 and "backInOut" 13.
    // New names belong at the end, and the loop's limit of 14 has to grow with them.
    static const char* const names[] = {"instant",      "linear",      "cubicIn",       "cubicOut",  "cubicInOut",
                                        "elasticIn",    "elasticOut",  "elasticInOut",  "bounceIn",  "bounceOut",
                                        "bounceInOut",  "backIn",      "backOut",       "backInOut"};
    // Without the member `easing` is not touched, so the keyframe keeps the default of its record.
    if (!obj.HasMember("easing"))
        return true;
    const Json& e = obj["easing"];
    if (e.IsInt()) {
        easing = e.GetInt();
        return true;
    }
    if (e.IsString()) {
        for (int i = 0; i < 14; ++i) {
            if (std::string(names[i]) == e.GetString()) {
                easing = i;
                return true;
            }
        }
    }
    return ctx.fail(where, "unknown easing");
}

bool properties(const Json& list, std::vector<PropertyRecord>& out, Context& ctx, const std::string& where)
{
    if (!list.IsArray())
        return ctx.fail(where, "must be a list");
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const Json& p = list[i];
        // The place grows with each level, so an error names the node, the list, the index and
        // then the property.
        std::string here = where + "[" + std::to_string(i) + "]";
        if (!p.IsObject() || !p.HasMember("name") || !p["name"].IsString())
            return ctx.fail(here, "a property needs a \"name\"");
        PropertyRecord record;
        record.name = p["name"].GetString();
        here += " " + record.name;
        if (!typeOf(p, record.type, ctx, here))
            return false;
        // An absent or non-integer platform counts as 0.
        record.platform = p.HasMember("platform") && p["platform"].IsInt() ? p["platform"].GetInt() : 0;
        // A property without a value must say so with "noValue": true, so that a forgotten value
        // is an error. When both are present the value is used.
        if (p.HasMember("value")) {
            if (!propertyValue(record.type, p["value"], record.value, ctx, here))
                return false;
        } else if (!(p.HasMember("noValue") && p["noValue"].IsTrue())) {
            return ctx.fail(here, "missing \"value\"");
        }
        out.push_back(std::move(record));
    }
    return true;
}

// Fills `out` in place and calls itself for the children. After a false return `out` may be partly
// filled, so it must not be used.
bool node(const Json& n, NodeRecord& out, Context& ctx, const std::string& where, int depth)
{
    // The root is at depth 0, so children may go 200 levels down. The limit bounds the recursion
    // and with it the stack.
    if (depth > 200)
        return ctx.fail(where, "nodes nested too deeply");
    if (!n.IsObject() || !n.HasMember("class") || !n["class"].IsString())
        return ctx.fail(where, "a node needs a \"class\"");
    out.className = n["class"].GetString();
    std::string here = where + " (" + out.className + ")";
    out.controllerName = stringMember(n, "controller");

    // The words stand for codes: none 0, root 1, owner 2. Any target other than 0 needs the
    // member's name. Without "assign" the record's default stays and a "member" is not read.
    if (n.HasMember("assign")) {
        const Json& a = n["assign"];
        if (a.IsInt())
            out.assignTarget = a.GetInt();
        else if (a.IsString() && std::string(a.GetString()) == "root")
            out.assignTarget = 1;
        else if (a.IsString() && std::string(a.GetString()) == "owner")
            out.assignTarget = 2;
        else if (a.IsString() && std::string(a.GetString()) == "none")
            out.assignTarget = 0;
        else
            return ctx.fail(here, "\"assign\" is \"root\", \"owner\", \"none\" or a code");
        if (out.assignTarget != 0) {
            if (!n.HasMember("member") || !n["member"].IsString())
                return ctx.fail(here, "an assigned node needs a \"member\"");
            out.memberName = n["member"].GetString();
        }
    }

    if (n.HasMember("animated")) {
        const Json& animated = n["animated"];
        if (!animated.IsArray())
            return ctx.fail(here + " animated", "must be a list");
        for (rapidjson::SizeType i = 0; i < animated.Size(); ++i) {
            const Json& entryJson = animated[i];
            std::string at = here + " animated[" + std::to_string(i) + "]";
            if (!entryJson.IsObject() || !entryJson.HasMember("timeline"))
                return ctx.fail(at, "needs a \"timeline\"");
            TimelineEntry entry;
            if (!timelineRef(entryJson["timeline"], entry.timelineId, ctx, at))
                return false;
            // An entry without tracks is still kept, with its timeline id alone.
            if (entryJson.HasMember("tracks")) {
                const Json& tracks = entryJson["tracks"];
                if (!tracks.IsArray())
                    return ctx.fail(at, "\"tracks\" must be a list");
                for (rapidjson::SizeType j = 0; j < tracks.Size(); ++j) {
                    const Json& t = tracks[j];
                    std::string tat = at + " tracks[" + std::to_string(j) + "]";
                    if (!t.IsObject() || !t.HasMember("name") || !t["name"].IsString())
                        return ctx.fail(tat, "a track needs a \"name\"");
                    TrackRecord track;
                    track.name = t["name"].GetString();
                    // The type is read before the keyframes because it decides the shape of their
                    // values.
                    if (!typeOf(t, track.type, ctx, tat))
                        return false;
                    if (t.HasMember("keyframes")) {
                        const Json& keys = t["keyframes"];
                        if (!keys.IsArray())
                            return ctx.fail(tat, "\"keyframes\" must be a list");
                        for (rapidjson::SizeType k = 0; k < keys.Size(); ++k) {
                            const Json& kj = keys[k];
                            std::string kat = tat + " keyframes[" + std::to_string(k) + "]";
                            if (!kj.IsObject())
                                return ctx.fail(kat, "a keyframe is an object");
                            KeyframeRecord key;
                            key.time = floatMember(kj, "time", 0);
                            if (!easingOf(kj, key.easing, ctx, kat))
                                return false;
                            key.easingOpt = floatMember(kj, "easingOpt", 0);
                            // Null here means that the member is absent. A JSON null gives a real
                            // pointer to a value, which fieldsFrom refuses.
                            const Json* value = kj.HasMember("value") ? &kj["value"] : nullptr;
                            if (!keyframeValue(track.type, value, key.value, ctx, kat))
                                return false;
                            track.keyframes.push_back(std::move(key));
                        }
                    }
                    entry.tracks.push_back(std::move(track));
                }
            }
            out.animated.push_back(std::move(entry));
        }
    }

    if (n.HasMember("properties") && !properties(n["properties"], out.properties, ctx, here + " properties"))
        return false;
    if (n.HasMember("extraProperties") &&
        !properties(n["extraProperties"], out.extraProperties, ctx, here + " extraProperties"))
        return false;

    if (n.HasMember("children")) {
        const Json& children = n["children"];
        if (!children.IsArray())
            return ctx.fail(here + " children", "must be a list");
        for (rapidjson::SizeType i = 0; i < children.Size(); ++i) {
            // Each child is completed in a local record and then moved into the list, so the
            // children keep the order of the description.
            NodeRecord child;
            if (!node(children[i], child, ctx, here + " children[" + std::to_string(i) + "]", depth + 1))
                return false;
            out.children.push_back(std::move(child));
        }
    }
    return true;
}

} // namespace

bool documentFromJson(const std::string& json, Document& document, std::string& error)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = std::string("JSON error at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the description is a JSON object";
        return false;
    }

    Context ctx;
    // The caller's document is cleared only once the text has parsed as an object; a syntax error
    // leaves it alone. A later failure leaves it partly filled.
    document = Document();
    if (doc.HasMember("version") && doc["version"].IsInt())
        document.version = doc["version"].GetInt();
    // Only a literal true turns this on; a 1 does not.
    document.scriptControlled = doc.HasMember("scriptControlled") && doc["scriptControlled"].IsTrue();

    if (doc.HasMember("timelines")) {
        const Json& timelines = doc["timelines"];
        if (!timelines.IsArray()) {
            error = "timelines: must be a list";
            return false;
        }
        // Ids first, so that chains and tracks can name timelines declared later.
        for (rapidjson::SizeType i = 0; i < timelines.Size(); ++i) {
            const Json& t = timelines[i];
            if (!t.IsObject() || !t.HasMember("name") || !t["name"].IsString()) {
                error = "timelines[" + std::to_string(i) + "]: a timeline needs a \"name\"";
                return false;
            }
            // Without an integer "id" the position in the list is used: three timelines of which
            // only the second says 7 get 0, 7 and 2.
            int id = t.HasMember("id") && t["id"].IsInt() ? t["id"].GetInt() : static_cast<int>(i);
            // emplace keeps the first entry of a repeated name, so lookups by that name find the
            // first id.
            ctx.timelineIds.emplace(t["name"].GetString(), id);
        }
        for (rapidjson::SizeType i = 0; i < timelines.Size(); ++i) {
            // The first pass has checked that each entry is an object with a string name, so both
            // are read here without testing again.
            const Json& t = timelines[i];
            std::string at = std::string("timeline ") + t["name"].GetString();
            TimelineRecord record;
            record.name = t["name"].GetString();
            record.id = ctx.timelineIds[record.name];
            record.duration = floatMember(t, "duration", 0);
            if (t.HasMember("chained") && !timelineRef(t["chained"], record.chainedId, ctx, at)) {
                error = ctx.error;
                return false;
            }
            if (t.HasMember("callbacks")) {
                const Json& list = t["callbacks"];
                // The list test is part of the loop condition, so a "callbacks" that is not a list
                // is passed over without asking for its size. "sounds" works the same way.
                for (rapidjson::SizeType k = 0; list.IsArray() && k < list.Size(); ++k) {
                    CallbackKeyframe c;
                    c.time = floatMember(list[k], "time", 0);
                    c.name = stringMember(list[k], "name");
                    // The target is 1 unless an integer says otherwise.
                    c.target = list[k].HasMember("target") && list[k]["target"].IsInt() ? list[k]["target"].GetInt() : 1;
                    record.callbacks.push_back(c);
                }
            }
            if (t.HasMember("sounds")) {
                const Json& list = t["sounds"];
                for (rapidjson::SizeType k = 0; list.IsArray() && k < list.Size(); ++k) {
                    SoundKeyframe s;
                    s.time = floatMember(list[k], "time", 0);
                    s.file = stringMember(list[k], "file");
                    // A sound that names only its file plays at pitch 1 and gain 1 with pan 0.
                    s.pitch = floatMember(list[k], "pitch", 1);
                    s.pan = floatMember(list[k], "pan", 0);
                    s.gain = floatMember(list[k], "gain", 1);
                    record.sounds.push_back(s);
                }
            }
            document.timelines.push_back(std::move(record));
        }
    }

    // Read after the timelines so that it can be given by name. Without it the Document's default
    // id remains.
    if (doc.HasMember("autoPlay") && !timelineRef(doc["autoPlay"], document.autoPlayId, ctx, "autoPlay")) {
        error = ctx.error;
        return false;
    }

    if (!doc.HasMember("root")) {
        error = "the description needs a \"root\" node";
        return false;
    }
    // The nodes come last because their animated entries look up timeline names. The root is the
    // one part a description cannot leave out.
    if (!node(doc["root"], document.root, ctx, "root", 0)) {
        error = ctx.error;
        return false;
    }
    return true;
}

} // namespace scenewriter
