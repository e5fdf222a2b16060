/*
 * Turns the JSON descriptions of the pack into a Manifest, checking each entry before anything is
 * taken over. parseManifest walks the top-level sections and hands each known one except "comment"
 * to its reader; those for images, sheets, fonts, sounds and scenes go through forEachEntry, while
 * the two plain file lists use readNames. A reader that meets a broken rule reports it through
 * Context::fail, whose false travels back up and stops the parse. Results gather in a temporary
 * Manifest and are appended to the caller's only when all sections have passed, so several
 * descriptions can be parsed one after another into the same manifest.
 */
#include "Manifest.h"

#include "Sounds.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace pack {
namespace {

// Applies to each side by itself, so the largest picture let through is 4096 x 4096, or 16777216
// pixels.
constexpr int kMaxSide = 4096;
// The most names one "%d" entry may make: "from" 0 "to" 999 gives 1000 names and passes, "to" 1000
// is refused.
constexpr int kMaxExpansion = 1000;
// At the highest rate and channel count readSounds accepts, this length comes to 120 x 44100 x 2 =
// 10584000 samples. The message in readSounds spells the 120 out, so change both together.
constexpr double kMaxSeconds = 120.0;

using Value = rapidjson::Value;

// Says where in the description the reading stands and where its error goes. `where` is a copy of
// its own, while `error` refers to the caller's string, so copies made for nested lists still
// report into the same message.
struct Context {
    std::string where;
    std::string& error;
    // Returns false in every case, so a check can report and give up in one return statement. Only
    // the first message is kept; a later failure on the way out cannot replace the more exact one.
    bool fail(const std::string& what)
    {
        if (error.empty()) error = where + ": " + what;
        return false;
    }
};

// Compares what follows the last dot, exactly and with case: "a.b.png" counts as "png", but
// "icon.PNG" does not. A name without a dot matches nothing.
bool extensionIs(const std::string& name, std::initializer_list<const char*> allowed)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = name.substr(dot + 1);
    for (const char* a : allowed)
        if (ext == a) return true;
    return false;
}

// Names with one "%d" expand over "from".."to"; others stand for themselves.
bool expandNames(const Value& entry, Context& ctx, std::vector<std::string>& names, std::vector<int>* numbers = nullptr)
{
    // HasMember and the type test come before each read here and in the readers below, because
    // rapidjson asserts on a missing key or a getter of the wrong type. The order inside these
    // conditions therefore matters.
    if (!entry.HasMember("name") || !entry["name"].IsString()) return ctx.fail("\"name\" must be a text");
    const std::string name = entry["name"].GetString();
    const size_t at = name.find("%d");
    if (at == std::string::npos) {
        // A range beside a plain name would have no effect, so it is refused rather than ignored.
        // `numbers` stays empty for a plain name, and the callers take that as the sign of an
        // unnumbered entry.
        if (entry.HasMember("from") || entry.HasMember("to")) return ctx.fail("\"from\"/\"to\" need a name with %d");
        if (name.find('%') != std::string::npos) return ctx.fail("only %d may stand in a name");
        if (!isSafeName(name)) return ctx.fail("unsafe file name \"" + name + "\"");
        names.push_back(name);
        return true;
    }
    // The search starts behind the "%d" already found, so any further percent sign is refused, be
    // it a second "%d" or a lone "%".
    if (name.find('%', at + 2) != std::string::npos) return ctx.fail("a name holds one %d at most");
    if (!entry.HasMember("from") || !entry["from"].IsInt() || !entry.HasMember("to") || !entry["to"].IsInt())
        return ctx.fail("a name with %d needs integer \"from\" and \"to\"");
    const int from = entry["from"].GetInt(), to = entry["to"].GetInt();
    // The first two tests leave 0 <= from <= to, so the subtraction in the third cannot overflow.
    if (from < 0 || to < from || to - from >= kMaxExpansion) return ctx.fail("\"from\"..\"to\" out of range");
    for (int i = from; i <= to; ++i) {
        // With "mask_%d.png", from 2 to 4, this makes mask_2.png, mask_3.png and mask_4.png;
        // numbers are not padded with zeros.
        std::string one = name.substr(0, at) + std::to_string(i) + name.substr(at + 2);
        // Checked after the number is put in, since up to ten digits replace two characters and
        // can push a name over the length limit.
        if (!isSafeName(one)) return ctx.fail("unsafe file name \"" + one + "\"");
        names.push_back(one);
        if (numbers)
            numbers->push_back(i);
    }
    return true;
}

// Fills one caption per name, `count` being the number of names. A single "caption" is repeated
// for all of them with its first "%d" replaced by each one's number; a "captions" list is taken
// word for word, its "%d" left alone.
bool readWords(
    const Value& entry, Context& ctx, const std::vector<int>& numbers, size_t count, std::vector<std::string>& captions)
{
    // Sized before any check, so that captions[i] exists for every name even when the entry has no
    // words; those captions stay empty.
    captions.assign(count, "");
    if (entry.HasMember("caption") && entry.HasMember("captions"))
        return ctx.fail("give \"caption\" or \"captions\", not both");
    if (entry.HasMember("caption")) {
        // The length counts bytes, not letters, so accented or non-Latin text reaches 400 sooner.
        // It is measured before a number replaces "%d".
        if (!entry["caption"].IsString() || entry["caption"].GetStringLength() == 0 ||
            entry["caption"].GetStringLength() > 400)
            return ctx.fail("\"caption\" must be a text of 1 to 400 bytes");
        const std::string text = entry["caption"].GetString();
        for (size_t i = 0; i < count; ++i) {
            std::string one = text;
            const size_t at = one.find("%d");
            // For a plain name `numbers` is empty, so a "%d" in its caption stays as written.
            if (at != std::string::npos && i < numbers.size())
                one.replace(at, 2, std::to_string(numbers[i]));
            captions[i] = one;
        }
    }
    if (entry.HasMember("captions")) {
        const Value& list = entry["captions"];
        if (!list.IsArray() || list.Size() != count)
            return ctx.fail("\"captions\" must list one text for each of the " + std::to_string(count) + " names");
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            if (!list[i].IsString() || list[i].GetStringLength() == 0 || list[i].GetStringLength() > 400)
                return ctx.fail("\"captions\"[" + std::to_string(i) + "] must be a text of 1 to 400 bytes");
            captions[i] = list[i].GetString();
        }
    }
    return true;
}

// Sets w and h before the range test, so they may hold refused values when it returns false; the
// caller drops the whole entry then.
bool readSize(const Value& entry, Context& ctx, int& w, int& h)
{
    if (!entry.HasMember("size") || !entry["size"].IsArray() || entry["size"].Size() != 2 ||
        !entry["size"][0].IsInt() || !entry["size"][1].IsInt())
        return ctx.fail("\"size\" must be [width, height]");
    w = entry["size"][0].GetInt();
    h = entry["size"][1].GetInt();
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return ctx.fail("size out of range");
    return true;
}

// The colour is optional: without it `has` becomes false and `colour` keeps what the caller put
// there, which for a font is white.
bool readColour(const Value& entry, Context& ctx, Rgba& colour, bool& has)
{
    has = entry.HasMember("colour");
    if (!has) return true;
    if (!entry["colour"].IsString() || !parseColour(entry["colour"].GetString(), colour))
        return ctx.fail("\"colour\" must be \"#rrggbb\" or \"#rrggbbaa\"");
    return true;
}

// Runs `read` on every entry of a list of objects, naming the entry's place in messages.
template <typename Read>
bool forEachEntry(const Value& list, Context ctx, Read read)
{
    // The context came in by value, so changing its `where` below does not disturb the caller's.
    if (!list.IsArray()) return ctx.fail("must be a list");
    // Each index is added to this untouched base, giving "images[0]" and then "images[1]" instead
    // of a growing chain.
    const std::string base = ctx.where;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        ctx.where = base + "[" + std::to_string(i) + "]";
        if (!list[i].IsObject()) return ctx.fail("must be an object");
        // The first refused entry ends the walk. Entries read before it remain in the output list,
        // which is harmless because parseManifest throws its temporary manifest away on failure.
        if (!read(list[i], ctx)) return false;
    }
    return true;
}

} // namespace

// The list is built on the first call and lives to the end of the program, so the reference may be
// kept. readImages checks "hazard" against it and repeats the five names in its error message,
// which has to follow any change here.
const std::vector<std::string>& pictureHazards()
{
    static const std::vector<std::string> hazards = {"grass", "boat", "ice", "eruption", "ground-fire"};
    return hazards;
}

namespace {

// Turns each entry into one ImageSpec per name. Size, colour, shape, caption table, "plain" and
// "shows" are shared by the entry, while name, caption, look, number and step differ from picture
// to picture. Frames of a sheet are read by the same function.
bool readImages(const Value& list, Context listCtx, std::vector<ImageSpec>& out)
{
    return forEachEntry(list, listCtx, [&](const Value& e, Context& ctx) {
        ImageSpec spec;
        std::vector<std::string> names, captions;
        std::vector<int> numbers;
        // The order counts: expandNames fills `names` and `numbers`, which readWords needs to size
        // and number the captions.
        if (!expandNames(e, ctx, names, &numbers) || !readSize(e, ctx, spec.width, spec.height) ||
            !readColour(e, ctx, spec.colour, spec.hasColour) || !readWords(e, ctx, numbers, names.size(), captions))
            return false;
        std::vector<std::string> looks(names.size());
        if (e.HasMember("look") && e.HasMember("looks"))
            return ctx.fail("give \"look\" or \"looks\", not both");
        if (e.HasMember("look")) {
            // One look serves every name. A value that is not a text becomes an empty string and
            // is left to the check against lookNames() below.
            looks.assign(names.size(), e["look"].IsString() ? e["look"].GetString() : "");
        } else if (e.HasMember("looks")) {
            const Value& given = e["looks"];
            if (!given.IsArray() || given.Size() != names.size())
                return ctx.fail(
                    "\"looks\" must list one look for each of the " + std::to_string(names.size()) + " names");
            for (rapidjson::SizeType i = 0; i < given.Size(); ++i)
                looks[i] = given[i].IsString() ? given[i].GetString() : "";
        }
        const std::vector<std::string>& known = lookNames();
        // Tested only if the entry asked for a look. Otherwise all looks are empty, which stands
        // for the plain shape and needs no match.
        for (const std::string& look : looks)
            if ((e.HasMember("look") || e.HasMember("looks")) &&
                std::find(known.begin(), known.end(), look) == known.end())
                return ctx.fail("\"look\" \"" + look + "\" is none of the looks the pack draws");
        if (e.HasMember("captionTable")) {
            const Value& table = e["captionTable"];
            // A caption may stand beside a table only when it holds "%s", the place for the
            // table's text: "Level %s" passes with a table, "Level 1" does not. A "captions" list
            // never goes with a table.
            const bool named = e.HasMember("caption") && e["caption"].IsString() &&
                std::string(e["caption"].GetString()).find("%s") != std::string::npos;
            if ((e.HasMember("caption") && !named) || e.HasMember("captions"))
                return ctx.fail("give \"captionTable\" or a caption, not both (unless the caption's %s takes the "
                                "table's name for the picture's number)");
            if (!table.IsString() || !isSafeName(table.GetString()) || !extensionIs(table.GetString(), {"csv"}))
                return ctx.fail("\"captionTable\" must name a .csv table of the assets");
            spec.captionTable = table.GetString();
        }
        const bool still = looks.size() == 1 && looks[0] == "picture";
        // Works in both directions: a single "picture" without "shows" fails, and so does "shows"
        // on an entry that is not one. Past this point e["shows"] exists whenever `still` is true.
        if (e.HasMember("shows") != still)
            return ctx.fail(still ? "a \"picture\" must say what it \"shows\": its map, hazard and monster"
                                  : "only a \"picture\" \"shows\" a map, hazard and monster");
        if (still) {
            const Value& s = e["shows"];
            // Gives an empty string for a missing key, a value of another type or a "shows" that
            // is no object, so the test below can treat all of these alike.
            const auto text = [&s](const char* key) {
                return s.IsObject() && s.HasMember(key) && s[key].IsString() ? std::string(s[key].GetString())
                                                                             : std::string();
            };
            spec.showsMap = text("map");
            spec.showsHazard = text("hazard");
            spec.showsMonster = text("monster");
            const std::vector<std::string>& hazards = pictureHazards();
            // A missing hazard is allowed and leaves the field empty, but one that is present must
            // be in the list; a hazard of the wrong type has become empty and is refused here too.
            if (!s.IsObject() || spec.showsMap.empty() || spec.showsMonster.empty() ||
                (s.HasMember("hazard") && std::find(hazards.begin(), hazards.end(), spec.showsHazard) == hazards.end()))
                return ctx.fail("\"shows\" must be {\"map\": a battlefield picture, \"monster\": a skeleton atlas, "
                                "\"hazard\" (optional): grass, boat, ice, eruption or ground-fire}");
        }
        if (e.HasMember("plain")) {
            if (!e["plain"].IsString() || e["plain"].GetStringLength() == 0 || e["plain"].GetStringLength() > 400)
                return ctx.fail("\"plain\" must say in a few words why the picture is one flat colour");
            spec.plain = e["plain"].GetString();
        }
        // Without "shape" the spec keeps its default, Rect.
        if (e.HasMember("shape")) {
            const std::string shape = e["shape"].IsString() ? e["shape"].GetString() : "";
            if (shape == "rect")
                spec.shape = Shape::Rect;
            else if (shape == "round")
                spec.shape = Shape::Round;
            else if (shape == "circle")
                spec.shape = Shape::Circle;
            else
                return ctx.fail("\"shape\" must be \"rect\", \"round\" or \"circle\"");
        }
        // The same spec is reused for all names, so every field that differs must be set anew on
        // each pass. For "flame_%d.png" from 4 to 6 the numbers are 4, 5, 6, the steps 0, 1, 2,
        // and `steps` is 3 throughout.
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& n = names[i];
            if (!extensionIs(n, {"png", "jpg", "jpeg"}))
                return ctx.fail("\"" + n + "\" is not a .png, .jpg or .jpeg name");
            spec.name = n;
            spec.caption = captions[i];
            spec.look = looks[i];
            spec.number = i < numbers.size() ? numbers[i] : -1;
            spec.family = numbers.empty() ? "" : e["name"].GetString();
            spec.step = static_cast<int>(i);
            spec.steps = static_cast<int>(names.size());
            out.push_back(spec);
        }
        return true;
    });
}

// Reads a property list name, its texture and its frames. A sheet is always one entry for one
// name; "%d" is expanded only in its frames.
bool readSheets(const Value& list, Context listCtx, std::vector<SheetSpec>& out)
{
    return forEachEntry(list, listCtx, [&](const Value& e, Context& ctx) {
        SheetSpec sheet;
        if (!e.HasMember("name") || !e["name"].IsString() || !isSafeName(e["name"].GetString()) ||
            !extensionIs(e["name"].GetString(), {"plist"}))
            return ctx.fail("\"name\" must be a safe .plist name");
        sheet.name = e["name"].GetString();
        if (!e.HasMember("texture") || !e["texture"].IsString() || !isSafeName(e["texture"].GetString()) ||
            !extensionIs(e["texture"].GetString(), {"png"}))
            return ctx.fail("\"texture\" must be a safe .png name");
        sheet.texture = e["texture"].GetString();
        if (!e.HasMember("frames"))
            return ctx.fail("\"frames\" is missing");
        // The nested context extends the place, so a message can point to "sheets[0].frames[2]",
        // and shares the same error string.
        if (!readImages(e["frames"], Context{ctx.where + ".frames", ctx.error}, sheet.frames))
            return false;
        if (sheet.frames.empty())
            return ctx.fail("a sheet needs at least one frame");
        // Names are compared after expansion and over all frame entries of the sheet, so a
        // numbered entry that runs into a name given elsewhere is caught. Different sheets may use
        // the same frame name.
        std::set<std::string> seen;
        for (const ImageSpec& f : sheet.frames)
            if (!seen.insert(f.name).second)
                return ctx.fail("frame \"" + f.name + "\" appears twice");
        out.push_back(std::move(sheet));
        return true;
    });
}

bool readFonts(const Value& list, Context listCtx, std::vector<FontSpec>& out)
{
    return forEachEntry(list, listCtx, [&](const Value& e, Context& ctx) {
        FontSpec font;
        if (!e.HasMember("name") || !e["name"].IsString() || !isSafeName(e["name"].GetString()) ||
            !extensionIs(e["name"].GetString(), {"fnt"}))
            return ctx.fail("\"name\" must be a safe .fnt name");
        font.name = e["name"].GetString();
        if (!e.HasMember("size") || !e["size"].IsInt() || e["size"].GetInt() < 4 || e["size"].GetInt() > 256)
            return ctx.fail("\"size\" must be a pixel size from 4 to 256");
        font.size = e["size"].GetInt();
        if (!e.HasMember("characters") || !e["characters"].IsString() || e["characters"].GetStringLength() == 0)
            return ctx.fail("\"characters\" must be a non-empty text");
        font.characters = e["characters"].GetString();
        // readColour requires this flag, but it is not needed here: a font without a colour simply
        // stays white.
        bool has = false;
        if (!readColour(e, ctx, font.colour, has))
            return false;
        out.push_back(std::move(font));
        return true;
    });
}

// Makes one SoundSpec per name, all with the same length, tones, voice, rate and channels. Voice,
// rate and channels are optional and keep the defaults of SoundSpec.
bool readSounds(const Value& list, Context listCtx, std::vector<SoundSpec>& out)
{
    return forEachEntry(list, listCtx, [&](const Value& e, Context& ctx) {
        SoundSpec spec;
        std::vector<std::string> names;
        if (!expandNames(e, ctx, names))
            return false;
        if (!e.HasMember("seconds") || !e["seconds"].IsNumber() || !(e["seconds"].GetDouble() > 0) ||
            e["seconds"].GetDouble() > kMaxSeconds)
            return ctx.fail("\"seconds\" must be a length above 0 and up to 120");
        spec.seconds = e["seconds"].GetDouble();
        if (!e.HasMember("frequencies") || !e["frequencies"].IsArray() || e["frequencies"].Empty() ||
            e["frequencies"].Size() > 256)
            return ctx.fail("\"frequencies\" must list 1 to 256 tones in Hz");
        for (const Value& f : e["frequencies"].GetArray()) {
            // The upper limit stays below 11025 Hz, half of the lower rate allowed, so each tone
            // can be represented at either rate.
            if (!f.IsNumber() || f.GetDouble() < 20 || f.GetDouble() > 10000)
                return ctx.fail("a tone must be from 20 to 10000 Hz");
            spec.frequencies.push_back(f.GetDouble());
        }
        if (e.HasMember("voice")) {
            const std::string voice = e["voice"].IsString() ? e["voice"].GetString() : "";
            const std::vector<std::string>& known = voiceNames();
            if (std::find(known.begin(), known.end(), voice) == known.end())
                return ctx.fail("\"voice\" \"" + voice + "\" is none of the voices the pack makes");
            spec.voice = voice;
        }
        if (e.HasMember("rate")) {
            if (!e["rate"].IsInt() || (e["rate"].GetInt() != 22050 && e["rate"].GetInt() != 44100))
                return ctx.fail("\"rate\" must be 22050 or 44100");
            spec.rate = e["rate"].GetInt();
        }
        if (e.HasMember("channels")) {
            if (!e["channels"].IsInt() || e["channels"].GetInt() < 1 || e["channels"].GetInt() > 2)
                return ctx.fail("\"channels\" must be 1 or 2");
            spec.channels = e["channels"].GetInt();
        }
        for (const std::string& n : names) {
            if (!extensionIs(n, {"mp3", "wav", "caf", "ogg"}))
                return ctx.fail("\"" + n + "\" is not a .mp3, .wav, .caf or .ogg name");
            spec.name = n;
            out.push_back(spec);
        }
        return true;
    });
}

// Makes one SceneSpec per name. All names of an entry share the description, overlaps and scene
// lists; only the name and the number in the replacement picture change.
bool readScenes(const Value& list, Context listCtx, std::vector<SceneSpec>& out)
{
    return forEachEntry(list, listCtx, [&](const Value& e, Context& ctx) {
        std::vector<std::string> names;
        std::vector<int> numbers;
        if (!expandNames(e, ctx, names, &numbers))
            return false;
        if (!e.HasMember("description") || !e["description"].IsString() || !isSafeName(e["description"].GetString()) ||
            !extensionIs(e["description"].GetString(), {"json"}))
            return ctx.fail("\"description\" must be a safe .json name");
        std::string pictureIn, pictureAs;
        if (e.HasMember("picture")) {
            const Value& p = e["picture"];
            // Only the first name is checked here. The second may still hold "%d" and is checked
            // for each scene once its number is in.
            if (!p.IsArray() || p.Size() != 2 || !p[0].IsString() || !p[1].IsString() || !isSafeName(p[0].GetString()))
                return ctx.fail("\"picture\" must be [the description's picture, the picture shown instead]");
            pictureIn = p[0].GetString();
            pictureAs = p[1].GetString();
        }
        std::vector<AllowedOverlap> allowed;
        if (e.HasMember("allowedOverlaps")) {
            const Value& overlaps = e["allowedOverlaps"];
            if (!overlaps.IsArray())
                return ctx.fail("\"allowedOverlaps\" must be a list");
            for (const Value& a : overlaps.GetArray()) {
                // One node stands for a text that may run past its plate, two for a pair that may
                // overlap. The reason is required, so no exception goes in unexplained.
                if (!a.IsObject() || !a.HasMember("nodes") || !a["nodes"].IsArray() || a["nodes"].Size() < 1 ||
                    a["nodes"].Size() > 2 || !a.HasMember("why") || !a["why"].IsString() ||
                    std::string(a["why"].GetString()).empty())
                    return ctx.fail("an allowed overlap names one or two nodes and says why");
                AllowedOverlap one;
                for (const Value& node : a["nodes"].GetArray()) {
                    if (!node.IsString() || std::string(node.GetString()).empty())
                        return ctx.fail("an allowed overlap's nodes are names");
                    one.nodes.push_back(node.GetString());
                }
                one.why = a["why"].GetString();
                allowed.push_back(one);
            }
        }
        // A screen no player sees (the benchmark's crowd of nodes) may opt out of the layout check.
        std::string unchecked;
        if (e.HasMember("layoutUnchecked")) {
            const Value& why = e["layoutUnchecked"];
            if (!why.IsString() || std::string(why.GetString()).empty())
                return ctx.fail("\"layoutUnchecked\" says why the scene's layout is not checked");
            unchecked = why.GetString();
        }
        // The scenes of the places it is drawn over, kept in sight or covered.
        auto places = [&](const char* field, std::vector<std::string>& scenes) {
            // A field left out is fine and leaves its list empty, but one that is given must name
            // at least one scene.
            if (!e.HasMember(field))
                return true;
            const Value& under = e[field];
            if (!under.IsArray() || under.Empty())
                return ctx.fail("\"" + std::string(field) + "\" must list the scenes it is drawn over");
            for (const Value& u : under.GetArray()) {
                if (!u.IsString() || !isSafeName(u.GetString()) || !extensionIs(u.GetString(), {"sbi"}))
                    return ctx.fail("\"" + std::string(field) + "\" names .sbi scenes");
                scenes.push_back(u.GetString());
            }
            return true;
        };
        std::vector<std::string> drawnOver, covers;
        if (!places("drawnOver", drawnOver) || !places("covers", covers))
            return false;
        std::string showsIn;
        std::vector<std::string> shows;
        if (e.HasMember("shows")) {
            const Value& s = e["shows"];
            // For a scene, "shows" is an object with the node's name under "in" and the scene
            // files under "scenes"; it has nothing in common with the "shows" of a picture.
            if (!s.IsObject() || !s.HasMember("in") || !s["in"].IsString() ||
                std::string(s["in"].GetString()).empty() || !s.HasMember("scenes") || !s["scenes"].IsArray() ||
                s["scenes"].Empty())
                return ctx.fail("\"shows\" names the node it shows scenes \"in\" and lists the \"scenes\"");
            showsIn = s["in"].GetString();
            for (const Value& u : s["scenes"].GetArray()) {
                if (!u.IsString() || !isSafeName(u.GetString()) || !extensionIs(u.GetString(), {"sbi"}))
                    return ctx.fail("\"shows\" names .sbi scenes");
                shows.push_back(u.GetString());
            }
        }
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& n = names[i];
            if (!extensionIs(n, {"sbi"}))
                return ctx.fail("\"" + n + "\" is not a .sbi name");
            // Starts from the unchanged pattern for every name: "bubble_%d.png" becomes
            // bubble_3.png for number 3 and bubble_4.png for the next.
            std::string shown = pictureAs;
            const size_t at = shown.find("%d");
            if (at != std::string::npos && i < numbers.size())
                shown.replace(at, 2, std::to_string(numbers[i]));
            // A percent sign still present means there was no number to put in, or more than one
            // place for it. An empty pictureIn means that no "picture" was given, as isSafeName
            // refuses empty names.
            if (!pictureIn.empty() && (!isSafeName(shown) || shown.find('%') != std::string::npos))
                return ctx.fail("\"picture\" shows the unsafe name \"" + shown + "\"");
            // The values follow the order of the fields in SceneSpec, and onScreen and panel keep
            // their default, false. drawnOver, shows and covers have the same type, so swapping
            // them would still compile; add new fields to SceneSpec with this line in mind.
            out.push_back({n, e["description"].GetString(), pictureIn, shown, allowed, unchecked, drawnOver, showsIn,
                shows, covers});
        }
        return true;
    });
}

// Reads a plain list of names for "copies" and "encrypted". Any extension is accepted, and an
// empty list is too.
bool readNames(const Value& list, Context ctx, std::vector<std::string>& out)
{
    if (!list.IsArray()) return ctx.fail("must be a list of file names");
    for (const Value& v : list.GetArray()) {
        if (!v.IsString() || !isSafeName(v.GetString())) return ctx.fail("must be a list of safe file names");
        out.push_back(v.GetString());
    }
    return true;
}

} // namespace

// Inner slashes are allowed, so "ui/icon.png" passes. ".." is refused anywhere, even inside a name
// such as "a..b.png", and so is a trailing slash. The empty test must stay first, because name[0]
// and back() need a character.
bool isSafeName(const std::string& name)
{
    if (name.empty() || name.size() > 200 || name[0] == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos || name.back() == '/')
        return false;
    // The bytes are read as unsigned so that UTF-8 letters pass; with a signed char, bytes from
    // 0x80 up would be negative and count as below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// Lists the names kind by kind, images first and encrypted files last, and keeps duplicates.
// Frames are left out, as they live inside their sheet's texture and are not files of their own.
std::vector<std::string> Manifest::outputNames() const
{
    std::vector<std::string> names;
    for (const ImageSpec& i : images) names.push_back(i.name);
    for (const SheetSpec& s : sheets) {
        names.push_back(s.name);
        names.push_back(s.texture);
    }
    for (const FontSpec& f : fonts) {
        names.push_back(f.name);
        // "title.fnt" also yields "title.png", its page image. readFonts insists on the extension,
        // so there is a dot to cut at.
        names.push_back(f.name.substr(0, f.name.rfind('.')) + ".png");
    }
    for (const SoundSpec& s : sounds) names.push_back(s.name);
    for (const SceneSpec& s : scenes) names.push_back(s.name);
    for (const std::string& c : copies) names.push_back(c);
    for (const std::string& e : encrypted) names.push_back(e);
    return names;
}

bool parseManifest(const std::string& json, const std::string& source, Manifest& into, std::string& error)
{
    // Needed because fail writes only into an empty string; an old message would otherwise hide
    // the new one.
    error.clear();
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = source + ": not JSON (" + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
                std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    if (!doc.IsObject()) {
        error = source + ": the description must be a JSON object";
        return false;
    }
    // Everything is collected here first, which is what leaves `into` untouched on failure. The
    // readers copy texts into strings of their own, since `doc` and its pointers end with this
    // call.
    Manifest add;
    // Walking the members, rather than asking for known names, is what catches a misspelt section.
    // Sections may come in any order, and one that appears twice is read twice.
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        const std::string key = it->name.GetString();
        Context ctx{source + ": " + key, error};
        bool ok = true;
        if (key == "images") ok = readImages(it->value, ctx, add.images);
        else if (key == "sheets") ok = readSheets(it->value, ctx, add.sheets);
        else if (key == "fonts") ok = readFonts(it->value, ctx, add.fonts);
        else if (key == "sounds") ok = readSounds(it->value, ctx, add.sounds);
        else if (key == "scenes") ok = readScenes(it->value, ctx, add.scenes);
        else if (key == "copies") ok = readNames(it->value, ctx, add.copies);
        else if (key == "encrypted") ok = readNames(it->value, ctx, add.encrypted);
        else if (key == "comment") ok = true;
        else ok = ctx.fail("unknown section");
        if (!ok) return false;
    }
    // Adds behind what is already there, so earlier descriptions keep their place. Nothing here
    // compares names, so a file described twice is in the manifest twice.
    auto append = [](auto& to, auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    append(into.images, add.images);
    append(into.sheets, add.sheets);
    append(into.fonts, add.fonts);
    append(into.sounds, add.sounds);
    append(into.scenes, add.scenes);
    append(into.copies, add.copies);
    append(into.encrypted, add.encrypted);
    return true;
}

}  // namespace pack
