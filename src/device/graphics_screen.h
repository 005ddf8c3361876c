// Pixel operations on the 640 x 400 graphics screen; y counts upwards from the bottom line (0)
// to the top line (399). Pages are 1 and 2.
#pragma once

namespace device {

// set_graphics_page's display besides the pages 1 and 2.
inline constexpr int kNoPageShown = 0;

// display: kNoPageShown, or page 1 or 2 shown.
void set_graphics_page(int draw_page, int display);
// Corners in any order; every later drawing and clearing stays inside.
void set_clip_window(int x1, int x2, int y1, int y2);
void set_palette(int index, int red, int green, int blue);
// Palette entries the program draws with: the default palette's black to yellow, and entry 15,
// which graphics_init turns from light grey into white, the colour of frames, boxes and curves.
inline constexpr int kDrawBlack = 0;
inline constexpr int kDrawBlue = 1;
inline constexpr int kDrawRed = 2;
inline constexpr int kDrawGreen = 4;
inline constexpr int kDrawCyan = 5;
inline constexpr int kDrawYellow = 6;
inline constexpr int kDrawWhite = 15;
// The intensity of a full red, green or blue (0-15).
inline constexpr int kFullIntensity = 15;
// clear_screen's mode bits.
inline constexpr int kClearText = 1;      // the text screen (cursor home)
inline constexpr int kClearGraphics = 2;  // the graphics of the drawing page inside the clip window
// Both, after resetting the clip window to the whole screen.
inline constexpr int kClearAll = kClearText | kClearGraphics;

void clear_screen(int mode);
void clear_clip_window();
void set_draw_colour(int colour);
// The solid style of the line-style table.
inline constexpr int kSolidLineStyle = 10;

// Index 0-10 of the line-style table (0 AAAAh ... kSolidLineStyle FFFFh).
void set_line_style(int index);
void move_pixel(int x, int y);
// Line from the pen to (x, y) in colour and pattern, clipped; the pattern then rotates so a
// joined line continues the dash rhythm.
void line_to_pixel(int x, int y);
void get_pixel_position(int& x, int& y);
void draw_rectangle(int x1, int x2, int y1, int y2);
void fill_rectangle(int x1, int x2, int y1, int y2);

}  // namespace device
