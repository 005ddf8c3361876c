#include "mtf/mtf_test_support.h"

#include <cmath>
#include <stdexcept>

#include "device/machine/host.h"

namespace {
// The graph area is 340 pixels for 100 page units, its origin at screen pixel (1, 39).
constexpr float kPixelsPerUnit = 3.4f;
}  // namespace

void press(FreshRun& run, const std::string& name) {
  uint8_t scan = 0, code = 0;
  if (!headless::key_by_name(name, scan, code)) throw std::invalid_argument("no key " + name);
  run.host.key(scan, code);
}

std::string cells(const machine::Machine& m, int row, int column, int count) {
  const std::string line = screen_row(m, row);
  // screen_row gives UTF-8; count display cells (half-width 1, full-width 2).
  std::string out;
  int cell = 1;
  for (size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::string ch = line.substr(i, len);
    // Half-width katakana (U+FF61-FF9F) take one cell, other non-ASCII two.
    int width = 1;
    if (len == 3) {
      const unsigned cp = ((c & 0x0F) << 12) | ((line[i + 1] & 0x3F) << 6) | (line[i + 2] & 0x3F);
      width = (cp >= 0xFF61 && cp <= 0xFF9F) ? 1 : 2;
    } else if (len > 1) {
      width = 2;
    }
    if (cell >= column && cell + width <= column + count) out += ch;
    cell += width;
    i += len;
  }
  return out;
}

int pixel_at(const machine::Machine& m, int x, int y) {
  return m.graphics.pixel(0, x, 399 - y);
}

int count_pixels(const machine::Machine& m, int colour, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += pixel_at(m, x, y) == colour;
  return n;
}

int page_x(float x) {
  return 1 + static_cast<int>(std::lround(x * kPixelsPerUnit));
}
int page_y(float y) {
  return 39 + static_cast<int>(std::lround(y * kPixelsPerUnit));
}

bool run_until_script_ends(const std::function<void()>& body) {
  try {
    body();
  } catch (const machine::RunEnded&) {
    return true;
  }
  return false;
}
