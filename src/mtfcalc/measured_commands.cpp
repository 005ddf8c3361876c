/*
 * Three commands turn measured frequency and response pairs into CSV or a fitted model. Each loads
 * its points first and returns kBadArguments, with nothing yet written to out, when the input or
 * the cut-off is refused. ctf2mtf and fit share one reader for the measurement file, while mtf2ctf
 * takes its curve from read_edge_curve. Results go to out; refusals and the progress of a fit go
 * to err, so the CSV can be piped.
 */
#include "mtfcalc/measured_commands.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/input_rules.h"
#include "core/measured_conversion.h"
#include "core/measured_square_wave.h"
#include "core/measurement_file.h"
#include "core/model_fit.h"
#include "core/number_text.h"
#include "mtfcalc/edge_curve_input.h"
#include "mtfcalc/library_model_commands.h"
#include "mtfcalc/mtfcalc_command.h"
#include "mtfcalc/mtfcalc_progress.h"
#include "text/message_text.h"

namespace mtfcalc {

namespace {

// --input as messages name it.
std::string input_name(const mtfcalc_options& o) {
  return o.input == core::kStandardInputName ? "standard input" : text::shown_name(o.input);
}

// The measured points of --input, or unset after a refusal on err naming file, line and column.
[[nodiscard]] std::optional<std::vector<core::measured_point>> measured_points(const mtfcalc_options& o,
                                                                               std::ostream& err) {
  const core::measurement_file_text file = core::read_measurement_file(o.input);
  if (!file.text) {
    refused(err, input_name(o) + ": " + file.why);
    return std::nullopt;
  }
  core::measurement_read read = core::read_measurements(*file.text, o.column);
  if (read.error) {
    refused(err, input_name(o) + ":" + std::to_string(read.error->line) + ":" +
                     std::to_string(read.error->column) + ": " + read.error->message);
    return std::nullopt;
  }
  return std::move(read.points);
}

// The points of --input that --max-frequency does not fall short of, or unset after a refusal.
[[nodiscard]] std::optional<std::vector<core::measured_point>> points_within_cut_off(const mtfcalc_options& o,
                                                                                     std::ostream& err) {
  // The last point stands for the highest frequency of the data, so this relies on the reader
  // giving at least one point, in ascending order. Without --max-frequency the points pass
  // unchecked.
  std::optional<std::vector<core::measured_point>> points = measured_points(o, err);
  if (points && o.max_frequency)
    if (core::refusal why = core::cut_off_below_data_refusal(*o.max_frequency, points->back().freq)) {
      refused(err, "--max-frequency: " + *why);
      return std::nullopt;
    }
  return points;
}

// What --normalise divides by: the result at frequency 0, the first row when the data start there;
// otherwise the series' value at 0 with S(0) = 1 (a contrast ratio is 1 at zero frequency), the
// screens' divisor.
[[nodiscard]] double series_at_zero(const std::vector<core::measured_conversion_row>& rows,
                                    const std::array<double, core::kColtmanTableSize>& multipliers,
                                    int32_t n) {
  // Data that start at 0 carry their own zero value, so the division makes the first printed mtf
  // exactly 1 unless it is 0. rows must not be empty.
  if (rows.front().freq == 0.0) return rows.front().mtf;
  double sum = 0.0;  // in the order of core::normalise_reconstruction
  // The count is held to the table's size, so a larger n cannot read past the end. With n at 0 the
  // sum stays 0 and the caller then leaves the results undivided; with one term whose multiplier
  // is 1 the result is pi/4, about 0.785.
  for (int32_t j = 0; j < std::min(n, core::kColtmanTableSize); ++j) sum = 1.0 / multipliers[j] + sum;
  return sum * core::kPiOverFour;
}

}  // namespace

int run_ctf2mtf(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  const std::optional<std::vector<core::measured_point>> points = points_within_cut_off(o, err);
  if (!points) return kBadArguments;
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  const std::vector<core::measured_conversion_row> rows =
      core::convert_measured(*points, multipliers, o.terms, o.max_frequency);
  // Left as it is where that value is 0 (no terms, or a measured 0 at frequency 0), as the screens.
  const double divisor = o.normalise ? series_at_zero(rows, multipliers, o.terms) : 0.0;
  // A divisor of 0 means either that --normalise is off or that there is nothing to divide by, so
  // one test in the loop covers both.
  out << "freq,measured,mtf,terms_in_range\n";
  for (const core::measured_conversion_row& row : rows)
    out << core::number_text(row.freq) << ',' << core::number_text(row.measured) << ','
        << core::number_text(divisor != 0.0 ? row.mtf / divisor : row.mtf) << ',' << row.terms_in_range
        << '\n';
  return kDone;
}

int run_mtf2ctf(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  const std::optional<edge_curve> curve = read_edge_curve(o, o.input, err);
  if (!curve) return kBadArguments;
  // The cut-off is tested against the last point before anything reaches out, so a refused run
  // leaves no half-written CSV.
  if (o.max_frequency)
    if (core::refusal why = core::cut_off_below_data_refusal(*o.max_frequency, curve->points.back().freq))
      return refused(err, "--max-frequency: " + *why);
  // The sum is the same in any unit: the curve is taken in --units as it stands.
  if (!curve->description.empty())
    out << "# mtf2ctf: " << input_name(o) << " read as " << curve->description << ", frequencies in "
        << core::frequency_unit_name(curve->unit) << '\n';
  out << "freq,measured,ctf\n";
  for (const core::measured_square_wave_row& row :
       core::square_wave_of_measured(curve->points, o.max_frequency))
    out << core::number_text(row.freq) << ',' << core::number_text(row.measured) << ','
        << core::number_text(row.ctf) << '\n';
  return kDone;
}

int run_fit(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  const std::optional<std::vector<core::measured_point>> read = measured_points(o, err);
  if (!read) return kBadArguments;
  const std::vector<core::measured_point>& points = *read;
  if (points.size() > core::kMostFitPoints) {
    // Division rounded up: with a limit of 1000, 2500 points give (2500 + 999) / 1000 = 3, and one
    // line in 3 leaves 834. Rounding down to 2 would leave 1250, still too many.
    const size_t every = (points.size() + core::kMostFitPoints - 1) / core::kMostFitPoints;
    return refused(err, "fit: " + input_name(o) + ": " + std::to_string(points.size()) +
                            " measured points, at most " + std::to_string(core::kMostFitPoints) +
                            "; thin the data (keep one line in " + std::to_string(every) + ")");
  }
  if (uses_library_model(o)) return run_library_fit(points, o, out, err);
  // The fit counts on one thread while the report reads on another, hence the atomic.
  std::atomic<int32_t> iterations{0};
  core::model_fit_result fit;
  // fit is captured by reference and filled on the worker thread; it may be read only after this
  // call returns, which is why the report prints just the counter and the point count.
  run_with_progress(
      [&] { fit = core::fit_model(points, o.kind, &iterations); },
      [&](bool done) {
        err << "mtfcalc: fit: " << points.size() << " points, " << iterations.load()
            << (done ? " iterations, done"
                     : " iterations done (at most " + std::to_string(core::kMostFitIterations) + ")")
            << '\n'
            << std::flush;
      });
  if (!fit.fitted) {
    err << "mtfcalc: fit: " << input_name(o) << ": cannot fit: " << fit.why << '\n';
    return kCannotFit;
  }
  out << "a,b,a_stderr,b_stderr,rms_residual,iterations\n"
      << core::number_text(fit.a) << ',' << core::number_text(fit.b) << ',' << core::number_text(fit.a_stderr)
      << ',' << core::number_text(fit.b_stderr) << ',' << core::number_text(fit.rms_residual) << ','
      << fit.iterations << '\n';
  return kDone;
}

}  // namespace mtfcalc
