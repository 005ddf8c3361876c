// A character's pattern as dot columns, the way the hard copy lays text into its bands.
#pragma once

#include <array>
#include <cstdint>

namespace device {

// Columns of the pattern from the left: bit j = the dot of pattern row j (bit 0 the top row),
// in the low 16 bits; with invert non-zero every one of the 16 bits is complemented. A
// single-byte code (below 100h) gives 8 columns, a double-byte character given as its JIS
// code 16; the columns not filled are 0. Returns the number of columns.
[[nodiscard]] int font_columns(int32_t code, int32_t invert, std::array<int32_t, 16>& columns);

}  // namespace device
