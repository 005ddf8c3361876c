// The paper-size menu of the settings: the paper sets the plotter's drawing area at once.
#pragma once

#include <cstdint>

namespace shell {

// The paper sizes in the order of the paper menu (print_settings.paper_size, the settings file).
// A value outside them (from a settings file) is kept as it is and leaves the drawing area alone.
enum paper_size_code : int32_t {
  kPaperA4 = 1,
  kPaperA3 = 2,
  kPaperB5 = 3,
  kPaperB4 = 4,
  kPaperB3 = 5,
};
inline constexpr int32_t kPaperSizeCount = kPaperB3;

[[nodiscard]] constexpr bool is_paper_size(int32_t code) {
  return code >= kPaperA4 && code <= kPaperB3;
}

// The factor on the A4 drawing area (10000 x 7200 plotter units) of the paper; 1 for no paper size.
[[nodiscard]] float paper_scale(paper_size_code paper_size);
// plotter_width and plotter_height for the paper (a value of no paper size keeps the area as it is).
void set_plotter_area(paper_size_code paper_size);

// Settings-menu item 1: the paper menu with its hint; ESC keeps the paper size as it was.
void paper_size_item(paper_size_code& paper_size);
// The paper menu. In: the current paper size; out: the size chosen (a paper_size_code), or ESC (1B00h).
void paper_size_screen(int32_t& paper_size);

}  // namespace shell
