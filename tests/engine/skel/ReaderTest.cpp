// Skeleton and atlas files: what they give, what they refuse, and corrupt input.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "SkelFixtures.h"
#include "skel/AnimationState.h"
#include "skel/Skeleton.h"

using namespace skel;

namespace {

// Changes the first match and leaves later ones alone, so a pattern has to be long enough to hit
// the intended place in the rig. A pattern that isn't found fails the test with that pattern as
// the message and returns the text unchanged. ASSERT_NE can't be used here because it returns
// void.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(SkeletonReader, ReadsBonesSlotsSkinsEventsAndAnimations) {
    std::unique_ptr<Atlas> atlas = Atlas::parse(skeltest::kRigAtlas, "/res/rig.atlas");
    ASSERT_TRUE(atlas);
    SkeletonJson json(atlas.get());
    // Scale multiplies distances and leaves angles alone: the arm's x of 10 becomes 20, its length
    // 5 becomes 10 and the fist's width 1 becomes 2, while its rotation stays 90.
    json.setScale(2.0f);
    std::unique_ptr<SkeletonData> data = json.readSkeletonData(skeltest::kRig, "rig.json");
    ASSERT_TRUE(data) << json.getError();

    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are stored as indexes into bones, so the hand, third in the file, points at the arm
    // in position 1.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].x, 20.0f);  // scaled
    EXPECT_FLOAT_EQ(data->bones[1].length, 10.0f);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 90.0f);  // angles are not scaled
    ASSERT_EQ(data->slots.size(), 2u);
    EXPECT_EQ(data->slots[1].attachmentName, "fist");
    // The file's colour is ff8000ff in RRGGBBAA order, so green is hex 80, which is 128 of 255.
    EXPECT_FLOAT_EQ(data->slots[1].color.g, 128.0f / 255.0f);

    ASSERT_TRUE(data->defaultSkin);
    // A skin is looked up by slot index and attachment name together; slot 1 is the hand.
    const RegionAttachment* fist = data->defaultSkin->getAttachment(1, "fist");
    ASSERT_TRUE(fist);
    EXPECT_FLOAT_EQ(fist->width, 2.0f);
    ASSERT_TRUE(fist->region);
    EXPECT_EQ(fist->region->name, "fist");
    // The red skin reuses the name "fist" but gives "fist_red" as its region. Finding it on page 1
    // proves that the region key wins over the attachment's name, as the default fist lies on page
    // 0.
    const RegionAttachment* red = data->findSkin("red")->getAttachment(1, "fist");
    ASSERT_TRUE(red && red->region);
    EXPECT_EQ(red->region->page, 1);

    const EventData* fire = data->findEvent("fireMonster");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->intValue, 3);
    EXPECT_FLOAT_EQ(fire->floatValue, 1.5f);
    EXPECT_EQ(fire->stringValue, "boom");

    // Durations: the last key, or the declared one; both "dead" and "Dead" exist.
    struct Case {
        const char* name;
        float duration;
    } cases[] = {{"walk", 1.0f}, {"Attack", 1.0f}, {"spin", 1.0f}, {"dead", 0.5f}, {"Dead", 2.0f}};
    // The first three have keys ending at 1 second. The last two have no keys, so their length can
    // come from nowhere but the declared duration.
    for (const Case& c : cases) {
        const Animation* a = data->findAnimation(c.name);
        ASSERT_TRUE(a) << c.name;
        EXPECT_FLOAT_EQ(a->duration, c.duration) << c.name;
    }
    const Animation* walk = data->findAnimation("walk");
    ASSERT_EQ(walk->events.size(), 3u);
    EXPECT_EQ(walk->events[2].intValue, 7);  // the key's own value
    EXPECT_EQ(walk->events[2].stringValue, "boom");  // the declared one
    EXPECT_EQ(data->findAnimation("attack"), nullptr);  // names are exact
}

TEST(SkeletonReader, RefusesMalformedFilesWithAReason) {
    const std::string rig = skeltest::kRig;
    struct Case {
        std::string json;
        const char* reason;
    } cases[] = {
        {"", "not JSON"},
        {"[1, 2]", "not an object"},
        {"{\"bones\": []}", "\"bones\" is not a non-empty array"},
        {replaced(rig, "\"parent\": \"arm\"", "\"parent\": \"leg\""), "parent \"leg\" is not an earlier bone"},
        {replaced(rig, "{\"name\": \"hand\", \"parent\": \"arm\"", "{\"name\": \"arm\", \"parent\": \"root\""), "named twice"},
        {replaced(rig, "\"rotation\": 90", "\"rotation\": \"90\""), "\"rotation\" is not a number"},
        {replaced(rig, "\"rotation\": 90", "\"rotation\": 1e300"), "outside"},
        {replaced(rig, "\"bone\": \"hand\"", "\"bone\": \"foot\""), "no bone \"foot\""},
        {replaced(rig, "\"ff8000ff\"", "\"ff8000\""), "RRGGBBAA"},
        {replaced(rig, "\"ff8000ff\"", "\"ff8000fg\""), "RRGGBBAA"},
        {replaced(rig, "\"red\": {\"hand\"", "\"red\": {\"leg\""), "no slot \"leg\""},
        {replaced(rig, "\"width\": 4", "\"width\": -4"), "\"width\" is outside"},
        {replaced(rig, "\"region\": \"fist_red\"", "\"region\": \"fist_blue\""), "no region \"fist_blue\""},
        {replaced(rig, "\"int\": 3", "\"int\": 3.5"), "not a 32-bit integer"},
        {replaced(rig, "{\"time\": 0.5, \"angle\": 90}", "{\"time\": 1.5, \"angle\": 90}"), "key times go backwards"},
        {replaced(rig, "{\"time\": 0, \"angle\": 0}", "{\"time\": -1, \"angle\": 0}"), "\"time\" is outside"},
        {replaced(rig, "\"curve\": \"stepped\"", "\"curve\": \"bezier\""), "not linear or stepped"},
        {replaced(rig, "\"rotate\": [", "\"shear\": ["), "unknown timeline \"shear\""},
        {replaced(rig, "{\"arm\": {\"rotate\"", "{\"leg\": {\"rotate\""), "no such bone"},
        {replaced(rig, "\"name\": \"run\"", "\"name\": \"walk\""), "no event \"walk\" is declared"},
        {replaced(rig, "\"name\": null", "\"name\": 5"), "not a string or null"},
        {replaced(rig, "\"dead\": {\"duration\": 0.5}", "\"dead\": []"), "is not an object"},
    };
    std::unique_ptr<Atlas> atlas = Atlas::parse(skeltest::kRigAtlas, "rig.atlas");
    ASSERT_TRUE(atlas);
    for (const Case& c : cases) {
        // A new reader for each case keeps an earlier case's error from matching the reason wanted
        // now.
        SkeletonJson json(atlas.get());
        EXPECT_EQ(json.readSkeletonData(c.json, "bad.json"), nullptr) << c.reason;
        EXPECT_NE(json.getError().find(c.reason), std::string::npos) << "wanted: " << c.reason << "\ngot: " << json.getError();
    }
    SkeletonJson json(nullptr);
    // The rig itself is good here, and the error has to name the scale. A zero scale would
    // collapse the skeleton's distances to nothing.
    json.setScale(0.0f);
    EXPECT_EQ(json.readSkeletonData(skeltest::kRig, "rig.json"), nullptr);
    EXPECT_NE(json.getError().find("scale"), std::string::npos);
}

TEST(AtlasReader, RegionsAndTheirTextureCoordinates) {
    std::unique_ptr<Atlas> atlas = Atlas::parse(skeltest::kRigAtlas, "/res/monsters/rig.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    // Page names in the file are relative to the folder of the path given to parse, which is
    // joined in front of them.
    EXPECT_EQ(atlas->getPages()[0].path, "/res/monsters/rig.png");
    EXPECT_EQ(atlas->getPages()[1].path, "/res/monsters/rig2.png");
    const AtlasRegion* open = atlas->findRegion("open");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->page, 0);
    // Coordinates are pixels over page size. The region starts at x 48 and is 16 wide on a 64x32
    // page: 48/64 = 0.75, 64/64 = 1, and downwards 0/32 = 0 and 16/32 = 0.5.
    EXPECT_FLOAT_EQ(open->u, 0.75f);
    EXPECT_FLOAT_EQ(open->u2, 1.0f);
    EXPECT_FLOAT_EQ(open->v, 0.0f);
    EXPECT_FLOAT_EQ(open->v2, 0.5f);
    EXPECT_EQ(atlas->findRegion("fist_red")->page, 1);
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
    // Without a loader nothing loads.
    EXPECT_FALSE(atlas->loadTextures(nullptr));
}

TEST(AtlasReader, RefusesMalformedLines) {
    const char* cases[] = {
        "",                                                  // no page
        "region a 0 0 1 1\n",                                // region before page
        "page a.png 0 16\n",                                 // empty page
        "page a.png 16\n",                                   // missing height
        "page a.png 16 99999\n",                             // absurd size
        "page a.png 16 16\nregion a 0 0 17 1\n",             // outside the page
        "page a.png 16 16\nregion a 8 8 8 9\n",              // outside the page
        "page a.png 16 16\nregion a -1 0 1 1\n",             // negative
        "page a.png 16 16\nregion a 0 0 0 1\n",              // empty region
        "page a.png 16 16\nregion a 0 0 1x 1\n",             // not a number
        "page a.png 16 16\nregion a 0 0 1 1\nregion a 1 1 1 1\n",  // named twice
        "page a.png 16 16\nsprite a 0 0 1 1\n",              // unknown line
    };
    for (const char* text : cases) EXPECT_EQ(Atlas::parse(text, "bad.atlas"), nullptr) << text;
    // The accepted counterpart: comments, blank lines and carriage returns are skipped, and a
    // region may reach the page's edge exactly (0 + 16 = 16), where the 17 above is refused.
    EXPECT_TRUE(Atlas::parse("# c\n\npage a.png 16 16\r\nregion a 0 0 16 16\r\n", "ok.atlas"));
}

// Seeded mutations of good files: each read either fails cleanly or gives data that poses and plays.
TEST(SkeletonReader, FuzzedFilesFailCleanlyOrPlay) {
    // The standard fixes this generator's sequence for a given seed, and plain remainders are used
    // instead of library distributions, which may differ between platforms. A failing round
    // therefore comes back on the next run.
    std::mt19937 random(20261215u);
    const std::string rig = skeltest::kRig;
    const std::string atlasText = skeltest::kRigAtlas;
    // Mostly JSON punctuation, digits and letters of its literals, so edits often leave text that
    // gets past the first parsing step. The array's last element is the terminator, hence the "-
    // 1" where it is indexed.
    const char alphabet[] = "{}[]\":,0123456789.-e \nabcnulltrue";
    auto mutate = [&](std::string s) {
        const int edits = 1 + int(random() % 4);
        // The emptiness check matters because erasing can use up the string, and the remainder by
        // its size would then divide by zero.
        for (int e = 0; e < edits && !s.empty(); ++e) {
            const size_t at = random() % s.size();
            switch (random() % 3) {
                case 0: s[at] = alphabet[random() % (sizeof alphabet - 1)]; break;
                // Erases one to eight characters; near the end of the string erase stops at the
                // end by itself.
                case 1: s.erase(at, 1 + random() % 8); break;
                default: s.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]); break;
            }
        }
        return s;
    };
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        // One round in four also damages the atlas. When that makes parse return null, the reader
        // gets a null atlas and has to cope with it. Declared before the data, the atlas is
        // destroyed after it, so the attachments' region pointers don't outlive their target.
        std::unique_ptr<Atlas> atlas = Atlas::parse(i % 4 == 0 ? mutate(atlasText) : atlasText, "fuzz.atlas");
        SkeletonJson json(atlas.get());
        std::unique_ptr<SkeletonData> data = json.readSkeletonData(mutate(rig), "fuzz.json");
        if (!data) {
            EXPECT_FALSE(json.getError().empty());
            continue;
        }
        ++accepted;
        Skeleton skeleton(data.get());
        AnimationState state(data.get());
        for (const auto& animation : data->animations) {
            // The animations follow each other on one track and one skeleton, so each starts from
            // what the one before left behind. Odd rounds loop and even ones play once.
            state.setAnimation(0, animation.get(), (i & 1) != 0);
            state.update(0.37f);
            state.apply(skeleton);
            // World transforms come last, as they are worked out from the local pose that apply
            // has just written.
            skeleton.updateWorldTransform();
        }
        if (!data->skins.empty()) skeleton.setSkin(data->skins.back()->name);
    }
    // Without this, a reader that refused everything would pass and the playing part would go
    // untested.
    EXPECT_GT(accepted, 0);
}
