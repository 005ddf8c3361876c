// The paper-size menu of the settings: the paper sets the plotter's drawing area at once.
#pragma once

#include <cstdint>

// The paper sizes, as print_settings.paper_size and the menu count them.
inline constexpr int32_t kPaperA4 = 1;
inline constexpr int32_t kPaperA3 = 2;
inline constexpr int32_t kPaperB5 = 3;
inline constexpr int32_t kPaperB4 = 4;
inline constexpr int32_t kPaperB3 = 5;
inline constexpr int32_t kPaperSizeCount = 5;

// The factor on the A4 drawing area (10000 x 7200 plotter units) of kPaperA4 ... kPaperB3; 1 otherwise.
float paper_scale(int32_t paper_size);
// plotter_width and plotter_height for kPaperA4 ... kPaperB3 (a size outside keeps the area as it is).
void set_plotter_area(int32_t paper_size);

// Settings-menu item 1: the paper menu with its hint; ESC keeps the paper size as it was.
void paper_size_item(int32_t& paper_size);
// The paper menu. In: the current paper size; out: the size chosen, or ESC (1B00h).
void paper_size_screen(int32_t& paper_size);
