// mtfcalc on measured data: ctf2mtf, fit and the refusal of bad files, through the command.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/model_fit.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"
#include "mtfcalc/mtfcalc_run.h"

namespace {

constexpr double kQuarterPi = 0.7853981633974483;
const std::string kCoarseFixture = std::string(MTF_SOURCE_DIR) + "/tests/fixtures/bar_target_coarse.csv";

}  // namespace

TEST(Ctf2mtf, ModelsOwnSquareWaveGivesTheModelWithinTheReportedTruncationError) {
  struct Case {
    const char* a;
    const char* b;
  };
  for (const Case& c : {Case{"0.3", "2"}, Case{"0.15", "1"}}) {
    SCOPED_TRACE(std::string("A ") + c.a + " B " + c.b);
    // Harmonics of frequencies up to 5 c/mm reach 59 * 5 = 295 c/mm; step 0.01 c/mm.
    const MtfcalcRun square =
        run_mtfcalc({"square", "--a", c.a, "--b", c.b, "--to", "300", "--points", "30001"});
    ASSERT_EQ(square.status, kMtfcalcDone);
    const std::string path = temp_file("ctf2mtf_fine.csv", square.out);
    const MtfcalcRun converted = run_mtfcalc({"ctf2mtf", "--input", path, "--column", "3"});
    ASSERT_EQ(converted.status, kMtfcalcDone) << converted.err;
    // The truncation error at the same frequencies (0 to 5 c/mm in steps of 0.01).
    const MtfcalcRun reported =
        run_mtfcalc({"coltman", "--a", c.a, "--b", c.b, "--terms", "25", "--points", "501", "--max-error"});
    const double truncation = std::strtod(reported.out.c_str(), nullptr);
    const auto measured = csv_numbers(square.out);
    const auto mtf = csv_numbers(converted.out);
    ASSERT_EQ(mtf.size(), measured.size());
    double largest = 0.0;
    for (size_t i = 0; i < mtf.size() && mtf[i][0] <= 5.0; ++i) {
      const double error = std::fabs(mtf[i][2] - measured[i][1]);  // against the model column
      EXPECT_LE(error, truncation + 1e-4) << mtf[i][0];            // 1e-4: the linear interpolation
      largest = std::max(largest, error);
      EXPECT_EQ(mtf[i][3], 25) << mtf[i][0];  // every term within 300 c/mm
    }
    // The reconstruction is the truncated series, not the model: its error reaches the report.
    EXPECT_GT(largest, 0.99 * truncation);
  }
}

TEST(Ctf2mtf, CoarseBarTargetAsCalculatedByHand) {
  // Harmonic frequencies |c| f of each row within the last bar group (10 c/mm); 7 c/mm and 9 c/mm
  // lie halfway between groups: S(7) = (0.33 + 0.15) / 2 = 0.24, S(9) = (0.15 + 0.04) / 2 = 0.095.
  const double f1 = 0.95 + 0.72 / 3 - 0.45 / 5 + 0.24 / 7;  // c = 1, 3, -5, 7
  struct Row {
    double freq, mtf;
    int terms;
  };
  const Row rows[] = {{1, f1 * kQuarterPi, 4},
                      {2, (0.85 + 0.33 / 3 - 0.04 / 5) * kQuarterPi, 3},
                      {3, (0.72 + 0.095 / 3) * kQuarterPi, 2},
                      {4, 0.58 * kQuarterPi, 1},
                      {5, 0.45 * kQuarterPi, 1},
                      {6, 0.33 * kQuarterPi, 1},
                      {8, 0.15 * kQuarterPi, 1},
                      {10, 0.04 * kQuarterPi, 1}};
  const MtfcalcRun r = run_mtfcalc({"ctf2mtf", "--input", kCoarseFixture});
  ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "freq,measured,mtf,terms_in_range");
  const auto out = csv_numbers(r.out);
  ASSERT_EQ(out.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(out[i][0], rows[i].freq);
    EXPECT_NEAR(out[i][2], rows[i].mtf, 1e-15) << rows[i].freq;
    EXPECT_EQ(out[i][3], rows[i].terms) << rows[i].freq;
  }
  EXPECT_EQ(out[3][1], 0.58);

  // A cut-off at 12 c/mm: S falls from 0.04 at 10 to 0 at 12, so S(11) = 0.02 joins the first row
  // (13 c/mm lies beyond); the other rows' extra harmonics (12, 14, 15 ...) still give 0.
  const auto cut =
      csv_numbers(run_mtfcalc({"ctf2mtf", "--input", kCoarseFixture, "--max-frequency", "12"}).out);
  EXPECT_NEAR(cut[0][2], (f1 + 0.02 / 11) * kQuarterPi, 1e-15);
  EXPECT_EQ(cut[0][3], 4);
  for (size_t i = 1; i < 8; ++i) EXPECT_EQ(cut[i][2], out[i][2]) << out[i][0];

  const auto two = csv_numbers(run_mtfcalc({"ctf2mtf", "--input", kCoarseFixture, "--terms=2"}).out);
  EXPECT_NEAR(two[0][2], (0.95 + 0.72 / 3) * kQuarterPi, 1e-15);
  EXPECT_EQ(two[0][3], 2);
  EXPECT_EQ(two[3][3], 1);
}

// --normalise as the screens' YES: divided by the series at frequency 0. The coarse bar target starts
// at 1 c/mm, so S(0) counts as 1 there: 4 terms give (pi/4)(1 + 1/3 - 1/5 + 1/7); data that start at
// 0 are divided by their own first row, which then is exactly 1.
TEST(Ctf2mtf, NormaliseDividesByTheSeriesAtFrequencyZero) {
  const auto plain = csv_numbers(run_mtfcalc({"ctf2mtf", "--input", kCoarseFixture, "--terms", "4"}).out);
  const MtfcalcRun r = run_mtfcalc({"ctf2mtf", "--input", kCoarseFixture, "--terms", "4", "--normalise"});
  ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
  const auto normalised = csv_numbers(r.out);
  ASSERT_EQ(normalised.size(), plain.size());
  const double at_zero = (1.0 + 1.0 / 3 - 1.0 / 5 + 1.0 / 7) * kQuarterPi;
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(normalised[i][2], plain[i][2] / at_zero, 1e-15);

  const std::string from_zero = testing::TempDir() + "ctf_from_zero.csv";
  std::ofstream(from_zero) << "0,0.98\n2,0.7\n4,0.4\n8,0.1\n";
  const auto rows = csv_numbers(run_mtfcalc({"ctf2mtf", "--input", from_zero, "--normalise"}).out);
  const auto raw = csv_numbers(run_mtfcalc({"ctf2mtf", "--input", from_zero}).out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][2], 1.0);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_NEAR(rows[i][2], raw[i][2] / raw[0][2], 1e-15);
  // No terms: nothing to divide by, the zeros stay.
  const auto none =
      csv_numbers(run_mtfcalc({"ctf2mtf", "--input", from_zero, "--terms=0", "--normalise"}).out);
  for (const auto& row : none) EXPECT_EQ(row[2], 0.0);
  std::remove(from_zero.c_str());
}

TEST(Ctf2mtf, BadFilesAreRefusedNamingFileLineAndColumn) {
  struct Case {
    const char* text;
    const char* where_and_why;
  };
  const Case cases[] = {
      {"freq,ctf\n1,0.9\n2,n/a\n", ":3:3: response 'n/a' is not a number"},
      {"1,0.9\n0.5,0.95\n",
       ":2:1: frequency 0.5 is below the previous frequency 1 (frequencies must increase)"},
      {"1,0.9\n1,0.8\n", ":2:1: frequency 1 repeats the previous frequency (frequencies must increase)"},
      {"-0.5,1\n1,0.9\n", ":1:1: frequency -0.5 is negative"},
      {"1,0.9\n2,1.2\n", ":2:3: response 1.2 is outside -0.05 to 1.05"},
      {"# only one\n1,0.9\n", ":3:1: fewer than 2 measured points (found 1)"},
  };
  for (const Case& c : cases) {
    const std::string path = temp_file("ctf2mtf_bad.csv", c.text);
    for (const char* command : {"ctf2mtf", "fit"}) {
      const MtfcalcRun r = run_mtfcalc({command, "--input", path});
      EXPECT_EQ(r.status, kMtfcalcBadArguments) << c.text;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "mtfcalc: " + path + c.where_and_why + "\n");
    }
  }
  const MtfcalcRun missing = run_mtfcalc({"ctf2mtf", "--input", "/nonexistent/bars.csv"});
  EXPECT_EQ(missing.status, kMtfcalcBadArguments);
  EXPECT_EQ(missing.err, "mtfcalc: /nonexistent/bars.csv: No such file or directory\n");
  const MtfcalcRun below = run_mtfcalc({"ctf2mtf", "--input", kCoarseFixture, "--max-frequency", "9"});
  EXPECT_EQ(below.status, kMtfcalcBadArguments);
  EXPECT_EQ(below.err, "mtfcalc: --max-frequency: 9 is below the last measured frequency 10\n");
}

namespace {

struct FitCase {
  double a, b;
  double step;  // twelve frequencies step, 2 step ... 12 step
};

std::string model_data(const FitCase& c, bool square_wave, double noise, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> normal(0.0, noise);
  std::string text = "freq,value\n";
  for (int k = 1; k <= 12; ++k) {
    const double f = k * c.step;
    const double value = square_wave ? core::square_wave_response(c.a, c.b, f) : core::mtf_model(c.a, c.b, f);
    text += number(f) + "," + number(value + (noise > 0 ? normal(random) : 0.0)) + "\n";
  }
  return text;
}

}  // namespace

TEST(Fit, RecoversAAndBFromNoiseFreeData) {
  const FitCase cases[] = {{0.3, 2.0, 0.8}, {0.1, 0.7, 3.0}, {1.2, 5.0, 0.1}};
  for (const FitCase& c : cases) {
    for (const char* kind : {"ctf", "mtf"}) {
      SCOPED_TRACE(std::string(kind) + " A " + number(c.a) + " B " + number(c.b));
      const std::string path = temp_file("fit_clean.csv", model_data(c, kind[0] == 'c', 0.0, 0));
      const MtfcalcRun r = run_mtfcalc({"fit", "--input", path, "--kind", kind});
      ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
      EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "a,b,a_stderr,b_stderr,rms_residual,iterations");
      const auto fit = csv_numbers(r.out);
      ASSERT_EQ(fit.size(), 1u);
      EXPECT_NEAR(fit[0][0], c.a, 1e-6 * c.a);
      EXPECT_NEAR(fit[0][1], c.b, 1e-6 * c.b);
      EXPECT_LT(fit[0][4], 1e-9);  // RMS residual
      EXPECT_GE(fit[0][5], 1);     // iterations
    }
  }
}

TEST(Fit, WithOnePercentNoiseTheTruthLiesWithinTheReportedStandardErrors) {
  // 24 bar groups 0.4 to 9.6 c/mm, noise of 0.01 (1 % of full contrast), 40 seeds: the standard
  // errors are the real scatter of the fitted values, and the truth lies within one standard
  // error about two times in three, within two nearly always.
  const FitCase c{0.3, 2.0, 0.4};
  const int seeds = 40;
  double sum_a = 0, sum_a2 = 0, se_a = 0, sum_b = 0, sum_b2 = 0, se_b = 0;
  int a_within_one = 0, b_within_one = 0, a_within_two = 0, b_within_two = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    std::normal_distribution<double> noise(0.0, 0.01);
    std::vector<core::measured_point> points;
    for (int k = 1; k <= 24; ++k)
      points.push_back({k * c.step, core::square_wave_response(c.a, c.b, k * c.step) + noise(random)});
    const core::model_fit_result fit = core::fit_model(points, core::fit_kind::ctf);
    ASSERT_TRUE(fit.fitted) << fit.why;
    EXPECT_NEAR(fit.rms_residual, 0.01, 0.004) << "seed " << seed;  // the residual is the noise
    sum_a += fit.a, sum_a2 += fit.a * fit.a, se_a += fit.a_stderr;
    sum_b += fit.b, sum_b2 += fit.b * fit.b, se_b += fit.b_stderr;
    a_within_one += std::fabs(fit.a - c.a) <= fit.a_stderr;
    b_within_one += std::fabs(fit.b - c.b) <= fit.b_stderr;
    a_within_two += std::fabs(fit.a - c.a) <= 2 * fit.a_stderr;
    b_within_two += std::fabs(fit.b - c.b) <= 2 * fit.b_stderr;
  }
  const double scatter_a = std::sqrt(sum_a2 / seeds - (sum_a / seeds) * (sum_a / seeds));
  const double scatter_b = std::sqrt(sum_b2 / seeds - (sum_b / seeds) * (sum_b / seeds));
  EXPECT_NEAR(scatter_a / (se_a / seeds), 1.0, 0.3);
  EXPECT_NEAR(scatter_b / (se_b / seeds), 1.0, 0.3);
  EXPECT_NEAR(sum_a / seeds, c.a, 2 * scatter_a / std::sqrt(seeds));
  EXPECT_NEAR(sum_b / seeds, c.b, 2 * scatter_b / std::sqrt(seeds));
  for (int within : {a_within_one, b_within_one}) {
    EXPECT_GE(within, 20);
    EXPECT_LE(within, 34);
  }
  EXPECT_GE(a_within_two, 34);
  EXPECT_GE(b_within_two, 34);
}

TEST(Fit, DataItCannotFitAreRefusedWithAReason) {
  const char* const kRising =
      "the data rise with frequency (a rising curve), and the model falls from 1 at frequency 0";
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"1,0.9\n2,0.5\n", "A and B need at least 3 measured points (found 2)"},
      // Rising data, whatever stopped the solver (a negative B, a divergence, a standard error
      // beyond its value), are refused as such.
      {"0,0.5\n1,0.7\n2,0.9\n3,1.0\n", kRising},
      {"1,0.2\n2,0.5\n3,0.9\n4,1.0\n", kRising},
      {"1,0.5\n2,0.7\n3,0.9\n", kRising},
      {"1,0.80\n2,0.85\n3,0.9\n4,0.95\n5,0.97\n", kRising},
      {"1,0\n2,0\n3,0\n", "the data do not determine A and B (the fit diverged)"},
      {"1,0.5\n2,0.5\n3,0.5\n", "the data do not determine A and B (a standard error exceeds its value)"},
  };
  for (const Case& c : cases) {
    const std::string path = temp_file("fit_refused.csv", c.text);
    const MtfcalcRun r = run_mtfcalc({"fit", "--input", path});
    EXPECT_EQ(r.status, kMtfcalcCannotFit) << c.text;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "mtfcalc: fit: " + path + ": cannot fit: " + c.why + "\n");
  }
}
