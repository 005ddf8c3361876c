// One printed band of the screen hard copy, in the form of each printer family.
#pragma once

#include <cstdint>
#include <vector>

namespace device {

enum class dot_row_variant {
  nec_2_rows,   // NEC PR: pixel rows 0-1 or 18-19 of a text row, 640 columns, bit 0 on top
  nec_8_rows,   // NEC PR: pixel rows 2-9 or 10-17
  escp_4_dots,  // ESC/P: 2 pixel rows doubled, 1281 columns, bit 15 on top
  escp_16_dots  // ESC/P: 8 pixel rows doubled
};

// Sends the band: spacing and bit-image header, one entry of columns per printed column (640
// or 1281 of them), CR LF.
void print_dot_row(dot_row_variant variant, const std::vector<int32_t>& columns);

}  // namespace device
