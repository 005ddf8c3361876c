// mtfcalc's inputs and limits: decimal numbers, choices in any case, the file given without
// --input, a range that runs backwards, the table as CSV, and the bounds of fit and sweep.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/error_sweep.h"
#include "core/model_fit.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"
#include "mtfcalc/mtfcalc_options.h"
#include "mtfcalc/mtfcalc_progress.h"
#include "mtfcalc/mtfcalc_run.h"
#include "mtfcalc/mtfcalc_usage.h"

namespace {

// n points of the model's MTF from 0.001 c/mm in steps of 0.001.
std::string model_points(size_t n) {
  std::string text = "freq,mtf\n";
  for (size_t k = 1; k <= n; ++k) {
    const double f = 0.001 * static_cast<double>(k);
    text += number(f) + "," + number(core::mtf_model(0.3, 2.0, f)) + "\n";
  }
  return text;
}

}  // namespace

TEST(MtfcalcInputs, OptionValuesAreDecimalNumbers) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"model", "--a", "0x1"}, "mtfcalc: --a: '0x1' is not a decimal number (hexadecimal is not read)\n"},
      {{"model", "--from", "0x1p3"},
       "mtfcalc: --from: '0x1p3' is not a decimal number (hexadecimal is not read)\n"},
      {{"coltman", "--to=-0X2"}, "mtfcalc: --to: '-0X2' is not a decimal number (hexadecimal is not read)\n"},
      {{"ctf2mtf", "--input", "x.csv", "--max-frequency", "0xA"},
       "mtfcalc: --max-frequency: '0xA' is not a decimal number (hexadecimal is not read)\n"},
      {{"sweep", "--a", "0.1,0x2"},
       "mtfcalc: --a: '0x2' is not a decimal number (hexadecimal is not read)\n"},
      {{"sweep", "--b", "0:0x4:1"},
       "mtfcalc: --b: '0x4' is not a decimal number (hexadecimal is not read)\n"},
      {{"model", "--b", "nan"}, "mtfcalc: --b: 'nan' is not a finite number\n"},
      {{"model", "--b", "-infinity"}, "mtfcalc: --b: '-infinity' is not a finite number\n"},
      {{"model", "--a", " 0.3"}, "mtfcalc: --a: ' 0.3' is not a finite number\n"},
      {{"model", "--a", "0,3"}, "mtfcalc: --a: '0,3' is not a finite number (a decimal comma? write 0.3)\n"},
      {{"model", "--a", "0,3,1"}, "mtfcalc: --a: '0,3,1' is not a finite number\n"},
      {{"model", "--points", "0x10"}, "mtfcalc: --points: '0x10' is not a whole number\n"},
  };
  for (const Case& c : cases) {
    const MtfcalcRun r = run_mtfcalc(c.args);
    EXPECT_EQ(r.status, kMtfcalcBadArguments) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
  }
  // The decimal spellings of one value give the same rows.
  const std::string plain = run_mtfcalc({"model", "--a", "0.5", "--points", "3"}).out;
  for (const char* a : {"+0.5", ".5", "5e-1", "0.50", "50E-2"})
    EXPECT_EQ(run_mtfcalc({"model", "--a", a, "--points", "3"}).out, plain) << a;
}

TEST(MtfcalcInputs, ChoiceValuesInAnyCase) {
  const std::string path = temp_file("inputs_mtf.csv", model_points(12));
  const MtfcalcRun lower = run_mtfcalc({"fit", "--input", path, "--kind", "mtf"});
  ASSERT_EQ(lower.status, kMtfcalcDone) << lower.err;
  for (const char* kind : {"--kind=MTF", "--kind=Mtf"})
    EXPECT_EQ(run_mtfcalc({"fit", "--input", path, kind}).out, lower.out) << kind;
  // CTF is the default, so the same data read as a square-wave response give another fit.
  const MtfcalcRun ctf = run_mtfcalc({"fit", "--input", path, "--kind=CTF"});
  EXPECT_EQ(ctf.out, run_mtfcalc({"fit", "--input", path}).out);
  EXPECT_NE(ctf.out, lower.out);
  EXPECT_EQ(run_mtfcalc({"fit", "--input", path, "--kind", "PSF"}).err,
            "mtfcalc: --kind: 'PSF' is neither ctf nor mtf\n");
}

TEST(MtfcalcInputs, AFileWithoutInputGetsTheOptionItNeeds) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"ctf2mtf", "bars.csv"}, "mtfcalc: bars.csv: not an option; did you mean --input bars.csv?\n"},
      {{"fit", "--kind", "mtf", "edge.txt"},
       "mtfcalc: edge.txt: not an option; did you mean --input edge.txt?\n"},
      {{"fit", "-"}, "mtfcalc: -: not an option; did you mean --input -?\n"},
      // A name that does not show as typed is named once.
      {{"fit", "a\x05.csv"}, "mtfcalc: a\\x05.csv: not an option; did you mean --input FILE?\n"},
      // Options stay options; commands without --input keep their message.
      {{"fit", "--inptu", "a.csv"}, "mtfcalc: --inptu: unknown option for fit\n"},
      {{"model", "bars.csv"}, "mtfcalc: bars.csv: unknown option for model\n"},
  };
  for (const Case& c : cases) {
    const MtfcalcRun r = run_mtfcalc(c.args);
    EXPECT_EQ(r.status, kMtfcalcBadArguments);
    EXPECT_EQ(r.err, c.message);
  }
}

TEST(MtfcalcInputs, ARangeThatRunsBackwardsIsRefused) {
  for (const char* command : {"model", "square", "coltman", "sweep"}) {
    SCOPED_TRACE(command);
    const MtfcalcRun r = run_mtfcalc({command, "--from", "5", "--to", "1"});
    EXPECT_EQ(r.status, kMtfcalcBadArguments);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "mtfcalc: --to: 1 is below --from 5\n");
  }
  EXPECT_EQ(run_mtfcalc({"model", "--from", "0.3", "--to", "-0.25"}).err,
            "mtfcalc: --to: -0.25 is below --from 0.3\n");
  // coltman's own default end (5) below a --from of 6.
  EXPECT_EQ(run_mtfcalc({"coltman", "--from", "6"}).err, "mtfcalc: --to: 5 is below --from 6\n");
  // One frequency, from = to, is still a range.
  const MtfcalcRun single = run_mtfcalc({"model", "--from", "2", "--to", "2", "--points", "1"});
  EXPECT_EQ(single.status, kMtfcalcDone) << single.err;
  EXPECT_EQ(lines_of(single.out).size(), 2u);
}

TEST(MtfcalcInputs, TableAsCsvIsTheTablesRows) {
  const MtfcalcRun csv = run_mtfcalc({"table", "--a", "0.3", "--b", "2.0", "--csv"});
  ASSERT_EQ(csv.status, kMtfcalcDone) << csv.err;
  const auto cells = csv_cells(csv.out);
  ASSERT_EQ(cells.size(), 13u);
  EXPECT_EQ(cells[0], (std::vector<std::string>{"freq", "square"}));
  EXPECT_EQ(cells[1], (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(cells[12][0], "10");
  // Every row is the square-wave response at the text table's frequency, which the text shows
  // rounded to three places.
  const auto text = lines_of(run_mtfcalc({"table", "--a", "0.3", "--b", "2.0"}).out);
  const auto rows = csv_numbers(csv.out);
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k][1], core::square_wave_response(0.3, 2.0, rows[k][0]));
    char shown[32];
    std::snprintf(shown, sizeof shown, "%5.3f", rows[k][1]);
    EXPECT_NE(text[k + 3].find(shown), std::string::npos) << text[k + 3] << " / " << shown;
  }
  EXPECT_EQ(run_mtfcalc({"table", "--csv=yes"}).err, "mtfcalc: --csv: takes no value\n");
}

TEST(MtfcalcInputs, FitTakesAtMostItsBoundOfPoints) {
  ASSERT_EQ(core::kMostFitPoints, 1000000u);
  EXPECT_NE(mtfcalc::mtfcalc_usage("fit").find("At most 1000000 points;"), std::string::npos);
  // A tenth of the bound is enough to show that many points are fitted (a fit at the bound takes
  // seconds, many more under the sanitizers).
  const std::string many_points = temp_file("inputs_fit_bound.csv", model_points(core::kMostFitPoints / 10));
  const MtfcalcRun fitted = run_mtfcalc({"fit", "--input", many_points, "--kind", "mtf"});
  ASSERT_EQ(fitted.status, kMtfcalcDone) << fitted.err;
  EXPECT_NEAR(csv_numbers(fitted.out)[0][0], 0.3, 1e-9);
  struct Case {
    size_t points;
    const char* thinning;
  };
  for (const Case& c : {Case{core::kMostFitPoints + 1, "2"}}) {
    const std::string over = temp_file("inputs_fit_over.csv", model_points(c.points));
    const MtfcalcRun r = run_mtfcalc({"fit", "--input", over, "--kind", "mtf"});
    EXPECT_EQ(r.status, kMtfcalcBadArguments);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "mtfcalc: fit: " + over + ": " + std::to_string(c.points) +
                         " measured points, at most 1000000; thin the data (keep one line in " + c.thinning +
                         ")\n");
  }
  // The core refuses them too, for callers of its own.
  std::vector<core::measured_point> many(core::kMostFitPoints + 1);
  for (size_t i = 0; i < many.size(); ++i) many[i] = {0.001 * static_cast<double>(i + 1), 0.5};
  const core::model_fit_result refused = core::fit_model(many, core::fit_kind::mtf);
  EXPECT_FALSE(refused.fitted);
  EXPECT_EQ(refused.why, "1000001 measured points, at most 1000000");
}

TEST(MtfcalcInputs, FitCountsItsIterationsForProgressReports) {
  std::vector<core::measured_point> points;
  for (int k = 1; k <= 24; ++k) points.push_back({0.4 * k, core::square_wave_response(0.3, 2.0, 0.4 * k)});
  std::atomic<int32_t> iterations{-1};
  const core::model_fit_result fit = core::fit_model(points, core::fit_kind::ctf, &iterations);
  ASSERT_TRUE(fit.fitted) << fit.why;
  EXPECT_GE(fit.iterations, 1);
  EXPECT_EQ(iterations.load(), fit.iterations);
  // A short fit reports nothing.
  const MtfcalcRun quiet =
      run_mtfcalc({"fit", "--input", temp_file("inputs_quiet.csv", model_points(50)), "--kind", "mtf"});
  EXPECT_EQ(quiet.status, kMtfcalcDone);
  EXPECT_EQ(quiet.err, "");
}

TEST(MtfcalcProgress, ReportsEveryIntervalWhileTheWorkRunsThenOnceAtTheEnd) {
  using namespace std::chrono_literals;
  std::vector<bool> reports;
  mtfcalc::run_with_progress([] { std::this_thread::sleep_for(450ms); },
                             [&](bool done) { reports.push_back(done); }, 100ms);
  ASSERT_GE(reports.size(), 3u);
  EXPECT_LE(reports.size(), 6u);
  EXPECT_TRUE(reports.back());
  for (size_t i = 0; i + 1 < reports.size(); ++i) EXPECT_FALSE(reports[i]);

  reports.clear();
  bool ran = false;
  mtfcalc::run_with_progress([&] { ran = true; }, [&](bool done) { reports.push_back(done); }, 1000ms);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(reports.empty());

  EXPECT_THROW(mtfcalc::run_with_progress([] { throw std::runtime_error("no memory"); }, [](bool) {}, 100ms),
               std::runtime_error);
}

TEST(MtfcalcInputs, SweepCountsPointsPairsAndTermsAndTheMemoryTheyTake) {
  // 40000 values of A, 25 terms and a million samples: 10^12 sums, about 12 hours.
  const MtfcalcRun huge = run_mtfcalc({"sweep", "--a", "0.0001:4:0.0001", "--points", "1000000"});
  EXPECT_EQ(huge.status, kMtfcalcBadArguments);
  EXPECT_EQ(huge.out, "");
  EXPECT_EQ(
      huge.err,
      "mtfcalc: sweep: 1000000000000 series sums (1000000 points x 40000 (A, B) pairs x 25 terms), at most "
      "1000000000; fewer --points or shorter lists\n");
  // A single large term count counts as many sums as the list 1:25:1.
  EXPECT_EQ(run_mtfcalc({"sweep", "--a", "0.001:1:0.001", "--terms", "25", "--points", "100000"}).err,
            "mtfcalc: sweep: 2500000000 series sums (100000 points x 1000 (A, B) pairs x 25 terms), at most "
            "1000000000; fewer --points or shorter lists\n");
  // Right at the bound of sums, the memory: every worker holds a million samples' curves.
  const std::vector<std::string> wide{"sweep", "--a", "0.1:4:0.1", "--terms", "25", "--points", "1000000"};
  const core::sweep_cost cost = core::sweep_cost_of(40, 1, {25}, 1000000);
  ASSERT_EQ(cost.sums, 1e9);
  if (cost.bytes <= 1e9) GTEST_SKIP() << "with " << cost.workers << " workers the sweep fits in memory";
  const MtfcalcRun r = run_mtfcalc(wide);
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.1f", cost.bytes / 1e9);
  EXPECT_EQ(r.status, kMtfcalcBadArguments);
  EXPECT_EQ(r.err, std::string("mtfcalc: sweep: ") + figure +
                       " GB of memory at once (1000000 points for each of " + std::to_string(cost.workers) +
                       " workers), at most 1 GB; fewer --points\n");
}

// A file beyond the reader's bound is refused by its size, and the refusal says the bound.
TEST(MtfcalcInputs, AFileTooLargeIsRefusedWithTheLimit) {
  const std::string path = temp_file("inputs_too_large.csv", "freq,value\n");
  std::filesystem::resize_file(path, 64 * 1024 * 1024 + 1);  // sparse: read by its size alone
  const MtfcalcRun r = run_mtfcalc({"ctf2mtf", "--input", path});
  EXPECT_EQ(r.status, kMtfcalcBadArguments);
  EXPECT_NE(r.err.find(": too large for a measurement file (more than 67108864 bytes, 64 MiB)\n"),
            std::string::npos)
      << r.err;
  std::filesystem::remove(path);
}
