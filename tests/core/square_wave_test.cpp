/*
 * Checks the square-wave response, a 100-harmonic sum over the model, and the printed table built
 * from it. The single values pin zero frequency, the flat model and the sign of A; the table test
 * then fixes both rounding and layout.
 */
#include "core/square_wave.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/mtf_model.h"

TEST(SquareWaveResponse, IsExactlyOneAtZeroFrequency) {
  for (double a : {0.0, 0.3, -4.0})
    for (double b : {0.0, 2.0}) EXPECT_EQ(core::square_wave_response(a, b, 0.0), 1.0);
}

TEST(SquareWaveResponse, DefaultsAtHalfCycle) {
  EXPECT_NEAR(core::square_wave_response(0.3, 2.0, 0.5), 0.99999797, 5e-9);
  EXPECT_GT(core::square_wave_response(0.3, 2.0, 0.5), core::mtf_model(0.3, 2.0, 0.5));
}

// A = 0 makes every harmonic's model value 1, leaving 4/pi * (1 - 1/3 + ... - 1/199) = 0.99682.
// Only zero frequency itself gives exactly 1.
TEST(SquareWaveResponse, FlatModelGivesTheTruncatedSeries) {
  for (double f : {0.01, 1.0, 400.0})
    EXPECT_NEAR(core::square_wave_response(0.0, 2.0, f), 0.9968169807, 5e-11);
}

TEST(SquareWaveResponse, NegativeAIsTheSameAsItsMagnitude) {
  for (double f : {0.5, 3.0, 17.0})
    EXPECT_EQ(core::square_wave_response(-0.3, 2.0, f), core::square_wave_response(0.3, 2.0, f));
}

TEST(SquareWaveTable, DefaultParametersGiveTheKnownLines) {
  const std::array<std::string, core::kSquareWaveTableLines> lines = core::square_wave_table(0.3, 2.0);
  // Three heading lines, twelve rows and a closing rule; the frequency step widens from 0.5 to 1
  // after 3.0 and to 2 after 6.0.
  const std::array<std::string, core::kSquareWaveTableLines> expected{
      "--------------", " FREQ.   MAG. ", "--------------", "  0.0   1.000 ",
      "  0.5   1.000 ", "  1.0   0.996 ", "  1.5   0.956 ", "  2.0   0.864 ",
      "  2.5   0.742 ", "  3.0   0.612 ", "  4.0   0.387 ", "  5.0   0.230 ",
      "  6.0   0.132 ", "  8.0   0.041 ", " 10.0   0.013 ", "--------------"};
  EXPECT_EQ(lines, expected);
}
