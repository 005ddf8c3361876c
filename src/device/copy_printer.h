// The dot-printer family the screen hard copy talks to. Set when the settings are read and when
// a family is chosen; the hard copy reads it.
#pragma once

#include <cstdint>

namespace device {

// The settings record and the settings file hold it as well. A value of neither family (from a
// settings file) is kept as it is: the hard copy then prints no picture.
enum dot_printer_family : int32_t {
  kNecPrFamily = 0,  // NEC PR family (ESC S bit images)
  kEscPFamily = 1,   // Epson ESC/P family (ESC * 39)
};

void set_copy_printer(dot_printer_family family);
void get_copy_printer(dot_printer_family& family);
// Power-on value (kNecPrFamily), for a fresh run.
void reset_copy_printer();

}  // namespace device
