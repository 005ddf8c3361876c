#include "device/font_columns.h"

#include "device/machine_access.h"

namespace device {

namespace {

constexpr uint16_t kRightHalf = 0x8000;  // the right cell of a double-byte character
constexpr int kPatternRows = 16;

// The text-VRAM word of the left cell of a JIS character: first byte - 20h low, second high.
[[nodiscard]] uint16_t left_cell_word(int32_t jis) {
  return static_cast<uint16_t>((((jis >> 8) - 0x20) & 0xFF) | (jis & 0xFF) << 8);
}

}  // namespace

int font_columns(int32_t code, int32_t invert, std::array<int32_t, 16>& columns) {
  columns.fill(0);
  const auto& font = device::the_machine().font;
  // The same patterns the screen shows: one 8-dot half per cell.
  std::array<uint8_t, kPatternRows> halves[2];
  int count = 8;
  if (code < 0x100) {
    halves[0] = font.cell_pattern(static_cast<uint16_t>(code));
  } else {
    const uint16_t left = left_cell_word(code);
    halves[0] = font.cell_pattern(left);
    halves[1] = font.cell_pattern(left | kRightHalf);
    count = 16;
  }
  for (int k = 0; k < count; ++k) {
    int32_t column = 0;
    for (int row = 0; row < kPatternRows; ++row)
      if (halves[k / 8][row] & (0x80 >> (k % 8))) column |= 1 << row;
    columns[k] = invert ? ~column & 0xFFFF : column;
  }
  return count;
}

}  // namespace device
