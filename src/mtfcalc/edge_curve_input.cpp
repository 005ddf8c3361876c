/*
 * Loads a measurement file and turns one curve in it into points that can be evaluated between
 * samples. read_edge_curve settles the layout first, then takes one of two ways: plain columns
 * keep their numbers and are labelled with --units, while another tool's curves are picked by
 * number and converted in frequency. A failure on either way writes its refusal and returns unset,
 * so a caller gets a whole curve or none. curve_value_at relies on the points being in increasing
 * frequency.
 */
#include "mtfcalc/edge_curve_input.h"

#include <algorithm>

#include "core/imported_curves.h"
#include "core/number_text.h"
#include "mtfcalc/mtfcalc_command.h"
#include "mtfcalc/option_values.h"
#include "text/message_text.h"

namespace mtfcalc {

namespace {

[[nodiscard]] std::string shown(const std::string& path) {
  return path == core::kStandardInputName ? "standard input" : text::shown_name(path);
}

[[nodiscard]] std::string at(const std::string& name, const core::measurement_error& e) {
  return name + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message;
}

}  // namespace

std::optional<edge_curve> read_edge_curve(const mtfcalc_options& o, const std::string& path,
                                          std::ostream& err) {
  const std::string name = shown(path);
  const core::measurement_file_text file = core::read_measurement_file(path);
  if (!file.text) {
    (void)refused(err, name + ": " + file.why);  // the caller returns the status
    return std::nullopt;
  }
  core::curve_layout layout = o.layout;
  std::optional<core::measurement_read> plain;
  if (layout == core::curve_layout::automatic) {
    const core::curve_layout seen = core::detect_curve_layout(*file.text);
    // Detected sfr-rows skip the plain reader. For anything else a plain read is tried, and if it
    // fails the detected layout stands; when that is plain too, the error kept in plain is the one
    // reported below.
    if (seen != core::curve_layout::sfr_rows) {
      plain = core::read_measurements(*file.text, o.column);
      layout = !plain->error ? core::curve_layout::plain : seen;
    } else {
      layout = seen;
    }
  }
  edge_curve curve;
  if (layout == core::curve_layout::plain) {
    // Under auto the text has been read already; this read serves a layout given by option.
    if (!plain) plain = core::read_measurements(*file.text, o.column);
    if (plain->error) {
      (void)refused(err, at(name, *plain->error));
      return std::nullopt;
    }
    curve.points = std::move(plain->points);
    curve.unit = o.units;
    return curve;
  }
  const core::imported_curves_read read = core::read_imported_curves(*file.text, layout);
  if (read.error) {
    (void)refused(err, at(name, *read.error) + " (read as " + core::curve_layout_name(layout) + ")");
    return std::nullopt;
  }
  // Curves are counted from 1: of four curves, 4 takes index 3 and 5 is refused.
  if (static_cast<size_t>(o.curve) > read.curves.size()) {
    (void)refused(err, name + ": --curve " + std::to_string(o.curve) + ": the file has " +
                           std::to_string(read.curves.size()) + " curves (read as " +
                           core::curve_layout_name(layout) + ")");
    return std::nullopt;
  }
  const core::frequency_unit into = o.units_given ? o.units : read.unit;
  // Asked once before the loop, so no point is converted for a pair of units that was refused.
  if (core::refusal why = core::conversion_refusal(read.unit, into, o.scale)) {
    (void)refused(err, name + ": " + with_units_option(*why));
    return std::nullopt;
  }
  curve.unit = into;
  const core::imported_curve& chosen = read.curves[static_cast<size_t>(o.curve) - 1];
  for (size_t i = 0; i < chosen.freq.size(); ++i)
    curve.points.push_back(
        {core::convert_frequency(chosen.freq[i], read.unit, into, o.scale), chosen.value[i]});
  curve.description = std::string(core::curve_layout_name(layout)) + ", " + chosen.name + " (" +
                      std::to_string(o.curve) + " of " + std::to_string(read.curves.size()) + "), read in " +
                      core::frequency_unit_name(read.unit);
  return curve;
}

std::optional<double> curve_value_at(const std::vector<core::measured_point>& points, double f) {
  if (points.empty() || f < points.front().freq || f > points.back().freq) return std::nullopt;
  const auto upper = std::lower_bound(points.begin(), points.end(), f,
                                      [](const core::measured_point& p, double g) { return p.freq < g; });
  // An exact hit returns here, which also covers f at the first point, where there is no lower
  // neighbour to step back to.
  if (upper->freq == f) return upper->value;
  const core::measured_point& hi = *upper;
  const core::measured_point& lo = *(upper - 1);
  // Between (10, 0.8) and (20, 0.6), f = 15 gives 0.8 - 0.2 * 5 / 10 = 0.7.
  return lo.value + (hi.value - lo.value) * (f - lo.freq) / (hi.freq - lo.freq);
}

}  // namespace mtfcalc
