// Other tools' curves through mtfcalc: mtf2ctf reads each layout as it reads the same curve
// written plain, bar-mtf --compare sets an edge MTF beside the bar-target MTF (and --plot draws
// them), and a damaged file is refused in one line.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/imported_curves.h"
#include "core/mtf_models.h"
#include "mtfcalc/compare_plot.h"
#include "mtfcalc/model_contrasts.h"
#include "mtfcalc/mtfcalc_run.h"
#include "support/png_file.h"

namespace {

std::string fixture(const std::string& name) {
  // The expected error messages contain this path too, so tests build both the argument and the
  // message from here. The build has to define MTF_SOURCE_DIR as a string literal.
  return std::string(MTF_SOURCE_DIR) + "/tests/fixtures/edge_curves/" + name;
}

// The curve of the fixture as a plain CSV, its frequencies times scale.
std::string plain_copy(const std::string& name, core::curve_layout layout, size_t curve, double scale) {
  // The layout is passed in rather than detected, so a wrong detection by mtf2ctf cannot be
  // repeated in the reference copy. The curve index counts from 0, one less than the number given
  // to --curve, and must exist in the file because the indexing below does not check it.
  const core::imported_curves_read read = core::read_imported_curves(file_text(fixture(name)), layout);
  std::string csv = "freq,mtf\n";
  for (size_t i = 0; i < read.curves[curve].freq.size(); ++i)
    csv += number(read.curves[curve].freq[i] * scale) + "," + number(read.curves[curve].value[i]) + "\n";
  return csv;
}

// Pixels are stored row after row, one 32-bit value each, with red in bits 16 to 23, green in 8 to
// 15 and blue in 0 to 7. The casts to uint8_t cut off the higher bits. At width 640, the pixel at
// 5, 5 is element 5 x 640 + 5 = 3205.
mtfcalc::rgb pixel(const std::vector<uint32_t>& pixels, int width, int32_t x, int32_t y) {
  const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}

}  // namespace

// The reference is the same curve written as a two-column CSV with its frequencies already
// converted. If mtf2ctf picks the wrong curve or unit, its numbers no longer match that copy.
TEST(MtfcalcEdgeCurves, Mtf2ctfReadsEachLayoutAsTheSameCurveWrittenPlain) {
  struct row {
    const char* file;
    core::curve_layout layout;
    std::vector<std::string> options;
    size_t curve;
    double scale;  // of the frequencies, from the file's unit to the one printed
    const char* said;
  };
  // The scales follow from the units: a pitch of 0.004 mm makes 1 c/px equal to 1 / 0.004 = 250
  // c/mm, and Nyquist is 0.5 c/px, so frequencies in nyquist are doubled. The curve field is one
  // less than --curve, and is 0 where the option is left out. Only the last row names its format;
  // the others rely on detection.
  for (const row& c : {
           row{"sfr_rows.txt",
               core::curve_layout::sfr_rows,
               {"--curve", "2"},
               1,
               1.0,
               "sfr-rows, edge 2 (2 of 3), read in c/px, frequencies in c/px"},
           row{"sfr_rows_long.txt",
               core::curve_layout::sfr_rows,
               {"--units", "c/mm", "--pitch", "0.004"},
               0,
               250.0,
               "sfr-rows, edge 1 (1 of 2), read in c/px, frequencies in c/mm"},
           row{"sfr_sheet.csv",
               core::curve_layout::sfr_sheet,
               {"--curve", "4", "--units", "nyquist"},
               3,
               2.0,
               "sfr-sheet, SFR-lum (4 of 4), read in c/px, frequencies in nyquist"},
           row{"mtf_csv.csv",
               core::curve_layout::mtf_csv,
               {"--curve", "2", "--format", "mtf-csv"},
               1,
               1.0,
               "mtf-csv, MTF Sagittal (%) (2 of 2), read in c/mm, frequencies in c/mm"},
       }) {
    std::vector<std::string> args{"mtf2ctf", "--input", fixture(c.file)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const MtfcalcRun imported = run_mtfcalc(args);
    ASSERT_EQ(imported.status, kMtfcalcDone) << imported.err;
    const std::vector<std::string> lines = lines_of(imported.out);
    EXPECT_EQ(lines[0], "# mtf2ctf: " + fixture(c.file) + " read as " + c.said);
    const MtfcalcRun plain = run_mtfcalc(
        {"mtf2ctf", "--input", temp_file("plain_copy.csv", plain_copy(c.file, c.layout, c.curve, c.scale))});
    ASSERT_EQ(plain.status, kMtfcalcDone) << plain.err;
    // The imported run has a # line in front of the CSV header, so the text is taken from after
    // the first newline.
    const std::vector<std::vector<double>> a = csv_numbers(imported.out.substr(imported.out.find('\n') + 1)),
                                           b = csv_numbers(plain.out);
    ASSERT_EQ(a.size(), b.size()) << c.file;
    // The tolerance is relative because the two runs convert the frequencies by different steps,
    // which can round differently. Where the reference is 0 the tolerance is 0 as well, and the
    // values must be equal.
    for (size_t i = 0; i < a.size(); ++i)
      for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(a[i][k], b[i][k], 1e-12 * std::fabs(b[i][k])) << c.file;
  }
}

TEST(MtfcalcEdgeCurves, ADamagedOrUnconvertibleFileIsRefusedInOneLine) {
  // The bad cell is in the fourth line, 0.1,x, where x is the fifth character; this gives the
  // :4:5: in the message.
  const std::string broken = temp_file("broken_sheet.csv", "Image,a.tif\nFrequency,SFR\n0,1\n0.1,x\n");
  struct row {
    std::vector<std::string> args;
    std::string err;
  };
  // The mtf_csv.csv row shows that a named format is obeyed even when the file has another layout.
  // The --plot row uses the broken sheet but expects the complaint about the missing --compare, so
  // the options must be checked before the file is read.
  for (const row& c : {
           row{{"mtf2ctf", "--input", broken},
               "mtfcalc: " + broken + ":4:5: SFR 'x' is not a number (read as sfr-sheet)\n"},
           row{{"mtf2ctf", "--input", fixture("sfr_rows.txt"), "--units", "c/mm"},
               "mtfcalc: " + fixture("sfr_rows.txt") +
                   ": from c/px to c/mm needs the pixel pitch (--pitch MM)\n"},
           row{{"mtf2ctf", "--input", fixture("sfr_rows.txt"), "--curve", "4"},
               "mtfcalc: " + fixture("sfr_rows.txt") +
                   ": --curve 4: the file has 3 curves (read as sfr-rows)\n"},
           row{{"mtf2ctf", "--input", fixture("mtf_csv.csv"), "--format", "sfr-rows"},
               "mtfcalc: " + fixture("mtf_csv.csv") +
                   ":1:1: 2 numbers: an edge's row is 1 to 5 numbers of its place, then 64 or 128 SFR values "
                   "(read as sfr-rows)\n"},
           row{{"mtf2ctf", "--input", fixture("mtf_csv.csv"), "--format", "csv"},
               "mtfcalc: --format: 'csv' is not auto, plain, sfr-rows, sfr-sheet or mtf-csv\n"},
           row{{"bar-mtf", "--input", broken, "--plot", "out.png"},
               "mtfcalc: --plot: draws the comparison: give --compare FILE too\n"},
       }) {
    const MtfcalcRun r = run_mtfcalc(c.args);
    EXPECT_EQ(r.status, kMtfcalcBadArguments);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST(MtfcalcEdgeCurves, BarMtfComparePutsTheEdgeMtfOnTheResultsFrequenciesAndDrawsBoth) {
  // Bar contrasts of a Gaussian of sigma 4 um; the edge of the fixture's first row is one of 3 um (0.6 px of
  // 5 um).
  const core::mtf_cascade model = core::read_mtf_cascade("gaussian:sigma=0.004").model;
  // The contrasts are computed from the known model, so the MTF that bar-mtf should recover can be
  // evaluated directly in the loop below.
  const std::string bars = temp_file(
      "compare_bars.csv", model_contrasts(model, {10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 80.0}, "0.004"));
  // Only a path is wanted here; the run's --plot writes the picture to it.
  const std::string png = temp_file("compare.png", "");
  // The starting sigma is half the true 0.004, so the fit has to move to find the bars' MTF.
  // Eleven points up to 100 c/mm are 10 apart, which makes row 5 the 50 c/mm that the pixel checks
  // need.
  const MtfcalcRun r = run_mtfcalc({"bar-mtf", "--input", bars, "--model", "gaussian:sigma=0.002",
                                    "--compare", fixture("sfr_rows.txt"), "--pitch", "0.005", "--replicates",
                                    "40", "--points", "11", "--to", "100", "--plot", png});
  ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  const size_t header = r.out.find("method,freq,bars,edge_mtf,mtf,mc_p5,mc_p95,difference\n");
  // Must stop the test when the header is missing, because substr with npos would throw.
  ASSERT_NE(header, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("# compare: " + fixture("sfr_rows.txt") +
                       " read as sfr-rows, edge 1 (1 of 3), read in c/px"),
            std::string::npos);
  // Parsing starts at the header, past the # lines. The method column counts as column 0, so 1 is
  // the frequency, 3 the edge's MTF, 4 the bars' MTF and 7 the difference.
  const std::vector<std::vector<double>> rows = csv_numbers(r.out.substr(header));
  ASSERT_EQ(rows.size(), 11u);
  const core::imported_curves_read edge =
      core::read_imported_curves(file_text(fixture("sfr_rows.txt")), core::curve_layout::sfr_rows);
  for (const std::vector<double>& row : rows) {
    // The edge at f c/mm is its row at f x 0.005 c/px, between the values at i/64.
    const double px = row[1] * 0.005;
    // Finds the sample at or below the frequency, and t is the way to the next. For 10 c/mm, px is
    // 0.05 and px * 64 is 3.2, so the value is 0.8 of sample 3 plus 0.2 of sample 4.
    const size_t i = static_cast<size_t>(px * 64);
    const double t = px * 64 - static_cast<double>(i);
    // The test on i + 1 keeps the interpolation from reading past sample 63.
    const double expected = i + 1 < 64 ? edge.curves[0].value[i] * (1 - t) + edge.curves[0].value[i + 1] * t
                                       : edge.curves[0].value[i];
    EXPECT_NEAR(row[3], expected, 1e-12) << row[1];
    EXPECT_NEAR(row[4], core::mtf_value(model, row[1]), 0.01) << row[1];  // the fit finds the bars' MTF
    // Fixes the sign of the difference: the bars' MTF minus the edge's.
    EXPECT_NEAR(row[7], row[4] - row[3], 1e-15);
  }
  // An 8-bit RGB PNG: the depth and colour type of its header (IHDR, the first chunk).
  const std::string bytes = file_text(png);
  // The offsets follow the PNG layout: 8 bytes of signature, 4 of chunk length, the type at 12,
  // width and height from 16 to 23, depth at 24 and colour type at 25. The size is asserted first
  // because those bytes are indexed directly.
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(bytes[24], 8);
  EXPECT_EQ(bytes[25], 2);
  int width = 0, height = 0;
  std::vector<uint32_t> picture;
  ASSERT_TRUE(read_png_file(png, width, height, picture));
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 400);
  // A point near the corner, away from the curves, shows that the background was painted.
  EXPECT_EQ(pixel(picture, width, 5, 5), mtfcalc::kPlotBackground);
  // Each curve where its value puts it at 50 c/mm, the axis reaching the edge's last value (63/64 c/px).
  const mtfcalc::plot_ranges ranges{63.0 / 64.0 / 0.005, 0.0, 1.0};
  const double edge_at_50 = edge.curves[0].value[16];  // 50 c/mm = 0.25 c/px = 16/64
  // At 50 c/mm the curves are far enough apart that neither covers the other: exp(-2 pi^2 (sigma
  // f)^2) is about 0.64 for a sigma of 0.003 and 0.45 for 0.004. The exact colours can therefore
  // be expected at both points.
  EXPECT_EQ(pixel(picture, width, mtfcalc::plot_x(ranges, 50.0), mtfcalc::plot_y(ranges, edge_at_50)),
            mtfcalc::kEdgeColour);
  EXPECT_EQ(pixel(picture, width, mtfcalc::plot_x(ranges, 50.0), mtfcalc::plot_y(ranges, rows[5][4])),
            mtfcalc::kBarColour);
}
