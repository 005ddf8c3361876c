// The graphics screen as an output device: device point (ix, iy) is screen pixel
// (ix + 1, iy + 39), inside the graph area left of the side panel.
#include "graph/screen_device.h"

#include "device/graphics_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_device.h"
#include "graph/graphics_state.h"

namespace graph {

using namespace device;

namespace {

constexpr int kLeft = 1;
constexpr int kBottom = 39;

class screen_device final : public graphics_device {
 public:
  bool is_screen() const override { return true; }
  int width() const override { return device_extents().screen_width; }
  int height() const override { return device_extents().screen_height; }
  void start_picture() override {
    set_draw_colour(kDrawWhite);
    set_line_style(kSolidLineStyle);
    set_clip_window(kLeft, width() + kLeft, kBottom, height() + kBottom);
    move_pixel(kLeft, kBottom);
  }
  void move(int ix, int iy) override { move_pixel(ix + kLeft, iy + kBottom); }
  void line(int ix, int iy) override { line_to_pixel(ix + kLeft, iy + kBottom); }
  void hold_unmoved_axis(bool same_column, bool same_line, int& ix, int& iy) override {
    int px = 0, py = 0;
    get_pixel_position(px, py);
    if (same_column) ix = px - kLeft;
    if (same_line) iy = py - kBottom;
  }
  void lift_pen() override {}
  void lower_pen() override {}
  int select_pen(int n, int screen_colour) override {
    set_draw_colour(screen_colour);
    return n;
  }
  void line_type(int, int screen_line_style) override { set_line_style(screen_line_style); }
  void solid_strokes() override { set_line_style(kSolidLineStyle); }
  void clip_window(const std::array<int32_t, 4>& rect) override {
    set_clip_window(rect[0] + kLeft, rect[1] + kLeft, rect[2] + kBottom, rect[3] + kBottom);
  }
  void return_pen(int ix, int iy) override { move_pixel(ix + kLeft, iy + kBottom); }
};

}  // namespace

graphics_device& the_screen_device() {
  // Holds nothing but its vtable pointer: the screen's pen is the graphics driver's.
  static screen_device device;
  return device;
}

}  // namespace graph
