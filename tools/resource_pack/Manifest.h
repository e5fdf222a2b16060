#pragma once
// The readable descriptions of the resource pack (JSON files): which images, sprite
// sheets, bitmap fonts, sounds and scene files to make, and which source files to copy
// or seal.
#include <string>
#include <vector>

#include "Canvas.h"

namespace pack {

enum class Shape { Rect, Round, Circle };

struct ImageSpec {
    std::string name;
    int width = 0, height = 0;
    Shape shape = Shape::Rect;
    Rgba colour;
    bool hasColour = false;
    // What the picture shows (one of lookNames(); empty: the plain shape) and the words it
    // carries, "\n" between lines.
    std::string look;
    std::string caption;
    // A table of the assets folder (CSV) whose row holding this picture's name as a field gives
    // the caption, its second field; empty: the caption above. With a caption holding "%s", the
    // row whose first field is the picture's number names it there instead.
    std::string captionTable;
    // The number that stood for "%d" in a numbered name (-1 for none), and the picture's place
    // among the names of its entry: frames of one entry step through an animation.
    int number = -1;
    int step = 0, steps = 1;
    // The numbered name of its entry ("mask_name_%d.png"); empty for a name of its own.
    std::string family;
    // A still picture before a level ("picture"): the battlefield's picture of the level's map,
    // the map's hazard there (one of pictureHazards(); empty: none) and the skeleton atlas of the
    // monster the level brings, drawn as that atlas's figure.
    std::string showsMap, showsHazard, showsMonster;
    // Filled from the battlefield's look and the atlas's figure when the pack is drawn.
    std::string mapLook, monsterKind;
    Rgba monsterColour;
    // Why the picture is one flat colour on purpose (a pixel the game tints, a shadow); empty:
    // a screen that shows it must show a drawn picture.
    std::string plain;
};

// The hazards a still picture may show.
const std::vector<std::string>& pictureHazards();

// The looks a description may ask for.
const std::vector<std::string>& lookNames();

struct SheetSpec {
    std::string name;     // the property list
    std::string texture;  // its image, beside it
    std::vector<ImageSpec> frames;
};

struct FontSpec {
    std::string name;  // the ".fnt" file; its page image is the same name with ".png"
    int size = 0;      // pixel size
    std::string characters; // a space is always added
    Rgba colour{255, 255, 255, 255};
};

struct SoundSpec {
    std::string name;  // the extension chooses the format
    double seconds = 0;
    std::vector<double> frequencies; // the tones the voice is tuned by
    std::string voice = "tone";      // what kind of sound it is (see voiceNames())
    int rate = 22050;
    int channels = 1;
};

// Nodes of a scene that its layout lays over each other on purpose (two names), or one text
// that may run past its plate (one name), and why.
struct AllowedOverlap {
    std::vector<std::string> nodes;
    std::string why;
};

struct SceneSpec {
    std::string name;         // the ".sbi" file
    std::string description;  // its JSON description, relative to the descriptions folder
    // When set, the picture the description names as pictureIn is shown as pictureAs: scenes
    // of one description each show their own picture (a speech bubble its own words).
    std::string pictureIn, pictureAs;
    std::vector<AllowedOverlap> allowedOverlaps;
    std::string layoutUnchecked; // why the layout check passes this scene by; empty: checked
    // The scenes of the places the game draws this one over (the battle's HUD, the menus'
    // banner), which stay in sight: what it shows must keep clear of their controls and captions.
    std::vector<std::string> drawnOver;
    // The scenes a host shows scaled inside its node `showsIn` (a demonstration's area): their
    // words must lie whole in the node and clear of what the host draws over it.
    std::string showsIn;
    std::vector<std::string> shows;
    // The scenes of the places it is drawn over and dims whole (a prompt over a pop-up, whose
    // buttons wait until it closes): its pictures must cover every control and caption of theirs.
    std::vector<std::string> covers;
    // A screen of the screen flow, or a place one opens over: its controls and captions lie
    // inside the design area.
    bool onScreen = false;
    // A panel the screen flow opens over a place: its texts and buttons lie on its own picture.
    bool panel = false;
};

struct Manifest {
    std::vector<ImageSpec> images;
    std::vector<SheetSpec> sheets;
    std::vector<FontSpec> fonts;
    std::vector<SoundSpec> sounds;
    std::vector<SceneSpec> scenes;
    std::vector<std::string> copies;     // source files copied as they are
    std::vector<std::string> encrypted;  // source files stored with the resource tag

    // Every file name the pack will hold, in description order.
    std::vector<std::string> outputNames() const;
};

// Adds one description text to the manifest. False with a message naming the source and
// the entry when the text is not valid JSON or an entry breaks a rule; the manifest is
// then left as it was.
bool parseManifest(const std::string& json, const std::string& source, Manifest& into, std::string& error);

// A pack-relative file name: not empty, no leading "/", no "..", no "\\", no control bytes.
bool isSafeName(const std::string& name);

}  // namespace pack
