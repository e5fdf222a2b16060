// Each still picture the host shows before a level shows that level: the battlefield the level is
// fought on, a hazard its map runs there and a monster its waves bring, and its caption names
// what it shows. The pictures are described in the pack (help.json, "shows"), and the pack draws
// them from that description; this holds the description against the game's own tables.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include "HelpFixture.h"
#include "battle/PlayLayer.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/tables/MonsterRows.h"
#include "maps/Chapter_1.h"
#include "maps/Chapter_2.h"
#include "maps/Chapter_4.h"
#include "tutorials/GuideLayer_BG.h"
#include "waves/GameWaveInfo.h"

namespace {

using helptest::HelpFixture;

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Shown {
    std::string caption, map, hazard, monster;
};

// The still pictures of the pack's help description, by name.
std::map<std::string, Shown> describedPictures()
{
    std::map<std::string, Shown> out;
    rapidjson::Document doc;
    const std::string text = readText(std::string(E2D_SOURCE_DIR) + "/assets/pack/help.json");
    if (doc.Parse(text.c_str()).HasParseError() || !doc.HasMember("images"))
        return out;
    for (const auto& image : doc["images"].GetArray()) {
        if (!image.HasMember("shows") || !image["shows"].IsObject())
            continue;
        const auto& s = image["shows"];
        const auto field = [&s](const char* key) {
            return s.HasMember(key) && s[key].IsString() ? std::string(s[key].GetString()) : std::string();
        };
        out[image["name"].GetString()] = {image.HasMember("caption") ? image["caption"].GetString() : "", field("map"),
            field("hazard"), field("monster")};
    }
    return out;
}

const tables::MonsterRow* rowOf(int id)
{
    for (std::size_t i = 0; i < tables::kMonsterRowCount; ++i)
        if (tables::kMonsterRows[i].id == id)
            return &tables::kMonsterRows[i];
    return nullptr;
}

class PicturePages : public HelpFixture {
protected:
    static void choose(int key)
    {
        auto* dto = CheckPointDTO::create();
        dto->setChapterID(key / 100);
        dto->setCheckPointID(key / 10 % 10);
        dto->setDifficultLevel(key % 10);
        GameConfig::getInstance()->setChoosedDto(dto);
    }
    // The atlases of the monsters the chosen level's waves bring, and whether a boat brings some.
    static std::set<std::string> plannedAtlases(bool& boats, std::set<std::string>& fliers)
    {
        std::set<std::string> atlases;
        boats = false;
        GameWaveInfo* plan = GameConfig::getInstance()->setRefreshInfo();
        if (!plan || !plan->getMonsterArray())
            return atlases;
        for (e2d::Ref* entry : *plan->getMonsterArray()) {
            const auto* spawn = dynamic_cast<CheckPointInfo*>(entry);
            const tables::MonsterRow* row = spawn ? rowOf(spawn->getMonsterID()) : nullptr;
            if (!row)
                continue;
            std::string atlas = row->atlas;
            atlas = atlas.substr(0, atlas.rfind(".atlas"));
            atlases.insert(atlas);
            boats = boats || row->type == 101 || row->type == 102;
            if (row->airForce)
                fliers.insert(atlas);
        }
        return atlases;
    }
};

TEST_F(PicturePages, EachPictureShowsItsLevelsMapHazardAndMonsterAndItsCaptionNamesThem)
{
    const std::map<std::string, Shown> described = describedPictures();
    // The caption's word for each hazard a picture may show.
    const std::map<std::string, std::string> hazardWords = {
        {"grass", "草丛"}, {"boat", "船"}, {"ice", "冰块"}, {"eruption", "火山"}, {"ground-fire", "地上的火"}};
    std::set<std::string> pictures;
    for (const int key : GuideLayer_BG::pictureKeys()) {
        const std::string name = GuideLayer_BG::pictureOf(key);
        SCOPED_TRACE(std::to_string(key) + " " + name);
        pictures.insert(name);
        const auto found = described.find(name);
        ASSERT_NE(found, described.end()) << "the pack does not say what the picture shows";
        const Shown& page = found->second;
        choose(key);

        // The battlefield the level is fought on: the map scene the battle opens draws it.
        const std::string mapFile = PlayLayer::mapFileForLevel(key / 100, key);
        const std::string mapScene = readText(
            std::string(E2D_SOURCE_DIR) + "/assets/pack/scenes/" + mapFile.substr(0, mapFile.rfind(".sbi")) + ".json");
        EXPECT_NE(mapScene.find("\"" + page.map + "\""), std::string::npos)
            << page.map << " is not the picture of " << mapFile << ", the level's map";

        // A monster the level's waves bring, by the atlas the field draws it with.
        bool boats = false;
        std::set<std::string> fliers;
        const std::set<std::string> atlases = plannedAtlases(boats, fliers);
        EXPECT_EQ(atlases.count(page.monster), 1u) << page.monster << " is in none of the level's waves";

        // A hazard the level's map runs.
        if (!page.hazard.empty()) {
            bool runs = false;
            const e2d::RefPtr<e2d::Node> map(screens::openScreenFile(mapFile.c_str()));
            ASSERT_NE(map, nullptr);
            if (page.hazard == "grass") {
                auto* grass = dynamic_cast<Chapter_2*>(map.get());
                runs = grass && grass->hasGrass;
            } else if (page.hazard == "eruption" || page.hazard == "ground-fire") {
                auto* volcano = dynamic_cast<Chapter_1*>(map.get());
                runs = volcano && (page.hazard == "eruption" ? volcano->hasVolcano : volcano->hasGroundFire);
            } else if (page.hazard == "ice") {
                runs = dynamic_cast<Chapter_4*>(map.get()) && Chapter_4::geticeShootTime() < 9999.0f;
            } else if (page.hazard == "boat") {
                runs = boats;
            }
            EXPECT_TRUE(runs) << "the level runs no " << page.hazard;
            const auto word = hazardWords.find(page.hazard);
            ASSERT_NE(word, hazardWords.end());
            EXPECT_NE(page.caption.find(word->second), std::string::npos)
                << "the caption " << page.caption << " does not name the " << page.hazard;
        } else {
            // A picture of a monster: its caption names the kind shown.
            const bool flier = fliers.count(page.monster) == 1;
            EXPECT_EQ(page.caption.find("飞行怪") != std::string::npos, flier)
                << page.caption << " over " << page.monster;
            EXPECT_EQ(page.caption.find("巫师") != std::string::npos, page.monster == "warlock")
                << page.caption << " over " << page.monster;
        }
        // No caption names a hazard the picture does not show.
        for (const auto& [hazard, word] : hazardWords) {
            if (hazard != page.hazard) {
                EXPECT_EQ(page.caption.find(word), std::string::npos) << page.caption << " names " << hazard;
            }
        }
    }
    EXPECT_EQ(pictures.size(), 11u) << "each picture key shows a picture of its own";
}

} // namespace
