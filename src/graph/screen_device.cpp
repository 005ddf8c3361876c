// The graphics screen as an output device: device point (ix, iy) is screen pixel
// (ix + kGraphLeftX, iy + kGraphBottomY), inside the graph area left of the side panel.
#include "graph/screen_device.h"

#include "device/graph_area_geometry.h"
#include "device/graphics_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_device.h"
#include "graph/graphics_state.h"

namespace graph {

using namespace device;

namespace {

class screen_device final : public graphics_device {
 public:
  bool is_screen() const override { return true; }
  int width() const override { return device_extents().screen_width; }
  int height() const override { return device_extents().screen_height; }
  void start_picture() override {
    set_draw_colour(kDrawWhite);
    set_line_style(kSolidLineStyle);
    set_clip_window(kGraphLeftX, width() + kGraphLeftX, kGraphBottomY, height() + kGraphBottomY);
    move_pixel(kGraphLeftX, kGraphBottomY);
  }
  void move(int ix, int iy) override { move_pixel(ix + kGraphLeftX, iy + kGraphBottomY); }
  void line(int ix, int iy) override { line_to_pixel(ix + kGraphLeftX, iy + kGraphBottomY); }
  void hold_unmoved_axis(bool same_column, bool same_line, int& ix, int& iy) override {
    int px = 0, py = 0;
    get_pixel_position(px, py);
    if (same_column) ix = px - kGraphLeftX;
    if (same_line) iy = py - kGraphBottomY;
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
    set_clip_window(rect[0] + kGraphLeftX, rect[1] + kGraphLeftX, rect[2] + kGraphBottomY,
                    rect[3] + kGraphBottomY);
  }
  void return_pen(int ix, int iy) override { move_pixel(ix + kGraphLeftX, iy + kGraphBottomY); }
};

}  // namespace

graphics_device& the_screen_device() {
  // Holds nothing but its vtable pointer: the screen's pen is the graphics driver's.
  static screen_device device;
  return device;
}

}  // namespace graph
