#include "device/copy_printer.h"

#include "device/device_state.h"

namespace device {

// Any value is kept as given: the hard copy prints no picture for a family it does not know.
void set_copy_printer(dot_printer_family family) {
  device_state().copy_printer_family = family;
}

void get_copy_printer(dot_printer_family& family) {
  family = device_state().copy_printer_family;
}

}  // namespace device
