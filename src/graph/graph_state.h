// The graphics layer's state: every record of the layer at its power-on value, the plot line
// sink and the plotter device's pen. One value lives in the program's state
// (shell/program_state.h); the layer reaches it through graph_state() and the records'
// accessors, graphics_state().output_device and so on.
#pragma once

#include <cstdint>

#include "device/installed.h"
#include "graph/graph_frame.h"
#include "graph/graphics_state.h"
#include "graph/plotter_port.h"

namespace graph {

// Where the plotter device's drawing and pen stand in the current picture (plotter_device.cpp);
// start_picture sets it afresh.
struct plotter_pen_record {
  int64_t at_x = 0, at_y = 0;  // where the drawing stands, even beyond reach
  int pen_x = 0, pen_y = 0;    // where the plotter's pen is
  bool pen_known = true;       // false while the drawing stands beyond reach
};

struct state {
  graphics_state_record graphics_state;
  pen_state_record pen_state;
  plot_window_record plot_window;
  device_rects_record device_rects;
  device_extents_record device_extents;
  plotter_port_record plotter_port;
  plot_line_sink line_sink;  // set_plot_line_sink; empty: the device's port
  graph_frame_record graph_frame;
  plotter_pen_record plotter_pen;
};

// The layer's part of the installed program state (shell::install_program_state).
[[nodiscard]] inline state& graph_state() {
  return device::installed<state>("graphics layer used with no program state installed");
}

[[nodiscard]] inline graphics_state_record& graphics_state() {
  return graph_state().graphics_state;
}
[[nodiscard]] inline pen_state_record& pen_state() {
  return graph_state().pen_state;
}
[[nodiscard]] inline plot_window_record& plot_window() {
  return graph_state().plot_window;
}
[[nodiscard]] inline device_rects_record& device_rects() {
  return graph_state().device_rects;
}
[[nodiscard]] inline device_extents_record& device_extents() {
  return graph_state().device_extents;
}
[[nodiscard]] inline plotter_port_record& plotter_port() {
  return graph_state().plotter_port;
}
[[nodiscard]] inline graph_frame_record& graph_frame() {
  return graph_state().graph_frame;
}

}  // namespace graph
