/*
 * Draws evenly spaced horizontal and then vertical lines through move_to and draw_to, so they
 * reach whichever output device is current. The mode first settles colour, style and range, then
 * both loops step through the values, and the pen's line type is put back at the end. The
 * background variant takes its limits from the plot window and runs with clipping switched off.
 */
#include "graph/grid.h"

#include <cmath>

#include "device/graphics_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"

namespace graph {

using namespace device;

namespace {

constexpr int kGridColour = kDrawBlue;
constexpr int kGridScreenStyle = 2;  // 8888h, sparse dots

// Adding one gap counts the line at start as well: 0 to 10 by 2 gives 12 / 2 = 6. A gap pointing
// away from end gives zero or less, and the loops then draw nothing.
[[nodiscard]] int line_count(float start, float end, float gap) {
  if (gap == 0.0f) return 0;  // an empty range has no lines (and no division by zero)
  return truncate_to_int((end - start + gap) / gap);
}

}  // namespace

void draw_grid(float x_min, float x_max, float x_gap, float y_min, float y_max, float y_gap, bool x_log,
               bool y_log, int mode) {
  ensure_graphics();
  graphics_device& device = current_device();
  if (mode == kScreenGrid && !device.is_screen()) return;
  int remembered = pen_state().line_type;
  if (x_min > x_max) x_gap = -x_gap;
  if (y_min > y_max) y_gap = -y_gap;
  float x_start = x_min, x_end = x_max, y_start = y_min, y_end = y_max;
  if (mode == kScreenGrid) {
    set_draw_colour(kGridColour);
  } else {
    x_start = x_min + x_gap;
    // Stopping a hundredth of a gap short keeps the far edge free despite rounding: 0 to 10 by 2
    // runs from 2 to 9.98, so 9.98 / 2 truncates to 4 lines.
    x_end = x_max - 0.01f * x_gap;
    y_start = y_min + y_gap;
    y_end = y_max - 0.01f * y_gap;
    set_line_type(2);
  }
  if (device.is_screen()) set_line_style(kGridScreenStyle);
  // The loops step in plain values and take log10 only when drawing, so limits on a logarithmic
  // axis must be positive.
  auto along_x = [&](float v) { return x_log ? std::log10(v) : v; };
  auto along_y = [&](float v) { return y_log ? std::log10(v) : v; };

  float y = y_start;
  for (int k = line_count(y_start, y_end, y_gap); k > 0; --k, y += y_gap) {
    move_to(along_x(x_min), along_y(y));
    draw_to(along_x(x_max), along_y(y));
  }
  float x = x_start;
  for (int k = line_count(x_start, x_end, x_gap); k > 0; --k, x += x_gap) {
    move_to(along_x(x), along_y(y_min));
    draw_to(along_x(x), along_y(y_max));
  }

  // This also replaces the sparse screen style set above, since set_line_type derives the style
  // from the type.
  set_line_type(remembered);
  if (mode == kScreenGrid) set_draw_colour(pen_state().screen_colour);
}

void draw_background_grid(float x_gap, float y_gap) {
  clip_off();
  const auto& r =
      graphics_state().coordinate_mode == kUserWindow ? plot_window().user_window : plot_window().frame_area;
  draw_grid(r[0], r[1], x_gap, r[2], r[3], y_gap, false, false, kScreenGrid);
  clip_on();
}

}  // namespace graph
