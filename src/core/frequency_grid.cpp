#include "core/mtf_model.h"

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
