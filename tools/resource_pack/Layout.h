#pragma once
// Where a scene's words fall on the screen: the caption of each picture it shows and each text
// it writes. The pack is refused where one covers another or a text runs past its plate.
#include <functional>
#include <string>
#include <vector>

#include "Manifest.h"
#include "TextPainter.h"
#include "Writers.h"

namespace pack {

// The JSON description of an embedded scene file by its name; false when the pack has none.
using SceneSource = std::function<bool(const std::string& file, std::string& json)>;

// One line per fault of the scene's layout: words of a picture covered by a later captioned
// picture or text, two captions over each other, a text wider than the plate it is written on,
// a picture or text of the scene lying on a control or caption of a place it is drawn over (its
// `drawnOver` scenes, read through `embedded`) without covering it whole, a control or caption of
// a place it `covers` that no picture of it lies over, and words of a scene it shows in its area
// (`shows`), or pictures the game reaches by a member name (an icon, a bar, a slot, short of a
// backdrop across the area), cut by the area's edge or under what it draws over the area.
// A scene's allowed overlaps (node pairs, or one text allowed past its plate) are not faults; one
// that matches nothing is, so that the list stays true to its scene.
std::vector<std::string> checkSceneLayout(const SceneSpec& scene, const std::string& json,
    const DrawnPictures& pictures, const SceneSource& embedded, TextPainter& words);

} // namespace pack
