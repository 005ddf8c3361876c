// The dot-printer family the screen hard copy talks to. Set when the settings are read and when
// a family is chosen; the hard copy reads it.
#pragma once

#include <cstdint>

#include "device/dot_printer_codes.h"

namespace device {

void set_copy_printer(dot_printer_family family);
void get_copy_printer(dot_printer_family& family);

}  // namespace device
