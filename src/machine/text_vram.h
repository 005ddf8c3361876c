// The text screen's memory: a character plane and an attribute plane, 80 columns.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRowsMax = 25;
inline constexpr int kTextRowPixels = 20;  // in 20-line mode a text row is 20 pixel rows
inline constexpr int kCellPixels = 8;

// Attribute byte bits of a text cell.
inline constexpr uint8_t kAttrVisible = 0x01;  // clear = secret
inline constexpr uint8_t kAttrBlink = 0x02;
inline constexpr uint8_t kAttrReverse = 0x04;
inline constexpr uint8_t kAttrUnderline = 0x08;
// bits 5-7: colour (bit 5 blue, bit 6 red, bit 7 green)

// Text VRAM: a character plane and an attribute plane of 16-bit words, 80 columns.
struct TextVram {
  std::array<uint16_t, kTextColumns * kTextRowsMax> chars{};
  std::array<uint16_t, kTextColumns * kTextRowsMax> attrs{};
  int rows = 25;  // 25 at power-on, 20 once the graphics screen is opened

  // 0-based row and column.
  [[nodiscard]] uint16_t& char_at(int row, int col) { return chars[row * kTextColumns + col]; }
  [[nodiscard]] uint16_t& attr_at(int row, int col) { return attrs[row * kTextColumns + col]; }
  [[nodiscard]] uint16_t char_at(int row, int col) const { return chars[row * kTextColumns + col]; }
  [[nodiscard]] uint16_t attr_at(int row, int col) const { return attrs[row * kTextColumns + col]; }
};

}  // namespace machine
