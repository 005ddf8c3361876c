// A pen plotter as an output device: each step is one command line, sent at once.
#include "graph/plotter_device.h"

#include "device/serial_port.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "graph/plotter_lines.h"
#include "graph/plotter_port.h"

namespace {

constexpr int32_t kNoTimeout = 0;

class plotter_device final : public graphics_device {
 public:
  bool is_screen() const override { return false; }
  int width() const override { return device_extents.plotter_width; }
  int height() const override { return device_extents.plotter_height; }
  void start_picture() override {
    if (graphics_state.output_device == kOutputSerialPlotter) {
      // A fresh line for every plot; the line check came before, so the status is not looked at.
      int32_t status = 0;
      serial_open(plotter_port.channel, plotter_port.baud_rate, plotter_port.data_bits, plotter_port.parity,
                  plotter_port.stop_bits, kNoTimeout, status);
    }
    send_plot_line(plot_start_line());
    send_plot_line(plot_window_line(0, 0, width(), height()));
  }
  void move(int ix, int iy) override { send_plot_line(plot_pen_up_line(ix, iy)); }
  void line(int ix, int iy) override { send_plot_line(plot_pen_down_line(ix, iy)); }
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
};

}  // namespace

graphics_device& the_plotter_device() {
  static plotter_device device;
  return device;
}
