#include "graph/plotter_port.h"

#include <utility>

#include "device/print_line.h"
#include "device/serial_port.h"
#include "graph/graph_state.h"
#include "graph/output_devices.h"

namespace graph {

using namespace device;

void set_plot_line_sink(plot_line_sink sink) {
  graph_state().line_sink = std::move(sink);
}

void write_command_line(std::string_view text) {
  std::string line(text.substr(0, kCommandLineLength));
  line.resize(kCommandLineLength, ' ');
  plotter_port().command_line = std::move(line);
}

void send_plot_line() {
  std::string text = plotter_port().command_line;
  size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
  plotter_port().command_line.assign(kCommandLineLength, ' ');
  if (const plot_line_sink& sink = graph_state().line_sink)
    sink(text);
  else if (sends_to_serial_line(graphics_state().output_device))
    serial_send_line(plotter_port().channel, text);
  else
    print_line(text);
}

void send_plot_line(std::string_view text) {
  write_command_line(text);
  send_plot_line();
}

void use_plotter_line(const serial_line_parameters& line) {
  static_cast<serial_line_parameters&>(plotter_port()) = line;
}

}  // namespace graph
