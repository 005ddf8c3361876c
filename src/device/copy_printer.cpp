#include "device/copy_printer.h"

namespace {
int copy_printer_family = 0;
}  // namespace

// Any value is kept as given: the hard copy prints no picture for a family it does not know.
void set_copy_printer(int family) {
  copy_printer_family = family;
}

void get_copy_printer(int& family) {
  family = copy_printer_family;
}

void reset_copy_printer() {
  copy_printer_family = 0;
}
