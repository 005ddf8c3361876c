// Coltman's series on measured square-wave responses: the response at each term's frequency
// |c| f is interpolated linearly between the measured points; beyond the last one it is 0, or
// falls linearly to 0 at the system's cut-off when one is given above the data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/coltman.h"
#include "core/measurement_file.h"

namespace core {

struct measured_conversion_row {
  double freq;
  double measured;
  double mtf;
  int32_t terms_in_range;  // terms whose frequency lies within the measured points
};

// The measured response at f (f at or above the first point's frequency).
[[nodiscard]] double interpolated_response(const std::vector<measured_point>& points,
                                           std::optional<double> cut_off, double f);

// The row of one measured point, as convert_measured gives it (for a caller that goes through the
// points in parts); terms as clamped to 0 to kColtmanTableSize.
[[nodiscard]] measured_conversion_row converted_point(
    const std::vector<measured_point>& points, const std::array<double, kColtmanTableSize>& multipliers,
    int32_t n, std::optional<double> cut_off, const measured_point& point);
// One row per measured point, with the first n multipliers. points: increasing frequencies
// (as read_measurements gives them); cut_off, when set, at or above the last frequency.
[[nodiscard]] std::vector<measured_conversion_row> convert_measured(
    const std::vector<measured_point>& points, const std::array<double, kColtmanTableSize>& multipliers,
    int32_t n, std::optional<double> cut_off);

}  // namespace core
