// The frequency grid of the curves a block at a time, so that a long run computes and writes its
// samples in blocks of bounded size: each block's frequencies are those frequency_grid gives at
// the same indices (i * step + low, step = (high - low) / (points - 1)), so a curve computed block
// by block through the *_at functions (sample_curves.h) has every value of the whole-grid curve.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

class grid_blocks {
 public:
  // points from 1 up; block the samples of a block (at least 1).
  grid_blocks(double low, double high, int64_t points, size_t block);

  // The next block's frequencies into freq (resized to the block's samples); false once every
  // sample has been given.
  [[nodiscard]] bool next(std::vector<double>& freq);

  // Samples given so far, and in all.
  [[nodiscard]] int64_t done() const { return next_; }
  [[nodiscard]] int64_t points() const { return points_; }

  // Whether every sample is finite: the samples grow with the index (the rounded products and sums
  // are monotonic), so the first and the last decide.
  [[nodiscard]] bool finite() const;

 private:
  [[nodiscard]] double sample(int64_t i) const;

  double low_;
  double step_;
  int64_t points_;
  size_t block_;
  int64_t next_ = 0;
};

}  // namespace core
