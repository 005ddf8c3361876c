#include "core/coltman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

TEST(ColtmanMultipliers, TheTwentyFiveSignedSquareFreeOddNumbers) {
  std::array<double, core::kColtmanTableSize> table{};
  core::init_coltman_multipliers(table);
  const std::array<double, core::kColtmanTableSize> expected{1,  3,  -5,  7,   11,  -13, -15, -17, 19,
                                                             21, 23, -29, 31,  33,  -35, -37, -39, -41,
                                                             43, 47, -51, -53, -55, 57,  59};
  EXPECT_EQ(table, expected);
  for (double absent : {9.0, 25.0, 27.0, 45.0, 49.0})
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [&](double c) { return std::fabs(c) == absent; }), 0);
}

TEST(ColtmanCurves, NormalisationDividesByTheValueAtZeroFrequencyAlsoOnARangeWithoutIt) {
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  std::vector<double> freq(40), model(40), plain(40), normalised(40);
  core::fill_coltman_curves(0.3, 2.0, multipliers, 2, false, 1.0, 40.0, freq, model, plain);
  core::fill_coltman_curves(0.3, 2.0, multipliers, 2, true, 1.0, 40.0, freq, model, normalised);
  const double at_zero = (1.0 + 1.0 / 3.0) * core::kPiOverFour;
  for (size_t i = 0; i < freq.size(); ++i) {
    EXPECT_DOUBLE_EQ(normalised[i], plain[i] / at_zero) << i;
    EXPECT_TRUE(std::isfinite(normalised[i]));
  }
}

TEST(MaxError, LargestDifferenceOverTheCountedSamples) {
  const double derived[] = {1.0, 0.5, 0.2, 9.0};
  const double model[] = {1.0, 0.7, 0.1, 0.0};
  EXPECT_DOUBLE_EQ(core::max_error(derived, model, 3), 0.2);
  EXPECT_DOUBLE_EQ(core::max_error(derived, model, 4), 9.0);
  EXPECT_EQ(core::max_error(derived, model, 0), 0.0);
}
