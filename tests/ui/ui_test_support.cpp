#include "ui_test_support.h"

bool row_attr_is(const machine::Machine& m, int row, int first, int last, int attr) {
  for (int c = first; c <= last; ++c) {
    if (cell_attr(m, row, c) != attr) return false;
  }
  return true;
}

int pixel_at(const machine::Machine& m, int page, int x, int y) {
  return m.graphics.pixel(page - 1, x, 399 - y);
}

void press(FreshRun& run, uint8_t scan, bool shift, bool ctrl) {
  uint8_t code = 0;
  if (scan == machine::scan::kEsc) code = 0x1B;
  if (scan == machine::scan::kReturn) code = 0x0D;
  if (scan == machine::scan::kBackspace) code = 0x08;
  if (scan == machine::scan::kTab) code = 0x09;
  run.host.key(scan, code, shift, ctrl);
}
