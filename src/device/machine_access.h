// The one way the device layer reaches the emulated machine.
#pragma once

#include "machine/machine.h"

namespace device {

// Installs the machine the device layer works on and puts the layer's installed state
// (device_state.h: text window, cursor, colours, keyboard and graphics-driver state) back to
// power-on, so that state must be installed first. The caller keeps ownership; pass nullptr to
// uninstall.
void install_machine(machine::Machine* m);
// The installed machine. Calling it with none installed is a programming error (aborts).
[[nodiscard]] machine::Machine& the_machine();

}  // namespace device
