/*
 * Declares the commands of mtfcalc as data: each row joins a name, its usage words, its options
 * with defaults, and the function that runs it. An option's setter turns text into a field of
 * mtfcalc_options. Its check, if it has one, looks at the filled options after all arguments are
 * read, so it may compare several fields whatever order they were typed in. Options that mean the
 * same in several commands are constants copied into each row, while those whose words, default or
 * limits differ are written inside the row. Callers reach the rows through command_table or
 * find_command, and both hand out storage that lasts for the whole run.
 */
#include "mtfcalc/command_table.h"

#include <cmath>

#include "core/coltman.h"
#include "core/number_text.h"
#include "mtfcalc/bar_commands.h"
#include "mtfcalc/bars_command.h"
#include "mtfcalc/curve_commands.h"
#include "mtfcalc/library_model_commands.h"
#include "mtfcalc/measured_commands.h"
#include "mtfcalc/model_sweep.h"
#include "mtfcalc/option_values.h"
#include "mtfcalc/sweep_command.h"
#include "mtfcalc/target_command.h"

namespace mtfcalc {

namespace {

// Beyond this a run would only exhaust memory; the screens use 150.
constexpr long kMaxPoints = 1000000;
// The sech power's curves are computed and written in blocks (curve_stream.h): their memory does
// not grow with the points, their time does (some 10 minutes of 25-term sums and text here).
constexpr long kMaxCurvePoints = 1000000000;
// The upper limit of --column. It is passed to set_count as a template argument beside the lower
// limit 2, so the setter itself refuses anything outside.
constexpr long kMostColumns = 1000;

// The rule for B itself lives in core::exponent_refusal. Both this check and the one for sweep's
// list call it, so a single exponent and a list of them accept the same values.
[[nodiscard]] core::refusal check_b(const mtfcalc_options& o) {
  return core::exponent_refusal(o.b);
}

// Tests the values in the order given and reports the first one refused, so one bad exponent stops
// the whole sweep before any row is computed. An empty list passes.
[[nodiscard]] core::refusal check_b_list(const mtfcalc_options& o) {
  for (double b : o.b_list)
    if (core::refusal why = core::exponent_refusal(b)) return why;
  // An empty refusal means the options are accepted; the other checks here use the same
  // convention.
  return std::nullopt;
}

// Sits on the --to rows because it needs both ends. The width is tested first: --from -1e308 with
// --to 1e308 overflows to infinity and is refused, and a NaN at either end makes the difference
// NaN and is refused too, so the comparison below sees only finite numbers. Equal ends pass, which
// gives a range of a single frequency.
[[nodiscard]] core::refusal check_range(const mtfcalc_options& o) {
  // The step must stay finite, or the grid would hold infinities and NaN.
  if (!std::isfinite(o.to - o.from)) return "range from --from too wide";
  // The text starts with the value and leaves out the option's name, as option_setter's rule for
  // refusals asks: --from 5 --to 3 is refused in the form "3 is below --from 5".
  if (o.to < o.from) return core::number_text(o.to) + " is below --from " + core::number_text(o.from);
  return std::nullopt;
}

// Catches both a missing --input and one given as an empty text, since either leaves the field
// empty. Reading from standard input passes, because its name is "-".
[[nodiscard]] core::refusal check_input(const mtfcalc_options& o) {
  if (o.input.empty()) return "missing (the measured data)";
  return std::nullopt;
}

// The option has no default, so the field is often unset. That passes, and the value is
// dereferenced only after the test.
[[nodiscard]] core::refusal check_max_frequency(const mtfcalc_options& o) {
  if (o.max_frequency) return core::cut_off_refusal(*o.max_frequency);
  return std::nullopt;
}

// The fields go by position: name, value name, description, default, note, setter and then the
// optional check. The setter is a template over a pointer to the member it fills, so each use is a
// plain function that fits option_setter and the target field is fixed here. Changing this
// constant changes each command that lists it.
const option_row kA{"--a", "A", "model scale A in mm", "0.3", "", set_real<&mtfcalc_options::a>};
// The default is text like a typed value, not a number. The check is needed because set_real is
// given only the field to fill, not the limits of B.
const option_row kB{"--b",  "B", "model exponent B, 0 or more", "2.0", "", set_real<&mtfcalc_options::b>,
                    check_b};
// Has no check of its own: the comparison of the two ends hangs on --to. A command that takes this
// row therefore needs a --to row with a range check beside it, as those below have.
const option_row kFrom{"--from", "F", "lowest frequency in c/mm", "0", "", set_real<&mtfcalc_options::from>};
// Goes with model, square and bars-response. It differs from kTo5 only in the default, so a
// command lists one of the two and not both, as they carry the same name.
const option_row kTo20{"--to",     "T", "highest frequency in c/mm", "20", "", set_real<&mtfcalc_options::to>,
                       check_range};
// The shorter default range, for coltman and sweep, which both work with Coltman's series.
const option_row kTo5{"--to",     "T", "highest frequency in c/mm", "5", "", set_real<&mtfcalc_options::to>,
                      check_range};
// The limit appears twice, as words in the description and as kMaxPoints in the setter, and the
// two have to be changed together. Here only sweep takes this row; the curve commands use
// kCurvePoints, and bars-response and bar-mtf have rows with a limit of 10000.
const option_row kPoints{"--points", "P", "number of samples, 1 to 1000000",
                         "150",      "",  set_count<&mtfcalc_options::points, 1, kMaxPoints>};
// bar-mtf's fit grid runs upwards from --from to --to.
[[nodiscard]] core::refusal check_fit_grid(const mtfcalc_options& o) {
  // Without --to the field is unset and there is nothing to compare, since the grid then ends at
  // the highest measured frequency. Equal ends pass.
  if (o.highest && *o.highest < o.from)
    return core::number_text(*o.highest) + " is below --from " + core::number_text(o.from);
  return std::nullopt;
}

// A model of the library, and any unit but c/mm, keep the whole grid: at most kMaxPoints.
[[nodiscard]] core::refusal check_curve_points(const mtfcalc_options& o) {
  // The setter has already held the count to kMaxCurvePoints, so this adds only the lower limit
  // for the cases that need it. For example, --points 2000000 passes with the sech power in c/mm
  // and is refused with --units nyquist. Because checks run after all arguments are read, it makes
  // no difference whether --points comes before or after --units or --model.
  if ((uses_library_model(o) || uses_other_units(o)) && o.points > kMaxPoints)
    return std::to_string(o.points) + " with a --model of the library or --units, at most " +
           std::to_string(kMaxPoints) + " (" + std::to_string(kMaxCurvePoints) +
           " with the sech power of --a and --b in c/mm)";
  return std::nullopt;
}
// The limit has two stages: the setter enforces the larger one, which holds for any use, and
// check_curve_points the smaller one, which depends on other options. Both numbers are also
// written in the description and must follow the constants.
const option_row kCurvePoints{
    "--points",
    "P",
    "number of samples, 1 to 1000000000; 1 to 1000000 with a --model of the library or --units",
    "150",
    "",
    set_count<&mtfcalc_options::points, 1, kMaxCurvePoints>,
    check_curve_points};
// Neither a default nor a note is given, which by the rule of option_row marks a value option as
// required. Adding a note here would turn it into an optional one in the usage.
const option_row kInput{"--input",
                        "FILE",
                        "measured data: frequency (c/mm) and response per line, CSV or blank-separated; "
                        "# comments and one header line allowed; - reads standard input",
                        nullptr,
                        "",
                        set_file_name<&mtfcalc_options::input>,
                        check_input};
// The note begins with a semicolon because it is printed after the default. Its advice follows
// from square's output: the columns are freq,model,square, so the response to read back is the
// third.
const option_row kColumn{"--column",
                         "N",
                         "column of the response, 2 or more",
                         "2",
                         "; 3 reads the output of square",
                         set_count<&mtfcalc_options::column, 2, kMostColumns>};
// The empty value name makes this a flag, so it is off unless given and needs no default. Only
// coltman takes this row; ctf2mtf and sweep fill the same field from rows of their own, because
// what they divide by is worded differently.
const option_row kNormalise{"--normalise", "", "divide the result by its value at frequency 0",
                            nullptr,       "", set_flag<&mtfcalc_options::normalise>};

// There is no default text, but the note says what applies instead, and that keeps the option
// optional. The target command has its own --model row, since it does start from a default model.
const option_row kModel{
    "--model",
    "MODEL",
    "a model of the library in place of the sech power of --a and --b: FAMILY[:NAME=VALUE,...] "
    "with FAMILY sech (a, b), gaussian (sigma), diffraction (cutoff), pixel (width), exp (fc, n) "
    "or defocus (diameter), lengths in mm and frequencies in c/mm; FAMILY*FAMILY... their product",
    nullptr,
    ": the sech power of --a and --b",
    set_model};

// The check compares the unit with the other options, so it has to wait until they are read.
// mtf2ctf does not use this row: its unit may come from the file, so its own row has no default
// and no such check.
const option_row kUnits{
    "--units",
    "c/mm|c/px|nyquist|lw/ph",
    "the unit of the frequencies read and printed, --from and --to too (c/px: cycles per "
    "pixel, nyquist: the fraction of 0.5 c/px, lw/ph: line widths per picture height); any "
    "but c/mm needs --pitch, lw/ph --height too",
    "c/mm",
    "",
    set_units,
    check_units_to_model};
// Optional by its note. The bars and target commands fill the pitch through the same setter but
// word it as object-side millimetres a pixel, and for them it does not depend on --units.
const option_row kPitch{"--pitch", "MM", "the pixel pitch in mm, for --units", nullptr, ": none", set_pitch};
// Belongs beside kUnits and kPitch: a command that offers lw/ph needs all three, as line widths
// per picture height cannot be worked out from the pitch alone.
const option_row kHeight{"--height", "PX",     "the picture height in pixels, for --units lw/ph",
                         nullptr,    ": none", set_height};
// Describes the MTF file itself, so mtf2ctf applies it to --input, whereas bar-mtf applies it to
// the file of --compare. Its measured contrasts have a layout of their own.
const option_row kFormat{"--format",
                         "auto|plain|sfr-rows|sfr-sheet|mtf-csv",
                         "the layout of the MTF file: plain (frequency and response columns), sfr-rows (a "
                         "slanted-edge program's rows of 64 or 128 SFR values at i/64 c/px), sfr-sheet (a "
                         "header block, then Frequency and a column for each channel), mtf-csv (an "
                         "instrument's CSV with a cy/mm column and MTF columns); auto tells them apart",
                         "auto",
                         "",
                         set_layout};
// Counts from 1, so 0 is refused by the setter. The upper limit only bounds the number typed;
// whether the file holds that many edges or channels cannot be known before it is read.
const option_row kCurve{"--curve", "N", "the edge (sfr-rows) or channel (sfr-sheet, mtf-csv) to read, from 1",
                        "1",       "",  set_count<&mtfcalc_options::curve, 1, 1000000>};

// One-sided on purpose: --compare alone is complete, as it prints its CSV, but --plot alone has no
// second curve to draw. The text is worded to follow the option's name.
[[nodiscard]] core::refusal check_plot(const mtfcalc_options& o) {
  if (!o.plot.empty() && o.compare.empty()) return "draws the comparison: give --compare FILE too";
  return std::nullopt;
}

// Used by ctf2mtf. option_row keeps bare pointers and copies no text, so the strings it points to
// must live as long as the table; literals do.
const char* const kCutOffData =
    "the system's cut-off when the data stop below it: the response falls linearly from the last "
    "measured point to 0 at F";
// The same rule for mtf2ctf, worded for an MTF in place of a square-wave response. A change of the
// rule has to be made in both texts.
const char* const kCutOffMtf =
    "the system's cut-off when the data stop below it: the MTF falls linearly from the last "
    "measured point to 0 at F";
// Shared by both --max-frequency rows. With no default beside it, this note is what makes the
// option optional, and it names the value that applies when the field stays unset.
const char* const kLastMeasured = ": the last measured frequency";

}  // namespace

// The table is built on the first call and kept until the program ends, so references and pointers
// to its rows stay valid. The language guarantees that this first construction happens once, even
// when several threads call at the same time.
const std::vector<command_row>& command_table() {
  // The order within a row is name, summary, options, reads_input, run function, then optionally a
  // check of the whole command, the operand and its description. The two commands with an operand,
  // bars and target, set reads_input to false, because a bare argument can have only one meaning.
  // A later field can be set only when those before it are filled: target's --group passes nullptr
  // for its check in order to reach the repeatable flag.
  static const std::vector<command_row> rows = {
      {"model",
       "the model MTF M(f) = sech(A f)^B; CSV freq,model",
       {kA, kB, kFrom, kTo20, kCurvePoints, kModel, kUnits, kPitch, kHeight},
       false,
       run_model},
      {"square",
       "the model's square-wave (bar-target) response; CSV freq,model,square",
       {kA, kB, kFrom, kTo20, kCurvePoints, kModel, kUnits, kPitch, kHeight},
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
        {"--max-frequency", "F", kCutOffData, nullptr, kLastMeasured,
         set_real<&mtfcalc_options::max_frequency>, check_max_frequency},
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
        {"--max-frequency", "F", kCutOffMtf, nullptr, kLastMeasured,
         set_real<&mtfcalc_options::max_frequency>, check_max_frequency},
        kColumn,
        kFormat,
        kCurve,
        {"--units", "c/mm|c/px|nyquist|lw/ph",
         "the unit of the frequencies printed, and of a plain file's; another tool's file is converted from "
         "its own (c/px for sfr-rows and a sheet without cy/mm, c/mm for mtf-csv), which needs --pitch "
         "between c/mm and the others",
         nullptr, ": the file's own (c/mm for a plain file)", set_units},
        kPitch,
        kHeight},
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
        kPoints,
        {"--model", "MODEL",
         "a model of the library (as for model) in place of the sech power of the A and B lists; each "
         "value may be START:STOP:STEP, and every combination of the values is a row; CSV of the "
         "model's parameter names, terms, max_error",
         nullptr, ": the sech power of the --a and --b lists", set_sweep_models}},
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
         nullptr, "", set_file_name<&mtfcalc_options::input>, check_input},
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
         ": the highest measured frequency",
         set_checked_real<&mtfcalc_options::highest, core::positive_value_refusal>, check_fit_grid},
        {"--points", "P", "fit: samples of its curve, 1 to 10000", "41", "",
         set_count<&mtfcalc_options::points, 1, 10000>},
        kUnits,
        kPitch,
        kHeight,
        {"--compare", "FILE",
         "an edge-method MTF (any --format) set beside the result: a CSV of method, freq, bars, edge_mtf, "
         "mtf, "
         "mc_p5, mc_p95 and difference on the result's frequencies, the edge MTF interpolated linearly "
         "(empty beyond its range)",
         nullptr, ": none", set_file_name<&mtfcalc_options::compare>},
        kFormat,
        kCurve,
        {"--plot", "OUT.png", "with --compare: the two curves and the band drawn as a PNG picture", nullptr,
         ": none", set_file_name<&mtfcalc_options::plot>, check_plot}},
       true,
       run_bar_mtf},
      {"bars",
       "the bar groups in a picture of a bar target, found at any angle (or measured in given rectangles), "
       "each "
       "with its peak-to-valley contrast and fundamental and their uncertainties; CSV sorted by frequency, "
       "with "
       "frequency, contrast (peak to valley) and uncertainty first, which ctf2mtf --input - and bar-mtf "
       "--input - "
       "read as they stand, # lines saying what the image, units and columns are",
       {{"--pitch", "MM",
         "object-side millimetres a pixel (the sensor's pitch over the magnification, or DICOM's spacing): "
         "frequencies in c/mm",
         nullptr, ": the file's pitch if it records one, else frequencies in cycles per pixel", set_pitch},
        {"--gamma", "G|srgb", "the values are linear^(1/G) or sRGB: made linear by value^G or the sRGB curve",
         nullptr, ": 8-bit data sRGB, 16-bit, float and DICOM data linear", set_linearising_gamma},
        {"--oecf", "FILE",
         "the camera's measured conversion, a CSV of encoded value and linear value, interpolated "
         "monotonically",
         nullptr, ": as --gamma", set_oecf},
        {"--black-level", "V", "a dark offset subtracted from the linear values", nullptr, ": none",
         set_black_level},
        {"--channel", "r|g|b|luminance",
         "what a colour image's value is: one channel or the Rec. 709 luminance", "luminance", "",
         set_channel},
        {"--chart", "usaf1951", "name each group by its USAF 1951 group and element (a column element, G:E)",
         nullptr, ": none", set_chart},
        {"--element", "N=G:E",
         "group N of the output is element E of USAF 1951 group G: the pitch follows from it (with --chart "
         "usaf1951)",
         nullptr, ": none", set_element},
        {"--regions", "FILE",
         "measure exactly these rectangles instead of finding the groups: a CSV with the columns x, y, width "
         "(across the bars), height, angle and optionally frequency and bars, or a JSON array of objects "
         "with "
         "those members",
         nullptr, ": the groups are found", set_file_name<&mtfcalc_options::regions>},
        {"--object-modulation", "M",
         "the chart's bars modulate by M, above 0 to 1: the levels follow from it", nullptr,
         ": the chart's bright and dark areas in the image",
         set_checked_real<&mtfcalc_options::object_modulation, core::object_modulation_refusal>},
        {"--json", "",
         "a JSON report instead of the CSV: the image's metadata, the linearisation, the units "
         "and every group, measured or not",
         nullptr, "", set_flag<&mtfcalc_options::json>},
        {"--overlay", "OUT.png",
         "draw the image with each group's outline, axis and number, for a check by eye", nullptr, ": none",
         set_overlay}},
       false,
       run_bars,
       bars_options_refusal,
       "IMAGE",
       "the picture: PNG, TIFF, PGM/PPM or DICOM"},
      {"target",
       "a bar target of known MTF, written as PNG, TIFF, PGM or DICOM by OUT's name: the groups rendered "
       "anti-aliased and blurred by the model's MTF taken as isotropic, Gaussian noise added; CSV of where "
       "each "
       "group was drawn and what the model predicts bars measures for it",
       {{"--group", "F:N:ANGLE",
         "a group of N bars (3 to 1000) of frequency F (c/mm with --pitch, else cycles per pixel, below the "
         "Nyquist frequency), ANGLE degrees across the bars from +x towards +y (y down)",
         nullptr, "", set_group, nullptr, true},
        {"--pitch", "MM", "object-side millimetres a pixel, recorded in the file", nullptr,
         ": none; frequencies in cycles per pixel and the model's lengths in pixels", set_pitch},
        {"--model", "MODEL", "the system's MTF, a model of the library as for model --model",
         "sech:a=0.3,b=2", "", set_model},
        {"--size", "WxH", "the image's width and height in pixels, 16 to 65536 each", "1024x768", "",
         set_size},
        {"--gamma", "G", "stored value = linear^(1/G)", "1", "",
         set_checked_real<&mtfcalc_options::encoding_gamma, core::gamma_refusal>},
        {"--noise", "SIGMA",
         "standard deviation of the Gaussian noise, in linear units (the levels are 0.8 and 0.2)", "0", "",
         set_noise},
        {"--seed", "S", "the noise's seed, 0 to 2147483647", "1", "",
         set_count<&mtfcalc_options::seed, 0, 2147483647>},
        {"--bits", "8|16|32", "bits a sample; 32 is a float TIFF", "16", "", set_bits},
        {"--bar-length", "L", "the bars' length in bar widths, 1 to 1000 (a USAF 1951 bar is 5)", "5", "",
         set_bar_length}},
       false,
       run_target,
       target_options_refusal,
       "OUT",
       "the file written: .png, .tif, .tiff, .pgm or .dcm"},
  };
  // Returned by reference, not copied: find_command hands out addresses inside this vector.
  return rows;
}

// Compares whole names, so "bars" finds its own row and not bars-response, and an abbreviation
// finds nothing. A linear search is enough for a table of a dozen rows.
const command_row* find_command(std::string_view name) {
  // The loop variable must stay a reference. The address returned is that of the row in the static
  // table; with a copy it would dangle as soon as the function returned.
  for (const command_row& row : command_table())
    if (name == row.name) return &row;
  // An unknown name is an ordinary outcome here, so the caller must test the pointer before using
  // it.
  return nullptr;
}

}  // namespace mtfcalc
