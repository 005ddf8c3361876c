// The paper-size menu of the settings: the paper sets the plotter's drawing area at once.
#pragma once

#include <cstdint>

inline constexpr int32_t kPaperSizeCount = 5;  // 1 A4, 2 A3, 3 B5, 4 B4, 5 B3

// The factor on the A4 drawing area (10000 x 7200 plotter units) of paper 1 to 5; 1 otherwise.
float paper_scale(int32_t paper_size);
// plotter_width and plotter_height for paper 1 to 5 (a size outside that keeps the area as it is).
void set_plotter_area(int32_t paper_size);

// Settings-menu item 1: the paper menu with its hint; ESC keeps the paper size as it was.
void paper_size_item(int32_t& paper_size);
// The paper menu. In: the current paper size; out: the size chosen, or ESC (1B00h).
void paper_size_screen(int32_t& paper_size);
