#include "device/machine_access.h"

#include "device/device_state.h"
#include "device/installed.h"

namespace device {

void install_machine(machine::Machine* m) {
  install(m);
  if (!m) return;
  // A newly installed machine is a machine just switched on: the layer forgets everything.
  device_state() = state{};
}

machine::Machine& the_machine() {
  return installed<machine::Machine>("device layer used with no machine installed");
}

}  // namespace device
