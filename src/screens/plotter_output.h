// Main-menu item 4: the graph of the last completed computation once more, on the destination
// the user chooses (a pen plotter, or the screen itself).
#pragma once

#include <cstdint>

#include "screens/computation_state.h"

namespace screens {

// The destination dialog the driver runs first. It belongs to the program shell (OPTIWAV shares
// it), above this layer, so the program hands it in. selection in: the menu position (0 = the
// current output device); out: the destination, already open as the graphics layer's output
// device, or ESC (1B00h) to abandon the plot.
using destination_dialog = void (*)(int32_t& selection);

// Runs the dialog on the driver's own menu position (it reopens on the destination chosen last),
// then redraws the graph of state.last_curve_kind over that kind's range: "曲線未プロットです"
// when nothing was computed yet. The caller has set plot_rerun and puts the output back on the
// screen afterwards. The state is only read.
void plotter_output(const computation_state_record& state, destination_dialog choose_destination);

}  // namespace screens
