#include "core/bar_group_estimates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

struct sampled {
  std::vector<double> level;
  std::vector<double> error;
  double first = 0.0;
  double step = 0.0;
  [[nodiscard]] core::bar_profile profile() const { return {level, error, first, step}; }
};

// A cosine of modulation m over an additive quadratic envelope E(x) = 1 + e1 x + e2 x^2, dark bars
// at the centre: the bars' centres lie at E - m, the gaps' at E + m, whatever the envelope.
sampled cosine_group(double f, double m, double step, double e1 = 0.0, double e2 = 0.0, double shift = 0.0) {
  sampled s;
  s.step = step;
  s.first = -5.0 / f;
  for (double x = s.first; x <= 5.0 / f; x += step)
    s.level.push_back(1.0 + e1 * x + e2 * x * x - m * std::cos(2.0 * kPi * f * (x - shift)));
  return s;
}

// The local mean over a period of E(x) = 1 + e1 x + e2 x^2 is E(x) + e2 P^2 / 12: the peak to
// valley of the cosine is 2 m over the sum of the mean local means at the gaps and the bars.
double expected_peak_to_valley(double f, double m, double e1, double e2, int bars) {
  const double period = 1.0 / f;
  const auto local_mean = [&](double x) { return 1.0 + e1 * x + e2 * x * x + e2 * period * period / 12.0; };
  const double middle = (bars - 1) / 2.0;
  double at_bars = 0.0;
  double at_gaps = 0.0;
  for (int k = 1; k + 1 < bars; ++k) at_bars += local_mean((k - middle) * period) / (bars - 2);
  for (int j = 0; j + 1 < bars; ++j) at_gaps += local_mean((j + 0.5 - middle) * period) / (bars - 1);
  return 2.0 * m / (at_bars + at_gaps);
}

TEST(BarGroupEstimates, CosineOverAnyQuadraticEnvelopeReadsItsModulation) {
  struct row {
    double f, m, e1, e2;
    int bars;
  };
  for (const row& c : {row{0.1, 0.4, 0.0, 0.0, 3}, row{0.1, 0.4, 0.02, -0.001, 3},
                       row{0.23, 0.05, -0.01, 0.002, 5}, row{0.05, 0.9, 0.0, 0.0005, 7}}) {
    const sampled s = cosine_group(c.f, c.m, 0.25, c.e1, c.e2);
    const auto e = core::estimate_bar_group(s.profile(), {c.f, c.bars, 0.0});
    ASSERT_TRUE(e.measured) << e.why;
    const double expected = expected_peak_to_valley(c.f, c.m, c.e1, c.e2, c.bars);
    // Four-point interpolation between samples 17 a period apart: within 5e-4 of the value.
    EXPECT_NEAR(e.peak_to_valley.value, expected, 5e-4 * c.m) << c.f << " " << c.bars;
    EXPECT_NEAR(e.fundamental.value, c.m * kPi / 4.0, 1e-9) << c.f << " " << c.bars;
    EXPECT_NEAR(e.envelope_level, 1.0, 1e-9);
    EXPECT_EQ(e.peak_to_valley.uncertainty, 0.0);
  }
}

// Sharp bars of either polarity read the chart's full modulation.
TEST(BarGroupEstimates, SharpBarsOfEitherPolarityReadOne) {
  for (int bars : {3, 4, 5, 7}) {
    for (bool dark : {true, false}) {
      sampled s;
      s.step = 0.25;
      s.first = -60.0 + 0.125;  // no sample on an edge
      for (double x = s.first; x <= 60.0; x += s.step) {
        // Bars 10 units a period: edges at odd multiples of 2.5 from a bar centre.
        const double from_first = x + (bars - 1) * 5.0;
        const bool in_bar = from_first > -2.5 && from_first < (bars - 1) * 10.0 + 2.5 &&
                            std::fabs(std::remainder(from_first, 10.0)) < 2.5;
        s.level.push_back(in_bar == dark ? 0.1 : 0.9);
      }
      const auto e = core::estimate_bar_group(
          s.profile(),
          {0.1, bars, 0.0, dark ? core::bar_polarity::dark_bars : core::bar_polarity::bright_bars}, 0.8);
      ASSERT_TRUE(e.measured) << e.why;
      EXPECT_NEAR(e.peak_to_valley.value, 1.0, 1e-9) << bars << " " << dark;
    }
  }
}

TEST(BarGroupEstimates, PolarityEvenCountAndChartModulation) {
  // Bright bars at the centre of an odd group read reversed as dark bars, and right as bright ones.
  const sampled s = cosine_group(0.1, -0.3, 0.25);
  const auto dark = core::estimate_bar_group(s.profile(), {0.1, 5, 0.0});
  const auto bright = core::estimate_bar_group(s.profile(), {0.1, 5, 0.0, core::bar_polarity::bright_bars});
  EXPECT_NEAR(dark.peak_to_valley.value, -0.3, 1e-4);
  EXPECT_NEAR(bright.peak_to_valley.value, 0.3, 1e-4);
  EXPECT_NEAR(bright.fundamental.value, 0.3 * kPi / 4.0, 1e-9);
  // An even group of dark bars has a gap, a maximum, at its centre.
  const auto even = core::estimate_bar_group(s.profile(), {0.1, 4, 0.0});
  EXPECT_NEAR(even.peak_to_valley.value, 0.3, 1e-4);
  // Divided by the chart's own modulation.
  const auto half = core::estimate_bar_group(s.profile(), {0.1, 4, 0.0}, 0.5);
  EXPECT_NEAR(half.peak_to_valley.value, 0.6, 2e-4);
}

TEST(BarGroupEstimates, CentreOffsetPointsAtTheFittedCentre) {
  const sampled s = cosine_group(0.1, 0.4, 0.25, 0.0, 0.0, 0.7);
  const auto e = core::estimate_bar_group(s.profile(), {0.1, 5, 0.0});
  ASSERT_TRUE(e.measured);
  EXPECT_NEAR(e.centre_offset, 0.7, 1e-9);
  const auto refined = core::estimate_bar_group(s.profile(), {0.1, 5, e.centre_offset});
  EXPECT_NEAR(refined.peak_to_valley.value, 0.4, 1e-4);
}

// The stated standard deviations against the spread of many noisy replicates.
TEST(BarGroupEstimates, UncertaintyMatchesTheSpreadOfNoisyReplicates) {
  const double sigma = 0.02;
  sampled s = cosine_group(0.12, 0.2, 0.25);
  s.error.assign(s.level.size(), sigma);
  const auto stated = core::estimate_bar_group(s.profile(), {0.12, 3, 0.0});
  ASSERT_TRUE(stated.measured);
  std::mt19937_64 random(7);
  std::normal_distribution<double> noise(0.0, sigma);
  const int replicates = 4000;
  double sum_pv = 0, sum_pv2 = 0, sum_f = 0, sum_f2 = 0;
  sampled noisy = s;
  for (int r = 0; r < replicates; ++r) {
    for (size_t i = 0; i < s.level.size(); ++i) noisy.level[i] = s.level[i] + noise(random);
    const auto e = core::estimate_bar_group(noisy.profile(), {0.12, 3, 0.0});
    sum_pv += e.peak_to_valley.value;
    sum_pv2 += e.peak_to_valley.value * e.peak_to_valley.value;
    sum_f += e.fundamental.value;
    sum_f2 += e.fundamental.value * e.fundamental.value;
  }
  const auto spread = [&](double sum, double sum2) {
    return std::sqrt(sum2 / replicates - (sum / replicates) * (sum / replicates));
  };
  EXPECT_NEAR(spread(sum_pv, sum_pv2) / stated.peak_to_valley.uncertainty, 1.0, 0.06);
  EXPECT_NEAR(spread(sum_f, sum_f2) / stated.fundamental.uncertainty, 1.0, 0.06);
}

TEST(BarGroupEstimates, RefusesWhatCannotBeMeasured) {
  const sampled s = cosine_group(0.1, 0.4, 0.25);
  struct row {
    core::bar_group_shape shape;
    double modulation;
    double step;
  };
  for (const row& c :
       {row{{0.1, 2, 0.0}, 1.0, 0.25}, row{{0.0, 3, 0.0}, 1.0, 0.25}, row{{NAN, 3, 0.0}, 1.0, 0.25},
        row{{0.1, 3, 0.0}, 0.0, 0.25}, row{{0.1, 3, 0.0}, 1.0, 2.6}, row{{0.1, 7, 30.0}, 1.0, 0.25}}) {
    core::bar_profile p = s.profile();
    p.step = c.step;
    const auto e = core::estimate_bar_group(p, c.shape, c.modulation);
    EXPECT_FALSE(e.measured) << c.shape.bars << " " << c.shape.frequency;
    EXPECT_FALSE(e.why.empty());
  }
  std::vector<double> dark(s.level.size(), 0.0);
  EXPECT_FALSE(core::estimate_bar_group({dark, {}, s.first, s.step}, {0.1, 3, 0.0}).measured);
}

}  // namespace
