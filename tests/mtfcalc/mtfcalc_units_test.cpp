// --units on model, square and bar-mtf, and sweep --model: each against the command in c/mm or
// against single conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/bar_response.h"
#include "core/mtf_model.h"
#include "core/mtf_models.h"
#include "mtfcalc/mtfcalc_run.h"

// The frequency column stays in the unit asked for, while the model is evaluated at the same
// frequency in c/mm. The test converts with its own factor and compares with the core functions,
// using A 0.3 and B 2.0, the command's defaults.
TEST(MtfcalcUnits, ModelAndSquareTakeTheirGridInTheUnitAndTheModelInMillimetres) {
  struct row {
    std::vector<std::string> units;
    // With a pitch of 0.01 mm, 1 c/px is 1/0.01 = 100 c/mm, and Nyquist is half a cycle per pixel,
    // so 50. A picture 2000 px high measures 20 mm, and a cycle takes two line widths, so 1 lw/ph
    // is 1/(2 x 20) = 1/40 c/mm.
    double to_mm;  // c/mm of one unit
    const char* said;
  };
  for (const row& c : {
           row{{"--units", "c/px", "--pitch", "0.01"}, 100.0, "# frequencies in c/px, pixel pitch 0.01 mm"},
           row{{"--units", "nyquist", "--pitch", "0.01"},
               50.0,
               "# frequencies in nyquist, pixel pitch 0.01 mm"},
           row{{"--units", "lw/ph", "--pitch", "0.01", "--height", "2000"},
               1.0 / 40.0,
               "# frequencies in lw/ph, pixel pitch 0.01 mm, picture height 2000 px"},
       }) {
    std::vector<std::string> args{"square", "--to", "0.2", "--points", "5"};
    args.insert(args.end(), c.units.begin(), c.units.end());
    const MtfcalcRun r = run_mtfcalc(args);
    ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
    EXPECT_EQ(lines_of(r.out)[0], c.said);
    EXPECT_EQ(lines_of(r.out)[1], "freq,model,square");
    // The units line stands above the header here. It is cut off first because csv_numbers drops
    // exactly one line, and the header would otherwise be read as a row of zeros.
    const std::vector<std::vector<double>> rows = csv_numbers(r.out.substr(r.out.find('\n') + 1));
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
      // Five points from 0 to 0.2 lie 0.2/4 = 0.05 apart, in the chosen unit and not in c/mm.
      EXPECT_DOUBLE_EQ(rows[i][0], 0.05 * static_cast<double>(i));
      const double f = rows[i][0] * c.to_mm;
      EXPECT_NEAR(rows[i][1], core::mtf_model(0.3, 2.0, f), 1e-15);
      EXPECT_NEAR(rows[i][2], core::square_wave_of(core::sech_power_model(0.3, 2.0), f), 1e-13);
    }
  }
  // Without --units the commands keep their bytes; in c/mm given, too.
  EXPECT_EQ(run_mtfcalc({"model", "--units", "c/mm"}).out, run_mtfcalc({"model"}).out);
  // A conversion that lacks a length is refused by naming the option that supplies it: c/px lacks
  // the pitch, and lw/ph with a pitch still lacks the height. A pitch that is not above 0 is
  // refused even when no --units is given.
  EXPECT_EQ(run_mtfcalc({"model", "--units", "c/px"}).err,
            "mtfcalc: --units: from c/px to c/mm needs the pixel pitch (--pitch MM)\n");
  EXPECT_EQ(run_mtfcalc({"square", "--units", "lw/ph", "--pitch", "0.01"}).err,
            "mtfcalc: --units: from lw/ph to c/mm needs the picture height (--height PX)\n");
  EXPECT_EQ(run_mtfcalc({"model", "--pitch", "-1"}).err, "mtfcalc: --pitch: -1 is not above 0\n");
}

// The same synthetic bar readings are written twice, once with frequencies in c/mm and once in
// c/px, and both must lead to the same MTF. Contrasts come from the model's own bar response for 3
// and 5 bars.
TEST(MtfcalcUnits, BarMtfInPixelsGivesTheMtfItGivesInMillimetres) {
  const core::mtf_cascade model = core::sech_power_model(0.3, 2.0);
  std::string mm = "frequency,bars,contrast,uncertainty\n", px = mm;
  for (double f : {1.0, 2.0, 4.0, 6.0, 8.0})
    for (int n : {3, 5}) {
      // Bars, contrast and uncertainty are shared text, so the two files differ in the frequency
      // column alone. number() writes 17 digits, so no precision is lost on the way through the
      // file.
      const std::string rest = "," + std::to_string(n) + "," +
                               number(core::bar_response(model, f, n).estimates.peak_to_valley.value) +
                               ",0.003\n";
      mm += number(f) + rest;
      px += number(f * 0.02) + rest;  // 20 um pixels
    }
  for (const char* method : {"fit", "coltman"}) {
    const MtfcalcRun in_mm = run_mtfcalc({"bar-mtf", "--input", temp_file("units_mm.csv", mm), "--method",
                                          method, "--replicates", "30", "--points", "5"});
    const MtfcalcRun in_px =
        run_mtfcalc({"bar-mtf", "--input", temp_file("units_px.csv", px), "--method", method, "--replicates",
                     "30", "--points", "5", "--units", "c/px", "--pitch", "0.02"});
    ASSERT_EQ(in_px.status, kMtfcalcDone) << in_px.err;
    // The result table starts at the line beginning with "method,", after other output. Adding 1
    // steps over the newline, which makes row 0 the header and lets the loop start at 1.
    const size_t a = in_mm.out.find("\nmethod,"), b = in_px.out.find("\nmethod,");
    const std::vector<std::vector<std::string>> mm_rows = csv_cells(in_mm.out.substr(a + 1)),
                                                px_rows = csv_cells(in_px.out.substr(b + 1));
    ASSERT_EQ(mm_rows.size(), px_rows.size());
    for (size_t i = 1; i < mm_rows.size(); ++i) {
      // Column 1 is the frequency and must scale with the pitch: 5 c/mm at 0.02 mm is 0.1 c/px.
      // The columns after it do not depend on the unit and must agree as they stand. Column 0 is
      // text and is left out.
      EXPECT_NEAR(std::stod(px_rows[i][1]), std::stod(mm_rows[i][1]) * 0.02, 1e-15) << method;
      for (size_t k = 2; k < mm_rows[i].size(); ++k)
        EXPECT_NEAR(std::stod(px_rows[i][k]), std::stod(mm_rows[i][k]), 1e-9) << method << " column " << k;
    }
    EXPECT_NE(in_px.out.find("\n# frequencies in c/px, pixel pitch 0.02 mm\n"), std::string::npos);
  }
}

// The first part sweeps the sech power by two routes, 3 values of a x 2 of b x 3 term counts = 18
// rows. The parameters must match exactly, but the errors only to a relative 1e-12, since the two
// routes may round differently.
TEST(MtfcalcModelSweep, ListedParametersGiveTheRowsOfSingleConversions) {
  // The sech power through the library's road against the sweep's own kernel.
  const MtfcalcRun library =
      run_mtfcalc({"sweep", "--model", "sech:a=0.2:0.4:0.1,b=1:2:1", "--terms", "1,5,25", "--normalise"});
  const MtfcalcRun own =
      run_mtfcalc({"sweep", "--a", "0.2:0.4:0.1", "--b", "1:2:1", "--terms", "1,5,25", "--normalise"});
  ASSERT_EQ(library.status, kMtfcalcDone) << library.err;
  EXPECT_EQ(lines_of(library.out)[0], "sech.a,sech.b,terms,max_error");
  const std::vector<std::vector<double>> a = csv_numbers(library.out), b = csv_numbers(own.out);
  ASSERT_EQ(a.size(), 18u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(a[i][k], b[i][k]);
    EXPECT_NEAR(a[i][3], b[i][3], 1e-12 * b[i][3]) << i;
  }
  // A product of two families, its second parameter listed: each row is coltman --max-error.
  const MtfcalcRun product = run_mtfcalc(
      {"sweep", "--model", "defocus:diameter=0.02*gaussian:sigma=0.01:0.03:0.01", "--terms", "3,25"});
  ASSERT_EQ(product.status, kMtfcalcDone) << product.err;
  EXPECT_EQ(lines_of(product.out)[0], "defocus.diameter,gaussian.sigma,terms,max_error");
  const std::vector<std::vector<double>> rows = csv_numbers(product.out);
  // One diameter x three sigmas x two term counts = 6 rows. The columns are diameter, sigma, terms
  // and error, so row[1] to row[3] are used below.
  ASSERT_EQ(rows.size(), 6u);
  for (const std::vector<double>& row : rows) {
    // The term count is cast to int so that it is typed as 3 and not 3.000000. Sigma goes back
    // with 17 digits, so the single run gets the same double and its error can be compared
    // exactly.
    const MtfcalcRun single =
        run_mtfcalc({"coltman", "--max-error", "--terms", std::to_string(static_cast<int>(row[2])), "--model",
                     "defocus:diameter=0.02*gaussian:sigma=" + number(row[1])});
    EXPECT_EQ(std::stod(single.out), row[3]) << row[1] << " " << row[2];
  }
  // Three refusals: the sech lists --a and --b beside a --model, a list whose stop lies below its
  // start, and a well-formed list whose first value, -1, is outside the range of sigma.
  EXPECT_EQ(run_mtfcalc({"sweep", "--model", "gaussian", "--b", "1"}).err,
            "mtfcalc: sweep: --a and --b sweep the sech power; with --model write the values in the model "
            "(sech:a=0.1:0.5:0.1,b=1:3:1)\n");
  EXPECT_EQ(run_mtfcalc({"sweep", "--model", "gaussian:sigma=0.1:0:1"}).err,
            "mtfcalc: --model: '0.1:0:1' stops below its start\n");
  EXPECT_EQ(run_mtfcalc({"sweep", "--model", "gaussian:sigma=-1:1:1"}).err,
            "mtfcalc: --model: gaussian sigma: -1 must be 0 or more\n");
}
