// A plot on its way to a plotter, as a front end shows it while it goes out (the window's title,
// the page): the port and the bytes of the plot that have left the machine so far. A plot over
// RS-232C at 2400 baud takes minutes on a real plotter.
#pragma once

#include <cstdint>

namespace machine {

class Machine;

// The printer port, where PlotProgress::channel is not an RS-232C channel.
inline constexpr int kPlotOnPrinterPort = 0;

struct PlotProgress {
  bool active = false;
  int channel = kPlotOnPrinterPort;  // the RS-232C channel 1 to 3, or the printer port
  uint64_t sent_before = 0;          // the channel's bytes_sent() when the plot began
};

// The plot begins on the printer port (channel kPlotOnPrinterPort) or on an RS-232C channel:
// from now on its bytes are counted.
void begin_plot_progress(Machine& m, int channel);
void end_plot_progress(Machine& m);
// The bytes of the plot sent so far (on the printer port: gathered into its job); 0 without one.
[[nodiscard]] uint64_t plot_bytes_sent(const Machine& m);

}  // namespace machine
