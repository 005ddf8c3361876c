#include "device/graphics_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "device/device_state.h"
#include "device/graph_area_geometry.h"
#include "device/machine_access.h"
#include "device/screen_geometry.h"
#include "device/text_screen.h"

namespace device {

namespace {

constexpr uint16_t kLineStyles[11] = {0xAAAA, 0x8080, 0x8888, 0xCCCC, 0xF0F0, 0xFCFC,
                                      0xFFF0, 0xFFE4, 0xFF9C, 0xFF24, 0xFFFF};

// The graphics driver's state. Coordinates here are the callers' (y upwards from the bottom).
[[nodiscard]] graphics_driver_state& driver() {
  return device_state().graphics_driver;
}

[[nodiscard]] bool inside_clip(int x, int y) {
  graphics_driver_state& g = driver();
  return x >= g.clip_x1 && x <= g.clip_x2 && y >= g.clip_y1 && y <= g.clip_y2;
}

void plot(int x, int y, int colour) {
  graphics_driver_state& g = driver();
  if (!inside_clip(x, y)) return;
  if (x < 0 || x >= machine::kScreenWidth || y < 0 || y >= machine::kScreenHeight) return;
  device::the_machine().graphics.pixel(g.draw_page, x, kScreenTopY - y) = static_cast<uint8_t>(colour & 0x0F);
}

// The part of the clip window that lies on the screen: no pixel outside it can change.
struct [[nodiscard]] VisibleBox {
  int x1, y1, x2, y2;
};

[[nodiscard]] VisibleBox visible_box() {
  graphics_driver_state& g = driver();
  return {std::max(g.clip_x1, 0), std::max(g.clip_y1, 0), std::min(g.clip_x2, machine::kScreenWidth - 1),
          std::min(g.clip_y2, machine::kScreenHeight - 1)};
}

// How far pixel i of a Bresenham line of `major` steps has moved along its minor axis, which it
// crosses by `minor` (0 <= minor <= major) in all: the stepping loop in closed form, so a line
// cut to the window lights exactly the pixels the whole line would. Wide arithmetic, because
// both lengths may come near 2^32.
[[nodiscard]] int64_t minor_offset(int64_t i, int64_t major, int64_t minor) {
  if (major == 0) return 0;
  const __int128 twice = static_cast<__int128>(2) * i * minor + major - 1;
  return static_cast<int64_t>(twice / (2 * major));
}

// The steps i in [0, major] whose minor offset lies in [low, high] (an empty range when low > high).
void steps_with_offset(int64_t major, int64_t minor, int64_t low, int64_t high, int64_t& first,
                       int64_t& last) {
  int64_t lo = 0, hi = major + 1;  // first step with offset >= low
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (minor_offset(mid, major, minor) >= low)
      hi = mid;
    else
      lo = mid + 1;
  }
  first = lo;
  lo = -1;
  hi = major;  // last step with offset <= high
  while (lo < hi) {
    const int64_t mid = hi - (hi - lo) / 2;
    if (minor_offset(mid, major, minor) <= high)
      lo = mid;
    else
      hi = mid - 1;
  }
  last = lo;
}

// The steps i in [0, length] at which start + sign * i lies in [low, high].
void steps_within(int64_t start, int sign, int64_t length, int64_t low, int64_t high, int64_t& first,
                  int64_t& last) {
  first = sign > 0 ? low - start : start - high;
  last = sign > 0 ? high - start : start - low;
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, length);
}

// Bresenham line; pixel i along the line takes bit 15 - (i mod 16) of the pattern. Only the steps
// inside the visible part of the clip window are visited, so a line of any length costs no more
// than one across the screen.
void raster_line(int x0, int y0, int x1, int y1, uint16_t pattern) {
  graphics_driver_state& g = driver();
  const VisibleBox box = visible_box();
  if (box.x1 > box.x2 || box.y1 > box.y2) return;
  const int64_t dx = std::abs(static_cast<int64_t>(x1) - x0), dy = std::abs(static_cast<int64_t>(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const bool x_major = dx >= dy;
  const int64_t major = x_major ? dx : dy, minor = x_major ? dy : dx;
  const int64_t major_start = x_major ? x0 : y0, minor_start = x_major ? y0 : x0;
  const int major_sign = x_major ? sx : sy, minor_sign = x_major ? sy : sx;
  const int64_t major_low = x_major ? box.x1 : box.y1, major_high = x_major ? box.x2 : box.y2;
  const int64_t minor_low = x_major ? box.y1 : box.x1, minor_high = x_major ? box.y2 : box.x2;

  int64_t first = 0, last = 0;
  steps_within(major_start, major_sign, major, major_low, major_high, first, last);
  const int64_t offset_low = minor_sign > 0 ? minor_low - minor_start : minor_start - minor_high;
  const int64_t offset_high = minor_sign > 0 ? minor_high - minor_start : minor_start - minor_low;
  int64_t first_minor = 0, last_minor = 0;
  steps_with_offset(major, minor, offset_low, offset_high, first_minor, last_minor);
  first = std::max(first, first_minor);
  last = std::min(last, last_minor);
  for (int64_t i = first; i <= last; ++i) {
    if (!(pattern & (0x8000u >> (i & 15)))) continue;
    const int64_t along = major_start + major_sign * i;
    const int64_t across = minor_start + minor_sign * minor_offset(i, major, minor);
    if (x_major)
      plot(static_cast<int>(along), static_cast<int>(across), g.colour);
    else
      plot(static_cast<int>(across), static_cast<int>(along), g.colour);
  }
}

[[nodiscard]] uint16_t rotate_left(uint16_t p, int n) {
  n &= 15;
  return n == 0 ? p : static_cast<uint16_t>((p << n) | (p >> (16 - n)));
}

}  // namespace

void set_graphics_page(int draw_page, int display) {
  graphics_driver_state& g = driver();
  auto& gv = device::the_machine().graphics;
  g.draw_page = (draw_page & 0xFF) == 2 ? 1 : 0;
  switch (display & 0xFF) {
    case 0:
      gv.display_on = false;
      break;
    case 2:
      gv.display_on = true;
      gv.display_page = 1;
      break;
    default:
      gv.display_on = true;
      gv.display_page = 0;
      break;
  }
}

void set_clip_window(int x1, int x2, int y1, int y2) {
  graphics_driver_state& g = driver();
  g.clip_x1 = std::min(x1, x2);
  g.clip_x2 = std::max(x1, x2);
  g.clip_y1 = std::min(y1, y2);
  g.clip_y2 = std::max(y1, y2);
}

void set_palette(int index, int red, int green, int blue) {
  auto& entry = device::the_machine().graphics.palette[index & 0x0F];
  entry = {static_cast<uint8_t>(red & 0x0F), static_cast<uint8_t>(green & 0x0F),
           static_cast<uint8_t>(blue & 0x0F)};
}

void clear_clip_window() {
  graphics_driver_state& g = driver();
  // Every pixel of the visible box is one plot would clear: a run of each row at once.
  const VisibleBox box = visible_box();
  if (box.x1 > box.x2) return;
  auto& graphics = device::the_machine().graphics;
  for (int y = box.y1; y <= box.y2; ++y) {
    uint8_t* row = &graphics.pixel(g.draw_page, box.x1, machine::kScreenHeight - 1 - y);
    std::fill(row, row + (box.x2 - box.x1 + 1), uint8_t{0});
  }
}

void clear_screen(int mode) {
  if ((mode & kClearAll) == kClearAll)
    set_clip_window(kScreenLeftX, kScreenRightX, kScreenBottomY, kScreenTopY);
  if (mode & kClearText) {
    int top, bottom, left, right;
    get_text_window(top, bottom, left, right);
    set_text_window(kTitleRow, device::the_machine().text.rows, kFirstColumn, kScreenColumns);
    console_control(kClearWindow);
    set_text_window(top, bottom, left, right);
    set_cursor(1, 1);
  }
  if (mode & kClearGraphics) clear_clip_window();
}

void set_draw_colour(int colour) {
  graphics_driver_state& g = driver();
  g.colour = colour & 0x0F;
}

void set_line_style(int index) {
  graphics_driver_state& g = driver();
  g.pattern = kLineStyles[std::clamp(index, 0, kSolidLineStyle)];
}

void move_pixel(int x, int y) {
  graphics_driver_state& g = driver();
  g.pen_x = x;
  g.pen_y = y;
}

void line_to_pixel(int x, int y) {
  graphics_driver_state& g = driver();
  raster_line(g.pen_x, g.pen_y, x, y, g.pattern);
  const int64_t length =
      std::max(std::abs(static_cast<int64_t>(x) - g.pen_x), std::abs(static_cast<int64_t>(y) - g.pen_y));
  g.pattern = rotate_left(g.pattern, static_cast<int>(length % 16));
  g.pen_x = x;
  g.pen_y = y;
}

void get_pixel_position(int& x, int& y) {
  graphics_driver_state& g = driver();
  x = g.pen_x;
  y = g.pen_y;
}

void draw_rectangle(int x1, int x2, int y1, int y2) {
  graphics_driver_state& g = driver();
  raster_line(x1, y1, x2, y1, g.pattern);
  raster_line(x2, y1, x2, y2, g.pattern);
  raster_line(x2, y2, x1, y2, g.pattern);
  raster_line(x1, y2, x1, y1, g.pattern);
  g.pen_x = x2;
  g.pen_y = y2;
}

void fill_rectangle(int x1, int x2, int y1, int y2) {
  graphics_driver_state& g = driver();
  const VisibleBox box = visible_box();
  const int top = std::min(std::max(y1, y2), box.y2), right = std::min(std::max(x1, x2), box.x2);
  for (int y = std::max(std::min(y1, y2), box.y1); y <= top; ++y)
    for (int x = std::max(std::min(x1, x2), box.x1); x <= right; ++x) plot(x, y, g.colour);
  g.pen_x = x2;
  g.pen_y = y2;
}

}  // namespace device
