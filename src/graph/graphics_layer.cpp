// Page units, the user window and device units.
#include <cmath>

#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"

namespace graph {

namespace {
// Far outside any page; kept inside int so the conversion stays defined.
constexpr float kLimit = 2.0e9f;
}  // namespace

int nint(float value) {
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return static_cast<int>(kLimit);
  if (value <= -kLimit) return -static_cast<int>(kLimit);
  return static_cast<int>(std::lround(value));
}

int truncate_to_int(float value) {
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return static_cast<int>(kLimit);
  if (value <= -kLimit) return -static_cast<int>(kLimit);
  return static_cast<int>(value);
}

void to_device(float x, float y, int& ix, int& iy) {
  graphics_device& device = current_device();
  float w = static_cast<float>(device.width());
  float h = static_cast<float>(device.height());
  if (graphics_state.coordinate_mode == kUserWindow) {
    const auto& u = plot_window.user_window;
    ix = nint((x - u[0]) * w / (u[1] - u[0]));
    iy = nint((y - u[2]) * h / (u[3] - u[2]));
  } else {
    float s = h / 100.0f;
    ix = nint(x * s);
    iy = nint(y * s);
  }
}

void use_page_units() {
  ensure_graphics();
  if (graphics_state.coordinate_mode != kUserWindow) return;
  const auto& u = plot_window.user_window;
  float a = graphics_state.aspect_ratio;
  plot_window.current_x = (plot_window.current_x - u[0]) / (u[1] - u[0]) * a * 100.0f;
  plot_window.current_y = (plot_window.current_y - u[2]) / (u[3] - u[2]) * 100.0f;
  graphics_state.coordinate_mode = kPageUnits;
}

void use_user_units() {
  ensure_graphics();
  if (graphics_state.coordinate_mode != kPageUnits) return;
  const auto& u = plot_window.user_window;
  float a = graphics_state.aspect_ratio;
  plot_window.current_x = plot_window.current_x / (a * 100.0f) * (u[1] - u[0]) + u[0];
  plot_window.current_y = (u[3] - u[2]) * plot_window.current_y / 100.0f + u[2];
  graphics_state.coordinate_mode = kUserWindow;
}

void set_user_window(float x_lo, float x_hi, float y_lo, float y_hi) {
  ensure_graphics();
  const auto& f = plot_window.frame_area;
  float a = graphics_state.aspect_ratio;
  float sx = (x_hi - x_lo) / (f[1] - f[0]);
  float sy = (y_hi - y_lo) / (f[3] - f[2]);
  auto& u = plot_window.user_window;
  u[0] = x_lo - f[0] * sx;
  u[1] = x_hi + (a * 100.0f - f[1]) * sx;
  u[2] = y_lo - f[2] * sy;
  u[3] = y_hi + (100.0f - f[3]) * sy;
  graphics_state.coordinate_mode = kUserWindow;
}

}  // namespace graph
