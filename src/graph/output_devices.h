// The graphics layer's output devices (graphics_state.output_device, the argument of
// open_output). Not the text screen's output device (text_output_device), a code set of its own.
#pragma once

#include <cstdint>

#include "graph/graphics_device.h"
#include "graph/plotter_device.h"
#include "graph/screen_device.h"

namespace graph {

enum graph_output_device : int32_t {
  kOutputNotSetUp = 0,
  kOutputScreen = 1,
  kOutputSerialPlotter = 2,    // pen plotter on an RS-232C channel
  kOutputParallelPlotter = 3,  // pen plotter on the printer port
};

// Where a device's command lines go.
enum class command_lines : uint8_t {
  none,            // the device sends none: it draws pixels
  serial_channel,  // one at a time to plotter_port's RS-232C channel
  printer_job,     // to the printer port, a plot being one printer job from opening the device to the next
};

// What the layer does with each device; this table is the only place that says it. A new device
// is a row here and a row of the destination menu (shell/output_destination.cpp).
struct graph_output_traits {
  graph_output_device device;
  graphics_device& (*drawn_by)();  // the graphics_device that draws for it
  command_lines lines;
};

inline constexpr graph_output_traits kGraphOutputDevices[] = {
    {kOutputNotSetUp, the_screen_device, command_lines::none},
    {kOutputScreen, the_screen_device, command_lines::none},
    {kOutputSerialPlotter, the_plotter_device, command_lines::serial_channel},
    {kOutputParallelPlotter, the_plotter_device, command_lines::printer_job},
};

// The row of device; a code without a row behaves as the layer not set up (the screen).
[[nodiscard]] constexpr const graph_output_traits& traits_of(graph_output_device device) {
  for (const graph_output_traits& row : kGraphOutputDevices)
    if (row.device == device) return row;
  return kGraphOutputDevices[0];
}

// The graphics_device that draws for device (current_device reads it).
[[nodiscard]] inline graphics_device& drawing_device(graph_output_device device) {
  return traits_of(device).drawn_by();
}
// Drawn as command lines: a plot's bytes are counted while they go out (device/plot_progress.h),
// and OPTIWAV draws on the B5 area.
[[nodiscard]] constexpr bool sends_command_lines(graph_output_device device) {
  return traits_of(device).lines != command_lines::none;
}
[[nodiscard]] constexpr bool sends_to_serial_line(graph_output_device device) {
  return traits_of(device).lines == command_lines::serial_channel;
}
[[nodiscard]] constexpr bool is_printer_job(graph_output_device device) {
  return traits_of(device).lines == command_lines::printer_job;
}
// Chosen on the destination screen, the device first asks for its line's parameters and checks
// that a plotter answers on it; the others open at once.
[[nodiscard]] constexpr bool checks_line_before_opening(graph_output_device device) {
  return sends_to_serial_line(device);
}

}  // namespace graph
