#include "device/machine_access.h"

#include <cstdlib>

#include "device/device_state.h"
#include "host/stderr_lines.h"

namespace device {

namespace {
machine::Machine* g_machine = nullptr;
}

void install_machine(machine::Machine* m) {
  g_machine = m;
  if (!m) return;
  // A newly installed machine is a machine just switched on: the layer forgets everything.
  detail::reset_text_screen_state();
  detail::reset_keyboard_state();
  detail::reset_graphics_screen_state();
  detail::reset_screen_setup_state();
  detail::reset_serial_port_state();
}

machine::Machine& the_machine() {
  if (!g_machine) {
    host::report_lines("device layer used with no machine installed");
    std::abort();
  }
  return *g_machine;
}

}  // namespace device
