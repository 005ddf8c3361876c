// The closed loop of the bar methods on N-bar profiles of the default model made by the forward
// model, exact and with noise, each measured by estimate_bar_group as an image's group is.
#include "core/bar_mtf.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "core/bar_response.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"

namespace {

// Simulates bar groups of a known model and checks that bar_mtf gets that model's curve back from
// them. measured_groups makes each profile, may add noise, and reads it with estimate_bar_group;
// options sets up the inversion, and the rows that come out are compared with truth. A test must
// give both helpers the same estimate kind, since the points don't carry it. These frequencies
// serve as both the measured points and the output grid, and the tests index rows by position, so
// rows[5] is 6 c/mm: inserting a value shifts those checks.
const std::vector<double> kFrequencies{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 10.0};

// Each group of bars at every frequency measured on its profile through the default model; with
// noise > 0, Gaussian noise of that standard deviation on every sample (which the estimate's
// uncertainty then carries).
std::vector<core::bar_contrast> measured_groups(const std::vector<int>& bars, core::bar_estimate_kind kind,
                                                double noise, uint32_t seed) {
  // The parameters 0.3 and 2.0 appear again in options and in truth below; all three must change
  // together, or the fits are compared with a different curve.
  const core::mtf_cascade truth = core::sech_power_model(0.3, 2.0);
  // One generator runs through all the groups, so a group's noise depends on the seed and on its
  // place in the loops; reordering frequencies or bars changes every noisy case.
  std::mt19937_64 generator(seed);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<core::bar_contrast> points;
  for (double f : kFrequencies)
    for (int n : bars) {
      const core::bar_response_plan plan = core::plan_bar_response({f, n}, truth);
      std::vector<double> level = core::bar_profile_levels(plan, truth);
      // Left empty for exact data, which makes the estimate report an uncertainty of 0.
      std::vector<double> error;
      if (noise > 0.0) {
        for (double& v : level) v += noise * normal(generator);
        error.assign(level.size(), noise);
      }
      const core::bar_group_estimates e =
          core::estimate_bar_group({level, error, plan.first, plan.step}, {f, n});
      const core::bar_estimate& chosen =
          kind == core::bar_estimate_kind::fundamental ? e.fundamental : e.peak_to_valley;
      // Exact points would carry the 0 uncertainty of an error-free profile, so they all get the
      // same small non-zero one instead.
      points.push_back({f, n, chosen.value, noise > 0.0 ? chosen.uncertainty : 1e-3});
    }
  return points;
}

// The fit starts away from the truth, or at it where the test is about the bands alone.
core::bar_mtf_options options(core::bar_mtf_method method, core::bar_estimate_kind kind, int32_t replicates,
                              bool start_at_truth = false) {
  core::bar_mtf_options o;
  o.method = method;
  o.estimate = kind;
  o.model = start_at_truth ? core::sech_power_model(0.3, 2.0) : core::sech_power_model(0.25, 1.5);
  o.replicates = replicates;
  o.grid = kFrequencies;
  return o;
}

// The reference value for the rows; it shares its name with the cascade inside measured_groups,
// which holds the same model.
double truth(double f) {
  return core::mtf_model(0.3, 2.0, f);
}

TEST(BarMtf, FitAndFundamentalRecoverTheModelFromThreeAndFiveBarGroupsAndColtmanIsBiased) {
  for (double noise : {0.0, 0.01}) {
    for (const std::vector<int>& bars : {std::vector<int>{3}, std::vector<int>{5}, std::vector<int>{3, 5}}) {
      for (core::bar_estimate_kind kind :
           {core::bar_estimate_kind::peak_to_valley, core::bar_estimate_kind::fundamental}) {
        const std::vector<core::bar_contrast> points = measured_groups(bars, kind, noise, 11);
        // Only the point values are read in this test, not the bands, so 20 replicates are enough.
        const core::bar_mtf_result fit = core::bar_mtf(points, options(core::bar_mtf_method::fit, kind, 20));
        ASSERT_TRUE(fit.done) << fit.why;
        for (const core::bar_mtf_row& row : fit.rows) {
          // Leaves out the far tail: the model is 0.058 at 7 c/mm but 0.032 at 8 and 0.010 at 10,
          // so the rows from 1 to 7 c/mm are checked.
          if (truth(row.freq) >= 0.05) {
            EXPECT_NEAR(row.mtf, truth(row.freq), noise > 0.0 ? 0.01 : 1e-6) << row.freq;
          }
        }
        // The fundamental method is run on fundamental readings alone; peak-to-valley points stop
        // after the fit.
        if (kind != core::bar_estimate_kind::fundamental) continue;
        const core::bar_mtf_result fundamental =
            core::bar_mtf(points, options(core::bar_mtf_method::fundamental, kind, 20));
        ASSERT_TRUE(fundamental.done) << fundamental.why;
        for (const core::bar_mtf_row& row : fundamental.rows) {
          if (truth(row.freq) >= 0.05) {
            EXPECT_NEAR(row.mtf, truth(row.freq), noise > 0.0 ? 0.01 : 1e-6) << row.freq;
          }
        }
      }
    }
  }
  // Coltman's series on exact 3-bar peak-to-valley contrasts: its bias where the MTF is small.
  const core::bar_mtf_result coltman =
      core::bar_mtf(measured_groups({3}, core::bar_estimate_kind::peak_to_valley, 0.0, 1),
                    options(core::bar_mtf_method::coltman, core::bar_estimate_kind::peak_to_valley, 20));
  ASSERT_TRUE(coltman.done);
  std::string bias;
  for (const core::bar_mtf_row& row : coltman.rows) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%g:%+.4f", bias.empty() ? "" : " ", row.freq,
                  row.mtf - truth(row.freq));
    bias += text;
  }
  RecordProperty("coltman_3_bar_bias", bias);
  std::printf("coltman - M on exact 3-bar groups: %s\n", bias.c_str());
  // The limits are one-sided, so the test also fails if the bias shrinks: here 0.1005 - 0.1036 =
  // -0.0031 against -0.0025, and at 8 c/mm 0.0285 - 0.0324 = -0.0039 against -0.0035.
  EXPECT_LT(coltman.rows[5].mtf - truth(6.0), -0.0025);  // 6 c/mm: 0.1005 for 0.1036
  EXPECT_LT(coltman.rows[7].mtf - truth(8.0), -0.0035);  // 8 c/mm: 0.0285 for 0.0324
}

// The share of rows whose band [low, high] holds the value of expected at their frequency.
template <typename Band, typename Expected>
void count_cover(const core::bar_mtf_result& r, Band band, Expected expected, int& inside, int& total) {
  for (size_t k = 0; k < r.rows.size(); ++k) {
    const auto [low, high] = band(r.rows[k]);
    // Both the index and the frequency are passed because the model is evaluated at a frequency,
    // while Coltman's exact-data value is looked up by row.
    const double e = expected(k, r.rows[k].freq);
    // Both ends count as inside. A NaN in the band or the expected value fails the comparison, so
    // the row counts as a miss and still enters the total.
    inside += (low <= e && e <= high) ? 1 : 0;
    ++total;
  }
}

TEST(BarMtf, FivetoNinetyFivePercentBandsHoldTheTruthInEightyFiveToNinetyFivePercentOfTwoHundredCases) {
  constexpr int kCases = 200;
  const auto monte_carlo = [](const core::bar_mtf_row& row) {
    return std::pair{row.monte_carlo.p5, row.monte_carlo.p95};
  };
  const auto covariance = [](const core::bar_mtf_row& row) { return std::pair{row.cov_p5, row.cov_p95}; };
  const auto true_mtf = [](size_t, double f) { return truth(f); };
  // Coltman's series is biased on bar groups: its band is checked against its own exact-data value.
  const core::bar_mtf_result coltman_exact =
      core::bar_mtf(measured_groups({3, 5}, core::bar_estimate_kind::peak_to_valley, 0.0, 1),
                    options(core::bar_mtf_method::coltman, core::bar_estimate_kind::peak_to_valley, 20));
  // Matching by index works because both runs use the same grid from options.
  const auto coltman_expected = [&](size_t k, double) { return coltman_exact.rows[k].mtf; };
  // Each case on its own; counts added up afterwards (in, all for each of the four checks).
  std::vector<std::array<int, 8>> counts(kCases);
  // Blocks may run at the same time; each case writes only its own element of counts, so no lock
  // is needed, and the sums are taken after the call.
  core::for_sample_blocks(kCases, core::available_cores(), [&](size_t from, size_t to) {
    for (size_t c = from; c < to; ++c) {
      std::array<int, 8>& n = counts[c];
      // The seed follows the case number and not the block, so the counts don't depend on how the
      // cases are split over the cores.
      const auto seed = static_cast<uint32_t>(1000 + c);
      const std::vector<core::bar_contrast> fundamentals =
          measured_groups({3, 5}, core::bar_estimate_kind::fundamental, 0.01, seed);
      core::bar_mtf_options o =
          options(core::bar_mtf_method::fundamental, core::bar_estimate_kind::fundamental, 400, true);
      o.seed = seed;
      count_cover(core::bar_mtf(fundamentals, o), monte_carlo, true_mtf, n[0], n[1]);
      // The same seed draws the same noise, so these are the peak-to-valley readings of the very
      // profiles whose fundamentals were read above.
      const std::vector<core::bar_contrast> peaks =
          measured_groups({3, 5}, core::bar_estimate_kind::peak_to_valley, 0.01, seed);
      // The covariance band is the one checked for the fit, so a single replicate will do.
      o = options(core::bar_mtf_method::fit, core::bar_estimate_kind::peak_to_valley, 1, true);
      count_cover(core::bar_mtf(peaks, o), covariance, true_mtf, n[2], n[3]);
      o = options(core::bar_mtf_method::coltman, core::bar_estimate_kind::peak_to_valley, 400);
      // Assigning o afresh dropped the seed set earlier, so it has to be set again.
      o.seed = seed;
      const core::bar_mtf_result coltman = core::bar_mtf(peaks, o);
      count_cover(coltman, monte_carlo, coltman_expected, n[4], n[5]);
      // Counted against the model for the printed line only; the bias keeps this share out of the
      // limits below.
      count_cover(coltman, monte_carlo, true_mtf, n[6], n[7]);
    }
  });
  std::array<int, 8> total{};
  for (const std::array<int, 8>& n : counts)
    for (size_t k = 0; k < total.size(); ++k) total[k] += n[k];
  const int fundamental_in = total[0], fundamental_all = total[1], fit_in = total[2], fit_all = total[3];
  const int coltman_in = total[4], coltman_all = total[5], coltman_truth_in = total[6],
            coltman_truth_all = total[7];
  const auto share = [](int in, int all) { return static_cast<double>(in) / all; };
  std::printf(
      "cover: fundamental %.3f, fit (covariance) %.3f, coltman of its exact value %.3f, coltman of M %.3f\n",
      share(fundamental_in, fundamental_all), share(fit_in, fit_all), share(coltman_in, coltman_all),
      share(coltman_truth_in, coltman_truth_all));
  for (double s :
       {share(fundamental_in, fundamental_all), share(fit_in, fit_all), share(coltman_in, coltman_all)}) {
    // With 200 cases of 9 rows each share is out of 1800, so between 1530 and 1710 rows must hold
    // their value; a 5 to 95 percent band aims at 1620.
    EXPECT_GE(s, 0.85);
    EXPECT_LE(s, 0.95);
  }
}

TEST(BarMtf, TheFitsMonteCarloBandIsItsCovarianceBandWhereTheNoiseIsSmall) {
  const std::vector<core::bar_contrast> points =
      measured_groups({3, 5}, core::bar_estimate_kind::peak_to_valley, 0.01, 77);
  core::bar_mtf_options o = options(core::bar_mtf_method::fit, core::bar_estimate_kind::peak_to_valley, 400);
  const core::bar_mtf_result r = core::bar_mtf(points, o);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(r.failed_replicates, 0);
  for (const core::bar_mtf_row& row : r.rows) {
    const double width = row.cov_p95 - row.cov_p5;
    // The tolerance scales with the band: a width of 0.02 allows 0.003 at either end. The 1e-12
    // leaves room for rounding where the width is almost 0.
    EXPECT_NEAR(row.monte_carlo.p5, row.cov_p5, 0.15 * width + 1e-12) << row.freq;
    EXPECT_NEAR(row.monte_carlo.p95, row.cov_p95, 0.15 * width + 1e-12) << row.freq;
  }
  // The same seed gives the same band, whatever the threads.
  const core::bar_mtf_result again = core::bar_mtf(points, o);
  // Compared exactly, not within a tolerance: o is unchanged, so any difference means the draws or
  // their order depend on something other than the seed.
  EXPECT_EQ(again.rows[3].monte_carlo.p5, r.rows[3].monte_carlo.p5);
}

}  // namespace
