// The graphics layer's output devices (graphics_state.output_device, the argument of
// open_output). Not the text screen's output device (text_output_device), a code set of its own.
#pragma once

#include <cstdint>

enum graph_output_device : int32_t {
  kOutputNotSetUp = 0,
  kOutputScreen = 1,
  kOutputSerialPlotter = 2,    // pen plotter on an RS-232C channel
  kOutputParallelPlotter = 3,  // pen plotter on the printer port
};

// Both plotters share one device; the rest (the screen, a layer not set up) is the screen.
constexpr bool is_plotter(graph_output_device device) {
  return device == kOutputSerialPlotter || device == kOutputParallelPlotter;
}
