#include "device/graphics_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "device/device_state.h"
#include "device/machine_access.h"
#include "device/text_screen.h"

namespace {

constexpr uint16_t kLineStyles[11] = {0xAAAA, 0x8080, 0x8888, 0xCCCC, 0xF0F0, 0xFCFC,
                                      0xFFF0, 0xFFE4, 0xFF9C, 0xFF24, 0xFFFF};

// The graphics driver's state. Coordinates here are the callers' (y upwards from the bottom).
struct DriverState {
  int draw_page = 0;  // hardware page 0 or 1
  int clip_x1 = 0, clip_y1 = 0, clip_x2 = 639, clip_y2 = 399;
  int colour = 7;
  uint16_t pattern = 0xFFFF;
  int pen_x = 0, pen_y = 0;
};
DriverState g;

bool inside_clip(int x, int y) {
  return x >= g.clip_x1 && x <= g.clip_x2 && y >= g.clip_y1 && y <= g.clip_y2;
}

void plot(int x, int y, int colour) {
  if (!inside_clip(x, y)) return;
  if (x < 0 || x >= machine::kScreenWidth || y < 0 || y >= machine::kScreenHeight) return;
  device::the_machine().graphics.pixel(g.draw_page, x, 399 - y) = static_cast<uint8_t>(colour & 0x0F);
}

// Bresenham line; pixel i along the line takes bit 15 - (i mod 16) of the pattern.
void raster_line(int x0, int y0, int x1, int y1, uint16_t pattern) {
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx - dy;
  for (int i = 0;; ++i) {
    if (pattern & (0x8000u >> (i & 15))) plot(x0, y0, g.colour);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x0 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y0 += sy;
    }
  }
}

uint16_t rotate_left(uint16_t p, int n) {
  n &= 15;
  return n == 0 ? p : static_cast<uint16_t>((p << n) | (p >> (16 - n)));
}

}  // namespace

namespace device::detail {
void reset_graphics_screen_state() {
  g = DriverState{};
}
}  // namespace device::detail

void set_graphics_page(int draw_page, int display) {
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
  for (int y = g.clip_y1; y <= g.clip_y2; ++y)
    for (int x = g.clip_x1; x <= g.clip_x2; ++x) plot(x, y, 0);
}

void clear_screen(int mode) {
  if ((mode & 3) == 3) set_clip_window(0, 639, 0, 399);
  if (mode & 1) {
    int top, bottom, left, right;
    get_text_window(top, bottom, left, right);
    set_text_window(1, device::the_machine().text.rows, 1, 80);
    console_control(4);
    set_text_window(top, bottom, left, right);
    set_cursor(1, 1);
  }
  if (mode & 2) clear_clip_window();
}

void set_draw_colour(int colour) {
  g.colour = colour & 0x0F;
}

void set_line_style(int index) {
  g.pattern = kLineStyles[std::clamp(index, 0, 10)];
}

void move_pixel(int x, int y) {
  g.pen_x = x;
  g.pen_y = y;
}

void line_to_pixel(int x, int y) {
  raster_line(g.pen_x, g.pen_y, x, y, g.pattern);
  int length = std::max(std::abs(x - g.pen_x), std::abs(y - g.pen_y));
  g.pattern = rotate_left(g.pattern, length % 16);
  g.pen_x = x;
  g.pen_y = y;
}

void get_pixel_position(int& x, int& y) {
  x = g.pen_x;
  y = g.pen_y;
}

void draw_rectangle(int x1, int x2, int y1, int y2) {
  raster_line(x1, y1, x2, y1, g.pattern);
  raster_line(x2, y1, x2, y2, g.pattern);
  raster_line(x2, y2, x1, y2, g.pattern);
  raster_line(x1, y2, x1, y1, g.pattern);
  g.pen_x = x2;
  g.pen_y = y2;
}

void fill_rectangle(int x1, int x2, int y1, int y2) {
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) plot(x, y, g.colour);
  g.pen_x = x2;
  g.pen_y = y2;
}
