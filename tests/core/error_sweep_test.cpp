// What a sweep takes before it runs: the figures mtfcalc's limits count.
#include "core/error_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/model_kernel.h"

TEST(SweepCost, CountsPointsTimesPairsTimesTheLargestTermCount) {
  std::vector<int32_t> one_to_25;
  for (int32_t n = 1; n <= 25; ++n) one_to_25.push_back(n);
  struct Case {
    size_t a_values, b_values;
    std::vector<int32_t> terms;
    int32_t points;
    double sums;
  };
  const Case cases[] = {
      {20, 20, one_to_25, 150, 150.0 * 400 * 25},
      {40000, 1, one_to_25, 1000000, 1e12},
      {3, 2, {5, 0, 2}, 90, 90.0 * 6 * 5},
      {1, 1, {0}, 7, 7.0},  // no terms still evaluates the model at every sample
      {100000, 100000, {25}, 1000000, 1e6 * 1e10 * 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sums);
    const core::sweep_cost cost = core::sweep_cost_of(c.a_values, c.b_values, c.terms, c.points);
    EXPECT_EQ(cost.sums, c.sums);
    EXPECT_GE(cost.workers, 1);
    EXPECT_LE(cost.workers, core::available_cores());
    // At least the grid and one pair's model and reconstruction.
    EXPECT_GE(cost.bytes, 3.0 * c.points * sizeof(double));
  }
  // One pair with many samples is split over the cores by its samples and holds one pair's curves.
  const core::sweep_cost single = core::sweep_cost_of(1, 1, one_to_25, 1000000);
  EXPECT_EQ(single.workers, core::available_cores());
  EXPECT_LE(single.bytes, 3.0 * 1000000 * sizeof(double) + 25 * sizeof(core::sweep_row));
  // The rows stream: the memory grows with the samples, not with the pairs.
  EXPECT_LT(core::sweep_cost_of(20, 20, one_to_25, 1000).bytes,
            core::sweep_cost_of(20, 20, one_to_25, 100000).bytes);
  EXPECT_EQ(core::sweep_cost_of(200, 200, one_to_25, 1000).bytes,
            core::sweep_cost_of(2000, 2000, one_to_25, 1000).bytes);
}
