// What the teaching texts claim about the numbers, computed: the built-in description in both
// editions (data/MTFSIMUL.txt, data/MTFSIMUL_EN.txt), docs/GUIDE.md, docs/PYTHON.md and
// docs/MTFCALC.md (the README's details).
// Each claim of a number is made here from the computation and looked for in the text; each claim
// of a trend (falls, lies above, comes closer) is checked on the numbers it speaks of.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/measured_conversion.h"
#include "core/measured_square_wave.h"
#include "core/model_fit.h"
#include "core/mtf_model.h"
#include "core/sample_curves.h"
#include "core/square_wave.h"
#include "shell/mtfsimul_main.h"
#include "shell/paper_size.h"
#include "support/golden_files.h"
#include "support/layers.h"
#include "support/scenario.h"

namespace {

constexpr double kA = 0.3, kB = 2.0;  // the start values

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string source(const std::string& path) {
  return read_bytes(std::string(MTF_SOURCE_DIR) + "/" + path);
}

// A text as one line: its line breaks (and a description record's leading blanks) joined with
// joint, so that a quote may run over a break ("" for the Japanese records, whose breaks fall
// between characters).
std::string flowing(const std::string& text, const std::string& joint) {
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    out += (out.empty() ? "" : joint) + line.substr(start);
  }
  return out;
}

const std::string& japanese_description() {
  static const std::string text = flowing(source("data/MTFSIMUL.txt"), "");
  return text;
}
const std::string& english_description() {
  static const std::string text = flowing(source("data/MTFSIMUL_EN.txt"), " ");
  return text;
}
const std::string& guide() {
  static const std::string text = flowing(source("docs/GUIDE.md"), " ");
  return text;
}
const std::string& python_page() {
  static const std::string text = flowing(source("docs/PYTHON.md"), " ");
  return text;
}

void expect_quote(const std::string& text, const std::string& name, const std::string& quote) {
  EXPECT_NE(text.find(quote), std::string::npos) << name << " should say: " << quote;
}

// f where M(f) = 1/2, by bisection.
double half_width(double a, double b) {
  double low = 0.0, high = 1e3;
  for (int i = 0; i < 200; ++i) {
    const double middle = (low + high) / 2;
    (core::mtf_model(a, b, middle) > 0.5 ? low : high) = middle;
  }
  return low;
}

// The screens' grid: n points from low to high.
std::vector<double> grid(double low, double high, int n) {
  std::vector<double> f(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) f[static_cast<size_t>(i)] = low + (high - low) * i / (n - 1);
  return f;
}

const std::array<double, core::kColtmanTableSize>& multipliers() {
  static const std::array<double, core::kColtmanTableSize> table = [] {
    std::array<double, core::kColtmanTableSize> t{};
    core::init_coltman_multipliers(t);
    return t;
  }();
  return table;
}

// |reconstruction - model| at every point of the Coltman screen's grid (0 to 5 c/mm, 150 points).
std::vector<double> coltman_errors(double a, double b, int32_t terms, bool normalise) {
  const std::vector<double> f = grid(0.0, 5.0, 150);
  std::vector<double> model(f.size()), derived(f.size()), error(f.size());
  core::coltman_at(a, b, multipliers(), terms, normalise, f, model, derived);
  for (size_t i = 0; i < f.size(); ++i) error[i] = std::fabs(derived[i] - model[i]);
  return error;
}

double max_error(int32_t terms, bool normalise) {
  const std::vector<double> e = coltman_errors(kA, kB, terms, normalise);
  return *std::max_element(e.begin(), e.end());
}

// A: the scale; B: at equal half-width the shape, at equal A also the width.
TEST(TeachingClaims, AScalesTheCurveAndBShapesAndNarrowsIt) {
  std::string halves_ja, halves_guide;
  double previous = 1e9;
  const double exponents[] = {1.0, 2.0, 4.0, 8.0};
  for (double b : exponents) {
    const double f = half_width(kA, b);
    EXPECT_LT(f, previous) << "B = " << b << ": a larger B at the same A narrows the curve";
    previous = f;
    halves_ja += (halves_ja.empty() ? "" : "，") + fixed(f, 2);
    halves_guide += (b == 8.0 ? " and " : halves_guide.empty() ? "" : ", ") + fixed(f, 2);
  }
  expect_quote(japanese_description(), "data/MTFSIMUL.txt", "B = 1, 2, 4, 8 で " + halves_ja + " 本/mm");
  expect_quote(guide(), "docs/GUIDE.md", "M = 0.5 at " + halves_guide + " c/mm for B = 1, 2, 4 and 8");
  expect_quote(japanese_description(), "data/MTFSIMUL.txt",
               "5 本/mm で約 " + fixed(core::mtf_model(kA, kB, 5.0), 3) + "，10 本/mm で約 " +
                   fixed(core::mtf_model(kA, kB, 10.0), 4));

  // At equal half-width (1 c/mm) a larger B keeps more at half of it (the shoulder), falls more
  // steeply through it and keeps less at twice and three times it (the tail).
  double shoulder = 0.0, slope = 0.0, tail = 1.0, far_tail = 1.0;
  for (double b : exponents) {
    const double a = kA * half_width(kA, b);  // M depends on A f alone
    ASSERT_NEAR(core::mtf_model(a, b, 1.0), 0.5, 1e-12);
    const double fall = (core::mtf_model(a, b, 0.999) - core::mtf_model(a, b, 1.001)) / 0.002;
    EXPECT_GT(core::mtf_model(a, b, 0.5), shoulder) << "B = " << b;
    EXPECT_GT(fall, slope) << "B = " << b;
    EXPECT_LT(core::mtf_model(a, b, 2.0), tail) << "B = " << b;
    EXPECT_LT(core::mtf_model(a, b, 3.0), far_tail) << "B = " << b;
    shoulder = core::mtf_model(a, b, 0.5);
    slope = fall;
    tail = core::mtf_model(a, b, 2.0);
    far_tail = core::mtf_model(a, b, 3.0);
  }

  // A larger A falls sooner; halving A doubles the frequency of every value; the Gaussian near
  // f = 0 and the exponential far out.
  for (double f : grid(0.1, 20.0, 50)) {
    EXPECT_LT(core::mtf_model(0.4, kB, f), core::mtf_model(kA, kB, f)) << f;
    EXPECT_NEAR(core::mtf_model(kA / 2, kB, 2 * f), core::mtf_model(kA, kB, f), 1e-15) << f;
  }
  for (double b : exponents) {
    const double x = 0.05, far = 30.0;  // A f
    EXPECT_NEAR(core::mtf_model(1.0, b, x) / std::exp(-b * x * x / 2), 1.0, 1e-5) << b;
    EXPECT_NEAR(core::mtf_model(1.0, b, far) / (std::pow(2.0, b) * std::exp(-b * far)), 1.0, 1e-12) << b;
  }
}

// S above M everywhere above 0, for one reason: the fundamental's 4/pi where the harmonics are
// gone, their alternating terms pulling S back towards 1 where they pass.
TEST(TeachingClaims, TheSquareWaveResponseLiesAboveTheMtfForOneReason) {
  const std::vector<double> f = grid(0.0, 20.0, 150);  // the square-wave screen's grid
  std::vector<double> model(f.size()), square(f.size());
  core::model_at(kA, kB, f, model);
  core::square_wave_at(kA, kB, f, square);
  EXPECT_EQ(square[0], 1.0);
  EXPECT_EQ(model[0], 1.0);
  size_t above = 0, largest = 1;
  for (size_t i = 1; i < f.size(); ++i) {
    above += square[i] > model[i];
    if (square[i] - model[i] > square[largest] - model[largest]) largest = i;
  }
  EXPECT_EQ(above, f.size() - 1);
  EXPECT_NEAR(f[largest], 2.0, 0.25);
  expect_quote(guide(), "docs/GUIDE.md",
               "at all " + std::to_string(above) + " points of the graph, by up to " +
                   fixed(square[largest] - model[largest], 4) + " near 2 c/mm");
  // Far out only the fundamental passes: S = (4/pi) M. Near 0 the harmonics pass and S stays near 1.
  for (double far : {12.0, 15.0, 20.0}) {
    EXPECT_NEAR(core::square_wave_response(kA, kB, far) / core::mtf_model(kA, kB, far), core::kFourOverPi,
                2e-3)
        << far;
  }
  const double m = core::mtf_model(kA, kB, 0.5), s = core::square_wave_response(kA, kB, 0.5);
  EXPECT_LT(s, core::kFourOverPi * m - 0.2);
  EXPECT_LT(std::fabs(s - 1.0), 1e-3);
  // The third harmonic enters negatively: it alone takes S below the fundamental's (4/pi) M.
  EXPECT_LT(core::kFourOverPi * (m - core::mtf_model(kA, kB, 1.5) / 3), core::kFourOverPi * m);
  const std::string example = "M = " + fixed(m, 3) + "，S = " + fixed(s, 3);
  expect_quote(japanese_description(), "data/MTFSIMUL.txt", "f = 0.5 で" + example);
  expect_quote(english_description(), "data/MTFSIMUL_EN.txt",
               "f = 0.5: M = " + fixed(m, 3) + ", S = " + fixed(s, 3));
  // The one explanation, in each text.
  expect_quote(japanese_description(), "data/MTFSIMUL.txt", "高調波が落ちた所では S = (4/π)･M");
  expect_quote(japanese_description(), "data/MTFSIMUL.txt", "f > 0 では S > M");
  expect_quote(english_description(), "data/MTFSIMUL_EN.txt", "where the harmonics are gone S = (4/pi)*M");
  expect_quote(english_description(), "data/MTFSIMUL_EN.txt", "S > M at every f > 0");
  expect_quote(guide(), "docs/GUIDE.md", "only the fundamental passes and S = (4/π)·M");
  expect_quote(python_page(), "docs/PYTHON.md", "where the harmonics no longer pass S = (4/π)·M");
}

// More terms: closer overall, not at every step; the unnormalised error at f = 0 is the
// multipliers' partial sum alone, whatever A and B.
TEST(TeachingClaims, MoreTermsComeCloserOverallButNotAtEveryStep) {
  std::array<double, 26> yes{}, no{};
  for (int32_t n = 0; n <= 25; ++n) {
    yes[static_cast<size_t>(n)] = max_error(n, true);
    no[static_cast<size_t>(n)] = max_error(n, false);
  }
  auto e = [&](int n) { return fixed(yes[static_cast<size_t>(n)], 4); };
  expect_quote(guide(), "docs/GUIDE.md",
               "MAX ERROR is " + e(1) + " with 1 term, " + e(2) + " with 2, " + e(3) + " with 3, " + e(4) +
                   " with 4, " + e(8) + " with 8, " + e(12) + " with 12, " + e(20) + " with 20 and " + e(25) +
                   " with 25; without the normalisation " + fixed(no[2], 4) + " with 2 terms against " +
                   fixed(no[5], 4) + " with 5");
  expect_quote(japanese_description(), "data/MTFSIMUL.txt", "YES で 2 項 " + e(2) + "，3 項" + e(3));
  expect_quote(english_description(), "data/MTFSIMUL_EN.txt", "(2 terms " + e(2) + ", 3 terms " + e(3) + ")");
  // Not at every step: each answer's error rises again somewhere, as the texts' examples show.
  EXPECT_GT(yes[3], yes[2]);
  EXPECT_GT(yes[25], yes[20]);
  EXPECT_GT(no[5], no[2]);
  // Closer overall: every count from 13 on does better than the worst of the first twelve, and
  // 25 terms better than one.
  for (size_t n = 13; n <= 25; ++n) {
    EXPECT_LT(yes[n], *std::max_element(yes.begin() + 1, yes.begin() + 13)) << n;
    EXPECT_LT(no[n], *std::max_element(no.begin() + 1, no.begin() + 13)) << n;
  }
  EXPECT_LT(yes[25], yes[1] / 5);
  EXPECT_LT(no[25], no[1] / 10);
  EXPECT_EQ(fixed(yes[0], 4), "1.0000");
  EXPECT_EQ(fixed(no[0], 4), "1.0000");
  EXPECT_EQ(fixed(std::fabs(yes[25] - no[25]), 4), "0.0002");  // "agree to about 0.0002"
  expect_quote(guide(), "docs/GUIDE.md", "the two answers agree to about 0.0002");

  // Without normalising, the error at f = 0 is |(pi/4) sum 1/c - 1| for any A and B, and that
  // partial sum swings about 1 as the multipliers' signs (+-1 on the square-free odd numbers) go.
  int swings = 0;
  double sum = 0.0, previous_side = 0.0;
  for (int32_t n = 1; n <= 25; ++n) {
    sum += 1.0 / multipliers()[static_cast<size_t>(n - 1)];
    const double at_zero = std::fabs(core::kPiOverFour * sum - 1.0);
    for (auto [a, b] : {std::pair{0.3, 2.0}, std::pair{0.05, 0.5}, std::pair{1.0, 7.0}})
      EXPECT_NEAR(coltman_errors(a, b, n, false)[0], at_zero, 1e-15) << n << " terms, A " << a << ", B " << b;
    const double side = core::kPiOverFour * sum - 1.0;
    swings += previous_side * side < 0;
    previous_side = side;
  }
  EXPECT_GE(swings, 5);
  for (int k = 1; k <= 59; k += 2) {  // the multipliers are the square-free odd numbers
    bool square_free = true;
    for (int p = 3; p * p <= k; p += 2) square_free = square_free && k % (p * p) != 0;
    const bool listed = std::count_if(multipliers().begin(), multipliers().end(),
                                      [&](double c) { return std::fabs(c) == k; }) == 1;
    EXPECT_EQ(listed, square_free) << k;
  }
  expect_quote(guide(), "docs/GUIDE.md", "|(π/4)·Σ 1/c − 1|");
  expect_quote(japanese_description(), "data/MTFSIMUL.txt", "|(π/4)Σ±1/k - 1| は A，B によらず");
  expect_quote(english_description(), "data/MTFSIMUL_EN.txt",
               "|(pi/4)*SUM(+-1/k) - 1| at f = 0, whatever A, B");
}

// The one term without normalising: 1 - pi/4 at f = 0 and a little more at the first point after
// it, because the square-wave sum stops at 100 harmonics.
TEST(TeachingClaims, TheOneTermErrorPeaksAtTheFirstPointBecauseOfTheHundredHarmonics) {
  const std::vector<double> e = coltman_errors(kA, kB, 1, false);
  const size_t peak = static_cast<size_t>(std::max_element(e.begin(), e.end()) - e.begin());
  EXPECT_EQ(peak, 1u);
  EXPECT_GT(e[1], 1.0 - core::kPiOverFour);
  EXPECT_NEAR(e[0], 1.0 - core::kPiOverFour, 1e-15);
  expect_quote(guide(), "docs/GUIDE.md",
               "its largest error, " + fixed(e[1], 4) + ", is 1 − π/4 = " +
                   fixed(1.0 - core::kPiOverFour, 4) + " and a little more, at the first point after f = 0");
  // With the sum carried on (1000 harmonics, the model being negligible beyond) the first point
  // lies within 1 - pi/4.
  const double f1 = 5.0 / 149.0;
  double whole = 0.0;
  for (int j = 999; j >= 0; --j)
    whole += (j % 2 ? -1.0 : 1.0) * core::mtf_model(kA, kB, (2 * j + 1) * f1) / (2 * j + 1);
  whole *= core::kFourOverPi;
  EXPECT_LT(std::fabs(core::mtf_model(kA, kB, f1) - core::kPiOverFour * whole), 1.0 - core::kPiOverFour);
  EXPECT_EQ(core::kSquareWaveHarmonics, 100);
  expect_quote(guide(), "docs/GUIDE.md", "it stops at 100 harmonics, which matters only where f is tiny");
}

// docs/MTFCALC.md: mtf2ctf on the model's own MTF sampled every 0.01 c/mm against the square-wave response.
TEST(TeachingClaims, Mtf2ctfOnTheSampledModelKeepsToTheQuotedBound) {
  std::vector<core::measured_point> points;
  for (int i = 0; i <= 2000; ++i) {
    const double f = i / 100.0;
    points.push_back({f, core::mtf_model(kA, kB, f)});
  }
  double worst = 0.0;
  for (const core::measured_square_wave_row& row : core::square_wave_of_measured(points, std::nullopt))
    worst = std::max(worst, std::fabs(row.ctf - core::square_wave_response(kA, kB, row.freq)));
  char quoted[32];
  std::snprintf(quoted, sizeof quoted, "%.2e", worst);  // "1.04e-05"
  std::string shown = quoted;
  shown.erase(shown.find("e-0") + 2, 1);  // "1.04e-5"
  expect_quote(flowing(source("docs/MTFCALC.md"), " "), "docs/MTFCALC.md",
               "square-wave response within " + shown);
}

// PYTHON.md's reading of its own worked example: from 10 c/mm on only the first term lies within
// the data, and those points keep within 0.01 of the fitted MTF, the one at 10 c/mm below it; the
// sampled MTF's bar-target response strays by 0.002.
TEST(TeachingClaims, ThePythonExampleReadsAsThePageSays) {
  std::vector<core::measured_point> points;
  std::istringstream csv(source("docs/python/bar-target.csv"));
  int line = 0;
  for (std::string text; std::getline(csv, text);)
    if (++line > 3 && !text.empty()) {
      const size_t comma = text.find(',');
      points.push_back({std::stod(text.substr(0, comma)), std::stod(text.substr(comma + 1))});
    }
  ASSERT_EQ(points.size(), 14u);
  const core::model_fit_result fit = core::fit_model(points, core::fit_kind::ctf);
  ASSERT_TRUE(fit.fitted) << fit.why;
  std::array<double, core::kColtmanTableSize> table = multipliers();
  for (const core::measured_conversion_row& row : core::convert_measured(points, table, 25, std::nullopt)) {
    if (row.freq < 10.0) {
      EXPECT_NEAR(row.mtf, core::mtf_model(fit.a, fit.b, row.freq), 0.03) << row.freq;  // closely
      continue;
    }
    EXPECT_EQ(row.terms_in_range, 1) << row.freq;
    EXPECT_NEAR(row.mtf, core::mtf_model(fit.a, fit.b, row.freq), 0.01) << row.freq;
    if (row.freq == 10.0) {
      EXPECT_LT(row.mtf, core::mtf_model(fit.a, fit.b, row.freq));
    }
  }
  expect_quote(python_page(), "docs/PYTHON.md", "those points lie within 0.01 of the fitted curve");
  std::vector<core::measured_point> edge;
  for (double f : {0, 2, 4, 6, 8, 10, 12, 15, 20, 25, 30})
    edge.push_back({f, core::mtf_model(fit.a, fit.b, f)});
  const std::vector<core::measured_square_wave_row> bars = core::square_wave_of_measured(edge, std::nullopt);
  double stray = 0.0;
  for (size_t i = 4; i < 7; ++i)
    stray =
        std::max(stray, std::fabs(std::round(bars[i].ctf * 1000) -
                                  std::round(core::square_wave_response(fit.a, fit.b, bars[i].freq) * 1000)));
  expect_quote(python_page(), "docs/PYTHON.md", "(here by " + fixed(stray / 1000, 3) + ")");
}

// ROLL UP and ROLL DOWN move the description by the lines the key tables say, in both editions.
TEST(TeachingClaims, RollUpMovesTheDescriptionByTheLinesTheTablesSay) {
  constexpr int kMoved = 8;
  ScenarioResult first = run_scenario("HELP", mtfsimul_main);
  ScenarioResult on = run_scenario("HELP ROLLUP", mtfsimul_main);
  ScenarioResult back = run_scenario("HELP ROLLUP ROLLDOWN", mtfsimul_main);
  ASSERT_EQ(on.status, headless::kStatusScriptUsedUp) << on.error;
  for (int row = 2; row + kMoved <= 18; ++row) EXPECT_EQ(on.row(row), first.row(row + kMoved)) << row;
  for (int row = 2; row <= 18; ++row) EXPECT_EQ(back.row(row), first.row(row)) << row;
  expect_quote(japanese_description(), "data/MTFSIMUL.txt",
               "説明を " + std::to_string(kMoved) + " 行先へ送る");
  expect_quote(english_description(), "data/MTFSIMUL_EN.txt",
               "the description " + std::to_string(kMoved) + " lines on");
  expect_quote(guide(), "docs/GUIDE.md", "(ROLL UP, ROLL DOWN) " + std::to_string(kMoved) + " lines");
}

// Section 5's plotting areas: A4's 10000 x 7200 units times each paper's factor.
TEST(TeachingClaims, PaperFactorsAreTheProgramsOwn) {
  struct Paper {
    shell::paper_size_code code;
    const char* name;
  };
  for (const Paper& p : {Paper{shell::kPaperA3, "A3"}, Paper{shell::kPaperB5, "B5"},
                         Paper{shell::kPaperB4, "B4"}, Paper{shell::kPaperB3, "B3"}}) {
    const std::string factor = fixed(shell::paper_scale(p.code), 3);
    expect_quote(japanese_description(), "data/MTFSIMUL.txt", std::string(p.name) + " " + factor + " 倍");
    expect_quote(english_description(), "data/MTFSIMUL_EN.txt", factor + " for " + p.name);
  }
  expect_quote(japanese_description(), "data/MTFSIMUL.txt", "A4 の 10000×7200");
  expect_quote(english_description(), "data/MTFSIMUL_EN.txt", "A4's 10000 x 7200 plotter units");
}

}  // namespace
