/*
 * Measures a plot against counters that the ports keep anyway, so sending code need not report to
 * it.
 */
#include "machine/plot_progress.h"

#include <tuple>

#include "machine/machine.h"

namespace machine {

namespace {

[[nodiscard]] bool is_serial_channel(int channel) {
  return channel >= 1 && channel <= static_cast<int>(std::tuple_size_v<decltype(Rs232Hardware::channels)>);
}

}  // namespace

void begin_plot_progress(Machine& m, int channel) {
  PlotProgress& p = m.plot_progress;
  p.active = true;
  // Any number outside 1 to 3 becomes the printer port, which keeps the index channel - 1 in
  // range.
  p.channel = is_serial_channel(channel) ? channel : kPlotOnPrinterPort;
  p.sent_before = p.channel == kPlotOnPrinterPort ? 0 : m.rs232.channels[p.channel - 1].bytes_sent();
}

void end_plot_progress(Machine& m) {
  m.plot_progress = PlotProgress{};
}

uint64_t plot_bytes_sent(const Machine& m) {
  const PlotProgress& p = m.plot_progress;
  if (!p.active) return 0;
  if (p.channel == kPlotOnPrinterPort) return m.printer.job_bytes();
  // The channel's counter is never reset: begun at 500 and now at 620, the plot has sent 120
  // bytes.
  return m.rs232.channels[p.channel - 1].bytes_sent() - p.sent_before;
}

}  // namespace machine
