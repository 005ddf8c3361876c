// The square-wave (bar-target) response a measured MTF implies: the model's 100-harmonic sum
// S(f) = (4/pi) sum over the odd harmonics k of (-1)^j M(k f) / k, with M the measured MTF
// interpolated as Coltman's series on measured data interpolates (interpolated_response):
// linearly between the points, 0 beyond the last one, or falling linearly to the system's
// cut-off when one is given above the data.
#pragma once

#include <optional>
#include <vector>

#include "core/measurement_file.h"

namespace core {

struct measured_square_wave_row {
  double freq;
  double measured;  // the measured MTF at freq
  double ctf;       // the square-wave response
};

// The square-wave response at f >= the first point's frequency; at f = 0 the measured value
// there (a uniform field shows the zero-frequency contrast, as the model's S(0) = M(0) = 1).
[[nodiscard]] double measured_square_wave_response(const std::vector<measured_point>& points,
                                                   std::optional<double> cut_off, double f);

// One row per measured point. points: increasing frequencies (as read_measurements gives them);
// cut_off, when set, at or above the last frequency.
[[nodiscard]] std::vector<measured_square_wave_row> square_wave_of_measured(
    const std::vector<measured_point>& points, std::optional<double> cut_off);

}  // namespace core
