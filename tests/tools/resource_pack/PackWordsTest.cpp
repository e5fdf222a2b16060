// The words the game's pictures carry say what they stand for: the advice before a level names
// the weapon to upgrade as the upgrade panel names it and the level it asks for, and a button
// that leads elsewhere names where it leads.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Pack.h"

namespace {

// Every picture of the game's descriptions with its caption.
const std::map<std::string, pack::ImageSpec>& pictures()
{
    static const std::map<std::string, pack::ImageSpec> all = [] {
        std::map<std::string, pack::ImageSpec> out;
        pack::Manifest manifest;
        std::string error;
        EXPECT_TRUE(pack::loadDescriptions(std::string(E2D_SOURCE_DIR) + "/assets/pack", manifest, error)) << error;
        for (const pack::ImageSpec& image : manifest.images)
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
// entries to it use (the main menu's buttons, the shop's title); a button the code shows only
// while it is held names nothing, so that it says nothing its screen's button does not.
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
        {"endless_to_modes.png", "模式", "the endless result's way back to the endless modes"},
    };
    ASSERT_FALSE(endlessMenu.empty());
    for (const auto& c : cases) {
        const std::string caption = captionOf(c.picture);
        EXPECT_NE(caption.find(c.place), std::string::npos) << c.why << ": " << c.picture << " reads " << caption;
        EXPECT_EQ(caption.find("重玩"), std::string::npos) << c.why << " replays nothing: " << c.picture;
    }
    // Pressed on the pause panel (a replay), the defeat panel and the endless result alike.
    EXPECT_TRUE(captionOf("restart_2.png").empty());
}

} // namespace
