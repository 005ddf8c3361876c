#include "core/measured_square_wave.h"

#include "core/measured_conversion.h"
#include "core/square_wave.h"

namespace core {

double measured_square_wave_response(const std::vector<measured_point>& points, std::optional<double> cut_off,
                                     double f) {
  if (f == 0.0) return interpolated_response(points, cut_off, 0.0);
  // Beyond this frequency the interpolated MTF is 0, and so is every later harmonic's term.
  const double last = points.back().freq;
  const double support = cut_off && *cut_off > last ? *cut_off : last;
  double sum = 0.0;
  double sign = 1.0;
  double k = 1.0;
  for (int j = 0; j < kSquareWaveHarmonics; ++j) {
    const double harmonic = k * f;
    if (harmonic > support) break;
    sum = interpolated_response(points, cut_off, harmonic) * sign / k + sum;
    sign = -sign;
    k += 2.0;
  }
  return sum * kFourOverPi;
}

std::vector<measured_square_wave_row> square_wave_of_measured(const std::vector<measured_point>& points,
                                                              std::optional<double> cut_off) {
  std::vector<measured_square_wave_row> rows;
  rows.reserve(points.size());
  for (const measured_point& point : points)
    rows.push_back({point.freq, point.value, measured_square_wave_response(points, cut_off, point.freq)});
  return rows;
}

}  // namespace core
