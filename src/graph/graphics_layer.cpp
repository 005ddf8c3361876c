// The drawing operations of the graphics layer (graph/graphics_layer.h): choosing the output
// device, coordinates, pen moves, pens and text settings, clipping and the screen's areas.
#include "graph/graphics_layer.h"

#include <cmath>
#include <cstdlib>

#include "device/graph_area_geometry.h"
#include "device/graphics_screen.h"
#include "device/plot_progress.h"
#include "device/printer_port.h"
#include "device/screen_geometry.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_device.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "graph/plotter_port.h"
#include "graph/text_origins.h"

namespace graph {

using namespace device;

// Choosing the output device; every picture starts from the same defaults on every device.

void open_output(graph_output_device device) {
  if (graphics_state().output_device == kOutputNotSetUp) {
    graphics_init();  // the first call only sets the layer up, on the screen
    return;
  }
  // A plot on the printer port is one printer job: from opening the plotter to the next device.
  if (is_printer_job(graphics_state().output_device)) printer_end_job();
  if (is_printer_job(device)) printer_start_job(printer_job_kind::plot);
  // A plot's bytes are counted while it goes out, for the front end to show.
  if (sends_command_lines(graphics_state().output_device)) plot_progress_end();
  if (sends_command_lines(device))
    plot_progress_begin(sends_to_serial_line(device) ? plotter_port().channel : 0);
  graphics_state().output_device = device;
  graphics_device& out = current_device();
  int w = out.width(), h = out.height();
  device_rects().clip_rect = {0, w, 0, h};
  graphics_state().aspect_ratio = static_cast<float>(w) / static_cast<float>(h);
  float a = graphics_state().aspect_ratio;
  plot_window().frame_area = {0.0f, 100.0f * a, 0.0f, 100.0f};
  plot_window().user_window = plot_window().frame_area;
  graphics_state().coordinate_mode = kPageUnits;
  pen_state().pen_number = 1;
  pen_state().screen_colour = kDrawWhite;
  pen_state().pen_down = 0;
  pen_state().line_type = 1;
  pen_state().screen_line_style = kSolidLineStyle;
  pen_state().char_size = 3.0f;
  pen_state().text_angle = 0.0f;
  pen_state().text_origin = kOriginStartMiddle;
  graphics_state().clipping = kClippedToFrame;
  plot_window().current_x = 0.0f;
  plot_window().current_y = 0.0f;
  out.start_picture();
}

// Page units, the user window and device units.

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
  if (graphics_state().coordinate_mode == kUserWindow) {
    const auto& u = plot_window().user_window;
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
  if (graphics_state().coordinate_mode != kUserWindow) return;
  const auto& u = plot_window().user_window;
  float a = graphics_state().aspect_ratio;
  plot_window().current_x = (plot_window().current_x - u[0]) / (u[1] - u[0]) * a * 100.0f;
  plot_window().current_y = (plot_window().current_y - u[2]) / (u[3] - u[2]) * 100.0f;
  graphics_state().coordinate_mode = kPageUnits;
}

void use_user_units() {
  ensure_graphics();
  if (graphics_state().coordinate_mode != kPageUnits) return;
  const auto& u = plot_window().user_window;
  float a = graphics_state().aspect_ratio;
  plot_window().current_x = plot_window().current_x / (a * 100.0f) * (u[1] - u[0]) + u[0];
  plot_window().current_y = (u[3] - u[2]) * plot_window().current_y / 100.0f + u[2];
  graphics_state().coordinate_mode = kUserWindow;
}

void set_user_window(float x_lo, float x_hi, float y_lo, float y_hi) {
  ensure_graphics();
  const auto& f = plot_window().frame_area;
  float a = graphics_state().aspect_ratio;
  float sx = (x_hi - x_lo) / (f[1] - f[0]);
  float sy = (y_hi - y_lo) / (f[3] - f[2]);
  auto& u = plot_window().user_window;
  u[0] = x_lo - f[0] * sx;
  u[1] = x_hi + (a * 100.0f - f[1]) * sx;
  u[2] = y_lo - f[2] * sy;
  u[3] = y_hi + (100.0f - f[3]) * sy;
  graphics_state().coordinate_mode = kUserWindow;
}

// Pen moves and lines from the current position.

namespace {

// The pen goes to device point (ix, iy), drawing or not; the layer records which.
void step_to(int ix, int iy, bool draw) {
  if (draw)
    current_device().line(ix, iy);
  else
    current_device().move(ix, iy);
  pen_state().pen_down = draw ? 1 : 0;
}

void absolute_step(float x, float y, bool draw) {
  ensure_graphics();
  plot_window().current_x = x;
  plot_window().current_y = y;
  int ix = 0, iy = 0;
  to_device(x, y, ix, iy);
  step_to(ix, iy, draw);
}

struct [[nodiscard]] device_point {
  int ix = 0;
  int iy = 0;
};

// The target of a relative step in device units, without rounding drift on the screen.
[[nodiscard]] device_point relative_target(float dx, float dy) {
  plot_window().current_x += dx;
  plot_window().current_y += dy;
  device_point target;
  to_device(plot_window().current_x, plot_window().current_y, target.ix, target.iy);
  current_device().hold_unmoved_axis(dx == 0.0f, dy == 0.0f, target.ix, target.iy);
  return target;
}

void relative_step(float dx, float dy, bool draw) {
  ensure_graphics();
  const device_point target = relative_target(dx, dy);
  step_to(target.ix, target.iy, draw);
}

}  // namespace

void move_to(float x, float y) {
  absolute_step(x, y, false);
}
void draw_to(float x, float y) {
  absolute_step(x, y, true);
}
void move_by(float dx, float dy) {
  relative_step(dx, dy, false);
}
void draw_by(float dx, float dy) {
  relative_step(dx, dy, true);
}

void pen_up() {
  ensure_graphics();
  current_device().lift_pen();
  pen_state().pen_down = 0;
}

// Pens, line types and the text settings of the pen state.

namespace {

[[nodiscard]] int screen_colour_of_pen(int n) {
  switch (n) {
    case 0:
      return kDrawBlack;
    case 2:
      return kDrawRed;
    case 3:
      return kDrawGreen;
    case 4:
      return kDrawCyan;
    case 5:
      return kDrawYellow;
    case 6:
      return kDrawBlue;
    default:
      return kDrawWhite;  // pen 1 and any other
  }
}

// Screen line-style index (patterns of the graphics screen) by line type.
[[nodiscard]] int screen_style_of_line_type(int t) {
  switch (t) {
    case 2:
      return 3;  // CCCCh
    case 3:
      return 5;  // FCFCh
    case 4:
      return 7;  // FFE4h
    case 5:
      return 9;  // FF24h
    case 6:
      return 0;  // AAAAh
    default:
      return 10;  // solid: line type 1, the unused 0, and 7 and above
  }
}

}  // namespace

void select_pen(int n) {
  ensure_graphics();
  pen_state().pen_number = n;
  pen_state().screen_colour = screen_colour_of_pen(n);
  pen_state().pen_number = current_device().select_pen(n, pen_state().screen_colour);
}

void set_line_type(int n) {
  ensure_graphics();
  pen_state().line_type = std::abs(n);
  pen_state().screen_line_style = screen_style_of_line_type(pen_state().line_type);
  current_device().line_type(pen_state().line_type, pen_state().screen_line_style);
}

void set_char_size(float size) {
  ensure_graphics();
  pen_state().char_size = size;
}

void set_text_angle(float degrees) {
  ensure_graphics();
  pen_state().text_angle = degrees;
}

void set_text_origin(int code) {
  ensure_graphics();
  pen_state().text_origin = code;
}

// frame_area, the clip rectangle and opening or closing the clipping.

void set_frame_area(float x_min, float x_max, float y_min, float y_max) {
  ensure_graphics();
  plot_window().frame_area = {x_min, x_max, y_min, y_max};
  graphics_device& device = current_device();
  float s = static_cast<float>(device.height()) / 100.0f;
  device_rects().clip_rect = {nint(x_min * s), nint(x_max * s), nint(y_min * s), nint(y_max * s)};
  device.clip_window(device_rects().clip_rect);
  graphics_state().clipping = kClippedToFrame;
}

namespace {

// A new clip window; the screen's pixel pen goes back onto the current position.
void reopen_clip(const std::array<int32_t, 4>& rect) {
  int ix = 0, iy = 0;
  to_device(plot_window().current_x, plot_window().current_y, ix, iy);
  graphics_device& device = current_device();
  device.clip_window(rect);
  device.return_pen(ix, iy);
}

}  // namespace

void clip_off() {
  ensure_graphics();
  if (graphics_state().clipping != kClippedToFrame) return;
  graphics_device& device = current_device();
  reopen_clip({0, device.width(), 0, device.height()});
  graphics_state().clipping = kClippingOff;
}

void clip_on() {
  ensure_graphics();
  if (graphics_state().clipping != kClippingOff) return;
  reopen_clip(device_rects().clip_rect);
  graphics_state().clipping = kClippedToFrame;
}

// Clearing the graph area and the side panel of the screen (a plotter has nothing to clear).

void new_graph() {
  ensure_graphics();
  if (!current_device().is_screen()) return;
  float a = graphics_state().aspect_ratio;
  plot_window().frame_area = {0.0f, 100.0f * a, 0.0f, 100.0f};
  device_rects().clip_rect = {0, device_extents().screen_width, 0, device_extents().screen_height};
  set_text_window(kFirstAreaRow, kLastAreaRow, kFirstColumn, kGraphLastColumn);
  console_control(kClearWindow);
  set_clip_window(kGraphLeftX, kGraphRightX, kGraphBottomY, kGraphTopY);
  clear_clip_window();
  graphics_state().clipping = kClippingOff;
}

void clear_side_panel() {
  ensure_graphics();
  if (!current_device().is_screen()) return;
  int px = 0, py = 0;
  get_pixel_position(px, py);
  const auto& p = device_rects().panel_rect;
  for (int page : {1, 2}) {
    set_graphics_page(page, 1);
    set_clip_window(p[0], p[1], p[3], p[2]);
    clear_clip_window();
  }
  set_graphics_page(1, 1);
  const std::string blanks(18, '\0');
  for (int row = kFirstAreaRow; row <= kLastAreaRow; ++row)
    put_text(row, kPanelColumn, blanks, kColourWhite, kEffectNone);
  set_clip_window(kGraphLeftX, kGraphRightX, kGraphBottomY, kGraphTopY);
  move_pixel(px, py);
}

}  // namespace graph
