#include "core/coltman.h"
#include "screens/computation_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "screens/computation_state.h"
#include "support/fresh_run.h"

namespace {

// A conversion with the defaults over 0 to 5 c/mm, as the Coltman screen runs it.
struct ColtmanRun : ::testing::Test {
  FreshRun run;
  computation_state_record& s = computation_state;
  void SetUp() override {
    init_coltman_multipliers(s.coltman_multipliers);
    s.freq_low = 0.0;
    s.freq_high = 5.0;
  }
  double convert(int32_t n, bool normalise) {
    s.term_count = n;
    compute_coltman_curves(s, normalise);
    return max_error(s.curve_derived, s.curve_model, s.curve_points);
  }
};

struct Expected {
  int32_t terms;
  double error_plain;
  double error_normalised;
  double first_plain;  // 0 where no figure is known
};

}  // namespace

TEST(ColtmanMultipliers, TheTwentyFiveSignedSquareFreeOddNumbers) {
  std::array<double, kColtmanTableSize> table{};
  init_coltman_multipliers(table);
  const std::array<double, kColtmanTableSize> expected{1,  3,  -5,  7,   11,  -13, -15, -17, 19,
                                                       21, 23, -29, 31,  33,  -35, -37, -39, -41,
                                                       43, 47, -51, -53, -55, 57,  59};
  EXPECT_EQ(table, expected);
  for (double absent : {9.0, 25.0, 27.0, 45.0, 49.0})
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [&](double c) { return std::fabs(c) == absent; }), 0);
}

TEST_F(ColtmanRun, ErrorsAndFirstElementsOfTheKnownRuns) {
  const Expected cases[] = {
      {1, 0.21467, 0.15298, 0.78540},
      {2, 0.05837, 0.03100, 1.04720},
      {5, 0.07410, 0.06413, 0.0},
      {25, 0.01571, 0.01588, 0.98429},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.terms);
    EXPECT_NEAR(convert(c.terms, false), c.error_plain, 5e-6);
    if (c.first_plain != 0.0) {
      EXPECT_NEAR(s.curve_derived[0], c.first_plain, 5e-6);
    }
    EXPECT_EQ(s.curve_model[0], 1.0);
    EXPECT_NEAR(convert(c.terms, true), c.error_normalised, 5e-6);
    EXPECT_EQ(s.curve_derived[0], 1.0);
    EXPECT_EQ(std::fabs(s.curve_derived[0] - s.curve_model[0]), 0.0);
  }
}

TEST_F(ColtmanRun, FillsTheFiveCyclesRange) {
  convert(3, false);
  EXPECT_EQ(s.curve_freq[0], 0.0);
  EXPECT_DOUBLE_EQ(s.curve_freq[1], 5.0 / 149);
  EXPECT_DOUBLE_EQ(s.curve_freq[149], 5.0);
}

TEST_F(ColtmanRun, NoTermsGiveZeroAndNormalisationIsSkipped) {
  for (bool normalise : {false, true}) {
    SCOPED_TRACE(normalise);
    EXPECT_EQ(convert(0, normalise), 1.0);
    for (double v : s.curve_derived) EXPECT_EQ(v, 0.0);
  }
}

TEST_F(ColtmanRun, NormalisationDividesByTheValueAtZeroFrequencyAlsoOnARangeWithoutIt) {
  std::vector<double> freq(40), model(40), plain(40), normalised(40);
  fill_coltman_curves(0.3, 2.0, s.coltman_multipliers, 2, false, 1.0, 40.0, freq, model, plain);
  fill_coltman_curves(0.3, 2.0, s.coltman_multipliers, 2, true, 1.0, 40.0, freq, model, normalised);
  const double at_zero = (1.0 + 1.0 / 3.0) * kPiOverFour;
  for (size_t i = 0; i < freq.size(); ++i) {
    EXPECT_DOUBLE_EQ(normalised[i], plain[i] / at_zero) << i;
    EXPECT_TRUE(std::isfinite(normalised[i]));
  }
}

TEST_F(ColtmanRun, NegativeAGivesTheCurvesOfItsMagnitude) {
  convert(25, true);
  const auto positive = s.curve_derived;
  s.param_a = -0.3;
  convert(25, true);
  EXPECT_EQ(s.curve_derived, positive);
}

TEST(ColtmanLabels, TermsAndErrorFields) {
  struct Case {
    int32_t terms;
    double error;
    const char* terms_label;
    const char* error_label;
  };
  const Case cases[] = {
      {5, 0.07410, "  5 TERMS", " MAX ERROR=0.0741"},  {25, 0.01571, " 25 TERMS", " MAX ERROR=0.0157"},
      {25, 0.01588, " 25 TERMS", " MAX ERROR=0.0159"}, {1, 0.21467, "  1 TERMS", " MAX ERROR=0.2147"},
      {0, 1.0, "  0 TERMS", " MAX ERROR=1.0000"},      {3, 12.5, "  3 TERMS", " MAX ERROR=******"},
  };
  for (const Case& c : cases) {
    std::string terms, error;
    coltman_labels(c.terms, c.error, terms, error);
    EXPECT_EQ(terms, c.terms_label);
    EXPECT_EQ(error, c.error_label);
  }
}

TEST(MaxError, LargestDifferenceOverTheCountedSamples) {
  const double derived[] = {1.0, 0.5, 0.2, 9.0};
  const double model[] = {1.0, 0.7, 0.1, 0.0};
  EXPECT_DOUBLE_EQ(max_error(derived, model, 3), 0.2);
  EXPECT_DOUBLE_EQ(max_error(derived, model, 4), 9.0);
  EXPECT_EQ(max_error(derived, model, 0), 0.0);
}
