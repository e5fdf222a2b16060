// The checked list: every resource name the game's code and tables open must be in the
// pack the build writes (build resources, then the source assets). A new screen adds its
// descriptions under assets/pack/ (or its scene and skeleton lists) to pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Pack.h"
#include "WeaponPictureNames.h"
#include "base/Data.h"
#include "data/tables/WeaponRows.h"
#include "platform/FileUtils.h"
#include "platform/linux/FileUtilsLinux.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = E2D_SOURCE_DIR;
const std::string kResources = std::string(E2D_BINARY_DIR) + "/resources";

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The frames of the described sheets: the code names them, and they are no files of their own.
const std::set<std::string>& sheetFrames()
{
    static const std::set<std::string> frames = [] {
        std::set<std::string> out;
        pack::Manifest manifest;
        std::string error;
        if (pack::loadDescriptions(kSource + "/assets/pack", manifest, error))
            for (const pack::SheetSpec& sheet : manifest.sheets)
                for (const pack::ImageSpec& frame : sheet.frames)
                    out.insert(frame.name);
        return out;
    }();
    return frames;
}

bool inPack(const std::string& name)
{
    return fs::is_regular_file(fs::path(kResources) / name) ||
        fs::is_regular_file(fs::path(kSource) / "assets" / name) || sheetFrames().count(name) != 0;
}

// Names the code holds that are not resources of the pack.
const std::map<std::string, std::string> kNotInPack = {
    {"settings.json", "the settings file of the documents folder"},
    // Frames of a sheet, named by two numbers.
    {"chapter_2_fall_ice_%d_%d.png", "frames of chapter_2_fall_ice_spr.plist"},
    {"pay_attention_word_%d_%d.png", "the advice pictures: the offers tests check every box's picture"},
    // Built by the weapon's number: every weapon's are wanted below.
    {"skillname_%d.png", "a weapon's name on its upgrade row"},
    {"skill_new_%d.png", "a weapon's new-skill title"},
    {"skill_new_%d_word.png", "a weapon's new-skill words"},
};

// Numbered names the code builds with a format: the numbers it can ask for.
struct Numbered {
    const char* format;
    int from, to;
};
const Numbered kNumbered[] = {
    {"monsterShip1_%d.png", 1, 2},
    {"monsterShip2_%d.png", 1, 2},
    {"snowball_%d.png", 1, 6},
    {"bullet_normal_%d.png", 1, 9},
    {"wizard_1_cast_Spell_%d.png", 1, 14},
    {"wizard_1_Spell_addSpeed_%d.png", 1, 14},
    {"wizard_2_cast_Spell_%d.png", 1, 12},
    {"bullet_ice_%d.png", 1, 9},
    {"FlyBullet_%d.png", 1, 9},
    {"fxsonicboom%d.png", 0, 7},
    {"task_name_%d.png", 1, 74},
    {"checkPoint_bg_%d.jpeg", 1, 5},
    {"scene_name_%d.png", 1, 4},
    {"point_%d.png", 1, 7},
    {"person_icon_id_%d_state_0.png", 1, 5},
    {"person_icon_id_%d_state_1.png", 1, 5},
    {"target_hand_%d.png", 1, 4},
    {"violent_fire_%d.png", 1, 3},
    {"POW_UP_%d.png", 1, 2},
    {"powerup_flame_%d.png", 1, 3},
    {"facemask_icon%d.png", 1, 40},
    {"facemask_icon%d_gray.png", 1, 40},
    {"shop_question_%d.png", 1, 16},
    {"shop_question_mask_%d.png", 1, 40},
    {"maskget_icon_%d.png", 1, 40},
    {"mask_name_%d.png", 1, 40},
    {"pay_attention_mask_1_%d.png", 1, 2},
    {"mask_dress_face_%d.png", 1, 40},
    {"mask_dress_effect_big_%d.png", 1, 40},
    // The face-mask notices and the endless chooser.
    {"mask_get_word_%d.png", 1, 40},
    {"endless_mask_words_maskx_%d.png", 1, 40},
    {"endless_mask_words_stars_%d.png", 1, 40},
    {"talk_hitm_%d.sbi", 1, 13},
    {"talk_starttalk_%d.sbi", 1, 4},
    {"talk_win_%d.sbi", 1, 4},
    {"talk_fail_%d.sbi", 1, 3},
    {"stone_water_%d.png", 1, 14},
    {"stone_smoke_%d.png", 1, 4},
    {"talk_hitby_%d.sbi", 1, 4},
    {"Effect_Ammo_Impact_%d.png", 0, 13},
    {"EffectBigBang_%d.png", 1, 18},
    {"monster_Fear_Face_%d.png", 1, 7},
    {"monster_Poison_Face_%d.png", 1, 7},
    {"lava_Injection_%d.png", 1, 13},
    {"bulletFire_%d.png", 1, 16},
    {"mine_bomb_Eft_%d.png", 1, 20},
    {"cannon_Attack_Fire_%d.png", 2, 9},
    {"fxstraxarrball%d.png", 0, 4},
    {"stone_%d.png", 1, 9},
    {"stone_Hit_%d.png", 1, 5},
    {"bullet_Mine_Ball_%d.png", 1, 2},
    {"normal_bomb_eft_%d.png", 1, 23},
    {"Effect_Bullet_Disappear_%d.png", 0, 10},
    // The loading screen's tips and preloads.
    {"loading_tip_%d.png", 1, 22},
    {"fxshadowball%d.png", 0, 3},
    {"lighting_%d.png", 1, 10},
    {"bigBullet_Bomb_%d.png", 1, 17},
    {"wizard_2_Spell_Big_%d.png", 1, 5},
    {"monster%d.png", 1, 9},
    {"Effect_Live_Bomb_1_%d.png", 1, 20},
    {"Effect_IronBall_Disappear_%d.png", 0, 15},
    {"bullet_Mine_Ball_Ground_%d.png", 1, 2},
    {"fxshield%d.png", 1, 9},
    {"snowBall_hit_Boss_%d.png", 1, 9},
    {"ice_bomb_eft_%d.png", 1, 23},
    {"arrow_part_%d.png", 1, 9},
    {"bullet_bomb_%d.png", 1, 12},
    {"god_Skill_eft_%d.png", 1, 8},
    {"ghost_Skill_eft_%d.png", 1, 8},
    {"monster_%d.png", 1, 5},
    // The upgrade panel's rows, pop-ups and coin burst.
    {"skill_level_%d.png", 0, 8},
    {"Skill_Info_%d.sbi", 1, 4},
    // The families of parts the screen flow lists.
    {"Chapter%d.sbi", 1, 4},
    {"GuideLayer%d.sbi", 1, 6},
    {"fire_fly_%d.sbi", 1, 2},
    {"mask_property_%d.sbi", 1, 40},
    {"Pic_Piece_Effect_Getcoins_%d.png", 0, 14},
    // The face-mask list, detail and equip show.
    {"facemask_icon%d_lock.png", 1, 40},
    {"lock_word_mask_%d.png", 1, 40},
    {"mask_dress_hair_%d.png", 1, 5},
    // The unlock presentation's five title pictures.
    {"skill_unlock_%d.png", 1, 5},
    {"system_unlock_%d.png", 1, 5},
};

// What start-up opens before any screen's own code exists (the opening comic, the loading
// screen's logo skeleton, the main menu, the close button, the click and the two music loops).
const char* const kStartUp[] = {"Cartoon_start2.sbi", "game_logo.json", "game_logo.atlas", "menu_new.sbi",
                                "CloseNormal.png",    "UI_click.mp3",   "bgm1.mp3",        "bgm2.mp3"};

// Every quoted resource name in the given source folders (files with one of the
// extensions), with the first file that names it.
std::map<std::string, std::string> quotedNames(std::initializer_list<const char*> folders,
                                               std::initializer_list<const char*> extensions)
{
    const std::regex literal(
        R"re("([A-Za-z0-9_./%-]+\.(png|jpg|jpeg|sbi|mp3|wav|caf|ogg|plist|fnt|csv|json|atlas))")re");
    std::map<std::string, std::string> names;
    for (const char* folder : folders) {
        const fs::path root = fs::path(kSource) / folder;
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() ||
                std::none_of(extensions.begin(), extensions.end(), [&](const char* e) { return ext == e; }))
                continue;
            const std::string text = readText(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
                names.emplace((*it)[1].str(), fs::relative(entry.path(), kSource).string());
        }
    }
    return names;
}

// Column `column` of every row of a CSV table of the source assets.
std::vector<std::string> tableColumn(const std::string& file, size_t column)
{
    std::vector<std::string> out;
    std::istringstream lines(readText(fs::path(kSource) / "assets" / file));
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        std::string field;
        while (std::getline(row, field, ',')) fields.push_back(field);
        if (fields.size() > column && fields[column] != "empty") out.push_back(fields[column]);
    }
    return out;
}

TEST(ResourcePack, EveryNameTheGameOpensIsInThePack)
{
    std::map<std::string, std::string> wanted;  // name -> who asks for it
    for (const auto& [name, file] : quotedNames({"Classes", "app"}, {".cpp", ".h"})) {
        if (kNotInPack.count(name)) continue;
        if (name.find('%') == std::string::npos) {
            wanted.emplace(name, file);
            continue;
        }
        const Numbered* range = nullptr;
        for (const Numbered& n : kNumbered)
            if (name == n.format) range = &n;
        if (!range) {
            ADD_FAILURE() << file << " builds names from \"" << name << "\": add its numbers to kNumbered";
            continue;
        }
        char buffer[256];
        for (int i = range->from; i <= range->to; ++i) {
            std::snprintf(buffer, sizeof(buffer), range->format, i);
            wanted.emplace(buffer, file);
        }
    }
    for (const char* name : kStartUp) wanted.emplace(name, "start-up");
    for (int weapon = 1; weapon <= tables::kWeaponCount; ++weapon)
        for (const std::string& name : weaponpictures::namedByNumber(weapon))
            wanted.emplace(name, "the pictures of weapon " + std::to_string(weapon));
    // What the pack's own scene files show.
    for (const auto& [name, file] : quotedNames({"assets/pack/scenes"}, {".json"})) wanted.emplace(name, file);
    for (const std::string& name : tableColumn("maskInfo.csv", 6)) wanted.emplace(name, "maskInfo.csv column 6");
    for (const std::string& name : tableColumn("taskInfo_break.csv", 5)) wanted.emplace(name, "taskInfo_break.csv column 5");
    EXPECT_GT(wanted.size(), 100u);

    std::string missing;
    for (const auto& [name, who] : wanted)
        if (!inPack(name)) missing += "\n  " + name + "  (" + who + ")";
    EXPECT_TRUE(missing.empty()) << "not in the pack:" << missing;
}

TEST(ResourcePack, TheBuildWroteEveryDescribedFile)
{
    pack::Manifest manifest;
    std::string error;
    ASSERT_TRUE(pack::loadDescriptions(kSource + "/assets/pack", manifest, error)) << error;
    for (const std::string& name : manifest.outputNames())
        EXPECT_TRUE(fs::is_regular_file(fs::path(kResources) / name)) << name;
}

// Labels write their numbers with texts such as "x %d": a font without a space logs a missing
// letter on every such text.
TEST(ResourcePack, EveryBitmapFontHasASpace)
{
    pack::Manifest manifest;
    std::string error;
    ASSERT_TRUE(pack::loadDescriptions(kSource + "/assets/pack", manifest, error)) << error;
    ASSERT_FALSE(manifest.fonts.empty());
    for (const pack::FontSpec& font : manifest.fonts) {
        const std::string fnt = readText(fs::path(kResources) / font.name);
        EXPECT_NE(fnt.find("\nchar id=32 "), std::string::npos) << font.name << " has no space";
    }
}

// Pictures the code swaps to show a state must look different: the map's stars for one, two and
// three difficulties won, the level pop-up's tabs chosen and not.
TEST(ResourcePack, PicturesSwappedForAStateDifferFromEachOther)
{
    const std::vector<std::vector<std::string>> groups = {{"point_star_1.png", "point_star_2.png", "point_star_3.png"},
        {"easy_1.png", "easy_2.png"}, {"normal_1.png", "normal_2.png"}, {"hard_1.png", "hard_2.png"}};
    for (const auto& group : groups)
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j) {
                const std::string a = readText(fs::path(kResources) / group[i]);
                ASSERT_FALSE(a.empty()) << group[i];
                EXPECT_NE(a, readText(fs::path(kResources) / group[j])) << group[i] << " looks as " << group[j];
            }
}

TEST(ResourcePack, TheSealedTableReadsAsItsSource)
{
    const std::vector<std::string> oldRoots = e2d::FileUtilsLinux::getBundleRoots();
    e2d::FileUtilsLinux::setBundleRoots({kResources});
    e2d::FileUtils::getInstance()->purgeCachedEntries();

    const std::string stored = readText(fs::path(kResources) / "taskInfo_break.csv");
    const std::string source = readText(fs::path(kSource) / "assets" / "taskInfo_break.csv");
    EXPECT_EQ(stored.compare(0, 6, "BASE64"), 0) << "stored with the resource tag";
    EXPECT_NE(stored, source);
    e2d::Data data = e2d::FileUtils::getInstance()->getDataFromFile("taskInfo_break.csv");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize())), source);

    e2d::FileUtilsLinux::setBundleRoots(oldRoots);
    e2d::FileUtils::getInstance()->purgeCachedEntries();
}

}  // namespace
