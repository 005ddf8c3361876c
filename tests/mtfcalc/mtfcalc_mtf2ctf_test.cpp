// mtfcalc mtf2ctf: a measured MTF to the square-wave response, through the command.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/measured_square_wave.h"
#include "core/square_wave.h"
#include "mtfcalc/mtfcalc_options.h"
#include "mtfcalc/mtfcalc_run.h"
#include "mtfcalc/mtfcalc_usage.h"

namespace {}  // namespace

// The input opens with a comment line and a header, and neither gives an output row. The response
// at f is 4/pi (M(f) - M(3f)/3 + M(5f)/5 - ...), and without a cut-off a harmonic above the last
// measured frequency 3 adds nothing. So f = 1 keeps its 3rd harmonic, while f = 2, whose 3rd
// harmonic lies at 6, keeps only its own term. Frequency 0 gives 1, not 4/pi.
TEST(Mtf2ctf, PrintsTheMeasuredMtfAndItsSquareWaveResponse) {
  const std::string path =
      temp_file("mtf2ctf_edge.csv", "# slanted edge\nfreq,mtf\n0,1\n1,0.9\n2,0.7\n3,0.4\n");
  const MtfcalcRun run = run_mtfcalc({"mtf2ctf", "--input", path});
  ASSERT_EQ(run.status, kMtfcalcDone) << run.err;
  EXPECT_EQ(run.err, "");
  // 4/pi (0.9 - 0.4/3), 4/pi 0.7, 4/pi 0.4, each in the shortest text that reads back the same.
  EXPECT_EQ(run.out,
            "freq,measured,ctf\n0,1,1\n1,0.9,0.9761503176302915\n"
            "2,0.7,0.8912676813146139\n3,0.4,0.5092958178940651\n");
  // A cut-off at 7 carries the curve on from 0.4 at 3 down to 0 at 7. The 5th harmonic of f = 1
  // then reads 0.4 (7 - 5)/4 = 0.2, which adds 4/pi 0.2/5, about 0.051, to the response.
  const MtfcalcRun cut = run_mtfcalc({"mtf2ctf", "--input=" + path, "--max-frequency", "7"});
  ASSERT_EQ(cut.status, kMtfcalcDone) << cut.err;
  const std::vector<core::measured_point> points = {{0, 1}, {1, 0.9}, {2, 0.7}, {3, 0.4}};
  const auto rows = csv_numbers(cut.out);
  ASSERT_EQ(rows.size(), 4u);
  // Exact equality holds because the printed text reads back as the same double, so the command
  // must return the very value the core function computes.
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i][2], core::measured_square_wave_response(points, 7.0, points[i].freq)) << i;
  EXPECT_NE(rows[1][2], 0.97615031763029148);  // the cut-off lends the 5th harmonic 0.2
}

TEST(Mtf2ctf, ReadsTheSquareColumnOfSquareAsAnMtfColumn) {
  // --column picks the column as for ctf2mtf: the model column (2) of square is the model's MTF,
  // whose bar-target response is the square column (3) within the interpolation error.
  const MtfcalcRun square = run_mtfcalc({"square", "--to", "300", "--points", "30001"});
  // The grid has 30,000 steps over 300 c/mm, a spacing of 0.01, which keeps the interpolation
  // error below the 1e-5 allowed further down.
  ASSERT_EQ(square.status, kMtfcalcDone);
  const std::string path = temp_file("mtf2ctf_model.csv", square.out);
  const MtfcalcRun run = run_mtfcalc({"mtf2ctf", "--input", path, "--column", "2"});
  ASSERT_EQ(run.status, kMtfcalcDone) << run.err;
  const auto expected = csv_numbers(square.out);
  const auto rows = csv_numbers(run.out);
  ASSERT_EQ(rows.size(), expected.size());
  // The comparison stops at 20 although the data reach 300: up to there the harmonics through the
  // 15th still fall on measured points, while higher rows would lose more of their series.
  for (size_t i = 0; i < rows.size() && rows[i][0] <= 20.0; ++i) {
    EXPECT_EQ(rows[i][1], expected[i][1]);
    EXPECT_NEAR(rows[i][2], expected[i][2], 1e-5) << rows[i][0];
  }
}

TEST(Mtf2ctf, RefusesWithOneLineAndStatusTwo) {
  const std::string good = temp_file("mtf2ctf_good.csv", "1,0.9\n3,0.4\n");
  const std::string bad = temp_file("mtf2ctf_bad.csv", "1,0.9\n1,0.4\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"mtf2ctf"}, "mtfcalc: --input: missing (the measured data)\n"},
      {{"mtf2ctf", "--input", good, "--max-frequency", "2"},
       "mtfcalc: --max-frequency: 2 is below the last measured frequency 3\n"},
      {{"mtf2ctf", "--input", good, "--max-frequency", "0"}, "mtfcalc: --max-frequency: must be above 0\n"},
      {{"mtf2ctf", "--input", bad},
       "mtfcalc: " + bad + ":2:1: frequency 1 repeats the previous frequency (frequencies must increase)\n"},
      {{"mtf2ctf", "--input", good, "--terms", "3"}, "mtfcalc: --terms: unknown option for mtf2ctf\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const MtfcalcRun run = run_mtfcalc(c.args);
    EXPECT_EQ(run.status, kMtfcalcBadArguments);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

TEST(Mtf2ctf, UsageListsTheCommandAndItsOptions) {
  const MtfcalcRun overall = run_mtfcalc({"--help"});
  EXPECT_NE(overall.out.find("\n  mtf2ctf   measured MTF to the square-wave (bar-target) response"),
            std::string::npos)
      << overall.out;
  const MtfcalcRun own = run_mtfcalc({"mtf2ctf", "--help"});
  EXPECT_EQ(own.status, kMtfcalcDone);
  EXPECT_EQ(own.out, mtfcalc::mtfcalc_usage("mtf2ctf"));
  // Searching backwards from position 0 can match only at the very start, so this demands that the
  // text begins with the usage line.
  EXPECT_EQ(
      own.out.rfind("usage: mtfcalc mtf2ctf --input FILE [--max-frequency F] [--column N] [--format\n", 0),
      0u);
  EXPECT_NE(own.out.find("  --max-frequency F   the system's cut-off"), std::string::npos);
}
