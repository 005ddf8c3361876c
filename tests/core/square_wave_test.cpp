#include "core/square_wave.h"
#include "screens/computation_runs.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "screens/computation_state.h"
#include "core/mtf_model.h"
#include "support/fresh_run.h"

TEST(SquareWaveResponse, IsExactlyOneAtZeroFrequency) {
  for (double a : {0.0, 0.3, -4.0})
    for (double b : {0.0, 2.0}) EXPECT_EQ(square_wave_response(a, b, 0.0), 1.0);
}

TEST(SquareWaveResponse, DefaultsAtHalfCycle) {
  EXPECT_NEAR(square_wave_response(0.3, 2.0, 0.5), 0.99999797, 5e-9);
  EXPECT_GT(square_wave_response(0.3, 2.0, 0.5), mtf_model(0.3, 2.0, 0.5));
}

TEST(SquareWaveResponse, FlatModelGivesTheTruncatedSeries) {
  for (double f : {0.01, 1.0, 400.0}) EXPECT_NEAR(square_wave_response(0.0, 2.0, f), 0.9968169807, 5e-11);
}

TEST(SquareWaveResponse, NegativeAIsTheSameAsItsMagnitude) {
  for (double f : {0.5, 3.0, 17.0})
    EXPECT_EQ(square_wave_response(-0.3, 2.0, f), square_wave_response(0.3, 2.0, f));
}

TEST(SquareWaveTable, DefaultParametersGiveTheKnownLines) {
  std::array<std::string, kSquareWaveTableLines> lines;
  square_wave_table(0.3, 2.0, lines);
  const std::array<std::string, kSquareWaveTableLines> expected{
      "--------------", " FREQ.   MAG. ", "--------------", "  0.0   1.000 ",
      "  0.5   1.000 ", "  1.0   0.996 ", "  1.5   0.956 ", "  2.0   0.864 ",
      "  2.5   0.742 ", "  3.0   0.612 ", "  4.0   0.387 ", "  5.0   0.230 ",
      "  6.0   0.132 ", "  8.0   0.041 ", " 10.0   0.013 ", "--------------"};
  EXPECT_EQ(lines, expected);
}

TEST(SquareWaveTable, GlobalTableIsFilledAndEmptiedForAFreshRun) {
  FreshRun run;
  EXPECT_EQ(square_wave_table_lines[3], "");
  square_wave_table(0.0, 1.0);
  EXPECT_EQ(square_wave_table_lines[4], "  0.5   0.997 ");
  reset_all_layers();
  EXPECT_EQ(square_wave_table_lines[4], "");
}

TEST(SquareWaveCurves, FillTheStateRangeAndAreRepeatable) {
  FreshRun run;
  auto& s = computation_state;
  s.freq_low = 0.0;
  s.freq_high = 20.0;
  compute_square_wave_curves(s);
  EXPECT_EQ(s.curve_model[0], 1.0);
  EXPECT_EQ(s.curve_derived[0], 1.0);
  EXPECT_DOUBLE_EQ(s.curve_freq[149], 20.0);
  EXPECT_EQ(s.curve_model[37], mtf_model(0.3, 2.0, s.curve_freq[37]));
  EXPECT_EQ(s.curve_derived[37], square_wave_response(0.3, 2.0, s.curve_freq[37]));
  for (int i = 0; i < 150; ++i) {
    EXPECT_GE(s.curve_derived[i], 0.0);
    EXPECT_LE(s.curve_derived[i], kFourOverPi);
  }
  const auto first = s;
  const auto first_table = square_wave_table_lines;
  compute_square_wave_curves(s);
  EXPECT_EQ(s.curve_derived, first.curve_derived);
  EXPECT_EQ(s.curve_model, first.curve_model);
  EXPECT_EQ(square_wave_table_lines, first_table);
}
