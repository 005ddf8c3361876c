/*
 * Passes the start and end of a plot on to the installed machine.
 */
#include "device/plot_progress.h"

#include "device/machine_access.h"
#include "machine/plot_progress.h"

namespace device {

void plot_progress_begin(int32_t channel) {
  machine::begin_plot_progress(the_machine(), channel);
}

void plot_progress_end() {
  machine::end_plot_progress(the_machine());
}

}  // namespace device
