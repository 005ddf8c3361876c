#include "support/screen_rows.h"

namespace {
constexpr int kReverse = 0x04;  // the reverse-video bit of an attribute byte
}  // namespace

std::string help_row() {
  return std::string(73, ' ') + "[HELP] ";
}

int bar_row(const ScenarioResult& r, int first, int last) {
  for (int row = first; row <= last; ++row)
    if (r.attr(row, 63) & kReverse) return row;
  return 0;
}
