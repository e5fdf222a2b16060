#pragma once
// The pictures of the pack whose words say a state (已…, 未…, 正在…, a top reached), found in the
// pack's own descriptions by their words, the state each claims, and those a screen shows.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "2d/Director.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "renderer/TextureCache.h"

namespace statewords {

// What a picture's words say of the thing they stand beside.
enum class Claim { Equipped, NotEquipped, Owned, NotOwned, Done, Locked, AtTop, DailyUsedUp, LobbyWait };

inline const char* nameOf(Claim claim)
{
    switch (claim) {
    case Claim::Equipped: return "equipped";
    case Claim::NotEquipped: return "not equipped";
    case Claim::Owned: return "owned";
    case Claim::NotOwned: return "not owned";
    case Claim::Done: return "done";
    case Claim::Locked: return "locked";
    case Claim::AtTop: return "at its top";
    case Claim::DailyUsedUp: return "used up today";
    case Claim::LobbyWait: return "a wait of the lobby";
    }
    return "?";
}

// Words that claim a state: "already …", "not (yet) …", "… under way", or a top reached.
inline bool claimsAState(const std::string& caption)
{
    for (const char* lead : {"已", "未", "正在"})
        if (caption.find(lead) != std::string::npos)
            return true;
    for (const char* top : {"满级", "上限", "最高级"})
        if (caption.find(top) != std::string::npos)
            return true;
    return false;
}

// The state the words claim; false for words no rule here reads (the test then names them).
inline bool classify(const std::string& caption, Claim* claim)
{
    const bool negated = caption.find("未") != std::string::npos;
    const struct {
        const char* word;
        Claim yes, no;
    } verbs[] = {
        {"寻找", Claim::LobbyWait, Claim::LobbyWait},
        {"发送", Claim::LobbyWait, Claim::LobbyWait},
        {"进入", Claim::LobbyWait, Claim::LobbyWait},
        {"装备", Claim::Equipped, Claim::NotEquipped},
        {"拥有", Claim::Owned, Claim::NotOwned},
        {"完成", Claim::Done, Claim::Done},
        {"解锁", Claim::Locked, Claim::Locked},
        {"开启", Claim::Locked, Claim::Locked},
        {"次数已满", Claim::DailyUsedUp, Claim::DailyUsedUp},
        {"满级", Claim::AtTop, Claim::AtTop},
        {"上限", Claim::AtTop, Claim::AtTop},
        {"最高级", Claim::AtTop, Claim::AtTop},
    };
    for (const auto& verb : verbs)
        if (caption.find(verb.word) != std::string::npos) {
            *claim = negated ? verb.no : verb.yes;
            return true;
        }
    return false;
}

inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct StatePicture {
    std::string caption;
    Claim claim = Claim::Done;
    bool known = false;
};

// Every picture of the pack's descriptions whose words claim a state, by name (numbered
// families by each of their names).
inline std::map<std::string, StatePicture> statePictures()
{
    std::map<std::string, StatePicture> out;
    const std::filesystem::path folder = std::filesystem::path(E2D_SOURCE_DIR) / "assets" / "pack";
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".json")
            continue;
        rapidjson::Document doc;
        const std::string text = readText(file.path());
        if (doc.Parse(text.c_str()).HasParseError() || !doc.IsObject() || !doc.HasMember("images") ||
            !doc["images"].IsArray())
            continue;
        for (const auto& image : doc["images"].GetArray()) {
            if (!image.IsObject() || !image.HasMember("name") || !image.HasMember("caption") ||
                !image["caption"].IsString())
                continue;
            const std::string caption = image["caption"].GetString();
            if (!claimsAState(caption))
                continue;
            StatePicture picture;
            picture.caption = caption;
            picture.known = classify(caption, &picture.claim);
            const std::string name = image["name"].GetString();
            if (name.find("%d") == std::string::npos) {
                out[name] = picture;
                continue;
            }
            const int from = image.HasMember("from") ? image["from"].GetInt() : 0;
            const int to = image.HasMember("to") ? image["to"].GetInt() : from;
            for (int n = from; n <= to; ++n) {
                char numbered[128];
                std::snprintf(numbered, sizeof numbered, name.c_str(), n);
                out[numbered] = picture;
            }
        }
    }
    return out;
}

inline bool seenByThePlayer(const e2d::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible() || node->getDisplayedOpacity() == 0)
            return false;
    return true;
}

// The nearest of the node and its parents that is a T: the thing a picture stands beside.
template <class T> T* ancestorOf(e2d::Node* node)
{
    for (; node; node = node->getParent())
        if (auto* found = dynamic_cast<T*>(node))
            return found;
    return nullptr;
}

// Each state picture the player sees under the root, with the node that shows it.
struct Shown {
    std::string picture;
    e2d::Node* node;
};
inline std::vector<Shown> shownUnder(e2d::Node* root, const std::map<std::string, StatePicture>& pictures)
{
    std::map<e2d::Texture2D*, std::string> byTexture;
    for (const auto& [name, picture] : pictures)
        if (e2d::Texture2D* texture = e2d::Director::getInstance()->getTextureCache()->addImage(name))
            byTexture[texture] = name;
    std::vector<Shown> out;
    std::vector<e2d::Node*> open{root};
    while (!open.empty()) {
        e2d::Node* node = open.back();
        open.pop_back();
        for (e2d::Node* child : node->getChildren())
            open.push_back(child);
        auto* sprite = dynamic_cast<e2d::Sprite*>(node);
        if (!sprite || !sprite->getTexture() || !seenByThePlayer(sprite))
            continue;
        auto found = byTexture.find(sprite->getTexture());
        if (found != byTexture.end())
            out.push_back({found->second, node});
    }
    return out;
}

} // namespace statewords
