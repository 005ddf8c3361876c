#include "core/measured_conversion.h"

#include <algorithm>
#include <cmath>

#include "core/coltman.h"

namespace core {

double interpolated_response(const std::vector<measured_point>& points, std::optional<double> cut_off,
                             double f) {
  const measured_point& last = points.back();
  if (f > last.freq) {
    if (!cut_off || f >= *cut_off || *cut_off <= last.freq) return 0.0;
    return last.value * (*cut_off - f) / (*cut_off - last.freq);
  }
  // The first point at or above f; f never lies below the first point.
  const auto upper = std::lower_bound(points.begin(), points.end(), f,
                                      [](const measured_point& p, double x) { return p.freq < x; });
  if (upper == points.begin() || upper->freq == f) return upper->value;
  const measured_point& lower = *(upper - 1);
  const double t = (f - lower.freq) / (upper->freq - lower.freq);
  return lower.value + t * (upper->value - lower.value);
}

measured_conversion_row converted_point(const std::vector<measured_point>& points,
                                        const std::array<double, kColtmanTableSize>& multipliers, int32_t n,
                                        std::optional<double> cut_off, const measured_point& point) {
  const int32_t terms = std::clamp(n, int32_t{0}, kColtmanTableSize);
  double sum = 0.0;
  int32_t inside = 0;
  for (int32_t j = 0; j < terms; ++j) {
    const double c = multipliers[j];
    const double f = std::fabs(c) * point.freq;
    if (f <= points.back().freq) ++inside;
    sum = interpolated_response(points, cut_off, f) / c + sum;
  }
  return {point.freq, point.value, sum * kPiOverFour, inside};
}

std::vector<measured_conversion_row> convert_measured(
    const std::vector<measured_point>& points, const std::array<double, kColtmanTableSize>& multipliers,
    int32_t n, std::optional<double> cut_off) {
  std::vector<measured_conversion_row> rows;
  rows.reserve(points.size());
  for (const measured_point& point : points)
    rows.push_back(converted_point(points, multipliers, n, cut_off, point));
  return rows;
}

}  // namespace core
