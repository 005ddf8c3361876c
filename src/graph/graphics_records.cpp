/*
 * Defines the layer's shared records. The reset gives each its member defaults, so the output
 * device is kOutputNotSetUp and ensure_graphics sets the layer up again.
 */
#include "graph/graph_frame.h"
#include "graph/graphics_state.h"
#include "graph/plotter_port.h"

namespace graph {

graphics_state_record graphics_state;
pen_state_record pen_state;
plot_window_record plot_window;
device_rects_record device_rects;
device_extents_record device_extents;

void reset_graphics_records() {
  graphics_state = {};
  pen_state = {};
  plot_window = {};
  device_rects = {};
  device_extents = {};
  reset_plotter_port();
  set_plot_line_sink(nullptr);
  reset_graph_frame();
}

}  // namespace graph
