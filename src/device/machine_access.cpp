#include "device/machine_access.h"

#include <cstdlib>

#include "device/device_state.h"
#include "host/stderr_lines.h"

namespace device {

namespace {
// The installed machine: the front end owns it, every driver call reaches it.
machine::Machine* g_machine = nullptr;
}  // namespace

void install_machine(machine::Machine* m) {
  g_machine = m;
  if (!m) return;
  // A newly installed machine is a machine just switched on: the layer forgets everything.
  device_state() = state{};
}

machine::Machine& the_machine() {
  if (!g_machine) {
    host::report_lines("device layer used with no machine installed");
    std::abort();
  }
  return *g_machine;
}

}  // namespace device
