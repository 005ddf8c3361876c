// The computation runs on the computation state: the square-wave and Coltman curves of the state's
// range, the table the plotter redraw prints, the Coltman labels and the state's fresh values.
#include "screens/computation_runs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/coltman.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"
#include "screens/computation_state.h"
#include "screens/screens_state.h"
#include "shell/program_state.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

// A conversion with the defaults over 0 to 5 c/mm, as the Coltman screen runs it.
struct ColtmanRun : ::testing::Test {
  FreshRun run;
  computation_state_record& s = computation_state();
  // A and B are not set here, so conversions use the start values 0.3 and 2.0 unless a test
  // changes them. The multipliers are filled first because the conversion takes them from the
  // state.
  void SetUp() override {
    core::init_coltman_multipliers(s.coltman_multipliers);
    s.freq_low = 0.0;
    s.freq_high = 5.0;
  }
  // Leaves both curves in the state, so a test can look at single elements after the returned
  // error. The error is the largest gap between the derived and the model curve over the points in
  // use.
  double convert(int32_t n, bool normalise) {
    s.term_count = n;
    compute_coltman_curves(s, normalise);
    return core::max_error(s.curve_derived, s.curve_model, s.curve_points);
  }
};

struct Expected {
  int32_t terms;
  double error_plain;
  double error_normalised;
  double first_plain;  // 0 where no figure is known
};

}  // namespace

TEST_F(ColtmanRun, ErrorsAndFirstElementsOfTheKnownRuns) {
  // At frequency 0 each response is 1, so the plain sum there shows the series itself: one term
  // gives pi/4 = 0.78540, two give pi/4 * (1 + 1/3) = 1.04720.
  const Expected cases[] = {
      {1, 0.21467, 0.15298, 0.78540},
      {2, 0.05837, 0.03100, 1.04720},
      {5, 0.07410, 0.06413, 0.0},
      {25, 0.01571, 0.01588, 0.98429},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.terms);
    // The tolerance 5e-6 is half a unit in the fifth decimal, the last one the expected figures
    // have.
    EXPECT_NEAR(convert(c.terms, false), c.error_plain, 5e-6);
    if (c.first_plain != 0.0) {
      EXPECT_NEAR(s.curve_derived[0], c.first_plain, 5e-6);
    }
    EXPECT_EQ(s.curve_model[0], 1.0);
    // The same term count again, now normalised. The first element must come out as exactly 1,
    // hence the comparison without tolerance.
    EXPECT_NEAR(convert(c.terms, true), c.error_normalised, 5e-6);
    EXPECT_EQ(s.curve_derived[0], 1.0);
    EXPECT_EQ(std::fabs(s.curve_derived[0] - s.curve_model[0]), 0.0);
  }
}

TEST_F(ColtmanRun, FillsTheFiveCyclesRange) {
  convert(3, false);
  EXPECT_EQ(s.curve_freq[0], 0.0);
  // 150 points span 149 steps, so the second point lies at 5/149, about 0.0336 c/mm, and the last
  // falls on the upper limit.
  EXPECT_DOUBLE_EQ(s.curve_freq[1], 5.0 / 149);
  EXPECT_DOUBLE_EQ(s.curve_freq[149], 5.0);
}

TEST_F(ColtmanRun, NoTermsGiveZeroAndNormalisationIsSkipped) {
  for (bool normalise : {false, true}) {
    SCOPED_TRACE(normalise);
    // With no terms the derived curve is 0 throughout, so the largest gap is the model's value 1
    // at frequency 0. Normalising by a first element of 0 would give NaN, which would fail both
    // comparisons.
    EXPECT_EQ(convert(0, normalise), 1.0);
    for (double v : s.curve_derived) EXPECT_EQ(v, 0.0);
  }
}

TEST_F(ColtmanRun, NegativeAGivesTheCurvesOfItsMagnitude) {
  convert(25, true);
  // A copy, since the next conversion overwrites the array in the state.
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
  // The error has four decimals in six places: 0.01588 rounds to 0.0159, while 12.5 would need the
  // seven characters of 12.5000 and so turns into asterisks.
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

TEST(SquareWaveTable, GlobalTableIsFilledAndEmptiedForAFreshRun) {
  FreshRun run;
  EXPECT_EQ(square_wave_table_lines()[3], "");
  square_wave_table(0.0, 1.0);
  EXPECT_EQ(square_wave_table_lines()[4], "  0.5   0.997 ");
  // The table lives outside the computation state, so this checks that the program reset reaches
  // it too.
  reset_program_state();
  EXPECT_EQ(square_wave_table_lines()[4], "");
}

TEST(SquareWaveCurves, FillTheStateRangeAndAreRepeatable) {
  FreshRun run;
  auto& s = computation_state();
  s.freq_low = 0.0;
  s.freq_high = 20.0;
  compute_square_wave_curves(s);
  EXPECT_EQ(s.curve_model[0], 1.0);
  EXPECT_EQ(s.curve_derived[0], 1.0);
  EXPECT_DOUBLE_EQ(s.curve_freq[149], 20.0);
  // Point 37 lies at 37 * 20/149, about 4.97 c/mm. Exact equality holds only if the curves come
  // from these same functions with the start values of A and B.
  EXPECT_EQ(s.curve_model[37], core::mtf_model(0.3, 2.0, s.curve_freq[37]));
  EXPECT_EQ(s.curve_derived[37], core::square_wave_response(0.3, 2.0, s.curve_freq[37]));
  for (int i = 0; i < 150; ++i) {
    EXPECT_GE(s.curve_derived[i], 0.0);
    EXPECT_LE(s.curve_derived[i], core::kFourOverPi);
  }
  // Copies of the whole record and the table, taken before the second run writes over both.
  const auto first = s;
  const auto first_table = square_wave_table_lines();
  compute_square_wave_curves(s);
  EXPECT_EQ(s.curve_derived, first.curve_derived);
  EXPECT_EQ(s.curve_model, first.curve_model);
  EXPECT_EQ(square_wave_table_lines(), first_table);
}

TEST(ComputationState, FreshRunHasZeroedCurvesAndStartValues) {
  FreshRun run;
  // A value left behind on purpose: without it the zero checks below would pass even if the reset
  // cleared nothing.
  computation_state().curve_model[0] = 1.0;
  reset_program_state();
  const auto& s = computation_state();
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
  // Counts outside the array are clamped, not refused: 151 gives 150 elements and -3 gives none.
  EXPECT_EQ(used_part(curve, 151).size(), 150u);
  EXPECT_EQ(used_part(curve, -3).size(), 0u);
  EXPECT_EQ(used_part(curve, 12).size(), 12u);
}
