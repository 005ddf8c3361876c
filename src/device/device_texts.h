// The device layer's screen texts in both editions (text/edition.h).
#pragma once

#include <array>

#include "text/edition.h"

namespace device::texts {

// Row 20, red, when a printer job cannot be started or delivered.
inline constexpr text::edition_text kPrinterFailed{"プリンタ出力不能  ", "Printing failed"};

inline constexpr std::array kAll{&kPrinterFailed};

}  // namespace device::texts
