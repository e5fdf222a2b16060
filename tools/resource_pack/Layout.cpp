#include "Layout.h"

#include "toolkit/LayoutRules.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace pack {
namespace {

using Value = rapidjson::Value;

using layoutrules::kDesignHeight;
using layoutrules::kDesignWidth;
using layoutrules::kSlack;
using Rect = layoutrules::Box;
using layoutrules::Shown;

// Embedded files within embedded files: deeper than this is a loop.
constexpr int kMaxEmbedding = 6;

// A node's place on the screen: a point of its own content goes to origin + point * scale.
struct Place {
    float ox = 0, oy = 0, sx = 1, sy = 1;
    Rect map(float x, float y, float w, float h) const
    {
        Rect r{ox + x * sx, oy + y * sy, w * sx, h * sy};
        if (r.w < 0) {
            r.x += r.w;
            r.w = -r.w;
        }
        if (r.h < 0) {
            r.y += r.h;
            r.h = -r.h;
        }
        return r;
    }
};

const Value* property(const Value& node, const char* name)
{
    if (!node.HasMember("properties") || !node["properties"].IsArray())
        return nullptr;
    for (const Value& p : node["properties"].GetArray())
        if (p.IsObject() && p.HasMember("name") && p["name"].IsString() && p.HasMember("value") &&
            std::string(p["name"].GetString()) == name)
            return &p["value"];
    return nullptr;
}

bool pair(const Value* v, float& a, float& b)
{
    if (!v || !v->IsArray() || v->Size() < 2 || !(*v)[0].IsNumber() || !(*v)[1].IsNumber())
        return false;
    a = static_cast<float>((*v)[0].GetDouble());
    b = static_cast<float>((*v)[1].GetDouble());
    return true;
}

std::string text(const Value* v) { return v && v->IsString() ? v->GetString() : ""; }

// A node's opacity: a coloured layer without one is clear.
double opacity(const Value& node)
{
    const Value* v = property(node, "opacity");
    return v && v->IsNumber() ? v->GetDouble() : 0;
}

// Whether a timeline of the node raises its opacity from nothing: the node then appears in turn.
bool fadesIn(const Value& node)
{
    if (!node.HasMember("animated") || !node["animated"].IsArray())
        return false;
    for (const Value& a : node["animated"].GetArray()) {
        if (!a.IsObject() || !a.HasMember("tracks") || !a["tracks"].IsArray())
            continue;
        for (const Value& t : a["tracks"].GetArray())
            if (t.IsObject() && text(t.HasMember("name") ? &t["name"] : nullptr) == "opacity" &&
                t.HasMember("keyframes") && t["keyframes"].IsArray() && !t["keyframes"].Empty()) {
                const Value& first = *t["keyframes"].Begin();
                if (first.IsObject() && first.HasMember("value") && first["value"].IsNumber() &&
                    first["value"].GetDouble() == 0)
                    return true;
            }
    }
    return false;
}

// Another scene of the pack, read and parsed; false when the pack does not describe it.
bool readScene(const SceneSource& embedded, const std::string& name, rapidjson::Document& out)
{
    std::string json;
    return embedded(name, json) && !out.Parse(json.c_str()).HasParseError() && out.IsObject() && out.HasMember("root");
}

class Walk {
public:
    Walk(const DrawnPictures& pictures, const SceneSource& embedded, TextPainter& words)
        : m_pictures(pictures)
        , m_embedded(embedded)
        , m_words(words)
    {
    }

    // The node and what it holds, placed in its parent's content.
    void node(const Value& n, const Place& parent, const std::vector<int>& ancestors, const std::string& prefix,
        int depth, bool held = false)
    {
        if (!n.IsObject())
            return;
        const Value* visible = property(n, "visible");
        if (visible && visible->IsBool() && !visible->GetBool())
            return;
        if (text(n.HasMember("class") ? &n["class"] : nullptr) == "SBFile") {
            // An embedded file's root takes the place of the node: its picture, size and nodes at
            // the node's position and scale.
            const std::string file = text(property(n, "sbFile"));
            rapidjson::Document sub;
            if (depth >= kMaxEmbedding || file.empty() || !readScene(m_embedded, file, sub) || !sub["root"].IsObject())
                return;
            const std::string member = text(n.HasMember("member") ? &n["member"] : nullptr);
            place(n, sub["root"], parent, ancestors, prefix + (member.empty() ? file : member) + "/", depth + 1,
                held || !member.empty());
            return;
        }
        place(n, n, parent, ancestors, prefix, depth, held);
    }

    std::vector<Shown> shown;

private:
    // The content of `c` placed where `n` puts it.
    void place(const Value& n, const Value& c, const Place& parent, const std::vector<int>& ancestors,
        const std::string& prefix, int depth, bool held)
    {
        const std::string cls = text(c.HasMember("class") ? &c["class"] : nullptr);
        float px = 0, py = 0, sx = 1, sy = 1, ax = 0, ay = 0, cw = 0, ch = 0;
        pair(property(n, "position"), px, py);
        pair(property(n, "scale"), sx, sy);
        pair(property(c, "contentSize"), cw, ch);
        const Value* frame = property(c, "displayFrame");
        const PictureWords* picture = nullptr;
        if (frame && frame->IsArray() && frame->Size() == 2 && (*frame)[1].IsString()) {
            const auto found = m_pictures.find((*frame)[1].GetString());
            if (found != m_pictures.end()) {
                picture = &found->second;
                cw = static_cast<float>(picture->width);
                ch = static_cast<float>(picture->height);
            }
        }
        const bool isText = cls == "E2DLabelTTF" || cls == "E2DLabelBMFont";
        std::string words;
        float textW = 0, textH = 0;
        if (isText) {
            words = text(property(c, "string"));
            float size = 0, unused = 0;
            pair(property(c, "fontSize"), size, unused);
            float dw = 0, dh = 0;
            const int lines = 1 + static_cast<int>(std::count(words.begin(), words.end(), '\n'));
            int widest = 0;
            for (size_t from = 0; from <= words.size();) {
                const size_t end = std::min(words.find('\n', from), words.size());
                widest = std::max(widest, m_words.measure(words.substr(from, end - from), std::max(1, int(size))));
                from = end + 1;
            }
            textW = static_cast<float>(widest);
            textH = size * 1.2f * static_cast<float>(lines);
            if (pair(property(c, "dimensions"), dw, dh) && dw > 0) {
                // A wrapped text fills its box.
                textW = dw;
                textH = std::max(textH, dh);
            }
            cw = textW;
            ch = textH;
        }
        // Sprites, texts and plain nodes turn about their anchor; layers put their corner there.
        const bool layer = cls.find("Layer") != std::string::npos || cls == "E2DScrollView";
        if (picture || isText || cls == "E2DSprite")
            ax = ay = 0.5f;
        // An embedded file's root keeps its own anchor: the file node gives only its place.
        pair(property(c, "anchorPoint"), ax, ay);
        if (layer)
            ax = ay = 0;
        Place here;
        here.sx = parent.sx * sx;
        here.sy = parent.sy * sy;
        here.ox = parent.ox + px * parent.sx - ax * cw * here.sx;
        here.oy = parent.oy + py * parent.sy - ay * ch * here.sy;
        if (m_atRoot && cw > 0 && ch > 0) {
            // The game centres a scene on the design space: a screen fills it, a prompt stands
            // in its middle, or with the anchor its file gives it there.
            const bool anchored = !layer && property(c, "anchorPoint");
            here.ox = anchored ? kDesignWidth / 2 - ax * cw * here.sx : (kDesignWidth - cw * here.sx) / 2;
            here.oy = anchored ? kDesignHeight / 2 - ay * ch * here.sy : (kDesignHeight - ch * here.sy) / 2;
        }
        m_atRoot = false;

        const std::string member = text(c.HasMember("member") ? &c["member"] : nullptr);
        held = held || !member.empty();
        std::vector<int> inside = ancestors;
        if ((picture && !picture->words.empty()) || (isText && !words.empty())) {
            Shown s;
            s.name = prefix +
                (!member.empty()  ? member
                        : picture ? std::string((*frame)[1].GetString())
                                  : "\"" + words + "\"");
            s.body = here.map(0, 0, cw, ch);
            s.text = isText;
            s.control = !member.empty();
            s.fadesIn = fadesIn(n);
            s.held = held;
            s.ancestors = ancestors;
            s.drawn = static_cast<long>(shown.size()) + 1;
            if (isText)
                s.words.push_back(s.body);
            else
                for (const WordBox& b : picture->words)
                    s.words.push_back(here.map(static_cast<float>(b.x), ch - static_cast<float>(b.y + b.h),
                        static_cast<float>(b.w), static_cast<float>(b.h)));
            shown.push_back(s);
            inside.push_back(static_cast<int>(shown.size()) - 1);
        } else if (picture || (cls == "E2DLayerColor" && cw > 0 && ch > 0 && opacity(c) > 0)) {
            // A plate without words, or a coloured layer seen (a dim): texts written on it must
            // fit it, and what it covers is out of sight.
            Shown s;
            s.name = prefix + (!member.empty() ? member : picture ? std::string((*frame)[1].GetString()) : cls);
            s.body = here.map(0, 0, cw, ch);
            s.control = !member.empty() && picture;
            s.tint = !picture;
            s.held = held;
            s.ancestors = ancestors;
            s.drawn = static_cast<long>(shown.size()) + 1;
            shown.push_back(s);
            inside.push_back(static_cast<int>(shown.size()) - 1);
        }
        if (c.HasMember("children") && c["children"].IsArray())
            for (const Value& child : c["children"].GetArray())
                node(child, here, inside, prefix, depth, held);
        if (!member.empty())
            areas[prefix + member] = {here.map(0, 0, cw, ch), shown.size()};
    }

public:
    // A named node's box, and how much of `shown` was drawn before what follows it.
    struct Area {
        Rect box;
        size_t drawnBefore = 0;
    };
    std::map<std::string, Area> areas;
    // A scene placed by its host (shown scaled in an area) keeps that place: not centred.
    void placedByHost() { m_atRoot = false; }

private:
    const DrawnPictures& m_pictures;
    const SceneSource& m_embedded;
    TextPainter& m_words;
    bool m_atRoot = true;
};

// Each picture the scene's own nodes show, hidden ones too (the game shows them in turn), that
// is one flat colour and not declared plain: a screen shows drawn pictures, not placeholders.
// A picture of a numbered family stands for the family: the game shows its others there by
// number. An embedded file is a scene of the pack and is held to this by its own check; a
// coloured layer is a dim or a background, no picture.
void findFlatPictures(const Value& n, const std::string& scene, const DrawnPictures& pictures,
    std::vector<std::string>& faults, int depth = 0)
{
    if (!n.IsObject() || depth > 64)
        return;
    const Value* frame = property(n, "displayFrame");
    const auto found = frame && frame->IsArray() && frame->Size() == 2 && (*frame)[1].IsString()
        ? pictures.find((*frame)[1].GetString())
        : pictures.end();
    if (found != pictures.end()) {
        const std::string member = text(n.HasMember("member") ? &n["member"] : nullptr);
        float x = 0, y = 0;
        pair(property(n, "position"), x, y);
        const std::string node = !member.empty() ? member
                                                 : "the " + text(n.HasMember("class") ? &n["class"] : nullptr) +
                " at (" + std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y)) + ")";
        auto flat = [](const PictureWords& p) { return p.flat && p.plain.empty(); };
        if (flat(found->second))
            faults.push_back(scene + ": " + node + " shows " + found->first + ", a picture of one flat colour");
        if (!found->second.family.empty())
            for (const auto& other : pictures)
                if (other.first != found->first && other.second.family == found->second.family && flat(other.second))
                    faults.push_back(scene + ": " + node + " shows " + other.first + " in turn (" +
                        found->second.family + "), a picture of one flat colour");
    }
    if (n.HasMember("children") && n["children"].IsArray())
        for (const Value& child : n["children"].GetArray())
            findFlatPictures(child, scene, pictures, faults, depth + 1);
}

// A scene's allowed overlaps, each marked when a fault it allows is found: one that allows
// nothing is a fault itself, so that the list stays true to its scene.
class Allowances {
public:
    explicit Allowances(const SceneSpec& scene)
        : m_scene(scene)
    {
    }
    layoutrules::Allowed rule()
    {
        return [this](const std::vector<std::string>& nodes) {
            for (size_t i = 0; i < m_scene.allowedOverlaps.size(); ++i) {
                std::vector<std::string> a = m_scene.allowedOverlaps[i].nodes, b = nodes;
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                if (a == b) {
                    m_used.insert(i);
                    return true;
                }
            }
            return false;
        };
    }
    void unused(std::vector<std::string>& faults) const
    {
        for (size_t i = 0; i < m_scene.allowedOverlaps.size(); ++i)
            if (!m_used.count(i)) {
                std::string names;
                for (const std::string& n : m_scene.allowedOverlaps[i].nodes)
                    names += (names.empty() ? "" : " and ") + n;
                faults.push_back(m_scene.name + ": the allowed overlap of " + names + " is not in the scene");
            }
    }

private:
    const SceneSpec& m_scene;
    std::set<size_t> m_used;
};

// What a player reads or presses on a place beneath: its controls and captions, drawn before
// the scene; false (a fault said) when the pack does not describe the place.
bool controlsBeneath(const SceneSpec& scene, const std::string& under, const DrawnPictures& pictures,
    const SceneSource& embedded, TextPainter& words, std::vector<Shown>& out, std::vector<std::string>& faults)
{
    rapidjson::Document underDoc;
    if (!readScene(embedded, under, underDoc)) {
        faults.push_back(scene.name + ": it is drawn over " + under + ", which the pack does not describe");
        return false;
    }
    Walk walkBeneath(pictures, embedded, words);
    walkBeneath.node(underDoc["root"], Place{}, {}, under + "/", 1);
    for (Shown low : walkBeneath.shown)
        if (low.control || !low.words.empty()) {
            low.drawn = 0;
            out.push_back(low);
        }
    return true;
}

// The scenes it shows in an area, placed as the demonstration hosts load them
// (Classes/tutorials/GuideHost.cpp): scaled so that 640 of their points fill the area's height,
// raised by half of what their height lacks of 768 (an 852-point demonstration shows its points
// 42 to 682), and cut at the area's edges; nothing the host draws over the area may lie on them.
void shownScenesInTheirArea(const SceneSpec& scene, const Walk& walk, const DrawnPictures& pictures,
    const SceneSource& embedded, TextPainter& words, const layoutrules::Allowed& allowed,
    std::vector<std::string>& faults)
{
    const std::vector<Shown>& shown = walk.shown;
    const auto area = walk.areas.find(scene.showsIn);
    if (area == walk.areas.end()) {
        faults.push_back(scene.name + ": it shows scenes in " + scene.showsIn + ", which it does not have");
        return;
    }
    for (const std::string& inner : scene.shows) {
        rapidjson::Document innerDoc;
        if (!readScene(embedded, inner, innerDoc)) {
            faults.push_back(scene.name + ": it shows " + inner + ", which the pack does not describe");
            continue;
        }
        float rootW = 0, rootH = 0;
        pair(property(innerDoc["root"], "contentSize"), rootW, rootH);
        const Rect& box = area->second.box;
        Place in;
        in.sx = in.sy = box.h / 640.0f;
        in.ox = box.x;
        in.oy = box.y + (768.0f - rootH) * 0.5f * in.sy;
        Walk shownThere(pictures, embedded, words);
        shownThere.placedByHost();
        shownThere.node(innerDoc["root"], in, {}, inner + "/", 1);
        for (const Shown& low : shownThere.shown) {
            // What the game reaches by name (an icon, a bar, a slot a hand points at) shows
            // whole, save a backdrop across the area, which is cut on purpose.
            const bool whole = low.held && low.body.w < box.w - kSlack && low.body.h < box.h - kSlack;
            if (low.words.empty() && !whole)
                continue;
            const std::vector<Rect> seen = whole ? std::vector<Rect>{low.body} : low.words;
            if (!std::all_of(seen.begin(), seen.end(), [&](const Rect& w) { return box.contains(w); }) &&
                !allowed({low.name}))
                faults.push_back(scene.name + ": " + low.name + " is cut by the edge of " + scene.showsIn);
            // What the host draws over the area, save a cover over the whole of it.
            for (size_t j = area->second.drawnBefore; j < shown.size(); ++j) {
                const Shown& top = shown[j];
                if (top.body.contains(box) || allowed({top.name, low.name}))
                    continue;
                if (layoutrules::anyMeets(low.words, {top.body}))
                    faults.push_back(scene.name + ": " + top.name + " covers the words of " + low.name);
                else if (whole && top.body.meets(low.body))
                    faults.push_back(scene.name + ": " + top.name + " lies over " + low.name);
            }
        }
    }
}

} // namespace

std::vector<std::string> checkSceneLayout(const SceneSpec& scene, const std::string& json,
    const DrawnPictures& pictures, const SceneSource& embedded, TextPainter& words)
{
    std::vector<std::string> faults;
    rapidjson::Document doc;
    if (doc.Parse(json.c_str()).HasParseError() || !doc.IsObject() || !doc.HasMember("root"))
        return faults; // the scene writer reports an unreadable description
    findFlatPictures(doc["root"], scene.name, pictures, faults);
    Walk walk(pictures, embedded, words);
    walk.node(doc["root"], Place{}, {}, "", 0);
    Allowances allowances(scene);
    const layoutrules::Allowed allowed = allowances.rule();
    const std::vector<Shown>& shown = walk.shown;
    layoutrules::coveredWords(scene.name, shown, allowed, faults);
    layoutrules::textsPastPlates(scene.name, shown, allowed, faults);
    if (scene.onScreen)
        layoutrules::cutAtTheEdge(scene.name, shown, allowed, faults);
    if (scene.panel)
        layoutrules::offThePanel(scene.name, shown, allowed, faults);
    for (const std::string& under : scene.drawnOver) {
        std::vector<Shown> lows;
        if (controlsBeneath(scene, under, pictures, embedded, words, lows, faults))
            layoutrules::lyingOverThePlace(scene.name, shown, lows, allowed, faults);
    }
    if (!scene.shows.empty())
        shownScenesInTheirArea(scene, walk, pictures, embedded, words, allowed, faults);
    for (const std::string& under : scene.covers) {
        std::vector<Shown> lows;
        if (controlsBeneath(scene, under, pictures, embedded, words, lows, faults))
            layoutrules::leftInSight(scene.name, shown, lows, allowed, faults);
    }
    allowances.unused(faults);
    return faults;
}

} // namespace pack
