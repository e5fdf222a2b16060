// The placeholder list of the game's skeletons, what the writer makes of it, and corrupt lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

#include "PlaceholderList.h"
#include "PlaceholderWriter.h"
#include "engine/GLFixture.h"
#include "harness/Pixels.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"
#include "skel/Animation.h"
#include "skel/Atlas.h"
#include "skel/Attachment.h"
#include "skel/Bone.h"
#include "skel/Skeleton.h"
#include "skel/SkeletonAnimation.h"
#include "skel/SkeletonData.h"
#include "skel/SkeletonJson.h"
#include "skel/Slot.h"

using namespace skelwriter;

namespace {

// A file that can't be opened gives an empty string and no error, so a wrong path first shows up
// in whatever parses the text. Binary mode keeps the bytes as they are on disk.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The real list from the source tree, not a copy made for tests: editing the game's asset changes
// what most tests here check.
const std::string kListPath = std::string(E2D_SOURCE_DIR) + "/assets/skeletons.json";

// A parse failure is recorded with EXPECT, because gtest's ASSERT macros can't be used in a
// function that returns a value. The calling test therefore carries on with whatever the list
// holds by then.
std::vector<PlaceholderSkeleton> gameList() {
    std::vector<PlaceholderSkeleton> list;
    std::string error;
    EXPECT_TRUE(readPlaceholderList(readFile(kListPath), &list, &error)) << error;
    return list;
}

// The result points into the given list, so the list must outlive it and must not grow or be
// reassigned meanwhile. An unlisted name gives null.
const PlaceholderSkeleton* byName(const std::vector<PlaceholderSkeleton>& list, const std::string& name) {
    for (const PlaceholderSkeleton& s : list) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// The written files as the kit reads them: data read against the first atlas.
struct Loaded {
    // The atlas is declared first so that it is destroyed last: members go in reverse order, and
    // the data was read against this atlas. Keep the two in this order and move them together.
    std::unique_ptr<skel::Atlas> atlas;
    std::unique_ptr<skel::SkeletonData> data;
};

// Builds the atlas text and the skeleton JSON in memory and parses both, with no file touched.
// When the atlas fails, data stays null too, so callers need to check only data. Failures are
// recorded here with EXPECT, and the caller decides whether to stop.
Loaded load(const PlaceholderSkeleton& s, const std::string& atlasName) {
    Loaded l;
    l.atlas = skel::Atlas::parse(atlasText(s, atlasName), atlasName + ".atlas");
    EXPECT_TRUE(l.atlas) << atlasName;
    if (!l.atlas) return l;
    skel::SkeletonJson json(l.atlas.get());
    l.data = json.readSkeletonData(skeletonJson(s), s.name + ".json");
    EXPECT_TRUE(l.data) << s.name << ": " << json.getError();
    return l;
}

}  // namespace

TEST(PlaceholderSkeletons, EverySkeletonTheGameOpensHasItsNames) {
    const std::vector<PlaceholderSkeleton> list = gameList();
    // Skeleton file, atlas, skin (empty: none), and the animations, bones and events the game uses there.
    struct Case {
        const char* json;
        const char* atlas;
        const char* skin;
        std::vector<std::string> animations, bones, events;
    };
    // Shared by each monster row below, whichever of these names that monster really plays. Names
    // differ by case as well: "dead" and "Dead" are separate entries and both must be found.
    const std::vector<std::string> monsterAnimations = {
        "move", "idle", "escape", "blow", "blow3", "hit", "hit2", "hitback", "rush", "charge", "castspell", "run", "run_normal",
        "01_push_01", "01_push_02", "skill", "dead", "Dead", "Dead2", "dead-gai", "die", "dead_end"};
    const std::vector<std::string> monsterBones = {"guai", "bombPos", "wizardPoint", "monsterStartPoint", "monsterEndPoint"};
    const std::vector<std::string> monsterEvents = {"stop", "run", "fireMonster", "castFire"};
    struct Files {
        const char* json;
        const char* atlas;
        const char* skin;
    };
    // A skeleton file appears once for each atlas and skin pairing to check. For example,
    // humanoid1 comes with three atlases, and monster3 is read against seven, from monster3 to
    // monster9.
    const Files monsters[] = {
        {"airforce1", "airforce1", ""}, {"airforce2", "airforce2", ""}, {"airforceHX", "airforceHX", "kongjun_boom01"},
        {"airforceHX", "airforceHX", "kongjun_boom2"}, {"airforceHX", "airforceHX", "kongjun_diamond"},
        {"airforceHX", "airforceHX", "kongjun_futou"}, {"airforceHX", "airforceHX", "kongjun_gold"},
        {"airforce_s", "airforce_s", ""}, {"Boss2", "Boss2", ""}, {"boss3door", "boss3door", ""},
        {"boss3monster", "boss3monster", ""}, {"Boss4_fireman", "Boss4_fireman", ""}, {"Boss_ship", "Boss_ship", ""},
        {"boss_xueguai", "boss_xueguai", ""}, {"boss_xueqiu", "boss_xueqiu", "renxingguai_fu"}, {"chicken", "chicken", ""},
        {"hong1", "hong1", ""}, {"humanoid1", "humanoid1", "renxiangguai_mao"}, {"humanoid1", "humanoid1", "renxingguai_fu"},
        {"humanoid1", "humanoid1", "renxingguai_langyabang"}, {"humanoid1", "humanoid2", "renxingguai_fu"},
        {"humanoid1", "humanoid3", "renxingguai_langyabang"}, {"monster11", "monster11", "paxingguai01"},
        {"monster11", "monster11", "paxingguai02"}, {"monster19", "monster19", ""}, {"monster2", "monster2", ""},
        {"monster2_1", "monster2_1", ""}, {"monster2_3", "monster2_3", ""}, {"monster3", "monster3", ""},
        {"monster3", "monster4", ""}, {"monster3", "monster5", ""}, {"monster3", "monster6", ""}, {"monster3", "monster7", ""},
        {"monster3", "monster8", ""}, {"monster3", "monster9", ""}, {"warlock", "warlock", "fs1"}, {"warlock", "warlock", "fs2"},
        {"warlock1", "warlock1", ""}, {"warlock2", "warlock2", ""},
    };
    std::vector<Case> cases;
    // Each row takes the same three name lists, so adding a name to one of them demands it of
    // every monster skeleton in the table.
    for (const Files& f : monsters) cases.push_back({f.json, f.atlas, f.skin, monsterAnimations, monsterBones, monsterEvents});
    cases.push_back({"cannon", "cannon", "", {"idle", "Attack"}, {"moveBone", "firePosition"}, {}});
    for (const char* skin : {"faxing01", "faxing02", "faxing03", "faxing04", "faxing05"})
        cases.push_back({"person", "person", skin, {"idle", "attack", "violent"}, {"faceMask"}, {}});
    cases.push_back({"game_logo", "game_logo", "", {"logo"}, {}, {}});
    cases.push_back({"panel_lose", "panel_lose", "", {"animation"}, {}, {}});
    cases.push_back({"panel_win", "panel_win", "", {"animation"}, {}, {}});
    cases.push_back({"panel_win_story", "panel_win_story", "", {"star_1", "star_2", "star_3"}, {}, {}});

    for (const Case& c : cases) {
        const PlaceholderSkeleton* s = byName(list, c.json);
        ASSERT_TRUE(s) << c.json;
        // The atlas must be one the list gives to this skeleton. Without this check the atlas text
        // would be asked for under a name the skeleton doesn't own.
        ASSERT_NE(std::find(s->atlases.begin(), s->atlases.end(), c.atlas), s->atlases.end()) << c.atlas;
        Loaded l = load(*s, c.atlas);
        ASSERT_TRUE(l.data) << c.json;
        // An empty skin string has the terminator as its first character, so the check is skipped
        // for rows without a skin.
        if (*c.skin) {
            EXPECT_TRUE(l.data->findSkin(c.skin)) << c.json << " skin " << c.skin;
        }
        for (const std::string& a : c.animations) EXPECT_TRUE(l.data->findAnimation(a)) << c.json << " animation " << a;
        // Bones are looked up by index, where a negative result means not found and 0 is a valid
        // bone.
        for (const std::string& b : c.bones) EXPECT_GE(l.data->findBoneIndex(b), 0) << c.json << " bone " << b;
        for (const std::string& e : c.events) EXPECT_TRUE(l.data->findEvent(e)) << c.json << " event " << e;
    }
}

// Having an event defined in the skeleton isn't enough: it must be keyed on the timeline of the
// animation during which it is expected. Each of these animations has to carry exactly one key,
// since a second one would fire the event twice in a single play.
TEST(PlaceholderSkeletons, BossEventsAreKeyedWhereTheBossesListen) {
    const std::vector<PlaceholderSkeleton> list = gameList();
    struct Case {
        const char* json;
        const char* animation;
        const char* event;
    } cases[] = {{"Boss2", "01_push_02", "fireMonster"},
                 {"boss_xueguai", "skill", "fireMonster"},
                 {"Boss4_fireman", "skill", "castFire"}};
    for (const Case& c : cases) {
        Loaded l = load(*byName(list, c.json), c.json);
        ASSERT_TRUE(l.data);
        const skel::Animation* a = l.data->findAnimation(c.animation);
        ASSERT_TRUE(a);
        ASSERT_EQ(a->events.size(), 1u) << c.json;
        EXPECT_EQ(a->events[0].data->name, c.event);
        // The key must lie strictly inside the animation. One at time 0 or at the very end would
        // fail here, even though it is on the timeline.
        EXPECT_GT(a->events[0].time, 0.0f);
        EXPECT_LT(a->events[0].time, a->duration);
    }
}

TEST(PlaceholderSkeletons, TheMuzzleFollowsTheCannonsAim) {
    const std::vector<PlaceholderSkeleton> list = gameList();
    Loaded l = load(*byName(list, "cannon"), "cannon");
    ASSERT_TRUE(l.data);
    skel::Skeleton skeleton(l.data.get());
    skel::Bone* gun = skeleton.findBone("moveBone");
    skel::Bone* muzzle = skeleton.findBone("firePosition");
    // This sets the bone's local rotation. The world values read below are stale until
    // updateWorldTransform has run, so the order matters.
    gun->rotation = 30.0f;
    skeleton.updateWorldTransform();
    // 90 - 30 = 60 holds only while the bones above the gun add no rotation of their own, so this
    // also pins the parent chain as unturned.
    EXPECT_NEAR(90.0f - gun->worldRotation, 60.0f, 1e-4);
    // The muzzle sits 70 units along the gun. Turned by 30 degrees, that is 70 * cos 30 = 60.6
    // across and 70 * sin 30 = 35 up, which is where the plain 35 in the next check comes from.
    EXPECT_NEAR(muzzle->worldX, gun->worldX + 70.0f * std::cos(30.0f * 3.14159265f / 180.0f), 1e-3);
    EXPECT_NEAR(muzzle->worldY, gun->worldY + 35.0f, 1e-3);
    // The placeholder animations never key the aim.
    for (const auto& a : l.data->animations) a->apply(skeleton, a->duration / 2);
    EXPECT_FLOAT_EQ(gun->rotation, 30.0f);
}

TEST(PlaceholderSkeletons, WritesFilesTheEngineReads) {
    std::vector<PlaceholderSkeleton> list;
    std::string error;
    // The smallest useful list: one skeleton with two atlases, so that one JSON file has to go
    // with two atlas files, each with an image.
    ASSERT_TRUE(readPlaceholderList(R"({"skeletons": [{"name": "hero", "atlases": ["hero", "hero2"],
        "skins": ["faxing01"], "animations": ["idle"]}]})", &list, &error)) << error;
    // The output goes to the build tree, leaving the sources untouched. The result of mkdir is
    // ignored because the folder may remain from an earlier run; if it is really absent,
    // writePlaceholders fails just below.
    const std::string folder = std::string(E2D_BINARY_DIR) + "/skeleton_writer_test";
    mkdir(folder.c_str(), 0755);
    ASSERT_TRUE(writePlaceholders(list, folder, &error)) << error;
    for (const char* atlas : {"hero", "hero2"}) {
        // The atlas is parsed under its full path, because the page's path is then opened directly
        // as an image file. The helper load() passes a bare name, which is enough there as it
        // opens no image.
        std::unique_ptr<skel::Atlas> a = skel::Atlas::parse(readFile(folder + "/" + atlas + ".atlas"), folder + "/" + atlas + ".atlas");
        ASSERT_TRUE(a);
        e2d::Image* image = new e2d::Image();
        ASSERT_TRUE(image->initWithImageFile(a->getPages()[0].path));
        // The page size stated in the atlas text must match the image on disk, since region
        // coordinates are given in pixels of that page.
        EXPECT_EQ(image->getWidth(), a->getPages()[0].width);
        EXPECT_EQ(image->getHeight(), a->getPages()[0].height);
        image->release();
    }
    // No atlas is given here, so this shows that the JSON can be read on its own, without any
    // regions to look up.
    skel::SkeletonJson json(nullptr);
    EXPECT_TRUE(json.readSkeletonData(readFile(folder + "/hero.json"), "hero.json")) << json.getError();
    // Unwritable folders are reported.
    EXPECT_FALSE(writePlaceholders(list, folder + "/missing/deeper", &error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos);
}

TEST(PlaceholderSkeletons, EachAtlasOfASkeletonDrawsAFigureOfItsOwn)
{
    const std::vector<PlaceholderSkeleton> list = gameList();
    const PlaceholderSkeleton* monsters = byName(list, "monster3");
    ASSERT_TRUE(monsters);
    ASSERT_GE(monsters->atlases.size(), 2u);
    std::vector<std::vector<uint8_t>> seen;
    for (const std::string& atlas : monsters->atlases) {
        // The picture and the atlas text come from separate functions, so their sizes are compared
        // below to catch the two layouts drifting apart.
        const Picture picture = atlasPicture(*monsters, atlas);
        std::unique_ptr<skel::Atlas> parsed = skel::Atlas::parse(atlasText(*monsters, atlas), atlas + ".atlas");
        ASSERT_TRUE(parsed) << atlas;
        EXPECT_EQ(parsed->getPages()[0].width, picture.width) << atlas;
        EXPECT_EQ(parsed->getPages()[0].height, picture.height) << atlas;
        int opaque = 0, clear = 0;
        // Starting at 3 and stepping by 4 visits just the alpha byte of each RGBA pixel.
        // Half-transparent edge pixels, from 1 to 200, count as neither opaque nor clear.
        for (size_t i = 3; i < picture.rgba.size(); i += 4) {
            opaque += picture.rgba[i] > 200 ? 1 : 0;
            clear += picture.rgba[i] == 0 ? 1 : 0;
        }
        EXPECT_GT(opaque, 0) << atlas << " draws a figure";
        EXPECT_GT(clear, 0) << atlas << ": a figure has a silhouette, not a filled card";
        // Whole pixel buffers are compared against each earlier atlas, so one differing byte or a
        // different size is enough to pass.
        for (const auto& other : seen)
            EXPECT_NE(other, picture.rgba) << atlas << " looks like another monster";
        // Added only after the comparison, as otherwise the picture would be compared with itself
        // and fail.
        seen.push_back(picture.rgba);
    }
}

// The result ribbons: a won battle's carries gold stars, a lost one's none, so that the defeat
// panel never reads like a win.
TEST(PlaceholderSkeletons, OnlyTheWinRibbonsCarryGoldStars)
{
    const std::vector<PlaceholderSkeleton> list = gameList();
    const struct {
        const char* name;
        bool gold;
    } cases[] = {{"panel_win", true}, {"panel_win_story", true}, {"panel_lose", false}};
    for (const auto& c : cases) {
        const PlaceholderSkeleton* ribbon = byName(list, c.name);
        ASSERT_TRUE(ribbon) << c.name;
        const Picture picture = atlasPicture(*ribbon, ribbon->atlases.front());
        int gold = 0;
        for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
            const uint8_t r = picture.rgba[i], g = picture.rgba[i + 1], b = picture.rgba[i + 2];
            // Gold is opaque with high red and green but low blue. A pixel of 255, 200, 60 counts;
            // white fails on its blue of 255, and a pure red fails on its green of 0. A change of
            // the star colour must stay within these limits, or the win ribbons stop counting.
            gold += picture.rgba[i + 3] > 200 && r > 220 && g > 170 && b < 110 ? 1 : 0;
        }
        // The two limits are uneven on purpose: a win needs more than 200 gold pixels, so a few
        // stray ones don't pass for stars, while a loss allows not even one.
        if (c.gold) {
            EXPECT_GT(gold, 200) << c.name;
        } else {
            EXPECT_EQ(gold, 0) << c.name;
        }
    }
}

// The loading screen's logo is its ribbon: the game's name is written on the band.
TEST(PlaceholderSkeletons, TheLogoRibbonCarriesItsWordsOnItsBand)
{
    const std::vector<PlaceholderSkeleton> list = gameList();
    const PlaceholderSkeleton* logo = byName(list, "game_logo");
    ASSERT_TRUE(logo);
    ASSERT_FALSE(logo->figures.front().caption.empty());
    // The copy differs from the listed logo only in its first figure's caption, so any difference
    // between the two pictures comes from the words.
    PlaceholderSkeleton blank = *logo;
    blank.figures.front().caption.clear();
    const Picture written = atlasPicture(*logo, logo->atlases.front());
    const Picture plain = atlasPicture(blank, blank.atlases.front());
    // The loop below indexes both pictures with the same offset, so a size mismatch has to end the
    // test here.
    ASSERT_EQ(written.rgba.size(), plain.rgba.size());
    // The words' light fill, and the band's rows they lie in (the picture's rows run top down).
    int light = 0, above = 0, differ = 0;
    for (size_t i = 0; i + 3 < written.rgba.size(); i += 4) {
        const uint8_t* p = &written.rgba[i];
        // Byte offset to pixel to row: in a picture 100 pixels wide, byte 1200 is pixel 300, which
        // lies in row 3.
        const int row = static_cast<int>(i / 4) / written.width;
        differ += std::memcmp(p, &plain.rgba[i], 4) != 0 ? 1 : 0;
        // The blue window of 151 to 209 keeps this cream apart from its neighbours: star gold has
        // less blue, and pure white has more.
        if (p[3] > 200 && p[0] > 240 && p[1] > 225 && p[2] > 150 && p[2] < 210) {
            ++light;
            // The top 40 percent of the picture belongs to the stars. With a height of 100, a
            // light pixel in rows 0 to 39 counts as misplaced.
            above += row < written.height * 0.4f ? 1 : 0;
        }
    }
    EXPECT_GT(light, 100);
    EXPECT_EQ(above, 0) << "the words stay off the stars";
    // More pixels must change than are light, so the caption has to alter the picture beyond its
    // light fill.
    EXPECT_GT(differ, light);
}

namespace {

// The lowest point and the bounds of every drawn part of a posed skeleton.
struct Extent {
    // The bounds start inside out, so the first corner sets all four sides. If nothing is drawn
    // they stay that way and the width comes out negative, which fails the width checks.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

// Reads world vertices, so the skeleton needs updateWorldTransform after its last pose change;
// otherwise the bounds describe the earlier pose.
Extent extentOf(const skel::Skeleton& skeleton)
{
    Extent e;
    for (const skel::Slot* slot : skeleton.drawOrder) {
        // Skips empty slots, which have no vertices to ask for, and the slot for skin items, so
        // that a hat or other marking doesn't enlarge the measured body.
        if (!slot->attachment || slot->data->name == "mark")
            continue;
        // Four corners as x, y pairs, hence eight floats and a step of two.
        float v[8];
        slot->attachment->computeWorldVertices(*slot->bone, v);
        for (int i = 0; i < 8; i += 2) {
            e.left = std::min(e.left, v[i]), e.right = std::max(e.right, v[i]);
            e.bottom = std::min(e.bottom, v[i + 1]), e.top = std::max(e.top, v[i + 1]);
        }
    }
    return e;
}

// Poses from a clean start. The reset has to come first, since a value the animation doesn't key
// would otherwise linger from the previous pose, and the world transform has to come last, since
// it is computed from the local values. A fraction of 0 is the start of the animation and 1 its
// end.
void pose(skel::Skeleton& skeleton, const skel::Animation& animation, float fraction)
{
    skeleton.setToSetupPose();
    animation.apply(skeleton, animation.duration * fraction);
    skeleton.updateWorldTransform();
}

} // namespace

TEST(PlaceholderSkeletons, EachCreatureIsDrawnInThePartsOfItsBody)
{
    const std::vector<PlaceholderSkeleton> list = gameList();
    struct Case {
        const char* json;
        const char* atlas;
        std::vector<std::string> parts;
    };
    // These names are looked up one by one, so the test proves that the parts exist but not the
    // order in which they are drawn.
    const std::vector<std::string> biped = {"legBack", "legFront", "armBack", "torso", "head", "weapon", "armFront"};
    const Case cases[] = {
        {"humanoid1", "humanoid2", biped},
        {"monster2", "monster2", biped},
        {"Boss2", "Boss2", biped},
        {"monster3", "monster3", {"legBack", "legFront", "armBack", "torso", "head", "armFront"}},
        {"monster3", "monster4", {"wingBack", "legBack", "legFront", "torso", "head", "wingFront"}},
        {"monster3", "monster8", biped},
        {"warlock", "warlock", {"legBack", "legFront", "armBack", "torso", "head", "weapon", "armFront"}},
        {"monster11", "monster11", {"legBack", "legMid", "legFront", "torso", "head"}},
        {"monster19", "monster19", {"wingBack", "tail", "legBack", "torso", "legFront", "head", "wingFront"}},
        {"chicken", "chicken", {"legBack", "legFront", "torso", "wingFront", "head"}},
        {"airforce1", "airforce1", {"wingBack", "tail", "cargo", "torso", "wingFront", "propeller"}},
        {"Boss_ship", "Boss_ship", {"mast", "sail", "hull"}},
        {"person", "person", {"legBack", "legFront", "armBack", "torso", "head", "armFront"}},
    };
    for (const Case& c : cases) {
        const PlaceholderSkeleton* s = byName(list, c.json);
        ASSERT_TRUE(s) << c.json;
        Loaded l = load(*s, c.atlas);
        ASSERT_TRUE(l.data) << c.json;
        const Picture picture = atlasPicture(*s, c.atlas);
        for (const std::string& part : c.parts) {
            const int slot = l.data->findSlotIndex(part);
            ASSERT_GE(slot, 0) << c.atlas << " has no " << part;
            // Follows the slot to its bone through the stored index. Part, slot, bone and atlas
            // region all share one name, and the lookups here rely on that.
            EXPECT_EQ(l.data->bones[size_t(l.data->slots[size_t(slot)].bone)].name, part) << c.atlas;
            const skel::AtlasRegion* region = l.atlas->findRegion(part);
            ASSERT_TRUE(region) << c.atlas << " " << part;
            // Counts opaque pixels within the part's own rectangle of the page. The pixel at x, y
            // starts at byte (y * width + x) * 4, and adding 3 reaches its alpha.
            int opaque = 0;
            for (int y = region->y; y < region->y + region->height; ++y)
                for (int x = region->x; x < region->x + region->width; ++x)
                    opaque += picture.rgba[(size_t(y) * size_t(picture.width) + size_t(x)) * 4 + 3] > 200 ? 1 : 0;
            // More than a tenth of the rectangle must be filled: a part of 40 by 50 pixels needs
            // over 200 opaque ones. Thin shapes therefore pass, while a nearly empty region
            // doesn't.
            EXPECT_GT(opaque, region->width * region->height / 10) << c.atlas << " draws its " << part;
        }
        // Standing on its feet: the figure rests on the origin and fills its width.
        skel::Skeleton skeleton(l.data.get());
        // The new skeleton is measured without any animation, but its world transforms still have
        // to be computed before the bounds are taken.
        skeleton.updateWorldTransform();
        const Extent e = extentOf(skeleton);
        // The plane is left out of the ground check, having no legs to stand on, but it still has
        // to meet the width limits.
        if (std::string(c.json) != "airforce1") {
            // The tolerance grows with the figure: at a listed height of 100, the lowest corner
            // may lie up to 6 units above or below the origin.
            EXPECT_NEAR(e.bottom, 0.0f, s->height * 0.06f) << c.atlas;
        }
        // For a listed width of 100, the drawn figure must measure between 60 and 130 units
        // across.
        EXPECT_GT(e.right - e.left, s->width * 0.6f) << c.atlas;
        EXPECT_LT(e.right - e.left, s->width * 1.3f) << c.atlas;
    }
}

// A skin shows what it names on the part that wears or holds it: hair on the hero's head, a
// weapon in place of the walker's own, a load under the plane, a hat, markings on a back.
TEST(PlaceholderSkeletons, EachSkinShowsItsItemOnThePartItGoesWith)
{
    const std::vector<PlaceholderSkeleton> list = gameList();
    struct Case {
        const char* json;
        const char* slot; // the slot that shows the skin's item, on the bone of that part
        const char* bone;
    };
    // Slot and bone differ where an item is laid over a part: "mark" rides on the head, torso or
    // front arm. Where the item takes a part's place, as with "weapon" and "cargo", the slot and
    // bone names agree.
    const Case cases[] = {
        {"person", "mark", "head"},
        {"humanoid1", "weapon", "weapon"},
        {"airforceHX", "cargo", "cargo"},
        {"warlock", "mark", "head"},
        {"monster11", "mark", "torso"},
        {"boss_xueqiu", "mark", "armFront"},
    };
    for (const Case& c : cases) {
        const PlaceholderSkeleton* s = byName(list, c.json);
        ASSERT_TRUE(s) << c.json;
        ASSERT_GE(s->skins.size(), 1u) << c.json;
        Loaded l = load(*s, s->atlases.front());
        ASSERT_TRUE(l.data) << c.json;
        const Picture picture = atlasPicture(*s, s->atlases.front());
        std::vector<std::vector<uint8_t>> items;
        for (const PlaceholderSkin& skin : s->skins) {
            EXPECT_FALSE(skin.look.empty()) << c.json << " " << skin.name << " shows no item";
            // Each skin gets a new skeleton, so an attachment shown by the previous skin can't
            // carry over and hide a skin that sets nothing.
            skel::Skeleton skeleton(l.data.get());
            ASSERT_TRUE(skeleton.setSkin(skin.name)) << skin.name;
            const skel::Slot* slot = skeleton.findSlot(c.slot);
            ASSERT_TRUE(slot && slot->attachment) << c.json << " " << skin.name << " shows nothing in " << c.slot;
            // The slot keeps its name while its attachment points to the region "mark_" plus the
            // skin's name. The region lookup below builds the same name, so the writer's naming
            // must stay in step with both.
            EXPECT_EQ(slot->attachment->path, "mark_" + skin.name);
            EXPECT_EQ(slot->bone->data->name, c.bone) << skin.name;
            // Without the skin the slot shows the part's own picture, or nothing.
            skel::Skeleton plain(l.data.get());
            const skel::Slot* bare = plain.findSlot(c.slot);
            EXPECT_TRUE(!bare->attachment || bare->attachment->path != "mark_" + skin.name);
            const skel::AtlasRegion* region = l.atlas->findRegion("mark_" + skin.name);
            ASSERT_TRUE(region) << skin.name;
            // Collects the region's pixels, transparent ones included, so that the item can be
            // compared with those of the skeleton's earlier skins. Regions of different sizes
            // count as different items.
            std::vector<uint8_t> pixels;
            int opaque = 0;
            for (int y = region->y; y < region->y + region->height; ++y)
                for (int x = region->x; x < region->x + region->width; ++x) {
                    const uint8_t* p = &picture.rgba[(size_t(y) * size_t(picture.width) + size_t(x)) * 4];
                    pixels.insert(pixels.end(), p, p + 4);
                    opaque += p[3] > 200 ? 1 : 0;
                }
            EXPECT_GT(opaque, 30) << c.json << " " << skin.name << " draws its item";
            for (const std::vector<uint8_t>& other : items)
                EXPECT_NE(other, pixels) << c.json << ": " << skin.name << " looks like another skin";
            items.push_back(pixels);
        }
    }
}

TEST(PlaceholderSkeletons, TheFaceMaskSitsUprightOnTheHerosStillFace)
{
    const std::vector<PlaceholderSkeleton> list = gameList();
    Loaded l = load(*byName(list, "person"), "person");
    ASSERT_TRUE(l.data);
    skel::Skeleton skeleton(l.data.get());
    for (const auto& animation : l.data->animations) {
        // The start and the middle are sampled, so a head that is still at rest but nods during
        // the animation would be noticed.
        for (float fraction : {0.0f, 0.5f}) {
            pose(skeleton, *animation, fraction);
            const skel::Bone* mask = skeleton.findBone("faceMask");
            // The game turns the mask by 90 degrees less the bone's direction.
            EXPECT_NEAR(mask->worldRotation, 90.0f, 1e-3f) << animation->name;
            const skel::Slot* head = skeleton.findSlot("head");
            float v[8];
            head->attachment->computeWorldVertices(*head->bone, v);
            // Corners used as a box: v[0] and v[4] are the left and right x, v[1] and v[3] the
            // bottom and top y. This works because the head is upright; on a strongly tilted head
            // these four values would no longer bound it.
            EXPECT_GT(mask->worldX, v[0]) << animation->name;
            EXPECT_LT(mask->worldX, v[4]) << animation->name;
            EXPECT_GT(mask->worldY, v[1]) << animation->name;
            EXPECT_LT(mask->worldY, v[3]) << animation->name;
        }
    }
}

TEST(PlaceholderSkeletons, AWalkSwingsLegsAndArmsInOppositePhaseAndAnAttackStrikesAtItsEvent)
{
    const std::vector<PlaceholderSkeleton> list = gameList();
    for (const char* json : {"humanoid1", "monster2", "Boss2"}) {
        Loaded l = load(*byName(list, json), json);
        ASSERT_TRUE(l.data);
        skel::Skeleton skeleton(l.data.get());
        const skel::Animation* move = l.data->findAnimation("move");
        ASSERT_TRUE(move);
        // Reads whatever the latest pose() left behind, so each value must be fetched before the
        // skeleton is posed again. That is why the leg angles and the wind-up are stored.
        auto rotation = [&](const char* bone) { return skeleton.findBone(bone)->worldRotation; };
        float frontLeg[2], backLeg[2];
        for (int half = 0; half < 2; ++half) {
            // A quarter and three quarters of the way through are the two opposite ends of the
            // swing.
            pose(skeleton, *move, half ? 0.75f : 0.25f);
            frontLeg[half] = rotation("legFront");
            backLeg[half] = rotation("legBack");
            // Legs swing apart; each arm swings against the leg on its side.
            EXPECT_GT(std::abs(frontLeg[half] - backLeg[half]), 30.0f) << json;
            // Both angles are taken relative to the torso, so a leaning body doesn't matter. A leg
            // at 20 and an arm at -15 degrees give -300, and the negative product means they are
            // on opposite sides.
            EXPECT_LT((frontLeg[half] - rotation("torso")) * (rotation("armFront") - rotation("torso")), 0.0f) << json;
        }
        // The same sign trick across time: 20 degrees in one half and -20 in the other give -400,
        // while a leg that stays on one side gives a positive product.
        EXPECT_LT(frontLeg[0] * frontLeg[1], 0.0f) << json << ": a leg swings to both sides in one step";
        // The body bobs: its torso rises between the steps.
        pose(skeleton, *move, 0.0f);
        const float low = skeleton.findBone("head")->worldY;
        pose(skeleton, *move, 0.25f);
        EXPECT_GT(skeleton.findBone("head")->worldY, low) << json;

        // An attack winds the front arm back, and it comes down by the boss's event.
        const skel::Animation* attack = l.data->findAnimation("01_push_02");
        ASSERT_TRUE(attack);
        // Must hold before events[0] is read below.
        ASSERT_EQ(attack->events.size(), 1u);
        pose(skeleton, *attack, 0.375f);
        const float windUp = rotation("armFront");
        // pose() takes a fraction, so the event's time is divided by the duration and multiplied
        // back inside. An event at 0.6 of a 1.2 second attack is posed at 0.5.
        pose(skeleton, *attack, attack->events[0].time / attack->duration);
        EXPECT_GT(std::abs(rotation("armFront") - windUp), 120.0f) << json;
        pose(skeleton, *attack, 1.0f);
        EXPECT_NEAR(rotation("armFront"), 0.0f, 1e-3f) << json << " ends at rest";
    }
}

TEST(PlaceholderSkeletons, ADeathLaysTheFigureDownAndEveryAnimationSetsEveryMovingPart)
{
    const std::vector<PlaceholderSkeleton> list = gameList();
    for (const PlaceholderSkeleton& s : list) {
        Loaded l = load(s, s.atlases.front());
        ASSERT_TRUE(l.data) << s.name;
        skel::Skeleton skeleton(l.data.get());
        // Skeletons without a "dead" animation skip this check, and so do those whose name starts
        // with "airforce", the first eight characters being compared.
        if (const skel::Animation* dead = l.data->findAnimation("dead");
            dead && s.name.compare(0, 8, "airforce") != 0) {
            pose(skeleton, *dead, 0.0f);
            const Extent standing = extentOf(skeleton);
            pose(skeleton, *dead, 1.0f);
            // Only the top edge is compared: a figure reaching 100 units at the start must end
            // below 70.
            EXPECT_LT(extentOf(skeleton).top, standing.top * 0.7f) << s.name << " lies down when dead";
        }
        // Whatever played before, an animation's pose is its own: nothing is left over.
        skel::Skeleton fresh(l.data.get());
        // Runs through each ordered pair of animations, an animation followed by itself included,
        // because what is left over depends on which one played first.
        for (const auto& before : l.data->animations) {
            for (const auto& after : l.data->animations) {
                for (float fraction : {0.0f, 0.3f}) {
                    // The reset happens before the first animation only. The second is applied
                    // straight on top of it, as when the game switches animations, so a part it
                    // fails to key keeps the first one's value.
                    pose(skeleton, *before, 0.6f);
                    after->apply(skeleton, after->duration * fraction);
                    // The reference: the same animation at the same moment, but reached from the
                    // setup pose.
                    pose(fresh, *after, fraction);
                    for (size_t b = 0; b < skeleton.bones.size(); ++b) {
                        const skel::Bone& x = *skeleton.bones[b];
                        const skel::Bone& y = *fresh.bones[b];
                        // Local values are compared, which is why no world transform is needed
                        // after the second animation. Rotations are compared as plain numbers, so
                        // 360 and 0 degrees would count as different.
                        const bool same = std::abs(x.rotation - y.rotation) < 1e-3f && std::abs(x.x - y.x) < 1e-3f &&
                            std::abs(x.y - y.y) < 1e-3f && std::abs(x.scaleX - y.scaleX) < 1e-4f &&
                            std::abs(x.scaleY - y.scaleY) < 1e-4f;
                        EXPECT_TRUE(same) << s.name << ": " << after->name << " after " << before->name << " leaves "
                                          << x.data->name << " posed";
                        // One unkeyed part would fail again for many other pairs, so the whole
                        // test ends at the first mismatch.
                        if (!same)
                            return;
                    }
                }
            }
        }
    }
}

TEST(PlaceholderSkeletons, RefusesMalformedLists) {
    struct Case {
        const char* json;
        // A fragment of the expected message, so the row fails if the list is refused for some
        // other reason. The row with the bone "root" names it once and is still told "named
        // twice", because the skeleton already has that bone; "head" is likewise taken by a part
        // of the figure.
        const char* reason;
    } cases[] = {
        {"[]", "not an object"},
        {"{}", "\"skeletons\" is not an array"},
        {R"({"skeletons": [{"atlases": ["a"]}]})", "no name"},
        {R"({"skeletons": [{"name": "../up", "atlases": ["a"]}]})", "not a plain name"},
        {R"({"skeletons": [{"name": "a"}]})", "no atlas"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"]}, {"name": "a", "atlases": ["b"]}]})", "listed twice"},
        {R"({"skeletons": [{"name": "a", "atlases": ["x"]}, {"name": "b", "atlases": ["x"]}]})",
            "atlas x is listed twice"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "include": ["monster"]}]})", "no shared group"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "bones": ["root"]}]})", "named twice"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "bones": [{"name": "b", "parent": "c"}]}]})",
            "not an earlier bone"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "skins": ["default"]}]})", "\"default\""},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "size": [0, 5]}]})", "[width, height]"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "animations": [{"name": "x", "duration": 0}]}]})",
            "in range"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "figures": [{"kind": "teapot"}]}]})",
            "none of the creatures"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a", "b", "c"], "figures": [{"kind": "hero"}, {"kind": "chick"}]}]})",
            "one for each atlas"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "figures": [{"kind": "hero", "colour": "blue"}]}]})",
            "\"colour\""},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "animations": [{"name": "x", "motion": "dance"}]}]})",
            "animation x: \"motion\" is none of the motions"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a", "b"], "figures": [{"kind": "hero"}, {"kind": "crawler"}]}]})",
            "cannot share one skeleton"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "bones": ["head"]}]})", "head is named twice"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "skins": [{"name": "s", "look": "cape"}]}]})",
            "skin s: \"look\" is none of the items"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "skins": [{"name": "s", "colour": "red"}]}]})",
            "skin s: \"colour\""},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "skins": [{"look": "hair"}]}]})", "neither a name"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "skinsOn": "tail", "skins": ["s"]}]})",
            "\"skinsOn\" names no part"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "figures": [{"kind": "hero", "caption": "x"}]}]})",
            "only a ribbon carries"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "figures": [{"kind": "ribbon", "caption": 5}]}]})",
            "\"caption\" is not a text"},
        {R"({"skeletons": [{"name": "a", "atlases": ["a"], "figures": [{"kind": "ribbon", "caption": ""}]}]})",
            "\"caption\" is not a text"},
    };
    for (const Case& c : cases) {
        std::vector<PlaceholderSkeleton> list;
        std::string error;
        EXPECT_FALSE(readPlaceholderList(c.json, &list, &error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << "\n" << error;
    }
}

TEST(PlaceholderSkeletons, FuzzedListsFailCleanlyOrWriteReadableSkeletons) {
    const std::string good = readFile(kListPath);
    ASSERT_FALSE(good.empty());
    // The fixed seed repeats the same lists on each run, so a failure can be reproduced. Changing
    // the number or order of the random calls below changes every list that follows.
    std::mt19937 random(1215u);
    // Mostly JSON punctuation and digits, to damage structure and numbers. The array also holds a
    // terminating zero, which the "- 1" below keeps from being picked.
    const char alphabet[] = "{}[]\":,0123456789.-e abnul/";
    int accepted = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string s = good;
        // The limit is drawn again before each edit: the first always happens, a second follows in
        // two of three cases, and a third in one of three after that. A fourth can't, as the limit
        // is at most 3.
        for (int e = 0; e < 1 + int(random() % 3); ++e) {
            // The size must not reach 0 here, as it is the divisor. Three edits remove at most 18
            // characters, far fewer than the game's list has.
            const size_t at = random() % s.size();
            // Half the edits replace one character, and the others erase 1 to 6. Erasing near the
            // end is fine, as std::string stops at the end of the text.
            if (random() % 2) s[at] = alphabet[random() % (sizeof alphabet - 1)];
            else s.erase(at, 1 + random() % 6);
        }
        std::vector<PlaceholderSkeleton> list;
        std::string error;
        if (!readPlaceholderList(s, &list, &error)) {
            // A refused list must come with a reason, whatever the damage was.
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++accepted;
        // At most 40 of the 2000 rounds, 0, 50 and so on up to 1950, are read back, and only if
        // their list was accepted.
        if (i % 50 != 0) continue;  // reading back is the slow part
        for (const PlaceholderSkeleton& p : list) {
            // Indexing the first atlas relies on the reader refusing a skeleton without one, which
            // RefusesMalformedLists checks.
            std::unique_ptr<skel::Atlas> atlas = skel::Atlas::parse(atlasText(p, p.atlases[0]), "a.atlas");
            ASSERT_TRUE(atlas) << p.name;
            skel::SkeletonJson json(atlas.get());
            EXPECT_TRUE(json.readSkeletonData(skeletonJson(p), p.name)) << p.name << ": " << json.getError();
        }
    }
    // Guards against a run in which each damaged list is refused, which would leave the reading
    // back above without any work.
    EXPECT_GT(accepted, 0);
}

namespace {
// A suite of its own, since gtest doesn't let tests with different fixture classes share a suite
// name.
class PlaceholderDrawing : public e2dtest::GLTest {};
}  // namespace

// From the written files through the engine's file access and texture cache to pixels.
TEST_F(PlaceholderDrawing, AWrittenCannonLoadsPlaysAndDraws) {
    std::vector<PlaceholderSkeleton> list = gameList();
    const PlaceholderSkeleton* cannon = byName(list, "cannon");
    ASSERT_TRUE(cannon);
    const std::string folder = std::string(E2D_BINARY_DIR) + "/skeleton_writer_drawing";
    mkdir(folder.c_str(), 0755);
    std::string error;
    // A list of one, copied from the game's, so that just the cannon's files are written.
    ASSERT_TRUE(writePlaceholders({*cannon}, folder, &error)) << error;

    skel::SkeletonAnimation* node =
        skel::SkeletonAnimation::createWithFile(folder + "/cannon.json", folder + "/cannon.atlas", 1.0f);
    ASSERT_TRUE(node);
    // Paired with the release at the end, so the node stays alive through the update and drawing
    // in between.
    node->retain();
    ASSERT_TRUE(node->setAnimation(0, "idle", false));
    ASSERT_TRUE(node->findBone("moveBone"));
    // Moves the animation on by half a second, so what is drawn has passed through playback and
    // not just loading.
    node->update(0.5f);

    e2d::Renderer renderer;
    renderer.initGLView();
    // Opaque black is the background that the outside pixel is compared with at the end.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    node->setScale(0.01f);  // 80 x 60 points into clip space (identity projection)
    // The node is visited before render runs, and the framebuffer is read only after both; in
    // another order there would be nothing to see.
    node->visit(&renderer, e2d::Mat4::IDENTITY, 0);
    renderer.render();
    const e2dtest::PixelBuffer pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    // At a scale of 0.01, the 64 pixels span 200 points, or about 3 points each. Row 40 then lies
    // some 27 points above the origin, within the figure, and row 10 some 67 below it, where
    // nothing stands.
    const e2dtest::RGBA body = pixels.at(32, 40), outside = pixels.at(32, 10);
    EXPECT_GT(int(body.r) + body.g + body.b, 100);
    EXPECT_TRUE(e2dtest::pixelNear(outside, e2dtest::RGBA{0, 0, 0, 255}));
    node->release();
}
