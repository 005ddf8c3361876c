// Clearing the graph area and the side panel of the screen (a plotter has nothing to clear).
#include "device/graphics_screen.h"
#include "device/screen_geometry.h"
#include "device/text_screen.h"
#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"

namespace graph {

using namespace device;

void new_graph() {
  ensure_graphics();
  if (!current_device().is_screen()) return;
  float a = graphics_state.aspect_ratio;
  plot_window.frame_area = {0.0f, 100.0f * a, 0.0f, 100.0f};
  device_rects.clip_rect = {0, device_extents.screen_width, 0, device_extents.screen_height};
  set_text_window(kFirstAreaRow, kLastAreaRow, kFirstColumn, kGraphLastColumn);
  console_control(kClearWindow);
  set_clip_window(1, 486, 39, 379);
  clear_clip_window();
  graphics_state.clipping = kClippingOff;
}

void clear_side_panel() {
  ensure_graphics();
  if (!current_device().is_screen()) return;
  int px = 0, py = 0;
  get_pixel_position(px, py);
  const auto& p = device_rects.panel_rect;
  for (int page : {1, 2}) {
    set_graphics_page(page, 1);
    set_clip_window(p[0], p[1], p[3], p[2]);
    clear_clip_window();
  }
  set_graphics_page(1, 1);
  const std::string blanks(18, '\0');
  for (int row = kFirstAreaRow; row <= kLastAreaRow; ++row)
    put_text(row, kPanelColumn, blanks, kColourWhite, kEffectNone);
  set_clip_window(1, 486, 39, 379);
  move_pixel(px, py);
}

}  // namespace graph
