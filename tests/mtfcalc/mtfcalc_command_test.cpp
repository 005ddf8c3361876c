#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mtfcalc/mtfcalc_run.h"

TEST(Mtfcalc, CurvesHaveHeaderAndOneRowPerSampleOnTheScreenRanges) {
  struct Case {
    std::vector<std::string> args;
    const char* header;
    const char* last_freq;
  };
  const Case cases[] = {
      {{"model"}, "freq,model", "20"},
      {{"square", "--a", "0.3", "--b", "2"}, "freq,model,square", "20"},
      {{"coltman", "--terms", "25"}, "freq,model,coltman", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const MtfcalcRun r = run_mtfcalc(c.args);
    ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 151u);
    EXPECT_EQ(lines[0], c.header);
    EXPECT_EQ(fields_of(lines[1])[0], "0");
    EXPECT_EQ(fields_of(lines[1])[1], "1");
    EXPECT_EQ(fields_of(lines[150])[0], c.last_freq);
  }
}

TEST(Mtfcalc, NumbersCarrySeventeenSignificantDigits) {
  const MtfcalcRun r = run_mtfcalc({"model", "--from", "5", "--to", "6", "--points", "2"});
  ASSERT_EQ(r.status, kMtfcalcDone);
  EXPECT_EQ(lines_of(r.out)[1], "5,0.18070663892364855");
}

TEST(Mtfcalc, MaxErrorOfTheKnownConversions) {
  struct Case {
    const char* terms;
    bool normalise;
    double error;
  };
  const Case cases[] = {{"1", false, 0.21467},  {"1", true, 0.15298},  {"2", false, 0.05837},
                        {"2", true, 0.03100},   {"5", false, 0.07410}, {"5", true, 0.06413},
                        {"25", false, 0.01571}, {"25", true, 0.01588}};
  for (const Case& c : cases) {
    std::vector<std::string> args{"coltman", "--a", "0.3", "--b", "2.0", "--terms", c.terms, "--max-error"};
    if (c.normalise) args.push_back("--normalise");
    const MtfcalcRun r = run_mtfcalc(args);
    ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
    const auto lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(std::strtod(lines[0].c_str(), nullptr), c.error, 5e-6) << c.terms << " " << c.normalise;
  }
  EXPECT_EQ(run_mtfcalc({"coltman", "--terms", "25", "--max-error"}).out, "0.01571418056014351\n");
}

TEST(Mtfcalc, TableIsTheSixteenLinesOfTheGraph) {
  const MtfcalcRun r = run_mtfcalc({"table", "--a", "0.3", "--b", "2.0"});
  ASSERT_EQ(r.status, kMtfcalcDone);
  const auto lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[1], " FREQ.   MAG. ");
  EXPECT_EQ(lines[4], "  0.5   1.000 ");
  EXPECT_EQ(lines[14], " 10.0   0.013 ");
  for (const auto& line : lines) EXPECT_EQ(line.size(), 14u);
}

TEST(Mtfcalc, BadArgumentsNameTheArgumentAndExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{},
       "mtfcalc: command: missing (model, square, coltman, table, ctf2mtf, mtf2ctf, fit, sweep, "
       "bars-response, bar-mtf, bars, target); mtfcalc "
       "--help shows "
       "the usage\n"},
      {{"plot"},
       "mtfcalc: plot: unknown command (model, square, coltman, table, ctf2mtf, mtf2ctf, fit, sweep, "
       "bars-response, bar-mtf, bars, target)\n"},
      {{"coltman", "--normalise=yes"}, "mtfcalc: --normalise: takes no value\n"},
      {{"coltman", "--terms="}, "mtfcalc: --terms: '' is not a whole number\n"},
      {{"ctf2mtf"}, "mtfcalc: --input: missing (the measured data)\n"},
      {{"ctf2mtf", "--input", "x.csv", "--max-frequency", "0"},
       "mtfcalc: --max-frequency: must be above 0\n"},
      {{"fit", "--input=x.csv", "--kind", "psf"}, "mtfcalc: --kind: 'psf' is neither ctf nor mtf\n"},
      {{"fit", "--input", "x.csv", "--column", "1"}, "mtfcalc: --column: 1 is outside 2 to 1000\n"},
      {{"sweep", "--a", "0.1:0.5"}, "mtfcalc: --a: '0.1:0.5' is not START:STOP:STEP\n"},
      {{"sweep", "--a", "0.1:0.5:0"}, "mtfcalc: --a: the step of '0.1:0.5:0' must be above 0\n"},
      {{"sweep", "--a", "0.5:0.1:0.1"}, "mtfcalc: --a: '0.5:0.1:0.1' stops below its start\n"},
      {{"sweep", "--a", "0:1:1e-9"}, "mtfcalc: --a: '0:1:1e-9' has more than 100000 values\n"},
      {{"sweep", "--b", "1,-2"}, "mtfcalc: --b: negative value (B must be 0 or more)\n"},
      {{"sweep", "--b", "1,,2"}, "mtfcalc: --b: '' is not a finite number\n"},
      {{"sweep", "--terms", "1,2.5"}, "mtfcalc: --terms: term count '2.5' is not a whole number\n"},
      {{"sweep", "--terms", "20:30:5"}, "mtfcalc: --terms: term count 30 is outside 0 to 25\n"},
      {{"sweep", "--max-error"}, "mtfcalc: --max-error: unknown option for sweep\n"},
      {{"sweep", "--a", "0:1:0.0001", "--b", "0:1:0.01"},
       "mtfcalc: sweep: 25252525 combinations (A x B x terms), at most 1000000\n"},
      {{"model", "--terms", "3"}, "mtfcalc: --terms: unknown option for model\n"},
      // Which of two values was meant is not guessed; help names one command that exists.
      {{"model", "--a", "1", "--a", "2"}, "mtfcalc: --a: given more than once\n"},
      {{"coltman", "--normalise", "--terms=3", "--normalise"},
       "mtfcalc: --normalise: given more than once\n"},
      {{"sweep", "--a=0.1", "--a", "0.1"}, "mtfcalc: --a: given more than once\n"},
      {{"help", "bogus"},
       "mtfcalc: bogus: unknown command (model, square, coltman, table, ctf2mtf, mtf2ctf, fit, sweep, "
       "bars-response, bar-mtf, bars, target)\n"},
      {{"help", "model", "fit"}, "mtfcalc: fit: help takes one command at most\n"},
      {{"model", "--c", "3"}, "mtfcalc: --c: unknown option for model\n"},
      {{"table", "--points", "3"}, "mtfcalc: --points: unknown option for table\n"},
      {{"square", "--a"}, "mtfcalc: --a: missing value\n"},
      {{"model", "--a", "--b", "2"}, "mtfcalc: --a: has no value (--b is the next option)\n"},
      {{"ctf2mtf", "--input", "--normalise"},
       "mtfcalc: --input: has no value (--normalise is the next option)\n"},
      {{"square", "--a", "0.3x"}, "mtfcalc: --a: '0.3x' is not a finite number\n"},
      {{"square", "--b", "inf"}, "mtfcalc: --b: 'inf' is not a finite number\n"},
      {{"square", "--from", "1e999"}, "mtfcalc: --from: '1e999' is not a finite number\n"},
      {{"coltman", "--terms", "26"}, "mtfcalc: --terms: 26 is outside 0 to 25\n"},
      {{"coltman", "--terms", "-1"}, "mtfcalc: --terms: -1 is outside 0 to 25\n"},
      {{"coltman", "--terms", "2.5"}, "mtfcalc: --terms: '2.5' is not a whole number\n"},
      {{"model", "--b", "-0.5"}, "mtfcalc: --b: negative value (B must be 0 or more)\n"},
      {{"model", "--points", "0"}, "mtfcalc: --points: 0 is outside 1 to 1000000000\n"},
      {{"coltman", "--points", "1000000001"}, "mtfcalc: --points: 1000000001 is outside 1 to 1000000000\n"},
      {{"sweep", "--points", "1000001"}, "mtfcalc: --points: 1000001 is outside 1 to 1000000\n"},
      {{"bar-mtf", "--input", "-", "--from", "10", "--to", "5"}, "mtfcalc: --to: 5 is below --from 10\n"},
      {{"square", "--model", "gaussian:sigma=0.1", "--points", "1000001"},
       "mtfcalc: --points: 1000001 with a --model of the library or --units, at most 1000000 (1000000000 "
       "with the sech power of --a and --b in c/mm)\n"},
      {{"model", "--units", "c/px", "--pitch", "0.01", "--points", "1000001"},
       "mtfcalc: --points: 1000001 with a --model of the library or --units, at most 1000000 (1000000000 "
       "with the sech power of --a and --b in c/mm)\n"},
      {{"model", "--from", "-1.7e308", "--to", "1.7e308"}, "mtfcalc: --to: range from --from too wide\n"},
      // Outside input in a message: control bytes escaped, a long argument cut, one line.
      {{"square", "--from\n1e308"}, "mtfcalc: --from\\x0A1e308: unknown option for square\n"},
      {{"fit", "--input", "bars\n.csv"}, "mtfcalc: bars\\x0A.csv: No such file or directory\n"},
      {{"fit", "--kind", "M\x1b[2J"}, "mtfcalc: --kind: 'M\\x1B[2J' is neither ctf nor mtf\n"},
      {{"model", "--a", std::string(100000, '7') + "x"},
       "mtfcalc: --a: '777777777777777777777777777777777777777777777777777777777777... (100001 bytes)' is "
       "not "
       "a finite number\n"},
  };
  for (const Case& c : cases) {
    const MtfcalcRun r = run_mtfcalc(c.args);
    EXPECT_EQ(r.status, kMtfcalcBadArguments);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
  }
}

TEST(Mtfcalc, HazardousButAcceptedInputsPrintOnlyFiniteNumbers) {
  const std::vector<std::vector<std::string>> runs{
      {"coltman", "--terms", "0", "--normalise"},
      {"coltman", "--a", "-0.3", "--terms", "25", "--from", "0", "--to", "3000"},
      {"square", "--a", "0", "--from", "1e305", "--to", "1.7e308", "--points", "5"},
      {"model", "--a", "1e300", "--b", "1e300"},
      {"model", "--to", "1.7976931348623157e308", "--points", "7"},
      {"coltman", "--terms", "25", "--normalise", "--from", "100", "--to", "200", "--points", "5"},
      {"model", "--points", "1", "--from", "3", "--to", "9"},
  };
  for (const auto& args : runs) {
    const MtfcalcRun r = run_mtfcalc(args);
    SCOPED_TRACE(args[0] + " " + args.back());
    if (r.status != kMtfcalcDone) {
      EXPECT_EQ(r.status, kMtfcalcBadArguments);
      continue;
    }
    const auto lines = lines_of(r.out);
    for (size_t i = 1; i < lines.size(); ++i)
      for (const auto& field : fields_of(lines[i]))
        EXPECT_TRUE(std::isfinite(std::strtod(field.c_str(), nullptr))) << lines[i];
  }
}

TEST(Mtfcalc, NumbersTooSmallForADoubleAreReadAsTheirNearestValue) {
  // An underflowing value is still a number: strtod gives a subnormal or 0 for it.
  const MtfcalcRun tiny =
      run_mtfcalc({"model", "--a", "1e-310", "--from", "5", "--to", "6", "--points", "2"});
  ASSERT_EQ(tiny.status, kMtfcalcDone) << tiny.err;
  EXPECT_EQ(lines_of(tiny.out)[1], "5,1");
  const MtfcalcRun zero =
      run_mtfcalc({"model", "--b", "1e-400", "--from", "5", "--to", "6", "--points", "2"});
  ASSERT_EQ(zero.status, kMtfcalcDone) << zero.err;
  EXPECT_EQ(lines_of(zero.out)[1], "5,1");
}

TEST(Mtfcalc, NumbersAreTheShortestTextThatReadsBackAsTheSameDouble) {
  // 0.972 as typed, not 0.97199999999999998; every sample of a grid read back exactly.
  const MtfcalcRun one = run_mtfcalc({"model", "--from", "0.972", "--to", "1", "--points", "1"});
  ASSERT_EQ(one.status, kMtfcalcDone) << one.err;
  EXPECT_EQ(fields_of(lines_of(one.out)[1])[0], "0.972");
  const MtfcalcRun r = run_mtfcalc({"coltman", "--terms", "25", "--normalise", "--points", "1000"});
  ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
  const auto cells = csv_cells(r.out);
  ASSERT_EQ(cells.size(), 1001u);
  EXPECT_EQ(cells[1], (std::vector<std::string>{"0", "1", "1"}));
  EXPECT_EQ(cells[1000][0], "5");
  for (size_t i = 1; i < cells.size(); ++i) {
    const double step = 5.0 / 999;
    const double freq = static_cast<double>(i - 1) * step + 0.0;
    EXPECT_EQ(std::strtod(cells[i][0].c_str(), nullptr), freq) << cells[i][0];
    for (const std::string& cell : cells[i]) {
      // Never longer than 17 significant digits, and the same double as they give.
      const double value = std::strtod(cell.c_str(), nullptr);
      char full[40];
      std::snprintf(full, sizeof full, "%.17g", value);
      EXPECT_LE(cell.size(), std::string(full).size()) << cell;
      EXPECT_EQ(std::strtod(full, nullptr), value) << cell;
    }
  }
}
