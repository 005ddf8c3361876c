#include "core/grid_blocks.h"

#include <algorithm>
#include <cmath>

namespace core {

grid_blocks::grid_blocks(double low, double high, int64_t points, size_t block)
    : low_(low),
      step_(points > 1 ? (high - low) / static_cast<double>(points - 1) : 0.0),
      points_(std::max<int64_t>(points, 0)),
      block_(std::max<size_t>(block, 1)) {}

double grid_blocks::sample(int64_t i) const {
  // frequency_grid's i * step + low (its int32_t index converts to double as exactly as this one);
  // a grid of one sample is low alone.
  return points_ > 1 ? static_cast<double>(i) * step_ + low_ : low_;
}

bool grid_blocks::next(std::vector<double>& freq) {
  if (next_ >= points_) return false;
  const int64_t count = std::min<int64_t>(static_cast<int64_t>(block_), points_ - next_);
  freq.resize(static_cast<size_t>(count));
  for (int64_t j = 0; j < count; ++j) freq[static_cast<size_t>(j)] = sample(next_ + j);
  next_ += count;
  return true;
}

bool grid_blocks::finite() const {
  return points_ == 0 || (std::isfinite(sample(0)) && std::isfinite(sample(points_ - 1)));
}

}  // namespace core
