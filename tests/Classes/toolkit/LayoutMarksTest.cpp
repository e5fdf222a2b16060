// Badges, numbers, close buttons and pointers over what else a screen shows: what each may lie
// on, held on small hand-made layouts of the cases the game has met.
#include <gtest/gtest.h>

#include "toolkit/LayoutRules.h"

namespace {

using layoutrules::Box;
using layoutrules::Mark;
using layoutrules::Shown;

// The base of the other builders: sets only the name and the box and leaves the rest at its
// defaults. A box is x, y, width, height with y counted upwards, as the coin cases show: the coin
// starts at y 100, and a number from 90 to 114 crosses its lower edge.
Shown picture(const char* name, Box body)
{
    Shown s;
    s.name = name;
    s.body = body;
    return s;
}

// Takes the whole body as the area of the words, so in these cases anything that overlaps the box
// overlaps the text.
Shown words(const char* name, Box body)
{
    Shown s = picture(name, body);
    s.text = true;
    s.words = {body};
    return s;
}

// Fills words as words() does but leaves text false. The case of a badge on its button's corner
// relies on this: the badge overlaps the button's box and only the separate number counts as words
// it must not cover.
Shown button(const char* name, Box body)
{
    Shown s = picture(name, body);
    s.control = true;
    s.words = {body};
    return s;
}

// Takes the node by value and returns the changed copy, as the two builders below do, so calls can
// be nested around picture, words or button.
Shown marked(Shown s, Mark mark)
{
    s.mark = mark;
    return s;
}

// Names the scene file a node comes from. Across files, two close buttons that meet are still a
// fault, reported under the first one's file, while a close button over another file's words is
// none.
Shown onScreen(Shown s, const char* screen)
{
    s.screen = screen;
    return s;
}

// Adds the place, which decides whether a number counts against another file's words. Two nodes in
// "the scene" are judged together, so -20 over hello is a fault; "x 5" in list.sbi over a title in
// popup.sbi is none, though the boxes overlap just as much.
Shown inPlace(Shown s, const char* screen, const char* place)
{
    s.screen = screen;
    s.place = place;
    return s;
}

struct MarkCase {
    const char* what;
    std::vector<Shown> shown;
    // Matched as a substring, so a case may give the file name in front or leave it out.
    const char* fault; // a part of the one fault found, or null for none
};

std::vector<MarkCase> cases()
{
    const Box plate{100, 100, 200, 40};
    const Box coin{400, 100, 120, 120};
    Shown hand = marked(picture("hand", {160, 110, 30, 30}), Mark::kPointer);
    // An index into the case's own list, so the node pointed at has to stand first there.
    hand.pointsAt = 0;
    // Covers x 140 to 170, so it touches both the level, which ends at 160, and the title, which
    // starts at 150. Only the title is a fault, as the level is what it points at.
    Shown handOnTitle = marked(picture("hand", {140, 110, 30, 30}), Mark::kPointer);
    handOnTitle.pointsAt = 0;
    Shown cellRibbon = marked(picture("ribbon", {90, 95, 30, 30}), Mark::kBadge);
    // The cell at index 0 holds the ribbon, so lying on it is expected. The ribbon runs from x 90
    // to 120 and so still crosses the plate's left edge at 100, the one fault looked for.
    cellRibbon.ancestors = {0};
    // Most pairs differ by a small shift that decides the outcome. The badge at x 120 to 160
    // covers the number at 130 to 150; moved to start at 150, 150 it only touches the number's
    // corner, and touching is no overlap. The number at y 60 to 84 stays clear of the coin that
    // starts at 100. Keep such margins in mind when changing a box.
    return {
        {"a badge over a level's number",
            {button("level", {100, 100, 80, 80}), words("1", {130, 120, 20, 30}),
                marked(picture("try", {120, 110, 40, 30}), Mark::kBadge)},
            "screen.sbi: the badge try lies over the words of 1"},
        {"a badge on its button's corner, clear of its number",
            {button("level", {100, 100, 80, 80}), words("1", {130, 120, 20, 30}),
                marked(picture("try", {150, 150, 40, 40}), Mark::kBadge)},
            nullptr},
        {"a ribbon across the end of a name's plate",
            {picture("plate", plate), words("name", {160, 108, 80, 24}),
                marked(picture("new", {90, 95, 40, 40}), Mark::kBadge)},
            "the badge new lies across the edge of plate"},
        {"a ribbon held by its cell, clear of the name",
            {picture("cell", {80, 80, 300, 100}), cellRibbon, picture("plate", plate),
                words("name", {160, 108, 80, 24})},
            "the badge ribbon lies across the edge of plate"},
        {"a number across a coin's lower edge",
            {picture("coin", coin), marked(words("8000", {420, 90, 80, 24}), Mark::kNumber)},
            "the number 8000 lies across the edge of coin"},
        {"a number under the coin", {picture("coin", coin), marked(words("8000", {420, 60, 80, 24}), Mark::kNumber)},
            nullptr},
        {"a number wholly on its plate",
            {picture("plate", plate), marked(words("100000", {120, 108, 100, 24}), Mark::kNumber)}, nullptr},
        {"a hit's number over a speech bubble's words",
            {picture("bubble", {600, 300, 160, 60}), words("help", {620, 310, 120, 40}),
                marked(words("-25", {700, 320, 40, 24}), Mark::kNumber)},
            "the number -25 lies over the words of help"},
        {"a close button half over another",
            {marked(button("red", {1000, 500, 60, 60}), Mark::kClose),
                marked(button("white", {1030, 520, 60, 60}), Mark::kClose)},
            "the close button red meets the close button white"},
        {"a close button on its panel's corner",
            {picture("panel", {400, 200, 400, 300}), marked(button("close", {770, 470, 60, 60}), Mark::kClose)},
            nullptr},
        {"a pointer over the button it points at", {button("upgrade", plate), words("go", {150, 110, 60, 20}), hand},
            nullptr},
        {"a pointer over a title beside what it points at",
            {button("level", {100, 100, 60, 60}), words("title", {150, 115, 100, 20}), handOnTitle},
            "the pointer hand lies over title, which it does not point at"},
        {"a close button over the close button of the pop-up beneath",
            {onScreen(marked(button("red", {1000, 500, 60, 60}), Mark::kClose), "mask.sbi"),
                onScreen(marked(button("white", {1030, 520, 60, 60}), Mark::kClose), "reward.sbi")},
            "mask.sbi: the close button red meets the close button white"},
        {"a close button over the words of the pop-up beneath, which it dims",
            {onScreen(words("title", {1000, 500, 100, 30}), "mask.sbi"),
                onScreen(marked(button("white", {1030, 500, 60, 60}), Mark::kClose), "reward.sbi")},
            nullptr},
        {"a hit's number over the words of a speech bubble of a monster in the same field",
            {inPlace(words("hello", {600, 300, 80, 30}), "talk.sbi", "the scene"),
                inPlace(marked(words("-20", {620, 310, 30, 20}), Mark::kNumber), "field.sbi", "the scene")},
            "field.sbi: the number -20 lies over the words of hello"},
        {"a row's number over the words of a pop-up opened over the row's screen",
            {inPlace(words("title", {600, 300, 80, 30}), "popup.sbi", "popup.sbi"),
                inPlace(marked(words("x 5", {620, 310, 30, 20}), Mark::kNumber), "row.sbi", "list.sbi")},
            nullptr},
        {"marks over a backdrop across the screen",
            {picture("backdrop", {0, 0, 1136, 640}), marked(picture("try", {10, 10, 40, 30}), Mark::kBadge)}, nullptr},
    };
}

TEST(LayoutMarksTest, EachMarkLiesOnlyWhereItMay)
{
    for (const MarkCase& c : cases()) {
        SCOPED_TRACE(c.what);
        layoutrules::Faults faults;
        // The callback allows nothing, so no overlap is excused. "screen.sbi" is the name reported
        // for nodes that carry no screen of their own, as the first case expects.
        layoutrules::marksOverOthers(
            "screen.sbi", c.shown, [](const std::vector<std::string>&) { return false; }, faults);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        // Exactly one: the same overlap reported twice would fail as well. Being an assertion, it
        // also guards faults[0] below, and a failure here ends the test before the remaining
        // cases.
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "none" : faults.back());
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

// The one list of what the game means is asked with the mark and what it lies on.
TEST(LayoutMarksTest, AnAllowedPairIsNoFault)
{
    // The same two boxes as in the first case above, which is a fault there; only the callback's
    // answer differs.
    const std::vector<Shown> shown = {
        words("1", {130, 120, 20, 30}), marked(picture("try", {120, 110, 40, 30}), Mark::kBadge)};
    std::vector<std::string> asked;
    layoutrules::Faults faults;
    layoutrules::marksOverOthers(
        "screen.sbi", shown,
        [&asked](const std::vector<std::string>& nodes) {
            asked = nodes;
            return true;
        },
        faults);
    EXPECT_TRUE(faults.empty());
    // The mark comes first and what it lies on second, so an entry in the list of allowed pairs
    // has to keep that order.
    EXPECT_EQ(asked, (std::vector<std::string>{"try", "1"}));
}

} // namespace
