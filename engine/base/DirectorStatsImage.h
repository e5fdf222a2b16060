#pragma once
// The built-in PNG of the statistics labels' glyphs: 999 x 54 RGBA, one row of 83 cells of
// 12 x 32 pixels in character-code order from '.'.
namespace e2d {

extern const unsigned char e2d_fps_images_png[];
extern const unsigned long e2d_fps_images_len;

} // namespace e2d
