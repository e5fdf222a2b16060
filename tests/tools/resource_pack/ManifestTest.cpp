// The pack descriptions: what they expand to, what they refuse, and corrupt texts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Manifest.h"

namespace {

// Tests pack::parseManifest from three sides: what valid text expands to, which texts it refuses,
// and how it behaves on randomly damaged input. Each test hands it a JSON text, a label for that
// text, a Manifest to fill and an error string, then looks at the returned bool and at one or both
// of the last two. kGood serves two tests: the first checks its exact expansion, and the last uses
// it as the base for damage. An entry added or renamed here therefore has to be matched in the
// first test's counts, indexes and expected list.
const char* const kGood = R"({
  "images": [{"name": "a.png", "size": [40, 20], "shape": "round", "colour": "#102030"},
             {"name": "f_%d.png", "from": 2, "to": 4, "size": [8, 8]}],
  "sheets": [{"name": "s.plist", "texture": "s.png",
              "frames": [{"name": "s_%d.png", "from": 0, "to": 1, "size": [16, 16]}]}],
  "fonts": [{"name": "font_a.fnt", "size": 20, "characters": "0123456789"}],
  "sounds": [{"name": "t_%d.wav", "from": 1, "to": 2, "seconds": 0.1, "frequencies": [440, 880]}],
  "copies": ["x.csv"], "encrypted": ["y.csv"], "comment": "anything"
})";

// Indexes into the expanded lists depend on earlier entries, so the counts are checked with ASSERT
// before anything is indexed: a short list then stops the test instead of reading past its end.
TEST(PackManifest, ExpandsNumberedNamesAndListsEveryOutput)
{
    pack::Manifest m;
    std::string error;
    ASSERT_TRUE(pack::parseManifest(kGood, "good.json", m, error)) << error;
    // Both ends of a range count: a.png gives one picture and f_%d.png from 2 to 4 gives three, so
    // f_4.png sits at index 3.
    ASSERT_EQ(m.images.size(), 4u);
    EXPECT_EQ(m.images[0].shape, pack::Shape::Round);
    EXPECT_TRUE(m.images[0].hasColour);
    // The colour is read as hex pairs in red, green, blue order, so the middle pair of #102030 is
    // green, 0x20.
    EXPECT_EQ(m.images[0].colour.g, 0x20);
    EXPECT_EQ(m.images[3].name, "f_4.png");
    EXPECT_FALSE(m.images[3].hasColour);
    // A name without a number belongs to no family, which is shown by an empty string.
    EXPECT_EQ(m.images[0].family, "");
    ASSERT_EQ(m.sheets.size(), 1u);
    EXPECT_EQ(m.sheets[0].frames[1].name, "s_1.png");
    // The order matters as well as the names: images, sheets, fonts, sounds, copies, then
    // encrypted files. A sheet yields its plist and its texture, and a font yields its .fnt plus a
    // .png of the same stem. The frames s_0.png and s_1.png are absent because they are parts of
    // s.png, not outputs of their own.
    const std::vector<std::string> expected = {"a.png",   "f_2.png",     "f_3.png",    "f_4.png", "s.plist",
                                               "s.png",   "font_a.fnt",  "font_a.png", "t_1.wav", "t_2.wav",
                                               "x.csv",   "y.csv"};
    EXPECT_EQ(m.outputNames(), expected);
}

// Covers the two ways a numbered entry can dress its pictures: one value shared by the whole
// range, or a list with one value for each picture.
TEST(PackManifest, GivesEachNumberedPictureItsLookCaptionAndPlace)
{
    pack::Manifest m;
    std::string error;
    ASSERT_TRUE(pack::parseManifest(R"({"images": [
        {"name": "b_%d.png", "from": 3, "to": 5, "size": [8, 8], "look": "button", "caption": "第%d关"},
        {"name": "m_%d.png", "from": 1, "to": 2, "size": [8, 8], "looks": ["map-ice", "map-grass"], "captions": ["冰", "草"]}],
        "sounds": [{"name": "s.wav", "seconds": 1, "frequencies": [440], "voice": "coin"}]})",
        "looks.json", m, error))
        << error;
    ASSERT_EQ(m.images.size(), 5u);
    // A %d in the caption takes the picture's own number, so the first picture of the range 3 to 5
    // reads 3, not 0 or 1.
    EXPECT_EQ(m.images[0].caption, "第3关");
    EXPECT_EQ(m.images[2].caption, "第5关");
    // number is the one written in the name, while step counts from zero within the entry: b_5.png
    // is the third of three, so it has number 5, step 2 and steps 3.
    EXPECT_EQ(m.images[2].number, 5);
    EXPECT_EQ(m.images[2].step, 2);
    EXPECT_EQ(m.images[2].steps, 3);
    EXPECT_EQ(m.images[1].look, "button");
    // List values are matched by position, not by number: m_1.png follows the three b pictures at
    // index 3 and takes the first look, and m_2.png takes the second look and caption.
    EXPECT_EQ(m.images[3].look, "map-ice");
    EXPECT_EQ(m.images[4].look, "map-grass");
    EXPECT_EQ(m.images[4].caption, "草");
    // The pictures of a numbered entry are one family, which the game steps through by number.
    EXPECT_EQ(m.images[2].family, "b_%d.png");
    EXPECT_EQ(m.images[4].family, "m_%d.png");
    ASSERT_EQ(m.sounds.size(), 1u);
    EXPECT_EQ(m.sounds[0].voice, "coin");
}

// Each case pairs a bad text with a fragment its error must contain, so a text refused for some
// other reason still fails the test. A new rule in the parser can be covered by adding one row.
TEST(PackManifest, RefusesBrokenEntriesAndLeavesTheManifestAsItWas)
{
    struct Case {
        const char* json;
        // Only a part of the message, so the wording around it may change without touching the
        // table.
        const char* mentions;
    } cases[] = {
        {"[1, 2]", "must be a JSON object"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [0, 4]}]}", "size out of range"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4]}]}", "\"size\""},
        {"{\"images\": [{\"name\": \"../a.png\", \"size\": [4, 4]}]}", "unsafe file name"},
        {"{\"images\": [{\"name\": \"/etc/a.png\", \"size\": [4, 4]}]}", "unsafe file name"},
        {"{\"images\": [{\"name\": \"a.gif\", \"size\": [4, 4]}]}", "not a .png"},
        {"{\"images\": [{\"name\": \"a_%d.png\", \"size\": [4, 4]}]}", "needs integer"},
        {"{\"images\": [{\"name\": \"a_%d.png\", \"from\": 0, \"to\": 5000, \"size\": [4, 4]}]}", "out of range"},
        {"{\"images\": [{\"name\": \"a_%s.png\", \"size\": [4, 4]}]}", "only %d"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4, 4], \"colour\": \"red\"}]}", "\"colour\""},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4, 4], \"shape\": \"star\"}]}", "\"shape\""},
        {"{\"sheets\": [{\"name\": \"s.plist\", \"texture\": \"s.png\", \"frames\": []}]}", "at least one frame"},
        {"{\"sheets\": [{\"name\": \"s.plist\", \"texture\": \"s.png\", \"frames\": [{\"name\": \"a.png\", \"size\": "
         "[2, 2]}, "
         "{\"name\": \"a.png\", \"size\": [2, 2]}]}]}",
            "appears twice"},
        {"{\"fonts\": [{\"name\": \"f.fnt\", \"size\": 2, \"characters\": \"1\"}]}", "pixel size"},
        {"{\"sounds\": [{\"name\": \"a.mp3\", \"seconds\": 0, \"frequencies\": [440]}]}", "\"seconds\""},
        {"{\"sounds\": [{\"name\": \"a.mp3\", \"seconds\": 1, \"frequencies\": [5]}]}", "20 to 10000"},
        {"{\"sounds\": [{\"name\": \"a.flac\", \"seconds\": 1, \"frequencies\": [440]}]}", "not a .mp3"},
        {"{\"copies\": [\"../secret\"]}", "safe file names"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4, 4], \"look\": \"sparkly\"}]}", "none of the looks"},
        {"{\"images\": [{\"name\": \"a.jpeg\", \"size\": [4, 4], \"look\": \"picture\"}]}", "what it \"shows\""},
        {"{\"images\": [{\"name\": \"a.jpeg\", \"size\": [4, 4], \"look\": \"picture\", \"shows\": {\"map\": "
         "\"m.jpg\", \"monster\": \"w\", \"hazard\": \"lava\"}}]}",
            "grass, boat, ice"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4, 4], \"look\": \"gold\", \"shows\": {}}]}",
            "only a \"picture\""},
        {"{\"images\": [{\"name\": \"a_%d.png\", \"from\": 1, \"to\": 2, \"size\": [4, 4], \"looks\": [\"gold\"]}]}",
            "one look for each of the 2"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4, 4], \"look\": \"gold\", \"looks\": [\"gold\"]}]}",
            "not both"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4, 4], \"caption\": \"\"}]}", "\"caption\" must be a text"},
        {"{\"images\": [{\"name\": \"a_%d.png\", \"from\": 1, \"to\": 3, \"size\": [4, 4], \"captions\": [\"x\", 2, "
         "\"y\"]}]}",
            "\"captions\"[1]"},
        {"{\"sounds\": [{\"name\": \"a.mp3\", \"seconds\": 1, \"frequencies\": [440], \"voice\": \"song\"}]}",
            "none of the voices"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4, 4], \"caption\": \"x\", \"captionTable\": \"t.csv\"}]}",
            "\"captionTable\" or a caption"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4, 4], \"captionTable\": \"../t.csv\"}]}",
            "must name a .csv table"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"picture\": [\"b.png\"]}]}",
            "\"picture\" must be"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"picture\": [\"b.png\", \"../c.png\"]}]}",
            "unsafe name"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"allowedOverlaps\": [{\"nodes\": "
         "[\"a\", \"b\"]}]}]}",
            "says why"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"allowedOverlaps\": [{\"nodes\": "
         "[\"a\", \"b\", \"c\"], \"why\": \"w\"}]}]}",
            "one or two nodes"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"allowedOverlaps\": {}}]}",
            "must be a list"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"layoutUnchecked\": \"\"}]}",
            "says why the scene's layout is not checked"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"drawnOver\": []}]}",
            "must list the scenes it is drawn over"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"drawnOver\": [\"hud.json\"]}]}",
            "names .sbi scenes"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"drawnOver\": [\"../hud.sbi\"]}]}",
            "names .sbi scenes"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"shows\": [\"b.sbi\"]}]}",
            "names the node it shows scenes"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"shows\": {\"in\": \"area\", "
         "\"scenes\": []}}]}",
            "names the node it shows scenes"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"shows\": {\"in\": \"area\", "
         "\"scenes\": [\"b.json\"]}}]}",
            "\"shows\" names .sbi scenes"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"covers\": \"b.sbi\"}]}",
            "\"covers\" must list the scenes it is drawn over"},
        {"{\"scenes\": [{\"name\": \"a.sbi\", \"description\": \"a.json\", \"covers\": [\"b.png\"]}]}",
            "\"covers\" names .sbi scenes"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4, 4], \"plain\": \"\"}]}",
            "why the picture is one flat colour"},
        {"{\"images\": [{\"name\": \"a.png\", \"size\": [4, 4], \"plain\": true}]}",
            "why the picture is one flat colour"},
        {"{\"pictures\": []}", "unknown section"},
        {"{\"images\": [", "not JSON"},
    };
    for (const Case& c : cases) {
        pack::Manifest m;
        std::string error;
        // The manifest starts with one valid picture, so that anything a refused text leaves
        // behind, or wipes out, shows up in the output names below.
        ASSERT_TRUE(pack::parseManifest(R"({"images": [{"name": "keep.png", "size": [2, 2]}]})", "base", m, error));
        EXPECT_FALSE(pack::parseManifest(c.json, "bad.json", m, error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
        // rfind with position 0 can match only at the very start, so the message must begin with
        // the label of the text that failed.
        EXPECT_EQ(error.rfind("bad.json", 0), 0u) << error;
        // Several cases hold a valid part before the broken one, such as the first a.png frame of
        // the duplicate case, so entries must not reach the manifest before the whole text has
        // passed.
        EXPECT_EQ(m.outputNames(), std::vector<std::string>{"keep.png"}) << c.json;
    }
}

TEST(PackManifest, CorruptDescriptionsFailCleanly)
{
    // The fixed seed and the plain remainders give the same texts on every run, so a failure can
    // be repeated. The library's distributions could differ between implementations.
    std::mt19937 random(20261215);
    const std::string base = kGood;
    for (int i = 0; i < 3000; ++i) {
        // Damage starts afresh from the good text each round, so a text carries at most four edits
        // and stays close enough to valid to get past the first syntax checks at times.
        std::string text = base;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
            // Any byte value may be written, including zero and bytes that are not valid UTF-8.
            case 0: text[at] = static_cast<char>(random() % 256); break;
            // erase stops at the end of the string, so a count reaching past it is harmless.
            case 1: text.erase(at, 1 + random() % 8); break;
            // The literal holds exactly 12 characters, those that steer JSON structure, numbering
            // and numbers. The divisor must change with it, or new characters are never picked.
            default: text.insert(at, 1, "{}[],:\"%d0-9"[random() % 12]); break;
            }
            // The size is the divisor when the next position is drawn, so it must not be zero.
            // Four edits remove at most 32 characters, so this matters only if the base text
            // becomes very short.
            if (text.empty()) text = "{";
        }
        pack::Manifest m;
        std::string error;
        // Damaged text can still be valid, for instance when only a letter of a name changes, so
        // both results are accepted and each has its own conditions.
        if (pack::parseManifest(text, "fuzz", m, error)) {
            for (const std::string& name : m.outputNames()) EXPECT_TRUE(pack::isSafeName(name)) << name;
            for (const pack::ImageSpec& image : m.images) {
                // One inserted 9 can turn the width 40 into 940, which is in range, but two can
                // make it 9940, which must be refused, not stored.
                EXPECT_GE(image.width, 1);
                EXPECT_LE(image.width, 4096);
            }
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
