#include "mtfcalc/command_table.h"

#include <cmath>

#include "core/coltman.h"
#include "core/number_text.h"
#include "mtfcalc/bar_commands.h"
#include "mtfcalc/curve_commands.h"
#include "mtfcalc/library_model_commands.h"
#include "mtfcalc/measured_commands.h"
#include "mtfcalc/option_values.h"
#include "mtfcalc/sweep_command.h"

namespace mtfcalc {

namespace {

// Beyond this a run would only exhaust memory; the screens use 150.
constexpr long kMaxPoints = 1000000;
// The sech power's curves are computed and written in blocks (curve_stream.h): their memory does
// not grow with the points, their time does (some 10 minutes of 25-term sums and text here).
constexpr long kMaxCurvePoints = 1000000000;
constexpr long kMostColumns = 1000;

[[nodiscard]] core::refusal check_b(const mtfcalc_options& o) {
  return core::exponent_refusal(o.b);
}

[[nodiscard]] core::refusal check_b_list(const mtfcalc_options& o) {
  for (double b : o.b_list)
    if (core::refusal why = core::exponent_refusal(b)) return why;
  return std::nullopt;
}

[[nodiscard]] core::refusal check_range(const mtfcalc_options& o) {
  // The step must stay finite, or the grid would hold infinities and NaN.
  if (!std::isfinite(o.to - o.from)) return "range from --from too wide";
  if (o.to < o.from) return core::number_text(o.to) + " is below --from " + core::number_text(o.from);
  return std::nullopt;
}

[[nodiscard]] core::refusal check_input(const mtfcalc_options& o) {
  if (o.input.empty()) return "missing (the measured data)";
  return std::nullopt;
}

[[nodiscard]] core::refusal check_max_frequency(const mtfcalc_options& o) {
  if (o.max_frequency) return core::cut_off_refusal(*o.max_frequency);
  return std::nullopt;
}

const option_row kA{"--a", "A", "model scale A in mm", "0.3", "", set_real<&mtfcalc_options::a>};
const option_row kB{"--b",  "B", "model exponent B, 0 or more", "2.0", "", set_real<&mtfcalc_options::b>,
                    check_b};
const option_row kFrom{"--from", "F", "lowest frequency in c/mm", "0", "", set_real<&mtfcalc_options::from>};
const option_row kTo20{"--to",     "T", "highest frequency in c/mm", "20", "", set_real<&mtfcalc_options::to>,
                       check_range};
const option_row kTo5{"--to",     "T", "highest frequency in c/mm", "5", "", set_real<&mtfcalc_options::to>,
                      check_range};
const option_row kPoints{"--points", "P", "number of samples, 1 to 1000000",
                         "150",      "",  set_count<&mtfcalc_options::points, 1, kMaxPoints>};
// A model of the library keeps its whole grid: at most kMaxPoints.
[[nodiscard]] core::refusal check_curve_points(const mtfcalc_options& o) {
  if (uses_library_model(o) && o.points > kMaxPoints)
    return std::to_string(o.points) + " with a --model of the library, at most " +
           std::to_string(kMaxPoints) + " (" + std::to_string(kMaxCurvePoints) +
           " with the sech power of --a and --b)";
  return std::nullopt;
}
const option_row kCurvePoints{
    "--points",
    "P",
    "number of samples, 1 to 1000000000; 1 to 1000000 with a --model of the library",
    "150",
    "",
    set_count<&mtfcalc_options::points, 1, kMaxCurvePoints>,
    check_curve_points};
const option_row kInput{"--input",
                        "FILE",
                        "measured data: frequency (c/mm) and response per line, CSV or blank-separated; "
                        "# comments and one header line allowed; - reads standard input",
                        nullptr,
                        "",
                        set_input,
                        check_input};
const option_row kColumn{"--column",
                         "N",
                         "column of the response, 2 or more",
                         "2",
                         "; 3 reads the output of square",
                         set_count<&mtfcalc_options::column, 2, kMostColumns>};
const option_row kNormalise{"--normalise", "", "divide the result by its value at frequency 0",
                            nullptr,       "", set_flag<&mtfcalc_options::normalise>};

const option_row kModel{
    "--model",
    "MODEL",
    "a model of the library in place of the sech power of --a and --b: FAMILY[:NAME=VALUE,...] "
    "with FAMILY sech (a, b), gaussian (sigma), diffraction (cutoff), pixel (width), exp (fc, n) "
    "or defocus (diameter), lengths in mm and frequencies in c/mm; FAMILY*FAMILY... their product",
    nullptr,
    ": the sech power of --a and --b",
    set_model};

const char* const kCutOffData =
    "the system's cut-off when the data stop below it: the response falls linearly from the last "
    "measured point to 0 at F";
const char* const kCutOffMtf =
    "the system's cut-off when the data stop below it: the MTF falls linearly from the last "
    "measured point to 0 at F";
const char* const kLastMeasured = ": the last measured frequency";

}  // namespace

const std::vector<command_row>& command_table() {
  static const std::vector<command_row> rows = {
      {"model",
       "the model MTF M(f) = sech(A f)^B; CSV freq,model",
       {kA, kB, kFrom, kTo20, kCurvePoints, kModel},
       false,
       run_model},
      {"square",
       "the model's square-wave (bar-target) response; CSV freq,model,square",
       {kA, kB, kFrom, kTo20, kCurvePoints, kModel},
       false,
       run_square},
      {"coltman",
       "the MTF rebuilt from the model's square-wave response by Coltman's series; CSV freq,model,coltman",
       {kA,
        kB,
        {"--terms", "N", "terms of the series, 0 to 25", "1", "", set_terms},
        kNormalise,
        {"--max-error", "", "print only the largest |coltman - model|", nullptr, "",
         set_flag<&mtfcalc_options::max_error_only>},
        kFrom,
        kTo5,
        kCurvePoints,
        kModel},
       false,
       run_coltman},
      {"table",
       "the 16 lines of the FREQ./MAG. table of the square-wave graph",
       {kA,
        kB,
        {"--csv", "", "the table's rows as CSV freq,square", nullptr, "", set_flag<&mtfcalc_options::csv>}},
       false,
       run_table},
      {"ctf2mtf",
       "measured square-wave response to MTF by Coltman's series; CSV freq,measured,mtf,terms_in_range. The "
       "response at k f is interpolated linearly between measured points and counts as 0 beyond the last one",
       {kInput,
        {"--terms", "N", "terms of the series, 0 to 25", "25", "", set_terms},
        {"--max-frequency", "F", kCutOffData, nullptr, kLastMeasured, set_max_frequency, check_max_frequency},
        kColumn,
        {"--normalise", "", "divide the MTF by the series' value at frequency 0, as the screens' YES",
         nullptr, "", set_flag<&mtfcalc_options::normalise>}},
       true,
       run_ctf2mtf},
      {"mtf2ctf",
       "measured MTF to the square-wave (bar-target) response by the 100-harmonic sum; CSV "
       "freq,measured,ctf. "
       "The MTF at k f is interpolated linearly between measured points and counts as 0 beyond the last one",
       {kInput,
        {"--max-frequency", "F", kCutOffMtf, nullptr, kLastMeasured, set_max_frequency, check_max_frequency},
        kColumn},
       true,
       run_mtf2ctf},
      {"fit",
       "least-squares fit of the model's A and B to measured data; CSV a,b,a_stderr,b_stderr,rms_residual,"
       "iterations. At most 1000000 points; progress goes to standard error when it runs longer than a "
       "second",
       {kInput,
        {"--kind", "ctf|mtf", "the data are a square-wave response (ctf) or an MTF (mtf)", "ctf", "",
         set_kind},
        kColumn,
        kModel},
       true,
       run_fit},
      {"sweep",
       "the maximum error of Coltman's series for every combination; CSV a,b,terms,max_error. LIST is "
       "V,V,... or START:STOP:STEP. Progress goes to standard error when it runs longer than a second. At "
       "most "
       "1000000 rows, 1000000000 series sums (points x (A, B) pairs x the largest term count) and 1 GB of "
       "memory",
       {{"--a", "LIST", "values of A", "0.3", "", set_list<&mtfcalc_options::a_list>},
        {"--b", "LIST", "values of B, each 0 or more", "2.0", "", set_list<&mtfcalc_options::b_list>,
         check_b_list},
        {"--terms", "LIST", "term counts, 0 to 25", "1:25:1", "", set_terms_list},
        {"--normalise", "", "normalise each reconstruction to 1 at frequency 0", nullptr, "",
         set_flag<&mtfcalc_options::normalise>},
        kFrom,
        kTo5,
        kPoints},
       false,
       run_sweep,
       sweep_size_refusal},
      {"bars-response",
       "the N-bar forward model: the profile of a group of N dark bars through the model, measured as an "
       "image's group is (peak to valley with the envelope taken out, the fundamental's amplitude), beside "
       "the square-wave response; CSV freq,model,square,peak_to_valley_N,fundamental_N,...",
       {{"--bars", "LIST", "bar counts, each 3 to 1000", "3,5,7", "", set_bars_list},
        kA,
        kB,
        kModel,
        {"--from", "F", "lowest frequency in c/mm, above 0", "1", "", set_real<&mtfcalc_options::from>},
        kTo20,
        {"--points", "P", "number of samples, 1 to 10000", "20", "",
         set_count<&mtfcalc_options::points, 1, 10000>}},
       false,
       run_bars_response},
      {"bar-mtf",
       "measured bar contrasts to an MTF with seeded Monte-Carlo bands: coltman (Coltman's series on the "
       "contrasts), fundamental (each group's fundamental corrected for its bar count by the forward model) "
       "or fit (the model fitted through the forward model, with its covariance band); CSV with the method "
       "in each row, # lines saying what each column holds",
       {{"--input", "FILE",
         "measured contrasts: a CSV whose header names the columns frequency (c/mm), bars, contrast and "
         "uncertainty (one standard deviation); # comments allowed; - reads standard input",
         nullptr, "", set_input, check_input},
        {"--method", "coltman|fundamental|fit", "the way from contrasts to the MTF", "fit", "", set_method},
        {"--estimate", "peak-to-valley|fundamental", "what the contrasts are", "peak-to-valley", "",
         set_estimate},
        kModel,
        {"--replicates", "R", "Monte-Carlo replicates, 1 to 100000", "1000", "",
         set_count<&mtfcalc_options::replicates, 1, core::kMostReplicates>},
        {"--seed", "S", "the replicates' seed, 0 to 2147483647", "1", "",
         set_count<&mtfcalc_options::seed, 0, 2147483647>},
        {"--from", "F", "fit: lowest frequency of its curve in c/mm", "0", "",
         set_real<&mtfcalc_options::from>},
        {"--to", "T", "fit: highest frequency of its curve in c/mm", nullptr,
         ": the highest measured frequency", set_highest},
        {"--points", "P", "fit: samples of its curve, 1 to 10000", "41", "",
         set_count<&mtfcalc_options::points, 1, 10000>}},
       true,
       run_bar_mtf},
  };
  return rows;
}

const command_row* find_command(std::string_view name) {
  for (const command_row& row : command_table())
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace mtfcalc
