// Choosing the output device; every picture starts from the same defaults on every device.
#include "device/graphics_screen.h"
#include "device/printer_port.h"
#include "graph/graphics_device.h"
#include "graph/graphics_layer.h"
#include "graph/graphics_state.h"
#include "graph/output_devices.h"
#include "graph/text_origins.h"

namespace graph {

using namespace device;

void open_output(graph_output_device device) {
  if (graphics_state.output_device == kOutputNotSetUp) {
    graphics_init();  // the first call only sets the layer up, on the screen
    return;
  }
  // A plot on the printer port is one printer job: from opening the plotter to the next device.
  if (is_printer_job(graphics_state.output_device)) printer_end_job();
  if (is_printer_job(device)) printer_start_job(printer_job_kind::plot);
  graphics_state.output_device = device;
  graphics_device& out = current_device();
  int w = out.width(), h = out.height();
  device_rects.clip_rect = {0, w, 0, h};
  graphics_state.aspect_ratio = static_cast<float>(w) / static_cast<float>(h);
  float a = graphics_state.aspect_ratio;
  plot_window.frame_area = {0.0f, 100.0f * a, 0.0f, 100.0f};
  plot_window.user_window = plot_window.frame_area;
  graphics_state.coordinate_mode = kPageUnits;
  pen_state.pen_number = 1;
  pen_state.screen_colour = 15;
  pen_state.pen_down = 0;
  pen_state.line_type = 1;
  pen_state.screen_line_style = kSolidLineStyle;
  pen_state.char_size = 3.0f;
  pen_state.text_angle = 0.0f;
  pen_state.text_origin = kOriginStartMiddle;
  graphics_state.clipping = kClippedToFrame;
  plot_window.current_x = 0.0f;
  plot_window.current_y = 0.0f;
  out.start_picture();
}

}  // namespace graph
