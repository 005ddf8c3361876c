// The graphics layer's output devices (graphics_state.output_device, the argument of
// open_output). Not the text screen's output device (text_output_device), a code set of its own.
#pragma once

#include <cstdint>

namespace graph {

enum graph_output_device : int32_t {
  kOutputNotSetUp = 0,
  kOutputScreen = 1,
  kOutputSerialPlotter = 2,    // pen plotter on an RS-232C channel
  kOutputParallelPlotter = 3,  // pen plotter on the printer port
};

// What the layer does with each device. A new device is a row here and a row of the destination
// menu (shell/output_destination.cpp); a device of a new kind also a graphics_device.
struct graph_output_traits {
  graph_output_device device;
  bool plotter;      // drawn by the plotter device (command lines), else by the screen device
  bool serial_line;  // its command lines go to plotter_port's RS-232C channel, else to the printer port
  bool printer_job;  // a plot is one printer job, from opening the device to the next device
};

inline constexpr graph_output_traits kGraphOutputDevices[] = {
    {kOutputNotSetUp, false, false, false},
    {kOutputScreen, false, false, false},
    {kOutputSerialPlotter, true, true, false},
    {kOutputParallelPlotter, true, false, true},
};

// The row of device; a code without a row behaves as the layer not set up (the screen).
constexpr const graph_output_traits& traits_of(graph_output_device device) {
  for (const graph_output_traits& row : kGraphOutputDevices)
    if (row.device == device) return row;
  return kGraphOutputDevices[0];
}

constexpr bool is_plotter(graph_output_device device) {
  return traits_of(device).plotter;
}
constexpr bool sends_to_serial_line(graph_output_device device) {
  return traits_of(device).serial_line;
}
constexpr bool is_printer_job(graph_output_device device) {
  return traits_of(device).printer_job;
}

}  // namespace graph
