#include "core/bar_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "core/mtf_model.h"
#include "core/square_wave.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The image of N dark bars (level 0) on a ground of 1 through a line spread whose edge response is
// esf, in the spatial domain: 1 minus, for each bar, the edge response across its two edges.
std::vector<double> spatial_profile(const core::bar_response_plan& plan,
                                    const std::function<double(double)>& esf, double first, double step,
                                    int32_t samples) {
  const double f = plan.shape.frequency, width = 0.5 / f;
  const int n = plan.shape.bars;
  std::vector<double> level;
  for (int32_t s = 0; s < samples; ++s) {
    const double x = first + s * step;
    double covered = 0.0;
    for (int k = 0; k < n; ++k) {
      const double centre = (k - (n - 1) / 2.0) / f;
      covered += esf(x - centre + width / 2.0) - esf(x - centre - width / 2.0);
    }
    level.push_back(1.0 - covered);
  }
  return level;
}

// The Gaussian's edge response in closed form.
std::function<double(double)> gaussian_esf(double sigma) {
  return [sigma](double u) { return 0.5 * std::erfc(-u / (sigma * std::sqrt(2.0))); };
}

// sech(a f)^2's line spread is (2 pi^2 x / a^2) / sinh(pi^2 x / a); its edge response by Simpson's
// rule on a fine grid.
std::function<double(double)> sech_squared_esf(double a) {
  return [a](double u) {
    const auto lsf = [a](double x) {
      const double y = kPi * kPi * x / a;
      return y == 0.0 ? 2.0 / a : (2.0 / a) * y / std::sinh(y);
    };
    const double end = std::fabs(u);
    const int steps = 2 * static_cast<int>(std::ceil(end / (a * 1e-3)) + 1);
    const double h = end / steps;
    double sum = lsf(0.0) + lsf(end);
    for (int i = 1; i < steps; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * lsf(i * h);
    const double half = sum * h / 3.0;
    return u >= 0.0 ? 0.5 + half : 0.5 - half;
  };
}

TEST(BarResponse, ProfileIsTheBarsConvolvedWithTheLineSpreadComputedInTheSpatialDomain) {
  struct row {
    const char* model;
    double f;
    int bars;
    std::function<double(double)> esf;
    double tolerance;
  };
  for (const row& c : {row{"gaussian:sigma=0.03", 8.0, 3, gaussian_esf(0.03), 1e-12},
                       row{"gaussian:sigma=0.05", 2.5, 7, gaussian_esf(0.05), 1e-12},
                       row{"gaussian:sigma=0.01", 12.0, 5, gaussian_esf(0.01), 1e-12},
                       row{"sech:a=0.3,b=2", 8.0, 3, sech_squared_esf(0.3), 1e-9},
                       row{"sech:a=0.3,b=2", 3.0, 5, sech_squared_esf(0.3), 1e-9}}) {
    const core::mtf_cascade model = core::read_mtf_cascade(c.model).model;
    const core::bar_response_plan plan = core::plan_bar_response({c.f, c.bars}, model);
    const std::vector<double> expected = spatial_profile(plan, c.esf, plan.first, plan.step, plan.samples);
    const std::vector<double> level = core::bar_profile_levels(plan, model);
    ASSERT_EQ(level.size(), expected.size());
    for (size_t s = 0; s < level.size(); ++s)
      ASSERT_NEAR(level[s], expected[s], c.tolerance) << c.model << " f " << c.f << " sample " << s;
    // The wider picture (a period of ground either side, an odd step) from the same nodes.
    const int32_t half = 150;
    const double step = (c.bars / 2.0 + 1.0) / c.f / half;
    const std::vector<double> window = core::bar_profile_window(plan, model, step, half);
    const std::vector<double> wide = spatial_profile(plan, c.esf, -half * step, step, 2 * half + 1);
    ASSERT_EQ(window.size(), wide.size());
    for (size_t s = 0; s < window.size(); ++s)
      ASSERT_NEAR(window[s], wide[s], c.tolerance) << c.model << " f " << c.f << " window sample " << s;
    // The prediction is estimate_bar_group's reading of that profile.
    const core::bar_group_estimates direct =
        core::estimate_bar_group({expected, {}, plan.first, plan.step}, {c.f, c.bars});
    const core::bar_group_estimates predicted = core::predicted_bar_estimates(plan, model);
    EXPECT_NEAR(predicted.peak_to_valley.value, direct.peak_to_valley.value, 10 * c.tolerance);
    EXPECT_NEAR(predicted.fundamental.value, direct.fundamental.value, 10 * c.tolerance);
  }
}

TEST(BarResponse, ShortGroupsReadBelowTheSquareWaveAndLongOnesApproachIt) {
  const core::mtf_cascade model = core::sech_power_model(0.3, 2.0);
  // The default model's groups at 8 and 12 c/mm: peak to valley and fundamental.
  struct row {
    double f;
    int bars;
    double peak_to_valley, fundamental;
  };
  for (const row& c :
       {row{8.0, 3, 0.036261616214879, 0.031800755439527}, row{8.0, 5, 0.038350255129765, 0.026885036046249},
        row{8.0, 7, 0.039250215324654, 0.026076495896035}, row{12.0, 3, 0.001516926270910, 0.001301020271016},
        row{12.0, 5, 0.001832050677105, -0.002726660060196},
        row{12.0, 7, 0.002322901286616, -0.004668955956673}}) {
    const core::bar_group_response r = core::bar_response(model, c.f, c.bars);
    ASSERT_TRUE(r.estimates.measured);
    EXPECT_NEAR(r.estimates.peak_to_valley.value, c.peak_to_valley, 1e-12) << c.f << " " << c.bars;
    EXPECT_NEAR(r.estimates.fundamental.value, c.fundamental, 1e-12) << c.f << " " << c.bars;
    EXPECT_LT(r.estimates.peak_to_valley.value, r.square_wave);
  }
  // A long group reads the square-wave response as its peak to valley and M(f) as its
  // fundamental, where M is not small against the group's edges.
  const core::bar_group_response long_group = core::bar_response(model, 4.0, 60);
  EXPECT_NEAR(long_group.estimates.peak_to_valley.value, core::square_wave_response(0.3, 2.0, 4.0), 1e-3);
  EXPECT_NEAR(long_group.estimates.fundamental.value, core::mtf_model(0.3, 2.0, 4.0), 1e-4);
  // An all but unblurred 3-bar group reads 1 whether its bars are dark or bright.
  const core::mtf_cascade sharp = core::read_mtf_cascade("gaussian:sigma=0.0005").model;
  const core::bar_group_response dark = core::bar_response(sharp, 5.0, 3, core::bar_polarity::dark_bars);
  const core::bar_group_response bright = core::bar_response(sharp, 5.0, 3, core::bar_polarity::bright_bars);
  EXPECT_NEAR(dark.estimates.peak_to_valley.value, 1.0, 1e-4);
  EXPECT_NEAR(bright.estimates.peak_to_valley.value, 1.0, 1e-4);
}

}  // namespace

TEST(BarResponse, AGroupOfNoFrequencyIsRefusedNotRead) {
  for (double f : {0.0, -1.0}) {
    const core::bar_group_response r = core::bar_response(core::sech_power_model(0.3, 2.0), f, 3);
    EXPECT_FALSE(r.estimates.measured) << f;
    EXPECT_FALSE(r.estimates.why.empty()) << f;
  }
}
