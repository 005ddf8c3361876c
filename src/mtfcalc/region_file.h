// The rectangles `mtfcalc bars --regions FILE` measures: a CSV whose header names the columns x,
// y, width, height and angle, and optionally frequency and bars (in any order, others ignored),
// or a JSON array of objects with those members. Positions and sizes in pixels, the angle in
// degrees across the bars (as bars reports it), the frequency in the output's unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/measurement_file.h"

namespace mtfcalc {

struct region_row {
  double x = 0.0, y = 0.0, width = 0.0, height = 0.0, angle_deg = 0.0;
  std::optional<double> frequency;
  std::optional<int32_t> bars;
};

inline constexpr size_t kMostRegions = 10000;

struct [[nodiscard]] region_read {
  std::vector<region_row> regions;               // in file order
  std::optional<core::measurement_error> error;  // set: regions is empty
};

// JSON when the first character that is not blank is '[', else CSV (# comments and blank lines
// allowed). Refuses a missing member or column, a value that is no finite number, a width or
// height not above 0, a frequency not above 0, a bar count that is not a whole number of 3 to
// 1000, an angle beyond +-360, more than kMostRegions rectangles, and none.
[[nodiscard]] region_read read_regions(std::string_view text);

}  // namespace mtfcalc
