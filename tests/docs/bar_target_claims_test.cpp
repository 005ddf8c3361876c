// What docs/GUIDE.md says of bar targets of few bars, computed: the table of group readings, the
// trends it draws from them, the three methods' errors on the default model's groups, and where
// a defocused lens's MTF changes sign.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/bar_mtf.h"
#include "core/bar_response.h"
#include "core/mtf_models.h"
#include "support/golden_files.h"

namespace {

// Rounds to the given decimals, so a quote is compared with the guide as printed digits:
// fixed(8.0, 0) gives "8", the form the table's frequency column needs.
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The guide as one line, its line breaks joined with blanks.
const std::string& guide() {
  // Read and joined at the first call, then shared by every test here.
  static const std::string text = [] {
    std::istringstream lines(read_bytes(std::string(MTF_SOURCE_DIR) + "/docs/GUIDE.md"));
    std::string out;
    for (std::string line; std::getline(lines, line);) {
      const size_t start = line.find_first_not_of(' ');
      // A line of blanks only adds nothing, so paragraphs join with one blank. Without the
      // joining, a quote that runs over a line break in the guide would not be found.
      if (start != std::string::npos) out += (out.empty() ? "" : " ") + line.substr(start);
    }
    return out;
  }();
  return text;
}

// The match is exact, digits and blanks included. A missing quote fails the test but lets it run
// on, so one run reports every stale number.
void expect_quote(const std::string& quote) {
  EXPECT_NE(guide().find(quote), std::string::npos) << "docs/GUIDE.md should say: " << quote;
}

// The readings in groups() and the errors in largest_error() both come from this one model; change
// it and every quoted number moves with it.
const core::mtf_cascade& start_model() {
  static const core::mtf_cascade model = core::sech_power_model(0.3, 2.0);
  return model;
}

// The guide's groups: the given bar counts at 1 to 8 and 10 c/mm, uncertainty 0.003, read as kind.
std::vector<core::bar_contrast> groups(std::vector<int> counts, core::bar_estimate_kind kind) {
  std::vector<core::bar_contrast> points;
  // Points go by frequency, then by bar count: {3, 5} gives 16 points, two side by side at each of
  // the 8 frequencies.
  for (double f : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
    for (int n : counts)
      points.push_back(
          {f, n, core::estimate_value(core::bar_response(start_model(), f, n).estimates, kind), 0.003});
  return points;
}

// The kind must be the one groups() read the points with, since nothing here compares the two.
core::bar_mtf_result run(const std::vector<core::bar_contrast>& points, core::bar_mtf_method method,
                         core::bar_estimate_kind kind) {
  core::bar_mtf_options options;
  options.method = method;
  options.estimate = kind;
  options.replicates = 20;
  // Steps of 0.25 c/mm from 0 to 10. The quarters are exact in binary, so i = 32 gives exactly 8.0
  // and the tests may compare row frequencies with ==.
  for (int i = 0; i <= 40; ++i) options.grid.push_back(10.0 * i / 40);
  return core::bar_mtf(points, options);
}

// The largest |mtf - M| over the rows where M is at least 0.05.
double largest_error(const core::bar_mtf_result& result) {
  double largest = 0.0;
  for (const core::bar_mtf_row& row : result.rows) {
    const double m = core::mtf_value(start_model(), row.freq);
    if (m >= 0.05) largest = std::fmax(largest, std::fabs(row.mtf - m));
  }
  return largest;
}

}  // namespace

TEST(BarTargetClaims, FewerBarsReadLowerAndAllBelowTheSquareWave) {
  for (double f : {8.0, 12.0}) {
    const core::bar_group_response three = core::bar_response(start_model(), f, 3),
                                   five = core::bar_response(start_model(), f, 5),
                                   seven = core::bar_response(start_model(), f, 7);
    // One table row of the guide: frequency, M, square wave, then the peak-to-valley readings of
    // 3, 5 and 7 bars.
    expect_quote("| " + fixed(f, 0) + " | " + fixed(three.mtf, 4) + " | " + fixed(three.square_wave, 4) +
                 " | " + fixed(three.estimates.peak_to_valley.value, 4) + " | " +
                 fixed(five.estimates.peak_to_valley.value, 4) + " | " +
                 fixed(seven.estimates.peak_to_valley.value, 4) + " |");
    EXPECT_LT(three.estimates.peak_to_valley.value, five.estimates.peak_to_valley.value) << f;
    EXPECT_LT(five.estimates.peak_to_valley.value, seven.estimates.peak_to_valley.value) << f;
    EXPECT_LT(seven.estimates.peak_to_valley.value, seven.square_wave) << f;
    if (f == 8.0) {
      EXPECT_GT(three.estimates.peak_to_valley.value, three.mtf);
      expect_quote("at 8 c/mm it is " + fixed(three.estimates.fundamental.value, 4) + ", " +
                   fixed(five.estimates.fundamental.value, 4) + " and " +
                   fixed(seven.estimates.fundamental.value, 4) + " for 3, 5 and 7 bars");
    } else {
      // The readings were just shown to rise with the bar count, so 7 bars below M puts 3 and 5
      // below it too.
      EXPECT_LT(seven.estimates.peak_to_valley.value, seven.mtf) << "every group below the MTF at 12 c/mm";
      EXPECT_NEAR(three.estimates.peak_to_valley.value / three.mtf, 0.5, 0.01) << "half of M";
    }
  }
  expect_quote("At 12 c/mm the groups read below the MTF itself: a 3-bar group gives half of M.");
}

TEST(BarTargetClaims, ColtmanReadsLowOnThreeBarGroupsWhereFitAndFundamentalDoNot) {
  const core::bar_mtf_result coltman =
      run(groups({3}, core::bar_estimate_kind::peak_to_valley), core::bar_mtf_method::coltman,
          core::bar_estimate_kind::peak_to_valley);
  // Stops the test here, because the checks below rest on the rows.
  ASSERT_TRUE(coltman.done) << coltman.why;
  double worst = 0.0, worst_at = 0.0, low_end = 0.0;
  for (const core::bar_mtf_row& row : coltman.rows) {
    const double bias = row.mtf - core::mtf_value(start_model(), row.freq);
    // Compares sizes but keeps the sign, so that the later check can tell reading low from reading
    // high.
    if (std::fabs(bias) > std::fabs(worst)) {
      worst = bias;
      worst_at = row.freq;
    }
    if (row.freq <= 3.0) low_end = std::fmax(low_end, std::fabs(bias));
    if (row.freq == 8.0) {
      // The second Coltman term needs the reading at 3f, here 24 c/mm, past the last group at 10
      // c/mm.
      EXPECT_EQ(row.terms_in_range, 1) << "only the first term at 8 c/mm";
    }
  }
  EXPECT_EQ(worst_at, 8.0);
  EXPECT_LT(worst, 0.0) << "it reads low";
  EXPECT_LE(low_end, 0.001);
  expect_quote("it reads low by " + fixed(-worst, 4) + " at 8 c/mm, and by no more than 0.001 up to 3 c/mm");

  // The fit and the merged Coltman run share these points, which is what lets the guide say "the
  // same groups".
  const std::vector<core::bar_contrast> pv = groups({3, 5}, core::bar_estimate_kind::peak_to_valley);
  const double fit =
      largest_error(run(pv, core::bar_mtf_method::fit, core::bar_estimate_kind::peak_to_valley));
  // The fundamental method gets groups read anew as fundamentals, not the peak-to-valley points.
  const double fundamental =
      largest_error(run(groups({3, 5}, core::bar_estimate_kind::fundamental),
                        core::bar_mtf_method::fundamental, core::bar_estimate_kind::fundamental));
  const double merged =
      largest_error(run(pv, core::bar_mtf_method::coltman, core::bar_estimate_kind::peak_to_valley));
  EXPECT_LT(fit, 0.00001);
  EXPECT_LT(fundamental, 0.00001);
  expect_quote(
      "`fit` and `fundamental` give the MTF within 0.00001 wherever it is at least 0.05; `coltman` on the "
      "same groups is off by up to " +
      fixed(merged, 4) + " there");
}

TEST(BarTargetClaims, ADefocusedLensChangesSignAndItsBarsReadReversed) {
  const core::mtf_cascade defocus = core::read_mtf_cascade("defocus:diameter=0.1").model;
  std::vector<double> freq;
  for (int i = 0; i <= 200; ++i) freq.push_back(0.1 * i);
  const std::optional<double> at = core::first_sign_change(defocus, freq);
  // Must come before the dereference below: the search over 0 to 20 c/mm may find no change.
  ASSERT_TRUE(at);
  expect_quote("an MTF that changes sign at " + fixed(*at, 1) + " c/mm");
  const core::bar_group_response far = core::bar_response(defocus, 14.0, 3);
  EXPECT_LT(far.mtf, 0.0);
  EXPECT_LT(far.estimates.peak_to_valley.value, 0.0);
  // The guide writes a typographic minus, not the hyphen snprintf would print, so the sign stands
  // in the text and the value is negated.
  expect_quote("a 3-bar group at 14 c/mm reads −" + fixed(-far.estimates.peak_to_valley.value, 4));
}
