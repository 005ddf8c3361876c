// What a sweep takes before it runs: the figures mtfcalc's limits count.
#include "core/error_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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
    EXPECT_LE(static_cast<double>(cost.workers), static_cast<double>(c.a_values) * c.b_values);
    // At least the rows and each worker's running sums.
    const double rows =
        static_cast<double>(c.a_values) * c.b_values * c.terms.size() * sizeof(core::sweep_row);
    int32_t most = 0;
    for (int32_t n : c.terms) most = std::max(most, n);
    EXPECT_GE(cost.bytes, rows + cost.workers * static_cast<double>(c.points) * most * sizeof(double));
  }
  // One pair runs on one thread however many samples it has.
  EXPECT_EQ(core::sweep_cost_of(1, 1, one_to_25, 1000000).workers, 1);
  // The memory grows with the samples.
  EXPECT_LT(core::sweep_cost_of(20, 20, one_to_25, 1000).bytes,
            core::sweep_cost_of(20, 20, one_to_25, 100000).bytes);
}
