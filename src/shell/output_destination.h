// Where a plot goes: the screen, a pen plotter on an RS-232C channel or one on the parallel
// port. The RS-232C choice first lets the user set the line and checks that a plotter answers
// on it. Shared by MTFSIMUL's plotter output and by OPTIWAV.
#pragma once

#include <cstdint>

#include "device/serial_port.h"

namespace shell {

// The line parameters are the settings' (serial_settings), changed in place: a 0 is first
// taken from plotter_port, and they reach plotter_port only after a successful line check.
// selection in: the menu position (0 starts on the current output device); out: the destination
// chosen (kOutputScreen, kOutputSerialPlotter, kOutputParallelPlotter), which is then open as the
// graphics layer's output device, or ESC (1B00h), the plot abandoned.
void output_destination_screen(device::serial_line_parameters& line, int32_t& selection);

// A line with every parameter left open: the destination screen fills each from plotter_port.
inline constexpr device::serial_line_parameters kLineLeftOpen{0, 0, 0, 0, 0};

}  // namespace shell
