// The page viewer names the printer commands itself: each must be the byte the screen hard copy
// sends for it, or the viewer would misread every hard copy of that family.
#include "printout/printer_codes.h"

#include <gtest/gtest.h>

#include "device/dot_printer_codes.h"

namespace {

namespace read = printout::codes;
namespace sent = device::dot_printer;

// The reading and the sending side each define their own constants, and this table is what holds
// the two sets together. A code changed on one side alone fails here under its printed name. A
// code added to both sides is compared only once it has a row of its own.
TEST(PrinterCodes, AreTheBytesTheHardCopySends) {
  const struct {
    const char* name;
    // Both values are held as int, so constants of different integer or character types compare by
    // value and a failure prints numbers, not raw control characters.
    int read, sent;
  } kCodes[] = {
      {"ESC", read::kEsc, sent::kEsc},
      {"CR", read::kCr, sent::kCr},
      {"LF", read::kLf, sent::kLf},
      {"FF", read::kFf, sent::kFf},
      {"FS", read::kFs, sent::kFs},
      {"NEC line spacing", read::nec::kLineSpacing, sent::nec::kLineSpacing},
      {"NEC dot spacing", read::nec::kDotSpacing, sent::nec::kDotSpacing},
      {"NEC bit image", read::nec::kBitImage, sent::nec::kBitImage},
      {"NEC reset", read::nec::kReset, sent::nec::kReset},
      {"NEC reset argument", read::nec::kResetArgument, sent::nec::kResetArgument},
      {"NEC kanji on", read::nec::kKanjiOn, sent::nec::kKanjiOn},
      {"NEC kanji off", read::nec::kKanjiOff, sent::nec::kKanjiOff},
      {"NEC kanji mode on", read::nec::kKanjiModeOn, sent::nec::kKanjiModeOn},
      {"NEC kanji mode off", read::nec::kKanjiModeOff, sent::nec::kKanjiModeOff},
      {"NEC spacing units a dot", read::nec::kSpacingUnitsPerDot, sent::nec::kSpacingUnitsPerDot},
      {"ESC/P line spacing", read::escp::kLineSpacing, sent::escp::kLineSpacing},
      {"ESC/P bit image", read::escp::kBitImage, sent::escp::kBitImage},
      {"ESC/P reset", read::escp::kReset, sent::escp::kReset},
      {"ESC/P 24-pin mode", read::escp::kMode24Pin, sent::escp::kMode24Pin},
      {"ESC/P bytes a column", read::escp::kBytesPerColumn, sent::escp::kBytesPerColumn},
      {"NEC PR family", printout::kNecPrFamily, device::kNecPrFamily},
      {"ESC/P family", printout::kEscPFamily, device::kEscPFamily},
  };
  // EXPECT does not stop at the first mismatch, so one run lists every code that differs.
  for (const auto& c : kCodes) EXPECT_EQ(c.read, c.sent) << c.name;
}

}  // namespace
