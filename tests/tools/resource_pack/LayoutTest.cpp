// The scenes' layout check: words covered by a later captioned picture or text, captions over
// each other and texts past their plates are faults, unless the scene's entry allows them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Layout.h"
#include "Pack.h"
#include "toolkit/ScreenFlow.h"

namespace {

// What the layout check knows of a drawn picture.
pack::PictureWords drawnAs(int width, int height, std::vector<pack::WordBox> words = {}, bool flat = false,
    const std::string& plain = "", const std::string& family = "")
{
    pack::PictureWords p;
    p.width = width;
    p.height = height;
    p.words = std::move(words);
    p.flat = flat;
    p.plain = plain;
    p.family = family;
    return p;
}

// A sprite of the picture at (x, y), optionally with children, a member name and more properties.
std::string sprite(const std::string& picture, int x, int y, const std::string& children = "",
    const std::string& member = "", const std::string& more = "")
{
    return R"({"class": "E2DSprite", )" + (member.empty() ? std::string() : R"("member": ")" + member + R"(", )") +
        R"("properties": [{"name": "position", "type": "Position", "value": [)" + std::to_string(x) + ", " +
        std::to_string(y) + R"(, 0]}, {"name": "displayFrame", "type": "SpriteFrame", "value": ["", ")" + picture +
        R"("]})" + more + "]" + (children.empty() ? std::string() : R"(, "children": [)" + children + "]") + "}";
}

std::string label(const std::string& text, int x, int y, int size, const std::string& member)
{
    return R"({"class": "E2DLabelTTF", "member": ")" + member +
        R"(", "properties": [{"name": "position", "type": "Position", "value": [)" + std::to_string(x) + ", " +
        std::to_string(y) + R"(, 0]}, {"name": "fontSize", "type": "FloatScale", "value": [)" + std::to_string(size) +
        R"(, 0]}, {"name": "string", "type": "Text", "value": ")" + text + R"("}]})";
}

std::string scene(const std::string& children)
{
    return R"({"root": {"class": "E2DLayer", "properties": [{"name": "contentSize", "type": "Size", "value": [1136, 640, 0]}], "children": [)" +
        children + "]}}";
}

class SceneLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        words = pack::TextPainter::open(pack::kCaptionFont);
        ASSERT_NE(words, nullptr);
        // A panel whose title is written in a band along its top, a button written all over,
        // and a plate with no words.
        pictures["panel.png"] = drawnAs(600, 400, {{200, 4, 200, 50}});
        pictures["button.png"] = drawnAs(200, 60, {{20, 10, 160, 40}});
        pictures["plate.png"] = drawnAs(120, 40);
        pictures["page.png"] = drawnAs(1136, 640, {{400, 500, 300, 60}});
        pictures["strip.png"] = drawnAs(1136, 100);
    }

    std::vector<std::string> check(const std::string& json, const std::vector<pack::AllowedOverlap>& allowed = {},
        const std::vector<std::string>& drawnOver = {}, const std::vector<std::string>& shows = {},
        const std::vector<std::string>& covers = {})
    {
        pack::SceneSpec spec;
        spec.name = "test.sbi";
        spec.allowedOverlaps = allowed;
        spec.drawnOver = drawnOver;
        spec.showsIn = "area";
        spec.shows = shows;
        spec.covers = covers;
        spec.onScreen = onScreen;
        spec.panel = panel;
        const pack::SceneSource embedded = [this](const std::string& file, std::string& out) {
            if (file == "demo.sbi") {
                out = demo;
                return true;
            }
            if (file == "hud.sbi") {
                // A HUD: a pause button in the top right corner, a bare plate at the bottom.
                out = scene(sprite("plate.png", 1070, 600, "", "pause") + "," + sprite("plate.png", 568, 40));
                return true;
            }
            if (file == "bar.sbi") {
                // A place whose named bar spans the bottom of the screen.
                out = scene(sprite("strip.png", 568, 50, "", "bar"));
                return true;
            }
            if (file == "card.sbi") {
                // A card whose root class is a sprite without a picture: it turns about its middle.
                out =
                    R"({"root": {"class": "FriendItem", "properties": [{"name": "contentSize", "type": "Size", "value": [200, 260, 0]}, {"name": "anchorPoint", "type": "Point", "value": [0.5, 0.5]}], "children": [)" +
                    label("名字", 100, 60, 20, "nameLab") + "]}}";
                return true;
            }
            if (file != "cell.sbi")
                return false;
            out =
                R"({"root": {"class": "E2DSprite", "properties": [{"name": "displayFrame", "type": "SpriteFrame", "value": ["", "plate.png"]}], "children": [)" +
                label("a long name of a cell", 60, 20, 20, "cellName") + "]}}";
            return true;
        };
        return pack::checkSceneLayout(spec, json, pictures, embedded, *words);
    }

    std::unique_ptr<pack::TextPainter> words;
    pack::DrawnPictures pictures;
    std::string demo; // the scene "demo.sbi" a host shows
    bool onScreen = false;
    bool panel = false;
};

// An embedded file at a place.
std::string embeddedFile(const std::string& file, int x, int y, const std::string& member)
{
    return R"({"class": "SBFile", "member": ")" + member +
        R"(", "properties": [{"name": "position", "type": "Position", "value": [)" + std::to_string(x) + ", " +
        std::to_string(y) + R"(, 0]}, {"name": "sbFile", "type": "SBFile", "value": ")" + file + R"("}]})";
}

TEST_F(SceneLayout, FaultsNameTheNodesAndWhatIsWrong)
{
    const std::string fadeIn =
        R"(, "animated": [{"timeline": "play", "tracks": [{"name": "opacity", "type": "Byte", "keyframes": [{"time": 0, "value": 0}, {"time": 1, "value": 255}]}]}])";
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a button on a panel, clear of its title",
            scene(sprite("panel.png", 568, 320) + "," + sprite("button.png", 568, 250, "", "ok")), {}},
        {"a tab over the panel's title",
            scene(sprite("panel.png", 568, 320) + "," + sprite("button.png", 568, 500, "", "tab")),
            {"test.sbi: tab covers the words of panel.png"}},
        {"two buttons over each other",
            scene(sprite("button.png", 500, 300, "", "a") + "," + sprite("button.png", 540, 310, "", "b")),
            {"test.sbi: b covers the words of a"}},
        {"a label on its own button's words",
            scene(sprite("button.png", 500, 300, label("OK", 100, 30, 24, "word"), "a")),
            {"test.sbi: word is written over a"}},
        {"a label on a plate without words", scene(sprite("plate.png", 500, 300, label("12", 60, 20, 20, "count"))),
            {}},
        {"a label wider than its plate",
            scene(sprite("plate.png", 500, 300, label("a number far too long", 60, 20, 20, "count"))),
            {"test.sbi: count runs past its plate plate.png"}},
        {"a hidden alternative",
            scene(sprite("button.png", 500, 300, "", "on") + "," +
                sprite("button.png", 500, 300, "", "off", R"(, {"name": "visible", "type": "Check", "value": false})")),
            {}},
        {"a page laid over the last",
            scene(sprite("page.png", 568, 320, "", "first") + "," + sprite("page.png", 568, 320, "", "next")),
            {"test.sbi: next covers the words of first"}},
        {"an embedded cell's text past its plate",
            scene(
                R"({"class": "SBFile", "properties": [{"name": "position", "type": "Position", "value": [300, 300, 0]}, {"name": "sbFile", "type": "SBFile", "value": "cell.sbi"}]})"),
            {"test.sbi: cell.sbi/cellName runs past its plate cell.sbi/plate.png"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.json), c.faults) << c.what;

    // A page that fades in over the whole of the last takes its turn.
    std::string next = sprite("page.png", 568, 320, "", "next");
    next.insert(next.size() - 1, fadeIn);
    EXPECT_EQ(check(scene(sprite("page.png", 568, 320, "", "first") + "," + next)), std::vector<std::string>{});
}

TEST_F(SceneLayout, AnAllowedOverlapPassesAndOneThatMatchesNothingIsAFault)
{
    const std::string tabOverTitle =
        scene(sprite("panel.png", 568, 320) + "," + sprite("button.png", 568, 500, "", "tab"));
    EXPECT_EQ(check(tabOverTitle, {{{"panel.png", "tab"}, "placed so"}}), std::vector<std::string>{});
    EXPECT_EQ(check(tabOverTitle, {{{"panel.png", "tab"}, "placed so"}, {{"gone"}, "left over"}}),
        std::vector<std::string>{"test.sbi: the allowed overlap of gone is not in the scene"});
    const std::string longCount =
        scene(sprite("plate.png", 500, 300, label("a number far too long", 60, 20, 20, "count")));
    EXPECT_EQ(check(longCount, {{{"count"}, "the number scrolls"}}), std::vector<std::string>{});
}

TEST_F(SceneLayout, APanelKeepsClearOfTheControlsOfThePlacesItIsDrawnOver)
{
    const std::vector<std::string> hud = {"hud.sbi"};
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a button on the HUD's pause button", scene(sprite("button.png", 1060, 590, "", "close")),
            {"test.sbi: close lies over hud.sbi/pause"}},
        {"a plate half over it", scene(sprite("plate.png", 1010, 610, "", "count")),
            {"test.sbi: count lies over hud.sbi/pause"}},
        {"a close button clear of it", scene(sprite("button.png", 1000, 500, "", "close")), {}},
        {"a picture no one presses, on the HUD's bare plate", scene(sprite("plate.png", 568, 40)), {}},
        {"a frame no one presses, half over the pause button", scene(sprite("plate.png", 1010, 610)),
            {"test.sbi: plate.png lies over hud.sbi/pause"}},
        {"a captioned button on the HUD's bare plate", scene(sprite("button.png", 568, 40)), {}},
        {"a dimmed backdrop over the whole HUD", scene(sprite("page.png", 568, 320, "", "bg_mask")), {}},
        {"a panel's frame over the whole pause button", scene(sprite("panel.png", 836, 440, "", "frame")), {}},
        {"a title on the pause button", scene(label("暂停", 1080, 600, 24, "title")),
            {"test.sbi: title lies over hud.sbi/pause"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.json, {}, hud), c.faults) << c.what;

    // What a frame of it hides whole is hidden from the rest of it too; a plate beneath that the
    // whole of a picture sits on is in nobody's way.
    EXPECT_EQ(check(scene(sprite("panel.png", 836, 440, label("暂停", 234, 160, 24, "title"), "frame")), {}, hud),
        std::vector<std::string>{})
        << "a title on a frame over the whole pause button";
    EXPECT_EQ(check(scene(sprite("plate.png", 300, 50, "", "count")), {}, {"bar.sbi"}), std::vector<std::string>{})
        << "a count on the bar beneath";
    EXPECT_EQ(check(scene(sprite("plate.png", 300, 110, "", "count")), {}, {"bar.sbi"}),
        std::vector<std::string>{"test.sbi: count lies over bar.sbi/bar"})
        << "a count half over the bar's top edge";

    // Without the places named, nothing beneath is held against it.
    EXPECT_EQ(check(cases[0].json), std::vector<std::string>{});
    EXPECT_EQ(check(cases[0].json, {{{"close", "hud.sbi/pause"}, "the game hides the HUD"}}, hud),
        std::vector<std::string>{});
    EXPECT_EQ(check(cases[1].json, {}, {"banner.sbi"}),
        std::vector<std::string>{"test.sbi: it is drawn over banner.sbi, which the pack does not describe"});
}

// A host's area of 800 x 450 at (168, 113) shows the middle 640 of an 852-point demonstration at
// 450/640: its points 42 to 682 fill the area, so a demonstration's y maps to 83.5 + y * 0.703.
TEST_F(SceneLayout, TheWordsAndNamedPicturesOfAShownSceneLieWholeInTheAreaAndClearOfTheHostsBar)
{
    const std::string area =
        R"({"class": "E2DLayerColor", "member": "area", "properties": [{"name": "position", "type": "Position", "value": [168, 113, 0]}, {"name": "contentSize", "type": "Size", "value": [800, 450, 0]}]})";
    auto host = [&](int barY) {
        return scene(
            area + "," + sprite("page.png", 568, 338, "", "cover") + "," + sprite("plate.png", 568, barY, "", "bar"));
    };
    auto demoWith = [](const std::string& children) {
        return R"({"root": {"class": "Guide_1", "properties": [{"name": "contentSize", "type": "Size", "value": [1136, 852, 0]}], "children": [)" +
            children + "]}}";
    };
    const std::vector<std::string> shown = {"demo.sbi"};
    struct Case {
        const char* what;
        int barY;
        std::string demoChildren;
        std::vector<std::string> faults;
    };
    // The button's words are 40 high in its picture: at y 620 they fill shown rows 505 to 534.
    const Case cases[] = {
        {"words in the middle, the bar along the top", 550, sprite("button.png", 568, 400), {}},
        {"words under the bar", 540, sprite("button.png", 568, 620),
            {"test.sbi: bar covers the words of demo.sbi/button.png"}},
        {"the same words below the bar", 580, sprite("button.png", 568, 620), {}},
        {"words past the area's top", 640, sprite("button.png", 568, 690),
            {"test.sbi: demo.sbi/button.png is cut by the edge of area"}},
        {"a count past its bottom", 640, label("x0", 568, 40, 20, "count"),
            {"test.sbi: demo.sbi/count is cut by the edge of area"}},
        {"a picture without words past the edge", 540, sprite("plate.png", 568, 690), {}},
        // What the game reaches by name, or a picture inside it, shows whole as well.
        {"a named icon past the area's top", 640, sprite("plate.png", 568, 690, "", "icon"),
            {"test.sbi: demo.sbi/icon is cut by the edge of area"}},
        {"a named icon past its left", 640, sprite("plate.png", 40, 400, "", "icon"),
            {"test.sbi: demo.sbi/icon is cut by the edge of area"}},
        {"a named icon under the bar", 540, sprite("plate.png", 568, 620, "", "icon"),
            {"test.sbi: bar lies over demo.sbi/icon"}},
        {"a named icon below the bar", 580, sprite("plate.png", 568, 620, "", "icon"), {}},
        {"a cell of a named list past the bottom", 640,
            R"({"class": "E2DLayer", "member": "list", "properties": [], "children": [)" +
                sprite("plate.png", 568, 40) + "]}",
            {"test.sbi: demo.sbi/plate.png is cut by the edge of area"}},
        {"a named backdrop across the area, cut on purpose", 540, sprite("strip.png", 568, 690, "", "hills"), {}},
    };
    for (const Case& c : cases) {
        demo = demoWith(c.demoChildren);
        EXPECT_EQ(check(host(c.barY), {}, {}, shown), c.faults) << c.what;
    }

    // Unless the host names them, the scenes it shows are not held against it.
    demo = demoWith(cases[1].demoChildren);
    EXPECT_EQ(check(host(540)), std::vector<std::string>{});
    EXPECT_EQ(check(host(540), {{{"bar", "demo.sbi/button.png"}, "the bar slides away first"}}, {}, shown),
        std::vector<std::string>{});
    EXPECT_EQ(check(host(540), {}, {}, {"other.sbi"}),
        std::vector<std::string>{"test.sbi: it shows other.sbi, which the pack does not describe"});
    EXPECT_EQ(check(scene(sprite("plate.png", 568, 540, "", "bar")), {}, {}, shown),
        std::vector<std::string>{"test.sbi: it shows scenes in area, which it does not have"});
}

TEST_F(SceneLayout, APromptHidesEveryControlOfThePlaceItCoversUnderItsPictures)
{
    // A prompt is a sprite the game centres on the design space: a 600 x 400 frame at
    // (268, 120)-(868, 520), its children in the frame's own space.
    auto prompt = [](const std::string& children) {
        return R"({"root": {"class": "NotEnoughSpr", "properties": [{"name": "displayFrame", "type": "SpriteFrame", "value": ["", "panel.png"]}], "children": [)" +
            children + "]}}";
    };
    const std::vector<std::string> hud = {"hud.sbi"};
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a frame that leaves the pause button beside it", prompt(sprite("button.png", 100, 50, "", "close")),
            {"test.sbi: hud.sbi/pause is left in sight, though it takes no press while test.sbi is up"}},
        {"a dimmed backdrop over the whole place",
            prompt(sprite("page.png", 300, 200) + "," + sprite("button.png", 100, 50, "", "close")), {}},
        {"a frame centred on the pause button", prompt(sprite("plate.png", 802, 480)), {}},
        {"a text is no cover", prompt(label("暂停", 802, 480, 24, "title")),
            {"test.sbi: hud.sbi/pause is left in sight, though it takes no press while test.sbi is up"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.json, {}, {}, {}, hud), c.faults) << c.what;
    EXPECT_EQ(check(cases[0].json, {}, {}, {}, {"banner.sbi"}),
        std::vector<std::string>{"test.sbi: it is drawn over banner.sbi, which the pack does not describe"});
}

// A coloured layer at the design area's corner: seen as a dim, or clear.
std::string colourLayer(int x, int y, int w, int h, int opacity)
{
    return R"({"class": "E2DLayerColor", "properties": [{"name": "position", "type": "Position", "value": [)" +
        std::to_string(x) + ", " + std::to_string(y) + R"(, 0]}, {"name": "contentSize", "type": "Size", "value": [)" +
        std::to_string(w) + ", " + std::to_string(h) + R"(, 0]}, {"name": "opacity", "type": "Byte", "value": )" +
        std::to_string(opacity) + "}]}";
}

TEST_F(SceneLayout, ADimLeavesNoControlOfThePlaceItCoversBright)
{
    // A 200 x 60 pop-up the game centres, at (468, 290)-(668, 350); the HUD's pause button stands
    // at its top right corner.
    auto popUp = [](const std::string& children) {
        return R"({"root": {"class": "E2DLayer", "properties": [{"name": "contentSize", "type": "Size", "value": [200, 60, 0]}], "children": [)" +
            children + "]}}";
    };
    const std::string left = "test.sbi: hud.sbi/pause is left in sight, though it takes no press while test.sbi is up";
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"no dim", popUp(sprite("button.png", 100, 30, "", "ok")), {left}},
        {"a dim across the design area", popUp(colourLayer(-468, -290, 1136, 640, 150)), {}},
        {"a clear layer is no dim", popUp(colourLayer(-468, -290, 1136, 640, 0)), {left}},
        {"a dim short of the corner", popUp(colourLayer(-468, -290, 1000, 640, 150)), {left}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.json, {}, {}, {}, {"hud.sbi"}), c.faults) << c.what;
}

// A panel of the flow writes its words and shows its buttons on its own picture, the largest
// it shows short of a dim: a 600 x 400 panel centred at (268, 120)-(868, 520).
TEST_F(SceneLayout, APanelKeepsItsWordsAndButtonsOnItsOwnPicture)
{
    pictures["backdrop.png"] = drawnAs(1136, 640);
    auto panelScene = [](const std::string& children) {
        return scene(colourLayer(0, 0, 1136, 640, 150) + "," + sprite("panel.png", 568, 320) + "," + children);
    };
    struct Case {
        const char* what;
        std::string json;
        std::vector<pack::AllowedOverlap> allowed;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a button and a word on the panel",
            panelScene(sprite("button.png", 568, 200, "", "ok") + "," + label("提示", 568, 300, 24, "tip")), {}, {}},
        {"a button across the panel's bottom edge", panelScene(sprite("button.png", 568, 130, "", "restart")), {},
            {"test.sbi: restart spills out of its panel panel.png"}},
        {"a word past the panel's right edge", panelScene(label("价格", 880, 300, 24, "price")), {},
            {"test.sbi: price is written off its panel panel.png"}},
        {"a word with no panel behind it, on the dim", panelScene(label("失败", 100, 600, 24, "lose")), {},
            {"test.sbi: lose is written off its panel panel.png"}},
        {"a button beside the panel stands apart", panelScene(sprite("button.png", 980, 320, "", "advice")), {}, {}},
        {"a close button on the corner, declared", panelScene(sprite("plate.png", 860, 515, "", "close")),
            {{{"close"}, "on the corner"}}, {}},
        {"a backdrop across the screen makes it a whole screen",
            scene(sprite("backdrop.png", 568, 320) + "," + sprite("panel.png", 568, 320) + "," +
                sprite("button.png", 568, 130, "", "restart")),
            {}, {}},
    };
    panel = true;
    for (const Case& c : cases)
        EXPECT_EQ(check(c.json, c.allowed), c.faults) << c.what;
    // A scene no step of the flow opens over a place holds no panel.
    panel = false;
    EXPECT_EQ(check(cases[1].json), std::vector<std::string>{});
}

// A screen of the screen flow, or a place one opens over, shows its controls and words whole
// inside the design area; an embedded file's root keeps its own anchor there.
TEST_F(SceneLayout, AScreenOfTheFlowShowsItsControlsAndWordsInsideTheDesignArea)
{
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a close button in the top right corner", scene(sprite("button.png", 1030, 600, "", "close")), {}},
        {"a close button past the right edge", scene(sprite("button.png", 1100, 600, "", "close")),
            {"test.sbi: close is cut by the edge of the screen"}},
        {"a portrait cut by the top edge", scene(sprite("plate.png", 60, 630, "", "portrait")),
            {"test.sbi: portrait is cut by the edge of the screen"}},
        {"a caption running off the bottom", scene(label("提示", 568, 2, 24, "tip")),
            {"test.sbi: tip is cut by the edge of the screen"}},
        {"a backdrop no one presses, larger than the screen", scene(sprite("strip.png", 568, 0)), {}},
        {"a card turning about its middle, at the right edge", scene(embeddedFile("card.sbi", 1030, 300, "other")), {}},
        {"a card past the right edge", scene(embeddedFile("card.sbi", 1150, 300, "other")),
            {"test.sbi: other/nameLab is cut by the edge of the screen"}},
    };
    onScreen = true;
    for (const Case& c : cases)
        EXPECT_EQ(check(c.json), c.faults) << c.what;
    // A scene the flow does not name (a demonstration's own field) may reach past the edges.
    onScreen = false;
    EXPECT_EQ(check(cases[1].json), std::vector<std::string>{});
}

// Every picture a scene shows, hidden ones and those of its numbered family too, is a drawn
// picture: a flat one is a fault naming the scene, the node and the picture, unless its entry
// declares it plain. A coloured layer is no picture.
TEST_F(SceneLayout, EveryPictureAScreenShowsIsDrawnNotOneFlatColour)
{
    pictures["flat.png"] = drawnAs(120, 120, {}, true);
    pictures["pixel.png"] = drawnAs(4, 4, {}, true, "a white pixel the game tints");
    pictures["icon_1.png"] = drawnAs(60, 60, {}, false, "", "icon_%d.png");
    pictures["icon_2.png"] = drawnAs(60, 60, {}, false, "", "icon_%d.png");
    pictures["icon_3.png"] = drawnAs(60, 60, {}, true, "", "icon_%d.png");
    const std::string hidden = R"(, {"name": "visible", "type": "Check", "value": false})";
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a drawn plate", scene(sprite("plate.png", 300, 200, "", "cell")), {}},
        {"a flat cell", scene(sprite("flat.png", 300, 200, "", "cell")),
            {"test.sbi: cell shows flat.png, a picture of one flat colour"}},
        {"an unnamed flat picture inside a panel", scene(sprite("panel.png", 568, 320, sprite("flat.png", 75, 225))),
            {"test.sbi: the E2DSprite at (75, 225) shows flat.png, a picture of one flat colour"}},
        {"a hidden flat picture the game shows in turn", scene(sprite("flat.png", 300, 200, "", "chosen", hidden)),
            {"test.sbi: chosen shows flat.png, a picture of one flat colour"}},
        {"a picture declared plain", scene(sprite("pixel.png", 300, 200, "", "tint")), {}},
        {"a dim of a coloured layer", scene(colourLayer(0, 0, 1136, 640, 150)), {}},
        {"an icon whose family holds a flat one", scene(sprite("icon_1.png", 300, 200, "", "icon")),
            {"test.sbi: icon shows icon_3.png in turn (icon_%d.png), a picture of one flat colour"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.json), c.faults) << c.what;
    pictures["icon_3.png"].flat = false;
    EXPECT_EQ(check(cases[6].json), std::vector<std::string>{}) << "a family drawn throughout";
}

// The real pack: every scene of the screen flow shows drawn pictures, and so do the numbered
// families of those it shows. Only the pictures the scenes name are drawn (with their families),
// as the build draws them; those captioned from a table or drawn as a level's place are drawn
// pictures by their entries and are left out.
TEST_F(SceneLayout, EveryScreenOfTheRealPackShowsDrawnPictures)
{
    const std::string folder = std::string(E2D_SOURCE_DIR) + "/assets/pack";
    pack::Manifest manifest;
    std::string error;
    ASSERT_TRUE(pack::loadDescriptions(folder, manifest, error)) << error;
    std::map<std::string, std::string> descriptions;
    std::set<std::string> named;
    for (const pack::SceneSpec& scene : manifest.scenes) {
        std::string json;
        ASSERT_TRUE(pack::sceneDescription(scene, folder, json)) << scene.name;
        descriptions[scene.name] = json;
        for (size_t at = json.find(".png\""); at != std::string::npos; at = json.find(".png\"", at + 1)) {
            const size_t from = json.rfind('"', at);
            named.insert(json.substr(from + 1, at + 4 - from - 1));
        }
    }
    std::vector<const pack::ImageSpec*> specs;
    for (const pack::ImageSpec& image : manifest.images)
        specs.push_back(&image);
    for (const pack::SheetSpec& sheet : manifest.sheets)
        for (const pack::ImageSpec& frame : sheet.frames)
            specs.push_back(&frame);
    std::set<std::string> families;
    for (const pack::ImageSpec* spec : specs)
        if (named.count(spec->name) && !spec->family.empty())
            families.insert(spec->family);
    pack::DrawnPictures drawn;
    for (const pack::ImageSpec* spec : specs)
        if ((named.count(spec->name) || families.count(spec->family)) && spec->captionTable.empty() &&
            spec->look != "picture")
            drawn[spec->name] = pack::pictureWords(*spec, pack::drawImage(*spec, *words));
    EXPECT_GT(drawn.size(), 300u) << "the scenes name the pack's pictures";
    const pack::SceneSource embedded = [&](const std::string& file, std::string& json) {
        const auto found = descriptions.find(file);
        return found != descriptions.end() && !(json = found->second).empty();
    };
    int screens = 0;
    for (const pack::SceneSpec& scene : manifest.scenes) {
        if (!screenflow::known(scene.name.c_str()))
            continue;
        ++screens;
        for (const std::string& fault :
            pack::checkSceneLayout(scene, descriptions[scene.name], drawn, embedded, *words))
            EXPECT_EQ(fault.find("one flat colour"), std::string::npos) << fault;
    }
    EXPECT_GT(screens, 100);
}

TEST_F(SceneLayout, AnUnreadableDescriptionIsLeftToTheSceneWriter)
{
    for (const char* json : {"", "{", "[]", R"({"root": 3})", R"({"root": {"children": 7}})",
             R"({"root": {"children": [{"class": 5, "properties": [{"name": "position", "value": "x"}]}]}})"})
        EXPECT_EQ(check(json), std::vector<std::string>{}) << json;
}

} // namespace
