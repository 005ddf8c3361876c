#include "mtfcalc/bar_commands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/bar_contrast_file.h"
#include "core/bar_mtf.h"
#include "core/bar_response.h"
#include "core/input_rules.h"
#include "core/mtf_model.h"
#include "core/number_text.h"
#include "image/write_image.h"
#include "mtfcalc/compare_plot.h"
#include "mtfcalc/edge_curve_input.h"
#include "mtfcalc/library_model_commands.h"
#include "mtfcalc/mtfcalc_command.h"
#include "text/message_text.h"

namespace mtfcalc {

namespace {

[[nodiscard]] const char* method_name(core::bar_mtf_method method) {
  switch (method) {
    case core::bar_mtf_method::coltman:
      return "coltman";
    case core::bar_mtf_method::fundamental:
      return "fundamental";
    case core::bar_mtf_method::fit:
      return "fit";
  }
  return "";
}

void add(std::string& line, double value) {
  line += ',';
  core::append_number(line, value);
}

[[nodiscard]] bar_series series_of(const core::bar_mtf_result& result, const mtfcalc_options& o) {
  bar_series s;
  s.curve = o.method == core::bar_mtf_method::fit;
  for (const core::bar_mtf_row& row : result.rows) {
    s.freq.push_back(in_units(o, row.freq));
    s.mtf.push_back(row.mtf);
    s.p5.push_back(row.monte_carlo.p5);
    s.p95.push_back(row.monte_carlo.p95);
  }
  return s;
}

// The result beside the edge MTF of --compare, and its picture with --plot.
int print_comparison(const mtfcalc_options& o, const core::bar_mtf_result& result, const char* method,
                     std::ostream& out, std::ostream& err) {
  mtfcalc_options edge_options = o;
  if (edge_options.column == 0) edge_options.column = 2;
  const std::optional<edge_curve> edge = read_edge_curve(edge_options, o.compare, err);
  if (!edge) return kBadArguments;
  const bar_series series = series_of(result, o);
  if (!o.plot.empty())
    if (core::refusal why = image::write_image(o.plot, draw_comparison(edge->points, series)))
      return refused(err, "--plot: " + *why);
  out << "# compare: " << text::shown_name(o.compare) << (edge->description.empty() ? "" : " read as ")
      << edge->description << "; edge_mtf interpolated linearly between its points (empty beyond them), "
      << "difference = mtf - edge_mtf\n"
      << "method,freq,bars,edge_mtf,mtf,mc_p5,mc_p95,difference\n";
  for (size_t i = 0; i < result.rows.size(); ++i) {
    std::string line = method;
    add(line, series.freq[i]);
    line += ',' + std::to_string(result.rows[i].bars) + ',';
    const std::optional<double> e = curve_value_at(edge->points, series.freq[i]);
    if (e) core::append_number(line, *e);
    add(line, series.mtf[i]);
    add(line, series.p5[i]);
    add(line, series.p95[i]);
    line += ',';
    if (e) core::append_number(line, series.mtf[i] - *e);
    out << line << '\n';
  }
  return kDone;
}

void print_bands(std::ostream& out, const mtfcalc_options& o, int32_t failed) {
  out << "# mc_p5,mc_p50,mc_p95: 5, 50 and 95 % of " << o.replicates << " Monte-Carlo replicates (seed "
      << o.seed << "), each contrast drawn normally about its value with its uncertainty";
  if (failed > 0) out << "; " << failed << " replicates whose fit failed left out";
  out << '\n';
}

}  // namespace

int run_bars_response(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  if (core::refusal why = core::positive_value_refusal(o.from)) return refused(err, "--from: " + *why);
  const core::mtf_cascade model = model_of(o);
  std::vector<double> freq(static_cast<size_t>(o.points));
  core::frequency_grid(o.from, o.to, o.points - 1, freq);
  print_sign_change(out, model, freq, o);
  std::string header = "freq,model,square";
  for (int32_t n : o.bars_list)
    header += ",peak_to_valley_" + std::to_string(n) + ",fundamental_" + std::to_string(n);
  out << header << '\n';
  for (double f : freq) {
    std::string line;
    core::append_number(line, f);
    add(line, core::mtf_value(model, f));
    add(line, core::square_wave_of(model, f));
    for (int32_t n : o.bars_list) {
      const core::bar_group_response r = core::bar_response(model, f, n);
      if (!r.estimates.measured)
        return refused(
            err, "bars " + std::to_string(n) + " at " + core::number_text(f) + " c/mm: " + r.estimates.why);
      add(line, r.estimates.peak_to_valley.value);
      add(line, r.estimates.fundamental.value);
    }
    out << line << '\n';
  }
  return kDone;
}

int run_bar_mtf(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  const std::string name = o.input == core::kStandardInputName ? "standard input" : text::shown_name(o.input);
  const core::measurement_file_text file = core::read_measurement_file(o.input);
  if (!file.text) return refused(err, name + ": " + file.why);
  const core::bar_contrast_read read = core::read_bar_contrasts(*file.text);
  if (read.error)
    return refused(err, name + ":" + std::to_string(read.error->line) + ":" +
                            std::to_string(read.error->column) + ": " + read.error->message);
  core::bar_mtf_options options;
  options.method = o.method;
  options.estimate = o.estimate;
  // Without --model, the sech power with its family's defaults (A 0.3, B 2.0): the fit's start.
  const core::mtf_family_row& sech = core::family_row(core::mtf_family::sech_power);
  options.model = o.model ? *o.model : core::sech_power_model(sech.defaults[0], sech.defaults[1]);
  options.replicates = o.replicates;
  options.seed = static_cast<uint64_t>(o.seed);
  // The forward model works in c/mm; --units says what the file and the output hold.
  std::vector<core::bar_contrast> points = read.points;
  for (core::bar_contrast& p : points) p.freq = in_mm(o, p.freq);
  double highest = 0.0;
  for (const core::bar_contrast& p : read.points) highest = std::max(highest, p.freq);
  options.grid.resize(static_cast<size_t>(o.points));
  core::frequency_grid(o.from, o.highest ? *o.highest : highest, o.points - 1, options.grid);
  for (double& f : options.grid) f = in_mm(o, f);
  const core::bar_mtf_result result = core::bar_mtf(points, options);
  if (!result.done) {
    err << "mtfcalc: bar-mtf: " << name << ": " << result.why << '\n';
    return kCannotFit;
  }
  const char* method = method_name(o.method);
  out << "# bar-mtf: method " << method << ", contrasts read as "
      << (o.estimate == core::bar_estimate_kind::fundamental ? "the fundamental's amplitude"
                                                             : "peak-to-valley")
      << ", model " << core::mtf_cascade_text(options.model) << '\n';
  print_units(out, o);
  if (o.method != core::bar_mtf_method::coltman && result.fit.fitted) {
    const std::vector<std::string> names = core::cascade_parameter_names(result.fit.model);
    out << "# " << (o.method == core::bar_mtf_method::fit ? "fitted" : "the correction's model, fitted")
        << ":";
    for (size_t k = 0; k < names.size(); ++k)
      out << ' ' << names[k] << " = " << core::number_text(result.fit.parameters[k]) << " +- "
          << core::number_text(result.fit.stderr_of(k));
    out << "; chi-square " << core::number_text(result.fit.chi_square) << " for "
        << result.fit.degrees_of_freedom << " degrees of freedom\n";
  }
  if (o.method == core::bar_mtf_method::fundamental && !result.fit.fitted)
    out << "# the correction uses the given model (its fit failed: " << result.fit.why << ")\n";
  if (result.sign_change)
    out << "# the " << (o.method == core::bar_mtf_method::fit ? "fitted " : "correction's ")
        << "MTF changes sign at " << core::number_text(in_units(o, *result.sign_change)) << ' '
        << core::frequency_unit_name(o.units)
        << ": beyond it bar contrasts read reversed and Coltman's series does not hold\n";
  print_bands(out, o, result.failed_replicates);
  if (!o.compare.empty()) return print_comparison(o, result, method, out, err);
  switch (o.method) {
    case core::bar_mtf_method::coltman:
      out << "# coltman: 25 terms; the response at k f is interpolated linearly between measured frequencies "
             "and "
             "counts as 0 beyond the last; terms_in_range: the terms that fell inside. Groups of one "
             "frequency "
             "are merged (bars 0: of several counts)\n"
          << "method,freq,bars,measured,mtf,mc_p5,mc_p50,mc_p95,terms_in_range\n";
      break;
    case core::bar_mtf_method::fundamental:
      out << "# fundamental: mtf = measured x correction, the correction M(f) over the group's predicted "
             "fundamental (held fixed over the replicates)\n"
          << "method,freq,bars,measured,correction,mtf,mc_p5,mc_p50,mc_p95\n";
      break;
    case core::bar_mtf_method::fit:
      out << "# cov_p5,cov_p95: the fit's covariance band, mtf -+ 1.645 standard deviations\n"
          << "method,freq,mtf,mc_p5,mc_p50,mc_p95,cov_p5,cov_p95\n";
      break;
  }
  for (const core::bar_mtf_row& row : result.rows) {
    std::string line = method;
    add(line, in_units(o, row.freq));
    if (o.method != core::bar_mtf_method::fit) {
      line += ',' + std::to_string(row.bars);
      add(line, row.measured);
    }
    if (o.method == core::bar_mtf_method::fundamental) add(line, row.correction);
    add(line, row.mtf);
    add(line, row.monte_carlo.p5);
    add(line, row.monte_carlo.p50);
    add(line, row.monte_carlo.p95);
    if (o.method == core::bar_mtf_method::fit) {
      add(line, row.cov_p5);
      add(line, row.cov_p95);
    }
    if (o.method == core::bar_mtf_method::coltman) line += ',' + std::to_string(row.terms_in_range);
    out << line << '\n';
  }
  return kDone;
}

}  // namespace mtfcalc
