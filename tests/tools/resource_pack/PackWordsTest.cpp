// The words the game's pictures carry say what they stand for: the advice before a level names
// the weapon to upgrade as the upgrade panel names it and the level it asks for, and a button
// that leads elsewhere names where it leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "Pack.h"
#include "WeaponPictureNames.h"
#include "data/tables/DemonstrationRows.h"
#include "data/tables/ShopRows.h"
#include "data/tables/WeaponRows.h"

namespace {

const std::string kDescriptions = std::string(E2D_SOURCE_DIR) + "/assets/pack";

// The game's descriptions, every picture and scene of the pack.
const pack::Manifest& manifest()
{
    static const pack::Manifest all = [] {
        pack::Manifest out;
        std::string error;
        EXPECT_TRUE(pack::loadDescriptions(kDescriptions, out, error)) << error;
        return out;
    }();
    return all;
}

// Every picture of the game's descriptions with its caption.
const std::map<std::string, pack::ImageSpec>& pictures()
{
    static const std::map<std::string, pack::ImageSpec> all = [] {
        std::map<std::string, pack::ImageSpec> out;
        for (const pack::ImageSpec& image : manifest().images)
            out[image.name] = image;
        return out;
    }();
    return all;
}

std::string captionOf(const std::string& name)
{
    const auto it = pictures().find(name);
    EXPECT_NE(it, pictures().end()) << name << " is not a picture of the pack";
    return it == pictures().end() ? std::string() : it->second.caption;
}

// The weapon advice "pay_attention_word_S_M.png" sends the player to upgrade skill S to the
// level the upgrade panel shows as "M级"; the face-mask advice to raise the first face mask to M
// stars. Every weapon the upgrade panel lists is named by some advice.
TEST(PackWords, EveryAdviceNamesItsWeaponOrMaskAndTheLevelItAsksFor)
{
    std::set<std::string> named;
    int advices = 0;
    for (int skill = 1; skill <= 4; ++skill) {
        const std::string weapon = captionOf("skillname_" + std::to_string(skill) + ".png");
        ASSERT_FALSE(weapon.empty()) << "the upgrade panel names no weapon " << skill;
        for (const auto& [name, picture] : pictures()) {
            const std::string prefix = "pay_attention_word_" + std::to_string(skill) + "_";
            if (name.rfind(prefix, 0) != 0)
                continue;
            ++advices;
            const std::string level = std::to_string(picture.number) + "级";
            EXPECT_NE(picture.caption.find(weapon), std::string::npos) << name << " reads " << picture.caption;
            EXPECT_NE(picture.caption.find(level), std::string::npos) << name << " reads " << picture.caption;
            for (int other = 1; other <= 4; ++other) {
                const std::string otherWeapon = captionOf("skillname_" + std::to_string(other) + ".png");
                if (other == skill)
                    continue;
                EXPECT_EQ(picture.caption.find(otherWeapon), std::string::npos)
                    << name << " names " << otherWeapon << " too: " << picture.caption;
            }
            named.insert(weapon);
        }
    }
    EXPECT_EQ(advices, 32) << "eight advices for each of the four weapons";
    EXPECT_EQ(named.size(), 4u) << "every weapon is named by its advices";

    // The first face mask's name, as the lobby's mask names read it from the mask table.
    for (int stars = 1; stars <= 2; ++stars) {
        const std::string name = "pay_attention_mask_1_" + std::to_string(stars) + ".png";
        const std::string caption = captionOf(name);
        EXPECT_NE(caption.find("双子面具"), std::string::npos) << name << " reads " << caption;
        EXPECT_NE(caption.find(std::to_string(stars) + "星"), std::string::npos) << name << " reads " << caption;
    }
}

// A button that leaves for another screen names that screen, in the words the game's own
// entries to it use (the main menu's buttons, the shop's title); the face it shows while held
// says the same.
TEST(PackWords, AButtonThatLeadsElsewhereNamesWhereItLeads)
{
    const std::string endlessMenu = captionOf("menu_button_endless_1.png");
    const std::string shop = "商店";
    const struct {
        const char* picture;
        std::string place;
        const char* why;
    } cases[] = {
        {"button_111.png", endlessMenu, "the not-enough prompt's way to the endless modes"},
        {"button_112.png", endlessMenu, "the same, held"},
        {"button_113.png", shop, "the not-enough prompt's way to the shop"},
        {"button_114.png", shop, "the same, held"},
        {"fail_to_map.png", "关卡", "the defeat panel's way back to the level map"},
        {"fail_to_map_2.png", "关卡", "the same, held"},
        {"endless_to_modes.png", "模式", "the endless result's way back to the endless modes"},
        {"endless_to_modes_2.png", "模式", "the same, held"},
    };
    ASSERT_FALSE(endlessMenu.empty());
    for (const auto& c : cases) {
        const std::string caption = captionOf(c.picture);
        EXPECT_NE(caption.find(c.place), std::string::npos) << c.why << ": " << c.picture << " reads " << caption;
        EXPECT_EQ(caption.find("重玩"), std::string::npos) << c.why << " replays nothing: " << c.picture;
    }
    // The replay of the pause panel and of the guide's defeat, held, still says it replays.
    EXPECT_EQ(captionOf("restart_2.png"), captionOf("restart_1.png"));
}

// The shortage prompt's way to the shop names the page it opens: from outside the shop the
// shop; inside it, the gold page, where gold is bought. A diamond shortage's route opens that
// page too, which sells no diamonds: its words name the page and promise neither diamonds nor
// a purchase.
TEST(PackWords, TheShortageRoutesNameThePageTheyOpen)
{
    const std::string goldPage = captionOf("shop_button_word_1.png");
    ASSERT_FALSE(goldPage.empty());
    const struct {
        const char* picture;
        const char* says;
        const char* neverSays;
    } cases[] = {
        {"button_115.png", "买", "商店"},
        {"button_116.png", "买", "商店"},
        {"button_117.png", "页", "买"},
        {"button_118.png", "页", "买"},
    };
    for (const auto& c : cases) {
        const std::string caption = captionOf(c.picture);
        EXPECT_NE(caption.find(goldPage), std::string::npos) << c.picture << " reads " << caption;
        EXPECT_NE(caption.find(c.says), std::string::npos) << c.picture << " reads " << caption;
        EXPECT_EQ(caption.find(c.neverSays), std::string::npos) << c.picture << " reads " << caption;
        EXPECT_EQ(caption.find("钻石"), std::string::npos) << c.picture << " leads to no diamonds: " << caption;
    }
}

// Buttons in both their pictures (the second shown while held) say what they do: the close of
// both mask notices closes, the obtained mask's second button puts the mask on, the purchase
// hint's opens the shop at the mask; the help pages' close, which leads back to the screen
// beneath and not to the settings it was opened from (they are gone), reads 返回 as the level
// map's way back to the main menu does, and is no close cross.
TEST(PackWords, TheseButtonsSayWhatTheyDo)
{
    const struct {
        const char* picture;
        const char* says;
    } cases[] = {
        {"mask_button_1.png", "关闭"},
        {"mask_button_2.png", "关闭"},
        {"mask_button_3.png", "装备"},
        {"mask_button_4.png", "装备"},
        {"mask_button_5.png", "购买"},
        {"mask_button_6.png", "购买"},
        {"button_menu_1.png", "返回"},
        {"button_menu_2.png", "返回"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(pictures().at(c.picture).look, "close") << c.picture << " is drawn as a close cross";
        EXPECT_NE(captionOf(c.picture).find(c.says), std::string::npos)
            << c.picture << " reads " << captionOf(c.picture);
    }
}

// The 22 loading tips ("loading_tip_N.png", one shown at random before a battle) are 22
// different tips, not one sentence with its number changed.
TEST(PackWords, EveryLoadingTipSaysSomethingOfItsOwn)
{
    std::set<std::string> tips;
    for (int n = 1; n <= 22; ++n) {
        std::string caption = captionOf("loading_tip_" + std::to_string(n) + ".png");
        ASSERT_FALSE(caption.empty()) << "tip " << n << " says nothing";
        EXPECT_EQ(caption.find(std::to_string(n) + "："), std::string::npos) << "tip " << n << " is numbered";
        // Read without digits, so that tips differing only in a number count as one.
        caption.erase(std::remove_if(caption.begin(), caption.end(), [](unsigned char ch) { return std::isdigit(ch); }),
            caption.end());
        EXPECT_TRUE(tips.insert(caption).second) << "tip " << n << " repeats another: " << caption;
    }
}

// The auto-aim button names the aiming that is on, auto or by hand, and not the other: the HUD
// shows the first picture while the cannon aims by itself and the second while the player aims.
TEST(PackWords, TheAutoAimButtonSaysWhichAimingIsOn)
{
    const struct {
        const char* picture;
        const char* mode;
        const char* other;
    } modes[] = {{"automitic_button_on.png", "自动瞄准", "手动"}, {"automitic_button_off.png", "手动瞄准", "自动"}};
    for (const auto& m : modes) {
        const std::string caption = captionOf(m.picture);
        EXPECT_NE(caption.find(m.mode), std::string::npos) << m.picture << " reads " << caption;
        EXPECT_EQ(caption.find(m.other), std::string::npos) << m.picture << " reads " << caption;
    }
}

// A star means one thing: a level of a face mask, grey until the mask is raised, as the mask
// list and detail draw them. The notices of an obtained or tried mask show the mask at its first
// level, so their star pictures are grey stars, as many as the mask table gives every mask there.
TEST(PackWords, TheNoticesStarsAreTheMaskListsLevelStars)
{
    std::set<int> starCounts;
    std::ifstream in(std::string(E2D_SOURCE_DIR) + "/assets/maskInfo.csv");
    ASSERT_TRUE(in);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        for (size_t from = 0;;) {
            const size_t comma = line.find(',', from);
            fields.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        if (fields.size() > 17 && std::isdigit(static_cast<unsigned char>(fields[0][0])) &&
            (fields[2] == "0" || fields[2] == "1"))
            starCounts.insert(std::stoi(fields[17]));
    }
    ASSERT_EQ(starCounts.size(), 1u) << "every mask has one star count at its first level";
    const auto unlit = pictures().find("icon_mask_star_2.png");
    ASSERT_NE(unlit, pictures().end());
    for (const char* name : {"star_three.png", "star_four.png", "star_five.png", "star_six.png"}) {
        const auto it = pictures().find(name);
        ASSERT_NE(it, pictures().end()) << name;
        EXPECT_EQ(it->second.look, unlit->second.look) << name << " draws other stars than the list's unlit ones";
        ASSERT_GT(it->second.height, 0);
        EXPECT_EQ((it->second.width + it->second.height / 2) / it->second.height, *starCounts.begin())
            << name << " draws another number of stars than a mask has";
    }
}

// A scene's description as the pack writes it, by the scene's file name.
using SceneText = std::function<std::string(const std::string& scene)>;

std::string packSceneText(const std::string& file)
{
    for (const pack::SceneSpec& scene : manifest().scenes) {
        if (scene.name != file)
            continue;
        std::string json;
        EXPECT_TRUE(pack::sceneDescription(scene, kDescriptions, json)) << file;
        return json;
    }
    ADD_FAILURE() << file << " is no scene of the pack";
    return std::string();
}

// The captioned pictures of `all` a scene's description shows.
std::set<std::string> wordsOfScene(const std::string& json, const std::map<std::string, pack::ImageSpec>& all)
{
    std::set<std::string> out;
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    EXPECT_FALSE(doc.HasParseError()) << "a scene description that is no JSON";
    std::function<void(const rapidjson::Value&)> walk = [&](const rapidjson::Value& value) {
        if (value.IsString()) {
            const auto it = all.find(value.GetString());
            if (it != all.end() && !it->second.caption.empty())
                out.insert(it->first);
        } else if (value.IsArray()) {
            for (const rapidjson::Value& item : value.GetArray())
                walk(item);
        } else if (value.IsObject()) {
            for (const auto& member : value.GetObject())
                walk(member.value);
        }
    };
    walk(doc);
    return out;
}

// The weapon new at a level: the one the win of the level played before it gives (eight levels
// a chapter, keys chapter * 100 + level * 10 + difficulty); 0 for none.
int weaponNewAt(int key)
{
    const int chapter = key / 100, level = key / 10 % 10, difficulty = key % 10;
    const int before = level > 1 ? key - 10 : chapter > 1 ? (chapter - 1) * 100 + 80 + difficulty : 0;
    for (int weapon = 2; before && weapon <= tables::kWeaponCount; ++weapon)
        if (tables::kWeaponGiftLevels[static_cast<size_t>(weapon - 1)] == before)
            return weapon;
    return 0;
}

// The pictures whose words name a weapon, with the weapon's number: those the game builds by
// the number (the upgrade row's name and its result's caption, the advices before a level at
// every step a picture could carry, the new-skill pop-up's title and words), the words of the
// demonstration a level opens with where a weapon is new at it, and those of the speech bubble
// a weapon's firing shows.
std::map<std::string, int> picturesNamingAWeapon(
    const std::map<std::string, pack::ImageSpec>& all, const SceneText& sceneText)
{
    std::map<std::string, int> out;
    for (int weapon = 1; weapon <= tables::kWeaponCount; ++weapon) {
        for (const std::string& name : weaponpictures::namedByNumber(weapon))
            out.emplace(name, weapon);
        for (int step = 0; step < 100; ++step)
            out.emplace(tables::weaponAdvicePicture(weapon, step), weapon);
        const std::string talk = tables::weaponTalkScene(weapon);
        if (!talk.empty())
            for (const std::string& name : wordsOfScene(sceneText(talk), all))
                out.emplace(name, weapon);
    }
    for (const tables::DemonstrationRow& demonstration : tables::kDemonstrationRows) {
        const int weapon = weaponNewAt(demonstration.key);
        if (weapon)
            for (const std::string& name :
                wordsOfScene(sceneText(tables::demonstrationScene(demonstration.number)), all))
                out.emplace(name, weapon);
    }
    return out;
}

// Every picture of `all` that names a weapon yet reads without the configuration's name of it.
std::vector<std::string> weaponsCalledOtherwise(
    const std::map<std::string, pack::ImageSpec>& all, const SceneText& sceneText = packSceneText)
{
    std::vector<std::string> out;
    const std::map<std::string, int> naming = picturesNamingAWeapon(all, sceneText);
    for (const auto& [name, picture] : all) {
        const auto weapon = naming.find(name);
        if (weapon == naming.end())
            continue;
        const std::string configured = tables::kWeaponNames[static_cast<size_t>(weapon->second - 1)];
        if (picture.caption.find(configured) == std::string::npos)
            out.push_back(name + " names " + configured + " but reads " + picture.caption);
    }
    return out;
}

// The four weapons carry the configuration's names wherever the pack draws one: the upgrade
// panel's rows and their attack labels, the advice before a level, the new-skill pop-ups, the
// demonstrations' words and the defence ball's speech bubble. No caption, and no task or mask
// text, calls a weapon by a word of its own.
TEST(PackWords, EveryWeaponIsCalledByTheConfigurationsName)
{
    for (const std::string& wrong : weaponsCalledOtherwise(pictures()))
        ADD_FAILURE() << wrong;
    // Each weapon a win gives is shown at the level after that win by a demonstration with
    // words, so those words are among the pictures held to its name.
    for (int weapon = 2; weapon <= tables::kWeaponCount; ++weapon) {
        size_t words = 0;
        for (const tables::DemonstrationRow& demonstration : tables::kDemonstrationRows)
            if (weaponNewAt(demonstration.key) == weapon)
                words +=
                    wordsOfScene(packSceneText(tables::demonstrationScene(demonstration.number)), pictures()).size();
        EXPECT_GT(words, 0u) << "no demonstration's words show weapon " << weapon << " when it is new";
    }

    // The words the pictures once used for the ice shell, the defence ball and the fly-shot,
    // and the cannon's own word for the normal cannonball. They stay listed: no rule over the
    // captions tells them from the words that name no weapon (the path's 弹道, the bombs'
    // 炸弹, the monsters' 铁球, 雪球 and 火球).
    const char* const otherNames[] = {"冰弹", "巨石", "导弹", "大炮攻击力", "升级大炮", "把大炮"};
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [name, picture] : pictures())
        texts.emplace_back(name, picture.caption);
    for (const char* table : {"taskInfo_break.csv", "maskInfo.csv"}) {
        std::ifstream in(std::string(E2D_SOURCE_DIR) + "/assets/" + table);
        ASSERT_TRUE(in) << table;
        std::string line;
        while (std::getline(in, line))
            texts.emplace_back(table, line);
    }
    for (const auto& [where, text] : texts)
        for (const char* other : otherNames)
            EXPECT_EQ(text.find(other), std::string::npos) << where << " calls a weapon " << other << ": " << text;
}

// A picture new to a family the game names a weapon by, or to the scenes that show one, is held
// to that weapon's name with no list to update: a ninth advice for the defence ball that calls
// it by the ice shell's name, a new-skill title with the old word, a second line of words in
// the fly-shot's demonstration and the defence ball's speech bubble in the old words.
TEST(PackWords, ANewPictureOfAWeaponsFamilyIsHeldToItsName)
{
    std::map<std::string, pack::ImageSpec> fixture = pictures();
    const std::pair<std::string, std::string> captions[] = {
        {tables::weaponAdvicePicture(3, 9), "需要把冰冻弹升到10级"},
        {tables::newWeaponTitlePicture(4), "获得新技能：导弹"},
        {"guide_word_5_2.png", "导弹炸开一大片"},
        {"talk_used.png", "巨石来了！"},
    };
    for (const auto& [name, caption] : captions) {
        fixture[name].name = name;
        fixture[name].caption = caption;
    }
    // The fly-shot's demonstration shows the new line in place of its own words.
    const SceneText scenes = [](const std::string& file) {
        std::string json = packSceneText(file);
        if (file == tables::demonstrationScene(5)) {
            const size_t at = json.find("\"guide_word_5.png\"");
            EXPECT_NE(at, std::string::npos) << file << " shows no guide_word_5.png";
            if (at != std::string::npos)
                json.replace(at, std::strlen("\"guide_word_5.png\""), "\"guide_word_5_2.png\"");
        }
        return json;
    };
    const std::vector<std::string> wrong = weaponsCalledOtherwise(fixture, scenes);
    const char* const expected[] = {"guide_word_5_2.png names 射飞弹", "pay_attention_word_3_9.png names 防御球",
        "skill_new_3.png names 射飞弹", "talk_used.png names 防御球"};
    ASSERT_EQ(wrong.size(), std::size(expected)) << ::testing::PrintToString(wrong);
    for (size_t i = 0; i < wrong.size(); ++i)
        EXPECT_EQ(wrong[i].rfind(expected[i], 0), 0u) << wrong[i];
}

// The purchase question the shop shows before a good is bought ("shop_question_N.png", N its
// row's question number) names what it costs, in which money, and what it buys: for a face mask
// the mask's name as the mask table gives it.
TEST(PackWords, EveryPurchaseQuestionNamesItsPriceAndItsGood)
{
    std::map<int, std::string> maskNames;
    std::ifstream in(std::string(E2D_SOURCE_DIR) + "/assets/maskInfo.csv");
    ASSERT_TRUE(in);
    std::string line;
    while (std::getline(in, line)) {
        const size_t first = line.find(',');
        const size_t second = first == std::string::npos ? first : line.find(',', first + 1);
        if (second != std::string::npos && std::isdigit(static_cast<unsigned char>(line[0])))
            maskNames.emplace(std::stoi(line.substr(0, first)), line.substr(first + 1, second - first - 1));
    }
    std::set<int> questions;
    for (const auto& page : tables::kShopPages)
        for (const tables::ShopRow& row : page) {
            EXPECT_TRUE(questions.insert(row.uid).second) << "two goods share question " << row.uid;
            const std::string caption = captionOf("shop_question_" + std::to_string(row.uid) + ".png");
            const std::string price =
                std::to_string(static_cast<int>(row.price)) + (row.priceType == 2 ? "金币" : "钻石");
            const int num = static_cast<int>(row.num);
            std::string good;
            switch (row.type) {
            case 2: good = std::to_string(num) + "金币"; break;
            case 4: good = std::to_string(num) + "点体力"; break;
            case 5: good = maskNames[num]; break;
            case 6: good = std::to_string(num) + "次自动瞄准"; break;
            }
            ASSERT_FALSE(good.empty()) << row.name << " is a good of no known kind or mask";
            EXPECT_NE(caption.find("花费" + price), std::string::npos) << row.name << ": " << caption;
            EXPECT_NE(caption.find("购买" + good), std::string::npos) << row.name << ": " << caption;
        }
    EXPECT_EQ(questions.size(), 13u);
}

} // namespace
