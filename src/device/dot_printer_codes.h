// Byte codes of the two dot-printer command families the screen hard copy talks to, as the
// hard copy sends them and the page viewer reads them back.
#pragma once

#include <cstdint>

namespace device {

// The two families, as the settings record and file, the hard copy and the page viewer name them.
// A value of neither family (from a settings file) is kept as it is: the hard copy then prints no
// picture.
enum dot_printer_family : int32_t {
  kNecPrFamily = 0,  // NEC PR family (ESC S bit images)
  kEscPFamily = 1,   // Epson ESC/P family (ESC * 39)
};

namespace dot_printer {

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
inline constexpr char kSpacing2Rows[] = "04";   // a band of 2 dot rows
inline constexpr char kSpacing8Rows[] = "16";   // a band of 8 dot rows
inline constexpr char kBandColumns[] = "0640";  // one column per pixel column
}  // namespace nec

// Epson ESC/P family. Line spacing ESC 3 n is n/180 inch, one dot row of the 24-pin mode.
namespace escp {
inline constexpr uint8_t kLineSpacing = '3';  // ESC 3 n
inline constexpr uint8_t kBitImage = '*';     // ESC * m nL nH, then nL + 256 nH columns
inline constexpr uint8_t kReset = '@';        // ESC @
inline constexpr uint8_t kMode24Pin = 39;     // 24 dots a column, 3 bytes, bit 7 of the first on top
inline constexpr int kBytesPerColumn = 3;
inline constexpr uint8_t kSpacing4Dots = 4;
inline constexpr uint8_t kSpacing16Dots = 16;
inline constexpr int kBandColumns = 1281;  // two per pixel column and one empty
}  // namespace escp

}  // namespace dot_printer

}  // namespace device
