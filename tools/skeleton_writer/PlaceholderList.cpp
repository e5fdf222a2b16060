/*
 * Turns the JSON text of the skeleton list into PlaceholderSkeleton records and refuses input the
 * writer could not use. readPlaceholderList walks the entries in order: it reads name, atlases and
 * figures itself, then passes each included shared group, and last the entry's own object, to
 * Parser::group, which adds to the same record. Parser::check runs after that merge, because
 * bones, skins and events may come from several groups. A missing optional key leaves its field as
 * it was, so defaults and values from earlier groups survive. The first problem ends the reading,
 * with its reason in the caller's error string.
 */
#include "PlaceholderList.h"

#include <algorithm>

#include "Canvas.h"
#include "Creatures.h"
#include "Motions.h"

#include <cmath>
#include <set>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace skelwriter {

namespace {

using Value = rapidjson::Value;

// Names become file names and JSON keys: plain characters only, no path parts.
bool plainName(const std::string& name) {
    // The empty test has to come before name[0] is looked at. A leading dot is refused, which
    // rules out "." and ".."; further in, a dot is allowed, as in "cow.v2".
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    // The ranges are spelled out, so the locale plays no part and the bytes of non-ASCII letters
    // are refused.
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Readers for the pieces of the list. They return false after storing a reason through fail, so
// callers chain them with || and stop at the first false. The where text leads the message and
// grows with depth, such as "skeleton cow (common) bone tail".
struct Parser {
    // Borrowed from the caller and written without a null test, so it must point at a string for
    // as long as the parser is used.
    std::string* error;

    // Returns false itself so that a reader can store the reason and give up in one statement.
    bool fail(const std::string& text) {
        *error = text;
        return false;
    }

    bool name(const Value& v, const std::string& where, std::string* out) {
        if (!v.IsString()) return fail(where + ": a name is not a string");
        // The length is passed along because a JSON string may hold a zero character; copied
        // whole, such a name is refused by plainName instead of being cut short.
        out->assign(v.GetString(), v.GetStringLength());
        if (!plainName(*out)) return fail(where + ": \"" + *out + "\" is not a plain name (letters, digits, _ - .)");
        return true;
    }

    // Appends to out without clearing it, so lists from shared groups and from the skeleton itself
    // add up in reading order.
    bool names(const Value& object, const char* key, const std::string& where, std::vector<std::string>* out) {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) return true;
        if (!it->value.IsArray()) return fail(where + ": \"" + key + "\" is not an array");
        for (const Value& v : it->value.GetArray()) {
            std::string n;
            if (!name(v, where, &n)) return false;
            out->push_back(n);
        }
        return true;
    }

    // Both bounds are inclusive. An absent key is a success that leaves *out alone, so the
    // struct's default stays; a key that is present but null or a string is an error.
    bool number(const Value& object, const char* key, float lo, float hi, const std::string& where, float* out) {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) return true;
        if (!it->value.IsNumber() || !std::isfinite(it->value.GetDouble()) || it->value.GetDouble() < lo ||
            it->value.GetDouble() > hi)
            return fail(where + ": \"" + key + "\" is not a number in range");
        *out = float(it->value.GetDouble());
        return true;
    }

    // Zero is refused because rigOf divides by the size, and because a bar of width 0 means no
    // bar. [60, 90] gives a = 60 and b = 90; neither is touched when the test fails.
    bool pair(const Value& object, const char* key, const std::string& where, float* a, float* b) {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) return true;
        const Value& v = it->value;
        if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber() || v[0].GetDouble() <= 0 ||
            v[1].GetDouble() <= 0 || v[0].GetDouble() > 4096 || v[1].GetDouble() > 4096)
            return fail(where + ": \"" + key + "\" is not [width, height] with sizes in 0..4096");
        *a = float(v[0].GetDouble());
        *b = float(v[1].GetDouble());
        return true;
    }

    // Skins are names, or objects naming the item each shows; "skinsOn" names the part.
    bool skins(const Value& g, const std::string& where, PlaceholderSkeleton* s)
    {
        // A later group's skinsOn overwrites an earlier one, while the skins add up. Whether the
        // name is a part of the body is left to check.
        auto on = g.FindMember("skinsOn");
        if (on != g.MemberEnd() && !name(on->value, where + " skinsOn", &s->skinsOn))
            return false;
        auto it = g.FindMember("skins");
        if (it == g.MemberEnd())
            return true;
        if (!it->value.IsArray())
            return fail(where + ": \"skins\" is not an array");
        for (const Value& v : it->value.GetArray()) {
            PlaceholderSkin skin;
            if (v.IsString()) {
                if (!name(v, where, &skin.name))
                    return false;
            } else if (v.IsObject() && v.HasMember("name")) {
                if (!name(v["name"], where, &skin.name))
                    return false;
                // The name is read first so that messages about the look or the colour can say
                // which skin is meant.
                const std::string w = where + " skin " + skin.name;
                if (v.HasMember("look")) {
                    const std::vector<std::string>& looks = skinLooks();
                    if (!v["look"].IsString() ||
                        std::find(looks.begin(), looks.end(), v["look"].GetString()) == looks.end())
                        return fail(w + ": \"look\" is none of the items a skin shows");
                    skin.look = v["look"].GetString();
                }
                if (v.HasMember("colour")) {
                    pack::Rgba colour;
                    // The parsed colour is thrown away: the skin keeps the text and the writer
                    // parses it again. Testing it here is what lets skinColour ignore the result.
                    if (!v["colour"].IsString() || !pack::parseColour(v["colour"].GetString(), colour))
                        return fail(w + ": \"colour\" is not \"#rrggbb\"");
                    skin.colour = v["colour"].GetString();
                }
            } else {
                return fail(where + ": a skin is neither a name nor an object with one");
            }
            s->skins.push_back(skin);
        }
        return true;
    }

    // Adds the members of a skeleton or shared group to the skeleton being built.
    bool group(const Value& g, const std::string& where, PlaceholderSkeleton* s) {
        // Runs once for each included group and then for the skeleton entry itself. The size is
        // overwritten by a later call, skins, events and bones are appended, and animations are
        // merged by name.
        if (!g.IsObject()) return fail(where + " is not an object");
        if (!pair(g, "size", where, &s->width, &s->height)) return false;
        if (!skins(g, where, s) || !names(g, "events", where, &s->events))
            return false;
        auto bones = g.FindMember("bones");
        if (bones != g.MemberEnd()) {
            if (!bones->value.IsArray()) return fail(where + ": \"bones\" is not an array");
            for (const Value& b : bones->value.GetArray()) {
                PlaceholderBone bone;
                if (b.IsString()) {
                    if (!name(b, where, &bone.name)) return false;
                } else if (b.IsObject() && b.HasMember("name")) {
                    if (!name(b["name"], where, &bone.name)) return false;
                    if (b.HasMember("parent") && !name(b["parent"], where, &bone.parent)) return false;
                    const std::string w = where + " bone " + bone.name;
                    if (!number(b, "x", -4096, 4096, w, &bone.x) || !number(b, "y", -4096, 4096, w, &bone.y) ||
                        !number(b, "length", 0, 4096, w, &bone.length) ||
                        !number(b, "rotation", -360, 360, w, &bone.rotation) ||
                        !pair(b, "attachment", w, &bone.barWidth, &bone.barHeight))
                        return false;
                } else {
                    return fail(where + ": a bone is neither a name nor an object with one");
                }
                s->bones.push_back(bone);
            }
        }
        auto animations = g.FindMember("animations");
        if (animations != g.MemberEnd()) {
            if (!animations->value.IsArray()) return fail(where + ": \"animations\" is not an array");
            for (const Value& a : animations->value.GetArray()) {
                PlaceholderAnimation animation;
                if (a.IsString()) {
                    if (!name(a, where, &animation.name)) return false;
                } else if (a.IsObject() && a.HasMember("name")) {
                    if (!name(a["name"], where, &animation.name)) return false;
                    const std::string w = where + " animation " + animation.name;
                    // Events named here need not be declared in the skeleton's own list; check
                    // adds the ones that are missing.
                    if (!number(a, "duration", 0.05f, 60, w, &animation.duration) || !names(a, "events", w, &animation.events))
                        return false;
                    if (a.HasMember("motion")) {
                        const std::vector<std::string>& motions = motionNames();
                        if (!a["motion"].IsString() ||
                            std::find(motions.begin(), motions.end(), a["motion"].GetString()) == motions.end())
                            return fail(w +
                                ": \"motion\" is none of the motions (walk, run, idle, attack, cast, hurt, "
                                "blow, die, gone, bob, still, recoil, push, one-star, two-stars, three-stars)");
                        animation.motion = a["motion"].GetString();
                    }
                } else {
                    return fail(where + ": an animation is neither a name nor an object with one");
                }
                // An animation whose name is already present is replaced whole, not field by
                // field: a shared walk of 2 seconds overridden by a bare "walk" falls back to 1
                // second, no events and the motion "bob". It keeps its old place in the list,
                // which matters because the writer passes that index to motionPose.
                bool replaced = false;
                for (PlaceholderAnimation& old : s->animations) {
                    if (old.name == animation.name) {
                        old = animation;
                        replaced = true;
                    }
                }
                if (!replaced) s->animations.push_back(animation);
            }
        }
        return true;
    }

    // Names must be unique where the skeleton file keys them, and parents must come first.
    bool check(PlaceholderSkeleton& s) {
        const std::string where = "skeleton " + s.name;
        // The writer makes bones called root and body and one for each part of the plan, so these
        // names are taken from the start. They also serve as parents for the listed bones.
        std::set<std::string> seen = {"root", "body"};
        // The figures of a skeleton have already been found to share one body plan, so the first
        // stands for the rest. With none listed the default kind applies, as in figureOf.
        const PlaceholderFigure figure = s.figures.empty() ? PlaceholderFigure{} : s.figures.front();
        for (const pack::BodyPart& part : pack::bodyPlan(figure.kind).parts)
            seen.insert(part.name);
        for (const PlaceholderBone& b : s.bones) {
            // insert tells whether the name was new, so one call both finds a duplicate and
            // records the bone for those that follow.
            if (!seen.insert(b.name).second)
                return fail(
                    where + ": bone " + b.name + " is named twice (root, body and the figure's parts are built in)");
            if (!b.parent.empty() && !seen.count(b.parent)) return fail(where + ": bone " + b.name + ": parent " + b.parent + " is not an earlier bone");
        }
        // "default" is refused because the writer uses that key for the skin holding the figure's
        // own parts and bars.
        std::set<std::string> skins;
        for (const PlaceholderSkin& skin : s.skins)
            if (!skins.insert(skin.name).second || skin.name == "default")
                return fail(where + ": a skin is named twice or \"default\"");
        // The name is looked for in the plan, not among the parts a figure really draws; rigOf
        // falls back to the torso when no figure draws the part.
        if (!s.skinsOn.empty() &&
            std::none_of(pack::bodyPlan(figure.kind).parts.begin(), pack::bodyPlan(figure.kind).parts.end(),
                [&](const pack::BodyPart& part) { return part.name == s.skinsOn; }))
            return fail(where + ": \"skinsOn\" names no part of the figure's body");
        // Undeclared events go behind the declared ones in order of first use: with "hit" declared
        // and animations keying step, hit, step, the list becomes hit, step.
        std::set<std::string> events(s.events.begin(), s.events.end());
        for (const PlaceholderAnimation& a : s.animations) {
            for (const std::string& e : a.events) {
                if (events.insert(e).second) s.events.push_back(e);
            }
        }
        // rigOf takes the first atlas's figure without asking whether there is one, so a skeleton
        // without atlases must not get through.
        if (s.atlases.empty()) return fail(where + ": no atlas");
        return true;
    }
};

}  // namespace

// On false, out still holds the skeletons finished before the bad entry, so only a true return
// means the list is whole.
bool readPlaceholderList(const std::string& json, std::vector<PlaceholderSkeleton>* out, std::string* error) {
    out->clear();
    Parser p{error};
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError())
        return p.fail(std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
                      std::to_string(doc.GetErrorOffset()));
    if (!doc.IsObject()) return p.fail("the list is not an object");
    // Gives the reference below an object to bind to when "shared" is absent; looking up a group
    // in it then simply finds nothing.
    const Value empty(rapidjson::kObjectType);
    auto sharedIt = doc.FindMember("shared");
    const Value& shared = sharedIt == doc.MemberEnd() ? empty : sharedIt->value;
    if (!shared.IsObject()) return p.fail("\"shared\" is not an object");
    auto list = doc.FindMember("skeletons");
    if (list == doc.MemberEnd() || !list->value.IsArray()) return p.fail("\"skeletons\" is not an array");
    // Both sets span the whole list, because these names become files in one folder: two skeletons
    // with the same atlas name would overwrite each other's .atlas and .png.
    std::set<std::string> skeletonNames, atlasNames;
    for (const Value& entry : list->value.GetArray()) {
        PlaceholderSkeleton s;
        if (!entry.IsObject() || !entry.HasMember("name")) return p.fail("a skeleton entry has no name");
        if (!p.name(entry["name"], "skeleton", &s.name)) return false;
        const std::string where = "skeleton " + s.name;
        if (!skeletonNames.insert(s.name).second) return p.fail(where + " is listed twice");
        if (!p.names(entry, "atlases", where, &s.atlases)) return false;
        for (const std::string& a : s.atlases) {
            if (!atlasNames.insert(a).second) return p.fail(where + ": atlas " + a + " is listed twice");
        }
        // The atlases must have been read by now, as the number of figures is measured against
        // them: three atlases take one figure or three, not two. They are paired by position.
        if (entry.HasMember("figures")) {
            const Value& figures = entry["figures"];
            if (!figures.IsArray() || (figures.Size() != 1 && figures.Size() != s.atlases.size()))
                return p.fail(where + ": \"figures\" must list one figure, or one for each atlas");
            for (const Value& f : figures.GetArray()) {
                PlaceholderFigure figure;
                const std::vector<std::string>& kinds = pack::creatureKinds();
                if (!f.IsObject() || !f.HasMember("kind") || !f["kind"].IsString() ||
                    std::find(kinds.begin(), kinds.end(), f["kind"].GetString()) == kinds.end())
                    return p.fail(where + ": a figure's \"kind\" is none of the creatures the pack draws");
                figure.kind = f["kind"].GetString();
                pack::Rgba colour;
                if (f.HasMember("colour")) {
                    if (!f["colour"].IsString() || !pack::parseColour(f["colour"].GetString(), colour))
                        return p.fail(where + ": a figure's \"colour\" is not \"#rrggbb\"");
                    figure.colour = f["colour"].GetString();
                }
                if (f.HasMember("caption")) {
                    if (!f["caption"].IsString() || std::string(f["caption"].GetString()).empty())
                        return p.fail(where + ": a figure's \"caption\" is not a text");
                    // The test is on the body plan's name and not on the kind, so any kind drawn
                    // in the ribbon plan may carry words.
                    if (pack::bodyPlan(figure.kind).name != "ribbon")
                        return p.fail(where + ": only a ribbon carries a \"caption\"");
                    figure.caption = f["caption"].GetString();
                }
                s.figures.push_back(figure);
            }
        }
        // The atlases of one skeleton file share its bones and slots: their figures must be
        // drawn in one body plan.
        for (const PlaceholderFigure& f : s.figures) {
            if (pack::bodyPlan(f.kind).name != pack::bodyPlan(s.figures.front().kind).name)
                return p.fail(where + ": the figures " + s.figures.front().kind + " and " + f.kind +
                    " have different bodies and cannot share one skeleton");
        }
        std::vector<std::string> includes;
        if (!p.names(entry, "include", where, &includes)) return false;
        // Groups apply in the order of the include list. Only the members that group reads have an
        // effect in them; atlases, figures or a further include inside a shared group are ignored.
        for (const std::string& inc : includes) {
            auto g = shared.FindMember(inc.c_str());
            if (g == shared.MemberEnd()) return p.fail(where + ": no shared group " + inc);
            if (!p.group(g->value, where + " (" + inc + ")", &s)) return false;
        }
        // check comes last because it needs the merged record, and it also completes the event
        // list.
        if (!p.group(entry, where, &s) || !p.check(s)) return false;
        out->push_back(std::move(s));
    }
    return true;
}

}  // namespace skelwriter
