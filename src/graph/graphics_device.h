// The two output devices behind the graphics layer. The layer decides what to draw and in which
// device units; a device turns each step into pixel operations (screen) or one command line
// (plotter), in the order given and without buffering.
#pragma once

#include <array>
#include <cstdint>

namespace graph {

class graphics_device {
 public:
  virtual ~graphics_device() = default;
  [[nodiscard]] virtual bool is_screen() const = 0;
  // Width and height of the drawing area in device units.
  [[nodiscard]] virtual int width() const = 0;
  [[nodiscard]] virtual int height() const = 0;
  // The device's part of open_output: a fresh picture with the default pen.
  virtual void start_picture() = 0;
  virtual void move(int ix, int iy) = 0;
  virtual void line(int ix, int iy) = 0;
  // Relative step: the screen replaces an unchanged coordinate by the pixel pen's own.
  virtual void hold_unmoved_axis(bool same_column, bool same_line, int& ix, int& iy) = 0;
  // Pen lifted or lowered where it stands (plotter only).
  virtual void lift_pen() = 0;
  virtual void lower_pen() = 0;
  // Pen n with its screen colour; returns the pen number the layer keeps.
  [[nodiscard]] virtual int select_pen(int n, int screen_colour) = 0;
  virtual void line_type(int line_type, int screen_line_style) = 0;
  // Solid strokes for the stroke font, leaving the pen's own line type on record.
  virtual void solid_strokes() = 0;
  // Drawing limited to rect (x0, x1, y0, y1, device units).
  virtual void clip_window(const std::array<int32_t, 4>& rect) = 0;
  // After a new clip window: the screen's pixel pen back onto the current position.
  virtual void return_pen(int ix, int iy) = 0;
};

// The device that draws for graphics_state.output_device, as its row in the device table says.
[[nodiscard]] graphics_device& current_device();

}  // namespace graph
