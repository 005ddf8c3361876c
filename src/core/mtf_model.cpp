#include "core/mtf_model.h"

#include <cmath>

namespace core {

double mtf_model(double a, double b, double f) {
  const double x = std::fabs(a * f);
  // Written so that a NaN argument also takes the guard.
  if (!(x < 700.0)) return 0.0;
  const double s = 2.0 / (std::exp(x) + std::exp(-x));
  const double m = std::pow(s, b);
  if (m <= 1.0E-300) return 0.0;
  return m;
}

double frequency_grid(double low, double high, int32_t n, std::span<double> grid) {
  if (n <= 0) {
    if (!grid.empty()) grid[0] = low;
    return 0.0;
  }
  const double step = (high - low) / n;
  // From the index, not by adding the step, so the last value is the upper limit.
  for (int32_t i = 0; i <= n && static_cast<size_t>(i) < grid.size(); ++i) grid[i] = i * step + low;
  return step;
}

}  // namespace core
