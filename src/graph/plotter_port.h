// The plotter's line parameters and the one command line being built. Every primitive on a
// plotter becomes one line, sent at once; lines are never joined, dropped or reordered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "device/serial_port.h"

namespace graph {

inline constexpr int kCommandLineLength = 50;

// The line of the plot (channel, baud_rate, data_bits, stop_bits, parity), which the graphics
// layer only reads, and the command line. The record and the sink live in graph::state
// (graph/graph_state.h), reached through plotter_port().
struct plotter_port_record : device::serial_line_parameters {
  std::string command_line = std::string(kCommandLineLength, ' ');
};

// The line a plotter answered on becomes the line of the plots that follow (the destination
// screen's one copy of the settings' parameters into plotter_port).
void use_plotter_line(const device::serial_line_parameters& line);

// Finished lines go to the port of the output device: the serial plotter's channel
// (serial_send_line) or the printer port (print_line). A sink, when set, takes the lines instead,
// as text without trailing blanks (tests collect them in memory); nullptr restores the ports.
using plot_line_sink = std::function<void(const std::string&)>;
void set_plot_line_sink(plot_line_sink sink);

// Puts text into command_line, blank-filled (or cut) to 50 characters.
void write_command_line(std::string_view text);
// Sends command_line to the device's port (or the sink) and blanks it again.
void send_plot_line();
// Both steps at once: the usual way to emit one line.
void send_plot_line(std::string_view text);

}  // namespace graph
