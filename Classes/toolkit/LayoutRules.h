#pragma once
// The layout rules of the screens, over what a screen shows in the order it is drawn: words
// covered by what is drawn after them, a text past its plate, words or controls cut by the edge
// of the design area, a panel's words and buttons off it, a screen lying on the controls of a
// place that stays in sight, and controls of a waiting place left in sight. The pack's check
// feeds them the scene files as laid out; the live layout watch the running scene. Plain data:
// it includes nothing of the engine.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace layoutrules {

// Boxes that only touch, or meet by less than this many design pixels, do not overlap.
constexpr float kSlack = 2.0f;
// The design space the screens are laid out in.
constexpr float kDesignWidth = 1136.0f, kDesignHeight = 640.0f;

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool meets(const Box& o) const
    {
        return std::min(x + w, o.x + o.w) - std::max(x, o.x) > kSlack &&
            std::min(y + h, o.y + o.h) - std::max(y, o.y) > kSlack;
    }
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    bool contains(const Box& o) const
    {
        return o.x >= x - kSlack && o.y >= y - kSlack && o.x + o.w <= x + w + kSlack && o.y + o.h <= y + h + kSlack;
    }
};

inline const Box kDesignArea{0, 0, kDesignWidth, kDesignHeight};

// What a small thing laid on others is: each kind may lie on no words and no other mark, and
// lies whole on a picture or clear of it. A pointer may lie on what it points at alone.
enum class Mark { kNone, kBadge, kNumber, kClose, kPointer };

// A picture or a text the screen draws, in drawing order.
struct Shown {
    std::string name;
    Box body;
    std::vector<Box> words; // its caption's lines, or the text itself
    bool text = false;
    bool control = false; // the game handles it (a button, a count, a bar)
    bool fadesIn = false; // starts unseen and is faded in by a timeline
    bool held = false;    // the game reaches it or a node around it by a member name
    bool tint = false;    // a coloured layer: a dim or a tint, never a panel's own picture
    std::vector<int> ancestors;
    long drawn = 0; // its place in the frame's drawing: what is drawn later lies over it
    Mark mark = Mark::kNone;
    int pointsAt = -1;  // a pointer's target, an index of the same list (with its parts)
    std::string screen; // the scene file it lies in, where a list holds several
    // The screen of its own it lies in, where a part read from a file of its own (a row, a
    // monster's speech bubble) lies in the place that shows it; none: its scene file.
    std::string place;
};

inline const std::string& placeOf(const Shown& s) { return s.place.empty() ? s.screen : s.place; }

// Whether the faulty nodes are allowed to be so (and the allowance is then used).
using Allowed = std::function<bool(const std::vector<std::string>& nodes)>;
using Faults = std::vector<std::string>;

inline bool within(const Shown& s, int index)
{
    return std::find(s.ancestors.begin(), s.ancestors.end(), index) != s.ancestors.end();
}

inline bool anyMeets(const std::vector<Box>& a, const std::vector<Box>& b)
{
    for (const Box& x : a)
        for (const Box& y : b)
            if (x.meets(y))
                return true;
    return false;
}

// A backdrop, frame or panel laid over the whole of a far smaller thing hides it on purpose; a
// control of about its size on it stands in its way.
inline bool coversWhole(const Shown& top, const Shown& low)
{
    return top.body.contains(low.body) && top.body.w * top.body.h >= 4 * low.body.w * low.body.h;
}

// A picture on a backdrop or panel beneath, within it, that is no button of the place's.
inline bool sitsOn(const Shown& top, const Shown& low)
{
    return coversWhole(low, top) ||
        (low.body.contains(top.body) && low.body.w * low.body.h >= kDesignWidth * kDesignHeight / 4);
}

// Words of a picture or text covered by a later picture or text that is not its own (a text on
// its plate), or two texts written over each other.
inline void coveredWords(const std::string& scene, const std::vector<Shown>& shown, const Allowed& allowed, Faults& out)
{
    for (size_t j = 0; j < shown.size(); ++j) {
        const Shown& later = shown[j];
        if (later.words.empty())
            continue;
        for (size_t i = 0; i < j; ++i) {
            const Shown& earlier = shown[i];
            if (earlier.words.empty())
                continue;
            // A picture's own texts lie on it; only their words must stay apart.
            const bool nested = within(later, static_cast<int>(i));
            // A page faded in over the whole of an earlier one takes its turn after it.
            const bool inTurn = later.fadesIn && later.body.contains(earlier.body);
            const bool covers = !nested && !inTurn && anyMeets(earlier.words, {later.body});
            if ((covers || (!inTurn && anyMeets(earlier.words, later.words))) && !allowed({earlier.name, later.name}))
                out.push_back(scene + ": " + later.name + (covers ? " covers the words of " : " is written over ") +
                    earlier.name);
        }
    }
}

// A text wider than its plate: the last picture drawn under its middle before it.
inline void textsPastPlates(
    const std::string& scene, const std::vector<Shown>& shown, const Allowed& allowed, Faults& out)
{
    for (size_t j = 0; j < shown.size(); ++j) {
        const Shown& later = shown[j];
        if (!later.text || later.words.empty())
            continue;
        const float mx = later.body.x + later.body.w / 2, my = later.body.y + later.body.h / 2;
        for (size_t i = j; i-- > 0;) {
            const Shown& plate = shown[i];
            if (plate.text || !plate.body.contains(mx, my))
                continue;
            if ((later.body.x < plate.body.x - 1 || later.body.x + later.body.w > plate.body.x + plate.body.w + 1) &&
                !allowed({later.name}))
                out.push_back(scene + ": " + later.name + " runs past its plate " + plate.name);
            break;
        }
    }
}

// What a player reads or presses lies whole inside the design area every window shows.
inline void cutAtTheEdge(const std::string& scene, const std::vector<Shown>& shown, const Allowed& allowed, Faults& out)
{
    for (const Shown& s : shown) {
        const std::vector<Box> seen = s.control ? std::vector<Box>{s.body} : s.words;
        if (!std::all_of(seen.begin(), seen.end(), [](const Box& r) { return kDesignArea.contains(r); }) &&
            !allowed({s.name}))
            out.push_back(scene + ": " + s.name + " is cut by the edge of the screen");
    }
}

// A panel writes its words and shows its buttons on its own picture, the largest it shows short
// of a dim across the screen: what stands beyond it stands on the place beneath, with nothing
// behind it. A whole screen (a backdrop across it) is no panel.
inline void offThePanel(const std::string& scene, const std::vector<Shown>& shown, const Allowed& allowed, Faults& out)
{
    auto across = [](const Shown& s) { return s.body.contains(kDesignArea); };
    // A dim is a picture across the screen the game fades by name, or a coloured layer.
    if (std::any_of(shown.begin(), shown.end(),
            [&](const Shown& s) { return across(s) && !s.tint && (!s.words.empty() || !s.control); }))
        return;
    auto frame = shown.end();
    for (auto s = shown.begin(); s != shown.end(); ++s)
        if (!s->text && !s->tint && !across(*s) &&
            (frame == shown.end() || s->body.w * s->body.h > frame->body.w * frame->body.h))
            frame = s;
    if (frame == shown.end())
        return;
    for (auto s = shown.begin(); s != shown.end(); ++s) {
        if (s == frame || across(*s) || !(s->control || (s->text && !s->words.empty())))
            continue;
        // A button beside the panel (an arrow, a replica of a control beneath) stands apart from
        // it; one across its edge spills out of it, as does any word off it.
        const bool off =
            s->text ? !frame->body.contains(s->body) : frame->body.meets(s->body) && !frame->body.contains(s->body);
        if (off && !allowed({s->name}))
            out.push_back(scene + ": " + s->name +
                (s->text ? " is written off its panel " : " spills out of its panel ") + frame->name);
    }
}

// A place beneath that stays in sight: nothing the screen shows may lie on what the player reads
// or presses there (`lows`), save what it covers whole (a dimmed backdrop, a frame).
inline void lyingOverThePlace(const std::string& scene, const std::vector<Shown>& shown, const std::vector<Shown>& lows,
    const Allowed& allowed, Faults& out)
{
    for (const Shown& low : lows) {
        // What a picture of the screen hides whole is out of sight for the rest of it too.
        if (std::any_of(shown.begin(), shown.end(), [&](const Shown& top) { return coversWhole(top, low); }))
            continue;
        for (const Shown& top : shown)
            if (top.body.meets(low.body) && !sitsOn(top, low) && !allowed({top.name, low.name}))
                out.push_back(scene + ": " + top.name + " lies over " + low.name);
    }
}

// A waiting place takes no press while the screen is up: each of its controls and captions
// (`lows`) lies under a picture of the screen drawn after it (its dim, backdrop or frame), so
// that none looks pressable. A copy of the control drawn last over it (of its name, where it
// stands, no dim across the screen) shows it bright all the same.
inline void leftInSight(const std::string& scene, const std::vector<Shown>& shown, const std::vector<Shown>& lows,
    const Allowed& allowed, Faults& out)
{
    for (const Shown& low : lows) {
        const Shown* last = nullptr;
        for (const Shown& top : shown)
            if (!top.text && top.drawn > low.drawn && top.body.contains(low.body) && (!last || top.drawn > last->drawn))
                last = &top;
        const bool copy =
            last && last->name == low.name && low.body.contains(last->body) && !last->body.contains(kDesignArea);
        if ((!last || copy) && !allowed({low.name}))
            out.push_back(
                scene + ": " + low.name + " is left in sight, though it takes no press while " + scene + " is up");
    }
}

// One control's own pictures and words (`parts`, in drawing order, the control's own picture
// first): an icon beside its words stays clear of them, whichever is drawn last. A picture that
// holds the whole text under it is the text's plate.
inline void partsOverWords(const std::string& scene, const std::string& control, const std::vector<Shown>& parts,
    const Allowed& allowed, Faults& out)
{
    for (size_t t = 0; t < parts.size(); ++t) {
        const Shown& words = parts[t];
        if (!words.text || words.words.empty())
            continue;
        for (size_t p = 0; p < parts.size(); ++p) {
            const Shown& part = parts[p];
            // Two texts of the control are held to each other once.
            if (p == t || (part.text && p > t) || within(words, static_cast<int>(p)) || part.tint)
                continue;
            // A letter of a text is the text's.
            if (std::any_of(part.ancestors.begin(), part.ancestors.end(), [&](int a) { return parts[a].text; }))
                continue;
            const bool plate = !part.text && p < t && part.body.contains(words.body);
            if (!plate && anyMeets(words.words, part.text ? part.words : std::vector<Box>{part.body}) &&
                !allowed({part.name, words.name}))
                out.push_back(scene + ": " + part.name + " of " + control + " meets its words " + words.name);
        }
    }
}

inline const char* markName(Mark m)
{
    switch (m) {
    case Mark::kBadge: return "the badge ";
    case Mark::kNumber: return "the number ";
    case Mark::kClose: return "the close button ";
    case Mark::kPointer: return "the pointer ";
    case Mark::kNone: break;
    }
    return "";
}

// Badges, ribbons, numbers, close buttons and pointers over the rest of what the scene shows.
// A mark over words or over another mark hides what they say, and one half over a picture's edge
// reads as cut by it (the number across a coin's rim, a badge across a name's plate): it lies
// whole on the picture or clear of it, a picture the same file lays out with it (a part of the
// place read from a file of its own is held to its words alone); a close button may stand on
// its panel's corner. A pointer
// may lie on what it points at, its parts and what holds it (its row); over anything else a player reads or
// presses it stands in the way. What holds a mark (its button, its cell) is its own, and a
// backdrop across the screen lies under everything.
inline void marksOverOthers(
    const std::string& scene, const std::vector<Shown>& shown, const Allowed& allowed, Faults& out)
{
    auto related = [&shown](size_t a, size_t b) {
        return within(shown[a], static_cast<int>(b)) || within(shown[b], static_cast<int>(a));
    };
    // A plate: a picture with words written on it, drawn after it and within it. A badge may
    // stand on a button's corner, never across a plate.
    auto platesWords = [&shown](size_t p) {
        for (size_t t = p + 1; t < shown.size(); ++t)
            if (shown[t].text && shown[p].body.contains(shown[t].body))
                return true;
        return false;
    };
    // A picture of about the mark's size (a coin, a plate): one far larger is a panel or a
    // backdrop the mark is laid on, whose edge it may reach.
    auto small = [](const Shown& picture, const Shown& mark) {
        return picture.body.w * picture.body.h <= 16 * mark.body.w * mark.body.h;
    };
    for (size_t m = 0; m < shown.size(); ++m) {
        const Shown& mark = shown[m];
        if (mark.mark == Mark::kNone)
            continue;
        for (size_t o = 0; o < shown.size(); ++o) {
            const Shown& other = shown[o];
            if (o == m || other.tint || other.body.contains(kDesignArea) || related(m, o) ||
                !mark.body.meets(other.body))
                continue;
            // A screen's marks are laid out on its own pictures and words and those of the parts
            // it shows (its rows, a bubble over a monster of its field); what a screen beneath
            // shows is dimmed or covered by it, save its close button, which still reads as
            // pressable beside the one over it.
            if (placeOf(other) != placeOf(mark) && !(other.mark == Mark::kClose && mark.mark == Mark::kClose))
                continue;
            // Two marks meeting are told once, from the one drawn first; a pointer, from its side.
            if (other.mark != Mark::kNone && (o < m || other.mark == Mark::kPointer) && mark.mark != Mark::kPointer)
                continue;
            std::string fault;
            if (mark.mark == Mark::kPointer) {
                const Shown* at = mark.pointsAt >= 0 ? &shown[static_cast<size_t>(mark.pointsAt)] : nullptr;
                const bool target = at &&
                    (static_cast<int>(o) == mark.pointsAt || within(other, mark.pointsAt) ||
                        within(*at, static_cast<int>(o)) || at->body.contains(other.body) ||
                        other.body.contains(at->body));
                if (!target && (other.text || other.control || other.mark != Mark::kNone))
                    fault = " lies over " + other.name + ", which it does not point at";
            } else if (other.mark != Mark::kNone) {
                fault = " meets " + std::string(markName(other.mark)) + other.name;
            } else if (other.text && anyMeets(other.words, {mark.body})) {
                fault = " lies over the words of " + other.name;
            } else if (!other.text && other.screen == mark.screen && small(other, mark) &&
                (mark.mark == Mark::kNumber || (mark.mark == Mark::kBadge && !other.control && platesWords(o))) &&
                !other.body.contains(mark.body) && !mark.body.contains(other.body)) {
                fault = " lies across the edge of " + other.name;
            }
            if (!fault.empty() && !allowed({mark.name, other.name}))
                out.push_back(
                    (mark.screen.empty() ? scene : mark.screen) + ": " + markName(mark.mark) + mark.name + fault);
        }
    }
}

} // namespace layoutrules
