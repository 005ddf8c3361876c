// mtfcalc's bar commands (bars-response, bar-mtf) and --model on the curve commands and fit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/bar_response.h"
#include "core/mtf_models.h"
#include "mtfcalc/model_contrasts.h"
#include "mtfcalc/mtfcalc_run.h"

namespace {

// The default model's 3- and 5-bar peak-to-valley contrasts as the image step writes them.
std::string default_model_contrasts() {
  // The leading # line puts a comment ahead of the contrasts, so the bar-mtf runs on this text
  // also show that such a line is skipped.
  return "# made by the forward model\n" +
         model_contrasts(core::sech_power_model(0.3, 2.0), {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0}, "0.003");
}

}  // namespace

// Runs a command once with its own options and once with the same curve named through --model,
// then compares the complete texts. Comparing text rather than parsed numbers means that a changed
// digit, header or extra comment line fails too.
TEST(MtfcalcModelOption, TheSechPowerAsAModelGivesEachCommandsOwnBytes) {
  // The fit rows need measured data, so the table command's CSV serves as it. It is written before
  // the loop because both command lines of that row must read the same path.
  const std::string measured = temp_file("model_option_square.csv", run_mtfcalc({"table", "--csv"}).out);
  struct row {
    std::vector<std::string> plain, with_model;
  };
  // The rows also cover how a model is spelled: SECH shows that case does not matter, a bare name
  // takes both default parameters, and sech:b=2 leaves only a to its default. The fit row shows
  // that a=1,b=1 leads to the same output as a fit given no model.
  for (const row& c : {
           row{{"model", "--a", "0.2", "--b", "1.5"}, {"model", "--model", "sech:a=0.2,b=1.5"}},
           row{{"square", "--points", "40"}, {"square", "--points", "40", "--model", "SECH"}},
           row{{"coltman", "--terms", "3", "--normalise"},
               {"coltman", "--terms", "3", "--normalise", "--model", "sech"}},
           row{{"coltman", "--max-error"}, {"coltman", "--max-error", "--model", "sech:b=2"}},
           row{{"fit", "--input", measured}, {"fit", "--input", measured, "--model", "sech:a=1,b=1"}},
       }) {
    const MtfcalcRun plain = run_mtfcalc(c.plain), with_model = run_mtfcalc(c.with_model);
    // Stops here if the plain run failed, since two runs failing alike would have equal texts and
    // pass the comparisons below.
    ASSERT_EQ(plain.status, kMtfcalcDone) << plain.err;
    EXPECT_EQ(with_model.out, plain.out) << c.with_model[0];
    EXPECT_EQ(with_model.err, plain.err);
  }
}

TEST(MtfcalcModelOption, ALibraryModelIsComputedFittedAndSaysWhereItChangesSign) {
  // The range must reach past the sign change near 12.2 c/mm, hence --to 20. The notice comes
  // before the CSV header, which is why the header is looked for at index 1.
  const MtfcalcRun model =
      run_mtfcalc({"model", "--model", "defocus:diameter=0.1", "--to", "20", "--points", "3"});
  ASSERT_EQ(model.status, kMtfcalcDone);
  // The frequency agrees with the first zero of a uniform disc's transform: 3.8317, the first zero
  // of J1, divided by pi x 0.1 gives 12.1967.
  EXPECT_EQ(lines_of(model.out)[0],
            "# the MTF changes sign at 12.196698912665045 c/mm: beyond it bar contrasts read reversed and "
            "Coltman's series does not hold");
  EXPECT_EQ(lines_of(model.out)[1], "freq,model");
  const core::mtf_cascade gaussian = core::read_mtf_cascade("gaussian:sigma=0.04").model;
  const std::vector<std::vector<double>> square = csv_numbers(
      run_mtfcalc({"square", "--model", "gaussian:sigma=0.04", "--to", "10", "--points", "11"}).out);
  ASSERT_EQ(square.size(), 11u);
  // Eleven points from 0 to 10 are 1 c/mm apart, so row 5 is 5 c/mm, and column 2 is the
  // square-wave response. Exact equality holds because the printed text reads back as the same
  // double.
  EXPECT_EQ(square[5][2], core::square_wave_of(gaussian, 5.0));
  // The Gaussian's sigma back from its own square-wave response.
  std::string data;
  // Only the frequency and the square-wave column are kept. With the model's own column in the
  // file, the fit could be reading the MTF directly instead of undoing the square wave.
  for (const std::vector<double>& r : square) data += number(r[0]) + "," + number(r[2]) + "\n";
  // The model is named without a sigma, so the 0.04 that made the data is not handed to the fit.
  const MtfcalcRun fit =
      run_mtfcalc({"fit", "--input", temp_file("gaussian_square.csv", data), "--model", "gaussian"});
  ASSERT_EQ(fit.status, kMtfcalcDone) << fit.err;
  EXPECT_EQ(lines_of(fit.out)[0], "gaussian.sigma,gaussian.sigma_stderr,rms_residual,iterations");
  EXPECT_NEAR(csv_numbers(fit.out)[0][0], 0.04, 1e-9);
  const MtfcalcRun bad = run_mtfcalc({"model", "--model", "lens"});
  EXPECT_EQ(bad.status, kMtfcalcBadArguments);
  EXPECT_EQ(bad.err,
            "mtfcalc: --model: no model 'lens' (sech, gaussian, diffraction, pixel, exp, defocus)\n");
}

TEST(MtfcalcBars, BarsResponsePrintsTheForwardModelBesideTheSquareWave) {
  // Two points from 8 to 12 put 12 c/mm, the frequency checked below, in row 1. A bar count adds
  // two columns, so --bars 3,7 fills columns 3 to 6 after freq, model and square.
  const MtfcalcRun r =
      run_mtfcalc({"bars-response", "--bars", "3,7", "--from", "8", "--to", "12", "--points", "2"});
  ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
  EXPECT_EQ(lines_of(r.out)[0],
            "freq,model,square,peak_to_valley_3,fundamental_3,peak_to_valley_7,fundamental_7");
  const std::vector<std::vector<double>> rows = csv_numbers(r.out);
  const core::bar_group_response three = core::bar_response(core::sech_power_model(0.3, 2.0), 12.0, 3);
  EXPECT_EQ(rows[1][3], three.estimates.peak_to_valley.value);
  EXPECT_LT(rows[1][3], rows[1][5]);  // at 12 c/mm the 3-bar group reads below the 7-bar one
  EXPECT_LT(rows[1][5], rows[1][2]);  // and both below the square-wave response
  // The model, square and coltman curves start at 0 by default, but here a start of 0 is refused.
  EXPECT_EQ(run_mtfcalc({"bars-response", "--from", "0"}).err, "mtfcalc: --from: 0 is not above 0\n");
}

// One contrast file goes through the three methods: fit and coltman give labelled rows, while
// fundamental is refused because the file's contrasts are peak-to-valley ones.
TEST(MtfcalcBars, BarMtfLabelsEveryRowWithItsMethodAndSaysWhatEachBandIs) {
  const std::string path = temp_file("bar_contrasts.csv", default_model_contrasts());
  const MtfcalcRun fit = run_mtfcalc({"bar-mtf", "--input", path, "--replicates", "50", "--points", "5"});
  ASSERT_EQ(fit.status, kMtfcalcDone) << fit.err;
  const std::vector<std::string> lines = lines_of(fit.out);
  EXPECT_EQ(lines[0], "# bar-mtf: method fit, contrasts read as peak-to-valley, model sech:a=0.3,b=2");
  EXPECT_EQ(lines[4], "method,freq,mtf,mc_p5,mc_p50,mc_p95,cov_p5,cov_p95");
  // Four lines before the column header, the header itself at index 4, and five rows for --points
  // 5 make ten.
  EXPECT_EQ(lines.size(), 10u);
  for (size_t k = 5; k < lines.size(); ++k) EXPECT_EQ(lines[k].substr(0, 4), "fit,");
  const MtfcalcRun coltman =
      run_mtfcalc({"bar-mtf", "--input", path, "--method", "coltman", "--replicates", "50"});
  ASSERT_EQ(coltman.status, kMtfcalcDone);
  // The newline at the start of the searched text ties the header to the beginning of a line, and
  // the text runs on into the first data row, so header and rows must be adjacent.
  EXPECT_NE(
      coltman.out.find("\nmethod,freq,bars,measured,mtf,mc_p5,mc_p50,mc_p95,terms_in_range\ncoltman,1,0,"),
      std::string::npos);
  // The same seed, the same bytes.
  EXPECT_EQ(run_mtfcalc({"bar-mtf", "--input", path, "--method", "coltman", "--replicates", "50"}).out,
            coltman.out);
  const MtfcalcRun fundamental = run_mtfcalc({"bar-mtf", "--input", path, "--method", "fundamental"});
  // The arguments are well formed and the other two methods accept the file, so this status
  // differs from the one for bad arguments.
  EXPECT_EQ(fundamental.status, kMtfcalcCannotFit);
  EXPECT_EQ(fundamental.err,
            "mtfcalc: bar-mtf: " + path +
                ": the fundamental method needs the fundamentals' amplitudes as contrasts\n");
}

TEST(MtfcalcBars, BarMtfRefusesABadContrastFileAtItsLineAndColumn) {
  struct row {
    const char* text;
    const char* why;
  };
  for (const row& c : {
           row{"freq,bars,contrast,uncertainty\n1,3,0.5,0.01\n",
               ":1:1: no column 'frequency' in the header (frequency,bars,contrast,uncertainty)"},
           row{"frequency,bars,contrast,uncertainty\n1,2,0.5,0.01\n",
               ":2:3: bar count 2 is not a whole number of 3 to 1000"},
           row{"frequency,bars,contrast,uncertainty\n1,3,0.5,0\n", ":2:9: uncertainty 0 is not above 0"},
           row{"frequency,bars,contrast,uncertainty\n1,3,x,0.1\n", ":2:5: contrast 'x' is not a number"},
           row{"frequency,bars,contrast,uncertainty\n1,3,0.5\n", ":2:1: 3 cells where the header has 4"},
           row{"# nothing\nfrequency,bars,contrast,uncertainty\n", ":3:1: no bar group in the file"},
       }) {
    // The path goes into the expected message as well, so it is kept rather than written inline.
    const std::string path = temp_file("bad_contrasts.csv", c.text);
    const MtfcalcRun r = run_mtfcalc({"bar-mtf", "--input", path});
    EXPECT_EQ(r.status, kMtfcalcBadArguments);
    EXPECT_EQ(r.err, "mtfcalc: " + path + c.why + "\n");
  }
}
