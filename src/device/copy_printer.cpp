#include "device/copy_printer.h"

namespace device {

namespace {
dot_printer_family copy_printer_family = kNecPrFamily;
}  // namespace

// Any value is kept as given: the hard copy prints no picture for a family it does not know.
void set_copy_printer(dot_printer_family family) {
  copy_printer_family = family;
}

void get_copy_printer(dot_printer_family& family) {
  family = copy_printer_family;
}

void reset_copy_printer() {
  copy_printer_family = kNecPrFamily;
}

}  // namespace device
