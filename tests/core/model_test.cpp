/*
 * Pins the scalar model sech(A f)^B, the frequency grid and the reset computation state to exact
 * values or tight tolerances. The model tests cover known values and the arguments where the
 * result must be exactly 0 or 1. The grid tests write into local arrays, while the start-value
 * test dirties the shared computation_state and therefore needs a fresh run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "screens/computation_state.h"
#include "core/mtf_model.h"
#include "support/fresh_run.h"

TEST(MtfModel, IsExactlyOneAtZeroFrequencyForAnyParameters) {
  for (double a : {0.0, 0.3, 5.0, -2.0, 1e6})
    for (double b : {0.0, 0.5, 2.0, 37.0}) EXPECT_EQ(mtf_model(a, b, 0.0), 1.0) << a << " " << b;
}

TEST(MtfModel, DefaultsAtKnownFrequencies) {
  // sech(0.3 * 5) = 0.42510, and B = 2 squares it to 0.18071.
  EXPECT_NEAR(mtf_model(0.3, 2.0, 5.0), 0.18071, 5e-6);
  EXPECT_NEAR(mtf_model(0.3, 1.0, 5.0), 0.42510, 5e-6);  // sech(1.5)
  EXPECT_NEAR(mtf_model(0.3, 2.0, 10.0), 0.0099, 5e-5);
  EXPECT_NEAR(mtf_model(0.3, 2.0, 0.5), 0.97783, 5e-6);
}

TEST(MtfModel, OverflowAndUnderflowGuards) {
  // 699.9 is computed normally: sech^1 there is about 2e-304, so B = 1 falls under 1e-300 ...
  EXPECT_EQ(mtf_model(1.0, 1.0, 699.9), 0.0);
  // ... while a tiny exponent keeps it visible.
  EXPECT_GT(mtf_model(1.0, 0.001, 699.9), 0.0);
  EXPECT_EQ(mtf_model(1.0, 0.001, 700.0), 0.0);
  // With B = 0 the power is 1 whatever the argument, so only the cut can give 0, and 700 itself is
  // already cut.
  EXPECT_EQ(mtf_model(1.0, 0.0, 699.9), 1.0);
  EXPECT_EQ(mtf_model(1.0, 0.0, 700.0), 0.0);
}

TEST(MtfModel, NegativeAOrFrequencyGivesTheValueOfTheirMagnitude) {
  for (double f : {0.5, 5.0, 3000.0, 1e7}) {
    EXPECT_EQ(mtf_model(-0.3, 2.0, f), mtf_model(0.3, 2.0, f)) << f;
    EXPECT_EQ(mtf_model(0.3, 2.0, -f), mtf_model(0.3, 2.0, f)) << f;
  }
  EXPECT_EQ(mtf_model(-0.3, 2.0, 1e7), 0.0);
}

TEST(MtfModel, NonFiniteProductsGiveZeroNotNan) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(mtf_model(0.3, 2.0, inf), 0.0);
  // 0 * inf is NaN, which fails every ordered comparison, so the cut has to catch it as "not below
  // 700".
  EXPECT_EQ(mtf_model(0.0, 2.0, inf), 0.0);
  EXPECT_EQ(mtf_model(std::nan(""), 2.0, 1.0), 0.0);
}

TEST(FrequencyGrid, ModelRangeHas150SamplesFromTheIndex) {
  std::array<double, 150> grid{};
  const double step = frequency_grid(0.0, 20.0, 149, grid);
  EXPECT_DOUBLE_EQ(step, 20.0 / 149);
  EXPECT_EQ(grid[0], 0.0);
  // Equality holds because a sample is index times step; adding the step 74 times could gather
  // rounding errors.
  EXPECT_EQ(grid[74], 74 * (20.0 / 149));
  EXPECT_NEAR(grid[74], 9.9329, 5e-5);
  EXPECT_DOUBLE_EQ(grid[149], 20.0);
}

TEST(FrequencyGrid, DoesNotWriteBeyondTheGivenArray) {
  std::vector<double> grid(5, -1.0);
  // The span's four elements bound the writes although 149 intervals ask for 150 samples.
  frequency_grid(0.0, 5.0, 149, std::span<double>(grid).first(4));
  EXPECT_EQ(grid[3], 3 * (5.0 / 149));
  EXPECT_EQ(grid[4], -1.0);
}

TEST(FrequencyGrid, ZeroIntervalsGiveTheLowerLimitWithoutDividingByZero) {
  std::array<double, 1> grid{-1.0};
  EXPECT_EQ(frequency_grid(2.0, 7.0, 0, grid), 0.0);
  EXPECT_EQ(grid[0], 2.0);
}

TEST(ComputationState, FreshRunHasZeroedCurvesAndStartValues) {
  FreshRun run;
  // Dirties the curve so that the zeros below prove the reset.
  computation_state.curve_model[0] = 1.0;
  reset_all_layers();
  const auto& s = computation_state;
  EXPECT_EQ(s.param_a, 0.3);
  EXPECT_EQ(s.param_b, 2.0);
  EXPECT_EQ(s.term_count, 1);
  EXPECT_EQ(s.curve_points, 150);
  EXPECT_EQ(s.last_curve_kind, curve_kind::none);
  EXPECT_EQ(s.plot_rerun, 0);
  for (int i = 0; i < 150; ++i) {
    EXPECT_EQ(s.curve_freq[i], 0.0);
    EXPECT_EQ(s.curve_model[i], 0.0);
    EXPECT_EQ(s.curve_derived[i], 0.0);
  }
}

TEST(ComputationState, UsedPartStaysInsideTheArrays) {
  std::array<double, kCurveCapacity> curve{};
  EXPECT_EQ(used_part(curve, 150).size(), 150u);
  EXPECT_EQ(used_part(curve, 151).size(), 150u);
  EXPECT_EQ(used_part(curve, -3).size(), 0u);
  EXPECT_EQ(used_part(curve, 12).size(), 12u);
}
