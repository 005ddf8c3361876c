// The graphics layer's records: one drawing sequence serves the screen and a pen plotter.
// Page units: the drawing area is 100 units high and 100 x aspect_ratio wide. The records live in
// graph::state (graph/graph_state.h), reached through graphics_state(), pen_state() ...
#pragma once

#include <array>
#include <cstdint>

#include "device/graph_area_geometry.h"
#include "device/graphics_screen.h"
#include "graph/output_devices.h"

namespace graph {

struct graphics_state_record {
  graph_output_device output_device = kOutputNotSetUp;
  int32_t coordinate_mode = 1;  // 1 page units, 2 user window
  int32_t page_flag = 1;        // 1: draw on and show page 1 (0 would mean page 2)
  int32_t clipping = 1;         // kClippedToFrame or kClippingOff
  float aspect_ratio = static_cast<float>(device::kGraphWidth) / static_cast<float>(device::kGraphHeight);
};

// graphics_state.coordinate_mode: what drawing coordinates mean.
inline constexpr int32_t kPageUnits = 1;
inline constexpr int32_t kUserWindow = 2;  // the user window mapped onto frame_area
// graphics_state.clipping.
inline constexpr int32_t kClippingOff = 0;  // the whole drawing area open
inline constexpr int32_t kClippedToFrame = 1;

struct pen_state_record {
  int32_t pen_number = 1;
  int32_t screen_colour = device::kDrawWhite;
  int32_t pen_down = 0;
  int32_t line_type = 1;
  int32_t screen_line_style = 10;  // kSolidLineStyle (device/graphics_screen.h)
  float char_size = 0.0f;          // 3.0 after set-up; 0 before it, so draw_text does nothing
  float text_angle = 0.0f;
  int32_t text_origin = 2;  // kOriginStartMiddle (graph/text_origins.h)
};

struct plot_window_record {
  std::array<float, 4> frame_area{};   // x_min, x_max, y_min, y_max (page units)
  std::array<float, 4> user_window{};  // x_min, x_max, y_min, y_max (user units of the whole area)
  float current_x = 0.0f;
  float current_y = 0.0f;
};

struct device_rects_record {
  // x0, x1, y0, y1 in device units.
  std::array<int32_t, 4> clip_rect{0, device::kGraphWidth, 0, device::kGraphHeight};
  // The right-hand panel in screen pixels.
  std::array<int32_t, 4> panel_rect{device::kPanelLeftX, device::kPanelRightX, device::kGraphTopY,
                                    device::kGraphBottomY};
};

struct device_extents_record {
  int32_t screen_width = device::kGraphWidth;
  int32_t screen_height = device::kGraphHeight;
  int32_t plotter_width = 10000;
  int32_t plotter_height = 7200;
};

// Sets the layer and the screen up (runs on the first drawing call of a run).
void graphics_init();
// Runs graphics_init when the layer is not set up yet (kOutputNotSetUp).
void ensure_graphics();
// The dotted bands and black name fields of one graphics page (page 1 also gets the dividers).
void draw_screen_layout(int page);

}  // namespace graph
