// The command codes of the two dot-printer families, as a printer of either family reads them:
// the page viewer decodes by them and the screen hard copy writes them (device/dot_printer_codes.h
// takes them from here), so the two cannot disagree and the viewer depends on no layer.
#pragma once

#include <cstdint>

namespace printout {

// Which family a page was printed for, numbered as the settings record numbers the families.
enum printer_family : int32_t {
  kNecPrFamily = 0,  // NEC PR family (ESC S bit images)
  kEscPFamily = 1,   // Epson ESC/P family (ESC * 39)
};

namespace codes {

inline constexpr uint8_t kEsc = 0x1B;
inline constexpr uint8_t kCr = 0x0D;
inline constexpr uint8_t kLf = 0x0A;
inline constexpr uint8_t kFf = 0x0C;
inline constexpr uint8_t kFs = 0x1C;

// NEC PR family. Line spacing ESC T nn is nn/144 inch, two ASCII digits; a dot row is 2/144.
namespace nec {
inline constexpr uint8_t kLineSpacing = 'T';  // ESC T d d
inline constexpr uint8_t kDotSpacing = 'D';   // ESC D: the spacing bit images need
inline constexpr uint8_t kBitImage = 'S';     // ESC S d d d d: that many columns of 8 dots, bit 0 on top
inline constexpr uint8_t kReset = 'c';        // ESC c 1
inline constexpr uint8_t kResetArgument = '1';
inline constexpr uint8_t kKanjiOn = 'K';       // ESC K, inside FS B ... FS A around a JIS pair
inline constexpr uint8_t kKanjiOff = 'H';      // ESC H
inline constexpr uint8_t kKanjiModeOn = 'B';   // FS B
inline constexpr uint8_t kKanjiModeOff = 'A';  // FS A
inline constexpr int kSpacingUnitsPerDot = 2;
}  // namespace nec

// Epson ESC/P family. Line spacing ESC 3 n is n/180 inch, one dot row of the 24-pin mode.
namespace escp {
inline constexpr uint8_t kLineSpacing = '3';  // ESC 3 n
inline constexpr uint8_t kBitImage = '*';     // ESC * m nL nH, then nL + 256 nH columns
inline constexpr uint8_t kReset = '@';        // ESC @
inline constexpr uint8_t kMode24Pin = 39;     // 24 dots a column, 3 bytes, bit 7 of the first on top
inline constexpr int kBytesPerColumn = 3;
}  // namespace escp

}  // namespace codes

}  // namespace printout
