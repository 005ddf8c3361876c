// Where the device layer marks a plot going out to a plotter, so that the front end can show
// the bytes sent so far (machine/plot_progress.h).
#pragma once

#include <cstdint>

namespace device {

// The plot begins, on RS-232C channel 1 to 3, or on the printer port for any other channel.
void plot_progress_begin(int32_t channel);
void plot_progress_end();

}  // namespace device
