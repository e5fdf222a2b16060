#pragma once
// The three setting switches that the options and pause panels show: music, sound effects and
// the aiming guide line, each a pair of sprites (its on half and its off half) whose touch
// writes the saved value at once. The half matching the setting shows the picture numbered 1.
#include <array>
#include <functional>

#include "math/Vec2.h"

namespace e2d {
class Sprite;
}

namespace settingswitches {

// btn1_open, btn1_close, btn2_open, btn2_close, btn3_open, btn3_close.
typedef std::array<e2d::Sprite*, 6> Halves;

// Shows switch `index` (0 music, 1 effects, 2 guide line) as on or off.
void show(const Halves& halves, int index, bool on);
// Shows the saved settings; a saved value the panels never write keeps the file's pictures.
void showSaved(const Halves& halves);
// Every half whose box (edges inside) holds the world point, in order: `click` first, then the
// setting is applied to the sound engine, saved and shown.
void touchEnded(const Halves& halves, const e2d::Vec2& point, const std::function<void()>& click);

} // namespace settingswitches
