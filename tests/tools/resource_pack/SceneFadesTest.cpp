// The pack's scene files fade whole: a node whose opacity a timeline lowers passes no opacity on
// to what it holds (nodes start without the cascade), so every drawn node beneath it must fade in
// the same timeline, or a panel turns see-through under words and icons that stay solid; and no
// part drawn after a faded one in the same parent stays more opaque than it, or a plate goes while
// the buttons and words beside it stand. The pop-ups the game draws as one picture while they fade
// (toolkit/WholeFade.h) take what they hold along by themselves.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Json = rapidjson::Value;

struct Key {
    double time;
    double value;
};

// The opacity keyframes of the node in the timeline; empty when it has none there.
std::vector<Key> opacityKeys(const Json& node, const char* timeline)
{
    std::vector<Key> keys;
    if (!node.HasMember("animated") || !node["animated"].IsArray())
        return keys;
    for (const Json& entry : node["animated"].GetArray()) {
        if (!entry.HasMember("timeline") || std::string(entry["timeline"].GetString()) != timeline)
            continue;
        for (const Json& track : entry["tracks"].GetArray()) {
            if (std::string(track["name"].GetString()) != "opacity")
                continue;
            for (const Json& k : track["keyframes"].GetArray())
                keys.push_back({k["time"].GetDouble(), k["value"].GetDouble()});
        }
    }
    return keys;
}

// The track's value at a time, straight between its keys and held before and after them.
double valueAt(const std::vector<Key>& keys, double time)
{
    if (time <= keys.front().time)
        return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (time <= keys[i].time) {
            const double span = keys[i].time - keys[i - 1].time;
            const double part = span > 0 ? (time - keys[i - 1].time) / span : 1;
            return keys[i - 1].value + part * (keys[i].value - keys[i - 1].value);
        }
    return keys.back().value;
}

// The opacity the file gives the node; a colour layer without one is clear, as it is created.
double ownOpacity(const Json& node)
{
    if (node.HasMember("properties"))
        for (const Json& p : node["properties"].GetArray())
            if (std::string(p["name"].GetString()) == "opacity")
                return p["value"].GetDouble();
    const std::string kind = node.HasMember("class") ? node["class"].GetString() : "";
    return kind.rfind("E2DLayerColor", 0) == 0 || kind.rfind("E2DLayerGradient", 0) == 0 ? 0 : 255;
}

std::string nameOf(const Json& node)
{
    std::string name = node.HasMember("class") ? node["class"].GetString() : "?";
    if (node.HasMember("member"))
        name += std::string(" ") + node["member"].GetString();
    return name;
}

// Every drawn node under the faded one, against its keys in the same timeline.
void checkBeneath(const Json& faded, const std::vector<Key>& fade, const char* timeline, const std::string& where,
    std::vector<std::string>& faults)
{
    if (!faded.HasMember("children"))
        return;
    for (const Json& child : faded["children"].GetArray()) {
        const double own = ownOpacity(child);
        const std::vector<Key> keys = opacityKeys(child, timeline);
        if (own > 0) {
            for (const Key& k : fade) {
                const double allowed = own * k.value / 255 + 1;
                const double shown = keys.empty() ? own : valueAt(keys, k.time);
                if (shown > allowed) {
                    std::ostringstream line;
                    line << where << ": " << nameOf(child) << " at " << shown << " over a node faded to " << k.value
                         << " in \"" << timeline << "\" at " << k.time << " s";
                    faults.push_back(line.str());
                    break;
                }
            }
        }
        checkBeneath(child, fade, timeline, where, faults);
    }
}

// The classes whose roots fade as one picture, with everything they hold: the count pop-ups, the
// upgrade result and the shortage prompt, the win-streak and two-defeats tips, the help pages,
// and the panels read as ScenePanels.
bool fadesAsOnePicture(const Json& node)
{
    const std::string kind = node.HasMember("class") ? node["class"].GetString() : "";
    for (const char* whole : {"BuySuccessSpr", "TaskFinishSpr", "SkillUpgrade_Spr", "NotEnoughSpr", "ComboWinTipLayer",
             "HelpInfoLayer", "PauseLayer", "PointWaringLayer", "OptionLayer", "ShopLayer", "CheckPointInfoLayer",
             "CheckPointLayer", "MaskChooseLayer", "MaskDetailedInfo", "SnowmanInfoLayer", "HitAirforceInfoLayer",
             "EndlessPointChooseLayer", "RoundUnlockLayer"})
        if (kind == whole)
            return true;
    return false;
}

// The share of its own opacity a node shows at a time of the timeline.
double shareAt(const Json& node, const char* timeline, double time)
{
    const double own = ownOpacity(node);
    const std::vector<Key> keys = opacityKeys(node, timeline);
    const double shown = keys.empty() ? own : valueAt(keys, time);
    return own > 0 ? shown / own : shown / 255;
}

// A drawn node and what it holds, drawn after a part that fades: none may show more of itself
// than the faded part does at any of its keys, or it stands whole beside or over a part that is
// already see-through.
void checkAfter(const Json& part, const Json& later, const std::vector<Key>& fade, const char* timeline,
    const std::string& where, std::vector<std::string>& faults)
{
    if (ownOpacity(later) > 0)
        for (const Key& k : fade) {
            const double allowed = shareAt(part, timeline, k.time) + 1.0 / 255;
            const double shown = shareAt(later, timeline, k.time);
            if (shown > allowed) {
                std::ostringstream line;
                line << where << ": " << nameOf(later) << " at " << shown << " of itself beside " << nameOf(part)
                     << " at " << allowed - 1.0 / 255 << " in \"" << timeline << "\" at " << k.time << " s";
                faults.push_back(line.str());
                return;
            }
        }
    if (later.HasMember("children"))
        for (const Json& child : later["children"].GetArray())
            checkAfter(part, child, fade, timeline, where, faults);
}

// A fade that is the pop-up's own, in or out: its value ends elsewhere than it starts.
bool fadesInOrOut(const std::vector<Key>& keys) { return keys.size() >= 2 && keys.back().value != keys.front().value; }

// Files that fade one part on purpose while the rest stays: the skill guide's plate goes as its
// icon flies to its button, the opening comic's pictures come one after another, and the main
// menu's backdrop comes up from black under its buttons as the screen opens.
bool fadesAPartOnPurpose(const std::string& file)
{
    return file == "skillGetGuideLayer.json" || file == "Cartoon_start2.json" || file == "menu_new.json";
}

// A dim is no panel: what a pop-up draws over it never lay on it, and a dim may come and go
// under a pop-up that stays.
bool isDim(const Json& node)
{
    const std::string kind = node.HasMember("class") ? node["class"].GetString() : "";
    return kind == "E2DLayerColor" ||
        (node.HasMember("member") && std::string(node["member"].GetString()) == "bg_mask");
}

void checkNode(const Json& node, const std::vector<std::string>& timelines, const std::string& where,
    std::vector<std::string>& faults, int& fades)
{
    for (const std::string& timeline : timelines) {
        const std::vector<Key> keys = opacityKeys(node, timeline.c_str());
        if (keys.size() < 2 || keys.back().value >= keys.front().value)
            continue;
        ++fades;
        if (!fadesAsOnePicture(node))
            checkBeneath(node, keys, timeline.c_str(), where + " " + nameOf(node), faults);
    }
    // A part faded in or out while the parts drawn after it in the same parent stay: the pop-up
    // fades part by part, its buttons and words solid beside a plate already half gone.
    if (node.HasMember("children") && !fadesAPartOnPurpose(where)) {
        const auto& children = node["children"].GetArray();
        for (const std::string& timeline : timelines)
            for (rapidjson::SizeType i = 0; i < children.Size(); ++i) {
                const std::vector<Key> keys = opacityKeys(children[i], timeline.c_str());
                if (!fadesInOrOut(keys) || isDim(children[i]))
                    continue;
                for (rapidjson::SizeType j = i + 1; j < children.Size(); ++j)
                    checkAfter(children[i], children[j], keys, timeline.c_str(), where + " " + nameOf(node), faults);
            }
    }
    if (node.HasMember("children"))
        for (const Json& child : node["children"].GetArray())
            checkNode(child, timelines, where, faults, fades);
}

TEST(SceneFades, EveryNodeAFadeLowersTakesWhatItHoldsAlong)
{
    std::vector<std::string> faults;
    int files = 0;
    int fades = 0;
    for (const auto& entry : fs::directory_iterator(std::string(E2D_SOURCE_DIR) + "/assets/pack/scenes")) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rapidjson::Document doc;
        doc.Parse(text.data(), text.size());
        ASSERT_FALSE(doc.HasParseError()) << entry.path();
        ++files;
        std::vector<std::string> timelines;
        if (doc.HasMember("timelines"))
            for (const Json& t : doc["timelines"].GetArray())
                timelines.push_back(t["name"].GetString());
        checkNode(doc["root"], timelines, entry.path().filename().string(), faults, fades);
    }
    EXPECT_GT(files, 100) << "the pack's scene files";
    EXPECT_GE(fades, 6) << "the fade-outs of the pop-ups and panels";
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

} // namespace
