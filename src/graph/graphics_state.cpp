// Setting the graphics layer and the screen up.
#include "graph/graphics_state.h"

#include <cstdint>

#include "device/graph_area_geometry.h"
#include "device/graphics_screen.h"
#include "device/screen_geometry.h"
#include "device/screen_setup.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/output_devices.h"
#include "graph/plotter_port.h"

namespace graph {

using namespace device;

namespace {

// Every record at its set-up value; the plotter extent keeps what the paper size set.
void graphics_defaults() {
  int32_t plotter_width = device_extents().plotter_width;
  int32_t plotter_height = device_extents().plotter_height;
  graphics_state() = {};
  graphics_state().output_device = kOutputScreen;
  pen_state() = {};
  pen_state().char_size = 3.0f;
  device_rects() = {};
  device_extents() = {};
  device_extents().plotter_width = plotter_width;
  device_extents().plotter_height = plotter_height;
  plot_window() = {};
  plotter_port() = {};
}

}  // namespace

void draw_screen_layout(int page) {
  set_graphics_page(page, kNoPageShown);
  clear_screen(kClearAll);
  set_draw_colour(kDrawWhite);
  set_line_style(0);
  // Dotted bands over the top text row and over text row 19.
  for (int y = kTopBandBottomY; y <= kScreenTopY; ++y) {
    move_pixel(kFrameLeftX, y);
    line_to_pixel(kFrameRightX, y);
  }
  for (int y = kLowerBandBottomY; y <= kLowerBandTopY; ++y) {
    move_pixel(kFrameLeftX, y);
    line_to_pixel(kFrameRightX, y);
  }
  if (page == 1) {
    for (int x : {kFrameLeftX, kFrameDividerX, kFrameRightX}) {
      move_pixel(x, kGraphBottomY);
      line_to_pixel(x, kGraphTopY);
    }
  }
  // Black fields in the top band for the program name and the screen title.
  set_draw_colour(kDrawBlack);
  fill_rectangle(8, 118, 381, 398);
  fill_rectangle(495, 630, 381, 398);
}

void graphics_init() {
  // The original loaded the x87 control word 133Fh here (round to nearest, exceptions masked);
  // that is the default floating-point environment on this platform.
  graphics_open();
  graphics_defaults();
  float aspect =
      static_cast<float>(device_extents().screen_width) / static_cast<float>(device_extents().screen_height);
  graphics_state().aspect_ratio = aspect;
  plot_window().frame_area = {0.0f, 100.0f * aspect, 0.0f, 100.0f};
  plot_window().user_window = plot_window().frame_area;
  set_text_window(kFirstAreaRow, kLastAreaRow, kFirstColumn, kPanelColumn);
  set_palette(kDrawWhite, kFullIntensity, kFullIntensity, kFullIntensity);
  clear_screen(kClearAll);
  show_cursor(kCursorHidden);
  draw_screen_layout(1);
  draw_screen_layout(2);
  set_graphics_page(1, 1);
  set_clip_window(kGraphLeftX, kGraphRightX, kGraphBottomY, kGraphTopY);
  set_draw_colour(pen_state().screen_colour);
  set_line_style(pen_state().screen_line_style);
  graphics_state().output_device = kOutputScreen;
}

void ensure_graphics() {
  if (graphics_state().output_device == kOutputNotSetUp) graphics_init();
}

}  // namespace graph
