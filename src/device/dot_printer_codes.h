// The two dot-printer command families as the screen hard copy talks to them: the printers'
// own codes come from the page viewer's printout/printer_codes.h, which reads them back, so the
// writer and the reader cannot disagree; the band layouts only the hard copy sends are here.
#pragma once

#include <cstdint>

#include "printout/printer_codes.h"

namespace device {

// The two families, as the settings record and file, the hard copy and the page viewer name them.
// A value of neither family (from a settings file) is kept as it is: the hard copy then prints no
// picture.
using dot_printer_family = printout::printer_family;
using printout::kEscPFamily;
using printout::kNecPrFamily;

namespace dot_printer {

using namespace printout::codes;

namespace nec {
using namespace printout::codes::nec;
inline constexpr char kSpacing2Rows[] = "04";   // a band of 2 dot rows
inline constexpr char kSpacing8Rows[] = "16";   // a band of 8 dot rows
inline constexpr char kBandColumns[] = "0640";  // one column per pixel column
}  // namespace nec

namespace escp {
using namespace printout::codes::escp;
inline constexpr uint8_t kSpacing4Dots = 4;
inline constexpr uint8_t kSpacing16Dots = 16;
inline constexpr int kBandColumns = 1281;  // two per pixel column and one empty
}  // namespace escp

}  // namespace dot_printer

}  // namespace device
