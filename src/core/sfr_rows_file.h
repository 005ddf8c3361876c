// The SFR text output of the common slanted-edge program: one row for each edge, blank-separated,
// 1 to 5 numbers saying where the edge is (its block, centroid, angles), then 64 or 128 SFR
// values at i/64 cycles per pixel, i from 0. # comments and blank lines are skipped.
#pragma once

#include <string_view>

#include "core/imported_curves.h"

namespace core {

inline constexpr int32_t kSfrValuesShort = 64;
inline constexpr int32_t kSfrValuesLong = 128;
inline constexpr int32_t kMostSfrPlaceNumbers = 5;
inline constexpr double kSfrStep = 1.0 / 64.0;  // c/px between two values

// Whether the line is such a row: blank-separated numbers of a count that fits.
[[nodiscard]] bool is_sfr_row(std::string_view line);

// Curves "edge 1", "edge 2", ... in c/px. Refuses a row of another count than the first, a
// count that fits neither 64 nor 128 values, a cell that is no number, an SFR value outside
// -0.05 to 2, and a text without a row.
[[nodiscard]] imported_curves_read read_sfr_rows(std::string_view text);

}  // namespace core
