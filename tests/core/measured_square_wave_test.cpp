// The square-wave response of a measured MTF, the checks of measured arrays, and the curves at
// chosen frequencies against the grid curves of the screens and mtfcalc.
#include "core/measured_square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/coltman.h"
#include "core/measured_arrays.h"
#include "core/mtf_model.h"
#include "core/sample_curves.h"
#include "core/square_wave.h"

namespace {

constexpr double kFourOverPi = 1.2732395447351628;

const std::vector<core::measured_point> kMeasured = {{0.0, 1.0}, {0.5, 0.95}, {1.0, 0.9},
                                                     {1.5, 0.8}, {2.0, 0.7},  {3.0, 0.4}};

}  // namespace

TEST(MeasuredSquareWave, SumsTheInterpolatedHarmonicsAsCalculatedByHand) {
  struct Case {
    double f;
    double cut_off;  // 0: none
    double expected;
  };
  // 2.5 c/mm lies halfway between 2 and 3: (0.7 + 0.4) / 2; with the cut-off at 7 the MTF at
  // 5 c/mm is 0.4 (7 - 5) / (7 - 3) = 0.2, at 7 and beyond 0.
  const Case cases[] = {
      {0.0, 0.0, 1.0},
      {0.5, 0.0, kFourOverPi * (0.95 - 0.8 / 3 + 0.55 / 5)},
      {1.0, 0.0, kFourOverPi * (0.9 - 0.4 / 3)},
      {2.0, 0.0, kFourOverPi * 0.7},
      {3.0, 0.0, kFourOverPi * 0.4},
      {1.0, 3.0, kFourOverPi * (0.9 - 0.4 / 3)},
      {1.0, 7.0, kFourOverPi * (0.9 - 0.4 / 3 + 0.2 / 5)},
      {3.0, 7.0, kFourOverPi * 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "f " << c.f << " cut-off " << c.cut_off);
    const std::optional<double> cut_off = c.cut_off > 0 ? std::optional<double>(c.cut_off) : std::nullopt;
    EXPECT_NEAR(core::measured_square_wave_response(kMeasured, cut_off, c.f), c.expected, 1e-15);
  }
  const std::vector<core::measured_square_wave_row> rows =
      core::square_wave_of_measured(kMeasured, std::nullopt);
  ASSERT_EQ(rows.size(), kMeasured.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].freq, kMeasured[i].freq);
    EXPECT_EQ(rows[i].measured, kMeasured[i].value);
    EXPECT_EQ(rows[i].ctf, core::measured_square_wave_response(kMeasured, std::nullopt, kMeasured[i].freq));
  }
}

TEST(MeasuredSquareWave, ModelsOwnMtfGivesItsSquareWaveResponseWithinTheInterpolationError) {
  struct Case {
    double a, b, step, tolerance;
  };
  // Linear interpolation errs by at most step^2 / 8 max|M''| at each harmonic; the 1/k weights
  // sum to about 3 over the 100 harmonics.
  for (const Case& c : {Case{0.3, 2.0, 0.01, 1e-5}, Case{0.15, 1.0, 0.01, 1e-5}, Case{0.3, 2.0, 0.1, 1e-3}}) {
    SCOPED_TRACE(testing::Message() << "A " << c.a << " B " << c.b << " step " << c.step);
    std::vector<core::measured_point> points;
    for (int i = 0; i <= static_cast<int>(300 / c.step + 0.5); ++i) {
      const double f = i * c.step;
      points.push_back({f, core::mtf_model(c.a, c.b, f)});
    }
    double largest = 0.0;
    for (const core::measured_square_wave_row& row : core::square_wave_of_measured(points, std::nullopt)) {
      if (row.freq > 20.0) break;
      const double error = std::fabs(row.ctf - core::square_wave_response(c.a, c.b, row.freq));
      EXPECT_LE(error, c.tolerance) << row.freq;
      largest = std::max(largest, error);
    }
    EXPECT_GT(largest, 0.0);  // interpolated, not the model itself
  }
}

TEST(MeasuredArrays, TakesIncreasingFrequenciesInOrder) {
  const std::vector<double> freq = {0.0, 0.5, 2.0}, response = {1.0, -0.05, 1.05};
  const core::measured_arrays r = core::measured_points_of(freq, response);
  ASSERT_FALSE(r.error) << r.error->message;
  ASSERT_EQ(r.points.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.points[i].freq, freq[i]);
    EXPECT_EQ(r.points[i].value, response[i]);
  }
}

TEST(MeasuredArrays, RefusesWithTheFileReadersWordsAndTheIndex) {
  using place = core::measured_array_error::place;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> freq, response;
    place where;
    size_t index;
    const char* message;
  };
  const Case cases[] = {
      {{1, 2, 3}, {0.9, 0.8}, place::whole, 0, "3 frequencies but 2 responses"},
      {{1, nan}, {0.9, 0.8}, place::frequency, 1, "frequency 'nan' is not a number"},
      {{1, 2}, {0.9, -inf}, place::response, 1, "response '-inf' is not a number"},
      {{-1, 2}, {0.9, 0.8}, place::frequency, 0, "frequency -1 is negative"},
      {{1, 2, 2},
       {0.9, 0.8, 0.7},
       place::frequency,
       2,
       "frequency 2 repeats the previous frequency (frequencies must increase)"},
      {{1, 3, 2},
       {0.9, 0.8, 0.7},
       place::frequency,
       2,
       "frequency 2 is below the previous frequency 3 (frequencies must increase)"},
      {{1, 2}, {0.9, 1.06}, place::response, 1, "response 1.06 is outside -0.05 to 1.05"},
      {{1, 2}, {-0.051, 0.5}, place::response, 0, "response -0.051 is outside -0.05 to 1.05"},
      {{1}, {0.9}, place::whole, 0, "fewer than 2 measured points (found 1)"},
      {{}, {}, place::whole, 0, "fewer than 2 measured points (found 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const core::measured_arrays r = core::measured_points_of(c.freq, c.response);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, c.message);
    EXPECT_EQ(r.error->where, c.where);
    EXPECT_EQ(r.error->index, c.index);
    EXPECT_TRUE(r.points.empty());
  }
}

TEST(SampleCurves, AtTheGridsFrequenciesTheyAreTheGridCurvesExactly) {
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  struct Case {
    double a, b;
    int32_t terms;
    bool normalise;
    size_t samples;  // 20000: enough for the threads of the kernel
  };
  const Case cases[] = {{0.3, 2.0, 25, true, 150},
                        {0.3, 2.0, 1, false, 150},
                        {0.05, 0.5, 7, true, 20000},
                        {1.2, 3.7, 0, true, 150},
                        {-0.4, 0.0, 12, false, 301}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "A " << c.a << " B " << c.b << " terms " << c.terms);
    std::vector<double> freq(c.samples), model(c.samples), derived(c.samples);
    std::vector<double> model_at(c.samples), derived_at(c.samples), square_at(c.samples);
    core::fill_coltman_curves(c.a, c.b, multipliers, c.terms, c.normalise, 0.0, 5.0, freq, model, derived);
    core::coltman_at(c.a, c.b, multipliers, c.terms, c.normalise, freq, model_at, derived_at);
    EXPECT_EQ(model_at, model);
    EXPECT_EQ(derived_at, derived);
    // Without a model column (Python's coltman) the reconstruction is the same.
    std::fill(derived_at.begin(), derived_at.end(), -1.0);
    core::coltman_at(c.a, c.b, multipliers, c.terms, c.normalise, freq, {}, derived_at);
    EXPECT_EQ(derived_at, derived);
    core::fill_square_wave_curves(c.a, c.b, 0.0, 20.0, freq, model, derived);
    core::square_wave_at(c.a, c.b, freq, square_at);
    core::model_at(c.a, c.b, freq, model_at);
    EXPECT_EQ(square_at, derived);
    EXPECT_EQ(model_at, model);
  }
}
