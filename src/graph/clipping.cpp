// frame_area, the clip rectangle and opening or closing the clipping.
#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"

namespace graph {

void set_frame_area(float x_min, float x_max, float y_min, float y_max) {
  ensure_graphics();
  plot_window.frame_area = {x_min, x_max, y_min, y_max};
  graphics_device& device = current_device();
  float s = static_cast<float>(device.height()) / 100.0f;
  device_rects.clip_rect = {nint(x_min * s), nint(x_max * s), nint(y_min * s), nint(y_max * s)};
  device.clip_window(device_rects.clip_rect);
  graphics_state.clipping = kClippedToFrame;
}

namespace {

// A new clip window; the screen's pixel pen goes back onto the current position.
void reopen_clip(const std::array<int32_t, 4>& rect) {
  int ix = 0, iy = 0;
  to_device(plot_window.current_x, plot_window.current_y, ix, iy);
  graphics_device& device = current_device();
  device.clip_window(rect);
  device.return_pen(ix, iy);
}

}  // namespace

void clip_off() {
  ensure_graphics();
  if (graphics_state.clipping != kClippedToFrame) return;
  graphics_device& device = current_device();
  reopen_clip({0, device.width(), 0, device.height()});
  graphics_state.clipping = kClippingOff;
}

void clip_on() {
  ensure_graphics();
  if (graphics_state.clipping != kClippingOff) return;
  reopen_clip(device_rects.clip_rect);
  graphics_state.clipping = kClippedToFrame;
}

}  // namespace graph
