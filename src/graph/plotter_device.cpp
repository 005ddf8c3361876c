// A pen plotter as an output device: each step is one command line, sent at once. Where its
// drawing and pen stand is graph::state's plotter_pen, so a fresh program state starts it afresh.
#include "graph/plotter_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "device/serial_port.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "graph/plotter_lines.h"
#include "graph/plotter_port.h"

namespace graph {

using namespace device;

namespace {

constexpr int32_t kNoTimeout = 0;

// The six columns of a coordinate in a pen line (I6) hold -99999 to 999999; the plotter's own
// window (IW) clips what lies beyond the paper. Pen steps beyond these are cut to them, so that an
// absurd size never sends asterisks.
constexpr double kReachLow = -99999.0;
constexpr double kReachHigh = 999999.0;

[[nodiscard]] bool within_reach(int64_t v) {
  const double d = static_cast<double>(v);
  return d >= kReachLow && d <= kReachHigh;
}

[[nodiscard]] bool within_reach(int64_t x, int64_t y) {
  return within_reach(x) && within_reach(y);
}

// The part of the segment (x0, y0)-(x1, y1) inside the square of reach (Liang-Barsky): false
// when none of it is.
[[nodiscard]] bool cut_to_reach(double& x0, double& y0, double& x1, double& y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - kReachLow, kReachHigh - x0, y0 - kReachLow, kReachHigh - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double sx = x0, sy = y0;
  x0 = sx + t0 * dx;
  y0 = sy + t0 * dy;
  x1 = sx + t1 * dx;
  y1 = sy + t1 * dy;
  return true;
}

[[nodiscard]] int nearest(double v) {
  return static_cast<int>(std::lround(std::clamp(v, kReachLow, kReachHigh)));
}

class plotter_device final : public graphics_device {
 public:
  bool is_screen() const override { return false; }
  int width() const override { return device_extents().plotter_width; }
  int height() const override { return device_extents().plotter_height; }
  void start_picture() override {
    if (sends_to_serial_line(graphics_state().output_device)) {
      // A fresh line for every plot; the line check came before, so the status is not looked at.
      int32_t status = 0;
      serial_open(plotter_port(), kNoTimeout, status);
    }
    send_plot_line(plot_start_line());  // puts the pen at the origin
    graph_state().plotter_pen = {};
    send_plot_line(plot_window_line(0, 0, width(), height()));
  }
  void move(int ix, int iy) override {
    plotter_pen_record& p = graph_state().plotter_pen;
    p.at_x = ix;
    p.at_y = iy;
    p.pen_known = within_reach(ix, iy);
    if (p.pen_known) send_pen_up(ix, iy);
  }
  void line(int ix, int iy) override {
    plotter_pen_record& p = graph_state().plotter_pen;
    if (p.pen_known && within_reach(ix, iy)) {
      send_plot_line(plot_pen_down_line(ix, iy));
      p.pen_x = ix;
      p.pen_y = iy;
    } else {
      double x0 = p.at_x, y0 = p.at_y, x1 = ix, y1 = iy;
      if (cut_to_reach(x0, y0, x1, y1)) {
        const int sx = nearest(x0), sy = nearest(y0);
        if (!p.pen_known || sx != p.pen_x || sy != p.pen_y) send_pen_up(sx, sy);
        send_plot_line(plot_pen_down_line(nearest(x1), nearest(y1)));
        p.pen_x = nearest(x1);
        p.pen_y = nearest(y1);
      }
      p.pen_known = within_reach(ix, iy);
    }
    p.at_x = ix;
    p.at_y = iy;
  }
  void hold_unmoved_axis(bool, bool, int&, int&) override {}
  void lift_pen() override { send_plot_line("PU;"); }
  void lower_pen() override { send_plot_line("PD;"); }
  int select_pen(int n, int) override {
    int pen = n % 6;  // remainder with the sign of n, as MOD does; 0 and 6 put the pen away
    send_plot_line(plot_select_pen_line(pen));
    return pen;
  }
  void line_type(int line_type, int) override { send_plot_line(plot_line_type_line(line_type)); }
  void solid_strokes() override { send_plot_line("LT;"); }
  void clip_window(const std::array<int32_t, 4>& rect) override {
    send_plot_line(plot_window_line(rect[0], rect[2], rect[1], rect[3]));
  }
  void return_pen(int, int) override {}

 private:
  static void send_pen_up(int ix, int iy) {
    send_plot_line(plot_pen_up_line(ix, iy));
    plotter_pen_record& p = graph_state().plotter_pen;
    p.pen_x = ix;
    p.pen_y = iy;
  }
};

}  // namespace

graphics_device& the_plotter_device() {
  // Holds nothing but its vtable pointer: the pen of the picture is graph::state's plotter_pen.
  static plotter_device device;
  return device;
}

}  // namespace graph
