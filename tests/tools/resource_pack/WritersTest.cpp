// The pack's writers, each read back by the engine's own readers (or the sound library).
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Looks.h"
#include "Pack.h"
#include "Sounds.h"
#include "Writers.h"
#include "base/ResourcesDecode.h"
#include "base/Value.h"
#include "platform/FileUtils.h"
#include "renderer/Image.h"

namespace {

// Each test gets an empty folder of its own and two painters, one for the generic sans-serif face
// and one for the captions' face. A test writes through path(), then reads back raw bytes with
// text() or pixels with decode(); buildFails() runs a whole build on the same folder instead of a
// single writer.
class PackWriters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps runs side by side out of each other's files, and the test's name
        // does the same for tests within one process.
        m_dir = std::filesystem::temp_directory_path() /
                ("packwriters-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a run that was killed could hold old
        // output. Removing a path that does not exist is no error.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_painter = pack::TextPainter::open("sans-serif");
        // A fatal failure in SetUp makes gtest skip the test's body, so the tests may dereference
        // both painters without checking them.
        ASSERT_NE(m_painter, nullptr);
        m_words = pack::TextPainter::open(pack::kCaptionFont);
        ASSERT_NE(m_words, nullptr);
    }
    // This runs after a failed test too, so its output is gone by the time the failure is read.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    // Builds the described pack from this folder into out/, which must fail: what it said.
    std::string buildFails(const char* description)
    {
        pack::Manifest manifest;
        std::string error;
        // A description that does not parse is a mistake in the test itself, so it is reported
        // with the parser's own message before the build is tried.
        EXPECT_TRUE(pack::parseManifest(description, "t.json", manifest, error)) << error;
        std::filesystem::create_directories(m_dir / "out");
        // Gtest allows one capture of stderr at a time, so this must be paired with the
        // GetCapturedStderr below, with no return between them. The checks are EXPECTs also
        // because ASSERT cannot be used in a function that returns a value.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(pack::buildPack(manifest, m_dir.string(), m_dir.string(), path("out"), "key", "sans-serif"));
        return testing::internal::GetCapturedStderr();
    }
    std::string text(const std::string& name) const
    {
        // Binary mode keeps the bytes as written, since the same call serves pictures, scenes and
        // font lists. A file that cannot be opened reads as an empty string.
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool decode(const std::string& name, e2d::Image& image) const
    {
        // The string only carries raw bytes here. Its size is passed along because an encoded
        // picture holds zero bytes that would end a C string.
        const std::string bytes = text(name);
        return image.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<ssize_t>(bytes.size()));
    }

    std::filesystem::path m_dir;
    std::unique_ptr<pack::TextPainter> m_painter;
    std::unique_ptr<pack::TextPainter> m_words; // the captions' face
};

// One spec is written again and again with a field or two changed, so a later step inherits all
// that the earlier ones set: the captioned button still has the red colour and the round shape.
TEST_F(PackWriters, ImagesShowTheirCaptionInTheirColourAndNeverTheirName)
{
    pack::ImageSpec spec;
    spec.name = "panel_label.png";
    spec.width = 160;
    spec.height = 60;
    spec.shape = pack::Shape::Round;
    spec.colour = {200, 40, 40, 255};
    spec.hasColour = true;
    ASSERT_TRUE(pack::writeImage(spec, *m_words, path(spec.name)));
    e2d::Image plain;
    ASSERT_TRUE(decode(spec.name, plain));
    ASSERT_EQ(plain.getWidth(), 160);
    ASSERT_EQ(plain.getHeight(), 60);
    // Gives the first of a pixel's four bytes, so it suits only pictures decoded as RGBA. In the
    // 160 wide picture, (80, 30) lies at (30 * 160 + 80) * 4 = 19520.
    auto at = [](const e2d::Image& image, int x, int y) {
        return image.getData() +
            (static_cast<size_t>(y) * static_cast<size_t>(image.getWidth()) + static_cast<size_t>(x)) * 4;
    };
    const unsigned char* middle = at(plain, 80, 30);
    EXPECT_GT(middle[0], 120); // the red of the description, shaded
    // The described green is 40; the bound of 90 leaves room for shading but not for a grey or
    // white fill.
    EXPECT_LT(middle[1], 90);
    EXPECT_EQ(at(plain, 0, 0)[3], 0) << "a rounded corner is see-through";

    // The same picture under another name: the name is drawn nowhere.
    spec.name = "another_name_entirely.png";
    ASSERT_TRUE(pack::writeImage(spec, *m_words, path(spec.name)));
    e2d::Image renamed;
    ASSERT_TRUE(decode(spec.name, renamed));
    // All 38400 decoded bytes are compared, so even a faint trace of the name would show.
    EXPECT_EQ(std::memcmp(plain.getData(), renamed.getData(), 160 * 60 * 4), 0);

    // A caption lights letters across the middle.
    spec.name = "captioned.png";
    spec.look = "button";
    spec.caption = "开始";
    ASSERT_TRUE(pack::writeImage(spec, *m_words, path(spec.name)));
    e2d::Image captioned;
    ASSERT_TRUE(decode(spec.name, captioned));
    // Green tells the letters from the ground: the fill's green is 40, so a value above 200 points
    // to white. The window is 120 by 40 pixels, and more than 150 of its 4800 must be lit.
    int lit = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 20; x < 140; ++x)
            lit += at(captioned, x, y)[1] > 200 ? 1 : 0;
    EXPECT_GT(lit, 150) << "the caption is drawn in white";

    // From here the name ends in .jpg and the caption is gone; the reader has to recognise the
    // file as a picture of the same width.
    spec.name = "backdrop.jpg";
    spec.look = "map-grass";
    spec.caption.clear();
    ASSERT_TRUE(pack::writeImage(spec, *m_words, path(spec.name)));
    e2d::Image jpeg;
    ASSERT_TRUE(decode(spec.name, jpeg));
    EXPECT_EQ(jpeg.getWidth(), 160);
}

// Every picture the pack describes keeps its transparency as written: a PNG clear where its
// drawing is clear, a JPEG (which holds none) its entry's colour there, never black.
TEST_F(PackWriters, EveryPictureOfThePackIsWrittenWithItsTransparency)
{
    pack::Manifest manifest;
    std::string error;
    ASSERT_TRUE(pack::loadDescriptions(std::string(E2D_SOURCE_DIR) + "/assets/pack", manifest, error)) << error;
    // These count pictures that have at least one clear pixel, not all the pictures written.
    int clearJpegs = 0, clearPngs = 0;
    for (const pack::ImageSpec& spec : manifest.images) {
        if (!spec.showsMap.empty())
            continue; // a level's still picture draws its map across the whole of it
        SCOPED_TRACE(spec.name);
        // The canvas in memory is the reference: the file is compared with it only at pixels whose
        // drawn alpha is 0.
        const pack::Canvas drawn = pack::drawImage(spec, *m_words);
        // Dropping the folders puts every file straight into the test's folder, while the kept
        // extension still tells JPEG from PNG. Should a name come up twice, the later file
        // replaces one that has already been checked.
        const std::string name =
            std::to_string(clearJpegs + clearPngs) + "-" + std::filesystem::path(spec.name).filename().string();
        ASSERT_TRUE(pack::writeImage(spec, *m_words, path(name)));
        e2d::Image written;
        ASSERT_TRUE(decode(name, written));
        ASSERT_EQ(written.getWidth(), drawn.width());
        const bool jpeg = pack::isJpeg(spec.name);
        const pack::Rgba backdrop = pack::jpegBackdrop(spec);
        int clear = 0, wrong = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const uint8_t* d = drawn.pixels().data() + (static_cast<size_t>(y) * drawn.width() + x) * 4;
                if (d[3] != 0)
                    continue;
                ++clear;
                // The decoded picture may hold four bytes a pixel or three, and the step through
                // its data must follow. With the wrong step, w would point into some other pixel.
                const size_t channels = written.getRenderFormat() == e2d::Texture2D::PixelFormat::RGBA8888 ? 4 : 3;
                const unsigned char* w = written.getData() +
                    (static_cast<size_t>(y) * static_cast<size_t>(written.getWidth()) + x) * channels;
                if (jpeg) {
                    // JPEG is lossy and colours bleed in from drawn neighbours, hence the
                    // tolerance of 40 a channel. For a backdrop value of 200, a written 165 passes
                    // and 155 counts as wrong. One pixel can add up to three to the count.
                    const int under[3] = {backdrop.r, backdrop.g, backdrop.b};
                    for (int k = 0; k < 3; ++k)
                        wrong += std::abs(w[k] - under[k]) > 40 ? 1 : 0;
                } else {
                    // A PNG that lost its alpha channel is wrong at each clear pixel. Testing the
                    // channels first also keeps w[3] from being read where a pixel has only three
                    // bytes.
                    wrong += channels != 4 || w[3] != 0 ? 1 : 0;
                }
            }
        EXPECT_EQ(wrong, 0) << "of " << clear << " clear pixels";
        (jpeg ? clearJpegs : clearPngs) += clear > 0 ? 1 : 0;
    }
    // The default portrait is a JPEG drawn with clear parts: the check has something to hold.
    EXPECT_GT(clearJpegs, 0);
    // Without these lower bounds the test would also pass on a pack with no clear pixels, having
    // compared nothing.
    EXPECT_GT(clearPngs, 0);
}

// A coin, a diamond or a bolt written with its caption (the shop's 8000 and 100000) keeps the
// caption's words off the symbol: drawn with a blank caption, the symbol leaves the words' boxes
// clear.
TEST_F(PackWriters, ACaptionedSymbolKeepsItsWordsOffTheSymbol)
{
    pack::Manifest manifest;
    std::string error;
    ASSERT_TRUE(pack::loadDescriptions(std::string(E2D_SOURCE_DIR) + "/assets/pack", manifest, error)) << error;
    int checked = 0;
    for (const pack::ImageSpec& spec : manifest.images) {
        // Only symbols with a caption and a roughly square picture are held to this. At a height
        // of 100 a width of 130 is still checked, and a width of 140 is passed over.
        if ((spec.look != "gold" && spec.look != "diamond" && spec.look != "strength") || spec.caption.empty() ||
            spec.width > spec.height * 1.3f)
            continue;
        SCOPED_TRACE(spec.name);
        ++checked;
        // The words are located on the picture as drawn with its real caption; their boxes are
        // then laid over a second drawing that has the symbol alone.
        const pack::PictureWords words = pack::pictureWords(spec, pack::drawImage(spec, *m_words));
        ASSERT_FALSE(words.words.empty());
        pack::ImageSpec blank = spec;
        // A space rather than an empty string: the entry still counts as captioned, as in the
        // filter above, but the caption leaves no ink.
        blank.caption = " ";
        const pack::Canvas symbol = pack::drawImage(blank, *m_words);
        int under = 0;
        // A box may reach past the picture's edge, so each pixel is checked against the canvas
        // first. Where two boxes overlap a pixel counts twice, which does not matter when the
        // expected total is zero.
        for (const pack::WordBox& box : words.words)
            for (int y = box.y; y < box.y + box.h; ++y)
                for (int x = box.x; x < box.x + box.w; ++x)
                    if (x >= 0 && y >= 0 && x < symbol.width() && y < symbol.height() &&
                        symbol.pixels()[(static_cast<size_t>(y) * symbol.width() + x) * 4 + 3] != 0)
                        ++under;
        EXPECT_EQ(under, 0) << "pixels of the symbol under its words";
    }
    // Fails if the filter above stops matching the pack's entries, which would otherwise leave the
    // loop with nothing to check.
    EXPECT_GE(checked, 2) << "the shop's two gold packs";
}

// Covers both ways a row is found: by the picture's file name standing in it (task_a.png in row
// 1), or by the number a numbered picture was made from (mask_7.png, the rows starting with 7).
TEST_F(PackWriters, APictureCaptionedFromATableCarriesTheTextOfItsRow)
{
    {
        // The inner block closes the stream, so the table is on disk before the build reads it.
        // Its lines end in CRLF, which must not get into a field, and 7 has two rows with the same
        // text, which must still give mask_7 its name.
        std::ofstream table(path("tasks.csv"), std::ios::binary);
        table << "1,升级一次技能,2,task_a.png,0\r\n2,,3,task_c.png\r\n7,箭雨面具,1\r\n7,箭雨面具,2\r\n";
    }
    // task_b has no row and task_c's row no text: the build fails, naming them, and draws the rest.
    // A caption's %s takes the name of the row that the picture's number starts.
    const std::string said = buildFails(R"({"images": [
        {"name": "task_a.png", "look": "word", "captionTable": "tasks.csv", "size": [260, 40]},
        {"name": "task_b.png", "look": "word", "captionTable": "tasks.csv", "size": [260, 40]},
        {"name": "task_c.png", "look": "word", "captionTable": "tasks.csv", "size": [260, 40]},
        {"name": "same.png", "look": "word", "caption": "升级一次技能", "size": [260, 40]},
        {"name": "mask_%d.png", "from": 7, "to": 8, "look": "word", "caption": "获得%s", "captionTable": "tasks.csv",
         "size": [260, 40]},
        {"name": "same_mask.png", "look": "word", "caption": "获得箭雨面具", "size": [260, 40]}]})");
    EXPECT_NE(said.find("task_b.png: no row of tasks.csv names it"), std::string::npos) << said;
    EXPECT_NE(said.find("task_c.png"), std::string::npos) << said;
    // The range from 7 to 8 makes two pictures, and the table has no row that starts with 8.
    EXPECT_NE(said.find("mask_8.png: no row of tasks.csv names it"), std::string::npos) << said;
    // Equal look, size and caption give equal files, so matching bytes show that the caption came
    // from the row. task_a.png takes 升级一次技能 from row 1, and mask_7.png puts 箭雨面具 in place of %s.
    EXPECT_EQ(text("out/task_a.png"), text("out/same.png"));
    EXPECT_EQ(text("out/mask_7.png"), text("out/same_mask.png"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out" / "task_b.png"));
}

// The picture pair gives the name to look for in the description and the name to put there
// instead. The scene's number fills %d in both, so say_2.sbi shows say_2.png.
TEST_F(PackWriters, ScenesOfOneDescriptionEachShowTheirOwnPicture)
{
    {
        std::ofstream description(path("bubble.json"), std::ios::binary);
        description << R"({"root": {"class": "E2DSprite", "properties": [
            {"name": "displayFrame", "type": "SpriteFrame", "value": ["", "bubble.png"]}]}})";
    }
    const std::string said = buildFails(R"({"scenes": [
        {"name": "say_%d.sbi", "from": 1, "to": 2, "description": "bubble.json", "picture": ["bubble.png", "say_%d.png"]},
        {"name": "plain.sbi", "description": "bubble.json"},
        {"name": "odd.sbi", "description": "bubble.json", "picture": ["other.png", "odd.png"]}]})");
    // A pair whose first name is not in the description is an error, not a replacement that
    // quietly does nothing.
    EXPECT_NE(said.find("odd.sbi: bubble.json shows no picture \"other.png\""), std::string::npos) << said;
    for (const auto& [scene, picture] :
        {std::pair<const char*, const char*>{"say_1.sbi", "say_1.png"}, {"say_2.sbi", "say_2.png"}}) {
        // Picture names stand as plain text in a built scene, so the bytes can be searched without
        // loading it.
        const std::string bytes = text(std::string("out/") + scene);
        EXPECT_NE(bytes.find(picture), std::string::npos) << scene;
        // The described name must be gone, not merely joined by the new one.
        EXPECT_EQ(bytes.find("bubble.png"), std::string::npos) << scene;
    }
    // This scene shares the description but replaces nothing, so it also catches a replacement
    // that stuck to the shared description.
    EXPECT_NE(text("out/plain.sbi").find("bubble.png"), std::string::npos);
}

// Goes through the names the pack itself lists, so a newly added look is tested without a change
// here.
TEST_F(PackWriters, EveryLookDrawsAPictureOfItsOwn)
{
    std::vector<std::vector<unsigned char>> seen;
    for (const std::string& look : pack::lookNames()) {
        // The settings are the same for each look, so any difference between two canvases comes
        // from the look alone.
        pack::ImageSpec spec;
        spec.name = "look.png";
        spec.width = 96;
        spec.height = 96;
        spec.shape = pack::Shape::Circle;
        spec.colour = {60, 140, 200, 255};
        spec.hasColour = true;
        spec.look = look;
        spec.caption = "开始";
        spec.number = 7;
        const pack::Canvas canvas = pack::drawImage(spec, *m_words);
        int shown = 0;
        // Starting at 3 and stepping by 4 visits the alpha bytes only. The bound is 96 * 96 / 50 =
        // 184 pixels that are not wholly clear.
        for (size_t i = 3; i < canvas.pixels().size(); i += 4)
            shown += canvas.pixels()[i] > 0 ? 1 : 0;
        EXPECT_GT(shown, 96 * 96 / 50) << look << " draws next to nothing";
        // Equal means equal in every byte, so this catches a look that falls back to another's
        // drawing, not two that are merely alike.
        for (const auto& other : seen)
            EXPECT_NE(other, canvas.pixels()) << look << " looks like an earlier look";
        seen.push_back(canvas.pixels());
    }
}

// What a screen must not show: the bare shape an entry gets without a look or a caption, or a
// look that comes out in one colour. A dim, a dot and a clear holder are no placeholders.
TEST_F(PackWriters, APictureIsFlatWhenItIsABareShapeOrComesOutInOneColour)
{
    struct Case {
        const char* what;
        const char* look;
        const char* caption;
        int width, height;
        pack::Shape shape;
        pack::Rgba colour;
        bool flat;
    };
    // Colour alone does not decide: the slot's plate has the same grey as the bare shaded box but
    // is not flat. Nor does having a look, since the one-colour ring is flat. The page dot and the
    // clear holder show bare shapes that are let through.
    const Case cases[] = {
        {"a bare white plate", "", "", 120, 120, pack::Shape::Round, {255, 255, 255, 255}, true},
        {"a bare shaded box", "", "", 200, 100, pack::Shape::Rect, {48, 48, 48, 255}, true},
        {"a bare fill across the screen", "", "", 1136, 84, pack::Shape::Rect, {32, 48, 64, 255}, true},
        {"a bare plate with its caption", "", "空位", 120, 120, pack::Shape::Round, {90, 100, 120, 255}, false},
        {"a framed cell", "panel", "", 120, 120, pack::Shape::Round, {160, 184, 224, 255}, false},
        {"a slot's plate", "slot", "", 100, 100, pack::Shape::Circle, {48, 48, 48, 255}, false},
        {"a ring drawn in one colour", "ring", "", 48, 48, pack::Shape::Circle, {58, 138, 208, 255}, true},
        {"a dim", "overlay", "", 1136, 640, pack::Shape::Rect, {0, 0, 0, 160}, false},
        {"a page dot", "", "", 16, 16, pack::Shape::Circle, {96, 104, 120, 255}, false},
        {"a clear holder", "", "", 600, 300, pack::Shape::Rect, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        pack::ImageSpec spec;
        spec.name = "p.png";
        spec.look = c.look;
        spec.caption = c.caption;
        spec.width = c.width;
        spec.height = c.height;
        spec.shape = c.shape;
        spec.colour = c.colour;
        spec.hasColour = true;
        // The declaration and the family name must reach the record unchanged whether or not the
        // picture turns out flat, so both are set in every case.
        spec.plain = "kept";
        spec.family = "p_%d.png";
        // A new record for each case, because all of them write p.png and an old entry could
        // answer for a later one.
        pack::DrawnPictures drawn;
        ASSERT_TRUE(pack::writeImage(spec, *m_words, path("p.png"), &drawn)) << c.what;
        EXPECT_EQ(drawn["p.png"].flat, c.flat) << c.what;
        EXPECT_EQ(drawn["p.png"].plain, "kept") << c.what;
        EXPECT_EQ(drawn["p.png"].family, "p_%d.png") << c.what;
    }
}

// The build holds a scene's flat picture against it by scene, node and picture, and refuses a
// plain declaration on a picture that is drawn, so that the declarations stay true.
TEST_F(PackWriters, TheBuildRefusesAFlatPictureOnAScreenAndAPlainOneThatIsDrawn)
{
    {
        // Three sprites cover three cases: cell.png is flat and undeclared, tint.png is flat but
        // declared plain, and framed.png is declared plain but drawn. Their different x positions
        // let a message tell them apart.
        std::ofstream description(path("cells.json"), std::ios::binary);
        description << R"({"root": {"class": "E2DLayer", "properties": [
            {"name": "contentSize", "type": "Size", "value": [1136, 640, 0]}], "children": [
            {"class": "E2DSprite", "properties": [{"name": "position", "type": "Position", "value": [100, 200, 0]},
                {"name": "displayFrame", "type": "SpriteFrame", "value": ["", "cell.png"]}]},
            {"class": "E2DSprite", "properties": [{"name": "position", "type": "Position", "value": [300, 200, 0]},
                {"name": "displayFrame", "type": "SpriteFrame", "value": ["", "tint.png"]}]},
            {"class": "E2DSprite", "properties": [{"name": "position", "type": "Position", "value": [500, 200, 0]},
                {"name": "displayFrame", "type": "SpriteFrame", "value": ["", "framed.png"]}]}]}})";
    }
    const std::string said = buildFails(R"({
        "scenes": [{"name": "cells.sbi", "description": "cells.json"}],
        "images": [
            {"name": "cell.png", "size": [120, 120], "shape": "round", "colour": "#ffffff"},
            {"name": "tint.png", "size": [64, 64], "colour": "#ffffff", "plain": "a white plate the game tints"},
            {"name": "framed.png", "look": "panel", "size": [120, 120], "plain": "left over"}]})");
    // The message is matched word for word, with the node's class, its position in whole numbers
    // and the description's file, so rewording it in the build means changing it here.
    EXPECT_NE(said.find("pack: cells.sbi: the E2DSprite at (100, 200) shows cell.png, a picture of one flat colour "
                        "(cells.json)"),
        std::string::npos)
        << said;
    // A declared flat picture must pass without any mention, even though the build as a whole
    // fails.
    EXPECT_EQ(said.find("tint.png"), std::string::npos) << said;
    EXPECT_NE(said.find("pack: framed.png is declared plain (left over) but is drawn"), std::string::npos) << said;
}

// A still picture before a level is its level's battlefield as the battle paints it, with the
// monster of the atlas it names drawn as that atlas's figure and the hazard it names; a picture
// naming no battlefield or atlas of the pack fails the build, naming it.
TEST_F(PackWriters, AStillPictureShowsTheMapMonsterAndHazardItNames)
{
    // Draws a still picture in memory from a battlefield look, a monster kind and a hazard.
    // Caption and size stay the same, so two results differ only by the arguments; an empty hazard
    // serves as the case without one.
    const auto draw = [this](const char* map, const char* kind, const char* hazard) {
        pack::ImageSpec spec;
        spec.name = "page.jpeg";
        spec.width = 1136;
        spec.height = 852;
        spec.look = "picture";
        spec.mapLook = map;
        spec.monsterKind = kind;
        spec.monsterColour = {200, 60, 60, 255};
        spec.showsHazard = hazard;
        return pack::drawImage(spec, *m_words);
    };
    // The sky above the hero, left of the caption's plate: nothing but the map.
    const auto sky = [](const pack::Canvas& c) {
        // Samples every seventh pixel, 12 rows of 14. The grid must stay clear of the hero, the
        // monster and the caption, or the comparison with a bare battlefield would fail.
        std::vector<pack::Rgba> out;
        for (int y = 120; y < 200; y += 7)
            for (int x = 5; x < 100; x += 7)
                out.push_back(c.pixel(x, y));
        return out;
    };
    // The box the monster stands in, and the field's line under it.
    const auto field = [](const pack::Canvas& c) {
        // Samples every ninth pixel, 34 rows of 34, which is enough to notice a changed figure or
        // hazard without comparing whole canvases.
        std::vector<pack::Rgba> out;
        for (int y = 300; y < 600; y += 9)
            for (int x = 600; x < 900; x += 9)
                out.push_back(c.pixel(x, y));
        return out;
    };
    // Compares colour and leaves alpha out. The loop runs over the first list only, so both must
    // come from the same sampler and have equal length.
    const auto same = [](const std::vector<pack::Rgba>& a, const std::vector<pack::Rgba>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b)
                return false;
        return true;
    };
    for (const char* map : {"map-grass", "map-shore", "map-ice", "map-volcano"}) {
        SCOPED_TRACE(map);
        pack::ImageSpec battlefield;
        battlefield.name = "field.jpg";
        battlefield.width = 1136;
        battlefield.height = 852;
        battlefield.look = map;
        // The battlefield above has the same 1136 by 852 size, so its sample points fall on the
        // same places as those of the still picture.
        const pack::Canvas shown = draw(map, "wizard", "");
        EXPECT_TRUE(same(sky(shown), sky(pack::drawImage(battlefield, *m_words))));
        // Matching its own map would prove little if all the skies were alike, so the sky must
        // also differ from grass and volcano, except where that is the map being tested.
        for (const char* other : {"map-grass", "map-volcano"}) {
            if (std::string(other) != map) {
                EXPECT_FALSE(same(sky(shown), sky(draw(other, "wizard", "")))) << "over " << other;
            }
        }
    }
    // The atlas's figure, not another.
    EXPECT_FALSE(same(field(draw("map-ice", "wizard", "")), field(draw("map-ice", "plane", ""))));
    // Map and monster colour are equal on both sides, so only the kind of figure can make the
    // difference.
    EXPECT_FALSE(same(field(draw("map-ice", "wizard", "")), field(draw("map-ice", "crawler", ""))));
    // Each hazard is drawn, each its own.
    std::vector<std::vector<pack::Rgba>> hazards = {field(draw("map-grass", "humanoid", ""))};
    for (const char* hazard : {"grass", "boat", "ice", "eruption", "ground-fire"}) {
        // The list starts with a drawing that has no hazard, so the first hazard is already
        // compared with none, and each later one with none and all before it.
        const std::vector<pack::Rgba> drawn = field(draw("map-grass", "humanoid", hazard));
        for (const auto& earlier : hazards)
            EXPECT_FALSE(same(drawn, earlier)) << hazard << " looks like an earlier hazard or none";
        hazards.push_back(drawn);
    }

    {
        // Ties the atlas name warlock to a wizard figure, which gives the build one monster that
        // it can find. The block closes the file before the builds read it.
        std::ofstream skeletons(path("skeletons.json"));
        skeletons
            << R"({"skeletons": [{"name": "w", "atlases": ["warlock"], "figures": [{"kind": "wizard", "colour": "#7040a0"}]}]})";
    }
    // The text stops after "shows": on purpose; each call below adds the object and the brackets
    // that close the entry, the list and the description.
    const char* const base = R"({"images": [{"name": "chapter_bg_2.jpg", "look": "map-grass", "size": [64, 48]},
        {"name": "page.jpeg", "look": "picture", "size": [64, 48], "caption": "巫师", "shows": )";
    // The map exists and only the monster is unknown; the next build turns that round, so each
    // fails for a single reason.
    EXPECT_NE(buildFails((std::string(base) + R"({"map": "chapter_bg_2.jpg", "monster": "ghost"}}]})").c_str())
                  .find("page.jpeg"),
        std::string::npos);
    EXPECT_NE(buildFails((std::string(base) + R"({"map": "chapter_bg_9.jpg", "monster": "warlock"}}]})").c_str())
                  .find("page.jpeg"),
        std::string::npos);
}

// A row of star places lights the picture's number of them from the left, gold, and leaves the
// rest grey: a level won at one difficulty shows one star of three.
TEST_F(PackWriters, AStarRowLightsTheStarsEarnedFromTheLeft)
{
    // Runs from no star to all three, so both ends are covered: a row with nothing lit and a row
    // with nothing grey.
    for (int earned = 0; earned <= 3; ++earned) {
        pack::ImageSpec spec;
        spec.name = "stars.png";
        spec.width = 84;
        spec.height = 28;
        spec.look = "star-row";
        spec.number = earned;
        const pack::Canvas canvas = pack::drawImage(spec, *m_words);
        // Each place is a third of the picture, 28 of its 84 pixels, so place 1 covers x from 28
        // to 55. With one star earned, place 0 needs more than 60 gold pixels and places 1 and 2
        // must have none.
        for (int place = 0; place < 3; ++place) {
            int gold = 0;
            for (int y = 0; y < 28; ++y)
                for (int x = place * 28; x < place * 28 + 28; ++x) {
                    const pack::Rgba p = canvas.pixel(x, y);
                    // Gold is strong in red and green and weak in blue. Grey has nearly equal
                    // channels, so it cannot have red above 200 and blue below 120 at once.
                    gold += p.a > 200 && p.r > 200 && p.g > 140 && p.b < 120 ? 1 : 0;
                }
            if (place < earned)
                EXPECT_GT(gold, 60) << "place " << place << " of " << earned << " earned is lit";
            else
                EXPECT_EQ(gold, 0) << "place " << place << " of " << earned << " earned is empty";
        }
    }
}

// Of a pair of tabs the chosen one is lit and ringed in gold; the other is dull.
TEST_F(PackWriters, AChosenTabIsLitAndRingedWhereTheOthersAreDull)
{
    // Both tabs get the same size, colour and caption, so what is measured comes from the look.
    auto tab = [this](const char* look) {
        pack::ImageSpec spec;
        spec.name = "tab.png";
        spec.width = 150;
        spec.height = 90;
        spec.look = look;
        spec.colour = {96, 144, 224, 255};
        spec.hasColour = true;
        spec.caption = "普通";
        return pack::drawImage(spec, *m_words);
    };
    // Light is the mean brightness over the whole canvas, weighted by alpha, so clear corners
    // count as dark. The gold count leaves out the white caption and the tab's own blue, as both
    // have too much blue.
    auto measure = [](const pack::Canvas& c, double& light, int& gold) {
        light = 0;
        gold = 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const pack::Rgba p = c.pixel(x, y);
                light += (0.3 * p.r + 0.59 * p.g + 0.11 * p.b) * p.a / 255.0;
                gold += p.a > 200 && p.r > 230 && p.g > 190 && p.b < 120 ? 1 : 0;
            }
        light /= c.width() * c.height();
    };
    double chosenLight = 0, otherLight = 0;
    int chosenGold = 0, otherGold = 0;
    measure(tab("tab-chosen"), chosenLight, chosenGold);
    measure(tab("tab"), otherLight, otherGold);
    EXPECT_GT(chosenLight, otherLight * 1.4) << "the chosen tab is lit";
    EXPECT_GT(chosenGold, 300) << "the chosen tab is ringed in gold";
    EXPECT_EQ(otherGold, 0);
}

// A list panel rules its four rows apart; a plain panel and a page are one smooth fill below the
// title, darkening downwards.
TEST_F(PackWriters, OnlyAListPanelRulesRows)
{
    // The same panel is drawn under three looks, and one column of pixels is read downwards to
    // find the lines between rows.
    for (const char* look : {"panel", "page", "list-panel"}) {
        pack::ImageSpec spec;
        spec.name = "framed.png";
        spec.width = 360;
        spec.height = 220;
        spec.colour = {58, 48, 80, 255};
        spec.hasColour = true;
        spec.look = look;
        spec.caption = "标题";
        const pack::Canvas canvas = pack::drawImage(spec, *m_words);
        // Down the panel's right quarter, clear of every caption, from below the title band.
        int brighter = 0;
        // Higher than any brightness, so the first pixel read cannot count as a rise.
        float last = 1e9f;
        for (int y = 50; y < 200; ++y) {
            const pack::Rgba p = canvas.pixel(300, y);
            const float light = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            // Counts rises of more than 3 from one pixel to the next below. A fill that darkens
            // downwards has none, while each line between rows brings one: four rows have three
            // lines between them. From 60 to 64 counts, from 60 to 62 does not.
            brighter += light > last + 3 ? 1 : 0;
            last = light;
        }
        if (std::string(look) == "list-panel")
            EXPECT_GE(brighter, 3) << "the rows are ruled apart";
        else
            EXPECT_EQ(brighter, 0) << look << " is ruled";
    }
}

// The list is read by the engine's own file reader and the texture by its decoder, so the test
// covers what the game would load and not just what was written.
TEST_F(PackWriters, SheetFramesSitApartInsideTheTextureTheListNames)
{
    pack::SheetSpec sheet;
    sheet.name = "fx_spr.plist";
    sheet.texture = "fx_spr.png";
    // Each height differs, from 40 to 51, so a rectangle listed under the wrong name shows up as a
    // wrong height.
    for (int i = 0; i < 12; ++i) {
        pack::ImageSpec f;
        f.name = "fx_" + std::to_string(i) + ".png";
        f.width = 300;
        f.height = 40 + i;
        sheet.frames.push_back(f);
    }
    ASSERT_TRUE(pack::writeSheet(sheet, *m_painter, m_dir.string()));

    e2d::ValueMap plist = e2d::FileUtils::getInstance()->getValueMapFromFile(path(sheet.name));
    ASSERT_EQ(plist["metadata"].asValueMap()["format"].asInt(), 2);
    EXPECT_EQ(plist["metadata"].asValueMap()["textureFileName"].asString(), "fx_spr.png");
    e2d::ValueMap& frames = plist["frames"].asValueMap();
    ASSERT_EQ(frames.size(), 12u);
    e2d::Image texture;
    ASSERT_TRUE(decode(sheet.texture, texture));
    std::vector<std::array<int, 4>> rects;
    for (int i = 0; i < 12; ++i) {
        e2d::ValueMap& f = frames["fx_" + std::to_string(i) + ".png"].asValueMap();
        int x, y, w, h;
        // The rectangle is stored as text, such as {{0,0},{300,40}}. All four numbers must be
        // read, or the checks below would use unset values.
        ASSERT_EQ(std::sscanf(f["frame"].asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4);
        EXPECT_EQ(w, 300);
        EXPECT_EQ(h, 40 + i);
        // The source size equals the frame's own size, so the frame was placed whole and not
        // trimmed.
        EXPECT_EQ(f["sourceSize"].asString(), "{300," + std::to_string(40 + i) + "}");
        EXPECT_LE(x + w, texture.getWidth());
        EXPECT_LE(y + h, texture.getHeight());
        // Two rectangles are apart when one lies wholly right of, left of, below or above the
        // other. Touching is allowed: a frame 300 wide at x = 0 and another at x = 300 pass.
        for (const auto& r : rects)
            EXPECT_TRUE(x >= r[0] + r[2] || r[0] >= x + w || y >= r[1] + r[3] || r[1] >= y + h) << "frame " << i;
        rects.push_back({x, y, w, h});
    }
    // Taking n & (n - 1) clears the lowest set bit, which leaves zero only for a power of two: 512
    // & 511 is 0, but 600 & 599 is 592.
    EXPECT_EQ(texture.getWidth() & (texture.getWidth() - 1), 0) << "power-of-two sides";
    EXPECT_EQ(texture.getHeight() & (texture.getHeight() - 1), 0);
}

// The test makes no folders itself, so writeSheet has to create game/fx below the folder it is
// given.
TEST_F(PackWriters, ASheetInAFolderNamesItsTextureRelativeToTheList)
{
    pack::SheetSpec sheet;
    sheet.name = "game/fx/boom.plist";
    sheet.texture = "game/fx/boom.png";
    pack::ImageSpec f;
    f.name = "boom1.png";
    f.width = f.height = 16;
    sheet.frames.push_back(f);
    ASSERT_TRUE(pack::writeSheet(sheet, *m_painter, m_dir.string()));
    e2d::ValueMap plist = e2d::FileUtils::getInstance()->getValueMapFromFile(path(sheet.name));
    // Only the bare file name is kept, since list and texture lie in the same folder; with the
    // folders repeated, a reader that starts from the list's place would look in the wrong one.
    EXPECT_EQ(plist["metadata"].asValueMap()["textureFileName"].asString(), "boom.png");
    e2d::Image texture;
    EXPECT_TRUE(decode(sheet.texture, texture));
}

// Reads the font's text description line by line and then checks the page it names against the
// sizes it states.
TEST_F(PackWriters, BitmapFontListsEachCharacterOnceWithinItsPageAndASpace)
{
    pack::FontSpec font;
    font.name = "font_test.fnt";
    font.size = 24;
    // Twelve characters with 0 given twice: eleven different ones, and the added space brings the
    // list to twelve entries.
    font.characters = "0123456789+0";
    ASSERT_TRUE(pack::writeFont(font, *m_painter, m_dir.string()));
    std::istringstream lines(text(font.name));
    std::string line, page;
    int lineHeight = 0, scaleW = 0, scaleH = 0, chars = 0;
    std::set<unsigned> ids;
    int spaceAdvance = 0;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a test for a prefix. In the pattern, %*s skips the field between the two sizes without
        // storing it.
        if (line.rfind("common lineHeight", 0) == 0)
            std::sscanf(line.c_str(), "common lineHeight=%d %*s scaleW=%d scaleH=%d", &lineHeight, &scaleW, &scaleH);
        // Takes what stands between the first and the last quote of the line, which is the page's
        // file name.
        if (line.rfind("page id", 0) == 0) page = line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
        if (line.rfind("char id", 0) == 0) {
            unsigned id;
            int x, y, w, h;
            ASSERT_EQ(std::sscanf(line.c_str(), "char id=%u x=%d y=%d width=%d height=%d", &id, &x, &y, &w, &h), 5);
            // The insertion reports false for an id already seen, so a character listed twice
            // fails here with its number.
            EXPECT_TRUE(ids.insert(id).second) << id;
            EXPECT_LE(x + w, scaleW);
            EXPECT_LE(y + h, scaleH);
            EXPECT_NE(line.find("xadvance="), std::string::npos);
            // The space has nothing to draw, so its advance is what matters: at zero, words would
            // run together. The value is searched for because other fields stand before it.
            if (id == ' ')
                std::sscanf(line.c_str() + line.find("xadvance="), "xadvance=%d", &spaceAdvance);
            ++chars;
        }
    }
    // The eleven characters asked for, once each, and the space every font carries.
    EXPECT_EQ(chars, 12);
    EXPECT_TRUE(ids.count(' '));
    EXPECT_GT(spaceAdvance, 0);
    EXPECT_GT(lineHeight, 20);
    EXPECT_EQ(page, "font_test.png");
    e2d::Image image;
    ASSERT_TRUE(decode(page, image));
    // Glyph positions are given against the stated page size, so a picture of another size would
    // shift every letter.
    EXPECT_EQ(image.getWidth(), scaleW);
    EXPECT_EQ(image.getHeight(), scaleH);
}

// Soft shapes are laid over each other many times; each pass must keep the colour it paints.
TEST(PackCanvas, LayingAColourOverItselfKeepsItsChannels)
{
    // Faint colours suffer most from rounding to eight bits: alpha 1 at a cover of 0.7 is less
    // than one step of 255, yet the red must stay within 2 of 255.
    const pack::Rgba colours[] = {{255, 240, 208, 96}, {255, 255, 255, 20}, {0, 128, 255, 200}, {255, 0, 0, 1}};
    for (const pack::Rgba& c : colours) {
        pack::Canvas canvas(1, 1);
        // The error would build up from pass to pass, so the pixel is checked after each one and
        // the message tells which pass first drifted.
        for (int pass = 0; pass < 12; ++pass) {
            canvas.blend(0, 0, c, 0.7f);
            const pack::Rgba p = canvas.pixel(0, 0);
            // The cast makes the message print a number; a channel held in one byte would come out
            // as a character.
            EXPECT_NEAR(p.r, c.r, 2) << int(c.r) << " pass " << pass;
            EXPECT_NEAR(p.g, c.g, 2) << int(c.g) << " pass " << pass;
            EXPECT_NEAR(p.b, c.b, 2) << int(c.b) << " pass " << pass;
        }
    }
}

// The name's extension is the only thing that differs between the cases, so the container found in
// each file must have been chosen from it.
TEST_F(PackWriters, SoundsTakeTheFormatTheirNameSays)
{
    struct Case {
        const char* name;
        int major;
    } cases[] = {{"tone.mp3", SF_FORMAT_MPEG}, {"tone.wav", SF_FORMAT_WAV}, {"tone.caf", SF_FORMAT_CAF},
                 {"tone.ogg", SF_FORMAT_OGG}};
    for (const Case& c : cases) {
        pack::SoundSpec spec;
        spec.name = c.name;
        spec.seconds = 0.25;
        spec.frequencies = {440, 660};
        spec.voice = "shot";
        ASSERT_TRUE(pack::writeSound(spec, path(c.name))) << c.name;
        // For reading, libsndfile expects the format field to be zero on entry and fills in the
        // structure itself.
        SF_INFO info{};
        SNDFILE* file = sf_open(path(c.name).c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << c.name;
        // The format also holds the encoding of the samples; the mask leaves only the container,
        // which is what the name promises.
        EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, c.major) << c.name;
        EXPECT_EQ(info.samplerate, 22050) << c.name;
        EXPECT_EQ(info.channels, 1) << c.name;
        // At least one element, so there is room to read into even if the file reports no frames.
        // With one channel, a frame is one sample.
        std::vector<float> samples(static_cast<size_t>(info.frames > 0 ? info.frames : 1));
        const sf_count_t got = sf_readf_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
        float peak = 0;
        for (sf_count_t i = 0; i < got; ++i) peak = std::max(peak, std::abs(samples[static_cast<size_t>(i)]));
        sf_close(file);
        // A quarter of a second is 5512 samples, and 2048 may be missing, so at least 3464 must
        // come back. The slack is for lossy formats, which need not return the exact length.
        EXPECT_GE(got, 22050 / 4 - 2048) << c.name;
        EXPECT_GT(peak, 0.2f) << c.name << ": a tone, not silence";
    }
}

// Works on the samples in memory, before any encoding, so lengths and peaks can be held to exact
// limits.
TEST_F(PackWriters, EachVoiceIsADistinctSoundAndMusicLoops)
{
    std::vector<std::vector<float>> seen;
    for (const std::string& voice : pack::voiceNames()) {
        pack::SoundSpec spec;
        spec.name = "sound.wav";
        // The length must come to a whole sample count that matches: 2 seconds are 44100 samples
        // and 0.4 seconds are 8820.
        spec.seconds = voice == "music" ? 2.0 : 0.4;
        spec.frequencies = {220, 330, 440, 660};
        spec.voice = voice;
        const std::vector<float> samples = pack::synthesize(spec);
        ASSERT_EQ(samples.size(), static_cast<size_t>(spec.seconds * 22050)) << voice;
        float peak = 0;
        double energy = 0;
        for (float v : samples) {
            peak = std::max(peak, std::abs(v));
            // The sum of squares, divided by the length below, catches a sound that is one short
            // spike and otherwise silent, which the peak alone would let through.
            energy += static_cast<double>(v) * v;
        }
        EXPECT_GT(peak, 0.2f) << voice << ": silence";
        // An effect leaves room for others sounding with it: a battle's mix stays off full scale.
        EXPECT_LE(peak, (voice == "music" ? pack::kMusicPeak : pack::kEffectPeak) + 1e-6f) << voice << ": too loud";
        EXPECT_GT(energy / static_cast<double>(samples.size()), 1e-4) << voice << ": next to silence";
        // A sound that stops far from zero jumps to silence, and that jump is heard as a click.
        EXPECT_LT(std::abs(samples.back()), 0.05f) << voice << " ends with a click";
        if (voice == "music") {
            // When music repeats, the last sample is followed by the first, so a wide gap between
            // them would click at every turn.
            EXPECT_LT(std::abs(samples.front() - samples.back()), 0.05f) << "the loop's end runs into its start";
        }
        for (const auto& other : seen)
            EXPECT_NE(other, samples) << voice;
        seen.push_back(samples);
    }
    // The same voice under two names: each file its own sound.
    pack::SoundSpec a, b;
    // Everything but the name is equal in the two specs, so the name itself must feed into the
    // synthesis.
    a.name = "hit_1.mp3";
    b.name = "hit_2.mp3";
    a.seconds = b.seconds = 0.2;
    a.frequencies = b.frequencies = {300, 150};
    a.voice = b.voice = "hit";
    EXPECT_NE(pack::synthesize(a), pack::synthesize(b));
}

TEST_F(PackWriters, SealedResourcesOpenThroughTheEngineDecoder)
{
    // The lengths fall short of, meet and pass a multiple of four, so incomplete last groups of
    // bytes are tried as well as full ones; 1000 stands for an ordinary file.
    for (size_t length : {1u, 3u, 4u, 5u, 8u, 9u, 1000u}) {
        std::vector<uint8_t> plain(length);
        // The value wraps at 256 and depends on the length: for length 4 the bytes are 4, 41, 78
        // and 115. Neighbours differ, so bytes swapped or dropped by the round trip would show.
        for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 37 + length);
        // The decoder below is given no key, so sealing must use the one the engine was built
        // with.
        std::vector<uint8_t> sealed = pack::sealResource(plain, E2D_RESOURCE_KEY);
        // The sealed form starts with this six-byte mark. It is asserted because the next check
        // reads from just behind it.
        ASSERT_EQ(std::memcmp(sealed.data(), "BASE64", 6), 0);
        // Compares the first bytes behind the mark, four or fewer for a shorter input, so that
        // data merely copied after the mark would fail.
        EXPECT_NE(std::vector<uint8_t>(sealed.begin() + 6, sealed.begin() + 6 + std::min<size_t>(length, 4)),
                  std::vector<uint8_t>(plain.begin(), plain.begin() + std::min<size_t>(length, 4)));
        // The decoder gets a buffer from malloc, and after the call the test leaves this pointer
        // alone and frees only the one it got back.
        auto* data = static_cast<unsigned char*>(std::malloc(sealed.size()));
        std::memcpy(data, sealed.data(), sealed.size());
        unsigned long long outLength = 0;
        unsigned char* out = e2d::ResourcesDecode::decodeData(data, sealed.size(), &outLength);
        ASSERT_NE(out, nullptr) << length;
        // The length given back must be that of the plain data, without the mark or anything else
        // that sealing added.
        EXPECT_EQ(outLength, length);
        EXPECT_EQ(std::vector<uint8_t>(out, out + outLength), plain) << length;
        std::free(out);
    }
    EXPECT_TRUE(pack::sealResource({}, E2D_RESOURCE_KEY).empty()) << "an empty file has no sealed form";
}

}  // namespace
