// Lines, rectangles and clearing of the pixel operations with coordinates far off the screen:
// what is drawn is exactly the visible part of the whole figure, however large it is.
#include "device/graphics_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

constexpr int kColour = 5;
using Page = std::array<uint8_t, 640 * 400>;

// The page a line should leave: every pixel of the unclipped Bresenham line stepped one by one
// (the way lines of a normal size have always been drawn), kept where it falls in the window.
Page stepped_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint16_t pattern, int wx1, int wx2, int wy1,
                  int wy2) {
  Page page{};
  const int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int64_t err = dx - dy;
  for (int64_t i = 0;; ++i) {
    if ((pattern & (0x8000u >> (i & 15))) && x0 >= wx1 && x0 <= wx2 && y0 >= wy1 && y0 <= wy2)
      page[static_cast<size_t>((399 - y0) * 640 + x0)] = kColour;
    if (x0 == x1 && y0 == y1) break;
    const int64_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x0 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y0 += sy;
    }
  }
  return page;
}

int differing_pixels(const Page& a, const Page& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

struct LineCase {
  int x0, y0, x1, y1;
  int style;  // line-style table index
  uint16_t pattern;
};

TEST(GraphicsScreen, ClippedLinesLightThePixelsOfTheWholeLine) {
  // Starts and ends on, beside and far beyond the window, in every direction and both majors.
  const LineCase cases[] = {
      {10, 20, 600, 380, 10, 0xFFFF},
      {600, 380, 10, 20, 3, 0xCCCC},
      {-5000, 200, 7000, 210, 4, 0xF0F0},
      {320, -90000, 330, 90000, 7, 0xFFE4},
      {-70000, -50000, 60000, 80000, 0, 0xAAAA},
      {90000, -3, -90000, 401, 10, 0xFFFF},
      {100, 50, 100, 350, 2, 0x8888},
      {-1000, -1000, -1, -1, 10, 0xFFFF},
      {639, 399, 640, 400, 10, 0xFFFF},
      {-123457, 99999, 98765, -54321, 9, 0xFF24},
  };
  for (const LineCase& c : cases) {
    FreshRun run;
    set_clip_window(30, 500, 40, 380);
    set_draw_colour(kColour);
    set_line_style(c.style);
    move_pixel(c.x0, c.y0);
    line_to_pixel(c.x1, c.y1);
    const Page expected = stepped_line(c.x0, c.y0, c.x1, c.y1, c.pattern, 30, 500, 40, 380);
    EXPECT_EQ(differing_pixels(run.machine.graphics.pages[0], expected), 0)
        << "line " << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

TEST(GraphicsScreen, LinesOfTheWholeIntegerRangeAreClipped) {
  FreshRun run;
  set_draw_colour(kColour);
  // Across the screen on row 200 from far left to far right: the whole row and nothing else.
  move_pixel(-2000000000, 200);
  line_to_pixel(2000000000, 200);
  EXPECT_EQ(count_pixels(run.machine, kColour, 0, 639, 200, 200), 640);
  EXPECT_EQ(count_pixels(run.machine, kColour, 0, 639, 0, 399), 640);
  int x = 0, y = 0;
  get_pixel_position(x, y);
  EXPECT_EQ(x, 2000000000);

  // The diagonal through the origin from corner to corner of the integer range.
  FreshRun diagonal;
  set_draw_colour(kColour);
  move_pixel(INT_MIN + 1, INT_MIN + 1);
  line_to_pixel(INT_MAX, INT_MAX);
  EXPECT_EQ(count_pixels(diagonal.machine, kColour, 0, 639, 0, 399), 400);
  for (int i = 0; i < 400; i += 57) EXPECT_EQ(pixel_at(diagonal.machine, i, i), kColour) << i;

  // The dash rhythm counts from the line's own start, two thousand million pixels to the left:
  // pixel x takes bit 15 - ((x - start) mod 16) of F0F0h.
  FreshRun dashed;
  set_draw_colour(kColour);
  set_line_style(4);
  const int start = -2000000003;
  move_pixel(start, 100);
  line_to_pixel(1000, 100);
  for (int px = 0; px < 640; ++px) {
    const int64_t step = static_cast<int64_t>(px) - start;
    const bool on = (0xF0F0u >> (15 - step % 16)) & 1u;
    ASSERT_EQ(pixel_at(dashed.machine, px, 100), on ? kColour : 0) << px;
  }
  // A joined line continues the rhythm: the pattern turned by the length (mod 16) of the first.
  move_pixel(0, 300);
  line_to_pixel(15, 300);
  const int64_t turned = (static_cast<int64_t>(1000) - start) % 16;
  const uint16_t rotated = static_cast<uint16_t>((0xF0F0u << turned) | (0xF0F0u >> (16 - turned)));
  for (int px = 0; px < 16; ++px)
    EXPECT_EQ(pixel_at(dashed.machine, px, 300), ((rotated >> (15 - px)) & 1u) ? kColour : 0) << px;
}

TEST(GraphicsScreen, HugeRectanglesAndClipWindowsStayOnTheScreen) {
  FreshRun run;
  set_clip_window(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
  set_draw_colour(kColour);
  fill_rectangle(INT_MIN, INT_MAX, -5, 10);
  EXPECT_EQ(count_pixels(run.machine, kColour, 0, 639, 0, 399), 640 * 11);
  clear_clip_window();
  EXPECT_EQ(count_pixels(run.machine, 0, 0, 639, 0, 399), 640 * 400);

  set_clip_window(100, 200, 100, 200);
  draw_rectangle(-2000000000, 150, -2000000000, 150);  // only its right and top edges show
  EXPECT_EQ(count_pixels(run.machine, kColour, 0, 639, 0, 399), 51 + 51 - 1);
  EXPECT_EQ(pixel_at(run.machine, 150, 100), kColour);
  EXPECT_EQ(pixel_at(run.machine, 100, 150), kColour);
  fill_rectangle(300, 2000000000, 300, 2000000000);  // wholly outside the window: nothing
  EXPECT_EQ(count_pixels(run.machine, kColour, 0, 639, 0, 399), 101);
}

}  // namespace
